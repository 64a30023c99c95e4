#include "Classes/GameUI/cItemUseLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cSoundLobby.h"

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
    if (!p) return nullptr;
    p->setName("itemuse");
    p->addBareButton("mClose", "No thanks", 240, 300, cccontrol_selector(cItemUseLayer::onClose));
    return p;
}

void cItemUseLayer::onClose(eng::Ref*, unsigned int) {
    if (m_closed) return;
    m_closed = true;
    g_SoundLobby.playBtn();
    retain();
    close(this);
    if (g_GameUILayer) g_GameUILayer->CloseItemPopup();
    release();
}
