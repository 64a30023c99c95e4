/*
 * Drives one bin's picture and sequences. The picture arrives through onAssignCCBMemberVariable
 * and the animation manager through SetAniMgr, and SetImage and SetAni do nothing while the one
 * they need is null. The bin holds both until it leaves the stage or is destroyed.
 */
#include "Classes/divideZunk/DVButton.h"

#include "Classes/GameUI/cHudBind.h"

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstring>

DVButton* DVButton::create() {
    auto* node = new DVButton();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

DVButton::~DVButton() { releaseAll(); }

bool DVButton::init() { return eng::Node::init(); }

void DVButton::releaseAll() {
    // Runs from onExit and again from the destructor, so it relies on safeRelease leaving a
    // released pointer null.
    eng::safeRelease(m_aniMgr);
    eng::safeRelease(m_Gabege);
}

void DVButton::onExit() {
    eng::Node::onExit();
    releaseAll();
}

bool DVButton::onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) {
    if (target != this || std::strcmp(name, "m_Gabege") != 0) return false;
    return bindHudMember(m_Gabege, node, "Classes/divideZunk/DVButton", 126);
}

void DVButton::SetAniMgr(eng::CCBAnimationManager* manager) { eng::assignRetained(m_aniMgr, manager); }

void DVButton::SetImage(int n) {
    static const char* const kFrames[] = {"recycle_bt_r01.png", "recycle_bt_y01.png", "recycle_bt_b01.png"};
    // Pictures are counted from 1, so n = 2 reads kFrames[1], the yellow one.
    if (n < 1 || n > 3 || !m_Gabege) return;
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(kFrames[n - 1]);
    if (frame) m_Gabege->setDisplayFrame(frame);
}

void DVButton::SetAni(int n) {
    const char* name = n == kAniTouched ? "touched" : n == kAniRight ? "right_answer" : n == kAniWrong ? "wrong_answer" : nullptr;
    if (name && m_aniMgr) m_aniMgr->runAnimationsForSequenceNamed(name);
}
