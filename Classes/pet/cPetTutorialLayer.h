#pragma once
// The pet guide ("lb_ccb/pet_guide.ccbi"). Each appearance counts, and the count is saved with
// the settings, so a device sees it at most twice. While it plays its "exit" timeline the whole
// screen ignores touches.
//
// Reuse: load(owner), unattached; the main menu queues it on its first entry after connecting.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

class cPetTutorialLayer : public cPopupLayer,
                          public eng::CCBMemberVariableAssigner,
                          public eng::CCBSelectorResolver,
                          public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/pet_guide.ccbi";

    static cPetTutorialLayer* load(eng::Node* owner);
    static cPetTutorialLayer* create();
    ~cPetTutorialLayer() override;
    void setAnimationManager(eng::CCBAnimationManager* manager);

    void onOk(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cPetTutorialLayer"; }

private:
    eng::CCBAnimationManager* mAnimationManager = nullptr;   // retained
    bool mClosing = false;
};

class cPetTutorialLayerBuilderLoader : public eng::CustomLayerLoader<cPetTutorialLayer> {
public:
    static cPetTutorialLayerBuilderLoader* loader();
};
