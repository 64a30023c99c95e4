#pragma once
// The pay-to-act popup: the group's title and icon, the time left of its cool-down counted down
// every second, and a pay button that skips it with the premium currency. Paying with a
// balance closes the popup and then runs the callback (the act goes on as a paid act); with no
// balance a question offers the shop. OK closes without paying.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"

#include <json/json.h>

namespace eng {
class Sprite;
}

class cCarePayactLayer : public cPopupLayer,
                         public eng::CCBMemberVariableAssigner,
                         public eng::CCBSelectorResolver,
                         public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "care_ccb/care_coinpopup.ccbi";

    static cCarePayactLayer* create();
    // Built unattached with parent as the file's owner; data {"acttime", "actIndex"}. nullptr
    // when the layout does not give the popup.
    static cCarePayactLayer* show(eng::Node* parent, const Json::Value& data, eng::Ref* target, eng::SEL_CallFunc callback);
    ~cCarePayactLayer() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;

    void setAnimationManager(eng::CCBAnimationManager* manager);
    void setData(const Json::Value& data);
    void updateTime(float dt);
    void openShop();
    void onOk(eng::Ref* sender, unsigned int event);
    void onPay(eng::Ref* sender, unsigned int event);

    eng::LabelTTF* getTimeLabel() const { return mTime; }
    eng::LabelTTF* getLeftText() const { return mLeftText; }
    eng::Sprite* getTitle() const { return mTitle; }
    eng::Sprite* getIcon() const { return mIcon; }
    eng::ControlButton* getPayButton() const { return mButtonPay; }
    const char* getClassName() const override { return "cCarePayactLayer"; }

private:
    cCarePayactLayer() = default;
    void applyTimeRule();
    void leave();

    eng::Ref* m_target = nullptr;   // not retained: the play layer outlives the popup
    eng::SEL_CallFunc m_callback = nullptr;
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::LabelTTF* mTime = nullptr;
    eng::LabelTTF* mLeftText = nullptr;
    eng::Sprite* mTitle = nullptr;
    eng::Sprite* mIcon = nullptr;
    eng::ControlButton* mButtonPay = nullptr;
    uint32_t m_actTime = 0;
    bool m_closing = false;
};

class cCarePayactLayerLoader : public eng::CustomLayerLoader<cCarePayactLayer> {
public:
    static cCarePayactLayerLoader* loader();
};
