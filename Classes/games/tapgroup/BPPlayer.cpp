/*
 * Loads the scene file that matches the account's current character and plays its two rhythm
 * timelines on request.
 */
#include "Classes/games/tapgroup/BPPlayer.h"

#include "Classes/data/cAccount.h"

#include <cstdio>

BPPlayer* BPPlayer::create() {
    auto* cat = new BPPlayer();
    if (!cat->init()) {
        delete cat;
        return nullptr;
    }
    cat->autorelease();
    return cat;
}

bool BPPlayer::init() {
    if (!eng::Layer::init()) return false;
    char file[32];
    // The number is padded to three digits, so character 7 loads pc_ccb/pc_007.ccbi. When nothing
    // loads, init still succeeds and the layer stays without a picture.
    std::snprintf(file, sizeof file, "pc_ccb/pc_%03u.ccbi", static_cast<unsigned>(g_Account.getCurrentCharacter(true)));
    m_cat.node = g_CCBIDataManager.loadbyCache(file, this, &m_cat.animationManager);
    if (m_cat.node) addChild(m_cat.node);
    return true;
}

void BPPlayer::onExit() {
    m_cat.ReleaseManager();
    eng::Layer::onExit();
}

void BPPlayer::setAnimation(int animation) {
    if (animation == kAniDefault) m_cat.SetAni("rhythm_default", false);
    else if (animation == kAniGood) m_cat.SetAni("rhythm_good", false);
}
