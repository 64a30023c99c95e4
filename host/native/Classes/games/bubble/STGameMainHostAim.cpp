// The bubbles worth the shot in hand, named only when the host asks for them (eng::HostAim):
// the round never runs any of this.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/bubble/STBubbleLayer.h"
#include "Classes/games/bubble/STGameMain.h"

#include "host/native/engine/platform/HostAim.h"

bool STGameMain::aimForHost() {
    const int kind = m_bullet ? m_bullet->getType() : 0;
    for (STBubbleLayer* b : m_board) {
        const bool target = b->isValid() && !b->isDummy() &&
                            (kind == ST_KIND_BOMB ? b->getType() != ST_KIND_BEAD : b->getType() == kind);
        b->setName(target ? "st_target" : "st_bubble");
    }
    if (m_bullet) m_bullet->setName("st_shot");
    return true;
}

void registerBubbleShooterHostAim() {
    eng::addRoundAim<STGameMain>("STGameScene");
}
