/*
 * Steps a round by its cues and keeps its fever gauge. A cue carries the next state as a
 * pointer-sized number to setGameStateBySender, which turns it back for setGameState. The gauge is
 * drawn from the count and threshold that setFeverState sets up, and locks once full until
 * setFeverState runs again.
 */
#include "Classes/GameUI/cTapBoardRound.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundCue.h"
#include "Classes/GameUI/cRoundFever.h"


#include <algorithm>
#include <cstdint>

void cTapBoardRound::createCues() {
    m_goSprite = cRoundCue::make(this, "go.png");
    m_readySprite = cRoundCue::make(this, "ready.png");
}

void cTapBoardRound::runCue(eng::Sprite* sprite, int next) {
    cRoundCue::run(sprite, this, static_cast<eng::SEL_CallFuncND>(&cTapBoardRound::setGameStateBySender),
                   reinterpret_cast<void*>(static_cast<intptr_t>(next)));
}

void cTapBoardRound::setGameStateBySender(eng::Node*, void* state) {
    setGameState(static_cast<int>(reinterpret_cast<intptr_t>(state)));
}

void cTapBoardRound::setFeverState(int level) {
    m_gaugeFull = false;
    if (level < 0 || level > 3) return;
    // Level 3 keeps the count and threshold of the level before it, as showFeverGauge draws
    // nothing above level 2.
    if (level < 3) {
        m_feverCount = 0;
        m_feverThreshold = m_feverThresholds[level];
    }
    m_feverLevel = level;
    cRoundFever::showLevel(m_tapGameType, level, m_feverTextPoint);
}

void cTapBoardRound::showFeverGauge() {
    // A threshold below 1 comes only from a broken row; it counts as 1 rather than dividing by 0.
    const float percent = m_feverCount > m_feverThreshold
                              ? 100.0f
                              : 100.0f / static_cast<float>(std::max(m_feverThreshold, 1)) * static_cast<float>(m_feverCount);
    // With threshold 4, a count of 3 sends 75.
    if (m_feverLevel <= 2 && !m_gaugeFull) {
        if (g_GameUILayer) g_GameUILayer->setFeverPercent(percent, m_feverLevel);
        if (percent >= 100) m_gaugeFull = true;
    }
}
