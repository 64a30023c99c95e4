// The round's combo, fever and score: every destroyed group scores the combo times the score
// unit (capped at 3000) times the fever level's factor; hits fill the gauge, catches drain it,
// a full gauge steps the fever 0 -> 1 -> 2 -> 3 -> 0, and a miss breaks the combo unless a
// shield takes it.
#include "games/breakout2/KP2HelloWorld.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/data/cSetting.h"
#include "games/breakout2/cKP2NoteMaker.h"
#include "games/breakout2/cKP2Player.h"
#include "games/breakout2/cKP2Sound.h"

#include "engine/director/Director.h"

#include <algorithm>

namespace {
cGameUILayer* hud() { return g_GameUILayer; }
eng::Point centre() {
    const eng::Size w = eng::Director::getInstance()->getWinSize();
    return eng::Point(w.width / 2, w.height / 2);
}
const eng::Point kComboPoint(260, 626);
} // namespace

// Returns the group's score and hands back its two parts through points and factor. The combo is
// raised before it is multiplied, so the first group after a break is worth one unit, not zero.
int KP2HelloWorld::AddCombo(cKP2Block*, int& points, int& factor) {
    if (hud()) hud()->increaseCombo(kComboPoint);
    const float inc = notes().getFeverInc();
    m_gauge = m_gauge + inc < 100 ? m_gauge + inc : 100;
    if (m_fever >= 0 && m_fever <= 2 && hud()) hud()->setFever(static_cast<int>(m_gauge), 100, m_fever);
    // The full bar has been shown under the old level by now. Emptying the gauge before the step
    // lets the next level fill from zero.
    if (m_gauge >= 100) {
        m_gauge = 0;
        SetFeverState(m_fever >= 3 ? 0 : m_fever + 1, true);
    }
    ++m_combo;
    unsigned p = m_combo * static_cast<unsigned>(m_balance.score_unit);
    // The cap comes before the factor: with a unit of 100, a combo of 40 gives 4000, cut to 3000,
    // and a factor of 2 then makes 6000.
    if (p > static_cast<unsigned>(kPointsCap)) p = kPointsCap;
    points = static_cast<int>(p);
    factor = m_fever >= 0 && m_fever <= 3 ? m_balance.fever_mag[m_fever] : 0;
    return points * factor;
}

void KP2HelloWorld::addScore(int value) {
    m_score += static_cast<unsigned>(value);
    if (m_score >= kHideTutorialScore) g_Setting.setHideTutorialWhenNextPlay(m_rules.gameType);
}

// Counts the shown score up in steps that shrink with the gap: from 0 towards 2500 it goes 1000,
// 2000, 2100 and so on. The min keeps it from passing the real score.
void KP2HelloWorld::updateScoreString(float) {
    if (m_shownScore >= m_score) return;
    const unsigned d = m_score - m_shownScore;
    unsigned step = 1;
    for (unsigned bound : {100000u, 10000u, 1000u, 100u, 10u})
        if (d > bound) {
            step = bound;
            break;
        }
    m_shownScore = std::min(m_shownScore + step, m_score);
    if (hud()) hud()->setScore(m_shownScore, false);
}

void KP2HelloWorld::AddZunkEffect(int points, int factor, const eng::Point& at) {
    // One pending bonus shows one popup; later calls do nothing until the flag is set again.
    if (!m_bonusPending) return;
    if (hud()) hud()->showZunkPoint(points, factor, at, true);
    m_bonusPending = false;
}

void KP2HelloWorld::DecFeverCombo() {
    // At level 3 catches drain nothing.
    if (m_fever == 3) return;
    m_gauge = std::max(0.0f, m_gauge - notes().getFeverDec());
    if (hud()) hud()->setFever(static_cast<int>(m_gauge), 100, m_fever);
}

void KP2HelloWorld::ResetCombo() {
    // A shield is spent only when there is a combo to save; combo, gauge and fever then all stay
    // as they are.
    if (m_combo != 0 && m_shields > 0) {
        --m_shields;
        if (hud()) hud()->showShield(centre());
        return;
    }
    if (m_combo != 0) {
        if (hud()) hud()->setComboBreak();
        playsoundeffect(cKP2Sound::E_MISS, false, 1);
    }
    m_combo = 0;
    m_gauge = 0;
    if (hud()) hud()->setFeverZero();
    SetFeverState(0, true);
}

void KP2HelloWorld::SetFeverState(int level, bool showBanner) {
    m_fever = level;
    if (level < 0 || level > 3) return;
    // Set on reaching level 2 and cleared by any other level from 0 to 3. The row feeder reads it
    // when it may turn a bomb into an item block.
    m_level2Item = level == 2;
    if (player()) player()->SetAni(level == 0 ? 0 : 1);
    if (level == 0) m_gauge = 0;
    if (level == 3) cmdToBalls(CMD_SPEED3);
    cGameUILayer* ui = hud();
    if (!ui) return;
    // The HUD's fever display: levels 1 to 3 are its modes 0 to 2, any other mode hides it.
    ui->setFeverMode(level == 0 ? 3 : level - 1, showBanner);
    if (level == 0) ui->setFeverZero();
    if (level != 0 && showBanner) {
        const eng::Size w = eng::Director::getInstance()->getWinSize();
        ui->setFeverModeText(level - 1, eng::Point(w.width / 2, w.height / 2 + 150));
    }
}
