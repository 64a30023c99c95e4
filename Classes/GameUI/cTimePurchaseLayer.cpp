#include "Classes/GameUI/cTimePurchaseLayer.h"

#include "Classes/GameUI/cGameUILayer.h"

cTimePurchaseLayer* cTimePurchaseLayer::create() {
    auto* p = new cTimePurchaseLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cTimePurchaseLayer* cTimePurchaseLayer::show(eng::Node* /*parent*/, eng::Layer* /*gameLayer1*/,
                                             eng::Layer* /*gameLayer2*/) {
    cTimePurchaseLayer* p = create();
    if (p) p->buildBare("timepurchase");
    return p;
}

void cTimePurchaseLayer::onClosed() {
    if (g_GameUILayer) g_GameUILayer->requestGameOver();
}
