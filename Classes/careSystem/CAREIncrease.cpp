/*
 * Plays one flying heart or star and then takes itself off its parent. The layer has to enter the
 * scene first, because onEnter loads the layout and hides it; setAppear or setAppearStar then
 * shows it and starts a timeline, whose end comes back through the delegate call.
 */
#include "Classes/careSystem/CAREIncrease.h"

#include "Classes/core/VUMPUtil.h"

CAREIncrease* CAREIncrease::create() {
    auto* fly = new CAREIncrease();
    if (!fly->init()) {
        delete fly;
        return nullptr;
    }
    fly->autorelease();
    return fly;
}

CAREIncrease::~CAREIncrease() {
    letGo();
}

bool CAREIncrease::init() {
    return eng::Layer::init();
}

void CAREIncrease::letGo() {
    if (m_effect.animationManager && m_effect.animationManager->getDelegate() == this)
        m_effect.animationManager->setDelegate(nullptr);
    m_effect.ReleaseManager();
}

void CAREIncrease::onEnter() {
    eng::Layer::onEnter();
    if (m_effect.node) return;
    m_effect.node = g_CCBIDataManager.loadbyCache("care_ccb/care_flyitem.ccbi", this, &m_effect.animationManager);
    if (m_effect.animationManager) m_effect.animationManager->setDelegate(this);
    if (m_effect.node) addChild(m_effect.node);
    setVisible(false);
}

void CAREIncrease::onExit() {
    letGo();
    eng::Layer::onExit();
}

void CAREIncrease::setAppear() {
    static const char* const kHearts[] = {"fly heart", "fly heart copy", "fly heart copy copy"};
    setVisible(true);
    // The bounds are the first and last index of the three names.
    setAnimation(kHearts[RandomIntRange(0, 2)]);
}

void CAREIncrease::setAppearStar() {
    static const char* const kStars[] = {"fly star", "fly star02", "fly star03"};
    setVisible(true);
    setAnimation(kStars[RandomIntRange(0, 2)]);
}

void CAREIncrease::setAnimation(const char* name) {
    m_effect.SetAni(name, false);
}

void CAREIncrease::completedAnimationSequenceNamed(const char*) {
    setVisible(false);
    // Stays the last statement: the parent may hold the last reference, so no member may be used
    // after it.
    removeFromParentAndCleanup(true);
}
