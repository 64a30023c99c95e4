#pragma once
// The character level-up purchase ("lb_ccb/levelup.ccbi"): one level of an owned character for
// coins. It shows the current and next level with their bonus percents and the price of the
// catalogue's level-up row (level - 10). A level not for sale (without a row: below 10 or past
// the list; or at the level cap, which has no next level to give) shows only the current level
// and its percent, without the next level, the price or the Buy button, and buys nothing: no
// purchase is ever sent without a price.
//
// The layout declares the class "cLevelUpLayer" (so the after-round level-up result, which has
// a file of its own under that name, never meets this loader: each load gets a fresh library).
// On success the popup closes with its "exit" sequence and the level-up result popup, built from
// the reply, goes on the running scene at z order 99 once this popup is gone.
//
// Reuse: show(parent, code), then add it to a root node and pass that node to setRoot.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <cstdint>

namespace eng {
class ControlButton;
class LabelBMFont;
class LabelTTF;
} // namespace eng

class cBuyLevelUpPopup : public cPopupLayer,
                         public eng::CCBMemberVariableAssigner,
                         public eng::CCBSelectorResolver,
                         public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/levelup.ccbi";
    static constexpr int kResultZOrder = 99;
    // The item screen and the profile open the popup for any level up to this one (the level
    // cap is lower); the character choice cards offer it for the levels with a price only.
    static constexpr uint32_t kOpenLevelLimit = 19;

    // Built unattached with parent as the file's owner, the labels filled for the character;
    // nullptr when the layout does not give the popup.
    static cBuyLevelUpPopup* show(eng::Node* parent, uint32_t code);
    static cBuyLevelUpPopup* create();
    // The coin price of one level from level, or false when that level is not for sale (no
    // catalogue row for it, or the level cap).
    static bool priceForLevel(uint32_t level, uint32_t& price);

    cBuyLevelUpPopup();
    ~cBuyLevelUpPopup() override;
    bool init() override;

    void setAnimationManager(eng::CCBAnimationManager* manager);
    void setRoot(eng::Node* node) { mRoot = node; }
    eng::Node* getRoot() const { return mRoot; }
    void setData(uint32_t code);
    uint32_t getCode() const { return mCode; }

    void RequestLevelup(uint32_t code);
    void onBuyN(eng::Node* node, void* data);
    void onCoinShopOK();
    void onOk(eng::Ref* sender, unsigned int event);
    void onBuyLevelUp(eng::Ref* sender, unsigned int event);

    eng::Node* getResultLayer() const { return mResultLayer; }

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cBuyLevelUpPopup"; }

private:
    eng::CCBAnimationManager* mAnimationManager = nullptr;   // retained
    uint32_t mCode = 0;
    eng::Node* mRoot = nullptr;          // not owned
    eng::Node* mResultLayer = nullptr;   // retained from the reply until it is shown
    bool mExiting = false;

    eng::LabelTTF* mPreLevel = nullptr;
    eng::LabelTTF* mNextLevel = nullptr;
    eng::LabelBMFont* mPrevPercent = nullptr;
    eng::LabelBMFont* mNextPercent = nullptr;
    eng::LabelTTF* mPrice = nullptr;
    eng::LabelTTF* mPriceType = nullptr;
    eng::ControlButton* mBuy = nullptr;   // hidden while the level is not for sale
};

class cBuyLevelUpPopupLoader : public eng::CustomLayerLoader<cBuyLevelUpPopup> {
public:
    static cBuyLevelUpPopupLoader* loader();
};
