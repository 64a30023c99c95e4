// The cards still to take, named only when the host asks for them (eng::HostAim): the round
// never runs any of this.
#include "Classes/cardZunk/CPQuizCard.h"
#include "host/native/Classes/core/cHostAims.h"

#include "host/native/engine/platform/HostAim.h"
#include "engine/sprites/Sprite.h"

void CPQuizCard::aimForHost() {
    if (m_cardSprite) m_cardSprite->setName(m_clicked ? "cp_taken" : "cp_open");
}

void registerCardPairHostAim() {
    // A touch turns a card at once: named anew at every ask.
    eng::HostAim::add("CPScene", [](eng::Node* scene) {
        eng::aimEvery<CPQuizCard>(scene);
        return true;
    }, eng::HostAim::Follows::Touches);
}
