/*
 * Builds the help page from its layout and lets its OK button start the inherited leave and play
 * the button sound.
 */
#include "Classes/popup/cRecomTipLayer.h"

#include "Classes/core/cSoundLobby.h"

cRecomTipLayer* cRecomTipLayer::show(eng::Ref* owner) {
    return build<cRecomTipLayer>(kLayout, owner, kLoaderName, cRecomTipLayerBuilderLoader::loader());
}

void cRecomTipLayer::onOk(eng::Ref*, unsigned int) {
    leave();
    g_SoundLobby.playBtn();
}

eng::SEL_CCControlHandler cRecomTipLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cRecomTipLayer::onOk);
    return nullptr;
}
