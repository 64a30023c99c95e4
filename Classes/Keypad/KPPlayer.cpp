/*
 * Shows the current character and plays named timelines on it through a manager held from init()
 * until onExit() or destruction.
 */
#include "Classes/Keypad/KPPlayer.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"

#include "engine/ccb/AnimationManager.h"

#include <cstdio>

KPPlayer::~KPPlayer() { removeAniMgr(); }

bool KPPlayer::init() {
    if (!eng::Layer::init()) return false;
    char file[32];
    // Padded to three digits: character 7 gives "pc_ccb/pc_007.ccbi".
    std::snprintf(file, sizeof file, "pc_ccb/pc_%03u.ccbi", static_cast<unsigned>(g_Account.getCurrentCharacter(true)));
    eng::CCBAnimationManager* manager = nullptr;
    m_character = g_CCBIDataManager.load(file, this, &manager);
    // Taken over without a retain; removeAniMgr() gives it up.
    m_manager = manager;
    if (m_character) {
        m_character->setScale(0.7f);
        m_character->setPosition(eng::Point(-70, -115));
        addChild(m_character);
    }
    setAnimation("rhythm_default");
    return true;
}

void KPPlayer::onEnter() { eng::Layer::onEnter(); }

void KPPlayer::setAnimation(const char* name) {
    if (m_manager) m_manager->runAnimationsForSequenceNamed(name);
}

// Runs from both onExit() and the destructor, so it relies on safeRelease() clearing the pointer.
void KPPlayer::removeAniMgr() { eng::safeRelease(m_manager); }

void KPPlayer::onExit() {
    if (m_character) {
        m_character->stopAllActions();
        m_character->unscheduleAllSelectors();
    }
    removeAniMgr();
    eng::Layer::onExit();
}
