/*
 * Runs the round: it builds the scene, leads the ready and go cues into play and replaces each
 * cleared board by the next. m_gameState follows the round and m_phrase the board, and Update
 * looks at both. Tiles go from the pool to m_cells, then to m_prevCells while their board slides
 * out, then back to the pool. The two holders take turns, so the old and the new board can move at
 * the same time. Scheduled calls and the callbacks of finished actions carry control from step to
 * step.
 */
#include "games/connect/cSzechwanLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "games/connect/cSzechwanBlock.h"
#include "games/connect/cSzechwanEffect.h"
#include "games/connect/cSzechwanLineSet.h"

#include "engine/actions/Actions.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"

#include <cmath>
#include <cstdint>

float cSzechwanLayer::m_fsticObjScale = 1.0f;

namespace {
// The position is the number PlaySound takes: 0 and 1 for the cues, 2 for the last seconds, 9 to
// 11 for a cleared board, 13 to 20 for pairs, 21 for the hint. Moving an entry changes what those
// calls play.
const char* const kSounds[cSzechwanLayer::kSoundCount] = {
    "E_READY",        "E_GO",      "E_LAST_COUNT",    "E_GAMEOVER", "E_SELECT_WRONG_03", "E_BOUND_NEST",
    "E_RAINBOW_02",   "E_WORD_WORDOUT", "BOMBLINE_02", "E_FRIEND_02_03", "E_GOLD_05",   "E_GOOD_JUMP_02",
    "E_SHUFFLE",      "Pang-01",   "Pang-02",         "Pang-03",    "Pang-04",           "Pang-05",
    "Pang-06",        "Pang-07",   "Pang-08",         "E_Hint"};

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
void setTouches(bool on) { eng::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(on); }

eng::Sprite* cueSprite(const char* frame) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : eng::Sprite::create();   // without the frame the cue still times the start
}
} // namespace

cSzechwanLayer* cSzechwanLayer::create() {
    auto* layer = new cSzechwanLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

cSzechwanLayer::cSzechwanLayer() {
    for (int k = 1; k <= 16; ++k) m_kindList.push_back(k);
}

cSzechwanLayer::~cSzechwanLayer() {
    m_blockPool.ReleasePool(false);
    if (m_bg.animationManager) m_bg.animationManager->release();
}

bool cSzechwanLayer::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size win = winSize();
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    m_readySprite = cueSprite("ready.png");
    m_goSprite = cueSprite("go.png");
    for (eng::Sprite* s : {m_readySprite, m_goSprite}) {
        s->setPosition(eng::Point(win.width / 2, win.height / 2));
        s->setVisible(false);
        addChild(s, 1);
    }
    setTouchEnabled(true);
    cSound::preloadBackgroundMusic("BGM_Match");
    cSound::preloadEffect(kSounds, kSoundCount);
    cSound::setVolume(0.8f, 1.0f);
    return true;
}

void cSzechwanLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

void cSzechwanLayer::onEnter() {
    eng::Layer::onEnter();
    eng::Director::getInstance()->getTouchDispatcher()->setMultiTouchEnabled(true);
    if (m_entered) return;   // the pause popup's scene changes must not rebuild the round
    m_entered = true;
    if (const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType)) m_balance = *row;
    else eng::log("cSzechwanLayer: the balance table has no row %d; every pair scores 0", kGameType);
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/block.plist");
    m_bg.node = g_CCBIDataManager.loadbyCache("game_ccb/block_bg.ccbi", this, &m_bg.animationManager);
    if (m_bg.node) addChild(m_bg.node, -1);
    m_nodeMaker.Load();
    m_blockPool.MakePool();
    ResetStage();
}

void cSzechwanLayer::onExit() {
    eng::Layer::onExit();
    // The tiles leave both boards first, so no cell still points at one when the pool gives up its
    // references.
    DestroyBlockAll();
    m_blockPool.ReleasePool(true);
    if (m_bg.animationManager) {
        m_bg.animationManager->release();
        m_bg.animationManager = nullptr;
    }
    cSound::unloadEffect();
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    m_entered = false;
}

void cSzechwanLayer::ResetStage() {
    m_gameState = SZECHWAN_STATE_READY;
    initGameTimer(60, static_cast<float>(g_Account.getExtendTime()));
    m_score = 0;
    if (g_GameUILayer) g_GameUILayer->setScore(0, true);
    m_comboCount = m_feverGauge = m_feverTarget = 0;
    SetFeverState(0, true);
    m_scoreStep = 0;
    m_startBonus = 0;
    m_bonusStageCount = 0;
    m_shuffleTicks = 0;
    m_shuffling = false;
    m_rebuilds = 0;
    // The holders are made once and only emptied by later resets. The line sets are their
    // children, so both pointers are dropped below.
    for (eng::Layer*& holder : m_holders) {
        if (!holder) {
            holder = eng::Layer::create();
            addChild(holder);
        } else {
            holder->removeAllChildrenWithCleanup(true);
        }
    }
    m_lineSet = m_hintLineSet = nullptr;
    m_lastCountPlayed = false;
    m_pairSoundIndex = 0;
    m_scoreFontIndex = 0;
    cScoreFont::fillPool(this, m_scoreFonts, 1008);
    const eng::Point centre(winSize().width / 2, winSize().height / 2);
    for (auto [effect, file] : {std::pair<cSzechwanEffect**, const char*>{&m_shuffleEffect, "game_ccb/block_shuffle.ccbi"},
                                {&m_clearEffect, "game_ccb/flow_eff_clear.ccbi"}}) {
        if (*effect) continue;
        *effect = cSzechwanEffect::create();
        (*effect)->Initccb(file);
        (*effect)->setPosition(centre);
        addChild(*effect, 1007);
    }
    m_hintShown = false;
    m_hintTimer = kHintDelay;
    m_makeMapData.Clear();
    m_boardSize = 5;
    m_fsticObjScale = 1.38f;
    m_joinableCount = m_remainBlock = m_clearedBoards = m_stageCount = 0;
    m_kindList.clear();
    for (int k = 1; k <= 16; ++k) m_kindList.push_back(k);
    m_phrase = 0;
    if (g_GameUILayer) g_GameUILayer->resetStage();
    unschedule(schedule_selector(cSzechwanLayer::Update));
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&cSzechwanLayer::readyforgameStep), 0.01f);
}

void cSzechwanLayer::readyforgameStep(float dt) { readyforgame(dt); }

void cSzechwanLayer::onStartReady() {
    if (g_Account.getItemEffect(60) >= 1) m_bonusStageCount = 2;
    SetCurrentPhrase(0);
    m_startBonus = g_Account.getStartZunk();
    // The first level adds nothing: 1 becomes 0, and 3 becomes (3 - 1) * 100 = 200 points.
    if (m_startBonus > 0) m_startBonus = (m_startBonus - 1) * 100;
    initGameTimer(60, static_cast<float>(g_Account.getExtendTime()));
    cMainmenuLayer::setGameType(kGameType);
    if (g_GameUILayer && g_GameUILayer->showTutorial(true, true))
        g_GameUILayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(&cSzechwanLayer::Ready));
    else
        Ready();
}

void cSzechwanLayer::Ready() {
    if (g_GameUILayer) g_GameUILayer->gameStart();
    SetGameState(SZECHWAN_STATE_READY);
}

void cSzechwanLayer::SetGameStateBySender(eng::Node*, void* state) {
    SetGameState(static_cast<int>(reinterpret_cast<intptr_t>(state)));
}

void cSzechwanLayer::SetGameState(int state) {
    m_gameState = state;
    switch (state) {
    case SZECHWAN_STATE_READY:
    case SZECHWAN_STATE_GO: {
        eng::Sprite* cue = state == SZECHWAN_STATE_READY ? m_readySprite : m_goSprite;
        PlaySound(state == SZECHWAN_STATE_READY ? 0 : 1, 1);
        cue->stopAllActions();
        cue->setOpacity(255);
        cue->setScale(1.0f);
        cue->setVisible(true);
        // The two actions together last as long as the longer one, 0.7 seconds, and then state + 1
        // is entered. Ready, go and start must therefore keep consecutive values.
        auto* show = eng::Spawn::createWithTwoActions(eng::FadeOut::create(0.7f), eng::ScaleTo::create(0.5f, 1.4f));
        auto* next = eng::CallFuncND::create(this, static_cast<eng::SEL_CallFuncND>(&cSzechwanLayer::SetGameStateBySender),
                                             reinterpret_cast<void*>(static_cast<intptr_t>(state + 1)));
        cue->runAction(eng::Sequence::createWithTwoActions(show, next));
        break;
    }
    case SZECHWAN_STATE_START:
        m_readySprite->setVisible(false);
        m_goSprite->setVisible(false);
        SetGameState(SZECHWAN_STATE_PLAY);
        schedule(schedule_selector(cSzechwanLayer::Update));
        PlayBGM();
        setTouches(true);
        break;
    case SZECHWAN_STATE_GAMEOVER:
        setTouches(false);
        if (g_GameUILayer) g_GameUILayer->gameOver(cMainmenuLayer::getGameType(), m_score);
        break;
    default:
        break;
    }
}

void cSzechwanLayer::Update(float dt) {
    if (m_gameState == SZECHWAN_STATE_GAMEOVER) return;
    // The top fever level and the hint lose time only while a board is in play, not during the
    // slides or the clear effect; the clock below is fed in every phase.
    if (m_phrase == 1) {
        if (m_feverLevel == 3) {
            m_feverTimer -= dt;
            if (m_feverTimer <= 0) SetFeverState(0, true);
        }
        if (!m_hintShown) {
            m_hintTimer -= dt;
            // With fewer than two joinable pairs the timer stays below zero, and the hint comes on
            // the first frame that has enough.
            if (m_hintTimer <= 0 && m_joinableCount > 1) {
                // Far out of reach, so no second hint follows until the delay is set again.
                m_hintTimer = 100000000;
                SetLineset(SZECHWAN_BLOCK_NONE, true);
                PlaySound(21, 1);
            }
        }
    }
    updateTime(dt);
}

// Works in turns with SetCurrentPhrase, which hands back here whenever the phase isn't 0. A board
// cleared in phase 1 goes to 2 and starts the effect; 0.2 seconds later SetCurrentPhrase finds 2
// and calls here, the board is counted, the phase becomes 0 and the next call lays the new board.
void cSzechwanLayer::SetNextPhrase(float) {
    if (IsGameOver()) return;
    if (m_phrase == 0) {
        m_phrase = 1;
        SetCurrentPhrase(0);
    } else if (m_phrase == 1) {
        m_phrase = 2;
        if (m_clearEffect) m_clearEffect->SetAni("clear", 0, true);
        PlaySound(RandomIntRange(9, 11), 1);
        unschedule(schedule_selector(cSzechwanLayer::SetCurrentPhrase));
        scheduleOnce(schedule_selector(cSzechwanLayer::SetCurrentPhrase), 0.2f);
    } else {
        ++m_clearedBoards;
        m_phrase = 0;
        SetCurrentPhrase(0);
    }
}

void cSzechwanLayer::setScaleForBoard() {
    // The scale falls as the side grows, which keeps the board about 400 points wide: 5 x 58 x
    // 1.38 = 400, 6 x 58 x 1.14 = 397 and 7 x 58 = 406, gaps aside.
    m_fsticObjScale = m_boardSize == 6 ? 1.14f : m_boardSize == 7 ? 1.0f : 1.38f;
    SetBlockSize();
}

// Needs m_cells filled and the tile size set, because the lines are placed at the centres of cells
// that hold a tile. The previous board's sets stay in the other holder and go when it is emptied.
void cSzechwanLayer::addLineSets(int holder) {
    m_lineSet = cSzechwanLineSet::create();
    m_hintLineSet = cSzechwanLineSet::create();
    m_holders[holder]->addChild(m_lineSet, 100);
    m_holders[holder]->addChild(m_hintLineSet, 101);
    for (int c = 0; c < kMaxCells; ++c) {
        if (!m_cells[c]) continue;
        const float x = std::trunc(GetX(c)), y = std::trunc(GetY(c));
        m_lineSet->AddLine(c, x, y);
        m_hintLineSet->AddLine(c, x, y);
    }
    m_lineSet->SetHint(false);
    m_lineSet->SetWalking(false);
    m_hintLineSet->SetHint(true);
}

void cSzechwanLayer::SetCurrentPhrase(float) {
    if (IsGameOver()) return;
    if (m_phrase != 0) {
        SetNextPhrase(0);
        return;
    }
    m_touch.Reset();
    m_hintTouch.Reset();
    m_hintTimer = kHintDelay;
    MoveAllBlock_ToShapeForRestore();
    m_makeMapData.Clear();
    // Asking uses up a bonus board still owed, so ask once for each board laid.
    if (IsCurrentBonusStage()) m_makeMapData.bonusStage = true;
    if (IsCurrentBonusBlock()) m_makeMapData.bonusBlock = 2;
    // k is the holder going out and 1 - k the one coming in: a round's first board has k = 0 and
    // lands on holder 1, the next has k = 1 and lands on holder 0.
    const int k = m_stageCount % 2;
    ++m_stageCount;
    const eng::Size win = winSize();
    m_holders[k]->stopAllActions();
    m_holders[k]->runAction(eng::Sequence::createWithTwoActions(
        eng::MoveTo::create(0.1f, eng::Point(-win.width, 0)),
        eng::CallFuncND::create(this, static_cast<eng::SEL_CallFuncND>(&cSzechwanLayer::ReturnRestoreAndRemoveChild),
                                reinterpret_cast<void*>(static_cast<intptr_t>(k)))));
    m_limitBlock = 0;
    MakeGameMap(1 - k);
    // The order matters: the scale follows the new board's side, the line sets follow the tile
    // size, and ReShuffle has to judge the tiles where the mixing left them.
    setScaleForBoard();
    addLineSets(1 - k);
    RandomShuffle_MapMake();
    MapCustom_SetBlock();
    ReShuffle();
    SetAllBlockZOrder();
    eng::Layer* incoming = m_holders[1 - k];
    incoming->stopAllActions();
    // The board starts one screen width to the right. The phase stays 0 until onChangeStage ends
    // the slide, so the hint delay doesn't run yet.
    incoming->setPosition(eng::Point(win.width, 0));
    incoming->runAction(eng::Sequence::createWithTwoActions(
        eng::MoveTo::create(0.1f, eng::Point(0, 0)),
        eng::CallFuncN::create(this, static_cast<eng::SEL_CallFuncN>(&cSzechwanLayer::onChangeStage))));
}

void cSzechwanLayer::onChangeStage(eng::Node*) { m_phrase = 1; }

void cSzechwanLayer::ReturnRestoreAndRemoveChild(eng::Node*, void* holderIndex) {
    const int k = static_cast<int>(reinterpret_cast<intptr_t>(holderIndex));
    // The tiles outlive the emptying of the holder because the pool has its own reference to each.
    // Clearing the slot keeps a tile from being pushed twice.
    for (cSzechwanBlock*& block : m_prevCells) {
        if (!block) continue;
        m_blockPool.PushBlockPool(block);
        block = nullptr;
    }
    if (k == 0 || k == 1) m_holders[k]->removeAllChildrenWithCleanup(true);
}

void cSzechwanLayer::MoveAllBlock_ToShapeForRestore() {
    for (int c = 0; c < kMaxCells; ++c) {
        // A board replaced before the previous one finished sliding out: hand that one back now.
        if (m_prevCells[c] && m_cells[c]) {
            if (m_prevCells[c]->getParent()) m_prevCells[c]->removeFromParentAndCleanup(true);
            m_blockPool.PushBlockPool(m_prevCells[c]);
        }
        if (m_cells[c]) m_prevCells[c] = m_cells[c];
        m_cells[c] = nullptr;
    }
}

void cSzechwanLayer::DestroyBlockAll() {
    for (cSzechwanBlock** list : {m_cells, m_prevCells})
        for (int c = 0; c < kMaxCells; ++c) {
            if (!list[c]) continue;
            if (list[c]->getParent()) list[c]->removeFromParentAndCleanup(true);
            m_blockPool.PushBlockPool(list[c]);
            list[c] = nullptr;
        }
}

// The state must leave game over and the phase must be 0 before SetCurrentPhrase, which would
// otherwise return at once or move the phase on. The fever level is set first because it picks the
// new board's size. The frame was dropped with the other selectors; the cues that Ready starts
// lead to its scheduling again.
void cSzechwanLayer::onGameExtended() {
    unscheduleAllSelectors();
    SetFeverState(3, false);
    m_gameState = SZECHWAN_STATE_READY;
    m_phrase = 0;
    m_shuffling = false;
    m_shuffleTicks = 0;
    SetCurrentPhrase(0);
    Ready();
}

void cSzechwanLayer::onTimeUp(float) { GameOver(); }

eng::Size cSzechwanLayer::SetBlockSize() {
    m_blockSize = eng::Size(58 * m_fsticObjScale, 68 * m_fsticObjScale);
    return m_blockSize;
}

// Columns start 28 from the left, with 1.3 between tiles. Cell 7 at 5 a side is column 2 with w =
// 80.04, so x is 2 x 81.34 + 28 + 40.02 = 230.7.
float cSzechwanLayer::GetX(int cell) const {
    const float w = m_blockSize.width;
    return static_cast<float>(cell % m_boardSize) * (w + 1.3f) + 28 + w / 2;
}

// Rows go down from 181 below the top without a gap, the row offset cut to whole points. Cell 7 at
// 5 a side is row 1 with h = 93.84; in a window 960 high, y is 779 - 46.92 - 93 = 639.08.
float cSzechwanLayer::GetY(int cell) const {
    const float h = m_blockSize.height;
    return std::trunc(winSize().height - 121 - 60) - h / 2 - std::trunc(static_cast<float>(cell / m_boardSize) * h);
}

void cSzechwanLayer::PlayBGM() { cSound::playBackgroundMusic(true); }

void cSzechwanLayer::PlaySound(int index, int value) {
    const unsigned id = cSound::playEffect(index, false, value);
    if (index >= 0 && index < kSoundCount) m_effectIds[index] = id;
}

void cSzechwanLayer::StopSound(int index) {
    if (index >= 0 && index < kSoundCount) eng::SimpleAudioEngine::getInstance()->stopEffect(m_effectIds[index]);
}

void cSzechwanLayer::PlaySoundCount() {
    // ResetStage clears the flag, so further calls in the same round do nothing.
    if (m_lastCountPlayed) return;
    cSound::stopBackgroundMusic();
    PlaySound(2, 2);
    m_lastCountPlayed = true;
}
