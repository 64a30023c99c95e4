// The bubbles a scripted player shoots at, named only when the host asks for them
// (eng::HostAim): the round never runs any of this.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/chain2/ZM2Bubble.h"
#include "Classes/games/chain2/ZM2GameLayer.h"

#include "host/native/engine/platform/HostAim.h"

#include <string>

bool ZM2GameLayer::aimForHost() {
    static const std::string kTarget = "zm2_target", kBubble = "zm2_bubble";
    const int held = (m_bullet && !isShooting()) ? m_bullet->getType() : 0;
    for (ZM2Bubble* b : m_chainList) {
        const std::string& name = (held != 0 && b->getType() == held && b->isShow()) ? kTarget : kBubble;
        if (b->getName() != name) b->setName(name);
    }
    return true;
}

void registerChain2HostAim() {
    eng::addRoundAim<ZM2GameLayer>("ZM2GameScene");
}
