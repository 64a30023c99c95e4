#pragma once
// The row node of a weekly ranking table: read from "lb_ccb/week_rank_cell.ccbi" once per table
// cell and redrawn for whatever row the cell shows. It draws friend rows (the player, friends,
// the celebrity row) and all-player rows, and carries the row's buttons: send a life or wake a
// friend up, claim the celebrity reward, another player's scores, the pet's coins.
//
// A reply acts on the player it was sent for, found by user id in the table when it arrives,
// never on whatever row the recycled cell shows by then.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <json/json.h>

#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class ControlButton;
class LabelBMFont;
class LabelTTF;
class Sprite;
}
class cWeekRankTable;
struct sWeekRank;

class cWeekRankCell : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static cWeekRankCell* create();
    ~cWeekRankCell() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Seconds between two lives sent to the same friend.
    static uint32_t getCoolTime() { return 7200; }
    // The main menu: parent of the rows' popups and toasts.
    static eng::Node* getRootNode();
    // A failed reply: 99 and 98 end the session through the resume delegate, any other code is
    // the hint toast on the parent with the error text and the code.
    static void replyFailed(int result, const std::string& error, eng::Node* toastParent);
    // "pet/getcoin" for the current pet when its coin store is full (false, nothing sent,
    // otherwise), with the waiting overlay on overlayParent.
    static bool requestPetCoins(eng::Node* target, eng::SEL_CallFuncND reply, eng::Node* overlayParent);
    // Its reply: the coins into the account, "changecash", pet string 7 in a box on the current
    // main layer when the account holds the pet; a failure as replyFailed. True on success.
    static bool applyPetCoins(void* data, eng::Node* toastParent);
    // Remaining cool-down as the row shows it: (hours, minutes) above 60 s, else (0, seconds).
    static void coolTimeParts(uint32_t remaining, int& first, int& second);

    void setWeekRankTable(cWeekRankTable* table) { m_table = table; }
    void setAnimation(eng::CCBAnimationManager* manager) { m_animation = manager; }

    void onRefresh(sWeekRank* row, int index);
    void onRefresh();
    void updateProfile(const std::string& path);
    void updateCover(const std::string& path);
    const sWeekRank* getRow() const { return m_row; }
    int getIndex() const { return m_index; }

    // Drawing steps.
    void refreshFriendRank();
    void refreshEveryRank();
    void onRefreshSend();
    void onRefreshMy();
    void onRefreshNickname(bool mine);
    void onRefreshLifeToInfo();

    // Actions.
    void onSend(eng::Ref* sender, unsigned int event);
    void onSendOk();
    void onSendOkWakeup();
    void onSendOkWakeNoMessage();
    void onEventSendOk();
    void onSendLife(eng::Node* node, void* data);
    void onEventSend(eng::Node* node, void* data);
    void onRequestScore(eng::Ref* sender, unsigned int event);
    void onRequestScoreN(eng::Node* node, void* data);
    // A friend's gift of cash (cGiftLayer), on the main menu.
    void onGift(eng::Ref* sender, unsigned int event);
    eng::ControlButton* getGiftButton() const { return mGiftBtn; }
    void onGetCoin(eng::Ref* sender, unsigned int event);
    void onGetCoinN(eng::Node* node, void* data);
    int checkNewWakeup(const Json::Value& detail);
    void onRankRewardInfo(eng::Ref* sender, unsigned int event);
    void onMyInfo(eng::Ref* sender, unsigned int event);
    void onCharacter(eng::Ref* sender, unsigned int event);
    void onNothing(eng::Ref* sender, unsigned int event);

    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    const char* getClassName() const override { return "cWeekRankCell"; }

    eng::ControlButton* getLifeButton() const { return mLife; }

private:
    void sendLife(bool wakeup);
    void drawProfileFromFile();
    void takeBaseScale();
    void runSequence(const char* name);
    // The row of that user in the table now, with its index; null when it is gone.
    sWeekRank* findRow(const std::string& userId, int& index) const;
    // Redraws the row of that user wherever it shows now.
    void refreshRowOf(const std::string& userId) const;

    cWeekRankTable* m_table = nullptr;
    eng::CCBAnimationManager* m_animation = nullptr;   // held by the table
    sWeekRank* m_row = nullptr;
    // The row a score request was sent for: the table may refill its rows before the reply.
    std::shared_ptr<sWeekRank> m_scoreRow;
    int m_index = -1;
    static float s_baseScale;

    eng::Node* mBg = nullptr;
    eng::Sprite* mIcon = nullptr;
    eng::Sprite* mIconpet = nullptr;
    eng::LabelTTF* mNick = nullptr;
    eng::LabelTTF* mNickSelected = nullptr;
    eng::LabelTTF* mText = nullptr;
    eng::Sprite* mProfile = nullptr;
    eng::Sprite* mCover = nullptr;
    eng::LabelBMFont* mRank = nullptr;
    eng::LabelBMFont* mRankUnder = nullptr;
    eng::LabelBMFont* mScore = nullptr;
    eng::LabelBMFont* mScoreUnder = nullptr;
    eng::LabelBMFont* mScoreOld = nullptr;
    eng::LabelBMFont* mScoreUnderOld = nullptr;
    eng::ControlButton* mLife = nullptr;
    eng::ControlButton* mGiftBtn = nullptr;   // optional in the layout
    eng::Node* mCoolTimeNode = nullptr;
    eng::LabelTTF* mCoolTime = nullptr;
    eng::Sprite* mStatus = nullptr;
    eng::Sprite* m100Coin = nullptr;
    eng::ControlButton* mRankRewardInfo = nullptr;
    eng::ControlButton* mGetCoin = nullptr;
    eng::Node* mRootDefault = nullptr;
    eng::Node* mQuelbo = nullptr;
    eng::Node* mFriendRankNode = nullptr;
    eng::Node* mEveryRankNode = nullptr;
    eng::Node* mMyNode = nullptr;
    eng::Node* mOthersNode = nullptr;
    eng::Node* mCalcNode = nullptr;
    eng::LabelTTF* mMyRank = nullptr;
    eng::LabelTTF* mMyPercent = nullptr;
    eng::LabelTTF* mOthersRank = nullptr;
    eng::Node* mCharacter = nullptr;
};

class cWeekRankCellBuilderLoader : public eng::CustomLayerLoader<cWeekRankCell> {
public:
    static cWeekRankCellBuilderLoader* loader();
};

// Sets the button's background for the three states from sprite frames (a missing frame skips
// its state).
void setButtonFrames(eng::ControlButton* button, const char* normal, const char* highlighted, const char* disabled);
