#include "Classes/GameUI/cTimePurchaseLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cSoundLobby.h"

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
    if (!p) return nullptr;
    p->setName("timepurchase");
    p->addBareButton("mCancel", "No thanks", 240, 300, cccontrol_selector(cTimePurchaseLayer::onCancel));
    return p;
}

void cTimePurchaseLayer::onCancel(eng::Ref*, unsigned int) {
    if (m_closed) return;
    m_closed = true;
    g_SoundLobby.playBtn();
    retain();
    close(this);
    if (g_GameUILayer) g_GameUILayer->requestGameOver();
    release();
}
