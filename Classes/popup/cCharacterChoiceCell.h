#pragma once
// One card of the character choice popup ("lb_ccb/characterchoicecell.ccbi"): a character of
// the catalogue with its figure, name and text and, by what the player holds, the price and buy
// button, the use button, or the worn character's level, bar and buttons (level-up for levels
// 10 to 14, costume change, the purchase page, cat care outside care mode).
//
// Every press checks what it can locally, then asks the game server; the account changes only
// from a successful reply. A failed reply changes nothing and sends nothing after it: 99 and 98
// go to the session node, anything else is a toast with the code on the root layer.
//
// Reuse: the popup builds cards with cCharacterChoiceLayer::createCellNode and lays one out for
// a code with onUpdate(code); a purchase page bound to a card calls onUpdate(code) and onUse()
// after its own purchase.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"
#include "engine/ui/Control.h"

#include <json/json.h>

#include <cstdint>
#include <string>

namespace eng {
class ControlButton;
class LabelBMFont;
class LabelTTF;
class ProgressTimer;
class Scale9Sprite;
class Sprite;
} // namespace eng

class cCharacterChoiceLayer;

class cCharacterChoiceCell : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static constexpr float kVoiceRearm = 0.3f;
    static constexpr float kFigureScale = 0.55f;
    static constexpr const char* kLevelBarFrame = "lb_level03.png";
    static constexpr const char* kCostumeEffect = "E_TREEITEM_07";

    static cCharacterChoiceCell* create();
    cCharacterChoiceCell();
    ~cCharacterChoiceCell() override;
    bool init() override;

    void setCareMode(bool on) { mCareMode = on; }
    void setCharacterChoiceLayer(cCharacterChoiceLayer* layer) { mChoiceLayer = layer; }
    void setRootLayer(eng::Node* node) { mRootLayer = node; }
    eng::Node* getRootLayer() const { return mRootLayer; }
    void setAnimationManager(eng::CCBAnimationManager* manager);
    uint32_t getCode() const { return mCode; }

    void insertProgress();
    void onUpdate(uint32_t code);
    void insertCharacter(uint32_t code);
    void ReleaseCharacter();
    void playSound();
    void onPlaySounded(float dt);
    bool isVoiceReady() const { return mVoiceReady; }

    // --- buttons ---
    void onBuy(eng::Ref* sender, unsigned int event);
    void onUse(eng::Ref* sender = nullptr, unsigned int event = 0);
    void onCharacterSelect(eng::Ref* sender, unsigned int event);
    void onCare(eng::Ref* sender = nullptr, unsigned int event = 0);
    void onLevelup(eng::Ref* sender, unsigned int event);
    void onCostumeChange(eng::Ref* sender, unsigned int event);
    void onChangeHelp(eng::Ref* sender, unsigned int event);
    // --- message-box answers ---
    void onBuyOk();
    void onCoinShopOk();
    void onMilkShopOk();
    void onUseCare();
    // --- replies ---
    void onBuyN(eng::Node* node, void* data);
    void onUseN(eng::Node* node, void* data);
    void onUseCareN(eng::Node* node, void* data);
    void onCareN(eng::Node* node, void* data);

    // The members a layout must give; false (and the "Assert error" box once) when one is
    // missing, and the card then lays nothing out.
    bool hasRequiredMembers();
    eng::ProgressTimer* getProgress() const { return mProgress; }
    const sCCBINode& getCharacter() const { return mCharacter; }

    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    const char* getClassName() const override { return "cCharacterChoiceCell"; }

private:
    void sendSelect(eng::SEL_CallFuncND reply);
    // The reply's result, or its failure handled (false then).
    bool replyOk(void* data, Json::Value* detail);
    void showShop(int tab);
    void layOutOwned(uint32_t level, int percent, bool worn, bool hasCostumes);
    void layOutForSale(uint32_t code, const std::string& filename);

    uint32_t mCode = 0;
    bool mCareMode = false;
    cCharacterChoiceLayer* mChoiceLayer = nullptr;   // not owned
    eng::Node* mRootLayer = nullptr;                 // not owned
    eng::CCBAnimationManager* mAnimationManager = nullptr;   // retained
    sCCBINode mCharacter;                            // the manager retained
    eng::ProgressTimer* mProgress = nullptr;         // retained
    bool mVoiceReady = true;
    bool mAsserted = false;

    // Bound from the layout, each retained.
    eng::LabelTTF* mName = nullptr;
    eng::LabelTTF* mText = nullptr;
    eng::Node* mCharacterNode = nullptr;
    eng::Sprite* mIcon = nullptr;
    eng::Sprite* mNewLabel = nullptr;
    eng::Sprite* mEvent = nullptr;
    eng::Node* mBuyRoot = nullptr;
    eng::ControlButton* mBtnBuy = nullptr;
    eng::Scale9Sprite* mPriceBg = nullptr;
    eng::LabelBMFont* mCoin = nullptr;
    eng::Sprite* mCoinBg = nullptr;
    eng::LabelBMFont* mCash = nullptr;
    eng::Sprite* mCashBg = nullptr;
    eng::Node* mUseRoot = nullptr;
    eng::ControlButton* mBtnUse = nullptr;
    eng::Sprite* mUseLabel = nullptr;
    eng::Node* mLevelRoot = nullptr;
    eng::Node* mLevelNode = nullptr;
    eng::LabelBMFont* mLevel = nullptr;
    eng::LabelBMFont* mLevelPercent = nullptr;
    eng::Node* mMaxLevel = nullptr;
    eng::Node* charactorlevelupBtn = nullptr;
    eng::Node* CostumeChangeBtn = nullptr;
    eng::ControlButton* mBtnCare = nullptr;
    eng::Node* mMy = nullptr;
    eng::Scale9Sprite* mBrownBg = nullptr;
    eng::Node* mChangePurchaseRoot = nullptr;
    eng::ControlButton* mBtnChangeHelpPopup = nullptr;
    eng::LabelTTF* mMaximumLevel = nullptr;
    eng::LabelTTF* mMaxLevelText = nullptr;
};

class cCharacterChoiceCellLoader : public eng::CustomLayerLoader<cCharacterChoiceCell> {
public:
    static cCharacterChoiceCellLoader* loader();
};
