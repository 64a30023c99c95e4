// The character, the lane buttons, the platforms and their pictures named for a scripted player,
// only when the host asks (eng::HostAim): the round never runs any of this.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/Jumper/JPGameLayer.h"
#include "Classes/Jumper/JPGameMain.h"
#include "Classes/Jumper/JPGamePlatform.h"
#include "Classes/Jumper/JPGamePlayer.h"

#include "engine/sprites/Sprite.h"
#include "host/native/engine/platform/HostAim.h"

namespace {
void name(eng::Node* node, const char* name) {
    if (node && node->getName() != name) node->setName(name);
}
} // namespace

void JPGamePlatform::aimForHost() {
    name(this, "jp_platform");
    name(pSausage_, "jp_sausage");
    name(pBalloon_, "jp_balloon");
    for (int color = 0; color < kCatColors; ++color) {
        name(pCat_[color], "jp_cat");
        name(pCatEsc_[color], "jp_cat_saved");
    }
}

void JPGameMain::aimForHost() {
    name(pLeftButtonOff_, "jp_left");
    name(pLeftButtonOn_, "jp_left_on");
    name(pRightButtonOff_, "jp_right");
    name(pRightButtonOn_, "jp_right_on");
    if (pGamePlayer_) name(pGamePlayer_->GetNode(), "jp_player");
}

void registerJumperHostAim() {
    eng::HostAim::add("JPGameScene", [](eng::Node* scene) {
        JPGameMain* world = eng::findFirst<JPGameMain>(scene);
        if (!world) return false;
        world->aimForHost();
        if (JPGameLayer* round = eng::findFirst<JPGameLayer>(scene)) {
            name(round->GetReadySprite(), "jp_ready");
            name(round->GetGoSprite(), "jp_go");
        }
        eng::aimEvery<JPGamePlatform>(scene);
        return true;
    });
}
