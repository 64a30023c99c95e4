/*
 * Builds the new player's guide from its layout and turns its two buttons into timelines, with the
 * closing itself left to the base class.
 */
#include "Classes/popup/cFreshmanTutorialLayer.h"

#include "Classes/core/cSoundLobby.h"

cFreshmanTutorialLayer* cFreshmanTutorialLayer::show(eng::Ref* owner) {
    return build<cFreshmanTutorialLayer>(kLayout, owner, kLoaderName, cFreshmanTutorialLayerLoader::loader());
}

void cFreshmanTutorialLayer::onNext(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // Once leaving, a page would cut the exit short and the guide would never close.
    if (isClosing()) return;
    runSequence(getAnimationManager(), kNextPage);
}

void cFreshmanTutorialLayer::onClose(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // leave() belongs to the base class; the isClosing() test in onNext() keeps a page from being
    // started over the exit that begins here.
    leave();
}

eng::SEL_CCControlHandler cFreshmanTutorialLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onNext", cFreshmanTutorialLayer::onNext);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cFreshmanTutorialLayer::onClose);
    return nullptr;
}
