/*
 * Switches a pad's button between its two looks: the CCB reader hands over the sprites by name
 * through onAssignCCBMemberVariable, setDown then shows one and hides the other, and the
 * destructor releases both.
 */
#include "Classes/Flipper/FPButtonLayer.h"

#include "Classes/GameUI/cHudBind.h"

#include "engine/sprites/Sprite.h"

#include <cstring>

namespace {
constexpr const char* kSource = "jni/../../Classes/Flipper/FPButtonLayer";
}

FPButtonLayer* FPButtonLayer::create() {
    auto* layer = new FPButtonLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

FPButtonLayer::~FPButtonLayer() {
    eng::safeRelease(mDefault);
    eng::safeRelease(mDowned);
}

void FPButtonLayer::setDown(bool down) {
    // Each sprite is tested alone, so a layout lacking one still toggles the other.
    if (mDefault) mDefault->setVisible(!down);
    if (mDowned) mDowned->setVisible(down);
}

bool FPButtonLayer::onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) {
    if (target != this) return false;
    if (std::strcmp(name, "mDefault") == 0) return bindHudMember(mDefault, node, kSource, 47);
    if (std::strcmp(name, "mDowned") == 0) return bindHudMember(mDowned, node, kSource, 48);
    return false;
}
