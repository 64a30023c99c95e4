#pragma once
// How a round was played: of the player's shots or taps, how many scored or reached the board.
// A tap is a finger going down while the round's HUD lets play go on (no pause, tutorial or
// end); it counts as a hit when the score rises before the next tap, or when the game says the
// shot reached its board (a bubble that sticks without bursting). A game whose shots are not
// taps (a ball struck by the paddle) counts them itself (cRoundWatch::shot); from then on the
// round's taps are not its shots. It watches the rounds through cRoundWatch once installed, and
// logs each round's tally with its "gameover" for the host's session log:
// {"ev":"tally","game":N,"shots":S,"hits":H}.
class cRoundTally {
public:
    // Makes the tally the rounds' watcher.
    static void install();

    static int shots();
    static int hits();
};
