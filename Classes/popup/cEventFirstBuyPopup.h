#pragma once
// The first-purchase event notice: an information panel with one OK button; what the event
// gives is drawn by its layout. Its layout declares the class "cEventPurchaseInductionLayer",
// so the loader is registered under that name and the file builds this class.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

class cEventFirstBuyPopup : public cPopupLayer,
                            public eng::CCBMemberVariableAssigner,
                            public eng::CCBSelectorResolver,
                            public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "event_ccb/event_monthlysale.ccbi";
    static constexpr const char* kLayoutClass = "cEventPurchaseInductionLayer";

    static cEventFirstBuyPopup* create();
    // Built unattached with parent as the file's owner; the sequence is not used (callers pass
    // 0). nullptr when the layout does not give the popup.
    static cEventFirstBuyPopup* show(eng::Node* parent, unsigned sequence);

    cEventFirstBuyPopup() = default;
    ~cEventFirstBuyPopup() override;

    void onOk(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;

    const char* getClassName() const override { return "cEventFirstBuyPopup"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    bool m_closing = false;
};

class cEventFirstBuyPopupLoader : public eng::CustomLayerLoader<cEventFirstBuyPopup> {
public:
    static cEventFirstBuyPopupLoader* loader();
};
