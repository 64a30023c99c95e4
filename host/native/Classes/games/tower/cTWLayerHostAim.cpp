// The blocks, the drop guide and the drop button named for a scripted player, only when the host
// asks (eng::HostAim): the round never runs any of this.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/tower/cTWBlock.h"
#include "Classes/games/tower/cTWGuide.h"
#include "Classes/games/tower/cTWLayer.h"
#include "Classes/games/tower/cTWUILayer.h"

#include "engine/sprites/Sprite.h"

#include "host/native/engine/platform/HostAim.h"

namespace {
void name(eng::Node* node, const char* name) {
    if (node && node->getName() != name) node->setName(name);
}
} // namespace

bool cTWLayer::aimForHost() {
    if (m_guide) name(m_guide->getSprite(), "tw_guide");
    for (cTWBlock* b : m_controlBlocks) name(b, b->GetState() == cTWBlock::kHanging ? "tw_hang" : "tw_drop");
    // A floor stays one once it has settled, whatever its timelines do after.
    for (cTWBlock* b : m_landedBlocks) name(b, b->GetState() == cTWBlock::kLanded ? "tw_drop" : "tw_floor");
    for (cTWBlock* b : m_fallingBlocks) name(b, "tw_miss");
    return true;
}

void registerTowerHostAim() {
    // A tap drops the block at once: named anew at every ask.
    eng::HostAim::add("cTWScene", [](eng::Node* scene) {
        cTWLayer* round = eng::findFirst<cTWLayer>(scene);
        if (!round) return false;
        if (cTWUILayer* ui = eng::findFirst<cTWUILayer>(scene)) {
            name(ui->getPressedButton(), "tw_button_pressed");
            name(ui->getReleasedButton(), "tw_button");
        }
        return round->aimForHost();
    }, eng::HostAim::Follows::Touches);
}
