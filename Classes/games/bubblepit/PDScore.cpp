/*
 * Shows a points label and an optional bonus label, then asks its parent to take it back.
 * ShowScore stores the values and ShowScoreDelay displays them, at once or after the delay, and
 * schedules remove. load must have run first, since without the labels nothing is drawn, though
 * the timing still runs.
 */
#include "Classes/games/bubblepit/PDScore.h"

#include "Classes/GameUI/cScoreFont.h"
#include "Classes/games/bubblepit/PDEffectManager.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include <cmath>

PDScore* PDScore::create() {
    auto* score = new PDScore();
    if (!score->init()) {
        delete score;
        return nullptr;
    }
    score->autorelease();
    return score;
}

bool PDScore::init() { return eng::Layer::init(); }

void PDScore::load() {
    for (cScoreFont** font : {&m_scoreFont, &m_bonusFont}) {
        // A label that exists is kept, so a repeated load only fills in what is missing.
        if (*font) continue;
        *font = cScoreFont::create();
        if (!*font) continue;
        addChild(*font);
        (*font)->setVisible(false);
    }
}

void PDScore::ShowScore(int points, int mag, bool isBonus, float delay, int bonus) {
    // A reused pop-up may still carry its last numbers, so both labels are hidden and stopped
    // before any delay starts.
    for (cScoreFont* font : {m_scoreFont, m_bonusFont}) {
        if (!font) continue;
        font->setVisible(false);
        font->stopAllActions();
    }
    m_points = points;
    m_mag = mag;
    m_isBonus = isBonus;
    m_bonus = bonus;
    if (delay > 0) scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&PDScore::ShowScoreDelay), delay);
    else ShowScoreDelay(0);
}

void PDScore::ShowScoreDelay(float) {
    const int gameType = cMainmenuLayer::getGameType();
    if (m_scoreFont) {
        m_scoreFont->setVisible(true);
        m_scoreFont->Show(m_points, m_mag, m_isBonus, gameType, false);
    }
    if (m_bonusFont) {
        if (m_bonus >= 1 && m_scoreFont) {
            const eng::Point p = m_scoreFont->getPosition();
            const float gap = m_mag >= 2 ? kBonusGapMag : kBonusGap;
            // Truncated to whole units: points at y 100.5 without a multiplier put the bonus at
            // 72, from 72.5; with a multiplier of 2 it is 56.
            m_bonusFont->setPosition(eng::Point(std::trunc(p.x), std::trunc(p.y - gap)));
            m_bonusFont->setVisible(true);
            m_bonusFont->Show(m_bonus, 1, false, gameType, true);
        } else {
            m_bonusFont->setVisible(false);
        }
    }
    // Counted from the moment of display, so a delay of 0.2 s means removal about 0.8 s after
    // ShowScore.
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&PDScore::remove), kShowTime);
}

void PDScore::remove(float) {
    // Only a PDEffectManager parent can take the label back; under another parent, or none,
    // nothing happens.
    if (auto* manager = dynamic_cast<PDEffectManager*>(getParent())) manager->removeScore(this);
}

void PDScore::completedAnimationSequenceNamed(const char*) {
    for (cScoreFont* font : {m_scoreFont, m_bonusFont}) {
        if (!font) continue;
        font->setVisible(false);
        font->stopAllActions();
    }
}
