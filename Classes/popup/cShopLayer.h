#pragma once
// The shop popup: coins (tab 0), rubies (tab 1, "milk" in names, "cash" on the wire) and lives
// (tab 2, "ball"). Coins and lives are bought with rubies through "buy"; rubies and the special
// packages through the store (g_Purchase), each store purchase then confirmed with
// "linebalance". The rows come from the item catalogue; the shop bonus event and the ruby sale
// are drawn onto them.
//
// The layout binds many numbered nodes; they are kept in one map by name (retained), checked
// against a table of names, counts and kinds as the reader offers them, so a missing optional
// node simply skips the steps that use it.
//
// A confirmed store purchase is never lost: the record goes to cShopPending before
// "linebalance" is sent and leaves it when the server answers 0; a transport failure offers to
// send the same request again, and anything left is resent at the next lobby entry.
//
// --- index ---
// construction, binding, tabs and rows, bonus and sale display, buttons, purchases, replies
#include "Classes/core/cPurchase.h"
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cShopPending.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <json/json.h>

#include <map>
#include <set>
#include <string>

class cRubySale;

namespace eng {
class LabelProtocol;
}

class cShopLayer : public cPopupLayer,
                   public eng::CCBMemberVariableAssigner,
                   public eng::CCBSelectorResolver,
                   public eng::CCBAnimationManagerDelegate,
                   public cPurchaseObserver {
public:
    enum { kTabCoin = 0, kTabMilk = 1, kTabBall = 2 };
    static constexpr int kCoinRows = 5;
    static constexpr int kMilkRows = 6;
    static constexpr int kBallRows = 5;
    static constexpr int kBallCountRows = 3;      // rows below this buy lives, the rest unlimited lives
    static constexpr int kNoBonusNoticeRow = 4;   // the ruby row that skips the bonus notice
    static constexpr int kBonusNoticeRubies = 750;
    static constexpr float kPurchaseHintDelay = 0.5f;

    static cShopLayer* create();
    // Built from "lb_ccb/shop_ios.ccbi" (special purchase layout) or "lb_ccb/shop.ccbi" with owner
    // as the file's owner, on the tab (0, 1, 2), its boxes and hints going to root. Returned
    // unattached, the enter sequence started; nullptr when the layout does not give the shop.
    static cShopLayer* show(eng::Ref* owner, int tab, eng::Node* root);
    // show() on the tab with the lobby's current main layer as root, added to that layer;
    // nullptr without a main layer or a shop.
    static cShopLayer* showOnMainLayer(eng::Ref* owner, int tab);
    // show(node, tab, node) added to node: the shop over a layer that a popup leads to.
    // nullptr without a node or a shop.
    static cShopLayer* openOn(eng::Node* node, int tab);

    // The bonus badge text: "+v%" below 100, else the multiplier (v + 100) / 100 written
    // "x%.2f", "x%.1f" or "x%d" as v has ones, only tens, or only hundreds.
    static std::string badgeText(unsigned v);
    // The store product a purchase record names, else the product in progress: a result held
    // for a later popup (see cPurchase) may belong to an earlier purchase than the last one.
    static std::string purchasedProduct(const sPurchaseArg& result);
    // The pending record of a successful store result confirmed with the command, written to
    // cShopPending before the confirmation goes out, and marked as out (its reply settles it).
    static cShopPending::sRecord writePending(const char* command, const sPurchaseArg& result);
    // Whether the product is one of the packages the shop sells through the store.
    static bool isStorePackage(const std::string& sku);

    cShopLayer();
    ~cShopLayer() override;
    bool init() override;

    // --- tabs and rows ---
    // Shows the tab's page (built from its scene file at its first showing, if the frames after the
    // opening have not built it already) and its tab texts.
    void setTap(int tab);
    // Whether the tab's page has been built from its own scene file. The shown page is built
    // with the shop, the others one a frame after it (or at once when their tab is chosen).
    bool isPageBuilt(int tab) const { return tab >= 0 && tab < 3 && m_pageBuilt[tab]; }
    void setRoot(eng::Node* root) { m_root = root; }
    void setData();
    void refreshShopEvent();
    void updateRubySale(float dt);
    int getTapSize() const { return 3; }
    const std::string& getAniEnter() const { return m_aniEnter; }
    const std::string& getAniExit() const { return m_aniExit; }
    void onShopEvent(eng::Ref* sender);
    int getTab() const { return m_tab; }
    int getSelectedIndex() const { return m_selectedIndex; }
    const std::string& getPurchaseError() const { return m_purchaseError; }
    // A bound node by name ("mMilkCnt3"), or nullptr.
    eng::Node* getBound(const std::string& name) const;

    // --- buttons ---
    void onOk(eng::Ref* sender, unsigned int event);
    void onFriendBtn(eng::Ref* sender, unsigned int event);
    void onCoinTab(eng::Ref* sender);
    void onMilkTab(eng::Ref* sender);
    void onBallTab(eng::Ref* sender);
    void onBallTab();
    void onCoupon(eng::Ref* sender, unsigned int event);
    void onGetFree(eng::Ref* sender, unsigned int event);
    void onCommerce(eng::Ref* sender, unsigned int event);
    void onCashRule(eng::Ref* sender, unsigned int event);

    // --- purchases ---
    void onBuyCoin(eng::Ref* sender, unsigned int event);
    void onBuyBall(eng::Ref* sender, unsigned int event);
    void onBuyCash(eng::Ref* sender, unsigned int event);
    void onBuySpecialAs(eng::Ref* sender, unsigned int event);
    void onBuyCheese(eng::Ref* sender, unsigned int event);
    void onBuySpecial750(eng::Ref* sender, unsigned int event);
    void onChargeMilk();
    void onBuyCoinOk();
    void onBuyBallOk();
    void onBuyCash2();
    void onBuyCashOk();
    void buySpecialCharacter(const std::string& sku, unsigned code);
    void buySpecial(const std::string& sku);
    void onSpecialBuy();
    void chargeCash(unsigned amount, const Json::Value& detail);
    void schedulePurchaseHint(float dt);
    // The retry box's OK: the same confirmation once more.
    void onRetryBalance();
    // Cancel of the retry box: what the storage could not take goes out at once all the same.
    void onDeclineRetry();

    // --- replies ---
    void onBuyCoinN(eng::Node* node, void* data);
    void onBuyBallN(eng::Node* node, void* data);
    void onBuyBallNTime(eng::Node* node, void* data);
    void onBalanceCashN(eng::Node* node, void* data);

    void onBuy(const sPurchaseArg& result) override;
    void onConsume(const sPurchaseArg&) override {}

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;

    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    void setAnimationManager(eng::CCBAnimationManager* manager);
    const char* getClassName() const override { return "cShopLayer"; }

private:
    // Builds the tab's page into its node; true when it was built now.
    bool buildPage(int tab);
    // Builds the next of the three pages still to build, one a frame (scheduled by onEnter).
    void buildNextPage(float dt);
    // The parts of onEnter and the data fill that touch a page's nodes, again for a new page.
    void dressPages();
    // The catalogue's counts and prices in the rows built so far.
    void fillRows();
    eng::Node* bound(const char* format, int n = 0) const;
    eng::LabelProtocol* label(const char* format, int n = 0) const;
    void setLabel(const char* format, int n, const std::string& text, int tag = -1) const;
    void setShown(const char* format, int n, bool shown) const;
    void close(bool toFriends);
    void boxOnRoot(const std::string& text, eng::SEL_CallFunc ok);
    // The common failure path of the replies: true (and handled) when result is not 0.
    bool failed(int result, const std::string& error);
    void sendBuy(const char* what, unsigned amount, eng::SEL_CallFuncND reply);

    std::map<std::string, eng::Node*> m_nodes;               // bound nodes, retained
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    int m_selectedIndex = 0;
    eng::Node* m_root = nullptr;                              // not retained
    std::string m_specialSku;
    std::string m_specialName;
    unsigned m_specialCode = 0;
    int m_tab = 0;
    int m_goFriend = 0;
    std::string m_aniEnter;
    std::string m_aniExit;
    cRubySale* m_rubySale = nullptr;
    std::string m_purchaseError;
    cShopPending::sRecord m_balance;                          // the confirmation in flight
    bool m_closing = false;
    const char* m_layout = nullptr;                           // the file the shop was built from
    bool m_pageBuilt[3] = {false, false, false};
    bool m_dressing = false;
    bool m_pageWaitDone = false;
    std::set<eng::Node*> m_cashDressed;                      // ruby buttons given the currency's art

};

class cShopLayerLoader : public eng::CustomLayerLoader<cShopLayer> {
public:
    static cShopLayerLoader* loader();
};
