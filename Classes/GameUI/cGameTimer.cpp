/*
 * Counts a mini-game's round down in the steps the game gives it, spending the pending extension
 * before it reports time-up. Pause charges and bought time change the same time left, and each
 * change is sent to the HUD as whole seconds. initGameTimer must run first: it sets the counters
 * and hands the HUD its pointer to this clock.
 */
#include "Classes/GameUI/cGameTimer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cSound.h"

#include <cmath>

void cGameTimer::initGameTimer(float time, float extend) {
    m_totalTime = time;
    m_timeLeft = time;
    m_pendingExtension = extend;
    m_freePauses = kFreePauses;
    m_lastCountGiven = false;
    m_extended = false;
    if (g_GameUILayer) {
        g_GameUILayer->setGameTimer(this);
        g_GameUILayer->setTime(static_cast<int>(std::ceil(m_totalTime)), static_cast<int>(m_totalTime));
    }
}

void cGameTimer::readyforgame(float /*dt*/) {
    if (g_GameUILayer) g_GameUILayer->showItemPopup();
}

void cGameTimer::updateTime(float dt) {
    m_timeLeft -= dt;
    if (m_timeLeft > 0) {
        if (g_GameUILayer) g_GameUILayer->addTimePlayed(dt);
    } else if (m_pendingExtension > 0) {
        // What the step overran is lost: the extension starts from the negative remainder.
        timeExtend(m_pendingExtension, true);
        // Cleared before the last-count test below, which would otherwise count the extension
        // twice: 10 s added at -0.2 leaves 9.8, not 19.8.
        m_pendingExtension = 0;
    } else {
        m_timeLeft = 0;
        onTimeUp(dt);
    }
    if (m_timeLeft + m_pendingExtension <= 5.0f) onLastCount(dt);
    refreshDisplay();
}

void cGameTimer::onLastCount(float /*dt*/) {
    if (m_lastCountGiven) return;
    m_lastCountGiven = true;
    if (g_GameUILayer) g_GameUILayer->playLastCount();
    cSound::stopBackgroundMusic(true);
}

void cGameTimer::onLessTime() {
    if (m_timeLeft == m_totalTime) return;   // not ticking yet: nothing to charge
    if (m_freePauses >= 1) {
        --m_freePauses;
        return;
    }
    // Reaching 0 here does not end the round; the next updateTime does that, or spends the
    // extension.
    m_timeLeft = m_timeLeft >= 1.0f ? m_timeLeft - 1.0f : 0.0f;
    refreshDisplay();
}

void cGameTimer::onTimePurchased() {
    m_extended = true;
    timeExtend(kBoughtTime, false);
    onGameExtended();
    if (g_GameUILayer) g_GameUILayer->setExtended();
}

void cGameTimer::timeExtend(float seconds, bool withSound) {
    m_timeLeft += seconds;
    if (g_GameUILayer) g_GameUILayer->showTimeExtend(static_cast<int>(seconds), withSound);
    refreshDisplay();
}

void cGameTimer::refreshDisplay() const {
    if (!g_GameUILayer) return;
    // Rounding up keeps 1 on show while any time is left: 0.2 shows as 1.
    const float shown = m_timeLeft > 0 ? std::ceil(m_timeLeft) : 0.0f;
    g_GameUILayer->setTime(static_cast<int>(shown), static_cast<int>(m_totalTime));
}
