#include "Classes/GameUI/cPlaceholderRound.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/platform/Log.h"

bool cPlaceholderRound::init() {
    if (!eng::Scene::init()) return false;
    m_ui = cGameUILayer::create();
    if (!m_ui) return false;
    addChild(m_ui);
    return true;
}

void cPlaceholderRound::onEnter() {
    eng::Scene::onEnter();
    m_ui->setPlaying(true);
    // Ended in the next frame rather than inside the entry, so the scene has fully started.
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&cPlaceholderRound::endRound), 0);
}

void cPlaceholderRound::endRound(float) {
    eng::log("%s: no game here yet; the round ends with 0", getClassName());
    m_ui->gameOver(cMainmenuLayer::getGameType(), 0);
}
