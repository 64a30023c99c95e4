// The bubbles a scripted player shoots at, named only when the host asks for them
// (eng::HostAim): the round never runs any of this.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/chain/ZMBubble.h"
#include "Classes/games/chain/ZMGameMain.h"

#include "host/native/engine/platform/HostAim.h"

#include <string>

bool ZMGameMain::aimForHost() {
    if (m_over || (isGameExtended() && !m_running && !m_fastForward)) return true;
    static const std::string kTarget = "zm_target", kBubble = "zm_bubble";
    const int held = (m_bullet && !m_inFlight) ? m_bullet->getType() : 0;
    for (ZMBubble* b : m_line) {
        const std::string& name = (held != 0 && b->getType() == held && b->isShow()) ? kTarget : kBubble;
        if (b->getName() != name) b->setName(name);
    }
    return true;
}

void registerChainHostAim() {
    eng::addRoundAim<ZMGameMain>("ZMGameScene");
}
