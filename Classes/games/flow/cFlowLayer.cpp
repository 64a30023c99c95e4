// The flow puzzle's round: set-up and tear-down, the ready and go signs, the sequence of boards
// with their slides, the hint, the clock slots and the sounds.
#include "games/flow/cFlowLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/GameUI/cRoundCue.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cAccount.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "games/flow/cFlowEffect.h"
#include "games/flow/cFlowLineSet.h"
#include "games/flow/cFlowSlot.h"

#include "engine/actions/Actions.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"

#include <cstdint>
#include <cstdio>

cFlowLayer* g_FlowLayer = nullptr;
float cFlowLayer::m_objScale = 1.0f;
int cFlowLayer::m_columnCount = 4;

namespace {
// The position in this table is the number playSound takes: 0 ready, 1 go, 2 the last count, 7 a
// new board, 17 the hint.
const char* const kSounds[cFlowLayer::kSoundCount] = {
    "E_READY", "E_GO",    "E_LAST_COUNT", "E_GAMEOVER", "E_MISS",  "E_LINK_00", "E_DRAGLINE", "E_WORD_WORDIN", "E_BOMB",
    "Pang-01", "Pang-02", "Pang-03",      "Pang-04",    "Pang-05", "Pang-06",   "Pang-07",    "Pang-08",       "E_Hint"};

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
void setTouches(bool on) { eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(on); }
// Carries a small number, a state or a holder index, in the callback's data pointer; fromData
// reads it back and nothing dereferences it.
void* asData(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
int fromData(void* data) { return static_cast<int>(reinterpret_cast<intptr_t>(data)); }

eng::Sprite* frameSprite(const char* frame) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : eng::Sprite::create();   // without the sheet the mark keeps its state
}
} // namespace

// --- construction ---

cFlowLayer::cFlowLayer() { g_FlowLayer = this; }

cFlowLayer::~cFlowLayer() {
    m_bg.ReleaseManager();
    m_blockPool.releasePool();
    cSound::unloadEffect();
    // A newer layer's constructor may already have taken the pointer, so it is cleared only when
    // it still names this one.
    if (g_FlowLayer == this) g_FlowLayer = nullptr;
}

void cFlowLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 128, true);
}

void cFlowLayer::onEnter() {
    eng::Layer::onEnter();
    if (const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType)) m_balance = *row;
    else eng::log("cFlowLayer: the balance table has no row %d; every link scores 0", kGameType);
    registerWithTouchDispatcher();
    m_noteMaker.load();
    // Every sound's lookup along the search paths is left to two frames after the entry, past
    // the item offer's frame; a sound asked for before that makes sure of them first.
    if (!m_soundsMade) cGameUILayer::scheduleBuilder(this, schedule_selector(cFlowLayer::createSoundsLater), 2.0f / 60);
    // Game over turns dispatching off on the director's shared dispatcher, and that outlives this
    // layer, so entry has to turn it on again.
    setTouches(true);
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    if (!m_goSprite) {
        m_goSprite = cRoundCue::make(this, "go.png");
        m_readySprite = cRoundCue::make(this, "ready.png");
    }
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/flow.plist");
    if (!m_bg.node) {
        m_bg.node = g_CCBIDataManager.loadbyCache("game_ccb/flow_bg.ccbi", this, &m_bg.animationManager);
        if (m_bg.node) addChild(m_bg.node);
        else eng::log("cFlowLayer: game_ccb/flow_bg.ccbi cannot be read; the board plays without its background");
    }
    // The board's first cells are made as the reset asks for them; the rest of the pool (two
    // scene files a colour cell) follows a few a frame behind the ready screen.
    ResetStage();
    cPoolFill::start(this, [this] { return m_blockPool.fillStep(); });
}

void cFlowLayer::onExit() {
    eng::Layer::onExit();
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    m_bg.ReleaseManager();
    destroyBlockAll();
}

void cFlowLayer::ResetStage() {
    // Brings the layer to the start of a round, on first entry or on a reused layer: holders,
    // touch mark and clear effect are made once and then kept, while counters, links and cells
    // start afresh.
    m_gameState = FLOW_STATE_READY;
    m_lastCountPlayed = false;
    initGameTimer(60, static_cast<float>(g_Account.getExtendTime()));
    m_score = 0;
    if (g_GameUILayer) g_GameUILayer->setScore(0, true);
    m_feverGauge = 0;
    setFeverState(0, true);
    m_linkValue = m_combo = m_rootFlip = 0;
    for (eng::Layer*& holder : m_rootLayers) {
        if (!holder) {
            holder = eng::Layer::create();
            addChild(holder);
        } else {
            holder->removeAllChildrenWithCleanup(true);
        }
    }
    destroyBlockAll();
    m_lineSet = m_hintLineSet = nullptr;
    m_hintTime = kHintDelay;
    m_linkSoundIndex = 0;
    m_noteSet = nullptr;
    m_scoreFontIndex = 0;
    cScoreFont::fillPool(this, m_scoreFonts, 12);
    if (!m_touchMark) {
        m_touchMark = frameSprite("flow_touch.png");
        m_touchMark->setOpacity(120);
        addChild(m_touchMark, 10);
    } else {
        m_touchMark->setVisible(false);
    }
    const eng::Size win = winSize();
    if (!m_clearEffect) {
        m_clearEffect = cFlowEffect::create();
        m_clearEffect->Initccb("game_ccb/flow_eff_clear.ccbi");
        m_clearEffect->setPosition(eng::Point(win.width / 2, win.height / 2));
        addChild(m_clearEffect, 11);
    }
    m_objScale = 1.0f;
    m_columnCount = 4;
    m_clearCount = m_linksSinceBubble = m_stageCount = m_phraseState = 0;
    m_touch = sFlowTouch();
    for (int t = 0; t < kTypes; ++t) m_links[t].clear(), m_prevLinks[t].clear();
    if (g_GameUILayer) g_GameUILayer->resetStage();
    // The frame update stays off until the START state schedules it again, so the clock does not
    // run during the ready and go signs.
    unschedule(schedule_selector(cFlowLayer::Update));
    // Put off to a later step so that the rest of onEnter is done before the round's start-up goes
    // on.
    scheduleOnce(schedule_selector(cFlowLayer::readyforgameStep), 0.01f);
}

// The clock is no engine object: the one-shot goes through the layer.
void cFlowLayer::readyforgameStep(float dt) { readyforgame(dt); }

// --- the round ---

void cFlowLayer::onStartReady() {
    // Must come before SetCurrentPhrase, which may spend the first of these three boards at once.
    if (g_Account.getItemEffect(41) != 0) m_bubbleItemStages = 3;
    SetCurrentPhrase(0);
    m_startBonus = g_Account.getStartZunk();
    // The first unit adds nothing: 1 gives 0 and 3 gives 200.
    if (m_startBonus > 0) m_startBonus = (m_startBonus - 1) * 100;
    m_shieldCount = g_Account.getShieldCount();
    initGameTimer(60, static_cast<float>(g_Account.getExtendTime()));
    // With a tutorial on show, the round waits for its closing to call ready. The inner cast picks
    // the overload without arguments.
    if (g_GameUILayer && g_GameUILayer->showTutorial(true, true))
        g_GameUILayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(static_cast<void (cFlowLayer::*)()>(&cFlowLayer::ready)));
    else
        ready();
}

void cFlowLayer::ready() {
    if (g_GameUILayer) g_GameUILayer->gameStart();
    setGameState(FLOW_STATE_READY);
}

// The way back in after a continue: the same signs, but without telling the HUD that a game
// starts.
void cFlowLayer::ready(float) { setGameState(FLOW_STATE_READY); }

void cFlowLayer::setGameStateBySender(eng::Node*, void* state) { setGameState(fromData(state)); }

// Drives the round: READY and GO show their sign and pass on to state + 1, so READY, GO and START
// must keep consecutive values. START enters PLAY by itself.
void cFlowLayer::setGameState(int state) {
    m_gameState = state;
    switch (state) {
    case FLOW_STATE_READY:
    case FLOW_STATE_GO: {
        eng::Sprite* sign = state == FLOW_STATE_READY ? m_readySprite : m_goSprite;
        playSound(state == FLOW_STATE_READY ? 0 : 1, 1);
        // Without a sign there is no action to carry the callback, so the next state is entered
        // directly and the round does not stall.
        if (!sign) {
            setGameState(state + 1);
            return;
        }
        // The scale is left as the last run left it: after a continue the signs fade at 1.4.
        sign->stopAllActions();
        sign->setOpacity(255);
        sign->setVisible(true);
        auto* show = eng::Spawn::createWithTwoActions(eng::FadeOut::create(0.7f), eng::ScaleTo::create(0.5f, 1.4f));
        // Runs after the longer of the two paired actions, the 0.7 second fade, not after the 0.5
        // second scaling.
        auto* next = eng::CallFuncND::create(this, callfuncND_selector(cFlowLayer::setGameStateBySender), asData(state + 1));
        sign->runAction(eng::Sequence::createWithTwoActions(show, next));
        break;
    }
    case FLOW_STATE_START:
        cPoolFill::finish(this);
        if (m_readySprite) m_readySprite->setVisible(false);
        if (m_goSprite) m_goSprite->setVisible(false);
        setGameState(FLOW_STATE_PLAY);
        schedule(schedule_selector(cFlowLayer::Update));
        PlayBGM();
        setTouches(true);
        break;
    case FLOW_STATE_GAMEOVER:
        setTouches(false);
        if (g_GameUILayer) g_GameUILayer->gameOver(cMainmenuLayer::getGameType(), m_score);
        break;
    default:
        break;
    }
}

// True with 5, 10, 15 and so on boards cleared; the test for 0 keeps the opening board out.
bool cFlowLayer::IsCurrentBonusStage() const { return m_clearCount != 0 && m_clearCount % 5 == 0; }

// Not a plain query: while item boards remain, a call uses one up. Ask once per board.
bool cFlowLayer::IsCurrentBonusBubble() {
    if (m_bubbleItemStages > 0) {
        --m_bubbleItemStages;
        return true;
    }
    return m_linksSinceBubble >= 15;
}

void cFlowLayer::SetCurrentPhrase(float) {
    if (IsGameOver()) return;
    // Any state but 0 means a board is being finished, so the call goes to SetNextPhrase, which
    // comes back here with state 0 when the next board is due. The delayed call set up there
    // relies on this detour.
    if (m_phraseState != 0) {
        SetNextPhrase(0);
        return;
    }
    m_hintTime = kHintDelay;
    restoreBlockAll();
    for (int t = 0; t < kTypes; ++t) m_links[t].clear(), m_prevLinks[t].clear();
    playSound(7, 1);
    // No board has been set before the first of a round, so the column count asked for is then 0.
    const int columns = m_noteSet ? m_noteSet->GetColumnCount() : 0;
    const sFlowNoteSet* set = nullptr;
    // The bonus stage goes first and leaves the bubble's counters alone. With 5 boards cleared and
    // 15 links made, this board is the bonus stage, and the bubble is due on the one after.
    if (IsCurrentBonusStage()) {
        set = m_noteMaker.GetBonusStageByColumnCount(columns);
    } else if (IsCurrentBonusBubble()) {
        set = m_noteMaker.GetBonusBubbleByColumnCount(columns);
        m_linksSinceBubble = 0;
    }
    if (!set) {
        // No bonus board of that kind (or none due): a normal board, so that play goes on.
        set = m_noteMaker.Get(m_stageCount % 6);
        // Only normal boards are counted, so bonus boards do not advance the cycle: numbers 0 to 5
        // are asked for in turn, and the seventh normal board asks for 0 again.
        ++m_stageCount;
    }
    m_noteSet = set;
    // The two holders swap roles. With m_rootFlip at 0, holder 0 leaves and holder 1 enters; after
    // the increment m_rootFlip % 2 is 1, the holder now in play, which is what OutCurrentNote
    // counts on.
    const int out = m_rootFlip % 2, in = 1 - out;
    ++m_rootFlip;
    const eng::Size win = winSize();
    m_rootLayers[out]->stopAllActions();
    m_rootLayers[out]->runAction(eng::Sequence::createWithTwoActions(
        eng::MoveTo::create(0.2f, eng::Point(-win.width, 0)),
        eng::CallFuncND::create(this, callfuncND_selector(cFlowLayer::RemoveSlotRootNode), asData(out))));
    if (!m_noteSet) {
        eng::log("cFlowLayer: the board file gave no board; nothing can be played this round");
        return;
    }
    eng::Layer* holder = m_rootLayers[in];
    // Drops a slide-out still running on this holder; its closing callback would otherwise empty
    // the holder after the new board was put in.
    holder->stopAllActions();
    setupBoard(m_noteSet, holder);
    holder->setPosition(eng::Point(win.width, 0));
    holder->runAction(eng::Sequence::createWithTwoActions(
        eng::MoveTo::create(0.2f, eng::Point(0, 0)),
        eng::CallFuncND::create(this, callfuncND_selector(cFlowLayer::OnChangedStage), asData(in))));
}

// The new board has arrived: state 1 lets Update run down the hint delay and lets SetNextPhrase
// treat the board as cleared.
void cFlowLayer::OnChangedStage(eng::Node*, void*) { m_phraseState = 1; }

void cFlowLayer::RemoveSlotRootNode(eng::Node*, void* index) {
    for (cFlowSlot*& cell : m_outSlots) {
        if (!cell) continue;
        // Cells go back to the pool before the holder drops its children; the pool's own reference
        // keeps them alive through that removal.
        m_blockPool.pushBlockPool(cell);
        cell = nullptr;
    }
    const int k = fromData(index);
    if (k == 0 || k == 1) m_rootLayers[k]->removeAllChildrenWithCleanup(true);
}

void cFlowLayer::SetNextPhrase(float dt) {
    if (IsGameOver()) return;
    // A clear takes two passes. In state 1 the banner starts and SetCurrentPhrase is booked for
    // 0.2 seconds later; that call finds state 2 and returns here, where the clear is counted and
    // state 0 lets the next board be built.
    if (m_phraseState == 1) {
        m_phraseState = 2;
        if (m_clearEffect) m_clearEffect->SetAni("clear", 0, true);
        unschedule(schedule_selector(cFlowLayer::SetCurrentPhrase));
        scheduleOnce(schedule_selector(cFlowLayer::SetCurrentPhrase), 0.2f);
    } else if (m_phraseState == 2) {
        ++m_clearCount;
        // The clear that brings the count from 1 to 0 ends the fever; at 0 already, nothing is
        // counted or reset.
        if (m_feverStagesLeft > 0 && --m_feverStagesLeft == 0) setFeverState(0, true);
        m_phraseState = 0;
        SetCurrentPhrase(dt);
    } else {
        // In state 0 the board has not settled yet. Setting 1 makes SetCurrentPhrase hand the call
        // straight back, so the first branch runs and the board still counts as cleared.
        m_phraseState = 1;
        SetCurrentPhrase(dt);
    }
}

void cFlowLayer::OutCurrentNote() {
    const int k = m_rootFlip % 2;
    m_rootLayers[k]->stopAllActions();
    m_rootLayers[k]->runAction(eng::Sequence::createWithTwoActions(
        eng::MoveTo::create(0.2f, eng::Point(-winSize().width, 0)),
        eng::CallFuncND::create(this, callfuncND_selector(cFlowLayer::RemoveSlotRootNode), asData(k))));
}

void cFlowLayer::GameOver() {
    OutCurrentNote();
    setGameState(FLOW_STATE_GAMEOVER);
}

void cFlowLayer::onTimeUp(float) {
    // The clock calls again on later steps; the round ends once.
    if (!IsGameOver()) GameOver();
}

void cFlowLayer::onGameExtended() {
    // This stops Update too; the START state reached through ready(0) schedules it again and turns
    // touches back on.
    unscheduleAllSelectors();
    setFeverState(3, false);
    if (m_touchMark) m_touchMark->setVisible(false);
    // The game-over state must go before SetCurrentPhrase, which does nothing while the game is
    // over. Phrase state 0 then makes it build a new board without counting the abandoned one as
    // cleared.
    m_gameState = FLOW_STATE_READY;
    m_phraseState = 0;
    SetCurrentPhrase(0);
    ready(0);
}

// --- the hint and the frame ---

void cFlowLayer::Update(float dt) {
    if (IsGameOver()) return;
    // The hint delay runs only while a board is in place; the round's clock below goes on during
    // slides and the clear banner as well.
    if (m_phraseState == 1) {
        m_hintTime -= dt;
        if (m_hintTime <= 0) {
            // Pushed far out of reach so the hint comes once per board; SetCurrentPhrase sets the
            // normal delay again.
            m_hintTime = 1e8f;
            showHint(1);
            playSound(17, 1);
        }
    }
    updateTime(dt);
}

void cFlowLayer::showHint(int count) {
    if (!m_noteSet) return;
    std::vector<int> work;
    // Types without a link come first, up to count of them. A result of 2 or less from GetLink is
    // passed over and does not use up the count.
    for (int t = 0; t < kTypes && count >= 1; ++t) {
        if (!m_links[t].empty() || !m_noteSet->IsExistType(t)) continue;
        if (m_noteSet->GetLink(t, work) > 2) {
            refreshHintLine(t, work);
            --count;
        }
    }
    // The second pass is for boards where the first left no path in work: it hints one type whose
    // link is begun but unfinished.
    if (!work.empty()) return;
    for (int t = 0; t < kTypes; ++t) {
        if (m_links[t].empty() || !m_noteSet->IsExistType(t) || isFinished(t)) continue;
        if (m_noteSet->GetLink(t, work) > 2) {
            refreshHintLine(t, work);
            return;
        }
    }
}

void cFlowLayer::refreshHintLine(int type, const std::vector<int>& path) {
    if (!m_hintLineSet) return;
    for (int i = 0; i < kCells; ++i)
        if (IsVaildIndex(i)) m_hintLineSet->ReleaseLine(i);
    // Joins neighbouring cells of the path, one line fewer than it has cells: 3, 4, 8 gives 3-4
    // and 4-8. An empty path just leaves the old hint wiped.
    for (size_t i = 1; i < path.size(); ++i) m_hintLineSet->setLine(path[i - 1], path[i], type, true);
}

// --- sounds ---

void cFlowLayer::ensureSounds() {
    if (m_soundsMade) return;
    // Set before the loading, so the work is done once whether the timer or an early playSound
    // gets here first.
    m_soundsMade = true;
    cSound::preloadBackgroundMusic("BGM_Rush");
    cSound::preloadEffect(kSounds, kSoundCount);
    cSound::setVolume(0.8f, 1.0f);
}

void cFlowLayer::createSoundsLater(float) { ensureSounds(); }

void cFlowLayer::playSound(int index, int extra) {
    ensureSounds();
    const unsigned id = cSound::playEffect(index, false, extra);
    // Only the latest id per sound is kept, so stopSound cannot reach an earlier run of the same
    // sound that is still playing.
    if (index >= 0 && index < kSoundCount) m_soundIds[index] = id;
}

void cFlowLayer::stopSound(int index) {
    if (index >= 0 && index < kSoundCount && m_soundIds[index] != 0)
        eng::SimpleAudioEngine::getInstance()->stopEffect(m_soundIds[index]);
}

void cFlowLayer::playSoundCount() {
    // The clock may ask repeatedly near the end; the flag lets the countdown start once, until
    // ResetStage clears it.
    if (m_lastCountPlayed) return;
    m_lastCountPlayed = true;
    cSound::stopBackgroundMusic();
    playSound(2, 2);
}

void cFlowLayer::PlayBGM() {
    ensureSounds();
    cSound::playBackgroundMusic(true);
}
