/*
 * Shows a bonus score in the label bound from the scene file and then runs the cut_combo timeline;
 * the label is held until onExit() or destruction, and without it SetAni() still runs the
 * timeline.
 */
#include "Classes/targetZunk/TGPComboUILayer.h"

#include "Classes/GameUI/cHudBind.h"

#include "engine/label/LabelBMFont.h"

#include <cstring>
#include <string>

TGPComboUILayer::~TGPComboUILayer() { eng::safeRelease(m_bonusScore); }

void TGPComboUILayer::onExit() {
    TGPCcbNode::onExit();
    eng::safeRelease(m_bonusScore);
}

bool TGPComboUILayer::onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) {
    if (target != this || std::strcmp(name, "mBonusScore") != 0) return false;
    return bindHudMember(m_bonusScore, node, "Classes/targetZunk/TGPComboUILayer", __LINE__);
}

void TGPComboUILayer::SetAni(int, int value) {
    if (m_bonusScore) m_bonusScore->setString(std::to_string(value));
    runTimeline("cut_combo");
}
