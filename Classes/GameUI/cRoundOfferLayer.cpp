#include "Classes/GameUI/cRoundOfferLayer.h"

#include "Classes/core/cSoundLobby.h"

void cRoundOfferLayer::buildBare(const char* name) {
    setName(name);
    addBareButton("mDecline", "No thanks", 240, 300, cccontrol_selector(cRoundOfferLayer::onDecline));
}

void cRoundOfferLayer::onDecline(eng::Ref*, unsigned int) {
    if (m_closed) return;
    m_closed = true;
    g_SoundLobby.playBtn();
    retain();   // closing drops the scene's reference
    close(this);
    onClosed();
    release();
}
