#pragma once
// The round's sound facade: background music and effects by index, from tables each mini-game
// fills. So far the list of effect files and the music stop of the round clock exist; the
// tables and the play calls grow with the games.
#include <string>
#include <vector>

class cSound {
public:
    // Called once at launch: makes room for the effect files of a round (50 entries).
    static void initsounds();
    // The effect files of the running round, in table order.
    static std::vector<std::string>& effectFiles();
    // Stops the background music, releasing its data when asked; only when music is switched
    // on in the settings (with music off nothing plays that could be stopped).
    static void stopBackgroundMusic(bool release);
};
