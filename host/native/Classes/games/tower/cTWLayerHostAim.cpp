// The blocks named for a scripted player, only when the host asks (eng::HostAim): the round
// never runs any of this.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/tower/cTWBlock.h"
#include "Classes/games/tower/cTWLayer.h"

#include "host/native/engine/platform/HostAim.h"

namespace {
void name(cTWBlock* block, const char* name) {
    if (block->getName() != name) block->setName(name);
}
} // namespace

bool cTWLayer::aimForHost() {
    for (cTWBlock* b : m_controlBlocks) name(b, b->GetState() == cTWBlock::kHanging ? "tw_hang" : "tw_drop");
    // A floor stays one once it has settled, whatever its timelines do after.
    for (cTWBlock* b : m_landedBlocks) name(b, b->GetState() == cTWBlock::kLanded ? "tw_drop" : "tw_floor");
    for (cTWBlock* b : m_fallingBlocks) name(b, "tw_miss");
    return true;
}

void registerTowerHostAim() {
    // A tap drops the block at once: named anew at every ask.
    eng::addRoundAim<cTWLayer>("cTWScene", eng::HostAim::Follows::Touches);
}
