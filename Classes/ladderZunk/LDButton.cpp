/*
 * Shows a jump button's picture and swaps its frame on request. The scene loader hands over the
 * sprite through onAssignCCBMemberVariable, and SetImage later changes that same sprite. Sprite
 * and manager are let go on exit, or in the destructor for a button that never entered a scene.
 */
#include "Classes/ladderZunk/LDButton.h"

#include "Classes/GameUI/cHudBind.h"

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstring>

LDButton* LDButton::create() {
    auto* node = new LDButton();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

LDButton::~LDButton() { releaseAll(); }

void LDButton::releaseAll() {
    eng::safeRelease(m_aniMgr);
    eng::safeRelease(m_ButtonSprite);
}

void LDButton::onExit() {
    eng::Node::onExit();
    releaseAll();
}

bool LDButton::onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) {
    if (target != this || std::strcmp(name, "m_ButtonSprite") != 0) return false;
    return bindHudMember(m_ButtonSprite, node, "Classes/ladderZunk/LDButton", 36);
}

void LDButton::SetAniMgr(eng::CCBAnimationManager* manager) { eng::assignRetained(m_aniMgr, manager); }

void LDButton::SetImage(int n) {
    static const char* const kFrames[] = {"sky_btn01.png", "sky_btn02.png", "sky_btn03.png", "sky_btn04.png"};
    // A button made by create alone has no bound sprite, so the call does nothing.
    if (n < 0 || n > 3 || !m_ButtonSprite) return;
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(kFrames[n]);
    if (frame) m_ButtonSprite->setDisplayFrame(frame);
}
