// The bubbles a scripted player shoots at, and the character's pivot it drags from ("zm_pivot"),
// named only when the host asks for them (eng::HostAim): the round never runs any of this.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/chain/ZMBubble.h"
#include "Classes/games/chain/ZMGameMain.h"
#include "Classes/games/chain/ZMPlayer.h"

#include "host/native/engine/platform/HostAim.h"

#include <algorithm>
#include <string>
#include <vector>

bool ZMGameMain::aimForHost() {
    if (m_player && m_player->getPivot()) m_player->getPivot()->setName("zm_pivot");
    if (m_over || (isGameExtended() && !m_running && !m_fastForward)) return true;
    static const std::string kTarget = "zm_target", kBubble = "zm_bubble";
    const int held = (m_bullet && !m_inFlight) ? m_bullet->getType() : 0;
    std::vector<const ZMBubble*> targets;
    for (ZMBubble* b : m_line) {
        const bool target = held != 0 && b->getType() == held && b->isShow();
        if (target) targets.push_back(b);
        const std::string& name = target ? kTarget : kBubble;
        if (b->getName() != name) b->setName(name);
    }
    // A bubble leaves the line between two asks (it bursts and plays its burst where it stood,
    // or goes back to the pool and comes out as the next bullet) still named as it was: any
    // other bubble of the round still named a target becomes a plain one, or the next shot goes
    // to a bubble that is vanishing.
    for (eng::Node* child : getChildren()) {
        ZMBubble* b = dynamic_cast<ZMBubble*>(child);
        if (b && b->getName() == kTarget && std::find(targets.begin(), targets.end(), b) == targets.end())
            b->setName(kBubble);
    }
    return true;
}

void registerChainHostAim() {
    eng::addRoundAim<ZMGameMain>("ZMGameScene");
}
