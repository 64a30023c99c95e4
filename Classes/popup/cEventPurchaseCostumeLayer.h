#pragma once
// A picture popup that previews an event character or its costume; both of its buttons close
// it. Opened by the purchase offer popup and the character popups.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

class cEventPurchaseCostumeLayer : public cPopupLayer,
                                   public eng::CCBMemberVariableAssigner,
                                   public eng::CCBSelectorResolver,
                                   public eng::CCBAnimationManagerDelegate {
public:
    static cEventPurchaseCostumeLayer* create();
    // "event_ccb/event_<eventType>_popup.ccbi", unattached; nullptr when it cannot be built.
    static cEventPurchaseCostumeLayer* show(eng::Node* parent, int eventType);
    // The given scene file, unattached; nullptr when it cannot be built or is not a safe
    // scene name (names may come from the catalogue).
    static cEventPurchaseCostumeLayer* show(eng::Node* parent, const std::string& sceneFile);
    // The preview of a character from its catalogue "filename" ("event_ccb/" + filename);
    // nullptr without a record or file name.
    static cEventPurchaseCostumeLayer* showCharacter(eng::Node* parent, unsigned code);

    // A scene name taken from outside data: relative, of [A-Za-z0-9_./-] only, without "..",
    // not empty. Anything else is refused so a catalogue entry cannot reach outside the
    // resource folders.
    static bool isSafeSceneName(const std::string& name);

    cEventPurchaseCostumeLayer() = default;
    ~cEventPurchaseCostumeLayer() override;

    void onOk(eng::Ref* sender, unsigned int event);
    void onNo(eng::Ref* sender, unsigned int event);

    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cEventPurchaseCostumeLayer"; }

private:
    void runExit();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
};

class cEventPurchaseCostumeLayerLoader : public eng::CustomLayerLoader<cEventPurchaseCostumeLayer> {
public:
    static cEventPurchaseCostumeLayerLoader* loader();
};
