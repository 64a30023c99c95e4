/*
 * Runs a round in which the player taps the numbered cards of a four-column board in rising order.
 * The first entry builds the nodes, reads the balance row and resets the round; setGameState then
 * leads from ready over go to play, where UpdateTimer drives hint, fever and clock. A touch goes
 * through CheckTouch to Correct, Miss or LineUp; a correct one runs on through combo, score and
 * fever gauge to MakeReverse, which may deal again. They share m_nextNumber: deals count from it,
 * taps are compared with it and the hint looks for it.
 */
#include "Classes/numberZunk/NBGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/numberZunk/NBHintNum.h"
#include "Classes/numberZunk/NBNumCard.h"
#include "Classes/numberZunk/NBPlayer.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <cstdint>

namespace {

// Entries are addressed by position: playSound passes on just an index into this preloaded list,
// so the order has to match the kSnd constants.
const char* const kSounds[NBGameLayer::kSoundCount] = {
    "E_READY", "E_GO", "E_LAST_COUNT", "E_GAMEOVER", "E_MISS", "Pang-01",
    "Pang-fever", "Pang-fever_02", "Pang-fever_03", "E_BLOCK_02", "V_BONUS", "E_Hint"};

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
eng::Point feverTextPoint() { return eng::Point(winSize().width / 2, winSize().height / 3 + 100); }

// A number past the last one shows as a blank.
int shown(int n) { return n > NBGameLayer::kLastNumber ? 0 : n; }

} // namespace

NBGameLayer::NBGameLayer() : cTapBoardRound(kGameType, feverTextPoint()) {}

const char* NBGameLayer::soundName(int index) { return index >= 0 && index < kSoundCount ? kSounds[index] : nullptr; }

// Cells run row by row from the top left while y grows upwards, hence the 3 - cell / 4. Cell 6 is
// column 2 of the second row from the top: x is 2 * kCellSize + 64 and y is 2 * kCellSize + 133.
eng::Point NBGameLayer::cellPosition(int cell) {
    return eng::Point((cell % 4) * kCellSize + 64, (3 - cell / 4) * kCellSize + 133);
}

NBGameLayer::~NBGameLayer() {
    cSound::unloadEffect();
    for (int i = 0; i < kCells; ++i) {
        eng::safeRelease(m_firstEffects[i].animationManager);
        eng::safeRelease(m_secondEffects[i].animationManager);
        eng::safeRelease(m_clearEffects[i].animationManager);
    }
    eng::safeRelease(m_background.animationManager);
    eng::safeRelease(m_bonus.animationManager);
    // Cleared just when it is still this round, so that a timer set by another round is not taken
    // away and no pointer to the freed layer stays behind.
    if (g_GameUILayer && g_GameUILayer->getGameTimer() == this) g_GameUILayer->setGameTimer(nullptr);
}

bool NBGameLayer::init() {
    if (!cTapBoardRound::init()) return false;
    m_board.reserve(kCells);
    return true;
}

void NBGameLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// --- building ---

void NBGameLayer::onEnter() {
    // A later entry of the same layer keeps its nodes and runs just the base's entry. On the first
    // one build calls the base's onEnter itself, and ResetStage comes last because it needs the
    // cards from build and the thresholds from LoadBallanceTable.
    if (m_built) {
        cTapBoardRound::onEnter();
        return;
    }
    m_built = true;
    build();
    LoadBallanceTable();
    ResetStage();
}

void NBGameLayer::build() {
    EnsureSounds();
    cSound::setVolume(0.5f, 1.0f);
    addOptSpriteFramesWithFile("game_tps/gm_ui.plist");
    // The board and bonus files below name frames of the cards' sheet, which the cards add later.
    addOptSpriteFramesWithFile("game_tps/number.plist");

    createCues();

    cTapBoardRound::onEnter();
    setTouchEnabled(true);

    // The card layout is cached here because the loop below builds one card per cell from it.
    g_CCBIDataManager.cacheData("game_ccb/number.ccbi");
    g_CCBIDataManager.cacheData("game_ccb/number_hint.ccbi");
    m_background.node = g_CCBIDataManager.load("game_ccb/number_bg.ccbi", this, &m_background.animationManager);
    if (m_background.node) addChild(m_background.node);
    m_bonus.node = g_CCBIDataManager.load("game_ccb/number_bonus.ccbi", this, &m_bonus.animationManager);
    if (m_bonus.node) addChild(m_bonus.node, 2);
    m_bonus.SetVisible(false);

    m_player = NBPlayer::create();
    if (m_player) {
        addChild(m_player, 1);
        m_player->setPosition(eng::Point(90, 550));
        m_player->setAnchorPoint(eng::Point(0, 0));
        m_player->setScale(0.5f);
        m_player->setVisible(true);
        m_player->SetAni(0);
    }

    if (g_GameUILayer) g_GameUILayer->setNextGoalScore(g_GameScoreRank.getBestScore());

    eng::CCBAnimationManager* manager = nullptr;
    m_hintNum = dynamic_cast<NBHintNum*>(g_CCBIDataManager.loadbyCache("game_ccb/number_hint.ccbi", this, &manager,
                                                                     "NBHintNum", NBHintLoader::loader()));
    if (!m_hintNum) {
        eng::log("NBGameLayer: game_ccb/number_hint.ccbi gives no widget; a bare one stands in");
        m_hintNum = NBHintNum::create();
    }
    // The widget gets the manager before the reference handed out by the load is dropped; the
    // other order could free the manager too early. The cards below do the same.
    m_hintNum->SetAniMgr(manager);
    eng::safeRelease(manager);
    m_hintNum->setPosition(eng::Point(250, 620));
    m_hintNum->setContentSize(eng::Size(kCellSize, kCellSize));
    m_hintNum->SetDelegate();
    m_hintNum->SetAni(0);
    addChild(m_hintNum, 0);

    for (int i = 0; i < kCells; ++i) {
        const eng::Point at = cellPosition(i);
        manager = nullptr;
        auto* card = dynamic_cast<NBNumCard*>(
            g_CCBIDataManager.loadbyCache("game_ccb/number.ccbi", this, &manager, "NBNumCard", NBCardLoader::loader()));
        if (!card) {
            // A bare card still plays: it has its flags and a hit circle, only no art.
            eng::log("NBGameLayer: game_ccb/number.ccbi gives no card; a bare card stands in");
            card = NBNumCard::create();
        }
        card->SetAniMgr(manager);
        eng::safeRelease(manager);
        card->setPosition(at);
        card->setContentSize(eng::Size(kCellSize, kCellSize));
        card->SetClicked(false);
        // A provisional number, like the i + 1 put in m_board below: InitCard deals the real ones
        // when ResetStage runs.
        card->SetNumber(i);
        addChild(card, 0);
        m_cards[i] = card;
        m_board.push_back(i + 1);

        m_scoreFonts[i] = cScoreFont::create();
        if (m_scoreFonts[i]) {
            m_scoreFonts[i]->setPosition(eng::Point(at.x, at.y + 87));
            addChild(m_scoreFonts[i]);
        }
    }
    // The cards' effects show only in play: they are read over the ready screen's frames.
    m_effectsLoaded = 0;
    // Each call of loadEffect reads one effect file, and its result tells whether more are left.
    // Whatever is still open when play starts is dealt with by the finish call in kNBStart.
    cPoolFill::start(this, [this] { return loadEffect(); });
}

bool NBGameLayer::loadEffect() {
    if (m_effectsLoaded >= kCells * 3) return false;
    // The counter splits into a cell and one of its three effects: 7 gives cell 2 and kind 1, the
    // number_2nd_eff file. It goes up before the load, so a file that gives no node is passed over
    // and not tried again; showEffect checks for the null node.
    const int cell = m_effectsLoaded / 3, kind = m_effectsLoaded % 3;
    ++m_effectsLoaded;
    static const char* const kFiles[3] = {"game_ccb/number_1st_eff.ccbi", "game_ccb/number_2nd_eff.ccbi",
                                          "game_ccb/number_clear_eff.ccbi"};
    sCCBINode* effects[3] = {&m_firstEffects[cell], &m_secondEffects[cell], &m_clearEffects[cell]};
    sCCBINode& effect = *effects[kind];
    effect.node = g_CCBIDataManager.load(kFiles[kind], this, &effect.animationManager);
    if (effect.node) addChild(effect.node, 1);
    effect.SetVisible(false);
    return m_effectsLoaded < kCells * 3;
}

void NBGameLayer::onExit() {
    cTapBoardRound::onExit();
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    for (int i = 0; i < kCells; ++i) {
        eng::safeRelease(m_firstEffects[i].animationManager);
        eng::safeRelease(m_secondEffects[i].animationManager);
        eng::safeRelease(m_clearEffects[i].animationManager);
    }
}

void NBGameLayer::LoadBallanceTable() {
    // The quiz default stands in for a missing row and for thresholds below 1 (logged there);
    // a fever time or a hint delay that is not positive would end a level or flash at once.
    const cBalanceTable::sBalanceData row = g_BalanceTable.getQuizData(kGameType);
    const cBalanceTable::sBalanceData fallback = cBalanceTable::quizDefault();
    for (int i = 0; i < 4; ++i) {
        m_feverMag[i] = row.fever_mag[i];
        m_feverThresholds[i] = row.fever_combo[i];
        m_feverTimes[i] = static_cast<float>(row.fever_time[i]);
        // Entry 0 may stay at zero, because FeverTimeUpdate reads the times of levels 1 to 3 only.
        if (i > 0 && m_feverTimes[i] <= 0) {
            eng::log("NBGameLayer: fever_time[%d] of game %d is %d; %d is used", i, kGameType, row.fever_time[i],
                     fallback.fever_time[i]);
            m_feverTimes[i] = static_cast<float>(fallback.fever_time[i]);
        }
    }
    m_scoreUnit = row.score_unit;
    m_bonusValue = row.getBonusValue(0);
    m_hintDelay = row.getBonusTime(0);
    // The negated comparison also catches NaN, which a plain "<= 0" would let through.
    if (!(m_hintDelay > 0)) {
        eng::log("NBGameLayer: no positive hint delay for game %d; %.1f s is used", kGameType, kDefaultHintDelay);
        m_hintDelay = kDefaultHintDelay;
    }
}

// --- reset and start ---

void NBGameLayer::ResetStage() {
    m_gameState = kNBReady;
    // Runs from the scheduler and not inside this call, so the rest of the reset is done first.
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&NBGameLayer::readyforgameLater), 0);
    m_score = 0;
    m_scoreStep = 0;
    m_feverElapsed = 0;
    m_feverExpired = false;
    m_feverDecay = 0;
    m_hintSound = 0;
    m_hintBlink = 0;
    m_hintIdle = 0;
    m_hintActive = false;
    m_dealCount = 0;
    m_lineUpActive = false;
    m_hintSoundPlayed = false;
    m_lineUpCard = -1;
    // Has to be set before InitCard, which numbers the board from it.
    m_nextNumber = 1;
    eng::Random::seedFromClock();
    m_hintNum->SetFirstNum(1);
    m_hintNum->SetSecondNum(2);
    m_hintNum->SetThirdNum(1);
    m_background.SetAni("Default Timeline", false);
    if (g_GameUILayer) g_GameUILayer->setScore(0, true);
    m_feverThreshold = m_feverThresholds[0];
    m_feverCount = 0;
    InitCard();
    initGameTimer(cGameTimer::kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    setFeverState(0);
    if (g_GameUILayer) g_GameUILayer->resetStage();
    // The frame update stays off until kNBStart schedules it again, so neither the hint nor the
    // fever time moves during the ready and go cues.
    unschedule(static_cast<eng::SEL_SCHEDULE>(&NBGameLayer::UpdateTimer));
}

// Deals the opening board. Unlike dealBoard it puts each card on the first face whatever it showed
// before, clears the touch marks and leaves m_dealCount alone, so this board does not count as a
// deal.
void NBGameLayer::InitCard() {
    MakeRandomBoard();
    for (int i = 0; i < kCells; ++i) {
        NBNumCard* card = m_cards[i];
        card->SetClicked(false);
        card->SetFliped(false);
        card->SetNumber(m_board[i]);
        card->SetCardColor(kNBFirstFace);
        card->SetAni(0);
        card->SetLineUp(false);
    }
}

// Takes the sixteen numbers from m_nextNumber on and shuffles them: 1 gives 1 to 16. Numbers past
// kLastNumber become 0, a blank; with five numbers left the board holds those five and eleven
// zeros.
void NBGameLayer::MakeRandomBoard() {
    m_board.assign(kCells, 0);
    for (int i = 0; i < kCells; ++i) m_board[i] = m_nextNumber + i < kLastNumber + 1 ? m_nextNumber + i : 0;
    eng::randomShuffle(m_board);
}

void NBGameLayer::onStartReady() {
    m_combo = 0;
    m_startBonus = g_Account.getStartZunk();
    // Turned into extra points for the first hit: 3 gives 200, while 1 gives 0, which AddScore
    // takes as no bonus.
    if (m_startBonus > 0) m_startBonus = m_startBonus * 100 - 100;
    m_shields = g_Account.getShieldCount();
    // With this effect the shuffled opening board is replaced by one in snake order. The line-up
    // mark makes Correct play the clear effect for these cards.
    if (g_Account.getItemEffect(kLineUpEffect) != 0) {
        LineUpZigWidth();
        for (int i = 0; i < kCells; ++i) {
            m_cards[i]->SetLineUp(true);
            m_cards[i]->SetAni(2);
            m_cards[i]->SetCardColor(kNBLineUpFace);
            m_cards[i]->SetNumber(m_board[i]);
            m_cards[i]->SetFliped(false);
        }
    }
    // When a tutorial is shown the countdown waits: ready is then run by the close callback, or by
    // ccTouchBegan when a touch closes the tutorial.
    if (g_GameUILayer && g_GameUILayer->showTutorial(true, true))
        g_GameUILayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(&NBGameLayer::ready));
    else
        ready();
}

void NBGameLayer::ready() {
    if (g_GameUILayer) g_GameUILayer->gameStart();
    setGameState(kNBReady);
}

// Ready and go each start a cue that is given the state to follow, and start enters play by a
// nested call. m_gameState is written first, so after the nested call kNBPlaying is the value that
// stays.
void NBGameLayer::setGameState(int state) {
    m_gameState = state;
    eng::Director* director = eng::Director::getInstance();
    switch (state) {
    case kNBReady:
        playSound(kSndReady, 1);
        setTouchEnabled(false);
        director->setMultiTouch(false);
        runCue(m_readySprite, kNBGo);
        break;
    case kNBGo:
        playSound(kSndGo, 1);
        runCue(m_goSprite, kNBStart);
        break;
    case kNBStart:
        // From here on a hit can ask for the effect of any cell, so the filling begun in build has
        // to be finished before play.
        cPoolFill::finish(this);
        m_readySprite->setVisible(false);
        m_goSprite->setVisible(false);
        setGameState(kNBPlaying);
        schedule(static_cast<eng::SEL_SCHEDULE>(&NBGameLayer::UpdateTimer));
        PlayBGM();
        setTouchEnabled(false);
        setTouchEnabled(true);
        director->setMultiTouch(true);
        break;
    case kNBGameOver:
        // Stops UpdateTimer and whatever else this layer has scheduled, so no frame update changes
        // the score after it is handed over.
        unscheduleAllSelectors();
        setTouchEnabled(false);
        if (g_GameUILayer) g_GameUILayer->gameOver(kGameType, m_score);
        break;
    default:
        break;
    }
}

void NBGameLayer::setGameStateReady(float) { setGameState(kNBReady); }


void NBGameLayer::onTimeUp(float) { GameOver(); }

void NBGameLayer::GameOver() { setGameState(kNBGameOver); }

// The round goes on with its board, score and combo; the fever is set to level 3 with its whole
// time ahead. Ready and go run again without ResetStage, and kNBStart schedules the frame update
// that the game over had stopped.
void NBGameLayer::onGameExtended() {
    m_feverElapsed = 0;
    m_feverExpired = false;
    m_feverLevel = 3;
    if (g_GameUILayer) {
        g_GameUILayer->setFeverMode(2, false);
        g_GameUILayer->setFeverPercent(100, 2);
    }
    setGameStateReady(0);
}

// --- touches ---

bool NBGameLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    // Returning false leaves the touch unclaimed, so no move or end follows for it. In play a card
    // is handled on touch down, not on release. A touch that closes the forced tutorial starts the
    // countdown and does not reach the board.
    if (eng::Director::getInstance()->isPaused()) return false;
    if (g_GameUILayer && g_GameUILayer->isShowTutorialForce()) {
        if (g_GameUILayer->closeTutorial(true)) ready();
        return true;
    }
    if (g_GameUILayer && g_GameUILayer->isPauseTutorial()) return false;
    if (m_gameState == kNBPlaying) CheckTouch(convertToNodeSpace(touch->getLocation()));
    return true;
}

void NBGameLayer::ccTouchMoved(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return;
    if (g_GameUILayer && (g_GameUILayer->isShowTutorialForce() || g_GameUILayer->isPauseTutorial())) return;
    // The same check as on touch down, so a finger drawn across the board plays the cards it
    // passes.
    if (m_gameState == kNBPlaying) CheckTouch(convertToNodeSpace(touch->getLocation()));
}

void NBGameLayer::ccTouchEnded(eng::Touch*, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return;
    if (g_GameUILayer && (g_GameUILayer->isShowTutorialForce() || g_GameUILayer->isPauseTutorial())) return;
    // Takes down the marks that keep CheckTouch from handling a card twice, so a missed card can
    // be tapped again.
    for (NBNumCard* card : m_cards) card->SetClicked(false);
}

// The order of the tests matters: a marked card is passed over, a flipped one ends the touch, and
// the line-up card acts before its number is compared. A wrong card counts as a miss only while a
// combo runs; with m_combo at 0 it is ignored.
void NBGameLayer::CheckTouch(const eng::Point& point) {
    for (int i = 0; i < kCells; ++i) {
        if (!m_cards[i]->IsTouchIn(point, false) || TouchCheck(i)) continue;
        if (FlipCheck(i)) return;   // this touch handled the card already
        if (i == m_lineUpCard && m_lineUpActive) {
            m_cards[i]->SetClicked(true);
            // LineUp reads m_lineUpCard to pick that card's animation, so the index is dropped
            // only afterwards. The mark set above outlasts the renumbering and keeps the same
            // touch from playing the card's new number.
            LineUp();
            m_hintIdle = 0;
            m_hintSound = 0;
            m_lineUpActive = false;
            m_lineUpCard = -1;
            return;
        }
        if (CheckAnswer(i)) {
            // Zeroed before MakeReverse, which sets the idle time to 1 when it deals; the other
            // order would lose that head start.
            m_hintIdle = 0;
            m_hintSound = 0;
            Correct(i);
            MakeReverse();
        } else if (m_combo > 0) {
            Miss(i);
        }
    }
}

bool NBGameLayer::CheckAnswer(int cell) const { return m_cards[cell]->GetNumber() == m_nextNumber; }
bool NBGameLayer::FlipCheck(int cell) const { return m_cards[cell]->GetFliped(); }
bool NBGameLayer::TouchCheck(int cell) const { return m_cards[cell]->GetClicked(); }

bool NBGameLayer::CheckAllFlip() const {
    for (const NBNumCard* card : m_cards)
        if (!card->GetClicked()) return false;
    return true;
}

// --- numbers ---

void NBGameLayer::showEffect(sCCBINode& effect, int cell) {
    if (effect.node) effect.node->setPosition(m_cards[cell]->getPosition());
    effect.SetVisible(true);
    effect.SetAni("Default Timeline", false);
}

void NBGameLayer::Correct(int cell) {
    NBNumCard* card = m_cards[cell];
    // Cards of a line-up use the clear effect and move the player only from the left column (cells
    // 0, 4, 8 and 12); the others choose by odd or even number. The number is therefore read
    // before it is set to 0 below.
    if (card->GetLineUp()) {
        showEffect(m_clearEffects[cell], cell);
        card->SetLineUp(false);
        if (cell % 4 == 0 && m_player) m_player->SetAni(1);
    } else if (card->GetNumber() % 2 != 0) {
        showEffect(m_firstEffects[cell], cell);
        if (m_player) m_player->SetAni(2);
    } else {
        showEffect(m_secondEffects[cell], cell);
        if (m_player) m_player->SetAni(3);
    }
    card->SetClicked(true);
    card->SetFliped(true);
    card->SetNumber(0);
    // While the hint's animation runs it shows the number just hit and the next one. Hitting 5
    // sets first 5 and second 6, then third 7 after the increment; AnswerUpdate later moves the
    // first two on to 6 and 7.
    if (!m_hintNum->GetAniFinish()) {
        m_hintNum->SetFirstNum(m_nextNumber);
        m_hintNum->SetSecondNum(shown(m_nextNumber + 1));
    }
    m_hintNum->SetAni(1);
    ++m_nextNumber;
    m_hintNum->SetThirdNum(shown(m_nextNumber + 1));
    AddCombo(cell);
}

void NBGameLayer::AnswerUpdate(float) {
    // Polled every frame. The finish flag is taken down at once, so one finished animation moves
    // the numbers on once.
    if (!m_hintNum->GetAniFinish()) return;
    m_hintNum->SetAniFinish(false);
    m_hintNum->SetFirstNum(m_nextNumber);
    m_hintNum->SetSecondNum(shown(m_nextNumber + 1));
}

void NBGameLayer::AddCombo(int cell) {
    if (g_GameUILayer) g_GameUILayer->increaseCombo(eng::Point(392, 530));
    ++m_combo;
    ++m_feverCount;
    // Below level 3 each hit restarts the level's time, so steady hits hold the level. Level 3
    // runs out after its set time however well the player does.
    if (m_feverLevel != 3) m_feverElapsed = 0;
    static const int sounds[4] = {kSndPang, kSndFever1, kSndFever2, kSndFever3};
    // Sound and score use the level in force before this hit. The gauge is updated last, so a
    // level reached now counts from the next hit.
    playSound(sounds[m_feverLevel >= 0 && m_feverLevel < 4 ? m_feverLevel : 0], 1);
    AddScore(cell);
    updateFeverGage();
}

void NBGameLayer::AddScore(int cell) {
    const int multiplier = getFeverMultiplier(m_feverLevel);
    // The points of a hit grow by m_scoreUnit up to kMaxStep, and the start bonus is added once,
    // after the cap. With a unit of 10 and a bonus of 200 the first step is 210 and the second
    // 220, if the cap allows it.
    m_scoreStep = std::min(kMaxStep, m_scoreStep + m_scoreUnit);
    if (m_startBonus > 0) {
        m_scoreStep += m_startBonus;
        m_startBonus = 0;
        if (g_GameUILayer) {
            g_GameUILayer->setZunkPointPos(eng::Point(winSize().width / 2, winSize().height / 2 + 100), true);
            g_GameUILayer->showZunkBonus(eng::Point(240, 370), true);
        }
    }
    if (m_scoreFonts[cell])
        m_scoreFonts[cell]->Show(m_scoreStep, multiplier, false, cMainmenuLayer::getGameType(), false);
    // The multipliers are downloaded values: the product is taken in 64 bits.
    m_score += static_cast<unsigned>(static_cast<int64_t>(m_scoreStep) * multiplier);
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
}

// --- deals ---

void NBGameLayer::MakeReverse() {
    // This case is asked first because it also restarts the numbers: m_nextNumber has to be 1
    // before dealBoard numbers the cards from it. The bonus goes to the score as it is, without
    // the fever multiplier.
    if (Over48ResetCard()) {
        EffectClear();
        m_nextNumber = 1;
        m_hintIdle = 1.0f;
        if (m_player) m_player->SetAni(1);
        playSound(kSndBonus, 1);
        if (m_bonus.node) m_bonus.node->setPosition(eng::Point(0, 0));
        m_bonus.SetVisible(true);
        m_bonus.SetAni("Default Timeline", false);
        m_score += static_cast<unsigned>(m_bonusValue);
        if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
        dealBoard();
    } else if (CheckAllFlip()) {
        EffectClear();
        m_hintIdle = 1.0f;
        dealBoard();
    }
}

void NBGameLayer::dealBoard() {
    MakeRandomBoard();
    for (int i = 0; i < kCells; ++i) {
        NBNumCard* card = m_cards[i];
        card->SetLineUp(false);
        card->SetNumber(m_board[i]);
        // A card without a number text is marked as flipped, so CheckTouch drops touches on it.
        card->SetFliped(card->GetStringNumber().empty());
        // The two faces alternate from deal to deal, each change with its own animation. Cards
        // left from a line-up go back to the first face.
        switch (card->GetCardColor()) {
        case kNBFirstFace:
            card->SetAni(3);
            card->SetCardColor(kNBSecondFace);
            break;
        case kNBSecondFace:
            card->SetAni(4);
            card->SetCardColor(kNBFirstFace);
            break;
        default:
            card->SetAni(20);
            card->SetCardColor(kNBFirstFace);
            break;
        }
    }
    // True for the counts 2, 6 and 10: the third deal after a reset, and every fourth one after
    // that, brings a line-up card. The count goes up afterwards, so here it is the number of
    // earlier deals.
    if ((m_dealCount + 2) % 4 == 0) {
        m_lineUpActive = true;
        m_lineUpCard = eng::Random::rand() % kCells;
        m_cards[m_lineUpCard]->SetAni(16);
    } else {
        m_lineUpActive = false;
    }
    ++m_dealCount;
}

// Lays the numbers out as a snake, so that consecutive ones are neighbours. From 17 the rows are
// 17 18 19 20, then 24 23 22 21, then 25 26 27 28, then 32 31 30 29; what exceeds kLastNumber is
// blanked at the end.
void NBGameLayer::LineUpZigWidth() {
    m_board.assign(kCells, 0);
    const int n = m_nextNumber;
    for (int col = 0; col < 4; ++col) {
        m_board[0 + col] = n + col;
        m_board[4 + col] = n + 7 - col;
        m_board[8 + col] = n + 8 + col;
        m_board[12 + col] = n + 15 - col;
    }
    for (int& v : m_board)
        if (v > kLastNumber) v = 0;
}

void NBGameLayer::LineUp() {
    playSound(kSndLineUp, 1);
    LineUpZigWidth();
    // The whole board is numbered afresh from m_nextNumber, so cards already played come back into
    // use. The old face chooses the animation and so has to be read before kNBLineUpFace replaces
    // it.
    for (int i = 0; i < kCells; ++i) {
        NBNumCard* card = m_cards[i];
        card->SetLineUp(true);
        if (i == m_lineUpCard) card->SetAni(30);
        else if (card->GetCardColor() == kNBFirstFace) card->SetAni(5);
        else if (card->GetCardColor() == kNBSecondFace) card->SetAni(6);
        card->SetCardColor(kNBLineUpFace);
        card->SetNumber(m_board[i]);
        card->SetFliped(card->GetStringNumber().empty());
    }
}

// --- misses ---

void NBGameLayer::Miss(int cell) {
    NBNumCard* card = m_cards[cell];
    // Marked so that a finger resting on the card does not miss again with its next move.
    card->SetClicked(true);
    if (m_player) m_player->SetAni(4);
    resetCombo();
    // Faces 0, 1 and 2 give animations 10, 11 and 12; the clamp keeps any other value in that
    // range.
    card->SetAni(10 + std::min(std::max(card->GetCardColor(), 0), 2));
}

void NBGameLayer::resetCombo() {
    // A miss made when the time is already up ends the round and spends no shield.
    if (IsTimeOver()) {
        GameOver();
        return;
    }
    EffectClear();
    // A shield takes the whole miss: combo, step and fever stay as they are, and no miss sound is
    // played.
    if (m_shields > 0) {
        --m_shields;
        if (g_GameUILayer) g_GameUILayer->showShield(eng::Point(winSize().width / 2, winSize().height / 2));
        return;
    }
    m_combo = 0;
    m_scoreStep = 0;
    m_feverCount = 0;
    m_feverLevel = 0;
    m_feverThreshold = m_feverThresholds[0];
    m_gaugeFull = false;
    setFeverState(0);
    if (g_GameUILayer) {
        g_GameUILayer->setMissUiPos(eng::Point(240, 400));
        g_GameUILayer->setComboBreak();
    }
    playSound(kSndMiss, 1);
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(0, 0);
}

void NBGameLayer::EffectClear() {
    for (int i = 0; i < kCells; ++i) {
        m_firstEffects[i].SetVisible(false);
        m_secondEffects[i].SetVisible(false);
        m_clearEffects[i].SetVisible(false);
    }
}

// --- fever ---

void NBGameLayer::updateFeverGage() {
    // The gauge is drawn before the count is compared, so it shows the hit that fills it. The
    // count then starts again from 0, at level 3 too, where setNextFever changes nothing.
    showFeverGauge();
    if (m_feverCount >= m_feverThreshold) {
        m_feverCount = 0;
        setNextFever();
    }
}

void NBGameLayer::setNextFever() {
    if (m_feverLevel >= 3) return;
    setFeverState(m_feverLevel + 1);
}

void NBGameLayer::FeverTimeUpdate(float dt) {
    // The range check also guards the index into m_feverTimes. Level 0 does not expire, so the
    // count gathered there does not fade.
    if (m_feverLevel >= 1 && m_feverLevel <= 3) {
        m_feverElapsed += dt;
        m_feverExpired = m_feverElapsed >= m_feverTimes[m_feverLevel];
    } else {
        m_feverElapsed = 0;
        m_feverExpired = false;
    }
    // Level 3 drops to 0 in the frame its time is up, without the fading of the lower levels.
    if (m_feverLevel == 3) {
        if (m_feverExpired) {
            m_feverLevel = 0;
            setFeverState(0);
        }
        updateFeverGage();
        return;
    }
    // Below level 3 an expired level fades: the count loses one a second, and at 0 the level ends.
    // With a count of 3 and no hits that is the third step; a hit in between restarts the time and
    // stops the fading.
    m_feverDecay += dt;
    if (m_feverDecay < 1.0f) return;
    m_feverDecay = 0;
    if (m_feverExpired && m_feverCount != 0) --m_feverCount;
    if (m_feverCount <= 0 && m_feverExpired) {
        m_feverLevel = 0;
        setFeverState(0);
    }
    updateFeverGage();
}

// --- hint ---

void NBGameLayer::HintUpdate(float dt) {
    // The hint starts once m_hintDelay seconds have gone by since the last correct tap, or one
    // second less after a new deal. A miss does not restart the wait.
    m_hintActive = m_hintIdle >= m_hintDelay;
    if (!m_hintActive) m_hintSoundPlayed = false;
    m_hintIdle += dt;
    if (!m_hintActive) return;
    m_hintBlink += dt;
    m_hintSound += dt;
    int h = 0;
    for (int i = 0; i < kCells; ++i) {
        if (m_cards[i]->GetNumber() == m_nextNumber) {
            h = i;
            break;
        }
    }
    // Blinks at most once a second. If the wanted number lies on the waiting line-up card nothing
    // blinks, so that card keeps its own animation.
    if (m_hintBlink >= 1.0f && !(m_lineUpActive && h == m_lineUpCard)) {
        NBNumCard* card = m_cards[h];
        card->stopAllActions();
        card->SetAni(13 + std::min(std::max(card->GetCardColor(), 0), 2));
        // The sound comes with the first blink and is then held back; the last line of the method
        // releases it after three seconds, and the next blink plays it again.
        if (!m_hintSoundPlayed) {
            m_hintSound = 0;
            playSound(kSndHint, 1);
            m_hintSoundPlayed = true;
        }
        m_hintBlink = 0;
    }
    if (m_hintSound >= 3.0f) m_hintSoundPlayed = false;
}

// --- the frame ---

void NBGameLayer::UpdateTimer(float dt) {
    // The clock comes last, so hint and fever have had their step by the time it moves on.
    AnswerUpdate(dt);
    HintUpdate(dt);
    FeverTimeUpdate(dt);
    updateTime(dt);
}

void NBGameLayer::CreateSounds() {
    cSound::preloadBackgroundMusic("BGM_Match");
    cSound::preloadEffect(kSounds, kSoundCount);
}

// No track is named here: it relies on CreateSounds having preloaded the music.
void NBGameLayer::PlayBGM() { cSound::playBackgroundMusic(true); }

void NBGameLayer::playSound(int index, int flag) { cSound::playEffect(index, false, flag); }
