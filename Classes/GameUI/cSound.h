#pragma once
// The round's sound facade: background music and effects by index, from tables each mini-game
// fills. So far only the list of effect files exists; the tables and the play calls grow with
// the round shell.
#include <string>
#include <vector>

class cSound {
public:
    // Called once at launch: makes room for the effect files of a round (50 entries).
    static void initsounds();
    // The effect files of the running round, in table order.
    static std::vector<std::string>& effectFiles();
};
