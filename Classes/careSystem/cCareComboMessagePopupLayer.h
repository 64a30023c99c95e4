#pragma once
// The care reward notice that the inbox opens after a care reward message was claimed, read from
// "care_ccb/care_combo_popup.ccbi": one line telling what it gave. While its "exit" runs no touch
// reaches any layer; touches come back when it leaves, however it leaves.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"

#include <string>

class cCareComboMessagePopupLayer : public cPopupLayer,
                                    public eng::CCBMemberVariableAssigner,
                                    public eng::CCBSelectorResolver,
                                    public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "care_ccb/care_combo_popup.ccbi";
    static constexpr int kTagMessage = 10001;

    static cCareComboMessagePopupLayer* create();
    // Built unattached with parent as the file's owner; the caller adds it. The amount is worded
    // as cash for the kind "cash", as the other reward for any other kind.
    static cCareComboMessagePopupLayer* show(eng::Node* parent, const std::string& kind, int amount);
    // The line the popup shows for the kind and amount.
    static std::string messageText(const std::string& kind, int amount);
    ~cCareComboMessagePopupLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    void completedAnimationSequenceNamed(const char* name) override;

    void setTagging(const std::string& kind, int amount);
    void setAnimationManager(eng::CCBAnimationManager* manager);
    void onOk(eng::Ref* sender, unsigned int event);
    // The message shown ("" without its label).
    std::string getText() const;
    const char* getClassName() const override { return "cCareComboMessagePopupLayer"; }

private:
    cCareComboMessagePopupLayer() = default;

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the popup leaves
    bool m_closing = false;
};

class cCareComboMessagePopupLayerLoader : public eng::CustomLayerLoader<cCareComboMessagePopupLayer> {
public:
    static cCareComboMessagePopupLayerLoader* loader();
};
