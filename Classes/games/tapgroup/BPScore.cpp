/*
 * Shows one cell's points and bonus with two score fonts that are made once and then reused.
 * ShowScore stores the values and ShowScoreDelay draws them, at once or after the delay.
 */
#include "Classes/games/tapgroup/BPScore.h"

#include "Classes/GameUI/cScoreFont.h"
#include "Classes/lobby/cMainmenuLayer.h"

BPScore* BPScore::create() {
    auto* score = new BPScore();
    if (!score->init()) {
        delete score;
        return nullptr;
    }
    score->autorelease();
    return score;
}

void BPScore::load() {
    if (m_pointFont) return;
    m_pointFont = cScoreFont::create();
    m_bonusFont = cScoreFont::create();
    for (cScoreFont* font : {m_pointFont, m_bonusFont}) {
        if (!font) continue;
        addChild(font);
        font->setVisible(false);
    }
}

void BPScore::ShowScore(int points, int multiplier, bool showBonus, float delay, int bonus) {
    load();
    // Both fonts are hidden and their running actions stopped first, so nothing of the previous
    // pop-up stays on screen while a delayed one waits.
    for (cScoreFont* font : {m_pointFont, m_bonusFont}) {
        if (!font) continue;
        font->setVisible(false);
        font->stopAllActions();
    }
    m_points = points;
    m_multiplier = multiplier;
    m_showBonus = showBonus;
    m_bonus = bonus;
    if (delay > 0) scheduleOnce(schedule_selector(BPScore::ShowScoreDelay), delay);
    else ShowScoreDelay(0);
}

void BPScore::ShowScoreDelay(float) {
    const int gameType = cMainmenuLayer::getGameType();
    if (m_pointFont) {
        m_pointFont->setVisible(true);
        m_pointFont->Show(m_points, m_multiplier, m_showBonus, gameType, false);
    }
    if (!m_bonusFont) return;
    if (m_bonus < 1) {
        m_bonusFont->setVisible(false);
        return;
    }
    eng::Point at = m_pointFont ? m_pointFont->getPosition() : eng::Point();
    // The bonus goes below the points, further down when a multiplier is shown: 28 units for a
    // multiplier of 1, 44 for a multiplier of 3.
    at.y -= m_multiplier <= 1 ? kBonusGap : kBonusGapMultiplied;
    m_bonusFont->setPosition(at);
    m_bonusFont->setVisible(true);
    m_bonusFont->Show(m_bonus, 1, false, gameType, true);
}
