/*
 * Runs the games' registration functions in one pass; the aims they add run later, when the host
 * asks.
 */
#include "host/native/Classes/core/cHostAims.h"

// Has no guard against a second call; setUpHost reaches it behind its own once-only flag. A new
// game's function needs a call here too.
void registerHostAims() {
    registerBreakoutHostAim();
    registerHeadingHostAim();
    registerChainHostAim();
    registerChain2HostAim();
    registerCrossHostAim();
    registerDivideHostAim();
    registerLadderHostAim();
    registerEscapeHostAim();
    registerBasketHostAim();
    registerCannonHostAim();
    registerDodgeballHostAim();
    registerClayHostAim();
    registerCardSlideHostAim();
    registerColorFlipHostAim();
    registerBubbleShooterHostAim();
    registerFlowHostAim();
    registerMatch3HostAim();
    registerCardPairHostAim();
    registerBubbleCutHostAim();
    registerTowerHostAim();
    registerStonesHostAim();
    registerTapGroupHostAim();
    registerPictureHostAim();
    registerConnectHostAim();
    registerJumperHostAim();
}
