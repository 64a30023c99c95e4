#pragma once
// How a round was played: of the player's shots or taps, how many scored or reached the board.
// A tap is a finger going down while the round's HUD lets play go on (no pause, tutorial or
// end); it counts as a hit when the score rises before the next tap, or when the game says the
// shot reached its board (a bubble that sticks without bursting). A game whose shots are not
// taps (a ball struck by the paddle) counts them itself with shot(); from then on the round's
// taps are not its shots. The round's HUD begins the tally and logs it with "gameover" for the
// host's session log: {"ev":"tally","game":N,"shots":S,"hits":H}.
class cRoundTally {
public:
    // A new round: counts cleared, the taps followed from now on.
    static void begin();
    // One shot of a game that counts its own.
    static void shot();
    // The latest `shots` shots or taps (a pair of tiles takes two) reached the board or scored;
    // a shot is a hit once at most.
    static void hit(int shots = 1);
    // The score shown went from `before` to `after`: a rise is a hit.
    static void scoreShown(unsigned before, unsigned after);
    // The round ends: the tally goes to the host log.
    static void end(int gameType);

    static int shots();
    static int hits();
};
