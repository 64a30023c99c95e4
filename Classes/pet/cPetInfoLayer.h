#pragma once
// The pet info popup ("lb_ccb/pet_info.ccbi"). Mode 0: an owned pet by serial, with its level and
// exp, its coin charge (the countdown runs only for the pet in use, the one that charges) and
// sell ("pet/sell"), level up ("pet/levelup", asked first, then checked against the coins),
// collect ("pet/getcoin", only with a full charge) and use ("pet/select"). Mode 1: a catalogue
// pet by index at the maximum level, with the draw that gives it (cPetgatcharPopupLayer). Every
// "changepet" fills it again from the account. Sell and use close it at once.
//
// A pet whose grades and level have no charge entry (charge time 0) shows an empty coin bar,
// no time-left text, and collecting stays off.
//
// Reuse: show(parent, mode, petIndex, serial), add the popup to the lobby's current main layer
// (or the main menu an item selection belongs to). levelupQuestion(price) is the level-up
// question of pet text 6, which serves one price here and two elsewhere.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <cstdint>
#include <string>

namespace eng {
class ControlButton;
class LabelBMFont;
class ProgressTimer;
class Sprite;
} // namespace eng

class cPetInfoLayer : public cPopupLayer,
                      public eng::CCBMemberVariableAssigner,
                      public eng::CCBSelectorResolver,
                      public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/pet_info.ccbi";
    enum Mode { kModeOwned = 0, kModeBook = 1 };

    static cPetInfoLayer* show(eng::Node* parent, int mode, int petIndex, uint32_t serial);
    static cPetInfoLayer* create();
    // Pet text 6 with the price, whether it asks for the price once or twice.
    static std::string levelupQuestion(unsigned price);
    // The time left as pet text 9 shows it: whole hours and minutes of the seconds.
    static void hoursAndMinutes(uint32_t seconds, unsigned& hours, unsigned& minutes);

    cPetInfoLayer();
    ~cPetInfoLayer() override;

    void setInfo(int mode, int petIndex, uint32_t serial);
    void setAnimationManager(eng::CCBAnimationManager* manager);
    void refreshInfo(eng::Ref* sender = nullptr);
    void updateTime(float dt);

    void onSell(eng::Ref* sender, unsigned int event);
    void onLevelup(eng::Ref* sender, unsigned int event);
    void onGetCoin(eng::Ref* sender, unsigned int event);
    void onClose(eng::Ref* sender, unsigned int event);
    void onUse(eng::Ref* sender, unsigned int event);
    void onGacha(eng::Ref* sender, unsigned int event);
    void onSellOk();
    void onLevelupOk();
    void onShop();
    void onSellOkN(eng::Node* node, void* data);
    void onLevelupOkN(eng::Node* node, void* data);
    void onGetCoinN(eng::Node* node, void* data);
    void onUseN(eng::Node* node, void* data);

    int getMode() const { return mMode; }
    uint32_t getSerial() const { return mSerial; }
    eng::ProgressTimer* getExpBar() const { return mExpBar; }
    eng::ProgressTimer* getCoinBar() const { return mCoinBar; }
    // A bound member by its layout name (tests and scripts), or nullptr.
    eng::Node* member(const std::string& name) const;

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cPetInfoLayer"; }

private:
    struct Charge {
        unsigned time = 0;
        int coin = 0;
    };
    static Charge chargeOf(int petIndex, int level);
    eng::ProgressTimer* makeBar(eng::Node* holder, const char* frame);
    void refreshInfo_mypet();
    void refreshInfo_book();
    // The time left, the collect button, the full mark and the coin bar of an owned pet.
    void showCharge(uint32_t charged, const Charge& charge);
    bool replyOk(int result, const std::string& error);

    eng::CCBAnimationManager* mAnimationManager = nullptr;   // retained
    int mMode = kModeOwned;
    int mPetIndex = 0;
    uint32_t mSerial = 0;
    bool mClosing = false;
    eng::ProgressTimer* mExpBar = nullptr;    // retained
    eng::ProgressTimer* mCoinBar = nullptr;   // retained

    eng::Node* mSellNode = nullptr;
    eng::Node* mPetNode = nullptr;
    eng::LabelTTF* mName = nullptr;
    eng::LabelTTF* mNameShadow = nullptr;
    eng::Sprite* mPetGrade = nullptr;
    eng::Sprite* mPetGradeBg = nullptr;
    eng::LabelBMFont* mLevelCell = nullptr;
    eng::LabelTTF* mDesc = nullptr;
    eng::Sprite* mGradeBg = nullptr;
    eng::Sprite* mSelectImage = nullptr;
    eng::Sprite* mHideImage = nullptr;
    eng::Node* mGachaDescNode = nullptr;
    eng::LabelTTF* mGachaDesc = nullptr;
    eng::LabelTTF* mLevelBody = nullptr;
    eng::Node* mExpbarNode = nullptr;
    eng::LabelBMFont* mExpbarText = nullptr;
    eng::Node* mLevelupNode = nullptr;
    eng::LabelTTF* mCoinPerMin = nullptr;
    eng::Node* mCoinbarNode = nullptr;
    eng::LabelTTF* mCoinbarText = nullptr;   // the time left in the player's words: the system font
    eng::Node* mGetCoinNode = nullptr;
    eng::ControlButton* mGetCoinButton = nullptr;
    eng::Node* mUseButtonNode = nullptr;
    eng::ControlButton* mUseButton = nullptr;
    eng::LabelTTF* mUseButtonText = nullptr;
    eng::Node* mGachaButtonNode = nullptr;
    eng::Sprite* mCoinFull = nullptr;
    eng::LabelTTF* mDesc_Middle = nullptr;
    eng::LabelTTF* mPetMaxDesc = nullptr;
    eng::LabelTTF* mPetMaxLevelDesc = nullptr;
};

class cPetInfoLayerLoader : public eng::CustomLayerLoader<cPetInfoLayer> {
public:
    static cPetInfoLayerLoader* loader();
};
