#include "host/native/Classes/core/cHostAims.h"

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
    registerMatch3HostAim();
    registerCardPairHostAim();
    registerBubbleCutHostAim();
    registerBubbleCutHostAim();
    registerTowerHostAim();
    registerTowerHostAim();
    registerStonesHostAim();
    registerTapGroupHostAim();
    registerPictureHostAim();
    registerConnectHostAim();
    registerJumperHostAim();
}
