/*
 * Gives a keypad key its touch test, label text and press effect, leaving the reaction to
 * onClick() in the derived key. The scene file's reader binds the labels, onEnter() adds the
 * hidden effect, and ccTouchBegan() decides whether a touch counts. onExit() drops both animation
 * managers, so the timeline calls test for one first.
 */
#include "Classes/Keypad/KPKeyLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"

KPKeyLayer::~KPKeyLayer() {
    eng::safeRelease(m_text);
    eng::safeRelease(m_shadow);
    eng::safeRelease(m_manager);
    eng::safeRelease(m_effectManager);
}

bool KPKeyLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void KPKeyLayer::onEnter() {
    eng::Layer::onEnter();
    if (m_effect) return;   // a key that re-enters keeps its effect
    eng::CCBAnimationManager* manager = nullptr;
    m_effect = g_CCBIDataManager.loadbyCache("game_ccb/typing_btn_eff.ccbi", this, &manager);
    eng::safeRelease(m_effectManager);
    // Stored without a retain but released in onExit() or the destructor, so this relies on the
    // loader handing over a reference.
    m_effectManager = manager;
    if (!m_effect) return;
    addChild(m_effect);
    m_effect->setVisible(false);
    m_effect->setPosition(eng::Point(getContentSize().width / 2, getContentSize().height / 2));
}

void KPKeyLayer::onExit() {
    eng::safeRelease(m_effectManager);
    eng::safeRelease(m_manager);
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    eng::Layer::onExit();
    stopAllActions();
    unscheduleAllSelectors();
}

void KPKeyLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void KPKeyLayer::setAnimationManager(eng::CCBAnimationManager* manager) { eng::assignRetained(m_manager, manager); }

void KPKeyLayer::setKey(const std::string& text) {
    if (m_text) m_text->setString(text);
    if (m_shadow) m_shadow->setString(text);
}

// The text is read back from the label, so a key whose label was not bound gives an empty string
// whatever setKey() was given.
std::string KPKeyLayer::getKey() const { return m_text ? m_text->getString() : std::string(); }

void KPKeyLayer::runTimeline(const char* name) {
    if (m_manager) m_manager->runAnimationsForSequenceNamed(name);
}

void KPKeyLayer::showPressEffect() {
    if (!m_effect) return;
    m_effect->setVisible(true);
    if (m_effectManager) m_effectManager->runAnimationsForSequenceNamed("typing_btn_eff");
}

bool KPKeyLayer::isTouchInside(eng::Touch* touch) const {
    const eng::Node* parent = getParent();
    if (!parent) return false;
    // boundingBox() is in the parent's coordinates, so the touch is converted to those and not to
    // the key's own.
    return boundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()));
}

bool KPKeyLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!m_enabled || !isVisible() || !isTouchInside(touch)) return false;
    // A key under a hidden pad still reports itself visible, so its ancestors are asked too.
    for (const eng::Node* n = getParent(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (g_GameUILayer && g_GameUILayer->isPauseTutorial()) return false;
    onClick();
    return true;
}

bool KPKeyLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this) return false;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, m_textName, eng::LabelTTF*, m_text);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, m_shadowName, eng::LabelTTF*, m_shadow);
    return false;
}
