#pragma once
// Small pieces the all-player ranking's popups share: label and visibility setters that skip a
// missing node, a sprite frame applied only when the frame cache holds it (reported as missing
// otherwise), the player's picture from the picture store and the "every/mission" request of
// the rank-up popups.
#include "Classes/core/cProfileScale.h"
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/popup/cFriendTable.h"

#include "engine/label/LabelProtocol.h"
#include "engine/label/LabelTTF.h"
#include "engine/node/Node.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <string>

namespace erui {

inline void setText(eng::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<eng::LabelProtocol*>(node)) label->setString(text);
}

// A name label shortened with an ellipsis to its width.
inline void setName(eng::LabelTTF* label, const std::string& text) {
    if (label) label->setString(text, eng::kLineBreakModeEllipsis);
}

inline void show(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// True when the frame was applied.
inline bool setFrame(eng::Sprite* sprite, const std::string& name) {
    if (!sprite || name.empty()) return false;
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) return false;
    sprite->setDisplayFrame(frame);
    return true;
}

// The stored picture of the file name in the sprite, or "none.png" without one; the sprite is
// then sized to 110 x scale points. False when the picture is not in the store.
inline bool showPicture(eng::Sprite* sprite, const std::string& pictureFile, float scale) {
    if (!sprite) return false;
    eng::Texture2D* texture = cProfileImageStore::has(pictureFile) ? cProfileImageStore::load(pictureFile) : nullptr;
    if (texture) cFriendTable::showTexture(sprite, texture);
    else setFrame(sprite, "none.png");
    updateProfileScale(sprite, scale);
    return texture != nullptr;
}

} // namespace erui
