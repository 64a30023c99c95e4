#include "Classes/Typing/TPKeyLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/Keypad/KPCreate.h"
#include "Classes/Typing/TPGameMain.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cStringUtil.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"

TPKeyLayerBuilderLoader* TPKeyLayerBuilderLoader::loader() {
    auto* l = new TPKeyLayerBuilderLoader();
    l->autorelease();
    return l;
}

TPKeyLayer* TPKeyLayer::create() { return kpCreate<TPKeyLayer>(); }

TPKeyLayer::~TPKeyLayer() {
    eng::safeRelease(m_Text);
    eng::safeRelease(m_Text_shadow);
    eng::safeRelease(m_manager);
    eng::safeRelease(m_effectManager);
}

bool TPKeyLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void TPKeyLayer::onEnter() {
    eng::Layer::onEnter();
    if (m_effect) return;   // a key that re-enters keeps its effect
    eng::CCBAnimationManager* manager = nullptr;
    m_effect = g_CCBIDataManager.loadbyCache("game_ccb/typing_btn_eff.ccbi", this, &manager);
    eng::safeRelease(m_effectManager);
    m_effectManager = manager;
    if (!m_effect) return;
    addChild(m_effect);
    m_effect->setVisible(false);
    m_effect->setPosition(eng::Point(getContentSize().width / 2, getContentSize().height / 2));
}

void TPKeyLayer::onExit() {
    eng::safeRelease(m_effectManager);
    eng::safeRelease(m_manager);
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    eng::Layer::onExit();
    stopAllActions();
    unscheduleAllSelectors();
}

void TPKeyLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void TPKeyLayer::setAnimationManager(eng::CCBAnimationManager* manager) { eng::assignRetained(m_manager, manager); }

void TPKeyLayer::setKey(const std::string& text) {
    if (m_Text) m_Text->setString(text);
    if (m_Text_shadow) m_Text_shadow->setString(text);
}

std::string TPKeyLayer::getKey() const { return m_Text ? m_Text->getString() : std::string(); }

int TPKeyLayer::getUtf16() const { return cStringUtil::utf8_get_char(getKey().c_str()); }

void TPKeyLayer::showPressEffect() {
    if (!m_effect) return;
    m_effect->setVisible(true);
    if (m_effectManager) m_effectManager->runAnimationsForSequenceNamed("typing_btn_eff");
}

void TPKeyLayer::setStatus(int status) {
    m_status = status;
    switch (status) {
    case kReady:
        m_enabled = true;
        setAnimation(0);
        break;
    case kHint:
        m_enabled = true;
        setAnimation(2);
        break;
    case kPressed:
        m_enabled = false;
        setAnimation(3);
        showPressEffect();
        break;
    case kCompleted:
        m_enabled = false;
        setAnimation(1);
        showPressEffect();
        break;
    case kDone:
        m_enabled = false;
        setAnimation(1);
        break;
    default: break;
    }
}

void TPKeyLayer::setAnimation(int n) {
    static const char* const names[] = {"Default_R", "success_R", "hint_R", "touched"};
    if (n >= 0 && n < 4 && m_manager) m_manager->runAnimationsForSequenceNamed(names[n]);
}

bool TPKeyLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!m_enabled || !isVisible()) return false;
    const eng::Node* parent = getParent();
    if (!parent || !boundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()))) return false;
    for (const eng::Node* n = parent; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (g_GameUILayer && g_GameUILayer->isPauseTutorial()) return false;
    onClick();
    return true;
}

void TPKeyLayer::ccTouchMoved(eng::Touch*, eng::Event*) {}
void TPKeyLayer::ccTouchEnded(eng::Touch*, eng::Event*) {}

void TPKeyLayer::onClick() {
    if (!g_tpGameMain) return;
    if (m_bonus) g_tpGameMain->onBonus(getKey(), this);
    else g_tpGameMain->onKey(getKey(), this);
}

bool TPKeyLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this) return false;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_Text", eng::LabelTTF*, m_Text);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_Text_shadow", eng::LabelTTF*, m_Text_shadow);
    return false;
}
