/*
 * Starting values of the shared geometry; the radii are half the widths, 17.5 of 35 and 26.5 of
 * 53.
 */
#include "games/breakout2/BreakoutGlobals.h"

float g_ballwidth = 35.0f;
float g_ballRadius = 17.5f;
float g_blockwidth = 53.0f;
float g_blockheight = 45.0f;
float g_blockRidus = 26.5f;
float g_toupui_height = 0.0f;
float g_blockStartY = 0.0f;
int blockId = 1000;
int stoneKillcount = 0;
