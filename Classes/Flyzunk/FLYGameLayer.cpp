/*
 * Runs a lane flyer round, linking the playfield, HUD, timer, sounds and score. onEnter builds the
 * parts once, and startGame runs the ready/go countdown, whose callback StartGame moves the state
 * from kReady to kPlaying. FrameMove then counts the time down until TimeOut sets kOver and hands
 * the score to the HUD; an extension returns to kReady and repeats the countdown. Touches pass
 * through the tutorial checks before they reach the playfield, and points come back through
 * AddScore and AddBonusScore.
 */
#include "Classes/Flyzunk/FLYGameLayer.h"

#include "Classes/Flyzunk/FLYGameMain.h"
#include "Classes/Flyzunk/FLYGamePlatformMgr.h"
#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundHud.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/cGameDataFile.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"

#include "engine/actions/ActionGrid.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

#include <memory>

namespace {
// A name's position here is the index PlaySFX hands to cSound, so the order must match the kSfx
// constants.
const char* const kEffects[FLYGameLayer::kSfxCount] = {
    "E_GETSTAR1_01",  "E_CRASHBOAT_01", "BubbleFever_02-05", "E_WARNING_01", "E_CROCODILE_01",
    "E_SUPERPOWER_03", "E_SUPERPOWER_01", "V_BONUS",         "E_GETSTAR2_01", "E_READY",
    "E_GO",            "E_GAMEOVER",      "E_MISS"};
const char* const kMusic = "BGM_Rush";

eng::Size win() { return eng::Director::getInstance()->getWinSize(); }

// The course needs a pattern in every set; without one there is no round to play.
bool courseReadable() {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> bytes(
        cGameDataFile::sharedGameDataFile()->getFileData(FLYGamePlatformMgr::kFile, "rb", &size));
    std::vector<FLYNote> notes[FLYGamePlatformMgr::kSets];
    // A missing file leaves all the sets empty, so the loop below refuses it without a check of
    // its own.
    if (bytes) FLYGamePlatformMgr::ParseNotes(bytes.get(), size, notes);
    for (const std::vector<FLYNote>& set : notes)
        if (set.empty()) return false;
    return true;
}
} // namespace

const char* const* FLYGameLayer::soundNames() { return kEffects; }

FLYGameLayer* FLYGameLayer::create() {
    auto* layer = new FLYGameLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

FLYGameLayer::~FLYGameLayer() {
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    // Cleared only while it still points to this round's HUD, so that a HUD registered since then
    // is kept.
    if (g_GameUILayer && g_GameUILayer == m_uiLayer) g_GameUILayer = nullptr;
    DestroySounds();
}

bool FLYGameLayer::init() {
    if (!cRoundLayer::init()) return false;
    // Checked before any touch or key setup; failing here makes create return null.
    if (!courseReadable()) {
        eng::log("[W] FLYGameLayer - %s gives no course; the round does not start", FLYGamePlatformMgr::kFile);
        return false;
    }
    setTouchMode(1);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void FLYGameLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void FLYGameLayer::onEnter() {
    cRoundLayer::onEnter();
    // onEnter runs again if the layer re-enters a scene; without this guard the HUD, playfield and
    // sprites would be built twice.
    if (m_built) return;
    m_built = true;
    addOptSpriteFramesWithFile("game_tps/bubbles.plist");
    addOptSpriteFramesWithFile("game_tps_opt_x/bubbles_opt_x.plist");
    // Must come before CreateBase, which hangs the playfield under the HUD's main layer.
    m_uiLayer = loadRoundHud(this, "FLYGameLayer");
    if (m_uiLayer) {
        m_uiLayer->setGameLayer(this);
        m_uiLayer->setNextGoalScore(g_GameScoreRank.getBestScore());
    }
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    // The zero delay lets the rest of onEnter finish first, so the ready and go sprites exist
    // before the countdown uses them.
    scheduleOnce(schedule_selector(FLYGameLayer::readyforgameOnce), 0);
    CreateBase();
    scheduleSoundsLater();
    addOptSpriteFramesWithFile("game_tps/gm_ui.plist");
    const eng::Size w = win();
    for (eng::Sprite** s : {&m_readySprite, &m_goSprite}) {
        const char* frame = s == &m_readySprite ? "ready.png" : "go.png";
        *s = eng::Sprite::createWithSpriteFrameName(frame);
        // An empty sprite stands in for a missing frame, because runReadyGo uses both sprites
        // without a null check.
        if (!*s) {
            eng::log("[W] FLYGameLayer - no sprite frame %s", frame);
            *s = eng::Sprite::create();
        }
        (*s)->setVisible(false);
        (*s)->setPosition(eng::Point(w.width / 2, w.height / 3));
        addChild(*s, 2);
    }
    m_goSprite->setOpacity(0);
    // Two rings of four popups, reused in turn by AddScore. A slot that could not be made stays
    // null and is skipped there.
    for (cScoreFont** ring : {m_scoreFonts, m_bonusFonts})
        for (int i = 0; i < 4; ++i) {
            ring[i] = cScoreFont::create();
            if (!ring[i]) continue;
            ring[i]->setAnchorPoint(eng::Point(0, 0));
            addChild(ring[i]);
        }
    schedule(schedule_selector(FLYGameLayer::FrameMove));
    // Comes after the HUD is loaded because it also sends the zero score there.
    Reset();
}

void FLYGameLayer::onExit() {
    cRoundLayer::onExit();
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void FLYGameLayer::keyBackClicked() {
    if (g_GameUILayer) g_GameUILayer->onPause(this);
}

void FLYGameLayer::CreateBase() {
    m_gameMain = FLYGameMain::create();
    if (!m_gameMain) return;
    // Without a HUD, or without its main layer, the playfield becomes a child of this layer.
    eng::Node* main = m_uiLayer ? m_uiLayer->getMainLayer() : nullptr;
    (main ? main : this)->addChild(m_gameMain, 100);
    m_gameMain->Create();
}

void FLYGameLayer::CreateSounds() {
    cSound::setVolume(1, 1);
    cSound::preloadEffect(kEffects, kSfxCount);
    cSound::preloadBackgroundMusic(kMusic);
}

void FLYGameLayer::DestroySounds() { cSound::unloadEffect(); }

void FLYGameLayer::PlaySFX(int index, int arg) {
    if (index < 0 || index >= kSfxCount) return;
    // Loading is only scheduled in onEnter, so a sound may be requested before it has happened.
    EnsureSounds();
    cSound::playEffect(index, false, arg);
}

void FLYGameLayer::PlayBGM() {
    EnsureSounds();
    cSound::playBackgroundMusic(true);
}

// --- the round ---

void FLYGameLayer::readyforgameOnce(float dt) { readyforgame(dt); }

void FLYGameLayer::onStartReady() {
    // With a tutorial showing, the countdown waits: startGame is given to the HUD as the close
    // callback.
    if (m_uiLayer && m_uiLayer->showTutorial(true, true)) m_uiLayer->setTuClose(this, callfunc_selector(FLYGameLayer::startGame));
    else startGame();
}

// Ready fades in and out within 1.5 s. Go waits 2.5 s and fades in for 0.1 s, so StartGame runs
// about 2.6 s after this call, while Go is still visible. Stopping the old actions first also
// drops a StartGame callback still pending from an earlier countdown.
void FLYGameLayer::runReadyGo() {
    m_readySprite->stopAllActions();
    m_readySprite->setOpacity(0);
    m_readySprite->setVisible(true);
    m_readySprite->runAction(eng::Sequence::create(eng::FadeIn::create(0.5f), eng::FadeOut::create(1.0f), eng::Hide::create(), nullptr));
    m_goSprite->stopAllActions();
    m_goSprite->setOpacity(0);
    m_goSprite->setVisible(true);
    m_goSprite->runAction(eng::Sequence::create(eng::DelayTime::create(2.5f), eng::FadeIn::create(0.1f),
                                                eng::CallFuncN::create(this, callfuncN_selector(FLYGameLayer::StartGame)),
                                                eng::FadeOut::create(1.0f), eng::Hide::create(), nullptr));
    PlaySFX(kSfxReady, 1);
}

void FLYGameLayer::startGame() {
    if (m_uiLayer) m_uiLayer->gameStart();
    runReadyGo();
    if (!isGameExtended() && m_gameMain) m_gameMain->SetCash();
    PlayBGM();
}

// Repeats the countdown for an extended round; unlike startGame it does not call gameStart on the
// HUD again.
void FLYGameLayer::setGameStateReady(float) {
    runReadyGo();
    if (!isGameExtended() && m_gameMain) m_gameMain->SetCash();
    PlayBGM();
}

void FLYGameLayer::StartGame(eng::Node*) {
    PlaySFX(kSfxGo, 1);
    // The clock runs only in this state, so the countdown costs no round time.
    m_state = kPlaying;
    if (m_gameMain) m_gameMain->StartGame();
}

void FLYGameLayer::FrameMove(float dt) {
    // Runs in each state, so the playfield also moves during the countdown and after the end.
    if (m_gameMain) m_gameMain->FrameMove(dt);
    if (m_state != kPlaying) return;
    if (m_gameMain) {
        // Both calls repeat every frame once their limit is reached, so they must tolerate
        // repetition. At 5.5 s left only DeleteAllObj runs; at 4.9 s it runs first and
        // LastSuperPower follows.
        if (getLeftTime() <= 6) m_gameMain->DeleteAllObj();
        if (getLeftTime() <= 5) m_gameMain->LastSuperPower();
    }
    // Stopping the timer freezes the clock alone; the playfield has already moved above.
    if (!m_isTimerStopped) updateTime(dt);
}

void FLYGameLayer::onTimeUp(float) { TimeOut(); }

void FLYGameLayer::TimeOut() {
    m_state = kOver;
    // Called before the HUD reads m_score, so points added during this call still reach the final
    // result.
    if (m_gameMain) m_gameMain->TimeOut();
    if (m_uiLayer) {
        m_uiLayer->setFeverZero();
        m_uiLayer->gameOver(kGameType, m_score);
    }
}

void FLYGameLayer::onGameExtended() {
    if (m_uiLayer) {
        m_uiLayer->setFeverPercent(100, 2);
        m_uiLayer->setFeverMode(2, false);
    }
    // Back to kReady so that the clock waits for the new countdown. Reset is not called, so the
    // score carries over.
    m_state = kReady;
    if (m_gameMain) m_gameMain->setRestart();
    setGameStateReady(0);
}

void FLYGameLayer::Reset() {
    m_isTimerStopped = false;
    m_state = kReady;
    m_score = 0;
    setScore(m_score);
    m_isFirstScoreDone = false;
    m_isShaking = false;
    m_scoreFontIndex = m_bonusFontIndex = 0;
}

// --- touches ---

bool FLYGameLayer::ccTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (!m_gameMain || isTimeover()) return false;
    // A touch during a tutorial can only close it. Returning false leaves the touch unclaimed, so
    // its move and end do not reach the playfield.
    if (m_uiLayer && m_uiLayer->isShowTutorialForce()) {
        if (m_uiLayer->closeTutorial(true)) startGame();
        return false;
    }
    if (m_uiLayer && m_uiLayer->isPauseTutorial()) {
        // Closing this tutorial leads back to the pause screen instead of starting the round.
        if (m_uiLayer->closeTutorial(true)) m_uiLayer->onPause(this);
        return false;
    }
    return m_gameMain->ccTouchBegan(touch, event);
}

void FLYGameLayer::ccTouchMoved(eng::Touch* touch, eng::Event* event) {
    if (m_gameMain) m_gameMain->ccTouchMoved(touch, event);
}

void FLYGameLayer::ccTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (m_gameMain) m_gameMain->ccTouchEnded(touch, event);
}

// --- score ---

void FLYGameLayer::AddScore(unsigned points, bool isSuperBonus, int x, int y) {
    const eng::Size w = win();
    // The first ordinary score settles the start bonus: it is shown if above 100, and
    // InitStartZunk is called either way. Super bonus points do not trigger this.
    if (!m_isFirstScoreDone && !isSuperBonus) {
        m_isFirstScoreDone = true;
        if (m_gameMain && m_gameMain->GetStartZunk() > 100 && m_uiLayer) {
            m_uiLayer->setZunkPointPos(eng::Point(w.width / 2, w.height / 2), true);
            m_uiLayer->showZunkBonus(eng::Point(w.width / 2, w.height / 2), true);
        }
        if (m_gameMain) m_gameMain->InitStartZunk();
    }
    if (isSuperBonus) {
        m_score += points;
        if (cScoreFont* f = m_bonusFonts[m_bonusFontIndex]) {
            f->setPosition(eng::Point(static_cast<float>(x), static_cast<float>(y - 50)));
            f->Show(static_cast<int>(points), 1, false, kGameType, true);
        }
        // The index wraps from 3 to 0, so a fifth popup reuses the first one.
        m_bonusFontIndex = (m_bonusFontIndex + 1) % 4;
    } else {
        const int mag = m_gameMain ? m_gameMain->GetMagPoint() : 1;
        // 50 points at a multiplier of 3 add 150, while the popup receives 50 and 3 separately. A
        // negative multiplier counts as 0, since the cast to unsigned would turn it into a huge
        // number.
        m_score += points * static_cast<unsigned>(mag > 0 ? mag : 0);
        if (cScoreFont* f = m_scoreFonts[m_scoreFontIndex]) {
            f->setPosition(eng::Point(static_cast<float>(x), static_cast<float>(y)));
            f->Show(static_cast<int>(points), mag, false, kGameType, false);
        }
        m_scoreFontIndex = (m_scoreFontIndex + 1) % 4;
    }
    setScore(m_score);
}

// Adds points without multiplier or popup and leaves the first-score flag alone; the other
// arguments are ignored.
void FLYGameLayer::AddBonusScore(unsigned points, bool, int, int) {
    m_score += points;
    setScore(m_score);
}

// --- HUD relays ---

void FLYGameLayer::setScore(unsigned score) {
    if (m_uiLayer) m_uiLayer->setScore(score, true);
}

void FLYGameLayer::setFever(float percent) {
    if (m_uiLayer) m_uiLayer->setFeverPercent(percent, m_gameMain ? m_gameMain->GetFeverPhase() : 0);
}

void FLYGameLayer::setFeverMode(int mode) {
    if (m_uiLayer) m_uiLayer->setFeverMode(mode, true);
}

void FLYGameLayer::setFeverZero() {
    if (!m_uiLayer) return;
    m_uiLayer->setFeverZero();
    m_uiLayer->setFeverMode(-1, true);
}

void FLYGameLayer::setFeverModeText(int mode) {
    const eng::Size w = win();
    if (m_uiLayer) m_uiLayer->setFeverModeText(mode, eng::Point(w.width / 2, w.height / 2 + 50));
}

void FLYGameLayer::setBreakCombo() {
    if (m_uiLayer) m_uiLayer->setComboBreak();
}

void FLYGameLayer::ShowShield() {
    const eng::Size w = win();
    if (m_uiLayer) m_uiLayer->showShield(eng::Point(w.width / 2, w.height / 3 + 100));
}

// --- the shake ---

void FLYGameLayer::StartSkake() {
    // A request during a running shake is dropped, so shakes neither stack nor extend the 0.3 s.
    if (m_isShaking) return;
    m_isShaking = true;
    eng::Action* shake = eng::Sequence::create(eng::Shaky3D::create(0.3f, 1, 1, 8, false),
                                               eng::CallFunc::create(this, callfunc_selector(FLYGameLayer::EndShake)), nullptr);
    shake->setTag(kShakeTag);
    runAction(shake);
}

void FLYGameLayer::EndShake() {
    m_isShaking = false;
    stopActionByTag(kShakeTag);
    // The grid stays on the layer after the shake action ends, so it has to be removed explicitly.
    removeGrid();
}
