/*
 * Builds the pet guide popup from its layout, counts one showing each time it enters the scene and
 * closes it after its "exit" timeline. load() hands the popup the animation manager that came with
 * the layout. onOk starts the closing, and completedAnimationSequenceNamed finishes it when the
 * timeline's end is reported, so mClosing links the two.
 */
#include "Classes/pet/cPetTutorialLayer.h"

#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cSetting.h"
#include "Classes/pet/cPetData.h"

#include "engine/platform/Log.h"

#include <cstring>

cPetTutorialLayer* cPetTutorialLayer::create() {
    auto* p = new cPetTutorialLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPetTutorialLayerBuilderLoader* cPetTutorialLayerBuilderLoader::loader() {
    auto* l = new cPetTutorialLayerBuilderLoader();
    l->autorelease();
    return l;
}

cPetTutorialLayer::~cPetTutorialLayer() { dropAnimationManager(mAnimationManager, this); }

cPetTutorialLayer* cPetTutorialLayer::load(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cPetTutorialLayer*>(
        readLayout(kLayout, owner, "cPetTutorialLayer", cPetTutorialLayerBuilderLoader::loader(), &manager));
    // The cast gives null both when the layout yields nothing and when its root is another type,
    // so one check covers both.
    if (!popup) {
        eng::log("[W] cPetTutorialLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimationManager(manager);
    return popup;
}

void cPetTutorialLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(mAnimationManager, manager, this);
}

void cPetTutorialLayer::onEnter() {
    cPopupLayer::onEnter();
    g_petdata.IncreaseTutorialPopupShowCount();
    // The count lives in the settings file: a restart must not offer the guide again.
    g_Setting.SaveLater();
}

void cPetTutorialLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(mAnimationManager, this);
    // Repeated here so that a popup removed before its "exit" timeline ends does not leave the
    // screen ignoring touches.
    setTouchDispatch(true);
}

void cPetTutorialLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    closeThroughExit(mAnimationManager, mClosing);
}

void cPetTutorialLayer::completedAnimationSequenceNamed(const char* name) {
    // The null test must come first, as strcmp needs a real string.
    if (!name || std::strcmp(name, "exit") != 0 || !mClosing) return;
    close(this);
    setTouchDispatch(true);
}

eng::SEL_CCControlHandler cPetTutorialLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cPetTutorialLayer::onOk);
    return nullptr;
}
