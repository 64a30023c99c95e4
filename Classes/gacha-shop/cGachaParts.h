#pragma once
// Small pieces the gacha screens share: their sprite sheet, the parts found by tag in a loaded
// cell or capsule, and the box that answers a tap on a machine that is not open.
#include "Classes/rouletteGacha/cGachaData.h"

#include "engine/node/Node.h"

namespace eng {
class Sprite;
class SpriteFrame;
}

namespace gachashop {

// The sheet with the machine, prize, pet and capsule frames the table file names.
constexpr const char* kSpriteSheet = "lb_tps/lb_gotcha.plist";
void loadSpriteSheet();

// The descendant of root with the tag when it is a T, else nullptr (a part of the wrong kind
// counts as missing).
template <class T>
T* part(eng::Node* root, int tag) {
    return root ? dynamic_cast<T*>(root->findDescendantByTag(tag)) : nullptr;
}

// Shows the frame on the sprite when both exist; otherwise the sprite keeps what it shows.
void showFrame(eng::Sprite* sprite, eng::SpriteFrame* frame);

// The one-button box on the current main layer for a machine that is not open: 586 for a
// normal machine; for an anniversary one 651 while draws are left (not open yet), else 652.
void showClosedBox(const cGachaData::sGachaInfo& info);

} // namespace gachashop
