#include "host/native/Classes/GameUI/cRoundTally.h"

#include "Classes/GameUI/cGameUILayer.h"

#include "engine/director/Director.h"
#include "host/native/engine/platform/jni/HostLog.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <string>

namespace {
struct Tally {
    int taps = 0;
    int gameShots = 0;
    bool gameCounts = false;
    int hits = 0;
    int lastHitShot = 0;   // the shot the latest hit went to (shots count from 1)
};
Tally g_tally;

void onTap() {
    if (g_GameUILayer && g_GameUILayer->isBackgroundResume()) ++g_tally.taps;
}
} // namespace

void cRoundTally::begin() {
    g_tally = Tally();
    if (eng::TouchDispatcher* touch = eng::Director::getInstance()->getTouchDispatcher())
        touch->setBeganObserver(onTap);
}

void cRoundTally::shot() {
    if (!g_tally.gameCounts) {
        // From the game's first own shot on, the taps before it (the ready screen, the bat
        // moved to the first ball) and what they hit are no shots.
        g_tally.gameCounts = true;
        g_tally.hits = 0;
        g_tally.lastHitShot = 0;
    }
    ++g_tally.gameShots;
}

int cRoundTally::shots() { return g_tally.gameCounts ? g_tally.gameShots : g_tally.taps; }
int cRoundTally::hits() { return g_tally.hits; }

void cRoundTally::hit(int shots) {
    const int current = cRoundTally::shots();
    const int fresh = std::min(shots, current - g_tally.lastHitShot);
    if (fresh <= 0) return;
    g_tally.lastHitShot = current;
    g_tally.hits += fresh;
}

void cRoundTally::scoreShown(unsigned before, unsigned after) {
    if (after > before) hit();
}

void cRoundTally::end(int gameType) {
    eng::hostlog::event("{\"ev\":\"tally\",\"game\":" + std::to_string(gameType) + ",\"shots\":" +
                        std::to_string(shots()) + ",\"hits\":" + std::to_string(hits()) + "}");
}
