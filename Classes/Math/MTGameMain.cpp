/*
 * Runs a math round from building to time up, between the keypad shell, the HUD, the blackboard
 * and the keyboard. Create builds the player and resets the state, onStartReady adds the
 * blackboard and keys, and StartGame opens play. A tapped key enters at onKey, is judged against
 * the active question, changes score, combo and fever, and only then moves the blackboard on. The
 * keys for the next question follow later, when the keyboard's clear timeline has ended and it
 * calls showKeys. m_state gates all this: answers count only in kPlaying.
 */
#include "Classes/Math/MTGameMain.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/Keypad/KPGameLayer.h"
#include "Classes/Math/MTBlackboardLayer.h"
#include "Classes/Math/MTKeyLayer.h"
#include "Classes/Math/MTKeyboardLayer.h"
#include "Classes/Math/MTPlayer.h"
#include "Classes/Math/MTQuesionGenerator.h"
#include "Classes/Math/MTQuestion.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"

#include "engine/actions/Actions.h"
#include "engine/base/Number.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"

#include <cstdint>
#include <cstdio>

MTGameMain* g_mtGameMain = nullptr;

namespace {

constexpr int kEffectMiss = 0;
constexpr int kEffectPang = 2;
constexpr int kEffectFeverBase = 9;
constexpr int kEffectBonus = 19;

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

} // namespace

// --- construction ---

MTGameMain* MTGameMain::create() {
    auto* main = new MTGameMain();
    // The qualified call runs the base layer's init alone; the round's content is built later by
    // Create.
    if (!main->eng::Layer::init()) {
        delete main;
        return nullptr;
    }
    main->autorelease();
    return main;
}

MTGameMain::MTGameMain() : KPQuizMain(kGameType, 550) {
    // Set in the constructor so that the blackboard, keyboard and keys, built later, can reach the
    // round through it.
    g_mtGameMain = this;
    questionGenerator_.load();
}

MTGameMain::~MTGameMain() {
    // These three are retained here and may be held elsewhere too, so their actions and schedules
    // are stopped before the references go.
    for (eng::Node* n : {static_cast<eng::Node*>(m_keyboard), static_cast<eng::Node*>(m_blackboard),
                         static_cast<eng::Node*>(m_player)})
        if (n) {
            n->stopAllActions();
            n->unscheduleAllSelectors();
        }
    eng::safeRelease(m_keyboard);
    eng::safeRelease(m_blackboard);
    eng::safeRelease(m_player);
    // Another round's constructor may already have taken the pointer over; clearing it then would
    // cut off the new round.
    if (g_mtGameMain == this) g_mtGameMain = nullptr;
}

bool MTGameMain::Create() {
    CreateCache();
    m_player = MTPlayer::create();
    if (m_player) {
        addChild(m_player);
        m_player->setPosition(eng::Point(240, 220));
        m_player->retain();
    }
    createSigns();
    if (g_GameUILayer) g_GameUILayer->setGameLayer2(this, GetGameLayer());
    Reset();
    return true;
}

void MTGameMain::Reset() {
    scheduleReadyforgame();
    eng::Random::seedFromClock();
    m_state = kWaiting;
    m_score = 0;
    if (g_GameUILayer) g_GameUILayer->setScore(0, true);
    m_feverLevel = 0;
    m_comboStep = 0;
    m_comboCount = 0;
    m_feverGauge = 0;
    m_feverDecreaseTime = 0;
    initGameTimer(cGameTimer::kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    if (KPGameLayer* shell = GetGameLayer()) {
        shell->setTime(60, 60);
        shell->setScore(0);
        shell->setFeverZero();
        shell->setMissUiPos(eng::Point(winSize().width / 2, winSize().height / 5 + 80));
    }
}

// --- the start ---

void MTGameMain::onStartReady() {
    m_shieldCount = GetShieldCount();
    m_zunkBonus = GetInitialZunkCount();
    // Grants three key sets with a single key each; getKeySize uses them up.
    if (g_Account.getItemEffect(kEasyKeyEffect) != 0) m_easyKeyCount = kEasyKeySets;
    if (!m_blackboard) {
        m_blackboard = MTBlackboardLayer::create();
        if (m_blackboard) {
            m_blackboard->retain();
            addChild(m_blackboard);
            m_blackboard->setPosition(eng::Point(240, 560));
        }
    }
    if (!m_keyboard) {
        m_keyboard = MTKeyboardLayer::load(this);
        if (m_keyboard) {
            m_keyboard->retain();
            addChild(m_keyboard);
        }
    }
    // The start waits for the tutorial to close if one is shown, otherwise it follows after 0.1 s.
    // The casts pick the overload: the one without arguments for the callback, the one with dt for
    // the scheduler.
    if (g_GameUILayer && g_GameUILayer->showTutorial(true, true))
        g_GameUILayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(&MTGameMain::ReadyGame));
    else
        scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&MTGameMain::ReadyGame), 0.1f);
}

void MTGameMain::StartGame(eng::Node*) {
    PlaySFX(kEffectGo, 1);
    // Must come before keys are used: onKey drops taps and the keyboard ignores the end of its
    // timelines while the state is not kPlaying.
    m_state = kPlaying;
    setKeys();
    updateFeverDecreaseTime();
    KPGameLayer* shell = GetGameLayer();
    if (shell) shell->PlayBGM();
    updateHint();
    // Skipped on the first start and run on later ones, such as the start after a continue.
    if (m_startedBefore && shell) shell->setMainScheduler();
    m_startedBefore = true;
}

// --- frames and the clock ---

void MTGameMain::FrameMove(float dt) {
    // Holds the clock before the go sign and again during the ready signs of a continue.
    if (m_state == kWaiting) return;
    Update(dt);
    updateTime(dt);
}

void MTGameMain::onTimeUp(float) {
    // Set before the keyboard is touched: resetTimeExtend plays a clear timeline, and its end
    // would bring up new keys if the round still counted as playing.
    m_state = kTimeUp;
    unscheduleAllSelectorsRecure();
    if (m_keyboard) m_keyboard->resetTimeExtend(getKeySize());
    if (KPGameLayer* shell = GetGameLayer()) shell->TimeOut(m_score);
}

// Prepares the continue after time up. The HUD is given level 2 at 100 percent, while the round
// itself goes on at level 3 with an empty gauge. The state returns to kWaiting until StartGame
// runs again.
void MTGameMain::onGameExtended() {
    m_feverLevel = 2;
    if (g_GameUILayer) {
        g_GameUILayer->setFeverPercent(100, 2);
        g_GameUILayer->setFeverMode(2, false);
    }
    m_feverGauge = 0;
    m_feverLevel = 3;
    m_state = kWaiting;
    if (m_player) m_player->resetTimeExtend();
    if (m_keyboard) m_keyboard->setAnimation(1);
    // Questions are drawn for the combo count, so play resumes at that difficulty input: the first
    // right answer raises it to 21 and the next draw asks for 21.
    m_comboCount = kContinueCombo;
    ready(0);
}

// --- answers and scoring ---

void MTGameMain::onKey(const std::string& text, MTKeyLayer* key) {
    if (m_state != kPlaying || !m_blackboard || !m_blackboard->isQuestion()) return;
    MTQuestion* q = m_blackboard->getActiveQuesion();
    if (!q) return;   // an empty pool: nothing to answer
    int value = eng::number::leadingInt(text);
    // A shield turns a wrong key into the right answer. With answer 12, a tap on "15" and two
    // shields, one shield is left, value becomes 12 and key moves to the visible "12" key, so the
    // mark and the points appear there. If no visible key shows the answer, the tapped key is
    // kept.
    if (value != q->getAnswer() && m_shieldCount > 0) {
        --m_shieldCount;
        if (KPGameLayer* shell = GetGameLayer()) shell->showShield();
        value = q->getAnswer();
        char answer[16];
        std::snprintf(answer, sizeof answer, "%d", value);
        if (m_keyboard) {
            if (MTKeyLayer* answerKey = m_keyboard->getKeyLayer(answer)) key = answerKey;
        }
    }
    const bool correct = value == q->getAnswer();
    if (correct) {
        correctQuesion(text, key, q->isBonus());
        if (m_player) m_player->setAnimation("rhythm_good");
    } else {
        wrongQuesion(text, key);
        if (m_player) m_player->setAnimation("rhythm_fail");
    }
    // Comes after scoring, since correctQuesion still reads the sign of the answered question and
    // the next draw uses the updated combo count.
    m_blackboard->setFigureOut(correct);
    updateHint();
}

void MTGameMain::correctQuesion(const std::string&, MTKeyLayer* key, bool bonus) {
    // Played before AddCombo, so the count excludes this answer. Outside fever the effects cycle
    // through eight: the first right answer plays 2 and a count of 9 plays 2 + 1 = 3. In fever
    // level 2 the effect is 2 + 9 = 11.
    PlaySFX(m_feverLevel == 0 ? kEffectPang + m_comboCount % 8 : m_feverLevel + kEffectFeverBase, 1);
    MTQuestion* q = m_blackboard ? m_blackboard->getActiveQuesion() : nullptr;
    const bool signBonus = q && (q->getSign() == MTQuestion::kMul || q->getSign() == MTQuestion::kDiv);
    AddCombo(key, bonus, signBonus);
    if (key) key->setStatus(MTKeyLayer::kRight);
    if (m_keyboard) m_keyboard->showClearEffect();
    clearKeys();
}

void MTGameMain::wrongQuesion(const std::string&, MTKeyLayer* key) {
    PlaySFX(kEffectMiss, 2);
    ResetCombo();
    if (key) key->setStatus(MTKeyLayer::kWrong);
    clearKeys();
}

void MTGameMain::AddCombo(MTKeyLayer* key, bool questionBonus, bool signBonus) {
    if (g_GameUILayer) g_GameUILayer->increaseCombo(eng::Point(408, 426));
    // The row's values are in points and a step is worth 100. A start of 300 and a unit of 100
    // give steps 3, 4, 5 and so 300, 400, 500 points. The division drops anything below 100.
    m_comboStep = saturatingAdd(m_comboStep, (m_comboStep == 0 ? m_balance.score_start : m_balance.score_unit) / 100);
    ++m_comboCount;
    bool zunkBonusAnswer = false;
    // The bonus steps from the account go into the first right answer of the round and are then
    // used up.
    if (m_zunkBonus != 0) {
        m_comboStep = saturatingAdd(m_comboStep, m_zunkBonus);
        m_zunkBonus = 0;
        zunkBonusAnswer = true;
    }
    // Read before increateFever below, so an answer that raises the fever is still scored at the
    // old level.
    const int multiplier = getMagPoint(m_feverLevel);
    // A step below 1 comes only from a row with negative steps: it scores nothing.
    const int points = stepPoints(m_comboStep);
    m_score += scaled(multiplier, points);
    updateFeverGage();
    if (m_keyboard) m_keyboard->showZunkPoint(points, multiplier, zunkBonusAnswer, key, signBonus);
    if (zunkBonusAnswer && g_GameUILayer) g_GameUILayer->playBonusEffect();
    if (questionBonus) {
        // Question and sign bonuses are added as they are, without the fever multiplier.
        m_score += static_cast<unsigned>(getQuesionBonus());
        PlaySFX(kEffectBonus, 1);
    }
    if (signBonus) m_score += static_cast<unsigned>(getSignBonus());
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
    const int before = m_feverLevel;
    increateFever();
    // The call is left out only when the fever was at level 3 before this answer and still is.
    if (!(before == m_feverLevel && m_feverLevel == 3)) updateFeverDecreaseTime();
}

void MTGameMain::ResetCombo() {
    // With no combo steps there is nothing to break: a second miss in a row shows no combo break
    // and does not call endFever again.
    if (m_comboStep == 0) return;
    m_comboStep = 0;
    m_comboCount = 0;
    const eng::Rect rect = GetRect();
    if (g_GameUILayer) {
        g_GameUILayer->setMissUiPos(
            eng::Point(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2 + 80));
        g_GameUILayer->setComboBreak();
    }
    endFever();
}

// --- keys and hint ---

int MTGameMain::getKeySize() {
    if (m_easyKeyCount > 0) {
        --m_easyKeyCount;
        return 1;
    }
    MTQuestion* q = m_blackboard ? m_blackboard->getActiveQuesion() : nullptr;
    const int level = q ? q->getLevel() : 0;
    return level < questionGenerator_.getKeypluslevel() ? 2 : 3;
}

void MTGameMain::setKeys() {
    if (!m_keyboard) return;
    MTQuestion* q = m_blackboard ? m_blackboard->getActiveQuesion() : nullptr;
    std::vector<std::string> keys;
    // getKeySize is called only when there is a question, so an empty blackboard costs no easy
    // set.
    if (q) q->getKeys(keys, static_cast<unsigned>(getKeySize()));
    m_keyboard->setKeys(keys);   // no question: no keys shown
}

void MTGameMain::showKeys() {
    // The texts go in first because the keyboard picks its show timeline by the number of keys
    // last set.
    setKeys();
    if (m_keyboard) m_keyboard->showKeys();
}

void MTGameMain::clearKeys() {
    if (m_keyboard) m_keyboard->clearKeys();
}

void MTGameMain::updateHint() {
    // Dropping the pending hint restarts the full delay, so a hint due for the previous question
    // does not fire early on the next.
    unschedule(static_cast<eng::SEL_SCHEDULE>(&MTGameMain::onHint));
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&MTGameMain::onHint), kHintDelay);
}

void MTGameMain::onHint(float) {
    MTQuestion* q = m_blackboard ? m_blackboard->getActiveQuesion() : nullptr;
    if (q && m_keyboard) m_keyboard->onHint(q->getAnswer());
}
