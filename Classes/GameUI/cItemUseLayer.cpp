#include "Classes/GameUI/cItemUseLayer.h"

#include "Classes/GameUI/cGameUILayer.h"

cItemUseLayer* cItemUseLayer::create() {
    auto* p = new cItemUseLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cItemUseLayer* cItemUseLayer::show(eng::Node* /*parent*/, eng::Layer* /*gameLayer1*/, eng::Layer* /*gameLayer2*/) {
    cItemUseLayer* p = create();
    if (p) p->buildBare("itemuse");
    return p;
}

void cItemUseLayer::onClosed() {
    if (g_GameUILayer) g_GameUILayer->CloseItemPopup();
}
