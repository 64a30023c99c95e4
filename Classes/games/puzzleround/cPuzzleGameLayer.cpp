/*
 * Runs the scoring, fever and ending rules of a puzzle round. A counted clear goes through
 * updateFeverGage, which passes a full gauge to setNextFever, and that tells the controller the
 * new level. At the end of the clock, onTimeUp uses up the grace time and then schedules GameOver.
 * The current level is kept by the controller; without one, it counts as 0 here.
 */
#include "Classes/games/puzzleround/cPuzzleGameLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/games/puzzleround/cPuzzleUILayer.h"

#include "engine/platform/Log.h"

#include <algorithm>

void cPuzzleGameLayer::loadBalanceRow() {
    const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(gameType());
    if (!row) {
        eng::log("[W] %s: no balance row for game %d; hits score 1 and the gauge keeps the game's own goals",
                 getClassName(), gameType());
        m_scoreStart = m_scoreUnit = 1;
        for (int i = 0; i < 4; ++i) {
            m_feverMag[i] = 1;
            m_feverCombo[i] = 0;
        }
        return;
    }
    for (int i = 0; i < 4; ++i) {
        m_feverMag[i] = row->fever_mag[i];
        m_feverCombo[i] = row->fever_combo[i];
    }
    m_scoreUnit = row->score_unit;
    m_scoreStart = row->score_start;
}

void cPuzzleGameLayer::growHitValue(bool freshCombo) {
    // The cap holds on every step: 2995 plus a unit of 10 gives 3000.
    m_hitValue = std::min(kMaxHitValue, m_hitValue + (freshCombo ? m_scoreStart : m_scoreUnit));
}

int cPuzzleGameLayer::magnification(int level) const { return m_feverMag[std::min(std::max(level, 0), 3)]; }

void cPuzzleGameLayer::updateFeverGage() {
    cPuzzleUILayer* ui = controller();
    const int level = ui ? ui->getFeverState() : 0;
    // Testing for a goal of 0 or less first avoids a division by zero and counts as full.
    // Otherwise 3 clears of 4 give 75 percent.
    const float percent = (m_gaugeCount > m_neededClears || m_neededClears <= 0)
                              ? 100.0f
                              : 100.0f / static_cast<float>(m_neededClears) * static_cast<float>(m_gaugeCount);
    // The HUD has bars for levels 0 to 2; at level 3 the gauge fills without being drawn here.
    if (level >= 0 && level <= 2 && g_GameUILayer) g_GameUILayer->setFeverPercent(percent, level);
    if (percent >= 100) {
        setNextFever();
        return;
    }
    const bool was = m_gaugeSoundAlt;
    // Flipped on each step so that the two gauge sounds take turns, even when this one is not
    // played.
    m_gaugeSoundAlt = !m_gaugeSoundAlt;
    if ((m_gaugeCount < m_neededClears || level == 3) && ui) ui->playSound(gaugeSound(was), 1);
}

void cPuzzleGameLayer::setNextFever() {
    // Emptied before the hook and the controller run, so both find a gauge that has started over.
    m_gaugeCount = 0;
    cPuzzleUILayer* ui = controller();
    const int level = ui ? ui->getFeverState() : 0;
    if (level < 3) {
        onFeverRise(level);
        if (ui) ui->setFeverState(level + 1);
        return;
    }
    const bool was = m_gaugeSoundAlt;
    m_gaugeSoundAlt = !m_gaugeSoundAlt;
    if (ui) {
        ui->playSound(gaugeSound(was), 1);
        ui->setFeverState(0);
    }
    setFeverMaxCombo(0);
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(0, 0);
}

void cPuzzleGameLayer::onLastCount(float dt) {
    cGameTimer::onLastCount(dt);
    // The base class gets every call, but the sound and the flag belong to the first one alone.
    if (m_lastCountPlayed) return;
    m_lastCountPlayed = true;
    if (cPuzzleUILayer* ui = controller()) ui->playSoundCount();
}

void cPuzzleGameLayer::onTimeUp(float dt) {
    // Time is added after the test: with a dt of 0.5, six calls fill the 3 seconds and the seventh
    // ends the round.
    if (m_graceTime < kGrace) {
        m_graceTime += dt;
        return;
    }
    onGraceOver();
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&cPuzzleGameLayer::GameOver), 0.2f);
}

void cPuzzleGameLayer::GameOver(float) {
    unscheduleAllSelectors();
    setTouchEnabled(false);
    if (cPuzzleUILayer* ui = controller()) ui->setGameState(cPuzzleUILayer::kOver);
    if (m_overSent) return;
    // Set before the HUD is told, so a repeated or nested GameOver cannot report the score twice.
    m_overSent = true;
    if (g_GameUILayer) g_GameUILayer->gameOver(gameType(), m_score);
}

bool cPuzzleGameLayer::lessGameTime(int) {
    onLessTime();
    return true;
}
