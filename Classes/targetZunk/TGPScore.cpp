/*
 * Stores the values of one score pop-up in ShowScore and hands them to the two labels in showNow,
 * either within the same call or after a delay. load has to run first, since without the main
 * label nothing is shown. The bonus label takes its place from the main label each time, and both
 * are hidden together.
 */
#include "Classes/targetZunk/TGPScore.h"

#include "Classes/GameUI/cScoreFont.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include <cmath>

TGPScore* TGPScore::create() {
    auto* layer = new TGPScore();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    layer->setContentSize(eng::Size(0, 0));
    return layer;
}

void TGPScore::load() {
    if (m_main) return;
    for (cScoreFont** font : {&m_main, &m_bonus}) {
        *font = cScoreFont::create();
        if (!*font) continue;
        (*font)->setVisible(false);
        addChild(*font);
    }
}

void TGPScore::hideBoth() {
    for (cScoreFont* font : {m_main, m_bonus}) {
        if (!font) continue;
        font->setVisible(false);
        font->stopAllActions();
    }
}

void TGPScore::onExit() {
    // Cancels a delayed show that is still waiting, so it cannot fire after the exit.
    unschedule(schedule_selector(TGPScore::showNow));
    eng::Layer::onExit();
}

void TGPScore::completedAnimationSequenceNamed(const char*) { hideBoth(); }

void TGPScore::ShowScore(int points, int multiplier, bool flag, float delay, int bonus) {
    hideBoth();
    m_points = points;
    m_multiplier = multiplier;
    m_flag = flag;
    m_bonusValue = bonus;
    if (delay > 0) scheduleOnce(schedule_selector(TGPScore::showNow), delay);
    else showNow(0);
}

void TGPScore::showNow(float) {
    const int gameType = cMainmenuLayer::getGameType();
    if (!m_main) return;
    m_main->setVisible(true);
    m_main->Show(m_points, m_multiplier, m_flag, gameType, false);
    if (!m_bonus) return;
    if (m_bonusValue < 1) {
        m_bonus->setVisible(false);
        return;
    }
    const eng::Point at = m_main->getPosition();
    const float below = m_multiplier <= 1 ? 28.0f : 44.0f;
    // With the main label at y 300.6 and a multiplier of 2, the bonus goes to trunc(300.6 - 44) =
    // 256, a whole coordinate.
    m_bonus->setPosition(eng::Point(std::trunc(at.x), std::trunc(at.y - below)));
    m_bonus->setVisible(true);
    m_bonus->Show(m_bonusValue, 1, false, gameType, true);
}
