#pragma once
// The values both breakout games share: the ball and block geometry, the height of the HUD's top
// bar (the field's upper wall), the block id counter and the count of broken stones. The ball
// size is set when the level data loads, the block size by the game scene, the bar height when
// the game layer enters.
extern float g_ballwidth;
extern float g_ballRadius;
extern float g_blockwidth;
extern float g_blockheight;
extern float g_blockRidus;
extern float g_toupui_height;
// The y where a new block row starts before it slides in; 0 until first computed.
extern float g_blockStartY;
extern int blockId;
extern int stoneKillcount;
