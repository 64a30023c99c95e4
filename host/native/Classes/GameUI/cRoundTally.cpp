#include "host/native/Classes/GameUI/cRoundTally.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundWatch.h"

#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"
#include "host/native/engine/platform/jni/HostLog.h"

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

class Watcher : public cRoundWatcher {
public:
    // A new round: counts cleared, the taps followed from now on.
    void begin() override {
        g_tally = Tally();
        if (eng::TouchDispatcher* touch = eng::Director::getInstance()->getTouchDispatcher())
            touch->setBeganObserver(onTap);
    }

    void shot() override {
        if (!g_tally.gameCounts) {
            // From the game's first own shot on, the taps before it (the ready screen, the bat
            // moved to the first ball) and what they hit are no shots.
            g_tally.gameCounts = true;
            g_tally.hits = 0;
            g_tally.lastHitShot = 0;
        }
        ++g_tally.gameShots;
    }

    // A shot is a hit once at most.
    void hit(int shots) override {
        const int current = cRoundTally::shots();
        const int fresh = std::min(shots, current - g_tally.lastHitShot);
        if (fresh <= 0) return;
        g_tally.lastHitShot = current;
        g_tally.hits += fresh;
    }

    // A rise of the score shown is a hit.
    void scoreShown(unsigned before, unsigned after) override {
        if (after > before) hit(1);
    }

    void end(int gameType) override {
        eng::hostlog::event("{\"ev\":\"tally\",\"game\":" + std::to_string(gameType) + ",\"shots\":" +
                            std::to_string(cRoundTally::shots()) + ",\"hits\":" +
                            std::to_string(cRoundTally::hits()) + "}");
    }
};
} // namespace

void cRoundTally::install() {
    static Watcher watcher;
    cRoundWatch::install(&watcher);
}

int cRoundTally::shots() { return g_tally.gameCounts ? g_tally.gameShots : g_tally.taps; }
int cRoundTally::hits() { return g_tally.hits; }
