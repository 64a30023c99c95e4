/*
 * Loads one actor's scene through the shared CCBI manager, hangs it under this node and plays
 * named timelines on it. Create starts the default timeline, and later calls to SetAnimation
 * switch it.
 */
#include "Classes/games/rhythm/PTRActor.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"

#include "engine/ccb/AnimationManager.h"

#include <cstdio>

PTRActor::~PTRActor() {
    if (m_node) {
        m_node->stopAllActions();
        m_node->unscheduleAllSelectors();
    }
    eng::safeRelease(m_animationManager);
}

bool PTRActor::Create(int kind) {
    char file[32];
    if (kind == kDog)
        std::snprintf(file, sizeof file, "game_ccb/ptr_dog.ccbi");
    else
        std::snprintf(file, sizeof file, "pc_ccb/pc_%03u.ccbi", static_cast<unsigned>(g_Account.getCurrentCharacter(true)));
    eng::CCBAnimationManager* manager = nullptr;
    m_node = g_CCBIDataManager.load(file, this, &manager);
    eng::safeRelease(m_animationManager);
    m_animationManager = manager;
    if (m_node) addChild(m_node);
    SetAnimation("rhythm_default");
    return true;
}

void PTRActor::SetAnimation(const char* name) {
    // Only the pointer is kept, so the name must outlive the actor, as a string literal does.
    m_last = name;
    if (m_animationManager) m_animationManager->runAnimationsForSequenceNamed(name);
}
