// The bubbles a scripted player shoots at, and the character's pivot it drags from ("zm_pivot"),
// named only when the host asks for them (eng::HostAim): the round never runs any of this.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/chain/ZMBubble.h"
#include "Classes/games/chain/ZMGameMain.h"
#include "Classes/games/chain/ZMPlayer.h"

#include "host/native/engine/platform/HostAim.h"

bool ZMGameMain::aimForHost() {
    if (m_player && m_player->getPivot()) m_player->getPivot()->setName("zm_pivot");
    if (m_over || (isGameExtended() && !m_running && !m_fastForward)) return true;
    const int held = (m_bullet && !m_inFlight) ? m_bullet->getType() : 0;
    eng::nameLineTargets<ZMBubble>(this, m_line, held, "zm_target", "zm_bubble");
    return true;
}

void registerChainHostAim() {
    eng::addRoundAim<ZMGameMain>("ZMGameScene");
}
