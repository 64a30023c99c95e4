#pragma once
// The pre-round item screen, the main menu's panel mode 2: the chosen game's title, five item
// slots (time 101, shield 102, zunk bonus 103, the game's own item, the magic item 301) with
// their prices, stock, free and sale marks and check state, the use-item strip with its rotating
// hints, the buff panel, the free-play and tournament marks, the lives widget and the start
// button. The main menu loads it once and keeps it; every switch to mode 2 refreshes it and puts
// it on screen, so it enters and leaves many times in its life.
//
// The checked items are a class-wide ordered set that outlives the screen and the round; the
// screen drops the game's own item when it is left and the shield in games without a miss.
//
// The start button runs a chain of gates before "startgame" goes out: the free trial character
// (a validation with touch dispatch off), the free and sale window of the day (a validation of
// the checked free and sale items, or a withdrawal of stale marks once the window has passed),
// then the lives and coin checks with their boxes. The reply is applied to the account, the
// friends' scores go to the next-goal ranking and the main menu's game start takes over.
//
// --- sections --- construction, entry and exit, refresh, animations, item choice
// (cItemSelectLayerItems.cpp), the round start (cItemSelectLayerStart.cpp), layout bindings.
#include "Classes/data/cItemData.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

namespace Json {
class Value;
}

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <set>
#include <vector>

namespace Json {
class Value;
}

namespace eng {
class ControlButton;
class HttpClient;
class HttpResponse;
class LabelBMFont;
class LabelTTF;
class ProgressTimer;
class Sprite;
class Texture2D;
} // namespace eng

class cFootStampLayer;
class cLobbyTutorialLayer;
class cMainmenuLayer;
class cResponse;

class cItemSelectLayer : public eng::Layer,
                         public eng::CCBMemberVariableAssigner,
                         public eng::CCBSelectorResolver,
                         public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/readyforgame.ccbi";
    static constexpr const char* kMagicCell = "lb_ccb/magicitemcell.ccbi";
    static constexpr const char* kSheet = "lb_tps/lb_readyforgame.plist";
    static constexpr int kSlotCount = 5;
    // UI texts of the start's refusals: a game type the lobby has no scene for (the lobby's own
    // refusal of such a round says the same), and a game whose data in the archive cannot be read.
    static constexpr int kTextNoScene = 715;
    static constexpr int kTextUnreadableData = 716;

    // One item cell: name, stock count, count badge and shop button.
    struct sItemCell {
        eng::LabelTTF* mItemText = nullptr;
        eng::LabelBMFont* mInventCnt = nullptr;
        eng::Node* mNodePlus = nullptr;
        eng::ControlButton* mShop = nullptr;
        void Release();
    };

    // The pet panel.
    struct sPet {
        eng::Node* mPetNode = nullptr;
        eng::Sprite* mPetGrade = nullptr;
        eng::LabelBMFont* mPetLevel = nullptr;
        eng::LabelBMFont* mPetLevelPercent = nullptr;
        eng::LabelTTF* mPetName = nullptr;
        eng::LabelTTF* mPetNameUnder = nullptr;
        eng::LabelTTF* mDesc = nullptr;
        eng::Sprite* mPetGradeBg = nullptr;
        eng::LabelTTF* mPetMaxLevel = nullptr;
        // Fills the panel from the account's pet of that serial (nothing for an unknown one).
        void setPet(uint32_t serial);
        void Release();
    };

    // The checked item codes, ascending; shared by every screen and kept between rounds.
    static std::set<uint32_t> checkItemList;
    // How often a screen was entered; picks the rotating hint.
    static unsigned s_enterCount;

    static cItemSelectLayer* create();
    // Reads the screen's layout with the owner as file owner; the screen, not attached
    // (autoreleased), or nullptr when the layout does not give it.
    static cItemSelectLayer* load(cMainmenuLayer* owner);

    cItemSelectLayer() = default;
    ~cItemSelectLayer() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void setMainmenuLayer(cMainmenuLayer* layer) { mMainmenuLayer = layer; }
    void setAnimationManager(eng::CCBAnimationManager* manager) { mAnimationManager = manager; }
    // Makes the two halves load builds from (the layout's first children, the others bound to
    // the screen), up to `most` of the root's children a call, once per version of the file;
    // true once made (or refused: the file is then built whole). Until then load builds the
    // whole file at once.
    static bool prepareLayout(unsigned most);
    static bool isLayoutPrepared();
    // Builds the layout's second half when load left it (the character, pet, buff and challenge
    // panels and the screen's buttons); nothing once built.
    void buildRest();
    bool isLayoutWhole() const { return !mRestLayout; }
    // Builds the level bar, the lives widget and the magic item reveal cell (once), the
    // layout's second half first.
    void insertChild();
    bool hasWidgets() const { return mWidgetsBuilt; }
    // Reads the newcomer's guide ahead, unattached, for a player who will be shown it, so the
    // tap that opens the screen only lays it over; true when there was one to read.
    bool prepareGuide();
    cLobbyTutorialLayer* getPreparedGuide() const { return mGuideAhead; }
    // Lets go of the screen's animation managers (the main menu calls it before releasing).
    void removeAnimation();

    // --- refresh ---
    void onRefresh();
    void onRefreshMagic();
    void onRefreshMagicLine();
    void onRefreshSelect();
    void onRefreshUseItem();
    void updateItemText(int slot);
    void updateItemText();
    void onRefreshFreePlay();
    void refreshBuffBonus();
    void updateTime(float dt);
    void onRefreshCharacter();
    void onCharacterChanged(eng::Ref* object);
    void onRefreshPet(eng::Ref* object);
    void onChangeMoney(eng::Ref* object);
    void onRefreshChallenge(eng::Ref* sender);
    void runAnimation(const char* name);
    // The character's animation for that many running buffs (1 to 3), else its default one.
    static const char* buffAnimation(int running);

    // --- one-shots ---
    // Has the chosen game's data judged, a member a frame from the frame after the opening, so
    // that the start tap finds the verdict made (cGameDataCheck::judgeAhead).
    void judgeGameDataAhead(float dt);
    void RecomPopupOpen(float dt);
    void checkTutorial(float dt);
    void CheckRecommendPopUp(float dt);
    void StoreRecommendPopup();
    void onUpdateMagicText(float dt);

    // --- round start animations (called by the main menu) ---
    void playnMagicItemAni(int code, eng::CCBAnimationManagerDelegate* delegate);
    bool playFootStamp(eng::CCBAnimationManagerDelegate* delegate);

    // --- item choice ---
    // 101, 102, 103, the game's own item, 301: slots 0 to 4.
    void getItemList(std::vector<uint32_t>& list) const;
    static uint32_t changeItemCode(uint32_t code);
    void onItemTime(eng::Ref* sender, unsigned int event);
    void onItemShield(eng::Ref* sender, unsigned int event);
    void onItemZunk(eng::Ref* sender, unsigned int event);
    void onItemOther(eng::Ref* sender, unsigned int event);
    void onItemMagic(eng::Ref* sender, unsigned int event);
    void onMagic1(eng::Ref* sender, unsigned int event);
    void onMagic2(eng::Ref* sender, unsigned int event);
    void onItemSelect(uint32_t code, int slot, int kind, int extra = 0);
    int getCheckPrice() const;
    // The player's coins less the price of the checked items; negative when short. A screen
    // built ahead and not shown yet takes nothing off: the items count from its first showing.
    int getCoin() const;
    int getInvenItemCount(uint32_t code) const;
    void updateInventoryCount(uint32_t code, int slot);
    // kind 0 free, 1 sale, 2 none.
    void setFreeServiceNodes(int slot, int kind, bool show);
    // kind 0 free items withdrawn, 1 sale items, 2 both; codes as changed codes.
    void unCheckItem(const std::vector<uint32_t>& codes, int kind);
    void onRefreshMissItem();

    // --- the round start ---
    void onGameStart(eng::Ref* sender, unsigned int event);
    void onGameStartSelector();
    // A round that cannot start would take the heart and the item coins first: a game type
    // without a scene and a game whose own data cannot be read are refused, each with its own
    // toast, before any request. True when refused.
    bool refuseUnstartableGame();
    bool isfreeCharacterCheck();
    void experienceCharacterValidationCheck();
    void experienceCharacterCheckN(eng::Node* node, void* data);
    void onPopupClose(eng::Ref* object);
    void freeServiceTimeCheck();
    bool isfreeServiceTimeCheck();
    void onItemgameStartCheck();
    void onItemgameStartCheckN(eng::Node* node, void* data);
    bool checkFreeServiceItem(const Json::Value& reply);
    bool gameStartToServer();
    void onGameStartN(eng::Node* node, void* data);
    void onBack(eng::Ref* sender, unsigned int event);
    void onBuyLife();
    void onBuyCoin();
    // The shop on its tab (0 coins, 2 lives), over the main menu.
    void openShop(int tab);
    void setTogetherStartType(int type) { mTogetherStartType = type; }
    int getTogetherStartType() const { return mTogetherStartType; }

    // --- purchases (cItemSelectLayerShop.cpp) ---
    // Package ids of the shop buttons; the fifth is the magic item's package ("buy").
    static constexpr int kPackageIds[5] = {200029, 200028, 200027, 200026, 200030};
    void onItemMagicBuy(eng::Ref* sender, unsigned int event);
    void onMagicItemHelp(eng::Ref* sender, unsigned int event);
    void onCoinShopOk();
    void onMagicOk();
    void onMagicHelpOk();
    void onMagicN(eng::Node* node, void* data);
    void onShop1(eng::Ref* sender, unsigned int event);
    void onShop2(eng::Ref* sender, unsigned int event);
    void onShop3(eng::Ref* sender, unsigned int event);
    void onShop4(eng::Ref* sender, unsigned int event);
    void onShop5(eng::Ref* sender, unsigned int event);
    bool checkCanBuyPackage(int id);
    // The same for a package record: true when the player holds its price in its currency
    // (rubies or coins); else the charge box of that currency. Null: false, nothing shown.
    bool canBuyPackage(const cItemData::sPackage* package);
    void onChargeMilk();
    void onChargeCoin();
    void requestBuyPackage(int id);
    void onBuyPackageN(eng::Node* node, void* data);
    void BuyMagic();
    void onBuyMagicN(eng::Node* node, void* data);
    unsigned getEffectSoundId() const { return mEffectSoundId; }

    // --- the friend challenge (cItemSelectLayerChallenge.cpp) ---
    void onTogether(eng::Ref* sender, unsigned int event);
    void onTogetherByRecvPopup();
    void onTogetherByRecv();
    void onTogetherByRecvRefuse();
    void onTogetherByRecvRefuseN(eng::Node* node, void* data);
    void onTogetherByRematchPopup();
    void onTogetherByRematch();
    void onTogetherByRematchRefuese();
    void requestChallengeInfo();
    void onChallengeInfoN(eng::Node* node, void* data);
    void setProfileImage(const std::string& friendId, const std::string& pictureFile, const std::string& pictureUrl,
                         eng::Sprite* sprite);
    void downloadImage(const std::string& friendId, const std::string& pictureFile, const std::string& pictureUrl);
    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);
    // The width every profile picture is drawn at, in units of the stored scale.
    static constexpr float kProfileWidth = 110.0f;
    static float s_profileScale;

    // --- the side panels (cItemSelectLayerPanels.cpp) ---
    void SetcharacterInfo();
    void onLevelupBtnPress(eng::Ref* sender, unsigned int event);
    void onCharacterChange(eng::Ref* sender, unsigned int event);
    void onCharacterSelect(eng::Ref* sender, unsigned int event);
    void onChangePet(eng::Ref* sender, unsigned int event);
    void onPetInfo(eng::Ref* sender, unsigned int event);
    void requestPetInfo();
    void requestPetInfoN(eng::Node* node, void* data);
    void openPetInfo();
    void onCareInfo(eng::Ref* sender, unsigned int event);
    void onCareInfoN(eng::Node* node, void* data);
    void onShowRank(eng::Ref* sender, unsigned int event);
    void requestEveryRanking();
    void requestEveryRankingN(eng::Node* node, void* data);
    void onBuffBonus(eng::Ref* sender, unsigned int event);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cItemSelectLayer"; }

    // --- what tests and the main menu read ---
    cFootStampLayer* getFootStampLayer() const { return mFootStampLayer; }
    eng::ProgressTimer* getLevelProgress() const { return mLevelProgress; }
    eng::Node* getMagicItemCell() const { return mMagicItemCell; }
    eng::Sprite* getMagicItemPicture() const { return mMagicItemPicture; }
    int getBuffCount() const { return mBuffCount; }
    bool isTutorialChecked() const { return mTutorialChecked; }
    const sItemCell& getItemCell(int slot) const { return mItemCell[slot]; }
    const sPet& getPetPanel() const { return mPet; }

    // Bound nodes; see the layout.
    eng::Sprite* mTitle = nullptr;
    eng::Sprite* mOtherItem = nullptr;
    eng::ControlButton* mBtnItem[4] = {};      // mBtnItem1..4
    eng::ControlButton* mMagicBtn = nullptr;
    eng::LabelBMFont* mItemPrice[5] = {};      // mItemPrice1..5
    eng::LabelBMFont* mItemSalePrice[5] = {};  // "mItemSalePrice%d", 2 * slot
    eng::Node* mItemSaleNode[5] = {};
    eng::Node* mItemSaleSticker[5] = {};
    eng::Node* mItemFreeSticker[5] = {};
    eng::Sprite* mUseItem[6] = {};             // mUseItem1..6
    eng::Node* mUseItemRoot = nullptr;
    eng::LabelTTF* mUseItemText[3] = {};
    eng::Node* mItemHelpNode = nullptr;
    eng::Sprite* mDir[6] = {};
    eng::Node* mExplainRoot = nullptr;
    eng::LabelTTF* mItemExplain = nullptr;
    eng::Node* mExplainRoot2 = nullptr;
    eng::LabelTTF* mItemExplain2 = nullptr;
    eng::LabelTTF* mStringMoa = nullptr;
    eng::Sprite* mMagicFree = nullptr;
    eng::Sprite* mMagicSale = nullptr;
    eng::Sprite* mSticker[4] = {};             // mSale95, mSale75, mMagic50, mMagic25
    eng::Sprite* mMagicChoiceImage = nullptr;
    eng::LabelTTF* mMagicChoiceText = nullptr;
    eng::Node* mQuesion = nullptr;
    eng::Node* mCharacterNode = nullptr;
    eng::LabelTTF* mCharacterName = nullptr;
    eng::LabelTTF* mCharacterNameUnder = nullptr;
    eng::LabelTTF* mCharacterText = nullptr;
    eng::Node* mCharacterLevelNode = nullptr;
    eng::LabelBMFont* mCharacterLevel = nullptr;
    eng::LabelBMFont* mCharacterLevelPercent = nullptr;
    eng::LabelBMFont* mCharacterLevelPercentSide = nullptr;
    eng::LabelTTF* mMaxLevel = nullptr;
    eng::Node* mBuffNode = nullptr;
    eng::Node* mNoBuffNode = nullptr;
    eng::LabelTTF* mBuffText[3] = {};
    eng::Sprite* mUpImage[3] = {};
    eng::Node* mFreePlay = nullptr;
    eng::Sprite* mChampion = nullptr;
    eng::Node* mFootStampNode = nullptr;
    eng::Node* mSingle = nullptr;
    eng::Node* mMulti = nullptr;
    eng::ControlButton* mGameStart = nullptr;
    eng::Sprite* mVSIcon = nullptr;
    eng::Node* mChallengeInfo = nullptr;
    eng::LabelTTF* mChallengeNick = nullptr;
    eng::Sprite* mProfile = nullptr;
    eng::Node* mChallengeWith = nullptr;
    eng::Node* mChallengeIng = nullptr;
    eng::Node* mChallengeResult = nullptr;
    // Bound and kept; nothing reads them.
    eng::Sprite* mCheck[6] = {};
    eng::Sprite* mMagicMark[2] = {};           // mMagic1, mMagic2
    eng::ControlButton* mMagicBtnN[2] = {};    // mMagicBtn1, mMagicBtn2
    eng::Node* mMagicItemNode[2] = {};
    eng::Sprite* mFlashMagic[2] = {};
    eng::Node* mLevelupBtn = nullptr;
    eng::Node* mExpNode = nullptr;
    eng::Node* mPetRecommendNode = nullptr;
    eng::Node* mUseItemTextRoot = nullptr;

private:
    // The button of a slot (mBtnItem1..4, mMagicBtn for slot 4).
    eng::ControlButton* slotButton(int slot) const;
    bool isNoMissGame() const;
    void setChecked(eng::ControlButton* button, bool checked);
    // A validation reply: touches back on; a lost or unreadable one gives the network box, any
    // other failure is shown as below. True on success.
    bool validationSucceeded(cResponse& response);
    // The network box for a validation the start cannot go on with: the start ends there and the
    // player presses Start again.
    void showUnreadableValidation();
    // The reply's failure as the lobby shows it: the session popups, else the hint toast (over
    // the main menu, or the given parent).
    void showFailure(int result, const std::string& error);
    void showFailure(int result, const std::string& error, eng::Node* parent);
    // The screen's main menu layer, the parent of its boxes (the global one before it is set).
    eng::Node* menuParent() const;
    // True for a successful reply; else its failure is shown (over parent) and false.
    bool succeeded(cResponse& response, eng::Node* parent);
    bool succeeded(cResponse& response);
    // "buy" of the magic item, answered by the method.
    void sendMagicBuy(eng::SEL_CallFuncND method);
    // What "buy" of the magic item answered: true on success (applied), else handled here.
    bool magicBought(void* data);
    // Plays the purchase effect and keeps its id.
    void playBuyEffect();
    // Copies the checked items the game takes into the account's list for the round.
    void fillCheckedItems();
    // Shows a loaded picture on the profile sprite at the stored scale.
    void showProfileTexture(eng::Sprite* sprite, eng::Texture2D* texture);


    cMainmenuLayer* mMainmenuLayer = nullptr;                // not retained
    eng::CCBAnimationManager* mAnimationManager = nullptr;   // the reference the load handed over
    eng::ProgressTimer* mLevelProgress = nullptr;             // retained
    eng::Node* mCharacterAni = nullptr;                       // retained
    eng::CCBAnimationManager* mCharacterAniManager = nullptr; // retained
    int mBuffCount = 0;
    eng::Node* mMagicItemCell = nullptr;                      // child of mQuesion
    eng::CCBAnimationManager* mMagicItemManager = nullptr;    // retained
    eng::Sprite* mMagicItemPicture = nullptr;
    cFootStampLayer* mFootStampLayer = nullptr;               // child of mFootStampNode
    bool mTutorialChecked = false;
    cLobbyTutorialLayer* mGuideAhead = nullptr;   // retained until it is shown
    bool mShown = false;   // entered at least once
    unsigned mEnteredFrame = 0;   // the director's frame of the last entry
    bool mWidgetsBuilt = false;   // insertChild has run
    std::shared_ptr<const Json::Value> mRestLayout;   // the layout's half still to build
    int mTogetherStartType = 0;
    eng::Node* mExperiencePopup = nullptr;                    // not owned
    unsigned mEffectSoundId = 0;
    sItemCell mItemCell[kSlotCount];
    sPet mPet;
};

class cItemSelectLayerLoader : public eng::CustomLayerLoader<cItemSelectLayer> {
public:
    static cItemSelectLayerLoader* loader();
};
