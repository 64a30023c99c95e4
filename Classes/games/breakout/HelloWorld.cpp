#include "games/breakout/HelloWorld.h"

#include "games/breakout/cBall.h"
#include "games/breakout/cBlock.h"
#include "games/breakout/cKPNoteMaker.h"
#include "games/breakout/cPlayer.h"

HelloWorld* g_pHellowScene = nullptr;

const sBreakoutRules kBreakoutRules3 = {
    HelloWorld::kGameType,
    HelloWorld::kGameType,
    "game_ccb/bubblezunk_bg.ccbi",
    "game_tps/bubblecatch.plist",
    {15, 15, 15, 5, 10, 5, 0, 0, 0},
    1,       // bombs draw above their row
    false,   // items
    false,   // holes
    false,   // balls die
    true,    // picture assist
    true,    // start on touch
    true,    // offer in every state
    true,    // game-over sound
    true,    // account shields
    &g_KPNoteMaker,
    [] { return static_cast<KP2HelloWorld*>(g_pHellowScene); },
    // Only a HelloWorld runs under these rules.
    [](KP2HelloWorld* layer) { g_pHellowScene = static_cast<HelloWorld*>(layer); },
    [] { return static_cast<cKP2Player*>(g_Player); },
    [](cKP2Player* player) { g_Player = static_cast<cPlayer*>(player); },
    [] { return static_cast<cKP2Player*>(cPlayer::create()); },
    [] { return static_cast<cKP2Block*>(cBlock::create()); },
    [](const char* frame) { return static_cast<cKP2Ball*>(cBall::ballWithFile(frame)); },
};

HelloWorld* HelloWorld::create() { return breakoutCreate<HelloWorld>(); }

HelloWorld::HelloWorld() : KP2HelloWorld(kBreakoutRules3) {}
