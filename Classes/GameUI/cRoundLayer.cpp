#include "Classes/GameUI/cRoundLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/lobby/cMainmenuScene.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"

void cRoundLayer::EnsureSounds() {
    if (m_soundsMade) return;
    m_soundsMade = true;
    CreateSounds();
}

void cRoundLayer::scheduleSoundsLater(float delay) {
    cGameUILayer::scheduleBuilder(this, static_cast<eng::SEL_SCHEDULE>(&cRoundLayer::CreateSoundsLater), delay);
}

void cRoundLayer::CreateSoundsLater(float) { EnsureSounds(); }

void cRoundLayer::refuseRound(const char* why) {
    eng::log("[W] %s: %s", getClassName(), why);
    eng::MessageBox("The game data of this game could not be read. Please try again later.", "Notice");
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&cRoundLayer::goMainmenu), 0.1f);
}

void cRoundLayer::goMainmenu(float) {
    if (cMainmenuScene* lobby = cMainmenuScene::create(0)) eng::Director::getInstance()->replaceScene(lobby);
}
