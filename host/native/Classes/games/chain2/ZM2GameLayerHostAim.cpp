// The bubbles a scripted player shoots at, and the shooter's turning node it drags from
// ("zm2_pivot"), named only when the host asks for them (eng::HostAim): the round never runs any
// of this.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/chain2/ZM2Bubble.h"
#include "Classes/games/chain2/ZM2GameLayer.h"
#include "Classes/games/chain2/ZM2Player.h"

#include "host/native/engine/platform/HostAim.h"

bool ZM2GameLayer::aimForHost() {
    if (m_player && m_player->getCharacterNode()) m_player->getCharacterNode()->setName("zm2_pivot");
    const int held = (m_bullet && !isShooting()) ? m_bullet->getType() : 0;
    eng::nameLineTargets<ZM2Bubble>(this, m_chainList, held, "zm2_target", "zm2_bubble");
    return true;
}

void registerChain2HostAim() {
    eng::addRoundAim<ZM2GameLayer>("ZM2GameScene");
}
