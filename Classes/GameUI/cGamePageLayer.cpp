/*
 * Claims a touch that begins while the page is visible and passes its end to the HUD, when there
 * is one.
 */
#include "Classes/GameUI/cGamePageLayer.h"

#include "Classes/GameUI/cGameUILayer.h"

bool cGamePageLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchMode(1);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

bool cGamePageLayer::ccTouchBegan(eng::Touch*, eng::Event*) { return isVisible(); }

void cGamePageLayer::ccTouchEnded(eng::Touch*, eng::Event*) {
    if (g_GameUILayer) g_GameUILayer->touchTutorialAndUpdate();
}
