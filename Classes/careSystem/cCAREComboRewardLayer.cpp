/*
 * Builds the popup from its layout, plays its opening and closes it through its "exit" timeline.
 * load reads the layout and hands over the animation manager, whose finished timelines come back
 * to completedAnimationSequenceNamed. The book is told once that the all-complete sequence is
 * over, by whichever comes first: an opening that cannot start, the end of the opening, or the end
 * of the exit. setBookLayer has to be called before the popup enters, since a failed opening
 * reports at once.
 */
#include "Classes/careSystem/cCAREComboRewardLayer.h"

#include "Classes/careSystem/cCAREComboBookLayer.h"
#include "Classes/core/cSoundLobby.h"

#include "engine/platform/Log.h"

#include <cstring>

cCAREComboRewardLayerBuilderLoader* cCAREComboRewardLayerBuilderLoader::loader() {
    auto* l = new cCAREComboRewardLayerBuilderLoader();
    l->autorelease();
    return l;
}

cCAREComboRewardLayer* cCAREComboRewardLayer::create() {
    auto* p = new cCAREComboRewardLayer();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool cCAREComboRewardLayer::init() {
    return eng::Layer::init();
}

cCAREComboRewardLayer::~cCAREComboRewardLayer() {
    // Serves a popup that was loaded but never entered a scene, for which onExit does not run.
    dropAnimationManager(m_animationManager, this);
}

cCAREComboRewardLayer* cCAREComboRewardLayer::load(eng::Ref* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cCAREComboRewardLayer*>(
        readLayout(kLayout, owner, "mComboReward", cCAREComboRewardLayerBuilderLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cCAREComboRewardLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimationManager(manager);
    return popup;
}

void cCAREComboRewardLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

eng::SEL_CCControlHandler cCAREComboRewardLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cCAREComboRewardLayer::onBack);
    return nullptr;
}

void cCAREComboRewardLayer::onEnter() {
    cPopupLayer::onEnter();
    // Without its opening the book would stay in its all-complete state for good.
    if (!runSequence(m_animationManager, "Default Timeline")) toldBook();
}

void cCAREComboRewardLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

void cCAREComboRewardLayer::toldBook() {
    // The flag is set even when there is no book, so a book set later gets no call.
    if (m_bookTold) return;
    m_bookTold = true;
    if (m_book) m_book->setIsClearAct(false);
}

void cCAREComboRewardLayer::onBack(eng::Ref*, unsigned int) {
    if (m_leaving) return;
    g_SoundLobby.playBtn();
    closeThroughExit(m_animationManager, m_leaving);
}

void cCAREComboRewardLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) {
        toldBook();
    } else if (std::strcmp(name, "exit") == 0) {
        // Covers an OK pressed before the opening has ended. It comes before close, which may free
        // this popup.
        toldBook();
        close(this);
    }
}
