/*
 * Runs a jumper round between the HUD and the game world. onEnter builds the HUD, the clock, the
 * world and the cues; startGame, at once or after the tutorial, leads to ready, whose go cue calls
 * StartGame and lets the clock run. FrameMove drives the world and the clock until TimeOut hands
 * the score to the HUD, while an extended round goes through ready again. Score and fever calls
 * are passed on to the HUD, and the round also runs without one.
 */
#include "Classes/Jumper/JPGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/Jumper/JPCash.h"
#include "Classes/Jumper/JPGameMain.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {
// The position in this table is the index PlaySFX takes. The music name at the end lies outside
// the count given to preloadEffect, and PlaySFX turns its index away, while getSoundName accepts
// it.
const char* const kSounds[JPGameLayer::kEffectCount + 1] = {
    "Pang-01",       "Pang-02",       "Pang-03",       "Pang-04",       "Pang-05",       "Pang-06",
    "Pang-07",       "Pang-08",       "Pang-fever",    "Pang-fever_02", "Pang-fever_03", "JUMP_Fever_01",
    "JUMP_Fever_02", "JUMP_Fever_03", "JUMP_Fever_04", "E_READY",       "E_GO",          "E_GAMEOVER",
    "E_BOUND_NEST",  "E_LAST_COUNT",  "E_MISS",        "E_BALLOON",     "BGM_Memory"};

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

eng::Sprite* cue(eng::Node* parent, const char* frame) {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
    // An unknown frame gives an empty sprite instead of null, so ready can use both cues
    // unchecked.
    if (!s) s = eng::Sprite::create();
    parent->addChild(s, 2);
    s->setVisible(false);
    s->setPosition(eng::Point(winSize().width / 2, winSize().height / 3));
    return s;
}
} // namespace

const char* JPGameLayer::getSoundName(int index) {
    return (index >= 0 && index <= kEffectCount) ? kSounds[index] : nullptr;
}

JPGameLayer* JPGameLayer::create() {
    auto* layer = new JPGameLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

JPGameLayer::~JPGameLayer() {
    // The global is cleared only while it still points to this round's HUD, so one set by another
    // round survives. If that other HUD still has this layer as its timer, the next line takes it
    // away before the pointer dangles.
    if (g_GameUILayer == pUILayer_) g_GameUILayer = nullptr;
    if (g_GameUILayer && g_GameUILayer->getGameTimer() == this) g_GameUILayer->setGameTimer(nullptr);
    DestroySounds();
}

bool JPGameLayer::init() {
    if (!cRoundLayer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void JPGameLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void JPGameLayer::onEnter() {
    cRoundLayer::onEnter();
    // A layer can enter the stage more than once; the flag keeps the HUD, the world and the
    // schedules from being made twice.
    if (bEntered_) return;
    bEntered_ = true;
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/bubbles.plist");
    addOptSpriteFramesWithFile("game_tps_opt_x/bubbles_opt_x.plist");
    eng::Node* root = g_CCBIDataManager.load(cGameUILayer::getccbfile(), this, nullptr, "cGameUILayer",
                                             cGameUILayerBuilderLoader::loader());
    // Null when the load gives nothing or a root of another type; the HUD checks throughout this
    // class rest on that.
    pUILayer_ = dynamic_cast<cGameUILayer*>(root);
    if (pUILayer_) {
        addChild(pUILayer_);
        g_GameUILayer = pUILayer_;
        pUILayer_->setGameLayer(this);
        pUILayer_->setNextGoalScore(g_GameScoreRank.getBestScore());
    }
    initGameTimer(JPCash::GetMaxTime(), static_cast<float>(gCash.GetExtendTime()));
    // The delay of 0 lets onEnter finish first, so the world and the cues exist when readyForGame
    // runs.
    scheduleOnce(schedule_selector(JPGameLayer::readyForGame), 0);
    // Must follow the HUD's creation, since the world is attached to the HUD's main layer when
    // there is one.
    bPlayable_ = CreateBase();
    pReadySprite_ = cue(this, "ready.png");
    pGoSprite_ = cue(this, "go.png");
    pGoSprite_->setOpacity(0);
    schedule(schedule_selector(JPGameLayer::FrameMove), 0);
    // Comes after the HUD is set up because it also writes the zero score there.
    Reset();
}

void JPGameLayer::onExit() {
    cRoundLayer::onExit();
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(static_cast<eng::TouchDelegate*>(this));
}

bool JPGameLayer::CreateBase() {
    pGameMain_ = JPGameMain::create();
    if (!pGameMain_) return false;
    if (pUILayer_ && pUILayer_->getMainLayer()) pUILayer_->getMainLayer()->addChild(pGameMain_, 100);
    else addChild(pGameMain_);   // without a HUD the world still needs a parent to run in
    return pGameMain_->Create();
}

void JPGameLayer::CreateSounds() {
    cSound::setVolume(1, 1);
    cSound::preloadEffect(kSounds, kEffectCount);
    cSound::preloadBackgroundMusic(kSounds[kSndBgm]);
}

void JPGameLayer::readyForGame(float dt) {
    readyforgame(dt);
    // Loading the sounds is put off here; ready and PlaySFX call EnsureSounds before they play.
    scheduleSoundsLater(0);
}

void JPGameLayer::DestroySounds() { cSound::unloadEffect(); }

void JPGameLayer::PlaySFX(int index, int value) {
    if (index < 0 || index >= kEffectCount) return;
    EnsureSounds();
    cSound::playEffect(index, false, value);
}

void JPGameLayer::PlayBGM() { cSound::playBackgroundMusic(true); }

// --- the round's flow ---

void JPGameLayer::onStartReady() {
    // While the tutorial shows, the round waits: the HUD is given startGame to call when it
    // closes.
    if (pUILayer_ && pUILayer_->showTutorial(true, true)) {
        pUILayer_->setTuClose(this, static_cast<eng::SEL_CallFunc>(&JPGameLayer::startGame));
        return;
    }
    startGame();
}

void JPGameLayer::startGame() {
    if (pUILayer_) pUILayer_->gameStart();
    ready();
}

void JPGameLayer::ready() { ready(0); }

void JPGameLayer::ready(float) {
    EnsureSounds();
    // An extended round comes through here again. Old actions must stop first, or a go cue still
    // waiting could call StartGame a second time.
    pReadySprite_->stopAllActions();
    pReadySprite_->setVisible(true);
    pReadySprite_->setOpacity(0);
    pReadySprite_->runAction(eng::Sequence::create(eng::FadeIn::create(0.5f), eng::FadeOut::create(1.0f), nullptr));
    pGoSprite_->stopAllActions();
    pGoSprite_->setVisible(true);
    pGoSprite_->setOpacity(0);
    // Ready takes 1.5 seconds to fade in and out. Go waits 2.5 and fades in for 0.1, so StartGame
    // runs about 2.6 seconds after this call, while go is fully visible.
    pGoSprite_->runAction(eng::Sequence::create(
        eng::DelayTime::create(2.5f), eng::FadeIn::create(0.1f),
        eng::CallFuncN::create(this, callfuncN_selector(JPGameLayer::StartGame)), eng::FadeOut::create(1.0f), nullptr));
    PlaySFX(kSndReady, 1);
    // An extended round keeps the item effects it already has, so they are applied only for a
    // fresh one.
    if (!isGameExtended() && pGameMain_) pGameMain_->SetCash();
    PlayBGM();
}

void JPGameLayer::StartGame(eng::Node*) {
    PlaySFX(kSndGo, 1);
    nGameState_ = kPlaying;
    if (pGameMain_) pGameMain_->StartGame();
}

void JPGameLayer::FrameMove(float dt) {
    // The world gets its frame in every state, also before go and after time is up; only the clock
    // depends on the playing state.
    if (pGameMain_) pGameMain_->FrameMove(dt);
    if (nGameState_ == kPlaying && !bStopTimer_) updateTime(dt);
}

void JPGameLayer::onTimeUp(float) { TimeOut(); }

void JPGameLayer::TimeOut() {
    // Leaving the playing state stops FrameMove from running the clock any further.
    nGameState_ = kTimeOver;
    if (pGameMain_) pGameMain_->TimeOut();
    if (pUILayer_) {
        pUILayer_->setFeverZero();
        pUILayer_->gameOver(kGameType, nScore_);
    }
}

void JPGameLayer::onShowTimePopup() {
    if (pGameMain_) pGameMain_->prepareRestart();
}

void JPGameLayer::onGameExtended() {
    if (pUILayer_) {
        pUILayer_->setFeverPercent(100, 2);
        pUILayer_->setFeverMode(2, false);
    }
    ready(0);
    // The state goes back from time over to ready, so the clock stands still until the go cue
    // calls StartGame.
    nGameState_ = kReady;
    if (pGameMain_) pGameMain_->setRestart();
}

void JPGameLayer::Reset() {
    bStopTimer_ = false;
    nGameState_ = kReady;
    nScore_ = 0;
    setScore(nScore_);
    bFirstScore_ = false;
}

// --- score ---

void JPGameLayer::AddScore(int points, bool superJump, int x, int y, int /*comboScore*/) {
    // The total takes the product while the HUD gets both factors: 100 points at multiplier 3 add
    // 300, and the popup receives 100 and 3.
    const int mag = pGameMain_ ? pGameMain_->GetMagPoint(superJump) : 1;
    nScore_ += static_cast<unsigned>(points * mag);
    setScore(nScore_);
    // Super jump points count but show no popup, and they do not use up the first-score bonus
    // below.
    if (superJump || !pUILayer_) return;
    bool bonus = false;
    if (!bFirstScore_) {
        bFirstScore_ = true;
        // Only the first popup of a round can carry the bonus mark, and only with a start combo
        // item.
        bonus = gCash.GetStartCombo() > 0;
    }
    pUILayer_->showZunkPoint(points, mag, eng::Point(static_cast<float>(x), static_cast<float>(y)), bonus);
}

void JPGameLayer::AddBonusScore(int points, bool superJump, int x, int y) {
    // Bonus points are added as given, without the multiplier AddScore applies.
    nScore_ += static_cast<unsigned>(points);
    setScore(nScore_);
    if (!superJump && pUILayer_)
        pUILayer_->showBonusScore(eng::Point(static_cast<float>(x), static_cast<float>(y)), static_cast<unsigned>(points));
}

// --- HUD relays ---

void JPGameLayer::setScore(unsigned score) {
    if (pUILayer_) pUILayer_->setScore(score, true);
}

void JPGameLayer::setFever(int count) {
    // The phase is taken from count - 1 so that a count on a threshold shows its own bar full.
    // With thresholds 10 and 30, count 10 shows 10 of 10 on bar 0, and count 11 shows 1 of 20 on
    // bar 1. Phase 3 shares bar 2.
    const int phase = gCash.GetFeverPhase(count - 1);
    setFever(gCash.GetFeverGage(count), gCash.GetMaxFeverCount(phase), phase < 2 ? phase : 2);
}

void JPGameLayer::setFever(int value, int maximum, int bar) {
    if (!pUILayer_) return;
    // A gauge of no length is full at once rather than a division by zero.
    if (maximum <= 0) pUILayer_->setFeverPercent(100, bar);
    else pUILayer_->setFever(value, maximum, bar);
}

void JPGameLayer::setFeverZero() {
    if (!pUILayer_) return;
    pUILayer_->setFeverZero();
    setFeverMode(-1);
}

void JPGameLayer::setFeverMode(int mode) {
    if (pUILayer_) pUILayer_->setFeverMode(mode, true);
}

void JPGameLayer::setFeverModeText(int mode) {
    if (pUILayer_) pUILayer_->setFeverModeText(mode, eng::Point(winSize().width / 2, winSize().height / 2 + 50));
}

void JPGameLayer::setBreakCombo() {
    if (pUILayer_) pUILayer_->setComboBreak();
    // The miss sound does not depend on the HUD.
    PlaySFX(kSndMiss, 1);
}

void JPGameLayer::ShowShield() {
    if (pUILayer_) pUILayer_->showShield(eng::Point(winSize().width / 2, winSize().height / 3 + 100));
}

// --- input ---

bool JPGameLayer::ccTouchBegan(eng::Touch* touch, eng::Event* event) {
    // Returning false leaves the touch unclaimed, so its moves and its end do not come here.
    if (!pGameMain_ || isTimeover()) return false;
    // A tap on a tutorial goes to the tutorial alone and never reaches the world. Closing the
    // opening one starts the round; closing one opened from the pause returns to the pause.
    if (pUILayer_ && pUILayer_->isShowTutorialForce()) {
        if (pUILayer_->closeTutorial(true)) startGame();
        return false;
    }
    if (pUILayer_ && pUILayer_->isPauseTutorial()) {
        if (pUILayer_->closeTutorial(true)) pUILayer_->onPause(this);
        return false;
    }
    return pGameMain_->ccTouchBegan(touch, event);
}

void JPGameLayer::ccTouchMoved(eng::Touch* touch, eng::Event* event) {
    if (pGameMain_) pGameMain_->ccTouchMoved(touch, event);
}

void JPGameLayer::ccTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (pGameMain_) pGameMain_->ccTouchEnded(touch, event);
}

void JPGameLayer::keyBackClicked() {
    // The back key asks for the pause in any state, time over included.
    if (pUILayer_) pUILayer_->onPause(this);
}
