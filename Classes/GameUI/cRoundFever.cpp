/*
 * Turns a fever level into calls on the shared HUD.
 */
#include "Classes/GameUI/cRoundFever.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/data/cSetting.h"

void cRoundFever::showLevel(int gameType, int level, const eng::Point& textPoint) {
    // Before the HUD test, so it happens without a HUD too.
    if (level == 1) g_Setting.setHideTutorialWhenNextPlay(gameType);
    cGameUILayer* hud = g_GameUILayer;
    if (!hud) return;
    switch (level) {
    case 0:
        hud->setFeverMode(3, true);
        hud->setFeverZero();
        break;
    case 1:
    case 2:
    case 3:
        // Modes count from 0: level 3 is mode 2, while mode 3 serves level 0.
        hud->setFeverMode(level - 1, true);
        hud->setFeverModeText(level - 1, textPoint);
        if (level == 3) hud->setFeverPercent(100, 2);
        break;
    default:
        break;
    }
}
