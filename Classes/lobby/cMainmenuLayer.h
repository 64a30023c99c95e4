#pragma once
// The lobby's main layer. What other parts need of it without an instance lives here as
// class-wide operations: the game type chosen for the next round and the display names of the
// game types. The layer itself (panel modes, popup queue, the round start) grows here.
#include "engine/node/Layer.h"

#include <string>

class cMainmenuLayer : public eng::Layer {
public:
    // The game type (1 to 40) of the next round, or of the round being played; 16 at start.
    static void setGameType(int type) { mGameType = type; }
    static int getGameType() { return mGameType; }

    // The game's display name: a UI text chosen by the type; empty for a type not listed.
    static std::string getGameName(int type);
    // The name as used inside invitation and boast texts (the same text).
    static std::string getGameNameWithJosa_sms(int type) { return getGameName(type); }
    // The UI text number of the game's name; -1 for a type not listed.
    static int getGameNameString(int type);

    const char* getClassName() const override { return "cMainmenuLayer"; }

private:
    static int mGameType;
};

// The main menu on screen; null while there is none.
extern cMainmenuLayer* g_MainmenuLayer;
