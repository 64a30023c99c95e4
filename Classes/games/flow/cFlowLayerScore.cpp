// The flow puzzle's score: each pair linked for the first time on a board scores a link value
// that grows along the combo (capped), times the fever level's multiplier; scoring links fill
// the fever gauge through three levels; a miss breaks the combo unless a shield takes it, and
// sets the board sequence back to its start.
#include "games/flow/cFlowLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "games/flow/cFlowSlot.h"

#include "engine/director/Director.h"

#include <algorithm>

namespace {
eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
} // namespace

void cFlowLayer::addCombo(cFlowSlot* cell) {
    const int level = m_feverState;
    if (g_GameUILayer) g_GameUILayer->increaseCombo(eng::Point(260, 626));
    addScore(cell);
    ++m_linksSinceBubble;
    ++m_combo;
    if (level >= 3) return;
    ++m_feverGauge;
    if (m_feverGauge < m_feverGoal) {
        const float percent = std::min(100.0f, static_cast<float>(m_feverGauge) * 100.0f / static_cast<float>(m_feverGoal));
        if (g_GameUILayer) g_GameUILayer->setFeverPercent(percent, m_feverState);
        return;
    }
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(100, m_feverState);
    setFeverState(level + 1, true);
    m_feverGauge = 0;
}

void cFlowLayer::addScore(cFlowSlot* cell) {
    const int mag = m_balance.fever_mag[std::clamp(m_feverState, 0, 3)];
    m_linkValue = std::min(m_linkValue + (m_combo == 0 ? m_balance.score_start : m_balance.score_unit), kLinkCap);
    if (m_startBonus > 0) {
        // The bonus rides on the first scoring link, past the cap.
        m_linkValue += m_startBonus;
        m_startBonus = 0;
        const eng::Size win = winSize();
        if (g_GameUILayer) {
            g_GameUILayer->setZunkPointPos(eng::Point(win.width / 2, win.height / 2 + 100), true);
            g_GameUILayer->showBonusEffect(eng::Point(0, 0));
        }
    }
    if (cScoreFont* font = m_scoreFonts[m_scoreFontIndex]) {
        font->setVisible(true);
        if (cell) font->setPosition(cell->getPosition());
        font->Show(m_linkValue, mag, false, cMainmenuLayer::getGameType(), false);
    }
    m_scoreFontIndex = (m_scoreFontIndex + 1) % 6;
    m_score += static_cast<unsigned>(std::max(0, m_linkValue * mag));
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
}

void cFlowLayer::resetCombo() {
    if (m_combo > 0) {
        if (m_shieldCount > 0) {
            --m_shieldCount;
            const eng::Size win = winSize();
            if (g_GameUILayer) g_GameUILayer->showShield(eng::Point(win.width / 2, win.height / 2));
            return;
        }
        if (g_GameUILayer) g_GameUILayer->setComboBreak();
        playSound(4, 1);
    }
    m_clearCount = m_linksSinceBubble = m_stageCount = m_linkValue = m_combo = m_feverGauge = 0;
    if (IsFever()) setFeverState(0, true);
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(0, m_feverState);
}

void cFlowLayer::setFeverState(int level, bool announce) {
    if (level < 0 || level > 3) return;
    static const int kHudModes[4] = {3, 0, 1, 2};
    if (level == 1) g_Setting.setHideTutorialWhenNextPlay(cMainmenuLayer::getGameType());
    m_feverState = level;
    m_feverStagesLeft = level == 3 ? 3 : 0;
    m_feverGoal = m_balance.fever_combo[level];
    if (!g_GameUILayer) return;
    g_GameUILayer->setFeverMode(kHudModes[level], announce);
    if (announce && level > 0) {
        const eng::Size win = winSize();
        g_GameUILayer->setFeverModeText(kHudModes[level], eng::Point(win.width / 2, win.height / 2 + 110));
    }
    if (level == 0) g_GameUILayer->setFeverZero();
    if (level == 3) g_GameUILayer->setFeverPercent(100, 2);
}
