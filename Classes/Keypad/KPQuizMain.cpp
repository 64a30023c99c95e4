/*
 * Carries what the quiz rounds share: the ready and go signs, the fever level with its gauge, and
 * the touches that close a tutorial. ReadyGame() plays the signs, which end in StartGame();
 * updateTime() wears the gauge down while increateFever() fills it. The balance row read by
 * CreateCache() feeds the fever getters, so it has to be loaded before they are used. Display
 * changes go straight to g_GameUILayer, sounds through the shell.
 */
#include "Classes/Keypad/KPQuizMain.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/Keypad/KPGameLayer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"

#include <climits>

namespace {

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

// True within about 0.003 of 0, as 0.003 squared is 0.000009.
bool isZero(float x) { return x * x < 0.00001f; }

bool validLevel(int level) { return level >= 0 && level <= 3; }

} // namespace

// Summed in 64 bits, where two ints cannot overflow, then clamped: INT_MAX + 1 stays INT_MAX.
int KPQuizMain::saturatingAdd(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

void KPQuizMain::CreateCache() {
    addOptSpriteFramesWithFile("game_tps/typing.plist");
    m_balance = g_BalanceTable.getQuizData(m_gameType);
}

void KPQuizMain::createSigns() {
    const eng::Rect rect = GetRect();
    const eng::Point centre(winSize().width / 2, rect.origin.y + rect.size.height / 2);
    m_readyImage = eng::Sprite::createWithSpriteFrameName("ready.png");
    m_goImage = eng::Sprite::createWithSpriteFrameName("go.png");
    for (eng::Sprite* s : {m_readyImage, m_goImage}) {
        if (!s) continue;
        addChild(s, 2);
        s->setPosition(centre);
        s->setOpacity(0);
    }
}

void KPQuizMain::scheduleReadyforgame() {
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&KPQuizMain::readyforgameLater), 0);
}

// --- the start ---

void KPQuizMain::ReadyGame(float) { ReadyGame(); }

void KPQuizMain::ReadyGame() {
    if (g_GameUILayer) g_GameUILayer->gameStart();
    ready(0);
}

void KPQuizMain::ready(float) {
    PlaySFX(kEffectReady, 1);
    if (m_readyImage)
        m_readyImage->runAction(eng::Sequence::create(eng::FadeIn::create(0.5f), eng::FadeOut::create(1.0f), nullptr));
    eng::FiniteTimeAction* start =
        eng::CallFuncN::create(this, static_cast<eng::SEL_CallFuncN>(&KPQuizMain::StartGame));
    // StartGame() comes 2.6 s in either way: 2.5 of delay plus 0.1 of fade with the image, a plain
    // 2.6 without it. The ready sign has faded out after 1.5.
    if (m_goImage) {
        m_goImage->runAction(eng::Sequence::create(eng::DelayTime::create(2.5f), eng::FadeIn::create(0.1f), start,
                                                   eng::FadeOut::create(1.0f), nullptr));
    } else {
        runAction(eng::Sequence::create(eng::DelayTime::create(2.6f), start, nullptr));
    }
}

// --- the clock ---

void KPQuizMain::updateTime(float dt) {
    cGameTimer::updateTime(dt);
    // A wait of 0 means that no decay is running; updateFeverDecreaseTime() starts one.
    if (isZero(m_feverDecreaseTime)) return;
    m_feverDecreaseTime -= dt;
    if (isZero(m_feverDecreaseTime) || m_feverDecreaseTime < 0) {
        decreaseFever();
        // Added, not assigned, so that overshoot counts: if the gauge only dropped and the time
        // stood at -0.01, the next wait is 0.01 shorter than kDecayWait.
        m_feverDecreaseTime += kDecayWait;
    }
}

// --- fever ---

int KPQuizMain::getMagPoint(int level) const { return validLevel(level) ? m_balance.fever_mag[level] : 1; }

float KPQuizMain::getFeverTime(int level) const {
    return validLevel(level) ? static_cast<float>(m_balance.fever_time[level]) : 5.0f;
}

float KPQuizMain::getFeverIncreate(int level) const {
    // The row's fever_combo is at least 1 (the balance table mends it).
    return validLevel(level) ? 1.0f / static_cast<float>(m_balance.fever_combo[level]) : 0.0f;
}

void KPQuizMain::increateFever() {
    if (m_feverLevel >= 3) return;
    m_feverGauge += getFeverIncreate(m_feverLevel);
    if (m_feverGauge >= kGaugeFull) {
        // Set to 1 so that the HUD is given exactly 100 percent.
        m_feverGauge = 1;
        excuteFever();
    } else {
        updateFeverGage();
    }
}

// The order matters: the full gauge is drawn for the old level before gauge and level change. From
// level 0 the HUD gets 100 percent for level 0, then mode 0 and text 0, and m_feverLevel ends as
// 1.
void KPQuizMain::excuteFever() {
    updateFeverGage();
    m_feverGauge = 0;
    if (g_GameUILayer) g_GameUILayer->setFeverMode(m_feverLevel, true);
    ++m_feverLevel;
    const eng::Rect rect = GetRect();
    if (g_GameUILayer)
        g_GameUILayer->setFeverModeText(m_feverLevel - 1, eng::Point(rect.origin.x + rect.size.width / 2, m_feverTextY));
}

void KPQuizMain::updateFeverGage() {
    if (m_feverLevel >= 3 || m_feverLevel < 0) return;
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(m_feverGauge * 100, m_feverLevel);
}

void KPQuizMain::updateFeverDecreaseTime() { m_feverDecreaseTime = getFeverTime(m_feverLevel) + kDecayWait; }

// The level is not lowered step by step: a gauge at or below kDecayAmount ends the whole fever,
// from whichever level it had reached.
void KPQuizMain::decreaseFever() {
    const float g = m_feverGauge - kDecayAmount;
    if (g <= 0) {
        endFever();
    } else {
        m_feverGauge = g;
        updateFeverGage();
    }
}

void KPQuizMain::endFever() {
    if (g_GameUILayer) g_GameUILayer->setFeverZero();
    m_feverGauge = 0;
    m_feverLevel = 0;
    // excuteFever(), when reached from increateFever(), passes 0 to 2 for the level entered; 3 is
    // passed for the end.
    if (g_GameUILayer) g_GameUILayer->setFeverMode(3, true);
    updateFeverDecreaseTime();
}

// --- queries ---

void KPQuizMain::PlaySFX(int index, int value) {
    if (KPGameLayer* shell = GetGameLayer()) shell->PlaySFX(index, value);
}

eng::Rect KPQuizMain::GetRect() const {
    const eng::Size win = winSize();
    // A 480 x 800 window gives a band from y 325 with height 240, so createSigns() centres on
    // (240, 445).
    return eng::Rect(0, win.height * 0.4f + 5, win.width, win.height * 0.3f);
}

int KPQuizMain::GetShieldCount() const { return g_Account.getShieldCount(); }

int KPQuizMain::GetInitialZunkCount() const {
    const int n = g_Account.getStartZunk();
    // Stored counts 0 and 1 both give 0; 5 gives 4.
    return n != 0 ? n - 1 : 0;
}

int KPQuizMain::GetExtendTime() const { return g_Account.getExtendTime(); }

// --- touches ---

bool KPQuizMain::ccTouchBegan(eng::Touch*, eng::Event*) {
    if (eng::Director::getInstance()->isPaused() || !g_GameUILayer) return false;
    if (g_GameUILayer->isShowTutorialForce()) {
        if (!g_GameUILayer->closeTutorial(true)) return false;
        // Closing the forced tutorial starts the ready signs, while closing one opened from the
        // pause popup, below, leads back to onPause().
        ReadyGame(0);
        return true;
    }
    if (g_GameUILayer->isPauseTutorial()) {
        if (!g_GameUILayer->closeTutorial(true)) return false;
        g_GameUILayer->onPause(getParent());
        return true;
    }
    return false;
}

void KPQuizMain::onEnter() { eng::Layer::onEnter(); }

void KPQuizMain::onExit() { eng::Layer::onExit(); }
