#pragma once
// The social-platform facade. Only the two answers the configuration reads, and the game's exit
// that the Java bridge calls, are here so far; the observers, login, friends and messages grow
// with their own work.
#include <string>

class cKakao {
public:
    // True when the app is a test (alpha) build of the platform ("isAlpha" on the Java side).
    bool isAlpha();
    // The game server's base address from the Java side. out is cleared first; an empty
    // answer returns false; otherwise a final "/" is added when missing and true is returned.
    bool getGameServerUrl(std::string& out);
    // Ends the game. So far only the engine's director is ended; the alarms and the settings
    // save join in when the account and the settings file exist.
    void exitGame();
};

extern cKakao g_Kakao;
