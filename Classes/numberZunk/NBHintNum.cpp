/*
 * Shows three numbers in bitmap-font labels and plays the timeline that rolls them on. The labels
 * come in through onAssignCCBMemberVariable and the animation manager through SetAniMgr; until
 * then the number setters and SetAni do nothing. SetDelegate has to follow SetAniMgr, or no
 * finished timeline raises the flag.
 */
#include "Classes/numberZunk/NBHintNum.h"

#include "engine/label/LabelBMFont.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstdio>

NBHintLoader* NBHintLoader::loader() {
    auto* l = new NBHintLoader();
    l->autorelease();
    return l;
}

NBHintNum* NBHintNum::create() {
    auto* widget = new NBHintNum();
    if (!widget->init()) {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

NBHintNum::~NBHintNum() {
    eng::safeRelease(m_manager);
    for (eng::LabelBMFont*& l : m_labels) eng::safeRelease(l);
}

bool NBHintNum::init() {
    if (!eng::Node::init()) return false;
    eng::SpriteFrameCache::getInstance()->addOptSpriteFramesWithFile("game_tps/number.plist", true);
    return true;
}

// The delegate is cleared before the release, while the manager pointer still holds. The
// destructor releases the same members again, so it relies on safeRelease leaving them null; after
// the exit, new numbers and timelines are ignored.
void NBHintNum::onExit() {
    eng::Node::onExit();
    if (m_manager) m_manager->setDelegate(nullptr);
    eng::safeRelease(m_manager);
    for (eng::LabelBMFont*& l : m_labels) eng::safeRelease(l);
}

void NBHintNum::SetAni(int n) {
    if (!m_manager) return;
    if (n == 0) m_manager->runAnimationsForSequenceNamed("Default Timeline");
    else if (n == 1) m_manager->runAnimationsForSequenceNamed("Default Timeline_roll");
}

void NBHintNum::SetAniMgr(eng::CCBAnimationManager* manager) { eng::assignRetained(m_manager, manager); }

void NBHintNum::SetDelegate() {
    if (m_manager) m_manager->setDelegate(this);
}

// Zero blanks the label: 48 is written as "48", 0 as an empty text.
void NBHintNum::show(int label, int n) {
    if (!m_labels[label]) return;
    char text[16] = "";
    if (n != 0) std::snprintf(text, sizeof text, "%d", n);
    m_labels[label]->setString(text);
}

void NBHintNum::SetFirstNum(int n) { show(0, n); }
void NBHintNum::SetSecondNum(int n) { show(1, n); }
void NBHintNum::SetThirdNum(int n) { show(2, n); }

bool NBHintNum::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_Num1", eng::LabelBMFont*, m_labels[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_Num2", eng::LabelBMFont*, m_labels[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_Num3", eng::LabelBMFont*, m_labels[2]);
    return false;
}
