/*
 * Loads the current character's batting scene, swaps its bat and costume sprites by node tag, and
 * turns animation numbers into timeline names. Dressing runs once, inside init, and asks the game
 * layer for the gold pet, so the layer has to set g_BAH2Layer and that value before it creates the
 * batter. The hit zone is set from outside and works without a picture.
 */
#include "games/batting/BAH2Cat.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"
#include "games/batting/BAH2Layer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstdio>

namespace {

struct Dress {
    int tag;
    const char* frame;
};
// Pairs a node's tag in the scene file with the frame it shall show; the same arm picture serves
// tags 1100, 1800 and 1900.
const Dress kDress[] = {
    {1100, "pc_btnht_002_arm.png"},    {1200, "pc_btnht_002_leg_L.png"}, {1300, "pc_btnht_002_leg_KL.png"},
    {1400, "pc_btnht_002_bodyK.png"},  {1500, "pc_btnht_002_leg_KR.png"}, {1600, "pc_btnht_002_bodyS.png"},
    {1700, "pc_btnht_002_leg_R.png"},  {1800, "pc_btnht_002_arm.png"},   {1900, "pc_btnht_002_arm.png"},
};
// Indexed by eAni, so the order has to follow that enum: 4 is "homerun" and 5
// "homerun_consecutive".
const char* const kAni[] = {"Default Timeline", "hit", "miss", "ready", "homerun", "homerun_consecutive"};

eng::SpriteFrame* frameOf(const char* name) { return eng::SpriteFrameCache::getInstance()->spriteFrameByName(name); }

} // namespace

const char* BAH2Cat::aniName(int ani) { return (ani >= 0 && ani <= kHomerunX3) ? kAni[ani] : nullptr; }

BAH2Cat* BAH2Cat::create() {
    auto* cat = new BAH2Cat();
    if (!cat->init()) {
        delete cat;
        return nullptr;
    }
    cat->autorelease();
    return cat;
}

BAH2Cat::~BAH2Cat() { eng::safeRelease(m_catAnimation); }

void BAH2Cat::onExit() {
    eng::Layer::onExit();
    eng::safeRelease(m_catAnimation);
}

bool BAH2Cat::init() {
    if (!eng::Layer::init()) return false;
    char file[64];
    std::snprintf(file, sizeof file, kFilePattern, static_cast<int>(g_Account.getCurrentCharacter(true)));
    m_catNode = g_CCBIDataManager.loadbyCache(file, this, &m_catAnimation);
    if (!m_catNode) {
        // The hit zone is the batter's part in play; without its file the batter is only unseen.
        eng::log("BAH2Cat: %s cannot be read; the batter is not shown", file);
        return true;
    }
    addChild(m_catNode);
    dress();
    return true;
}

void BAH2Cat::dress() {
    const int gold = g_BAH2Layer ? g_BAH2Layer->GetGoldPet() : 0;
    const char* bat = gold >= 1 ? "bat02.png" : "bat01.png";
    auto* bat1 = dynamic_cast<eng::Sprite*>(m_catNode->findDescendantByTag(1000));
    auto* bat2 = dynamic_cast<eng::Sprite*>(m_catNode->findDescendantByTag(1001));
    // The two bat sprites change together or not at all; if a sprite or the frame is missing, the
    // scene's own bat stays.
    if (bat1 && bat2)
        if (eng::SpriteFrame* f = frameOf(bat)) {
            bat1->setDisplayFrame(f);
            bat2->setDisplayFrame(f);
        }
    for (const Dress& d : kDress) {
        auto* part = dynamic_cast<eng::Sprite*>(m_catNode->findDescendantByTag(d.tag));
        // A tag that is absent, or is not a sprite, is passed over and the other parts are still
        // dressed.
        if (!part) continue;
        if (eng::SpriteFrame* f = frameOf(d.frame)) part->setDisplayFrame(f);
    }
}

void BAH2Cat::SetAni(int ani) {
    const char* name = aniName(ani);
    // Without a timeline manager nothing is played, so callers need not ask whether the scene file
    // was loaded.
    if (name && m_catAnimation) m_catAnimation->runAnimationsForSequenceNamed(name);
}
