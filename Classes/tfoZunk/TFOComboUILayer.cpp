/*
 * Shows a cleared turn's bonus: the label arrives through onAssignCCBMemberVariable and the
 * animation manager through SetAniMgr, after which SetAni writes the number and starts the
 * timeline, skipping whichever of the two is not set.
 */
#include "Classes/tfoZunk/TFOComboUILayer.h"

#include "engine/label/LabelBMFont.h"

#include <cstdio>
#include <cstring>

TFOComboUILayerLoader* TFOComboUILayerLoader::loader() {
    auto* l = new TFOComboUILayerLoader();
    l->autorelease();
    return l;
}

TFOComboUILayer* TFOComboUILayer::create() {
    auto* node = new TFOComboUILayer();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

TFOComboUILayer::~TFOComboUILayer() {
    eng::safeRelease(m_manager);
    eng::safeRelease(m_bonusLabel);
}

bool TFOComboUILayer::init() { return eng::Node::init(); }

// The destructor releases the same two fields again, so safeRelease has to leave them null; after
// an exit SetAni does nothing until they are set anew.
void TFOComboUILayer::onExit() {
    eng::Node::onExit();
    eng::safeRelease(m_manager);
    eng::safeRelease(m_bonusLabel);
}

void TFOComboUILayer::SetAniMgr(eng::CCBAnimationManager* manager) { eng::assignRetained(m_manager, manager); }

void TFOComboUILayer::SetAni(int, int value) {
    if (m_bonusLabel) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", value);
        m_bonusLabel->setString(text);
    }
    if (m_manager) m_manager->runAnimationsForSequenceNamed("cut_combo");
}

bool TFOComboUILayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName || std::strcmp(pMemberVariableName, "mBonusScore") != 0) return false;
    // A node of another type is reported and m_bonusLabel keeps its value, yet the name still
    // counts as handled.
    if (auto* label = dynamic_cast<eng::LabelBMFont*>(pNode)) eng::assignRetained(m_bonusLabel, label);
    else eng::ccbAssertMessage("Classes/tfoZunk/TFOComboUILayer", "onAssignCCBMemberVariable", 51);
    return true;
}
