/*
 * Loads the current character's layout, adds it as a child and plays its rhythm timelines by index
 * until the layer leaves the scene.
 */
#include "Classes/numberZunk/NBPlayer.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"

#include <cstdio>

NBPlayer* NBPlayer::create() {
    auto* player = new NBPlayer();
    if (!player->init()) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

NBPlayer::~NBPlayer() { eng::safeRelease(m_manager); }

bool NBPlayer::init() {
    if (!eng::Layer::init()) return false;
    char file[32];
    // Character 7 gives "pc_ccb/pc_007.ccbi".
    std::snprintf(file, sizeof file, "pc_ccb/pc_%03u.ccbi", static_cast<unsigned>(g_Account.getCurrentCharacter(true)));
    eng::CCBAnimationManager* manager = nullptr;
    m_character = g_CCBIDataManager.loadbyCache(file, this, &manager);
    // No retain here: the reference received from the load is the one that onExit or the
    // destructor releases. A failed load still leaves a usable, empty layer.
    m_manager = manager;
    if (m_manager) m_manager->setDelegate(this);
    if (m_character) addChild(m_character);
    return true;
}

void NBPlayer::onExit() {
    eng::Layer::onExit();
    if (m_manager) m_manager->setDelegate(nullptr);
    eng::safeRelease(m_manager);
}

// An index outside 0 to 4 is ignored, as is any call after onExit.
void NBPlayer::SetAni(int n) {
    static const char* const names[] = {"rhythm_default", "rhythm_good", "rhythm_left", "rhythm_right", "rhythm_fail"};
    if (n >= 0 && n < 5 && m_manager) m_manager->runAnimationsForSequenceNamed(names[n]);
}
