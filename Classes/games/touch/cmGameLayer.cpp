/*
 * Runs a round of the touch game: it builds the HUD, bubbles and markers, leads through tutorial,
 * ready and go into play, and ends the round through the HUD. A one-second tick drives play,
 * counting time, starting waves and switching to the last wave near the end. Hits arrive through
 * frameCollision; a cat calls back into addCombo, which scores and fills the fever gauge, while an
 * unshielded stone resets combo and fever. The fever level ties these together, since it sets the
 * multiplier, the flight speed and whether stones appear.
 */
#include "games/touch/cmGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "games/touch/cmBubble.h"
#include "games/touch/cmBubbleManager.h"
#include "games/touch/cmPlayer.h"
#include "games/touch/cmResources.h"
#include "games/touch/cmSound.h"
#include "games/touch/cmTouchImg.h"
#include "games/touch/cmTouchManager.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
const char* const kSheets[] = {"game_tps/gm_ui.plist", "game_tps/bubbles.plist", "result_tps/result_windows.plist"};
const char* const kCachedFiles[] = {
    "game_ccb/bubblecat_blue.ccbi", "game_ccb/bubblecat_pink.ccbi", "game_ccb/bubblecat_yellow.ccbi",
    "game_ccb/bubble_esc_blue.ccbi", "game_ccb/bubble_esc_pink.ccbi", "game_ccb/bubble_esc_yellow.ccbi",
    "game_ccb/bubble_exp.ccbi",      "game_ccb/poo.ccbi",            "game_ccb/poo_s.ccbi"};

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

// The pop sound by the combo after the pop: pairs of combos climb through the eight sounds, and
// 17 to 23 climb again; 15, 16 and 24 on stay on the last.
int popEffect(int combo) {
    // Combo 5 gives step 2 and combo 14 gives step 6, while combo 20 gives step 3. Combos outside
    // both ranges keep -1 and get the eighth sound.
    int step = -1;
    if (combo >= 1 && combo <= 14) step = (combo - 1) / 2;
    else if (combo >= 17 && combo <= 23) step = combo - 17;
    return step < 0 ? cmResources::kPang01 + 7 : cmResources::kPang01 + step;
}
// A row the round can play with: gauges that need at least one pop and multipliers of at
// least 1 (a gauge of 0 would raise the fever at every pop, and at the set-up).
bool usable(const cBalanceTable::sBalanceData* row) {
    if (!row || row->score_unit < 0 || row->score_start < 0) return false;
    for (int i = 0; i < 4; ++i)
        if (row->fever_combo[i] < 1 || row->fever_mag[i] < 1) return false;
    // Starts at 1 because a fever's length is read for the level being entered, which is 1 to 3;
    // entry 0 is not used.
    for (int i = 1; i < 4; ++i)
        if (row->fever_time[i] < 1) return false;
    return true;
}
} // namespace

const cBalanceTable::sBalanceData& cmGameLayer::defaultBalance() {
    // The row is built on first use and lives until the program ends, so m_balance can point at it
    // without owning it.
    static const cBalanceTable::sBalanceData row = [] {
        cBalanceTable::sBalanceData r;
        r.score_start = 10;
        r.score_unit = 10;
        const int mag[4] = {1, 2, 3, 5};
        const int combo[4] = {15, 20, 25, 30};
        const int time[4] = {0, 6, 7, 8};
        for (int i = 0; i < 4; ++i) {
            r.fever_mag[i] = mag[i];
            r.fever_combo[i] = combo[i];
            r.fever_time[i] = time[i];
        }
        return r;
    }();
    return row;
}

cmGameLayer* cmGameLayer::create() {
    auto* layer = new cmGameLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

cmGameLayer::cmGameLayer() : m_balance(&defaultBalance()) {}

cmGameLayer::~cmGameLayer() {
    // The global is cleared only while it still names this layer's HUD, so a HUD registered since
    // then is left in place.
    if (g_GameUILayer == m_uiLayer) g_GameUILayer = nullptr;
    m_sound.reset();
}

// --- entering and leaving ---

void cmGameLayer::onEnter() {
    eng::Layer::onEnter();
    // Entering again keeps the round as it stands. Just the touch delegate is registered anew,
    // because onExit removed it.
    if (m_built) {
        eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
        return;
    }
    m_built = true;
    // The row has to be settled before InitData, which reads the starting score from it, and
    // before any pop looks up multipliers and gauge sizes.
    m_balance = g_BalanceTable.getData(kGameType);
    if (!usable(m_balance)) {
        eng::log("cmGameLayer: the balance row of game type %d is missing or unusable; the default row is used", kGameType);
        m_balance = &defaultBalance();
    }
    for (const char* sheet : kSheets) eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    addOptSpriteFramesWithFile("game_tps_opt_x/bubbles_opt_x.plist");
    eng::Random::seedFromClock();   // the device time, or the seed a replay pinned

    m_background = g_CCBIDataManager.load("game_ccb/touchzunk_bg.ccbi", this);
    if (m_background) addChild(m_background, 0);

    eng::Node* hud = g_CCBIDataManager.load(cGameUILayer::getccbfile(), this, nullptr, "cGameUILayer",
                                            cGameUILayerBuilderLoader::loader());
    m_uiLayer = dynamic_cast<cGameUILayer*>(hud);
    if (!m_uiLayer) {
        // Without its file the HUD is built bare: the round still plays and ends through it.
        eng::log("cmGameLayer: %s cannot be read; a bare HUD stands in", cGameUILayer::getccbfile());
        m_uiLayer = cGameUILayer::create();
        hud = m_uiLayer;
    }
    addChild(hud, kHudZ);
    g_GameUILayer = m_uiLayer;
    m_uiLayer->setGameLayer(this);
    m_uiLayer->setNextGoalScore(g_GameScoreRank.getBestScore());

    // The bubbles' and bursts' scene files are first wanted by the pool behind the ready screen,
    // which reads any not cached yet itself; reading them ahead there keeps them off the entry.
    cPoolFill::start(this, [this] {
        g_CCBIDataManager.cacheData(kCachedFiles[m_filesCached]);
        // One file is read per call, and the call that reads the last file returns false to end
        // the filling.
        return ++m_filesCached < std::size(kCachedFiles);
    }, 3);

    // StageReset needs the sound object from SoundInit and the HUD built above. With no tutorial
    // to show, it moves straight on to the ready cue; play starts only after that cue's action, by
    // which time the bubble manager below exists.
    InitData();
    SoundInit();
    StageReset();

    m_bubbleManager = cmBubbleManager::create();
    addChild(m_bubbleManager, 0);
    m_bubbleManager->Init();

    schedule(static_cast<eng::SEL_SCHEDULE>(&cmGameLayer::UpdateTime), 1.0f);
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);

    if (eng::Layer* main = m_uiLayer->getMainLayer()) {
        const float y = main->getPosition().y;
        const eng::Size size = main->getContentSize();
        m_playRect = eng::Rect(0, y, size.width, size.height + y);
    } else {
        const eng::Size win = winSize();
        m_playRect = eng::Rect(0, 0, win.width, win.height);
    }

    m_touchManager = cmTouchManager::create();
    addChild(m_touchManager, 0);
    m_randomPattern.InitData();
    // The character stays hidden until a fever, so it is built in the frame after the entry,
    // behind the ready screen; still the last of the layer's pictures, so it draws as before.
    cPoolFill::start(this, [this] {
        makePlayer();
        return false;
    }, 1);
    updateTimeString();
}

void cmGameLayer::makePlayer() {
    // Both the filler after the entry and the first fever call this, whichever comes first. A
    // failed attempt is not repeated, and the round goes on without the character.
    if (m_player || m_playerTried) return;
    m_playerTried = true;
    m_player = cmPlayer::create();
    if (m_player) addChild(m_player, 0);
}

void cmGameLayer::onExit() {
    eng::Layer::onExit();
    cSound::stopBackgroundMusic(true);
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void cmGameLayer::InitData() {
    m_totalTime = kRoundSeconds;
    // The account's value counts in hundreds: 3 makes the first pop worth 300. With 0 the balance
    // row's own start is used, which is 10 in the default row.
    m_startZunk = 100 * g_Account.getStartZunk();
    if (m_startZunk == 0) m_startZunk = m_balance->score_start;
    m_extendTime = static_cast<int>(g_Account.getExtendTime());
    m_shieldCount = g_Account.getShieldCount();
    m_exItem = g_Account.getItemEffect(11);
}

void cmGameLayer::SoundInit() {
    m_sound.reset(new cmSound());
    m_sound->init();
}

void cmGameLayer::StageReset() {
    m_sound->stopbg();
    m_sound->playbg(0);
    SetGameState(kTutorial);
    m_elapsed = 0;
    m_gameOverSent = false;
    // The gauge is emptied before the update, which raises a fever as soon as the gauge is not
    // below its maximum.
    m_feverGauge = 0;
    UpdateFeverCombo();
}

// --- states ---

void cmGameLayer::SetGameState(eGameState state) {
    // The state is stored before the switch because some cases move on by calling this method
    // again: the tutorial may go to ready, and go runs into play. Storing it afterwards would put
    // the older state back.
    m_gameState = state;
    switch (state) {
    case kTutorial:
        if (!m_uiLayer || !m_uiLayer->showTutorial(true, true)) {
            ready();
        } else {
            m_uiLayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(&cmGameLayer::setTutorialClose));
        }
        break;
    case kReady:
        if (m_uiLayer) m_uiLayer->gameStart();
        showCue("ready.png", kGo);
        playEffect(cmResources::kReady);
        break;
    case kGo:
        // Work still left in the fillers is completed before the first wave, so bubbles are not
        // built in the middle of play.
        cPoolFill::finish(m_bubbleManager);
        cPoolFill::finish(this);
        showCue("go.png", kPlay);
        // Play begins together with the go cue, not after it. When the cue ends it sets kPlay a
        // second time, which just shows the full time again.
        GameStart();
        break;
    case kPlay:
        if (m_uiLayer) m_uiLayer->setTime(m_totalTime, m_totalTime);
        break;
    case kOver:
        break;
    }
}

void cmGameLayer::showCue(const char* frame, eGameState next) {
    const eng::Size win = winSize();
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) sprite = eng::Sprite::create();   // a sheet without the frame: the cue still times the start
    sprite->setPosition(eng::Point(win.width / 2, win.height / 2));
    sprite->setVisible(true);
    addChild(sprite, 1);
    (next == kGo ? m_readySprite : m_goSprite) = sprite;
    // Both effects start together and the longer one sets the length, so the next state follows
    // after 0.7 seconds.
    auto* show = eng::Spawn::createWithTwoActions(eng::FadeOut::create(0.7f), eng::ScaleTo::create(0.5f, 1.4f));
    // The next state travels inside the pointer argument as a plain number; setGameStateBySender
    // casts it back, and nothing is allocated or freed.
    auto* done = eng::CallFuncND::create(this, static_cast<eng::SEL_CallFuncND>(&cmGameLayer::setGameStateBySender),
                                         reinterpret_cast<void*>(static_cast<intptr_t>(next)));
    sprite->runAction(eng::Sequence::createWithTwoActions(show, done));
}

void cmGameLayer::ready() { SetGameState(kReady); }
void cmGameLayer::ready(float) { SetGameState(kReady); }
void cmGameLayer::setTutorialClose() { SetGameState(kReady); }

void cmGameLayer::setGameStateBySender(eng::Node*, void* state) {
    SetGameState(static_cast<eGameState>(reinterpret_cast<intptr_t>(state)));
}

void cmGameLayer::GameStart() {
    m_elapsed = 0;
    SetGameState(kPlay);
    playEffect(cmResources::kGo);
}

// --- the tick ---

void cmGameLayer::updateTimeString() {
    // Clamped at 0, since the tick counts one second past the total before the round ends.
    if (m_uiLayer) m_uiLayer->setTime(std::max(m_totalTime - m_elapsed, 0), m_totalTime);
}

void cmGameLayer::clearScreen() {
    // A snapshot: destroying a bubble never changes the children now, but keep the walk safe.
    const std::vector<eng::Node*> bubbles = m_bubbleManager->getChildren();
    // Only flying bubbles are destroyed; those already escaping or being removed finish their own
    // ending.
    for (eng::Node* node : bubbles)
        if (auto* b = dynamic_cast<cmBubble*>(node))
            if (b->isCollision()) b->DestoryBubble();
}

void cmGameLayer::UpdateTime(float) {
    if (m_gameState != kPlay) return;
    updateTimeString();
    // A wave with a play time of 5 sets the countdown to 5 and is followed on the sixth tick, when
    // it falls to -1. Fractions are cut, so 5.8 behaves like 5.
    --m_waveCountdown;
    // Once all cats of the wave are gone, the next wave starts in this same tick.
    if (m_bubbleManager->GetCurPatternEmpty(m_stageNum)) m_waveCountdown = -1;
    // The end covers an extension not yet spent. Spending it later lowers both the end and the
    // elapsed time by the same amount, so the remaining time, and with it the two thresholds
    // below, stays consistent.
    const int end = m_totalTime + m_extendTime;
    if (m_elapsed >= end - kLastCountSeconds && !m_lastCountDone) {
        m_sound->stopbg();
        playEffect(cmResources::kLastCount, false, 2);
        m_lastCountDone = true;
    }
    if (m_elapsed >= end - kLastBlockSeconds && !m_lastBlock) {
        SetLastBlock();
        // The last wave does not wait for the current one: the countdown is forced below 0 and the
        // flying bubbles are cleared, so it starts further down in this tick.
        m_waveCountdown = -1;
        clearScreen();
    }
    if (m_waveCountdown < 0) {
        float speedBonus = 0;
        if (!m_lastBlock) {
            if (m_feverLevel == 1) speedBonus = 0.5f;
            else if (m_feverLevel == 2) speedBonus = 0.7f;
            else if (m_feverLevel == 3) speedBonus = 0.9f;
        }
        SetBlock();
        // The order matters: the total is cleared, each pattern adds its cats, and the sum is then
        // stored for this stage. Storing it earlier would let the wave pass as empty too soon.
        m_bubbleManager->ClearPatternNum();
        // Stones join from fever level 2 on; below that, addblock fills their places with cats.
        const bool stonesAllowed = m_feverLevel != 0 && m_feverLevel != 1;
        for (int idx : m_patternIdxList) m_bubbleManager->addblock(idx, speedBonus, m_stageNum, stonesAllowed);
        m_bubbleManager->SetStageNum(m_stageNum);
        m_waveCountdown = static_cast<int>(m_bubbleManager->GetCurPatternTime());
    }
    ++m_elapsed;
    // The extension is granted once, by turning the clock back. With a total of 60 and an
    // extension of 5, reaching 60 sets the elapsed time to 55, and the cleared value prevents a
    // repeat.
    if (m_elapsed == m_totalTime && m_extendTime != 0) {
        m_elapsed -= m_extendTime;
        if (m_uiLayer) m_uiLayer->showTimeExtend(m_extendTime, true);
        m_extendTime = 0;
    }
    // Strictly greater, so the round ends one tick after the elapsed time reaches the total.
    if (m_elapsed > m_totalTime + m_extendTime && !m_gameOverSent) {
        m_gameOverSent = true;
        playEffect(cmResources::kGameOver);
        SetGameState(kOver);
        // Stops this tick and also a fever end still waiting on its timer, so neither runs after
        // the result is handed over.
        unscheduleAllSelectors();
        if (m_uiLayer) m_uiLayer->gameOver(kGameType, m_score);
    }
}

void cmGameLayer::SetBlock() {
    ++m_stageNum;
    m_randomPattern.GetPatternNum(m_stageNum, m_patternIdxList);
}

void cmGameLayer::SetLastBlock() {
    // SetBlock raises the number before using it, so the first wave after this asks for the
    // patterns of stage 1000.
    m_stageNum = 999;
    m_lastBlock = true;
}

// --- touches ---

bool cmGameLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    // Returning false declines the touch. Only a touch during play is claimed and leaves a marker;
    // one that closes a tutorial does nothing else.
    if (eng::Director::getInstance()->isPaused() || m_gameOverSent) return false;
    if (m_gameState == kTutorial) {
        if (m_uiLayer && m_uiLayer->closeTutorial(true)) ready();
        return false;
    }
    if (m_uiLayer && m_uiLayer->isPauseTutorial()) {
        if (m_uiLayer->closeTutorial(true)) m_uiLayer->onPause(this);
        return false;
    }
    if (m_gameState != kPlay) return false;
    m_touchPoint = touch->getLocation();
    m_touchManager->add(m_touchPoint);
    return true;
}

// Tests one marker against the flying bubbles inside the play area. The first cat in reach is
// popped and ends the search, so a marker pops at most one cat per call. A stone is only
// remembered during the walk and takes effect when no cat was in reach.
void cmGameLayer::frameCollision(cmTouchImg* marker) {
    bool stoneHit = false;
    cmBubble* stone = nullptr;
    const int bottom = static_cast<int>(m_playRect.getMinY());
    const int right = static_cast<int>(m_playRect.getMaxX());
    const int top = static_cast<int>(m_playRect.getMaxY());
    const eng::Point at = marker->getPosition();
    const float stoneReach = m_exItem != 0 ? kSmallStoneReach : kStoneReach;
    const std::vector<eng::Node*> bubbles = m_bubbleManager->getChildren();
    for (eng::Node* node : bubbles) {
        auto* b = dynamic_cast<cmBubble*>(node);
        if (!b || !b->isCollision() || !b->isInGameView(0, bottom, right, top)) continue;
        const eng::Point pos = b->GetNode()->getPosition();
        const float distance = at.distance(pos);
        // The cat's reach is the outer limit for stones as well. A stone must also lie within its
        // own reach, which is a different one when the item is held.
        if (distance >= kCatReach) continue;
        if (b->isItem() == 1) {
            if (distance < stoneReach) {
                stoneHit = true;
                stone = b;
            }
            continue;
        }
        // Forgets a stone met earlier in the walk, so a cat in reach wins over it whatever their
        // order among the children.
        stoneHit = false;
        marker->setCollision(at - pos);
        b->setEscape(pos + eng::Point(0, 70));
        marker->SetState(1);
        break;
    }
    if (!stoneHit || !stone) return;
    const eng::Size win = winSize();
    if (m_shieldCount > 0) {
        // A shield takes the whole penalty: the stone goes, while combo, hit value, fever and the
        // current wave stay as they were.
        --m_shieldCount;
        if (m_uiLayer) m_uiLayer->showShield(eng::Point(win.width / 2, win.height / 2));
        stone->DestoryBubble();
        return;
    }
    if (m_uiLayer) {
        m_uiLayer->setMissUiPos(eng::Point(win.width / 2, 2 * win.height / 3));
        m_uiLayer->setComboBreak();
    }
    // This has to come before clearScreen below. It takes the stone out of the flying state, so
    // the clearing skips it and its "pushed" timeline plays on.
    stone->ShowStoneAnimation();
    playEffect(cmResources::kMiss);
    marker->SetState(1);
    if (m_inFever) {
        // The timer is cancelled before the fever is ended by hand; left running, it would later
        // empty a gauge the player had begun to refill.
        unscheduleEndFever();
        EndFever(0);
    } else if (m_uiLayer) {
        m_uiLayer->setFeverZero();
    }
    m_feverGauge = 0;
    m_combo = 0;
    // The next pop is worth one score unit again. A starting value not yet used by a first pop is
    // kept and still applies.
    m_hitValue = 0;
    if (m_uiLayer) m_uiLayer->setFeverMode(-1, true);
    // In the last wave the bubbles stay and no new wave is forced.
    if (!m_lastBlock) {
        m_waveCountdown = -1;
        clearScreen();
    }
}

// --- scoring and fever ---

void cmGameLayer::addCombo(const eng::Point& point) {
    if (m_uiLayer) m_uiLayer->increaseCombo(eng::Point(260, 626));
    bool bonus = false;
    // The starting value goes to the first pop alone, and each later pop adds one unit: 300, 310,
    // 320 with a start of 300 and a unit of 10. The bonus flag marks a start above the balance
    // row's own.
    if (m_startZunk > 0) {
        bonus = m_balance->score_start < m_startZunk;
        m_hitValue = m_startZunk;
        m_startZunk = 0;
    } else {
        m_hitValue += m_balance->score_unit;
    }
    // Runs before the multiplier is read, so the pop that fills the gauge is already paid at the
    // new level. With the default row and no account bonus, the fifteenth pop has a hit value of
    // 150 and enters level 1, which pays 300 if the cap allows it.
    if (m_feverLevel <= 3 && !m_lastBlock) addFeverCombo();
    ++m_combo;
    const int base = std::min(m_hitValue, kHitValueCap);
    int multiplier = m_balance->fever_mag[(m_feverLevel >= 1 && m_feverLevel <= 3) ? m_feverLevel : 0];
    if (m_lastBlock) multiplier = 1;
    const int points = base * multiplier;
    playEffect(popEffect(m_combo));
    if (m_inFever) {
        playEffect(m_feverLevel == 1 ? cmResources::kPangFever
                                     : m_feverLevel == 2 ? cmResources::kPangFever02 : cmResources::kPangFever03);
    }
    updateScore(points);
    if (m_uiLayer) m_uiLayer->showZunkPoint(base, multiplier, point, bonus);
}

void cmGameLayer::addFeverCombo() {
    // The gauge's size depends on the current level: in the default row 15 pops lead out of level
    // 0 and 20 out of level 1. Filling stops at the maximum.
    m_feverGaugeMax = m_balance->fever_combo[std::min(m_feverLevel, 3)];
    m_feverGauge = std::min(m_feverGauge + 1, m_feverGaugeMax);
    UpdateFeverCombo();
}

void cmGameLayer::UpdateFeverCombo() {
    if (m_uiLayer) m_uiLayer->setFever(m_feverGauge, m_feverGaugeMax, std::min(m_feverLevel, 2));
    if (m_feverGauge < m_feverGaugeMax || m_feverLevel > 3) return;
    // Reads the length of the level about to begin, so this must precede the increment. Going from
    // 0 to 1 takes entry 1, which is 6 seconds in the default row, and each rise restarts the
    // timer.
    if (m_feverLevel <= 2) scheduleEndFever(static_cast<float>(m_balance->fever_time[m_feverLevel + 1]));
    m_feverGauge = 0;
    m_inFever = true;
    if (m_feverLevel <= 2) {
        m_feverLevel += 1;
        const eng::Size win = winSize();
        if (m_uiLayer) {
            m_uiLayer->setFeverMode(m_feverLevel - 1, true);
            m_uiLayer->setFeverModeText(m_feverLevel - 1, eng::Point(win.width / 2, win.height / 3 + 100));
        }
        // The filler may not have built the character yet when the first fever comes, so it is
        // made here if needed.
        makePlayer();
        if (m_player) m_player->setFeverAni();
    } else {
        // A full gauge in hyper fever ends the fever.
        m_feverLevel = 4;
        unscheduleEndFever();
        EndFever(0);
    }
}

void cmGameLayer::scheduleEndFever(float seconds) {
    // Removes the pending end first, so one timer exists at a time and an earlier level's timer
    // cannot cut the new one short.
    unscheduleEndFever();
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&cmGameLayer::EndFever), seconds);
}

void cmGameLayer::unscheduleEndFever() { unschedule(static_cast<eng::SEL_SCHEDULE>(&cmGameLayer::EndFever)); }

// Reached from the timer, from a stone hit and from a full gauge at the top level. It drops
// straight to level 0 whatever the level was; the hit value and the combo are not touched.
void cmGameLayer::EndFever(float) {
    if (m_uiLayer) m_uiLayer->setFeverZero();
    m_inFever = false;
    m_feverGauge = 0;
    m_feverLevel = 0;
    if (m_uiLayer) m_uiLayer->setFeverMode(-1, true);
}

void cmGameLayer::updateScore(int points) {
    // Negative points are raised to 0 before the cast, which would otherwise turn them into a huge
    // unsigned score.
    m_score += static_cast<unsigned>(std::max(points, 0));
    if (m_uiLayer) m_uiLayer->setScore(m_score, true);
    // From 100000 points on, the tutorial is marked to be hidden the next time this game is
    // played.
    if (m_score > 99999) g_Setting.setHideTutorialWhenNextPlay(kGameType);
}

void cmGameLayer::playEffect(int index) { playEffect(index, false, 1); }

void cmGameLayer::playEffect(int index, bool loop, int value) {
    if (m_sound) m_sound->playeffect(index, loop, value);
}
