/*
 * Sets up a round's sounds once, whether asked for early or by the delayed call, and leads a
 * refused round back to the lobby. The sound paths meet in EnsureSounds(); the refusal paths meet
 * in goMainmenu(), through the box's OK or directly.
 */
#include "Classes/GameUI/cRoundLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/VUMPString.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/popup/cPopupOk.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"

void cRoundLayer::EnsureSounds() {
    if (m_soundsMade) return;
    // Set before the call, so a CreateSounds() that itself leads to EnsureSounds() does not start
    // over.
    m_soundsMade = true;
    CreateSounds();
}

void cRoundLayer::scheduleSoundsLater(float delay) {
    cGameUILayer::scheduleBuilder(this, static_cast<eng::SEL_SCHEDULE>(&cRoundLayer::CreateSoundsLater), delay);
}

void cRoundLayer::CreateSoundsLater(float) { EnsureSounds(); }

void cRoundLayer::refuseRound(const char* why) {
    eng::log("[W] %s: %s", getClassName(), why);
    // The box the item screen shows for the same data, over everything of the round's scene.
    eng::Node* top = this;
    while (top->getParent()) top = top->getParent();
    const char* text = VUMPString::Get(kTextUnreadableData);
    // Without a box there is no OK to wait for, so the return is scheduled at once.
    if (!cPopupOk::show(top, text ? text : "", this, callfunc_selector(cRoundLayer::onRefusalOk), kRefusalZ))
        scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&cRoundLayer::goMainmenu), 0.1f);
}

void cRoundLayer::onRefusalOk() { scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&cRoundLayer::goMainmenu), 0.1f); }

void cRoundLayer::goMainmenu(float) {
    // If no lobby can be made, the current scene stays.
    if (cMainmenuScene* lobby = cMainmenuScene::create(0)) eng::Director::getInstance()->replaceScene(lobby);
}
