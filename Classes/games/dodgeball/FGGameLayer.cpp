/*
 * Runs the rules of a dodgeball round between the game timer, the HUD and the controller m_ui. The
 * first onEnter loads the patterns and the balance row, then ResetStage clears the state and
 * schedules the ready step; onStartReady reads the account's items and makes the first turn, and
 * startGame opens the touches and the clock. A released touch closes m_touchState and sends the
 * ball off through m_ui; hits come in through addCombo, a lost combo through resetCombo. Turn and
 * hit counts decide when the fever level, which m_ui keeps, moves on.
 */
#include "Classes/games/dodgeball/FGGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/games/dodgeball/FGDogObjectLayer.h"
#include "Classes/games/dodgeball/FGUILayer.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>

namespace {
eng::Point winCentre() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    return eng::Point(win.width / 2, win.height / 2);
}
constexpr float kMissTurnDelay = 0.3f;
} // namespace

FGGameLayer::FGGameLayer() = default;

FGGameLayer::~FGGameLayer() {
    // Lets go of the HUD's timer pointer only while it still points here, so a timer set since
    // then stays.
    if (g_GameUILayer && g_GameUILayer->getGameTimer() == this) g_GameUILayer->setGameTimer(nullptr);
}

bool FGGameLayer::init() { return eng::Layer::init() && m_patterns.init(); }

void FGGameLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

void FGGameLayer::onEnter() {
    eng::Layer::onEnter();
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    // Removed first so that entering again never registers the layer twice; m_playing carries over
    // the mode startGame chose.
    touches->removeDelegate(this);
    touches->addTargetedDelegate(this, 0, m_playing);
    // Loading and the reset happen on the first entry only; a later one keeps the running round.
    if (m_entered) return;
    m_entered = true;
    m_patterns.load();
    if (g_GameUILayer) g_GameUILayer->setNextGoalScore(g_GameScoreRank.getBestScore());
    // Must come before ResetStage, which copies the level 0 fever time and turn goal out of these
    // tables.
    loadBalanceTable();
    ResetStage();
}

void FGGameLayer::onExit() {
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    eng::Layer::onExit();
}

void FGGameLayer::loadBalanceTable() {
    const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType);
    if (!row) {
        eng::log("[W] FGGameLayer: the balance table has no row %d; hits score nothing", kGameType);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        m_feverMag[i] = row->fever_mag[i];
        m_feverTime[i] = static_cast<float>(row->fever_time[i]);
        m_feverCombo[i] = row->fever_combo[i];
    }
    m_scoreUnit = row->score_unit;
    m_scoreStart = row->score_start;
    for (int i = 0; i < 3; ++i) m_bonus[i] = row->getBonusValue(i);
}

// --- the round's flow ---

void FGGameLayer::readyForGame(float dt) { readyforgame(dt); }

void FGGameLayer::ResetStage() {
    m_extended = false;
    inittingData();
    scheduleOnce(schedule_selector(FGGameLayer::readyForGame), 0);
}

// Shared by a new round and an extended one, told apart by m_extended. An extension keeps score
// and combo and goes on with the level 3 fever values; a new round zeroes them and sets the clock.
void FGGameLayer::inittingData() {
    if (m_ui) {
        m_ui->resetStageInit();
        m_ui->setIsGameOver(false);
    }
    m_gameOverFlag = false;
    m_touchState = false;
    m_turnCount = 0;
    if (m_extended) {
        m_feverTimer = m_feverTime[3];
        m_turnsNeeded = m_feverCombo[3];
        if (g_GameUILayer) {
            g_GameUILayer->setFeverMode(2, false);
            g_GameUILayer->setFeverPercent(100, 2);
        }
        if (m_ui) m_ui->setFeverExtended();
        makeTurn(0);
    } else {
        m_score = 0;
        m_combo = 0;
        m_turnCount = 0;
        m_feverTimer = m_feverTime[0];
        m_turnsNeeded = m_feverCombo[0];
        if (m_ui) m_ui->clearDogList();
        if (g_GameUILayer) g_GameUILayer->setScore(0, true);
        if (m_ui) m_ui->setFeverState(0);
        initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    }
    m_lastThrow = -1;
    m_chain = 0;
    m_lastCountDone = false;
    // The per-frame clock stays off until startGame schedules it again.
    unschedule(schedule_selector(FGGameLayer::updateTimer));
}

void FGGameLayer::onStartReady() {
    m_fireBallTurns = g_Account.getItemEffect(kFireBallItem);
    // Whatever nonzero effect the item has, it is worth exactly two fire-ball turns. This must be
    // set before makeTurn below, which spends the first of them.
    if (m_fireBallTurns != 0) m_fireBallTurns = 2;
    m_startBonus = g_Account.getStartZunk();
    // A value of 3 gives 200 extra points and a value of 1 gives none.
    if (m_startBonus > 0) m_startBonus = m_startBonus * 100 - 100;
    m_shields = g_Account.getShieldCount();
    makeTurn(0);
    cGameUILayer* hud = g_GameUILayer;
    if (hud && hud->showTutorial(true, true)) {
        // With a tutorial up, ready waits for its closing; otherwise it runs at once.
        hud->setTuClose(this, static_cast<eng::SEL_CallFunc>(&FGGameLayer::ready));
        return;
    }
    ready();
}

void FGGameLayer::ready() {
    if (g_GameUILayer) g_GameUILayer->gameStart();
    if (m_ui) m_ui->setGameState(kFGReady);
}

void FGGameLayer::setGameStateReady(float) {
    if (m_ui) m_ui->setGameState(kFGReady);
}

void FGGameLayer::startGame() {
    eng::Director* director = eng::Director::getInstance();
    director->getTouchDispatcher()->removeDelegate(this);
    director->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
    setTouchEnabled(true);
    director->getTouchDispatcher()->setMultiTouchEnabled(true);
    director->setMultiTouch(true);
    m_playing = true;
    // The dog count is tested first because makeTurnCheck would take a turn of zero dogs for a
    // finished one and move the fever gauge.
    if (m_ui && m_ui->getGameState() == kFGPlay && m_dogsThisTurn > 0 && !makeTurnCheck()) m_touchState = true;
    schedule(schedule_selector(FGGameLayer::updateTimer));
}

void FGGameLayer::setScheduleEnd() { unscheduleAllSelectors(); }

void FGGameLayer::updateTimer(float dt) {
    updateTime(dt);
    if (!m_ui) return;
    const int level = m_ui->getFeverState();
    // The level ends on the tick after the timer runs out: with 0.1 left and a dt of 0.2 the timer
    // drops to -0.1, and the next call goes back to level 0.
    if (level > 0 && m_feverTimer <= 0) {
        m_turnCount = 1;
        m_ui->setFeverState(0);
        m_turnsNeeded = m_feverCombo[level];
        if (g_GameUILayer) g_GameUILayer->setFeverPercent(0, level);
    } else if (level > 0) {
        m_feverTimer -= dt;
    }
    m_ui->updateUISchedule(dt);
}

void FGGameLayer::setFeverTimer(int level) {
    if (level >= 0 && level < 4) m_feverTimer = m_feverTime[level];
}

void FGGameLayer::setFeverMaxCombo(int level) {
    if (level >= 0 && level < 4) m_turnsNeeded = m_feverCombo[level];
}

// --- turns ---

void FGGameLayer::makeTurn(float) {
    const int level = m_ui ? m_ui->getFeverState() : 0;
    // A fire-ball turn comes from the item or opens a fever level: m_turnCount is still 0 on the
    // first turn after a level up.
    m_fireTurn = m_fireBallTurns > 0 || (level > 0 && m_turnCount == 0);
    FGPatternLoadLayer::turn_info pattern;
    if (m_fireTurn) {
        if (m_fireBallTurns > 0) --m_fireBallTurns;
        if (m_ui) m_ui->setIsFireBall(true);
        pattern = m_patterns.getFireBallPattern(level);
    } else {
        if (m_ui) m_ui->setIsFireBall(false);
        pattern = m_patterns.getPattern(level);
    }
    if (m_ui) m_ui->turnCreate(pattern);
    // The baby dog is looked up by the index getPattern has just stored, so this has to follow it
    // and leaves out fire-ball turns, which do not set that index. m_turnCount is still the
    // zero-based number of this turn.
    if (!m_fireTurn && m_patterns.isMissionTurn(level, m_turnCount) && m_ui) {
        const int idx = m_patterns.getMissIdx(level);
        if (idx >= 0) m_ui->missCreate(m_patterns.getMissMoving(idx));
    }
    m_hitsThisTurn = 0;
    // The baby dog is not counted, so a turn can be finished without it.
    m_dogsThisTurn = static_cast<int>(pattern.obj.size());
    ++m_turnCount;
    if (m_ui && m_ui->getGameState() == kFGPlay) m_touchState = true;
}

// Not a plain query: each call that finds the turn finished also updates the fever gauge and may
// raise the level.
bool FGGameLayer::makeTurnCheck() {
    if (m_hitsThisTurn < m_dogsThisTurn) return false;
    updateFeverGage();
    return true;
}

void FGGameLayer::updateFeverGage() {
    const int level = m_ui ? m_ui->getFeverState() : 0;
    // makeTurn has already counted the current turn. With 4 turns needed, the second gives 50
    // percent and the fourth 100, which restarts the count and changes the level. A goal of zero
    // counts as full and avoids the division.
    const float percent = m_turnsNeeded < m_turnCount || m_turnsNeeded <= 0
                              ? 100.0f
                              : 100.0f / static_cast<float>(m_turnsNeeded) * static_cast<float>(m_turnCount);
    if (level < 3 && g_GameUILayer) g_GameUILayer->setFeverPercent(percent, level);
    if (percent < 100) return;
    m_turnCount = 0;
    setNextFever();
}

void FGGameLayer::setNextFever() {
    if (!m_ui) return;
    const int level = m_ui->getFeverState();
    // Levels run 0, 1, 2, 3 and back to 0.
    m_ui->setFeverState(level < 3 ? level + 1 : 0);
}

// --- scoring ---

void FGGameLayer::addCombo(FGDogObjectLayer* dog, bool knocked, int throwNumber, bool fireBall) {
    if (m_ui) m_ui->playSound(FGUILayer::kSndHit, 1);
    if (knocked) {
        ++m_hitsThisTurn;
        // The first dog a throw knocks down starts the chain at 0; each further normal dog of that
        // throw adds one, so three dogs give 0, 1, 2. Fire balls and fire-ball turns never build a
        // chain.
        if (throwNumber != m_lastThrow) {
            m_chain = 0;
            m_lastThrow = throwNumber;
        } else if (!fireBall && !m_fireTurn && dog && dog->getTypeNum() == FGDogObjectLayer::kNormal) {
            ++m_chain;
        }
    }
    addScore(dog);
}

void FGGameLayer::addScore(FGDogObjectLayer* dog) {
    const int level = std::clamp(m_ui ? m_ui->getFeverState() : 0, 0, 3);
    const int mag = m_feverMag[level];
    // The value of a hit grows along the combo: with a start of 100 and a unit of 10, hits are
    // worth 100, 110, 120, up to kMaxHitScore. The start bonus below is added once, after that
    // cap.
    m_hitValue = std::min(kMaxHitScore, m_hitValue + (m_combo == 0 ? m_scoreStart : m_scoreUnit));
    if (m_startBonus > 0) {
        m_hitValue += m_startBonus;
        m_startBonus = 0;
        if (g_GameUILayer) {
            const eng::Point c = winCentre();
            g_GameUILayer->setZunkPointPos(eng::Point(c.x, c.y + 100), true);
            g_GameUILayer->showZunkPoint(100, 1, eng::Point(250, 170), true);
        }
    }
    // Clamped before the cast, as a negative value would wrap to a huge unsigned score.
    m_score += static_cast<unsigned>(std::max(0, m_hitValue * mag));
    const int kind = dog ? dog->getTypeNum() : FGDogObjectLayer::kNormal;
    int bonus = 0, shownChain = 0;
    bool bigDog = false;
    if (m_chain >= 1 && kind == FGDogObjectLayer::kNormal) {
        shownChain = m_chain;
        bonus = m_chain == 1 ? m_bonus[1] : m_bonus[2];
        // After the larger bonus the chain starts over: the next dog of the same throw brings it
        // to 0 and earns nothing, the one after that brings it to 1 again.
        if (m_chain > 1) m_chain = -1;
    } else if (kind == FGDogObjectLayer::kBig && dog && dog->getIsReverseFlag()) {
        // Paid only once the big dog is down, and like the chain bonus it is not multiplied by the
        // fever factor.
        bonus = m_bonus[0];
        bigDog = true;
    }
    m_score += static_cast<unsigned>(std::max(0, bonus));
    if (dog) dog->ScoreFontShow(m_hitValue, mag, bonus, shownChain, bigDog);
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
    ++m_combo;
}

// True only when the combo really broke. With no combo nothing is lost and no shield is spent; a
// shield takes the miss and keeps combo, fever and hit value.
bool FGGameLayer::resetCombo() {
    if (m_combo == 0) return false;
    if (m_shields > 0) {
        --m_shields;
        if (g_GameUILayer) g_GameUILayer->showShield(winCentre());
        return false;
    }
    if (g_GameUILayer) g_GameUILayer->setComboBreak();
    if (m_ui) m_ui->playSound(FGUILayer::kSndMiss, 1);
    m_feverTimer = 0;
    m_combo = 0;
    m_turnCount = 0;
    m_startBonus = 0;
    m_hitValue = 0;
    if (m_ui) m_ui->setFeverState(0);
    m_turnsNeeded = m_feverCombo[0];
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(0, 0);
    // The next turn comes after a short delay, not inside this call.
    scheduleOnce(schedule_selector(FGGameLayer::makeTurn), kMissTurnDelay);
    return true;
}

// --- the clock ---

void FGGameLayer::onLastCount(float dt) {
    cGameTimer::onLastCount(dt);
    // inittingData clears the flag, so the count sounds once per round and once more in an
    // extension.
    if (m_lastCountDone) return;
    m_lastCountDone = true;
    if (m_ui) m_ui->playSoundCount();
}

void FGGameLayer::onTimeUp(float) { GameOver(); }

void FGGameLayer::onGameExtended() {
    // Set before inittingData, which picks its branch by this flag.
    m_extended = true;
    inittingData();
    if (m_ui) m_ui->setGameState(kFGReady);
}

void FGGameLayer::GameOver() {
    // Keeps the result from being reported twice; inittingData opens it again.
    if (m_gameOverFlag) return;
    m_gameOverFlag = true;
    m_playing = false;
    m_touchState = false;
    if (m_ui) {
        m_ui->setIsGameOver(true);
        m_ui->setGuideLineVisible(false);
        m_ui->setGameState(kFGOver);
    }
    ++m_gameOvers;
    if (g_GameUILayer) g_GameUILayer->gameOver(kGameType, m_score);
}

// --- touches ---

eng::Point FGGameLayer::touchPoint(eng::Touch* touch) const {
    const eng::Point at = touch->getLocation();
    const eng::Point base = m_ui ? m_ui->getPosition() : eng::Point();
    // Moves the touch into the controller's space: a touch at (300, 200) with the controller at
    // (20, 0) becomes (280, 200).
    return eng::Point(at.x - base.x, at.y - base.y);
}

bool FGGameLayer::tutorialShows() const {
    cGameUILayer* hud = g_GameUILayer;
    return hud && (hud->isShowTutorialForce() || hud->isPauseTutorial());
}

bool FGGameLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (m_gameOverFlag || eng::Director::getInstance()->isPaused()) return false;
    cGameUILayer* hud = g_GameUILayer;
    // The tutorial goes first and may claim the touch; it is handed ready to call.
    if (hud && hud->tutorialTakesTouch(this, [this] { ready(); })) return true;
    const eng::Point p = touchPoint(touch);
    if (m_touchState && p.y > 70 && m_ui) {
        m_ui->setGuideLine(p);
        m_ui->setGuideLineVisible(true);
    }
    return true;
}

void FGGameLayer::ccTouchMoved(eng::Touch* touch, eng::Event*) {
    if (tutorialShows() || !m_ui) return;
    const eng::Point p = touchPoint(touch);
    if (m_touchState && p.y > 70) {
        m_ui->setGuideLine(p);
        m_ui->setGuideLineVisible(true);
    }
}

void FGGameLayer::ccTouchEnded(eng::Touch* touch, eng::Event*) {
    if (tutorialShows() || !m_ui) return;
    const eng::Point p = touchPoint(touch);
    if (m_touchState && p.y > 70) {
        m_ui->setGuideLine(p);
        eng::log("pos x : %f, pos y : %f", p.x, p.y);
        // Closed before the throw, so no second ball can be aimed until the state is opened again.
        // A release at a height of 70 or less throws nothing and leaves aiming open.
        m_touchState = false;
        m_ui->moveToBall();
    }
    m_ui->setGuideLineVisible(false);
}
