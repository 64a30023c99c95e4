// The bubbles a scripted player shoots at, and the shooter's turning node it drags from
// ("zm2_pivot"), named only when the host asks for them (eng::HostAim): the round never runs any
// of this.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/chain2/ZM2Bubble.h"
#include "Classes/games/chain2/ZM2GameLayer.h"
#include "Classes/games/chain2/ZM2Player.h"

#include "host/native/engine/platform/HostAim.h"

#include <algorithm>
#include <string>
#include <vector>

bool ZM2GameLayer::aimForHost() {
    if (m_player && m_player->getCharacterNode()) m_player->getCharacterNode()->setName("zm2_pivot");
    static const std::string kTarget = "zm2_target", kBubble = "zm2_bubble";
    const int held = (m_bullet && !isShooting()) ? m_bullet->getType() : 0;
    std::vector<const ZM2Bubble*> targets;
    for (ZM2Bubble* b : m_chainList) {
        const bool target = held != 0 && b->getType() == held && b->isShow();
        if (target) targets.push_back(b);
        const std::string& name = target ? kTarget : kBubble;
        if (b->getName() != name) b->setName(name);
    }
    // A bubble leaves the chain between two asks (it bursts and plays its burst where it stood,
    // or goes back to the pool and comes out as the next bullet) still named as it was: any
    // other bubble of the round still named a target becomes a plain one, or the next shot goes
    // to a bubble that is vanishing.
    for (eng::Node* child : getChildren()) {
        ZM2Bubble* b = dynamic_cast<ZM2Bubble*>(child);
        if (b && b->getName() == kTarget && std::find(targets.begin(), targets.end(), b) == targets.end())
            b->setName(kBubble);
    }
    return true;
}

void registerChain2HostAim() {
    eng::addRoundAim<ZM2GameLayer>("ZM2GameScene");
}
