#include "games/flow/cFlowUILayer.h"

#include "Classes/GameUI/cGameUILayer.h"

cFlowUILayer* cFlowUILayer::create() {
    auto* layer = new cFlowUILayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

void cFlowUILayer::SetScore(unsigned score) {
    if (g_GameUILayer) g_GameUILayer->setScore(score, true);
}
