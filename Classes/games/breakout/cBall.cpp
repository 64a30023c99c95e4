/*
 * Builds balls under the first game's rules; a failed creation returns null before any image is
 * set.
 */
#include "games/breakout/cBall.h"

#include "games/breakout/HelloWorld.h"

cBall* cBall::ballWithFile(const char* frameName) {
    cBall* ball = breakoutCreate<cBall>();
    if (ball) ball->setImage(frameName);
    return ball;
}

cBall::cBall() : cKP2Ball(kBreakoutRules3) {}
