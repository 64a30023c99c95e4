#pragma once
// The friend gift list: one ruby pack offered as a gift to any friend who plays the game, two
// friends to a row. The gift goes through a confirmation (worded by whether the friend takes
// game messages), the store, the game server's "purchase" naming the friend as receiver
// (written down in cShopPending first, see cPurchaseConfirm), and the store's consume; then
// the player may tell the friend by platform message.
//
// The friends are copied when the popup enters, so a friend list the facade replaces meanwhile
// never leaves the popup with dangling records. Pictures come from the profile picture store
// (cProfileImageStore): shown when stored, otherwise "none.png" and at most one download per
// friend index while the popup lives.
#include "Classes/core/cKakaoUser.h"
#include "Classes/core/cPurchase.h"
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cPurchaseConfirm.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/network/HttpClient.h"
#include "engine/ui/TableView.h"

#include <set>
#include <string>
#include <vector>

namespace eng {
class LabelBMFont;
class LabelTTF;
class Sprite;
class Texture2D;
}
class cGiftTableLayer;

class cGiftCellLayer : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static constexpr const char* kLayout = "event_ccb/event_giftcell.ccbi";

    static cGiftCellLayer* create();
    ~cGiftCellLayer() override;

    // Shows the friend at index of owner's list (owner and friend are not owned).
    void onUpdate(cGiftTableLayer* owner, const sAppFriend* entry, int index);
    // A downloaded picture for the friend shown.
    void onUpdateProfile(eng::Texture2D* texture);
    void onGift(eng::Ref* sender, unsigned int event);

    const sAppFriend* getFriend() const { return m_friend; }
    int getIndex() const { return m_index; }
    eng::Sprite* getProfile() const { return mProfile; }
    eng::LabelTTF* getNick() const { return mNick; }
    // The picture scale the first cell was drawn with (0 until a cell has been filled).
    static float getBaseScale() { return s_baseScale; }
    static void resetBaseScale() { s_baseScale = 0.0f; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    const char* getClassName() const override { return "cGiftCellLayer"; }

private:
    static float s_baseScale;

    eng::LabelTTF* mNick = nullptr;      // retained
    eng::Sprite* mProfile = nullptr;     // retained
    const sAppFriend* m_friend = nullptr;
    cGiftTableLayer* m_owner = nullptr;
    int m_index = -1;
};

class cGiftTableLayer : public cPopupLayer,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver,
                        public eng::CCBAnimationManagerDelegate,
                        public cPurchaseObserver,
                        public eng::TableViewDataSource,
                        public eng::TableViewDelegate {
public:
    static constexpr const char* kLayout = "event_ccb/event_gift.ccbi";
    static constexpr int kFrameTag = 20000;
    static constexpr float kCellWidth = 420.0f, kCellHeight = 80.0f;
    static constexpr float kTableWidth = 420.0f, kTableHeight = 280.0f;
    static constexpr float kTableX = 31.0f, kTableY = 264.0f;
    static constexpr float kSlotX[2] = {105.0f, 315.0f};
    static constexpr float kSlotY = 40.0f;
    // Up to this many friends fit the view, so the list does not bounce.
    static constexpr size_t kStillFriends = 3;

    static cGiftTableLayer* create();
    // Built unattached from the layout with owner as the file's owner, offering the pack of
    // amount rubies at price (shown), bought as productId. Null when the layout does not give it.
    static cGiftTableLayer* show(eng::Ref* owner, unsigned int amount, unsigned int price, const std::string& productId,
                                 const std::string& productText);

    ~cGiftTableLayer() override;
    bool init() override;
    void setValue(unsigned int amount, unsigned int price, const std::string& productId, const std::string& productText);

    // --- friends and pictures ---
    const std::vector<sAppFriend>& getFriends() const { return m_friends; }
    eng::TableView* getTable() const { return m_table; }
    // Starts the picture download of the friend at index, once per index, when the friend has a
    // file name and the store lacks the file.
    void downloadImage(int index);
    const std::set<int>& getRequestedDownloads() const { return m_requested; }
    void onHttpRequestCompleted(eng::HttpClient* client, eng::HttpResponse* response);

    // --- buying ---
    void onBuyCash(const sAppFriend* chosen);
    void onBuyCashOk();
    void onBuyCashN(eng::Node* node, void* data);
    void onSend();
    void onSessionEnd();
    const sAppFriend* getChosenFriend() const { return m_hasChosen ? &m_chosen : nullptr; }

    void onBuy(const sPurchaseArg& arg) override;
    void onConsume(const sPurchaseArg&) override {}

    void onOk(eng::Ref* sender, unsigned int event);

    // --- table ---
    // The same hook list as cGachaListLayer's, kept apart: another popup with other bases and rows.
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}
    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cGiftTableLayer"; }

private:
    void showList(bool visible);

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until onExit
    std::string m_sessionError;
    unsigned int m_amount = 0;
    unsigned int m_price = 0;
    std::string m_productId;
    std::string m_productText;
    sAppFriend m_chosen;
    bool m_hasChosen = false;
    std::set<int> m_requested;
    std::vector<sAppFriend> m_friends;
    eng::TableView* m_table = nullptr;         // retained
    eng::LabelBMFont* mFontCashNum = nullptr;  // retained
    eng::LabelBMFont* mFontPrice = nullptr;    // retained
    eng::Node* m_frame = nullptr;              // the child tagged 20000, not owned
    cPurchaseConfirm m_confirm;
};

class cGiftTableLayerBuilderLoader : public eng::CustomLayerLoader<cGiftTableLayer> {
public:
    static cGiftTableLayerBuilderLoader* loader();
};

class cGiftCellLayerLoader : public eng::CustomLayerLoader<cGiftCellLayer> {
public:
    static cGiftCellLayerLoader* loader();
};
