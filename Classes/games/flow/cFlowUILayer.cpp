/*
 * Passes the score to the shared HUD, if there is one.
 */
#include "games/flow/cFlowUILayer.h"

#include "Classes/GameUI/cGameUILayer.h"

void cFlowUILayer::SetScore(unsigned score) {
    if (g_GameUILayer) g_GameUILayer->setScore(score, true);
}
