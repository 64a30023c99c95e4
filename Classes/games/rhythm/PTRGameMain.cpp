/*
 * Runs a call-and-answer round as a state machine: a lead-in, the dog's demonstration of a
 * pattern, the player's answer, a short result, then the next demonstration. FrameMove advances a
 * beat clock, and Update calls PhaseShift when a timed phase is over, while the answer phase ends
 * on a press or when time is up. Each turn's outcome goes through UpdateLevel, whose pattern level
 * and speed shape the next turn. The HUD and the sounds are reached through the parent layer, so
 * the round must be attached before Create.
 */
#include "Classes/games/rhythm/PTRGameMain.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/games/rhythm/PTRGameLayer.h"
#include "Classes/games/rhythm/PTRNote.h"
#include "Classes/games/rhythm/PTRNoteMaker.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr int kEffectLeft = 0;
constexpr int kEffectDogLeft = 2;
constexpr int kEffectMiss = 4;
constexpr int kEffectGood = 5;
constexpr int kEffectPang = 6;
// Fever levels start at 1, so the base lies one before the first fever sound: level 1 gives 14,
// level 3 gives 16.
constexpr int kEffectFeverBase = 13;
constexpr int kEffectHint = 17;
constexpr int kEffectReady = 18;
constexpr int kEffectGo = 19;

eng::Size win() { return eng::Director::getInstance()->getWinSize(); }

// The game's values when the table has no row for it.
cBalanceTable::sBalanceData builtInRow() {
    cBalanceTable::sBalanceData row;
    row.score_start = 100;
    row.score_unit = 50;
    const int mag[4] = {1, 2, 3, 5};
    for (int i = 0; i < 4; ++i) row.fever_mag[i] = mag[i];
    // Of these the round itself reads the first four: the wait before the first hint (3 s), the
    // wait between repeated hints (2 s), the share the speed item adds (0.2) and the base speed
    // (1.0).
    row.bonus_time = {3.0f, 2.0f, 0.2f, 1.0f, 0.1f, 0.25f, 0.4f};
    return row;
}

} // namespace

cBalanceTable::sBalanceData PTRGameMain::balanceFor(const cBalanceTable::sBalanceData* row) {
    const cBalanceTable::sBalanceData builtIn = builtInRow();
    if (!row) {
        eng::log("rhythm: no balance row for game %d; built-in values are used", kGameType);
        return builtIn;
    }
    // Changes go into a copy, so the table's own row keeps its values.
    cBalanceTable::sBalanceData data = *row;
    // Written as "not above 0" so that a NaN is refused too.
    if (!(data.getBonusTime(3) > 0)) {
        // A base speed of 0 or less never ends a demonstration, so the round would never end.
        eng::log("rhythm: base speed %.2f of game %d refused; %.2f is used", data.getBonusTime(3), kGameType,
                 builtIn.getBonusTime(3));
        // A short row is lengthened first, because writing entry 3 beyond the end of the vector
        // would be undefined.
        if (data.bonus_time.size() < 4) data.bonus_time.resize(4, 0.0f);
        data.bonus_time[3] = builtIn.getBonusTime(3);
    }
    return data;
}

PTRGameMain* PTRGameMain::create() {
    auto* main = new PTRGameMain();
    if (!main->init()) {
        delete main;
        return nullptr;
    }
    main->autorelease();
    return main;
}

PTRGameMain::PTRGameMain() { PTRNoteMaker::LoadDataFromFile(); }

PTRGameMain::~PTRGameMain() {
    // Only clears the HUD's timer while it is this round, so a timer set since then stays.
    if (g_GameUILayer && g_GameUILayer->getGameTimer() == this) g_GameUILayer->setGameTimer(nullptr);
}

// Climbs from the round to the HUD's main layer, the HUD and then the game layer. The result is
// null while that chain is incomplete, so callers check it.
PTRGameLayer* PTRGameMain::GetGameLayer() const {
    const eng::Node* main = getParent();
    const eng::Node* hud = main ? main->getParent() : nullptr;
    return hud ? dynamic_cast<PTRGameLayer*>(hud->getParent()) : nullptr;
}

// --- set-up ---

bool PTRGameMain::Create() {
    CreateCache();
    m_note = PTRNote::create();
    if (!m_note) return false;
    m_note->Create();
    addChild(m_note, 0);
    const eng::Point cue(win().width / 2, win().height / 3 + 15);
    for (eng::Sprite** s : {&m_readySprite, &m_goSprite}) {
        *s = eng::Sprite::createWithSpriteFrameName(s == &m_readySprite ? "ready.png" : "go.png");
        if (!*s) *s = eng::Sprite::create();   // the cue's timing still runs without its picture
        addChild(*s, 2);
        (*s)->setPosition(cue);
        (*s)->setOpacity(0);
    }
    // Comes last because it clears the beats through m_note, which must exist by then.
    Reset();
    return true;
}

// The bubble places' five scene files are read and kept by the first place built, behind the
// ready screen, with the places themselves.
void PTRGameMain::CreateCache() {
    eng::SpriteFrameCache::getInstance()->addOptSpriteFramesWithFile("game_tps/bubbles.plist", true);
    addOptSpriteFramesWithFile("game_tps_opt_x/bubbles_opt_x.plist");
}

void PTRGameMain::Reset() {
    m_balance = balanceFor(g_BalanceTable.getData(kGameType));
    PTRNoteMaker::setBalanceData(m_balance);
    m_beatClock = 0;
    // GetSpeedRateConst reads m_balance as well, so the row has to be in place first. With the
    // built-in row and the speed item this gives 1.0 * 1.2 = 1.2.
    m_speed = m_balance.getBonusTime(3) * GetSpeedRateConst();
    m_graceTime = kGrace;
    m_phase = kIdle;
    m_score = 0;
    if (g_GameUILayer) g_GameUILayer->setScore(0, true);
    m_feverLevel = 0;
    m_patternLevel = 0;
    m_turnFailed = false;
    m_ended = false;
    initGameTimer(cGameTimer::kRoundTime, static_cast<float>(GetExtendTime()));
    m_note->ResetBeats();
    if (PTRGameLayer* layer = GetGameLayer()) {
        layer->setTime(60, 60);
        layer->setScore(0);
        layer->setFeverZero();
        layer->setMissUiPos(eng::Point(win().width / 2, win().height / 5 + 80));
    }
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&PTRGameMain::readyforgameLater), 0);
}

void PTRGameMain::onStartReady() {
    initGameTimer(cGameTimer::kRoundTime, static_cast<float>(GetExtendTime()));
    m_startZunk = GetInitialZunkCount();
    m_hitValue = 0;
    m_shieldCount = GetShieldCount();
    // With a tutorial on screen the start waits for its close callback; otherwise it goes ahead at
    // once. Both ways lead to the same one-second delay before ReadyGame.
    if (g_GameUILayer && g_GameUILayer->showTutorial(true, true))
        g_GameUILayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(&PTRGameMain::StartReadyGameSchdule));
    else
        StartReadyGameSchdule();
}

void PTRGameMain::StartReadyGameSchdule() {
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&PTRGameMain::ReadyGame), 1.0f);
}

void PTRGameMain::ReadyGame(float) {
    if (g_GameUILayer) g_GameUILayer->gameStart();
    ready(0);
}

void PTRGameMain::ready(float) {
    if (PTRGameLayer* layer = GetGameLayer()) layer->PlaySFX(kEffectReady);
    m_readySprite->runAction(eng::Sequence::create(eng::FadeIn::create(0.5f), eng::FadeOut::create(1.0f), nullptr));
    // The ready picture is gone after 0.5 + 1.0 = 1.5 s. The go picture waits 2.5 s and fades in
    // for 0.1 s, so StartGame runs at 2.6 s, while go is still fully visible.
    m_goSprite->runAction(eng::Sequence::create(
        eng::DelayTime::create(2.5f), eng::FadeIn::create(0.1f),
        eng::CallFuncN::create(this, static_cast<eng::SEL_CallFuncN>(&PTRGameMain::StartGame)), eng::FadeOut::create(1.0f),
        nullptr));
}

void PTRGameMain::StartGame(eng::Node*) {
    PTRGameLayer* layer = GetGameLayer();
    if (layer) {
        layer->registerWithTouchDispatcher();
        layer->PlaySFX(kEffectGo);
    }
    // The phase is kIdle here, at the first start as well as after a continue, so this enters the
    // lead-in.
    PhaseShift();
    if (layer) layer->PlayBGM();
}

// --- the frame ---

void PTRGameMain::FrameMove(float dt) {
    // The layer calls every frame from the moment it is built; this keeps the clock and the round
    // time still until StartGame.
    if (m_phase == kIdle) return;
    // A stall never moves the demonstration or the round by a large jump.
    if (dt >= kLongFrame) return;
    Update(dt);
    updateTime(dt);
}

void PTRGameMain::Update(float dt) {
    // The clock runs in scaled seconds, so beats measured against it come faster as the speed
    // grows: at speed 1.2, a span of 2.4 takes 2 s.
    m_beatClock += m_speed * dt;
    switch (m_phase) {
    case kLeadIn:
        // The length is scaled by the speed too, so the lead-in takes about the same real time at
        // any pace.
        if (m_beatClock >= kLeadInLength * m_speed) {
            m_beatClock -= kLeadInLength * m_speed;
            PhaseShift();
        } else if (isGameExtended()) {
            // A continued round skips the rest of the lead-in and starts its demonstration from a
            // clean clock.
            m_beatClock = 0;
            PhaseShift();
        }
        break;
    case kDemo: {
        const float end = kBeatStep * static_cast<float>(m_totalBeatCount);
        if (m_beatClock >= end) {
            PhaseShift();
            // Leaving the demonstration does not touch the clock, so the overshoot is kept rather
            // than lost.
            m_beatClock -= end;
            break;
        }
        // PhaseShift starts a follow-up demonstration at -0.5 as a short pause. Without this line
        // the cast below would turn a small negative value into 0 and play the first beat early.
        if (m_beatClock < 0) break;
        const int due = static_cast<int>(m_beatClock / kBeatStep);
        // Goes over all slots up to the due one, so a slow frame that passes two beats still plays
        // both; m_played keeps each from sounding twice.
        for (int i = 0; i <= due && i < kSlots; ++i) {
            if (m_pattern[i] == -1 || m_played[i]) continue;
            if (PTRGameLayer* layer = GetGameLayer()) layer->PlaySFX(m_pattern[i] + kEffectDogLeft);
            m_played[i] = true;
            m_note->ShowBeat(i, m_pattern[i]);
        }
        break;
    }
    case kAnswer:
        // Counts real seconds, not scaled ones. With the built-in row the first hint comes after 3
        // s without a press and the next ones every 2 s.
        m_hintTimer -= dt;
        if (m_hintTimer < 0) {
            showHint();
            m_hintTimer = m_balance.getBonusTime(1);
        }
        break;
    case kResult:
        if (m_beatClock >= m_resultEnd) {
            m_beatClock -= m_resultEnd;
            PhaseShift();
        }
        break;
    default:
        break;
    }
}

void PTRGameMain::endRound() {
    // Set before TimeOut, so PhaseShift and onTimeUp do nothing from here until a continue clears
    // it.
    m_ended = true;
    if (PTRGameLayer* layer = GetGameLayer()) layer->TimeOut(m_score);
}

// Does the work of leaving the current phase and then sets the next one, so what a call does
// depends on m_phase alone.
void PTRGameMain::PhaseShift() {
    if (m_ended) return;
    switch (m_phase) {
    case kIdle:
        m_beatClock = 0.15f;
        m_phase = kLeadIn;
        break;
    case kLeadIn:
        // Draws the new pattern and its length, which SetupDogBeats needs just below.
        ResetNote();
        if (m_totalBeatCount == 0) {
            endRound();   // a table without patterns: nothing to play
            return;
        }
        m_note->SetupDogBeats(m_totalBeatCount);
        m_phase = kDemo;
        break;
    case kDemo:
        m_note->SetupCatBeats(m_totalBeatCount);
        SceneShift();
        m_hintTimer = m_balance.getBonusTime(0);
        m_phase = kAnswer;
        break;
    case kAnswer:
        // The clock kept running while the player answered, so the end is set from its present
        // reading and not from 0.
        m_resultEnd = m_beatClock + kResultLength;
        m_phase = kResult;
        break;
    case kResult:
        // A failed turn has already been through UpdateLevel in OnButtonPressed; a second call
        // would count it as a success.
        if (!m_turnFailed) UpdateLevel(false);
        // Time that ran out during a demonstration or a result does not cut the turn short. It is
        // noticed here, after the turn has been counted.
        if (getGameTime() <= 0) {
            m_note->DestroyBubbles();
            m_note->SetupDogBeats(m_totalBeatCount);
            SceneShift();
            endRound();
            return;
        }
        ResetNote();
        if (m_totalBeatCount == 0) {
            endRound();
            return;
        }
        m_note->SetupDogBeats(m_totalBeatCount);
        SceneShift();
        m_beatClock = -0.5f;
        m_phase = kDemo;
        break;
    default:
        break;
    }
}

void PTRGameMain::SceneShift() { m_note->TurnShift(); }

void PTRGameMain::ResetNote() {
    m_totalBeatCount = PTRNoteMaker::Generate(m_patternLevel, m_pattern);
    for (int i = 0; i < kSlots; ++i) {
        m_played[i] = false;
        m_answers[i] = -1;
    }
    m_turnFailed = false;
}

// --- answers ---

int PTRGameMain::GetBeatCount() const {
    // Counts only the slots that sound, which is the number of presses a turn needs. The pattern
    // 0, -1, 1 needs two.
    int n = 0;
    for (int v : m_pattern) n += v != -1;
    return n;
}

int PTRGameMain::GetInputedBeatCount() const {
    int n = 0;
    for (int v : m_answers) n += v != -1;
    return n;
}

// Compares answer n with the n-th sounding slot, since answers are stored without gaps while the
// pattern may hold -1 for a rest. For the pattern 0, -1, 1 the second answer (n = 1) is held
// against slot 2, so only 1 is right. An answer beyond the last sounding slot is wrong.
bool PTRGameMain::CheckInput(int n) const {
    int slot = 0;
    for (int j = 0; j < kSlots && m_answers[j] != -1; ++j) {
        while (slot < kSlots && m_pattern[slot] == -1) ++slot;
        if (slot >= kSlots) return false;
        if (j == n) return m_answers[j] == m_pattern[slot];
        ++slot;
    }
    return false;
}

void PTRGameMain::OnButtonPressed(int kind) {
    if (m_phase != kAnswer) return;
    const int n = GetInputedBeatCount();
    if (n >= kSlots) return;
    m_answers[n] = kind;
    m_note->ShowBeat(n, kind);
    const bool ok = CheckInput(n);
    m_hintTimer = m_balance.getBonusTime(0);
    // The answer is already stored, so this begins at place n + 1 and leaves the bubble just shown
    // alone.
    hideHint();
    PTRGameLayer* layer = GetGameLayer();
    // With a shield left, a wrong press uses it up but still counts as an answer, so the turn can
    // go on and even succeed.
    if (ok || m_shieldCount > 0) {
        if (n + 1 == GetBeatCount()) {
            m_turnFailed = false;
            m_note->SetCatAnimation("rhythm_good");
            m_note->ReleaseBubbles();
            // Only moves on to the result. UpdateLevel waits until that is over, so the score
            // below still uses this turn's fever level.
            PhaseShift();
        }
        m_graceTime = kGrace;
        if (ok) {
            if (m_feverLevel <= 2 && layer) layer->setFever(n + 1, GetBeatCount(), m_feverLevel);
            // AddCombo sets the m_hitValue that UpdateScore pays out, and UpdateScore then clears
            // the m_startZunk that AddCombo reads, so the order must stay.
            AddCombo();
            UpdateScore(n);
            if (layer) {
                // In fever the sound follows the level; otherwise it follows the place in the
                // turn, so the first answer plays 6 and the second 7.
                layer->PlaySFX(IsFever() ? m_feverLevel + kEffectFeverBase : n + kEffectPang);
                layer->PlaySFX(kind + kEffectLeft);
            }
        } else {
            --m_shieldCount;
            if (layer) layer->showShield();
            m_note->SetCatAnimation("rhythm_fail");
        }
        return;
    }
    m_turnFailed = true;
    m_note->DestroyBubbles();
    // Comes before UpdateLevel, which works out the new speed from m_hitValue and has to find it
    // at 0.
    ResetCombo();
    UpdateLevel(true);
    PhaseShift();
}

// --- scoring and progression ---

void PTRGameMain::AddCombo() {
    if (g_GameUILayer) g_GameUILayer->increaseCombo(eng::Point(147, 647));
    // The round's first right answer takes the start value whole, and each later one adds
    // score_unit: 100, 150, 200 with the built-in row. After a miss the value starts again from 0,
    // so the next right answer is worth 50.
    if (m_startZunk != 0) {
        m_hitValue = m_startZunk;
    } else {
        if (m_hitValue <= 2999) m_hitValue += m_balance.score_unit;
        // With the built-in row and no raised start, the ninth right answer in a row reaches 500
        // and gets here.
        if (m_hitValue > 499) g_Setting.setHideTutorialWhenNextPlay(kGameType);
    }
    // The check above lets 2990 grow to 3040, and an account start of 40 would give 4000; both end
    // at 3000.
    if (m_hitValue > 3000) m_hitValue = 3000;
}

void PTRGameMain::UpdateScore(int n) {
    bool bonus = false;
    if (m_startZunk != 0) {
        // True only for the first scored answer, and only if the account raised the start: 200
        // against a score_start of 100 is a bonus, 100 is not.
        bonus = m_balance.score_start < m_startZunk;
        m_startZunk = 0;
    }
    const eng::Point p = m_note->GetBeatPosition(n) + eng::Point(0, -50);
    if (PTRGameLayer* layer = GetGameLayer())
        layer->showZunkPoint(m_hitValue, PTRNoteMaker::GetMagPoint(m_feverLevel), p, bonus);
    m_score += PTRNoteMaker::GetScore(m_feverLevel, m_hitValue);
    if (PTRGameLayer* layer = GetGameLayer()) layer->setScore(m_score);
}

void PTRGameMain::ResetCombo() {
    m_patternLevel = 0;
    m_hitValue = 0;
    if (PTRGameLayer* layer = GetGameLayer()) layer->setComboBreak();
}

void PTRGameMain::UpdateLevel(bool failed) {
    PTRGameLayer* layer = GetGameLayer();
    if (failed) {
        if (layer) {
            layer->PlaySFX(kEffectMiss);
            layer->setFeverZero();
            layer->setFeverMode(-1);
        }
        m_patternLevel = 0;
        m_feverLevel = 0;
        m_note->ShowFever(false);
        // The failing sound, the empty gauge and this animation go together with both levels at 0,
        // so the next pattern is drawn at level 0 again.
        m_note->SetCatAnimation("rhythm_fail");
    } else if (++m_feverLevel > 3) {
        if (layer) {
            layer->PlaySFX(kEffectGood);
            layer->setFeverZero();
            layer->setFeverMode(-1);
        }
        m_feverLevel = 0;
        m_note->ShowFever(false);
    } else {
        ++m_patternLevel;
        if (layer) {
            layer->setFeverMode(m_feverLevel - 1);
            layer->setFeverModeText(m_feverLevel - 1);
        }
        m_note->ShowFever(true);
    }
    m_speed = PTRNoteMaker::GetSpeedRate(m_hitValue) * GetSpeedRateConst();
    // Speed additions from the row that bring the pace to 0 or below would stop the clock.
    if (!(m_speed > 0)) m_speed = m_balance.getBonusTime(3) * GetSpeedRateConst();
}

// --- values from the account ---

int PTRGameMain::GetInitialZunkCount() const {
    const int n = g_Account.getStartZunk();
    // An account value of 3 starts at 300; anything below 1 falls back to the row's score_start.
    return n >= 1 ? 100 * n : m_balance.score_start;
}

int PTRGameMain::GetShieldCount() const { return g_Account.getShieldCount(); }

int PTRGameMain::GetExtendTime() const { return static_cast<int>(g_Account.getExtendTime()); }

float PTRGameMain::GetSpeedRateConst() const {
    return g_Account.getItemEffect(kSpeedItem) != 0 ? 1.0f + m_balance.getBonusTime(2) : 1.0f;
}

// --- hint ---

void PTRGameMain::showHint() {
    if (PTRGameLayer* layer = GetGameLayer()) layer->PlaySFX(kEffectHint);
    // Starts at the first place not yet answered, so bubbles the player has already set are not
    // replaced by hints.
    for (int i = GetInputedBeatCount(); i < m_totalBeatCount; ++i) m_note->ShowHint(i, m_pattern[i]);
}

void PTRGameMain::hideHint() {
    for (int i = GetInputedBeatCount(); i < m_totalBeatCount; ++i) m_note->ShowHint(i, -1);
}

// --- time-up and the continue ---

void PTRGameMain::onTimeUp(float dt) {
    // Only an answer in progress is ended here; the other phases run on until PhaseShift looks at
    // the time.
    if (m_phase != kAnswer || m_ended) return;
    // Each accepted press sets the grace back to kGrace, so a player who keeps answering can
    // finish the turn after time is up.
    m_graceTime -= dt;
    if (m_graceTime > 0) return;
    m_note->DestroyBubbles();
    m_note->SetupDogBeats(m_totalBeatCount);
    SceneShift();
    endRound();
}

void PTRGameMain::onGameExtended() {
    // Play resumes at the top fever level, so the next good turn takes it past 3 and back to 0.
    m_feverLevel = 3;
    if (g_GameUILayer) {
        g_GameUILayer->setFeverPercent(100, 2);
        g_GameUILayer->setFeverMode(2, false);
    }
    m_note->ShowFever(true);
    // PhaseShift returns at once while this is set, so it must be cleared before the cue leads to
    // StartGame.
    m_ended = false;
    // TimeOut unscheduled the frame calls, so they have to be started again.
    if (PTRGameLayer* layer = GetGameLayer()) layer->ScheduleFrameMove();
    // Idle holds the clock and the time during the ready cue, and it is the phase from which
    // StartGame enters the lead-in.
    m_phase = kIdle;
    m_speed = PTRNoteMaker::GetSpeedRate(30) * GetSpeedRateConst();
    m_patternLevel = 3;
    m_graceTime = kGrace;
    ResetNote();
    ready(0);
}

// --- touches ---

bool PTRGameMain::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return false;
    if (g_GameUILayer && g_GameUILayer->isShowTutorialForce()) {
        // Whether or not the tutorial closes, the touch is claimed here and never counts as an
        // answer.
        if (g_GameUILayer->closeTutorial(true)) ReadyGame(0);
        return true;
    }
    if (g_GameUILayer && g_GameUILayer->isPauseTutorial()) {
        if (g_GameUILayer->closeTutorial(true)) g_GameUILayer->onPause(GetGameLayer());
        return true;
    }
    // The whole screen serves as the two buttons: left of the middle is 0, and the middle itself
    // and everything right of it is 1.
    m_note->onButtonPressed(touch->getLocation().x < win().width / 2 ? 0 : 1);
    return true;
}

void PTRGameMain::ccTouchEnded(eng::Touch*, eng::Event*) { m_note->onButtonReleased(); }
