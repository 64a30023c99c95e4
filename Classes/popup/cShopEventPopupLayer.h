#pragma once
// The shop bonus event notice of lobby entry: names the currency that has a bonus, shows the
// largest bonus and counts down the time left once a second (stopping at zero); its shop button
// opens the shop on the ruby tab once the notice has gone.
//
// The texts are built by static functions of the account's bonus values and the time left, so
// they can be checked without a scene.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <cstdint>
#include <string>

namespace eng {
class LabelTTF;
}

class cShopEventPopupLayer : public cPopupLayer,
                             public eng::CCBMemberVariableAssigner,
                             public eng::CCBSelectorResolver,
                             public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/bonus_popup.ccbi";

    static cShopEventPopupLayer* create();
    // Built unattached with owner as the file's owner; nullptr when the file gives no popup.
    static cShopEventPopupLayer* show(eng::Node* owner);

    // The currency word for bonuses on coins, rubies and lives: the one currency's word, or
    // the word for several.
    static std::string currencyWord(uint32_t coin, uint32_t ruby, uint32_t life);
    // The bonus line of the largest bonus: a percentage below 100, else the multiplier.
    static std::string bonusText(uint32_t max);
    // The countdown line: with days from one day up, else hours, minutes and seconds.
    static std::string timeText(unsigned left);

    cShopEventPopupLayer() = default;
    ~cShopEventPopupLayer() override;

    void updateTime(float dt);
    void setTime(unsigned left);
    void openShop();
    void onCancel(eng::Ref* sender, unsigned int event);
    void onShop(eng::Ref* sender, unsigned int event);
    bool isGoShop() const { return m_goShop; }

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cShopEventPopupLayer"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::LabelTTF* mTextTime = nullptr;                        // bound labels, retained
    eng::LabelTTF* mTextBig = nullptr;
    eng::LabelTTF* mTextSmall1 = nullptr;
    eng::LabelTTF* mTextSmall2 = nullptr;
    uint32_t m_endTime = 0;
    bool m_goShop = false;
    bool m_closing = false;
};

class cShopEventPopupLayerLoader : public eng::CustomLayerLoader<cShopEventPopupLayer> {
public:
    static cShopEventPopupLayerLoader* loader();
};
