#pragma once
// What a round tells a watcher of how it is played: its begin and end, each shot of a game whose
// shots are not taps (a ball struck by the paddle), each shot that reached the board or scored
// (a bubble that sticks without bursting), each change of the score shown. The HUD begins and
// ends the round's watch; the games say the rest. The app installs no watcher, and then each call
// is one test of a pointer. Main thread only.
class cRoundWatcher {
public:
    virtual ~cRoundWatcher() = default;
    virtual void begin() = 0;
    virtual void shot() = 0;
    // The latest `shots` shots or taps (a pair of tiles takes two) reached the board or scored.
    virtual void hit(int shots) = 0;
    virtual void scoreShown(unsigned before, unsigned after) = 0;
    virtual void end(int gameType) = 0;
};

class cRoundWatch {
public:
    // Installs the watcher (null removes it); the caller keeps it alive while installed.
    static void install(cRoundWatcher* watcher) { s_watcher = watcher; }

    // A new round.
    static void begin() {
        if (s_watcher) s_watcher->begin();
    }
    // One shot of a game that counts its own.
    static void shot() {
        if (s_watcher) s_watcher->shot();
    }
    static void hit(int shots = 1) {
        if (s_watcher) s_watcher->hit(shots);
    }
    // The score shown went from `before` to `after`.
    static void scoreShown(unsigned before, unsigned after) {
        if (s_watcher) s_watcher->scoreShown(before, after);
    }
    // The round of that game type ended (its "gameover" is on its way).
    static void end(int gameType) {
        if (s_watcher) s_watcher->end(gameType);
    }

private:
    static cRoundWatcher* s_watcher;
};
