/*
 * Plays scene-file timelines and score pop-ups for the board, and shows the player's character. An
 * effect builds its file at once through Initccb, or later when SetAni or SetVisible calls Load.
 * It listens to its animation manager only while on the stage, and the end of a timeline hides the
 * node if SetAni asked for that. A score pop-up stores its values first, because a delayed showing
 * reads them later.
 */
#include "Classes/games/match3/cM3Effect.h"

#include "Classes/games/match3/cM3Create.h"

#include "Classes/GameUI/cScoreFont.h"
#include "Classes/data/cAccount.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include <cmath>
#include <cstdio>


// --- cM3Effect ---

cM3Effect* cM3Effect::create() { return m3Create<cM3Effect>(); }

// The manager is released here and may outlive the effect, so the listener is cleared first to
// keep it from calling a deleted object.
cM3Effect::~cM3Effect() {
    if (mNode.animationManager) {
        mNode.animationManager->setDelegate(nullptr);
        mNode.animationManager->release();
    }
}

void cM3Effect::Initccb(const char* file) {
    mNode.node = g_CCBIDataManager.loadbyCache(file, this, &mNode.animationManager);
    if (!mNode.node) return;
    mNode.node->setVisible(false);
    addChild(mNode.node);
    // Built while on the stage, it missed the entry that names its timeline's listener.
    if (isRunning() && mNode.animationManager) mNode.animationManager->setDelegate(this);
}

bool cM3Effect::Load() {
    if (!mFile) return false;
    const char* file = mFile;
    // The name is cleared before building, so a file is tried only once, even if it fails to load.
    mFile = nullptr;
    Initccb(file);
    return true;
}

void cM3Effect::onEnter() {
    eng::Layer::onEnter();
    if (mNode.animationManager) mNode.animationManager->setDelegate(this);
}

void cM3Effect::onExit() {
    eng::Layer::onExit();
    if (mNode.animationManager) mNode.animationManager->setDelegate(nullptr);
}

void cM3Effect::SetAni(const char* name, float delay, bool hideAtEnd) {
    Load();
    mHideAtEnd = hideAtEnd;
    if (delay > 0) {
        // The scheduled call receives only a time, so the name waits here as a copy. There is one
        // such place: a later delayed call replaces the name.
        mPendingName = name ? name : "";
        scheduleOnce(schedule_selector(cM3Effect::SetAnibyDelay), delay);
        return;
    }
    mNode.SetVisible(true);
    mNode.SetAni(name, true);
}

void cM3Effect::SetAnibyDelay(float) {
    mNode.SetVisible(true);
    mNode.SetAni(mPendingName.c_str(), true);
}

void cM3Effect::completedAnimationSequenceNamed(const char*) {
    if (!mHideAtEnd || !mNode.node) return;
    // Only the inner node is hidden, not the layer, so SetAni can show the effect again by itself.
    mNode.node->setVisible(false);
    mNode.node->stopAllActions();
}

void cM3Effect::SetVisible(bool show) {
    if (show) {
        Load();
        mNode.SetVisible(true);
        setVisible(true);
        return;
    }
    // Hiding doesn't call Load, so an effect that was never shown stays unbuilt.
    if (mNode.node) mNode.node->stopAllActions();
    mNode.SetVisible(false);
    setVisible(false);
}

// --- cM3EffectScore ---

cM3EffectScore* cM3EffectScore::create() { return m3Create<cM3EffectScore>(); }

void cM3EffectScore::Initccb(const char*) {
    mScoreLabel = cScoreFont::create();
    mBonusLabel = cScoreFont::create();
    if (mScoreLabel) addChild(mScoreLabel);
    if (mBonusLabel) addChild(mBonusLabel);
}

void cM3EffectScore::hideLabels() {
    for (cScoreFont* label : {mScoreLabel, mBonusLabel}) {
        if (!label) continue;
        label->setVisible(false);
        label->stopAllActions();
    }
}

void cM3EffectScore::ShowScoreEffect(int points, int multiplier, bool bonusFlag, float delay, int bonus) {
    // A reused pop-up may still show its last score, so both labels are cleared before the new
    // values wait out their delay.
    hideLabels();
    mPoints = points;
    mMultiplier = multiplier;
    mBonusFlag = bonusFlag;
    mBonus = bonus;
    if (delay > 0) scheduleOnce(schedule_selector(cM3EffectScore::SetAnibyDelay), delay);
    else SetAnibyDelay(0);
}

void cM3EffectScore::SetAnibyDelay(float) {
    if (!mScoreLabel || !mBonusLabel) return;
    const int gameType = cMainmenuLayer::getGameType();
    mScoreLabel->setVisible(true);
    mScoreLabel->Show(mPoints, mMultiplier, mBonusFlag, gameType, false);
    if (mBonus < 1) {
        mBonusLabel->setVisible(false);
        return;
    }
    const eng::Point at = mScoreLabel->getPosition();
    mBonusLabel->setVisible(true);
    // The bonus sits below the score, further down when a multiplier is shown: from y 100 it goes
    // to 56 with a multiplier of 2 and to 72 with 1. Truncating keeps it on whole coordinates.
    mBonusLabel->setPosition(eng::Point(std::trunc(at.x), std::trunc(at.y - (mMultiplier >= 2 ? 44 : 28))));
    mBonusLabel->Show(mBonus, 1, false, gameType, true);
}

void cM3EffectScore::completedAnimationSequenceNamed(const char*) { hideLabels(); }

// --- cM3Player ---

cM3Player* cM3Player::create() { return m3Create<cM3Player>(); }

bool cM3Player::init() {
    if (!eng::Layer::init()) return false;
    char file[32];
    // The number is padded to three digits: character 7 loads pc_007.ccbi.
    std::snprintf(file, sizeof file, "pc_ccb/pc_%03u.ccbi", static_cast<unsigned>(g_Account.getCurrentCharacter(true)));
    mNode.node = g_CCBIDataManager.loadbyCache(file, this, &mNode.animationManager);
    if (mNode.node) addChild(mNode.node);
    return true;
}

cM3Player::~cM3Player() {
    if (mNode.animationManager) mNode.animationManager->release();
}

void cM3Player::onExit() {
    eng::Layer::onExit();
    if (mNode.animationManager) {
        mNode.animationManager->release();
        // Clearing the pointer keeps the destructor from releasing the manager a second time.
        mNode.animationManager = nullptr;
    }
}

void cM3Player::SetAni(int code) {
    if (code == 0) mNode.SetAni("rhythm_default", false);
    else if (code == 1) mNode.SetAni("rhythm_good", false);
}
