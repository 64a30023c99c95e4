// The pattern games' combo, score and fever (see cPatternGameLayer.h).
#include "Classes/games/pattern/cPatternGameLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundFever.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/platform/Log.h"

#include <algorithm>

namespace {
const eng::Point kWindowCentre(240, 400);
// Two thirds of the way up a window 800 high, about 533.3.
const eng::Point kFeverTextPoint(240, 800.0f / 3 * 2);
constexpr float kDrainTick = 1.0f;
} // namespace

void cPatternGameLayer::LoadBallanceTable() {
    // Has to run before resetScoring(), which takes the first gauge goal from m_feverCombo[0].
    const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(m_rules.gameType);
    if (!row) {
        eng::log("[W] pattern game %d: no balance row; steps, multipliers and goals stay 0", m_rules.gameType);
        return;
    }
    for (int i = 0; i < kLevels; ++i) {
        m_feverMag[i] = row->fever_mag[i];
        m_feverLimit[i] = static_cast<float>(row->fever_time[i]);
        m_feverCombo[i] = row->fever_combo[i];
    }
    m_scoreUnit = row->score_unit;
    if (m_rules.firstHitUsesStart) m_scoreStart = row->score_start;
    for (int i = 0; i < m_rules.bonusValues && i < kMaxBonusValues; ++i) m_bonusValue[i] = row->getBonusValue(i);
}

void cPatternGameLayer::resetScoring() {
    // The start bonus and the shields are not touched here; onStartReady() sets them.
    m_score = 0;
    m_combo = 0;
    m_scoreStep = 0;
    m_feverState = 0;
    m_feverCount = 0;
    m_feverGoal = m_feverCombo[0];
    m_feverTime = 0;
    m_feverDrainTime = 0;
    m_feverTimeOver = false;
    m_feverFull = false;
    m_firstHit = true;
}

// --- hits ---

void cPatternGameLayer::AddCombo(const sPatternHit& hit) {
    if (m_rules.hasComboPoint && g_GameUILayer) g_GameUILayer->increaseCombo(m_rules.comboPoint);
    ++m_combo;
    ++m_feverCount;
    // At level 3 the clock runs on, so hits cannot prolong that level.
    if (m_feverState != 3) m_feverTime = 0;
    if (m_rules.comboSound != sPatternRules::kComboSoundNone) {
        int sound;
        // kSndPang01 is 5, so fever levels 1 to 3 play 13 to 15. Otherwise the combo cycles: by
        // eight, combo 1 plays 5, combo 8 plays 12 and combo 9 is back at 5; by nine, combo 1
        // plays 6 and combo 9 plays 5.
        if (m_feverState >= 1 && m_feverState <= 3) sound = kSndPang01 + 7 + m_feverState;   // "Pang-fever", _02, _03
        else if (m_rules.comboSound == sPatternRules::kComboSoundNine) sound = kSndPang01 + m_combo % 9;
        else sound = kSndPang01 + (m_combo - 1) % 8;
        playSound(sound, 1);
    }
    // Scored before the gauge moves, so the hit that fills it is still paid at the old level's
    // multiplier.
    AddScore(hit);
    updateFeverGage();
}

void cPatternGameLayer::AddScore(const sPatternHit& hit) {
    if (m_rules.scoreRestartsFeverTime && m_feverState != 3) {
        m_feverTime = 0;
        m_feverTimeOver = false;
    }
    const int mult = m_feverMag[std::min(std::max(m_feverState, 0), kLevels - 1)];
    if (m_zunkBonus > 0) {
        int extra = 0;
        if (m_rules.startBonusStep == sPatternRules::kBonusPlusUnit) extra = m_scoreUnit;
        else if (m_rules.startBonusStep == sPatternRules::kBonusPlusStart) extra = m_scoreStart;
        // Paid once, on the first hit, and not capped: a bonus of 3400 with a unit of 10 makes the
        // step 3410, and the next ordinary hit brings it down to 3000.
        m_scoreStep += m_zunkBonus + extra;
        m_zunkBonus = 0;
        if (g_GameUILayer) {
            g_GameUILayer->setZunkPointPos(m_rules.zunkPoint, true);
            g_GameUILayer->showZunkBonus(m_rules.zunkPoint, true);
        }
    } else if (m_rules.firstHitUsesStart && m_firstHit) {
        m_firstHit = false;
        m_scoreStep = std::min(kStepCap, m_scoreStep + m_scoreStart);
    } else {
        m_scoreStep = std::min(kStepCap, m_scoreStep + m_scoreUnit);
    }
    const int points = hitPoints(hit);
    showPoints(hit, points, mult);
    // The extra points are neither multiplied nor passed to showPoints(): a step of 50 at
    // multiplier 2 with 30 extra adds 130 and shows 50 and 2.
    m_score += static_cast<unsigned>(points * mult + extraPoints(hit));
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
}

void cPatternGameLayer::showPointsOn(cScoreFont* font, int points, int mult) {
    if (font) font->Show(points, mult, false, cMainmenuLayer::getGameType(), false);
}

// --- misses ---

void cPatternGameLayer::resetCombo() {
    // A miss after the time has run out ends the round and spends no shield.
    if (IsTimeOver()) {
        GameOver();
        return;
    }
    if (m_shieldCount > 0) {
        --m_shieldCount;
        if (g_GameUILayer) g_GameUILayer->showShield(kWindowCentre);
        onShieldSpent();
        // A spent shield leaves combo, step and fever as they were.
        return;
    }
    onComboBreakFirst();
    m_combo = 0;
    m_scoreStep = 0;
    m_feverCount = 0;
    m_feverState = 0;
    m_feverGoal = m_feverCombo[0];
    m_feverFull = false;
    setFeverState(0);
    onComboBreakMiddle();
    if (g_GameUILayer) {
        g_GameUILayer->setMissUiPos(kWindowCentre);
        g_GameUILayer->setComboBreak();
    }
    playSound(kSndMiss, 1);
    onComboBreakLast();
    // setFeverState() does not empty the HUD's gauge, so it is done here.
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(0, 0);
}

// --- the gauge and the levels ---

void cPatternGameLayer::updateFeverGage() {
    // A goal below 1 comes only from a broken row; it counts as 1 rather than dividing by 0.
    const int goal = std::max(m_feverGoal, 1);
    // With a goal of 20, a count of 5 gives 25 percent; a count above the goal stays at 100.
    const float percent = m_feverCount > goal ? 100.0f : 100.0f / static_cast<float>(goal) * static_cast<float>(m_feverCount);
    // Once full, the gauge is not redrawn until setFeverState() clears the flag; at level 3 it is
    // not redrawn here at all.
    if (m_feverState <= 2 && !m_feverFull) {
        if (g_GameUILayer) g_GameUILayer->setFeverPercent(percent, m_feverState);
        if (percent >= 100) m_feverFull = true;
    }
    if (m_feverCount >= goal) {
        m_feverCount = 0;
        setNextFever();
    }
}

void cPatternGameLayer::setNextFever() {
    if (m_feverState < 3) {
        ++m_feverState;
        setFeverState(m_feverState);
    }
}

void cPatternGameLayer::setFeverState(int level) {
    m_feverFull = false;
    onFeverStateBefore(level);
    // A level out of range changes nothing more, but the full flag is already cleared and the
    // first hook has run.
    if (level < 0 || level > 3) return;
    // Level 3 has no next level to fill for, so count and goal stay as they are.
    if (level < 3) {
        m_feverCount = 0;
        m_feverGoal = m_feverCombo[level];
    }
    m_feverState = level;
    cRoundFever::showLevel(m_rules.gameType, level, kFeverTextPoint);
    onFeverStateAfter(level);
}

void cPatternGameLayer::FeverTimeUpdate(float dt) {
    if (feverClockHeld()) return;
    if (m_feverState == 0) {
        m_feverTime = 0;
        m_feverTimeOver = false;
    } else {
        m_feverTime += dt;
        m_feverTimeOver = m_feverTime >= m_feverLimit[std::min(m_feverState, kLevels - 1)];
    }
    if (m_feverState == 3) {
        // Level 3 drops straight to 0 when its time is up, without the slow drain of levels 1 and
        // 2.
        if (m_feverTimeOver) {
            m_feverState = 0;
            setFeverState(0);
        }
        updateFeverGage();
        return;
    }
    m_feverDrainTime += dt;
    if (m_feverDrainTime < kDrainTick) return;
    m_feverDrainTime = 0;
    // Once the limit has passed without a hit, the gauge loses one count per tick: a count of 4 is
    // gone after four ticks, and the level falls to 0 on the last of them. A hit restarts the
    // fever time and so halts the drain.
    if (m_feverTimeOver && m_feverCount != 0) --m_feverCount;
    if (m_feverCount <= 0 && m_feverTimeOver) {
        // Set before the hook, which therefore already sees level 0.
        m_feverState = 0;
        onFeverRunOut();
        setFeverState(0);
    }
    updateFeverGage();
}
