#pragma once
// The lobby's home panel (main menu mode 0): the weekly friend ranking and one page of the
// all-player ranking in two tabs, the time left until the weekly reset, the daily-points bar
// with its reward button, marks for new messages, missions, friend events, the tournament, the
// pet's coins and the buff bonus, the lives widget, and the buttons into other lobby screens.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <cstdint>
#include <string>

namespace eng {
class ControlButton;
class LabelBMFont;
class LabelTTF;
class MenuItemImage;
class ProgressTimer;
class Sprite;
}
class cFootStampLayer;
class cMainmenuLayer;
class cWeekRankTable;

class cWeekRankLayer : public eng::Layer, public eng::CCBSelectorResolver, public eng::CCBMemberVariableAssigner {
public:
    static constexpr const char* kLayout = "lb_ccb/weekrank_town.ccbi";
    // The frames of the panel, its bar and its rows.
    static constexpr const char* kSheet = "lb_tps/lb_weekrank.plist";
    // The publisher's home on the Kakao Plus friend service.
    static constexpr const char* kKakaoPlusUrl = "https://plus.kakao.com/home/quillgames";

    static cWeekRankLayer* create();
    // The panel read from its layout with the main menu as owner, unattached (autoreleased);
    // nullptr when the layout does not give it.
    static cWeekRankLayer* load(cMainmenuLayer* parent);
    ~cWeekRankLayer() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void setMainmenuLayer(cMainmenuLayer* menu) { m_menu = menu; }
    void setAnimationManager(eng::CCBAnimationManager* manager);

    // Builds the content once, before the panel is first attached. With rowsLater the friend
    // table's rows and the foot stamp widget wait for buildRows (the main menu's entry builds
    // them two frames after, behind the loading picture).
    void insertChild(bool rowsLater = false);
    void buildRows();
    bool isRowsPending() const { return m_rowsPending; }
    void refreshMy();
    void refreshMissionNewState();
    void setMessageNewVisible(bool visible);
    bool isMessageNewVisible() const { return m_messageNew; }
    void updateFriendEvent(bool active);
    void refreshPet(eng::Ref* object);
    void refreshBuffBonus();
    void setMode(int mode);
    // Into the game list.
    void requestChallengeInfo();
    void requestGachaInfo();
    void requestGachaInfoN(eng::Node* node, void* data);

    // The daily-points bar.
    void setMileage();
    void updateMileage(float dt);
    // Builds the game grid ahead once the main menu has shown no popup for two checks in a row,
    // then the item screen, a part a frame while no popup shows.
    void prepareGameGrid(float dt);
    static constexpr float kGridCheckInterval = 0.5f;
    void refreshMileageGiftCount();
    void setMileageText(float percent);
    void setMileageText(const std::string& text);
    uint32_t getShownPoints() const { return m_shownPoints; }
    uint32_t getGoalPoints() const { return m_goalPoints; }
    int getGiftCount() const { return m_giftCount; }
    eng::ProgressTimer* getMileageBar() const { return m_mileageBar; }

    void updateTime(float dt);

    // Tabs (0 all players, 1 friends) and the all-player views (0 the player's page, 1 the top,
    // 2 the friends').
    void setRankType(int rankType);
    void setViewType(int viewType);
    int getViewType() const { return m_viewType; }
    void setNoplayData();
    void requestMyPage();
    void requestTopPage();
    void requestFriendPage();
    void requestMyPageN(eng::Node* node, void* data);
    void requestTopPageN(eng::Node* node, void* data);
    void requestFriendPageN(eng::Node* node, void* data);
    // The regional rank display (only while the regional competition is in service).
    void refreshMyRCRank();
    // The region button: the ranking (fetched again when it must be) or, without a region, the
    // region choice.
    void onChampion(eng::Ref* sender, unsigned int event);
    void onRCInfo(eng::Ref* sender, unsigned int event);
    void requestRCRank();
    void requestRCRankN(eng::Node* node, void* data);
    void openRCRank();
    cWeekRankTable* getFriendTable() const { return m_friendTable; }
    cWeekRankTable* getEveryTable() const { return m_everyTable; }

    // Buttons.
    void onSelectSend(eng::Ref* sender);
    void onSelectGift(eng::Ref* sender);
    void onSelectBeg(eng::Ref* sender);
    void onEveryRankTab(eng::Ref* sender);
    void onFriendRankTab(eng::Ref* sender);
    void onGameSelect(eng::Ref* sender, unsigned int event);
    void onBuffBonus(eng::Ref* sender, unsigned int event);
    void onMileage(eng::Ref* sender, unsigned int event);
    void onSoundOnly(eng::Ref* sender, unsigned int event);
    void onKakaoplus(eng::Ref* sender, unsigned int event);
    void onRewardInfo(eng::Ref* sender, unsigned int event);
    void onCharacter(eng::Ref* sender, unsigned int event);
    // The main menu's own buttons, repeated on the panel.
    void onMission2(eng::Ref* sender, unsigned int event);
    void onMessage2(eng::Ref* sender, unsigned int event);
    void onFriendBtn2(eng::Ref* sender, unsigned int event);
    void onGetCoin(eng::Ref* sender, unsigned int event);
    void onGetCoinN(eng::Node* node, void* data);
    void onGachaShop(eng::Ref* sender, unsigned int event);
    void onRarePet(eng::Ref* sender, unsigned int event);
    void onPet(eng::Ref* sender, unsigned int event);
    void onMyRank(eng::Ref* sender, unsigned int event);
    void onTopRank(eng::Ref* sender, unsigned int event);
    void onFriendEveryRank(eng::Ref* sender, unsigned int event);

    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    const char* getClassName() const override { return "cWeekRankLayer"; }

private:
    // The all-player table, built the first time it is needed.
    cWeekRankTable* ensureEveryTable();
    cWeekRankTable* makeTable(int rankType);
    void addFootStamp();
    // A page reply into the all-player ranking; false (toast or session end) on failure.
    bool applyPage(void* data, bool friendsPage);
    // After a page reply: the view, "everyrank", then the scroll of the view.
    void onPageArrived(int viewType);

    cMainmenuLayer* m_menu = nullptr;                          // the owner; not retained
    eng::CCBAnimationManager* m_animationManager = nullptr;    // retained until onExit
    cWeekRankTable* m_friendTable = nullptr;                   // retained
    cWeekRankTable* m_everyTable = nullptr;                    // retained
    eng::ProgressTimer* m_mileageBar = nullptr;                // retained
    cFootStampLayer* m_footStamp = nullptr;                    // child of mFootStampNode
    uint32_t m_shownPoints = 0;
    uint32_t m_goalPoints = 0;
    int m_giftCount = 0;
    bool m_giftReady = false;
    int m_viewType = 0;
    bool m_rarePet = true;
    bool m_messageNew = false;
    int m_idleChecks = 0;
    int m_rankType = 1;
    bool m_rowsPending = false;
    static float s_cardScale;

    eng::LabelTTF* mRemainTime = nullptr;
    eng::MenuItemImage* mSend = nullptr;
    eng::MenuItemImage* mGift = nullptr;
    eng::MenuItemImage* mBegging = nullptr;
    eng::LabelTTF* mTapText[3] = {nullptr, nullptr, nullptr};
    eng::LabelTTF* mTapTextUnder[3] = {nullptr, nullptr, nullptr};
    eng::Layer* mTableParent = nullptr;
    eng::Node* mMileageNode = nullptr;
    eng::LabelTTF* mMileageText = nullptr;
    eng::LabelTTF* mMileageTextUnder = nullptr;
    eng::ControlButton* mMileageBtn = nullptr;
    eng::ControlButton* mMileageBtn2 = nullptr;
    eng::Node* mChampion = nullptr;
    eng::Sprite* mMessageNew = nullptr;
    eng::Sprite* mMissionComplete = nullptr;
    eng::Sprite* mMissionNew = nullptr;
    eng::Node* mFriendEvent = nullptr;
    eng::Node* mFootStampNode = nullptr;
    eng::Node* mBuffBonusNode = nullptr;
    eng::Sprite* mGachaEventImage = nullptr;
    eng::Sprite* mGachaNewImage = nullptr;
    eng::ControlButton* mGetCoin = nullptr;
    eng::Node* mGetCoinNode = nullptr;
    eng::Node* mRarePetNode = nullptr;
    eng::Node* mPetNode = nullptr;
    eng::Sprite* mHighlight = nullptr;
    // Tabs and all-player views.
    eng::MenuItemImage* mRankTab[2] = {nullptr, nullptr};   // 0 all players, 1 friends
    eng::Sprite* mRankActive[2] = {nullptr, nullptr};
    eng::Node* mRankNode[2] = {nullptr, nullptr};
    eng::ControlButton* mViewBtn[3] = {nullptr, nullptr, nullptr};
    eng::LabelTTF* mViewTextOn[3] = {nullptr, nullptr, nullptr};
    eng::LabelTTF* mViewTextOff[3] = {nullptr, nullptr, nullptr};
    eng::Node* mNoplayNode = nullptr;
    eng::Sprite* mProfile = nullptr;
    eng::LabelTTF* mNick = nullptr;
    eng::LabelBMFont* mCurrentScore = nullptr;
    eng::Sprite* mIcon = nullptr;
    eng::Sprite* mIconpet = nullptr;
    eng::Node* mNoRankNode = nullptr;
    eng::Node* mCalcNode = nullptr;
    eng::LabelBMFont* mLastScore = nullptr;
    eng::LabelTTF* mLastRank = nullptr;
    eng::LabelTTF* mLastPercent = nullptr;
    eng::Node* mEffect = nullptr;
    eng::LabelTTF* mRCRank = nullptr;
    eng::Node* mRegionImage = nullptr;
    eng::Node* mTownNode = nullptr;
};

class cWeekRankLayerLoader : public eng::CustomLayerLoader<cWeekRankLayer> {
public:
    static cWeekRankLayerLoader* loader();
};
