#pragma once
// The aims the headless host asks for before it aims a scripted player's touch
// (eng::HostAim, host/native/engine/platform/HostAim.h): what a player reads off a round, worked
// out only when asked, by code of each game that the round itself never runs. Each game's file
// (host/native/Classes/<game>/<Game>HostAim.cpp) registers its own under its round scenes' class
// names; registerHostAims() calls each once (the host build's set-up, and the aims' tests).
void registerHostAims();

void registerBreakoutHostAim();   // Classes/games/breakout2/KP2HelloWorldHostAim.cpp (types 3, 29)
void registerHeadingHostAim();    // Classes/games/heading/HDGameLayerHostAim.cpp
void registerChainHostAim();      // Classes/games/chain/ZMGameMainHostAim.cpp
void registerChain2HostAim();     // Classes/games/chain2/ZM2GameLayerHostAim.cpp
void registerCrossHostAim();      // Classes/crossZunk/CRGameLayerHostAim.cpp
void registerDivideHostAim();     // Classes/divideZunk/DVGameLayerHostAim.cpp
void registerLadderHostAim();     // Classes/ladderZunk/LDGameLayerHostAim.cpp
void registerEscapeHostAim();     // Classes/games/escape/ESGameLayerHostAim.cpp
void registerBasketHostAim();     // Classes/games/basket/BKGameLayerHostAim.cpp
void registerCannonHostAim();     // Classes/games/cannon/CNGameLayerHostAim.cpp
void registerDodgeballHostAim();  // Classes/games/dodgeball/FGUILayerHostAim.cpp
void registerClayHostAim();       // Classes/targetZunk/TGPUILayerHostAim.cpp
void registerCardSlideHostAim();  // Classes/games/cardslide/COPBubbleParentLayerHostAim.cpp
void registerColorFlipHostAim();  // Classes/tfoZunk/TFOBubbleParentLayerHostAim.cpp
void registerBubbleShooterHostAim(); // Classes/games/bubble/STGameMainHostAim.cpp
void registerFlowHostAim();       // Classes/games/flow/cFlowLayerHostAim.cpp
void registerMatch3HostAim();     // Classes/games/match3/cM32LayerHostAim.cpp
void registerCardPairHostAim();   // Classes/cardZunk/CPQuizCardHostAim.cpp
void registerBubbleCutHostAim();  // Classes/cuttingZunk/CUTBubbleHostAim.cpp
void registerTowerHostAim();      // Classes/games/tower/cTWLayerHostAim.cpp
void registerStonesHostAim();     // Classes/games/stones/LPGameLayerHostAim.cpp
void registerTapGroupHostAim();   // Classes/games/tapgroup/BPGameLayerHostAim.cpp
void registerPictureHostAim();    // host/native/Classes/games/picture/PPGameLayerHostAim.cpp
void registerConnectHostAim();    // host/native/Classes/games/connect/cSzechwanBlockHostAim.cpp
void registerJumperHostAim();     // host/native/Classes/Jumper/JPGameMainHostAim.cpp
