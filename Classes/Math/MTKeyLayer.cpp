#include "Classes/Math/MTKeyLayer.h"

#include "Classes/Keypad/KPCreate.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/Math/MTGameMain.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"

#include <cstdlib>

MTKeyLayerBuilderLoader* MTKeyLayerBuilderLoader::loader() {
    auto* l = new MTKeyLayerBuilderLoader();
    l->autorelease();
    return l;
}

MTKeyLayer* MTKeyLayer::create() { return kpCreate<MTKeyLayer>(); }

MTKeyLayer::~MTKeyLayer() {
    eng::safeRelease(mNum);
    eng::safeRelease(mNumOutLine);
    eng::safeRelease(m_manager);
    eng::safeRelease(m_effectManager);
}

bool MTKeyLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void MTKeyLayer::onEnter() {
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

void MTKeyLayer::onExit() {
    eng::safeRelease(m_effectManager);
    eng::safeRelease(m_manager);
    removeTouchTarget();
    eng::Layer::onExit();
    stopAllActions();
    unscheduleAllSelectors();
}

void MTKeyLayer::registerWithTouchDispatcher() { addTouchTarget(); }

void MTKeyLayer::addTouchTarget() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void MTKeyLayer::removeTouchTarget() { eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this); }

void MTKeyLayer::setAnimationManager(eng::CCBAnimationManager* manager) { eng::assignRetained(m_manager, manager); }

void MTKeyLayer::setKey(const std::string& text) {
    if (mNum) mNum->setString(text);
    if (mNumOutLine) mNumOutLine->setString(text);
}

std::string MTKeyLayer::getKey() const { return mNum ? mNum->getString() : std::string(); }

int MTKeyLayer::getNum() const { return std::atoi(getKey().c_str()); }

void MTKeyLayer::runTimeline(const char* name) {
    if (m_manager) m_manager->runAnimationsForSequenceNamed(name);
}

void MTKeyLayer::setStatus(int status) {
    m_status = status;
    switch (status) {
    case kNormal:
        m_enabled = true;
        runTimeline("Default");
        break;
    case kHint:
        m_enabled = true;
        runTimeline("Hint");
        break;
    case kRight:
    case kWrong:
        m_enabled = false;
        runTimeline(status == kRight ? "o" : "x");
        if (m_effect) {
            m_effect->setVisible(true);
            if (m_effectManager) m_effectManager->runAnimationsForSequenceNamed("typing_btn_eff");
        }
        break;
    default: break;
    }
}

void MTKeyLayer::setAnimation(int n) {
    static const char* const names[] = {"Default", "o", "x", "Hint"};
    if (n >= 0 && n < 4) runTimeline(names[n]);
}

bool MTKeyLayer::isTouchInside(eng::Touch* touch) const {
    const eng::Node* parent = getParent();
    if (!parent) return false;
    return boundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()));
}

bool MTKeyLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!m_enabled || !isVisible() || !isTouchInside(touch)) return false;
    for (const eng::Node* n = getParent(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (g_GameUILayer && g_GameUILayer->isPauseTutorial()) return false;
    onClick(this, 0);
    return true;
}

void MTKeyLayer::ccTouchMoved(eng::Touch*, eng::Event*) {}
void MTKeyLayer::ccTouchEnded(eng::Touch*, eng::Event*) {}

void MTKeyLayer::onClick(eng::Ref*, unsigned) {
    if (g_mtGameMain) g_mtGameMain->onKey(getKey(), this);
}

bool MTKeyLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this) return false;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNum", eng::LabelTTF*, mNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNumOutLine", eng::LabelTTF*, mNumOutLine);
    return false;
}
