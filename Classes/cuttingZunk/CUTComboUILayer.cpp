/*
 * Shows the combo labels and plays their animation. The scene reader fills the two labels through
 * onAssignCCBMemberVariable, the owner passes the animation manager to SetAniMgr, and SetDragCombo
 * has to come before SetAni, which computes the bonus from it.
 */
#include "Classes/cuttingZunk/CUTComboUILayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cHudBind.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/label/LabelBMFont.h"

#include <cstring>
#include <string>

CUTComboUILayer* CUTComboUILayer::create() {
    auto* node = new CUTComboUILayer();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CUTComboUILayer::~CUTComboUILayer() { releaseAll(); }

bool CUTComboUILayer::init() {
    if (!eng::Node::init()) return false;
    m_dragCombo = 0;
    return true;
}

// Runs on exit and again from the destructor, so each pointer must be null after its release.
void CUTComboUILayer::releaseAll() {
    eng::safeRelease(m_aniMgr);
    eng::safeRelease(m_comboCnt);
    eng::safeRelease(m_bonusScore);
}

void CUTComboUILayer::onExit() {
    eng::Node::onExit();
    releaseAll();
}

bool CUTComboUILayer::onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) {
    if (target != this) return false;
    if (std::strcmp(name, "mComboCnt") == 0) return bindHudMember(m_comboCnt, node, __FILE__, 61);
    if (std::strcmp(name, "mBonusScore") == 0) return bindHudMember(m_bonusScore, node, __FILE__, 62);
    return false;
}

void CUTComboUILayer::SetAniMgr(eng::CCBAnimationManager* manager) { eng::assignRetained(m_aniMgr, manager); }

void CUTComboUILayer::SetAni(int, int bonusUnit) {
    const int combo = g_GameUILayer ? g_GameUILayer->getCombo() : 0;
    if (m_comboCnt) m_comboCnt->setString(std::to_string(combo));
    // A drag combo of 5 with a unit of 50 shows (5 - 2) x 50 = 150; a combo of 2 shows 0.
    if (m_bonusScore) m_bonusScore->setString(std::to_string((m_dragCombo - 2) * bonusUnit));
    if (m_aniMgr) m_aniMgr->runAnimationsForSequenceNamed("cut_combo");
}
