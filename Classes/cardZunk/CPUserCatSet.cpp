/*
 * Loads the current character's layout and plays its rhythm timelines by number. A layout that
 * cannot be read leaves an empty layer, and init() still succeeds.
 */
#include "Classes/cardZunk/CPUserCatSet.h"

#include "Classes/data/cAccount.h"

#include "engine/platform/Log.h"

#include <cstdio>

namespace {
const char* const kTimelines[] = {"rhythm_default", "rhythm_good", "rhythm_left", "rhythm_right", "rhythm_fail"};
} // namespace

CPUserCatSet* CPUserCatSet::create() {
    auto* cat = new CPUserCatSet();
    if (!cat->init()) {
        delete cat;
        return nullptr;
    }
    cat->autorelease();
    return cat;
}

bool CPUserCatSet::init() {
    if (!eng::Layer::init()) return false;
    char file[40];
    // The number is padded to three digits: character 7 gives "pc_ccb/pc_007.ccbi".
    std::snprintf(file, sizeof(file), "pc_ccb/pc_%03u.ccbi", g_Account.getCurrentCharacter(true));
    m_character.node = g_CCBIDataManager.loadbyCache(file, this, &m_character.animationManager);
    if (m_character.node) addChild(m_character.node);
    else eng::log("CPUserCatSet: %s cannot be read; the character stays empty", file);
    return true;
}

void CPUserCatSet::onExit() {
    eng::Layer::onExit();
    eng::safeRelease(m_character.animationManager);
}

// Numbers outside the five timelines are ignored, which keeps the table index in range.
void CPUserCatSet::SetAni(int n) {
    if (n < kDefault || n > kFail) return;
    m_character.SetAni(kTimelines[n], false);
}
