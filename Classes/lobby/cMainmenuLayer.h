#pragma once
// The lobby's main layer: the root of the lobby layout "lb_ccb/main.ccbi". While it lives it is
// g_MainmenuLayer and the current main layer. It owns the frame of the lobby (the top bar with
// the balances, the shop-event badges, the bottom bar) and switches the panel in its middle by
// mode: 0 the weekly friend ranking, 1 the game list, 2 item selection. Each panel is made on
// first use and kept, detached without clean-up while another one shows, until the layer leaves
// the running scene. The layer also starts a round (the start animation, the loading image and
// the delayed scene change) and queues the popups and toasts that the lobby shows one by one.
//
// What other parts need of it without an instance lives here as class-wide operations: the game
// type of the next round, the names and icons of the game types, and the entry flags.
//
// --- sections of the source ---
//   cMainmenuLayer.cpp: game names and icons, construction, entry and exit, panels, labels and
//     badges, notifications, the back key, popup and toast queues, layout bindings;
//   cMainmenuEntry.cpp: queued lobby messages, the entry work, last week's results, the review box;
//   cMainmenuButtons.cpp: the shop and the settings, the profile, the inbox, friend invitation;
//   cMainmenuGameStart.cpp: the game start (start animation, loading image, the round's scene).
#include "Classes/popup/cPopupQueue.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <deque>
#include <functional>
#include <string>

namespace eng {
class LabelBMFont;
class LabelTTF;
class Sprite;
class Scene;
} // namespace eng

class cWeekRankLayer;
class cNewGameSelectLayer;
class cItemSelectLayer;
class cFriendInviteLayer;

class cMainmenuLayer : public eng::Layer,
                       public eng::CCBMemberVariableAssigner,
                       public eng::CCBSelectorResolver,
                       public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/main.ccbi";
    // UI text of the quit question.
    static constexpr int kQuitText = 3;
    // Frames the engine waits before a round's scene replaces the lobby.
    static constexpr int kSceneChangeFrames = 6;
    // Seconds from the loading image to the round's scene being made.
    static constexpr float kGameStartDelay = 0.05f;

    static cMainmenuLayer* create();
    // The lobby's sprite sheets into the frame cache (the pet sheet while the pet service is
    // on). The scene adds them before it reads the lobby's files, whose sprites name their
    // frames; entering the layer adds them again (a loaded sheet is not read twice).
    static void addSheets();
    cMainmenuLayer();
    ~cMainmenuLayer() override;
    bool init() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // The step tutorial's hook; the lobby sets no touch lock with exempt buttons.
    virtual void onTouchLockExceptButtonClicked() {}

    // Stores and retains the layout's animation manager.
    void setAnimationManager(eng::CCBAnimationManager* manager);
    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }

    // --- panels ---
    // 0 the weekly friend ranking, 1 the game list, 2 item selection.
    void setMode(int mode);
    int getMode() const { return m_mode; }
    cWeekRankLayer* GetWeekRankLayer() const { return m_weekRank; }
    cNewGameSelectLayer* getGameSelectLayer() const { return m_gameSelect; }
    cItemSelectLayer* getItemSelectLayer() const { return m_itemSelect; }
    cItemSelectLayer* GetItemSelectLayer() const { return m_itemSelect; }
    void setModeByChallengeMessage();
    // The friend-challenge layer (not retained).
    void setChallengeLayer(eng::Node* node) { m_challengeLayer = node; }
    void setEnableBackKey(bool on) { m_backKeyEnabled = on; }
    bool isBackKeyEnabled() const { return m_backKeyEnabled; }
    // Creates and retains the item selection panel when it does not exist yet.
    void insertChild();
    // Creates and retains the game grid, with the cells of its first view, when it does not
    // exist yet (the ranking builds it ahead of the tap that opens it).
    void prepareGameSelect();

    // --- labels and badges ---
    void updateCoin();
    // Item selection's coins (the balance less the checked items); the balance before the panel
    // is first opened.
    int getCoin() const;
    void onRefresh();
    void refreshMyCell();
    void refreshMessageNewState();
    void setMessageNewVisible(bool visible);
    void setAllReadMessage() { setMessageNewVisible(false); }
    void refreshMissionNewState();
    void updateFriendEvent();
    void refreshShopEvent();
    bool hasShopEvent() const { return m_shopEvent; }
    void updateRubySale();
    void checkToturial() {}
    void FinishTutoPopUp();
    void purgeAll() {}
    // Takes the platform's loading picture down.
    void removeLoading(float dt);
    // The one-second timer (countdowns, and the resend of purchases held in memory only).
    void updateTime(float dt);
    // The scene's entry, before it sets the first mode: the ranking's rows are built two frames
    // after, while the loading picture still covers the lobby.
    void beginEntry() { m_entryPending = m_revealPending = true; }
    // From the scene's entry until the loading picture comes down with the first queued popup:
    // checks that go by an open popup count that one as open.
    bool isEntryRevealPending() const { return m_revealPending; }
    // The frames after an entry, one step each: the frame that frees the scene left, the
    // ranking's rows, revealEntry, the frame the rows' pictures arrive in, the lobby's effects.
    void stepEntry(float dt);
    // The frame after the rows: the loading picture down, the first queued popup and toast shown.
    void revealEntry();
    // Loads the lobby's effects (five frames after an entry).
    void preloadSounds(float dt);
    // The value-label text of a shop event's value: a multiplier from 100 up ("x2.5", "x3"),
    // a percentage below ("+30%"); empty for 0.
    static std::string shopEventText(unsigned value);

    // --- the back key ---
    void keyBackClicked() override;
    void keyMenuClicked() override {}
    // The quit box's OK: ends the app.
    void onTerminate();

    // --- buttons ---
    // Each plays the button sound and opens its popup on the main layer, at once or after the
    // reply of its request; 99 and 98 go to the session node, other failures to a toast.
    void onCoinBuy(eng::Ref* sender, unsigned int event);
    void onMilkBuy(eng::Ref* sender, unsigned int event);
    // Also the lives widget's default buy action.
    void onBallBuy(eng::Ref* sender, unsigned int event);
    // The OK action of boxes that report too few coins: onCoinBuy without a sender.
    void onBuyCoin() { onCoinBuy(nullptr, 0); }
    void onSetting2(eng::Ref* sender, unsigned int event);
    void onSetting(eng::Ref* sender);
    void onShop(eng::Ref* sender);
    void onMission(eng::Ref* sender);
    void openSleepAwakePopup();
    void onMyInfo(eng::Ref* sender);
    void onMessage(eng::Ref* sender);
    // Starts linking a guest account to the platform (the linking comes with the account
    // screens; until then it is logged).
    void onMapping();
    void onFriendBtn(eng::Ref* sender);
    void onFriendByBtn() { onFriend(true); }
    void onCharacter(eng::Ref* sender, unsigned int event);
    // The invitation popup; the list is fetched first once per run ("invitees").
    void onFriend(bool wait);
    void onMyInfoN(eng::Node* node, void* data);
    void onMessageN(eng::Node* node, void* data);
    void onFriendN(eng::Node* node, void* data);

    // --- lobby entry ---
    // The account's lobby messages become queued boxes, toasts and popups by their kind.
    void exeStoredMessage();
    // "lastweek" with the app friends; its reply queues last week's results.
    void requestLastWeek();
    void onLastWeek(eng::Node* node, void* data);
    // The review box's buttons and the reply of its "event".
    void onReviewOk();
    void onReviewCancel();
    void onReviewN(eng::Node* node, void* data);
    static constexpr const char* kReviewLayout = "lb_ccb/review.ccbi";

    // --- popup and toast queues ---
    void storePopup(eng::Node* node);
    // Queues a popup that is built when its turn comes (a layout not built before it is seen);
    // the popup's conditions are the caller's, taken now. A build that gives nothing is skipped.
    void storePopupLater(std::function<eng::Node*()> build);
    void storePopupFront(eng::Node* node);
    void storeHint(eng::Node* node);
    void showStorePopup();
    void showStoreHint();
    bool isPopupExist() const;
    size_t getStoredPopupCount() const { return m_popupQueue.size(); }
    size_t getStoredHintCount() const { return m_hintQueue.size(); }

    // --- game start ---
    // The argument is not used (a friend challenge passes true, item selection false).
    void replaceGameScene(bool challenge);
    void showLoading();
    void gameStart(float dt);
    void showBonusGameLoading();
    void BonusGameStart(float dt);
    // The scene of a game type, made with its create(); nullptr for a type without one.
    static eng::Scene* createGameScene(int type);
    // Whether createGameScene has a scene for the type (nothing is made).
    static bool hasGameScene(int type);
    // Puts a scene maker of the caller's in place of a game type's own (nullptr gives the type its
    // own back), so the lobby's round flow can be driven with a round that ends at once.
    typedef eng::Scene* (*SceneMaker)();
    static void overrideGameScene(int type, SceneMaker maker);

    // The game type (1 to 40) of the next round, or of the round being played; 16 at start.
    static void setGameType(int type) { mGameType = type; }
    static int getGameType() { return mGameType; }

    // --- game names and icons ---
    // The game's display name: a UI text chosen by the type; empty for a type not listed.
    static std::string getGameName(int type);
    // The name as used inside invitation and boast texts (the same text).
    static std::string getGameNameWithJosa_sms(int type) { return getGameName(type); }
    // The UI text number of the game's name; -1 for a type not listed.
    static int getGameNameString(int type);
    // The sprite frame name of the game's lobby icon; empty for a type not listed.
    static std::string getGameIcon(int type);

    // True at process start; the connect layer sets it on entry and the lobby clears it at the
    // end of its entry: the first lobby entry after connecting sees it.
    static bool s_OnceFlag;
    // Set by the cat care scene on entry; cleared with s_OnceFlag.
    static bool s_BeforeSceneCare;
    // The last celebrity-friend result announced.
    static int m4MinuteEventType;

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;

    eng::LabelBMFont* getCoinLabel() const { return mCoin; }
    eng::LabelBMFont* getMilkLabel() const { return mMilk; }
    eng::Node* getRoot() const { return mRoot; }
    eng::Node* getTopLayer() const { return mTopLayer; }
    eng::Node* getBottomLayer() const { return mBottomLayer; }
    eng::Node* getShopEventNode() const { return mShopEvent; }
    eng::Node* getShopEventNode(int style, int index) const;
    eng::LabelBMFont* getShopEventValue(int style, int index) const;
    eng::Node* getSaleBadge() const { return sale_; }

    const char* getClassName() const override { return "cMainmenuLayer"; }

private:
    // Notification handlers.
    void onChangeCash(eng::Ref* sender);
    void onPopupClose(eng::Ref* sender);
    void onChangeCharacter(eng::Ref* sender);
    void onChangePet(eng::Ref* sender);
    void onShopEvent(eng::Ref* sender);
    void onHintClose(eng::Ref* sender);
    void observe(bool on);
    // The entry work: what is due is queued in the order the player sees it.
    void queueEntryPopups();
    // A one-button box with the text, queued.
    void storeBox(const std::string& text);
    // The common failure path of the buttons' replies: 99 and 98 to the session node, other
    // codes as a toast on the main menu carrying the code.
    static void replyFailed(int result, const std::string& error);
    // Adds a popup made by a button (nothing for null).
    void addPopup(eng::Node* popup);
    // Exits, cleans up and releases every panel that exists.
    void releasePanels();
    // On leaving: the attached panel exits with the scene; cleaning the panels up and freeing
    // them is left to the frames after the next scene shows, one panel a frame.
    void handOverPanels();
public:
    // Panels of a main menu that left, not yet let go (the next frames free them).
    static size_t leftPanelCount();
    // Lets them all go now (a reset of the whole engine, where no frame follows).
    static void releaseLeftPanels();
private:
    // What a game type without a scene leaves: the loading image down, the back key back, a toast.
    void recoverFromMissingScene();

    eng::LabelBMFont* mCoin = nullptr;
    eng::LabelBMFont* mMilk = nullptr;
    eng::LabelBMFont* mChargeTime = nullptr;
    eng::LabelTTF* mBallTime = nullptr;
    eng::LabelTTF* mBallTimeDetail = nullptr;
    eng::Node* mRoot = nullptr;
    eng::Sprite* mMessageNew = nullptr;
    eng::LabelBMFont* mLifeCnt = nullptr;
    eng::Sprite* mMissionComplete = nullptr;
    eng::Sprite* mMissionNew = nullptr;
    eng::Sprite* mQuelboNew = nullptr;
    eng::Node* mXmasNew = nullptr;
    eng::Node* mAttend7New = nullptr;
    eng::Node* mFriendEvent = nullptr;
    eng::Node* mBottomLayer = nullptr;
    eng::Node* mTopLayer = nullptr;
    eng::Node* mGuestLayer = nullptr;
    eng::Node* mLifeRoot = nullptr;
    eng::Node* mFreeLifeRoot = nullptr;
    eng::LabelBMFont* mFreeTime = nullptr;
    eng::Node* mShopEvent = nullptr;
    // [style][index]: style 0 the multipliers, 1 the percentages; index 0 coin, 1 bell, 2 footprint.
    eng::Node* mEventNode[2][3] = {};
    eng::LabelBMFont* mEventValue[2][3] = {};
    eng::Node* mShopEventLayer1 = nullptr;
    eng::Node* mShopEventLayer2 = nullptr;
    cWeekRankLayer* m_weekRank = nullptr;          // retained
    cNewGameSelectLayer* m_gameSelect = nullptr;   // retained
    cItemSelectLayer* m_itemSelect = nullptr;      // retained
    eng::Node* m_challengeLayer = nullptr;         // not retained
    eng::Node* m_lobbyEventPopup = nullptr;        // not retained
    bool m_shopEvent = false;
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    cPopupQueue m_popupQueue;
    std::deque<eng::Node*> m_hintQueue;            // retained
    int m_mode = 0;
    bool m_lobbyEventPending = true;
    eng::Node* sale_ = nullptr;
    bool m_entryPending = false;   // from the scene's entry to the rows' frame
    int m_entryStep = 0;           // stepEntry's next step
    bool m_revealPending = false;  // from the scene's entry to the frame that shows the lobby
    bool m_backKeyEnabled = true;
    bool m_observing = false;

    static int mGameType;
};

class cMainmenuBuilderLoader : public eng::CustomLayerLoader<cMainmenuLayer> {
public:
    static cMainmenuBuilderLoader* loader();
};

// The main menu on screen; null while there is none.
extern cMainmenuLayer* g_MainmenuLayer;
