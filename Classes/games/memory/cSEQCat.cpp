/*
 * Shows the current character's scene file and plays one of its five timelines by number. The
 * animation manager loaded in init is given back through ReleaseManager, on leaving the stage and
 * again on destruction.
 */
#include "games/memory/cSEQCat.h"

#include "Classes/data/cAccount.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <cstdio>

cSEQCat* cSEQCat::create() {
    auto* cat = new cSEQCat();
    if (!cat->init()) {
        delete cat;
        return nullptr;
    }
    cat->autorelease();
    return cat;
}

cSEQCat::~cSEQCat() {
    m_ccb.ReleaseManager();
}

bool cSEQCat::init() {
    char file[40];
    std::snprintf(file, sizeof file, "pc_ccb/pc_%03u.ccbi", static_cast<unsigned>(g_Account.getCurrentCharacter(true)));
    m_ccb.node = g_CCBIDataManager.loadbyCache(file, this, &m_ccb.animationManager);
    // A failed load is reported but init still succeeds, leaving a layer without a picture.
    if (m_ccb.node) addChild(m_ccb.node);
    else eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
    return true;
}

void cSEQCat::onExit() {
    eng::Layer::onExit();
    m_ccb.ReleaseManager();
}

void cSEQCat::SetAni(int number) {
    static const char* const kNames[5] = {"rhythm_default", "rhythm_good", "rhythm_left", "rhythm_right", "rhythm_fail"};
    // The range check keeps the number inside kNames; others are ignored.
    if (number >= kDefault && number <= kFail) m_ccb.SetAni(kNames[number], false);
}
