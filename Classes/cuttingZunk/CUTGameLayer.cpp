/*
 * Runs a round of the cutting game, from the ready and go cues through the waves to game over or a
 * continue. MakeTurnList takes a wave from the pattern maker and builds its bubbles, and
 * UpdateTimer, the step run each frame during play, releases them, waits out the gap and asks for
 * the next wave. m_bubbles holds the released bubbles first and the waiting ones behind them, with
 * m_shownCount as the border, and PushBubble, RemoveBubble and forEachReleased all depend on that
 * order. The fever level picks which waves are served and falls back to 0 when its time runs out.
 */
#include "Classes/cuttingZunk/CUTGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/cuttingZunk/CUTBubble.h"
#include "Classes/cuttingZunk/CUTComboUILayer.h"
#include "Classes/cuttingZunk/TouchTrailLayer.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/data/cSetting.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <algorithm>

namespace {
// Sounds are played by index through playSound, so moving a name here changes which sound an index
// gives.
const char* const kSounds[CUTGameLayer::kSoundCount] = {
    "E_READY",     "E_GO",        "E_LAST_COUNT", "E_GAMEOVER",   "E_MISS",       "E_SPC_00",     "E_SPC_01",
    "E_SPC_02",    "E_DRAG_01",   "E_DRAG_02",    "E_DRAG_BONUS", "Pang-01",      "Pang-02",      "Pang-03",
    "Pang-04",     "E_SPC_00_01", "E_SPC_00_02",  "E_SPC_00_03",  "E_SPC_00_04",  "E_SPC_00_05",  "E_SPC_00_06",
    "E_SPC_00_07", "E_SPC_00_08", "E_SPC_00_09",  "E_SPC_00_10",  "E_SPC_00_11",  "E_SPC_00_12",  "E_SPC_00_13",
    "good",        "Pang-fever",  "Pang-fever_02", "Pang-fever_03"};

const char* const kCachedFiles[] = {"game_ccb/cut_bubble_blue.ccbi",  "game_ccb/cut_bubble_yellow.ccbi",
                                    "game_ccb/cut_bubble_red.ccbi",   "game_ccb/cut_bubble_green.ccbi",
                                    "game_ccb/cut_eff.ccbi",          "game_ccb/cut_big_eff.ccbi",
                                    "game_ccb/cut_poo.ccbi",          "game_ccb/cut_bigbubble.ccbi",
                                    "game_ccb/cut_big_eff2.ccbi",     "game_ccb/cut_base_eff.ccbi",
                                    "game_ccb/cut_paint_eff.ccbi"};

// The row the round plays by when the balance table has none it can use.
constexpr int kDefaultUnit = 100;
constexpr int kDefaultBonus = 50;
constexpr int kDefaultMag[4] = {1, 2, 3, 4};
// Each goal is above 0, the same condition loadBalanceTable sets for a row of the table.
constexpr int kDefaultCombo[4] = {10, 15, 20, 1};
constexpr float kDefaultFeverTime = 5;
constexpr int kReleaseSounds = 9;
constexpr int kMaxReleaseAll = 5;

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
eng::Point feverTextPoint() { return eng::Point(winSize().width / 2, winSize().height / 3 + 100); }
} // namespace

// The text point is computed from the window size at construction, so the director must know that
// size already. A window of 640 by 960 gives (320, 420).
CUTGameLayer::CUTGameLayer() : cTapBoardRound(kGameType, feverTextPoint()) {}

// Bubbles are left here only if onExit did not run, since it empties the list. The HUD's timer
// pointer is cleared only while it still names this round, so that another timer set since then is
// kept.
CUTGameLayer::~CUTGameLayer() {
    for (CUTBubble* b : m_bubbles) eng::safeRelease(b);
    eng::safeRelease(m_background.animationManager);
    eng::safeRelease(m_bigBubbleEffect.animationManager);
    if (g_GameUILayer && g_GameUILayer->getGameTimer() == this) g_GameUILayer->setGameTimer(nullptr);
}

bool CUTGameLayer::init() { return cTapBoardRound::init(); }

// --- scene entry and exit ---

void CUTGameLayer::onEnter() {
    cTapBoardRound::onEnter();
    // Entering again does not build the scene a second time.
    if (m_built) return;
    m_built = true;
    EnsureSounds();
    cSound::setVolume(0.4f, 1.0f);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    frames->addSpriteFramesWithFile("result_tps/result_windows.plist");
    // Reading the wave file out of the archive and parsing it was most of the entry frame; it is
    // done in a frame behind the ready screen instead, and at the latest when the round starts.
    // Waves already given (a patch's, a test's) are kept.
    cPoolFill::start(this, [this] {
        if (!m_patternMaker.isLoaded()) m_patternMaker.load();
        return false;
    }, 1);
    createCues();

    eng::CCBAnimationManager* manager = nullptr;
    m_comboCounter = dynamic_cast<CUTComboUILayer*>(g_CCBIDataManager.loadbyCache(
        "game_ccb/cut_combo.ccbi", this, &manager, "cutCombo", CUTComboUILayerLoader::loader()));
    if (!m_comboCounter) {
        eng::log("CUTGameLayer: game_ccb/cut_combo.ccbi gives no combo counter; a bare one stands in");
        m_comboCounter = CUTComboUILayer::create();
    }
    if (m_comboCounter) {
        m_comboCounter->SetAniMgr(manager);
        m_comboCounter->setPosition(eng::Point(300, 580));
        // Takes the size of the ready cue, so m_readySprite must exist by now.
        m_comboCounter->setContentSize(m_readySprite->getContentSize());
        addChild(m_comboCounter, 1);
        m_comboCounter->setVisible(false);
    }
    // SetAniMgr keeps a reference of its own, so the one held by this local pointer is given up
    // here.
    eng::safeRelease(manager);

    frames->addSpriteFramesWithFile("lb_tps/lb_main_01.plist");
    frames->addSpriteFramesWithFile("game_tps/cut.plist");
    frames->addOptSpriteFramesWithFile("game_tps_opt_x/cut_opt_x.plist", true);
    for (const char* file : kCachedFiles) g_CCBIDataManager.cacheData(file);

    m_background.node = g_CCBIDataManager.loadbyCache("game_ccb/cut_bg.ccbi", this, &m_background.animationManager);
    if (m_background.node) addChild(m_background.node);
    m_background.SetAni("bg01", false);
    m_bigBubbleEffect.node =
        g_CCBIDataManager.loadbyCache("game_ccb/cut_bigbubble_eff.ccbi", this, &m_bigBubbleEffect.animationManager);
    if (m_bigBubbleEffect.node) addChild(m_bigBubbleEffect.node);
    m_bigBubbleEffect.SetVisible(false);

    // Has to precede ResetStage, which reads the first fever goal from m_feverThresholds.
    loadBalanceTable();
    ResetStage();
}

void CUTGameLayer::onExit() {
    if (m_comboCounter) m_comboCounter->removeFromParentAndCleanup(true);
    m_comboCounter = nullptr;
    std::vector<CUTBubble*> bubbles;
    // The member list is emptied before the loop, so a RemoveBubble call made while a bubble is
    // taken down finds nothing and cannot release it twice.
    bubbles.swap(m_bubbles);
    for (CUTBubble* b : bubbles) {
        b->removeFromParentAndCleanup(true);
        b->release();
    }
    m_shownCount = 0;
    m_background.ReleaseManager();
    m_bigBubbleEffect.ReleaseManager();
    cSound::unloadEffect();
    cTapBoardRound::onExit();
}

void CUTGameLayer::loadBalanceTable() {
    const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType);
    bool usable = row != nullptr;
    // One goal of 0 or less is enough to refuse the row, so table values and default values are
    // never mixed.
    for (int i = 0; usable && i < 4; ++i) usable = row->fever_combo[i] > 0;
    if (!usable) {
        // A gauge goal of 0 could never be reached in steps; the whole row is then replaced.
        eng::log("CUTGameLayer: no usable balance row %d; the default row is used", kGameType);
        std::copy(kDefaultMag, kDefaultMag + 4, m_feverMag);
        std::copy(kDefaultCombo, kDefaultCombo + 4, m_feverThresholds);
        std::fill(m_feverTime, m_feverTime + 4, kDefaultFeverTime);
        m_scoreUnit = kDefaultUnit;
        m_bonusUnit = kDefaultBonus;
        return;
    }
    for (int i = 0; i < 4; ++i) {
        m_feverMag[i] = row->fever_mag[i];
        m_feverThresholds[i] = row->fever_combo[i];
        m_feverTime[i] = static_cast<float>(row->fever_time[i]);
    }
    m_scoreUnit = row->score_unit;
    m_bonusUnit = row->getBonusValue(0);
}

// --- the round's states ---

void CUTGameLayer::ResetStage() {
    m_gameState = kCUTReady;
    scheduleOnce(schedule_selector(CUTGameLayer::readyForGame), 0);
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    if (m_touchLayer) m_touchLayer->removeFromParentAndCleanup(true);
    m_touchLayer = TouchTrailLayer::create();
    if (m_touchLayer) addChild(m_touchLayer, 2);
    // Walks a copy, newest first, because RemoveBubble erases from m_bubbles and an erase would
    // invalidate iterators into it.
    std::vector<CUTBubble*> bubbles(m_bubbles.rbegin(), m_bubbles.rend());
    for (CUTBubble* b : bubbles) b->InitRemoveBubble();
    m_background.SetAni("bg01", false);
    m_score = 0;
    m_feverTimeLeft = 0;
    m_combo = 0;
    m_feverCount = 0;
    m_feverLevel = 0;
    m_pointValue = 0;
    restartWaves();
    m_feverThreshold = m_feverThresholds[0];
    m_freezeStart = 0;
    m_comboSoundTimer = 0;
    m_lastBonusShown = m_helpShown = m_bigBubbleDrag = m_lastCount = m_extended = false;
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    setFeverState(0);
    if (g_GameUILayer) g_GameUILayer->setNextGoalScore(g_GameScoreRank.getBestScore());
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    if (!view) view = eng::GLView::getInstance();
    const eng::Size frame = view ? view->getFrameSize() : eng::Size();
    // Width and height are tested separately: 640 by 960 passes, 640 by 1136 does not.
    m_classicScreen = (frame.width == 320 || frame.width == 640) && (frame.height == 480 || frame.height == 960);
    // The clock is stepped from UpdateTimer, so it stands still until kCUTStart schedules that
    // again.
    unschedule(schedule_selector(CUTGameLayer::UpdateTimer));
}

// What a fresh round and a bought continue both start from: no wave, no drag, no bonus.
void CUTGameLayer::restartWaves() {
    m_startBonus = 0;
    m_dragCombo = 0;
    m_pending = 0;
    m_releaseDelay = 0;
    m_waveGap = 0;
    m_swipeDistance = 0;
    // This is also the index of the next bubble to release, so 0 fits only a list with no released
    // bubbles in it.
    m_shownCount = 0;
    m_lastComboWave = kNoWave;
    // MakeTurnList adds 1 before using the counter, so the first wave built after this carries
    // number 1.
    m_waveCounter = 0;
    m_releaseSound = 0;
}

void CUTGameLayer::onStartReady() {
    cPoolFill::finish(this);   // the waves are in before the first is asked for
    m_firstWaveItem = g_Account.getItemEffect(kFirstWaveEffect);
    m_startBonus = g_Account.getStartZunk();
    // The bonus grows in steps of 100 from 50: a value of 1 gives 50, 2 gives 150 and 3 gives 250.
    // A value of 0 stays 0.
    if (m_startBonus > 0) m_startBonus = m_startBonus * 100 - 50;
    m_shields = g_Account.getShieldCount();
    if (g_GameUILayer && g_GameUILayer->showTutorial(true, true)) {
        g_GameUILayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(&CUTGameLayer::ready));
    } else {
        ready();
    }
    // The first wave is built at once, even while the tutorial is open. Its bubbles stay hidden,
    // because releasing them is left to UpdateTimer, which starts with kCUTStart.
    MakeTurnList();
}

// Serves as the close callback of both the opening tutorial and the help page, and m_helpShown
// tells them apart. After the help page the round resumes where it was, without the ready and go
// cues; otherwise the HUD is started and the cues begin.
void CUTGameLayer::ready() {
    if (m_helpShown) {
        ResumdHelpTutorialClosed();
        m_helpShown = false;
        m_helpDone = true;
        return;
    }
    m_helpDone = false;
    if (g_GameUILayer) g_GameUILayer->gameStart();
    ready(0);
}

void CUTGameLayer::ready(float) { setGameState(kCUTReady); }

// Ready and go each hand runCue the state that is to follow. Start is passed through at once: it
// moves on to playing, schedules UpdateTimer and starts the music.
void CUTGameLayer::setGameState(int state) {
    m_gameState = state;
    switch (state) {
    case kCUTReady:
        playSound(kSndReady, 1);
        runCue(m_readySprite, kCUTGo);
        break;
    case kCUTGo:
        playSound(kSndGo, 1);
        runCue(m_goSprite, kCUTStart);
        break;
    case kCUTStart:
        m_readySprite->setVisible(false);
        m_goSprite->setVisible(false);
        setGameState(kCUTPlaying);
        schedule(schedule_selector(CUTGameLayer::UpdateTimer));
        PlayBGM();
        break;
    case kCUTGameOver: {
        cSound::stopBackgroundMusic(false);
        // A copy is walked here for the same reason as in ResetStage: the list may shrink during
        // the loop.
        std::vector<CUTBubble*> bubbles(m_bubbles.rbegin(), m_bubbles.rend());
        for (CUTBubble* b : bubbles) b->InitRemoveBubble();
        unscheduleAllSelectors();
        if (g_GameUILayer) g_GameUILayer->gameOver(kGameType, m_score);
        break;
    }
    default:
        break;
    }
}

// The order of the steps matters. The clock goes first and may end the round, a freeze or an open
// help page stops the rest, then bubbles are released or the gap is counted, and fever time comes
// last.
void CUTGameLayer::UpdateTimer(float dt) {
    updateTime(dt);
    // The clock step may have ended the round: nothing more is built or released for it.
    if (m_gameState == kCUTGameOver) return;
    m_comboSoundTimer += dt;
    // The game time counts down, so the difference is the time since the freeze began. The clock
    // keeps running during a freeze, while releases, the wave gap and the fever time wait.
    if (m_freezeStart > 0) {
        if (m_freezeStart - getGameTime() > m_freezeLength) BigBubbleTimeRePlay();
        return;
    }
    if (m_extended && getGameTime() == 5.0f) m_shownCount = 0;
    // Spaced releases step through nine sounds, offsets 0 to 8, and then start over.
    if (m_releaseSound >= kReleaseSounds) m_releaseSound = 0;
    // Help opens only if no drag has been counted by kHelpAfter seconds into the round, and not in
    // a continued round. m_helpDone keeps it from opening again.
    if (!m_helpShown && !m_helpDone && kRoundTime - getGameTime() >= kHelpAfter && m_touchLayer &&
        m_touchLayer->GetDragCnt() == 0 && !m_extended) {
        ShowHelpTutorial();
    }
    // ShowHelpTutorial may just have paused the round in this very step, so nothing more may be
    // released in it.
    if (m_helpShown) return;

    // The countdown starts at the full delay, so the first bubble of a wave waits as well. It is
    // tested before it is lowered, so the release comes on the step after it reaches 0.
    if (m_releaseDelay > 0 && m_pending > 0) {
        if (m_releaseCountdown > 0) {
            m_releaseCountdown -= dt;
        } else {
            PushBubble();
            playSound(kSndRelease01 + m_releaseSound, 1);
            ++m_releaseSound;
            --m_pending;
            m_releaseCountdown = m_releaseDelay;
        }
    } else if (m_pending > 0) {
        // Without a delay the whole wave goes at once, and its size picks the sound: 2 bubbles use
        // offset 2, while 5 or more use offset 5.
        for (int i = 0; i < m_pending; ++i) PushBubble();
        playSound(kSndReleaseAll + std::min(m_pending, kMaxReleaseAll), 1);
        m_pending = 0;
    } else if (m_waveGap > 0) {
        // The gap starts counting once the last bubble is released, not once it is cut, so waves
        // can overlap on the screen.
        m_waveGap -= dt;
        if (m_waveGap <= 0) MakeTurnList();
    }
    if (IsTimeOver()) return;

    // At level 0 the time simply keeps falling; setFeverState fills it again when a level from 1
    // to 3 begins.
    if (m_feverTimeLeft <= 0 && m_feverLevel > 0) breakFever();
    else m_feverTimeLeft -= dt;
}

// Fever falls straight to level 0 from whichever level it had reached, and the gauge starts again
// with the first goal.
void CUTGameLayer::breakFever() {
    m_feverCount = 0;
    m_feverLevel = 0;
    setFeverState(0);
    m_feverThreshold = m_feverThresholds[0];
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(0, 0);
}

// --- waves ---

void CUTGameLayer::MakeTurnList() {
    m_pending = 0;
    m_waveGap = 0;
    m_releaseDelay = 0;
    m_waveCounter = m_waveCounter == kWaveCounterWrap ? 0 : m_waveCounter + 1;
    // The first four bubbles of a wave differ in colour, and the fifth repeats the first one's,
    // since the index is taken modulo 4.
    std::vector<int> colours{0, 1, 2, 3};
    eng::randomShuffle(colours);
    const CUTbubble_pattern* wave;
    // The last count goes before the first-wave item, which then stays unused. A continued round
    // has both flags set and so plays by fever level. The item is spent on the one wave it forces.
    if (m_lastCount && !m_extended) {
        wave = &m_patternMaker.GetTurn(CUTBubblePatternMaker::kLastCountState, false);
    } else if (m_firstWaveItem < 1) {
        wave = &m_patternMaker.GetTurn(m_feverLevel, false);
    } else {
        wave = &m_patternMaker.GetTurn(0, true);
        m_firstWaveItem = 0;
    }
    // The pointer leads to the maker's own record, which may be rewritten when the wave is served
    // again, so what the round needs is copied out here.
    const int count = std::min(wave->bubble, static_cast<int>(wave->positions.size()));
    m_pending = count;
    m_waveGap = static_cast<float>(wave->gap);
    m_releaseDelay = static_cast<float>(wave->bubbledelay);
    m_releaseCountdown = m_releaseDelay;
    for (int i = 0; i < count; ++i) {
        const CUTbubble_Pos& path = wave->positions[i];
        // At most one bubble takes the wave's special type. An index outside the wave leaves them
        // all at type 0.
        const int type = i == wave->spcIdx ? wave->bubbleType : 0;
        InsertBubble(type, static_cast<float>(wave->speed), path.start, path.mid, path.end, colours[i % 4]);
    }
}

CUTBubble* CUTGameLayer::InsertBubble(int type, float flightTime, const eng::Point& start, const eng::Point& mid,
                                      const eng::Point& end, int colour) {
    auto* bubble = new CUTBubble();
    bubble->init();
    bubble->autorelease();
    // This reference belongs to m_bubbles and lasts until RemoveBubble or onExit releases it; the
    // one from new goes to the autorelease pool.
    bubble->retain();
    bubble->TurnCntSet(static_cast<unsigned>(m_waveCounter));
    bubble->SetColor(colour);
    // Appending keeps waiting bubbles behind the released ones and in the order they are to be let
    // go.
    m_bubbles.push_back(bubble);
    addChild(bubble);
    bubble->InitBubble(type, start, mid, end, flightTime);
    return bubble;
}

// Shows the oldest waiting bubble. With no bubble waiting, the count stays as it is.
void CUTGameLayer::PushBubble() {
    if (m_shownCount < 0 || m_shownCount >= static_cast<int>(m_bubbles.size())) return;
    m_bubbles[m_shownCount]->ShowBubble();
    ++m_shownCount;
}

// A bubble that is no longer listed is ignored, so a second call does no harm to the reference
// count. With 3 released, removing index 1 lowers the count to 2, while removing index 4 leaves it
// at 3.
void CUTGameLayer::RemoveBubble(CUTBubble* bubble) {
    auto it = std::find(m_bubbles.begin(), m_bubbles.end(), bubble);
    if (it == m_bubbles.end()) return;
    // Only a released bubble lowers the released count, so the list keeps its released ones
    // first even when a waiting bubble is dropped.
    if (it - m_bubbles.begin() < m_shownCount) --m_shownCount;
    m_bubbles.erase(it);
    bubble->removeFromParentAndCleanup(true);
    // This gives up the list's reference and may destroy the bubble, so it has to be the last use
    // of the pointer.
    bubble->release();
}

void CUTGameLayer::forEachReleased(void (CUTBubble::*step)()) {
    // Waiting bubbles are left out, as they have not been let go yet. The bound is taken once, so
    // the step must not remove bubbles from the list.
    const int shown = std::min(m_shownCount, static_cast<int>(m_bubbles.size()));
    for (int i = 0; i < shown; ++i) (m_bubbles[i]->*step)();
}

// --- freeze, help, last count, continue ---

void CUTGameLayer::BigBubbleTimePause() {
    forEachReleased(&CUTBubble::BubbleActionPause);
    m_freezeLength = kFreezeLength;
    m_bigBubbleDrag = true;
    // A value above 0 is what tells UpdateTimer that the round is frozen, and it is also the time
    // the freeze is measured from.
    m_freezeStart = getGameTime();
}

void CUTGameLayer::BigBubbleTimeRePlay() {
    // Clearing the start time is what lets UpdateTimer release bubbles and count gaps again.
    m_freezeStart = 0;
    m_bigBubbleEffect.SetVisible(false);
    forEachReleased(&CUTBubble::BubbleActionResume);
}

void CUTGameLayer::BigBubbleBgChange() { m_background.SetAni("bg01_big", false); }

void CUTGameLayer::BigBubbleBgReSet() {
    // Once the last count has begun, its own background stays.
    if (!m_lastCount) m_background.SetAni("bg01", false);
}

void CUTGameLayer::ShowHelpTutorial() {
    // Without a page to close, a paused round would never go on: the help is then passed over.
    if (!g_GameUILayer || !g_GameUILayer->showTutorial(true, false)) {
        eng::log("CUTGameLayer: no help page opened; the round goes on");
        // Marks the help as done, or UpdateTimer would try to open it again on each step.
        m_helpDone = true;
        return;
    }
    // Stops the clock along with the releases, since both are driven by UpdateTimer.
    unschedule(schedule_selector(CUTGameLayer::UpdateTimer));
    g_GameUILayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(&CUTGameLayer::ready));
    forEachReleased(&CUTBubble::BubbleActionPause);
    m_helpShown = true;
}

void CUTGameLayer::ResumdHelpTutorialClosed() {
    forEachReleased(&CUTBubble::BubbleActionResume);
    schedule(schedule_selector(CUTGameLayer::UpdateTimer));
}

void CUTGameLayer::onLastCount(float dt) {
    cGameTimer::onLastCount(dt);
    if (!m_lastBonusShown) {
        m_background.SetAni("lastbonus", false);
        m_lastBonusShown = true;
    }
    if (!m_lastCount) {
        // Bubbles still waiting from the current wave are let go together. The short gap then
        // replaces that wave's own, so UpdateTimer soon calls MakeTurnList, which serves the
        // last-count waves because m_lastCount is set by then.
        for (int i = 0; i < m_pending; ++i) PushBubble();
        m_pending = 0;
        m_releaseDelay = 0;
        m_waveGap = 0.05f;
    }
    m_lastCount = true;
}

void CUTGameLayer::onTimeUp(float) { GameOver(); }

void CUTGameLayer::GameOver() {
    m_background.SetAni("bg01", false);
    setGameState(kCUTGameOver);
}

bool CUTGameLayer::getPassBubbleOver() const {
    return (m_extended && getGameTime() == 5.0f) || getGameTime() == 0.0f;
}

// Continues with the score kept but combo, drag and wave counters cleared. The round goes straight
// to fever level 3 and runs the ready and go cues again before the clock moves.
void CUTGameLayer::onGameExtended() {
    m_gameState = kCUTReady;
    m_combo = 0;
    m_feverCount = 0;
    m_feverLevel = 0;
    restartWaves();
    m_feverThreshold = 0;
    m_lastBonusShown = true;
    m_helpShown = m_bigBubbleDrag = false;
    // Both flags together make MakeTurnList choose by fever level instead of the last-count waves,
    // and keep onLastCount from flushing a wave again.
    m_lastCount = m_extended = true;
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
    m_feverLevel = 3;
    if (g_GameUILayer) {
        g_GameUILayer->setFeverMode(2, false);
        g_GameUILayer->setFeverPercent(100, 2);
    }
    // The overload with an argument only starts the cues, skipping the help check and the HUD's
    // gameStart.
    ready(0);
    // Has to follow the change to level 3, which decides the waves served.
    MakeTurnList();
    m_feverTimeLeft = m_feverTime[3];
    unschedule(schedule_selector(CUTGameLayer::UpdateTimer));
}

// --- fever ---

void CUTGameLayer::updateFeverGage() {
    // With a goal of 15, a count of 3 gives 100 / 15 x 3 = 20 percent. The lower bound of 1 avoids
    // a division by the goal of 0 that a continue sets.
    const float percent = m_feverCount > m_feverThreshold
                              ? 100.0f
                              : 100.0f / static_cast<float>(std::max(m_feverThreshold, 1)) * static_cast<float>(m_feverCount);
    // Level 3 is the highest, so the gauge is no longer changed from here.
    if (m_feverLevel > 2) return;
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(percent, m_feverLevel);
    if (percent >= 100) {
        // Cleared before the level rises, so hits counted for the old goal do not carry over.
        m_feverCount = 0;
        setNextFever();
    }
}

void CUTGameLayer::setNextFever() {
    if (m_feverLevel < 3) setFeverState(m_feverLevel + 1);
}

void CUTGameLayer::setFeverState(int level) {
    // Each new level starts with its full time; whatever was left of the level before is dropped.
    // Level 0 has no time to set.
    if (level >= 1 && level <= 3) m_feverTimeLeft = m_feverTime[level];
    cTapBoardRound::setFeverState(level);
}

void CUTGameLayer::CreateSounds() {
    cSound::preloadBackgroundMusic("BGM_Match");
    cSound::preloadEffect(kSounds, kSoundCount);
}

void CUTGameLayer::PlayBGM() { cSound::playBackgroundMusic(true); }

void CUTGameLayer::playSound(int index, int flag) { cSound::playEffect(index, false, flag); }
