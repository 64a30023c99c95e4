#include "Classes/GameUI/cGameItemSlotLayer.h"

#include "Classes/GameUI/cHudBind.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/label/LabelTTF.h"

namespace {
const char* const kSource = "Classes/GameUI/cGameItemSlotLayer";
} // namespace

cGameItemSlotLayerBuilderLoader* cGameItemSlotLayerBuilderLoader::loader() {
    auto* l = new cGameItemSlotLayerBuilderLoader();
    l->autorelease();
    return l;
}

cGameItemSlotLayer* cGameItemSlotLayer::create() {
    auto* layer = new cGameItemSlotLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

cGameItemSlotLayer::~cGameItemSlotLayer() {
    eng::safeRelease(m_animationManager);
    eng::safeRelease(mText);
    eng::safeRelease(mTimeBonus);
}

void cGameItemSlotLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    eng::assignRetained(m_animationManager, manager);
}

void cGameItemSlotLayer::setText(const std::string& text) {
    m_text = text;
    if (mText) mText->setString(text);
}

std::string cGameItemSlotLayer::getText() const { return m_text; }

void cGameItemSlotLayer::setAni(const char* name) {
    if (m_animationManager && name && m_animationManager->getSequenceId(name) >= 0)
        m_animationManager->runAnimationsForSequenceNamed(name);
}

void cGameItemSlotLayer::showTimeBonus() {
    m_timeBonusShown = true;
    if (mTimeBonus) mTimeBonus->setVisible(true);
}

bool cGameItemSlotLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    if (name == "mText") return bindHudMember(mText, pNode, kSource, __LINE__);
    if (name == "mTimeBonus") return bindHudMember(mTimeBonus, pNode, kSource, __LINE__);
    return false;
}
