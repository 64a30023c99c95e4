/*
 * Shows the shop's three pages of packs and carries a purchase from the tapped row to the credited
 * account. show() reads the frame layout and the first page; a timer builds the others, and
 * dressPages() refills texts and marks after each. Nodes are kept by layout name in m_nodes, and a
 * name the layout lacks is skipped. Coins and lives are paid in rubies by a "buy" request, while
 * rubies and packages go through g_Purchase and stay in cShopPending until the server's answer
 * settles them. m_selectedIndex carries the row from the tap through the confirmation box.
 */
#include "Classes/popup/cShopLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cRubySale.h"
#include "Classes/data/cSetting.h"
#include "Classes/layer/cFootStampLayer.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cCouponInput.h"
#include "Classes/popup/cEventFirstBuyPopup.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cPopupOkCancel2.h"

#include "engine/base/Json.h"
#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/MenuItem.h"
#include "jni/VUMPJniFunHelper.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {

const char* const kSource = "Classes/popup/cShopLayer";
const char* const kLayout = "lb_ccb/shop.ccbi";
const char* const kLayoutSpecial = "lb_ccb/shop_ios.ccbi";
// Each tab's page is a scene file of its own, read into the layout's page node ("mCoin",
// "mMilk", "mBall") when it is first needed: the three pages are most of the shop's nodes, and
// building them all made the tap that opens the shop the lobby's longest frame. Its members and
// buttons bind to the shop as the owner of the read.
const char* const kPages[3] = {"lb_ccb/shop_coin.ccbi", "lb_ccb/shop_milk.ccbi", "lb_ccb/shop_ball.ccbi"};
// Only the ruby page differs from kPages; the coin and life pages are the same files. buildPage()
// picks the array by the frame layout that was read.
const char* const kPagesSpecial[3] = {"lb_ccb/shop_coin.ccbi", "lb_ccb/shop_ios_milk.ccbi", "lb_ccb/shop_ball.ccbi"};
const int kEffectBuy = 10;   // "E_BUY"

template <class T>
bool isKind(eng::Node* node) {
    return dynamic_cast<T*>(node) != nullptr;
}
// Counts may be drawn by either label class, so the test asks for the shared text interface. The
// cast goes sideways from Node and therefore needs the run-time type.
bool isText(eng::Node* node) { return dynamic_cast<eng::LabelProtocol*>(node) != nullptr; }
bool isAny(eng::Node* node) { return node != nullptr; }

// What the layout may bind: the name (a printf form with the row from 1 when count > 1 or the
// name holds "%d"), how many, and the kind a node of that name must be.
struct sBinding {
    const char* format;
    int count;
    // Tested before a node is stored. A null node fails each of the kinds used in the table, so
    // the binding code can retain what passes.
    bool (*kind)(eng::Node*);
};

// A new layout name must be entered here, or onAssignCCBMemberVariable() turns it away and
// getBound() later gives null. A trailing underscore makes a different name: "mMilkCnt%d" is the
// count on offer, "mMilkCnt%d_" the regular count shown beside it during a sale.
const sBinding kBindings[] = {
    {"mCoinPrice%d", 5, isKind<eng::LabelBMFont>},
    {"mMilkPrice%d", 6, isKind<eng::LabelBMFont>},
    {"mBallPrice%d", 5, isKind<eng::LabelBMFont>},
    {"mCoinCnt%d", 5, isText},
    {"mMilkCnt%d", 6, isText},
    {"mBallCnt%d", 5, isText},
    {"mMilkCnt%d_", 6, isText},
    {"mFree", 1, isKind<eng::ControlButton>},
    {"mFreeLabel", 1, isKind<eng::LabelTTF>},
    {"mMaxZunk", 1, isKind<eng::ControlButton>},
    {"mMaxZunkLabel", 1, isKind<eng::LabelTTF>},
    {"mCoin", 1, isAny},
    {"mMilk", 1, isAny},
    {"mBall", 1, isAny},
    {"mCoinTab", 1, isKind<eng::MenuItemImage>},
    {"mMilkTab", 1, isKind<eng::MenuItemImage>},
    {"mBallTab", 1, isKind<eng::MenuItemImage>},
    {"mBg5", 1, isKind<eng::Scale9Sprite>},
    {"m1Day", 1, isKind<eng::Sprite>},
    {"m7Day", 1, isKind<eng::Sprite>},
    {"m1DayBtn", 1, isKind<eng::ControlButton>},
    {"m7DayBtn", 1, isKind<eng::ControlButton>},
    {"m1DayLabel", 1, isKind<eng::LabelTTF>},
    {"m7DayLabel", 1, isKind<eng::LabelTTF>},
    {"m1DayBuy", 1, isKind<eng::LabelTTF>},
    {"m7DayBuy", 1, isKind<eng::LabelTTF>},
    {"mTapText%d", 3, isKind<eng::LabelTTF>},
    {"mTapTextUnder%d", 3, isKind<eng::LabelTTF>},
    {"mCash%d", 6, isKind<eng::ControlButton>},
    {"mFootStampNode", 1, isAny},
    {"mCoinList", 1, isAny},
    {"mMilkList", 1, isAny},
    {"mBallList", 1, isAny},
    {"mCoinEventList", 1, isAny},
    {"mMilkEventList", 1, isAny},
    {"mBallEventList", 1, isAny},
    {"mEventNode", 1, isAny},
    {"mEventValue", 1, isKind<eng::LabelBMFont>},
    {"mCoinEventBefore%d", 5, isKind<eng::LabelTTF>},
    {"mCoinEventAfter%d", 5, isKind<eng::LabelTTF>},
    {"mMilkEventBefore%d", 6, isKind<eng::LabelTTF>},
    {"mMilkEventAfter%d", 6, isKind<eng::LabelTTF>},
    {"mBallEventBefore%d", 5, isKind<eng::LabelTTF>},
    {"mBallEventAfter%d", 5, isKind<eng::LabelTTF>},
    {"m1DayEventBefore", 1, isKind<eng::LabelTTF>},
    {"m1DayEventAfter", 1, isKind<eng::LabelTTF>},
    {"m7DayEventBefore", 1, isKind<eng::LabelTTF>},
    {"m7DayEventAfter", 1, isKind<eng::LabelTTF>},
    {"sale_", 1, isAny},
    {"sale%d_", 6, isKind<eng::LabelBMFont>},
    {"rubyX%d_", 6, isAny},
    {"cancel%d_", 6, isAny},
    {"arrow%d_", 6, isAny},
    {"saleX%d_", 6, isAny},
    {"mRubyNumRoot", 1, isAny},
};

// The name a format gives for n: its one "%d" replaced by the number. Asked for every bound
// node a page fills, so no printf.
std::string nameOf(const char* format, int n) {
    // "saleX%d_" with 3 gives "saleX3_": the text before the mark, the number, then what follows
    // the two characters of "%d". A format without the mark comes back unchanged whatever n is,
    // which is why callers pass 0 for single nodes.
    const char* mark = std::strstr(format, "%d");
    if (!mark) return format;
    std::string name(format, static_cast<size_t>(mark - format));
    name += std::to_string(n);
    name += mark + 2;
    return name;
}

// Every name the layouts may bind, each to its first binding in the table: the shop's files bind
// a few hundred nodes a build, so the names are looked up, not formatted and compared in turn.
const sBinding* bindingFor(const char* name) {
    // Built on the first call and kept for the life of the program; the stored pointers stay valid
    // because kBindings is static too.
    static const std::unordered_map<std::string, const sBinding*> kByName = [] {
        std::unordered_map<std::string, const sBinding*> byName;
        for (const sBinding& b : kBindings) {
            if (!std::strstr(b.format, "%d")) {
                byName.emplace(b.format, &b);
                continue;
            }
            // Rows run from 1 to count, so a name such as "mBallPrice6" is not in the map and
            // stays unbound. emplace() leaves an existing entry alone, which gives the first table
            // line precedence.
            for (int n = 1; n <= b.count; ++n) byName.emplace(nameOf(b.format, n), &b);
        }
        return byName;
    }();
    auto it = kByName.find(name);
    return it == kByName.end() ? nullptr : it->second;
}

// Plain digits with no grouping marks. The cLocaleFormat function of the same name is used where a
// fraction has to be written.
std::string decimal(long long v) { return std::to_string(v); }

// These four arrays are indexed by tab number and must keep the same order as kPages and the kTab
// constants.
const char* const kPageNames[3] = {"mCoin", "mMilk", "mBall"};
const char* const kTabNames[3] = {"mCoinTab", "mMilkTab", "mBallTab"};
const char* const kListNames[3] = {"mCoinList", "mMilkList", "mBallList"};
const char* const kEventListNames[3] = {"mCoinEventList", "mMilkEventList", "mBallEventList"};

} // namespace

std::string cShopLayer::purchasedProduct(const sPurchaseArg& result) { return cShopPending::productOf(result); }

namespace {
// The packages the shop sells through the store and confirms as it confirms rubies.
const char* const kStorePackages[] = {"as_event_package_2", "cheese_event_package_2", "Event2_bell_750"};
} // namespace

// Needs the exact product id; a prefix or a different case does not match.
bool cShopLayer::isStorePackage(const std::string& sku) {
    for (const char* p : kStorePackages)
        if (sku == p) return true;
    return false;
}

// --- construction ---------------------------------------------------------------------

cShopLayer* cShopLayer::create() {
    cShopLayer* p = new cShopLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cShopLayerLoader* cShopLayerLoader::loader() {
    auto* l = new cShopLayerLoader();
    l->autorelease();
    return l;
}

// These are the timeline names in the layout. completedAnimationSequenceNamed() compares against
// the same strings, so a timeline renamed in the layout must be renamed here as well.
cShopLayer::cShopLayer() : m_aniEnter("Default Timeline"), m_aniExit("exit") {}

cShopLayer::~cShopLayer() {
    dropAnimationManager(m_animationManager, this);
    // Gives back the one reference that onAssignCCBMemberVariable() took for each stored name.
    for (auto& entry : m_nodes) entry.second->release();
    m_nodes.clear();
}

bool cShopLayer::init() { return cPopupLayer::init(); }

// The main layer becomes both the parent and the root that later carries the confirmation boxes.
// Null means that there was no main layer or that the layout failed.
cShopLayer* cShopLayer::showOnMainLayer(eng::Ref* owner, int tab) {
    eng::Node* root = getCurrentMainLayer();
    cShopLayer* shop = root ? show(owner, tab, root) : nullptr;
    if (shop) root->addChild(shop);
    return shop;
}

cShopLayer* cShopLayer::show(eng::Ref* owner, int tab, eng::Node* root) {
    const char* file = g_Config.isSpecialPurchaseTap() ? kLayoutSpecial : kLayout;
    eng::CCBAnimationManager* manager = nullptr;
    cShopLayer* shop =
        dynamic_cast<cShopLayer*>(readLayout(file, owner, "cShopLayer", cShopLayerLoader::loader(), &manager));
    if (!shop) {
        eng::log("[W] cShopLayer - %s does not give the shop", file);
        return nullptr;
    }
    shop->setAnimationManager(manager);
    // Must be set before setTap(): buildPage() refuses to work without a layout name and chooses
    // the page files by it.
    shop->m_layout = file;
    // Builds and fills the opening page. The shop is not running yet, so dressPages() leaves out
    // its button art and sale part, and onEnter() calls it again to add them.
    shop->setTap(tab);
    shop->setRoot(root);
    shop->setData();
    shop->refreshShopEvent();
    // Started last, so that the opening animation begins with the chosen page already filled.
    runSequence(shop->m_animationManager, shop->getAniEnter().c_str());
    return shop;
}

void cShopLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

// --- binding --------------------------------------------------------------------------

bool cShopLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // The pages are read with the shop as owner, so their names arrive here just like those of the
    // frame layout. Names for another target are refused.
    if (pTarget != this || !pMemberVariableName) return false;
    const sBinding* b = bindingFor(pMemberVariableName);
    if (!b) return false;
    // A node of the wrong class is reported and left unbound, yet the name counts as handled.
    // Later lookups then give null instead of a node that would fail its cast.
    if (!b->kind(pNode)) {
        eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", __LINE__);
        return true;
    }
    eng::Node*& slot = m_nodes[pMemberVariableName];
    if (slot != pNode) {
        // The new node is retained before the old one is released, and binding the same node twice
        // changes no count.
        pNode->retain();
        if (slot) slot->release();
        slot = pNode;
    }
    return true;
}

eng::SEL_MenuHandler cShopLayer::onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCoinTab", cShopLayer::onCoinTab);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMilkTab", cShopLayer::onMilkTab);
    // Written out because onBallTab has two overloads: the inner cast picks the one that takes the
    // sender before the result is turned into a menu handler.
    if (pTarget == this && std::strcmp(pSelectorName, "onBallTab") == 0)
        return static_cast<eng::SEL_MenuHandler>(static_cast<void (cShopLayer::*)(eng::Ref*)>(&cShopLayer::onBallTab));
    return nullptr;
}

eng::SEL_CCControlHandler cShopLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cShopLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuyCoin", cShopLayer::onBuyCoin);
    // The layout's "onBuyMilk" leads to onBuyCash(), the store purchase; the coin and life buttons
    // lead to requests paid in rubies.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuyMilk", cShopLayer::onBuyCash);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuyBall", cShopLayer::onBuyBall);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCoupon", cShopLayer::onCoupon);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGetFree", cShopLayer::onGetFree);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuySpecial750", cShopLayer::onBuySpecial750);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuyCheese", cShopLayer::onBuyCheese);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuySpecialAs", cShopLayer::onBuySpecialAs);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommerce", cShopLayer::onCommerce);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCashRule", cShopLayer::onCashRule);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onFriendBtn", cShopLayer::onFriendBtn);
    return nullptr;
}

// Null is an ordinary answer here: the page may not be built yet, or this layout may not have the
// node. Callers must test for it.
eng::Node* cShopLayer::getBound(const std::string& name) const {
    auto it = m_nodes.find(name);
    return it == m_nodes.end() ? nullptr : it->second;
}

eng::Node* cShopLayer::bound(const char* format, int n) const { return getBound(nameOf(format, n)); }

eng::LabelProtocol* cShopLayer::label(const char* format, int n) const {
    return dynamic_cast<eng::LabelProtocol*>(bound(format, n));
}

// A negative tag leaves the node's tag alone. fillRows() passes the row counted from 0, although
// the row in the name counts from 1, so "mCoinCnt3" gets tag 2.
void cShopLayer::setLabel(const char* format, int n, const std::string& text, int tag) const {
    eng::LabelProtocol* l = label(format, n);
    if (!l) return;
    l->setString(text);
    if (tag >= 0) dynamic_cast<eng::Node*>(l)->setTag(tag);
}

void cShopLayer::setShown(const char* format, int n, bool shown) const {
    if (eng::Node* node = bound(format, n)) node->setVisible(shown);
}

// --- tabs and rows --------------------------------------------------------------------

void cShopLayer::setTap(int tab) {
    // Stored before the page is built, because dressPages() comes back through refreshShopEvent()
    // with setTap(m_tab) and has to find the new tab.
    m_tab = tab;
    // True only on the visit that builds the page. The nested call finds the page built, goes on
    // below and does the showing, so this outer call has nothing left to do.
    if (buildPage(tab)) {
        dressPages();   // fills the new page's rows, and comes back here
        return;
    }
    if (tab >= 0 && tab < 3) {
        for (int i = 0; i < 3; ++i) {
            setShown(kPageNames[i], 0, i == tab);
            // The open tab's own button is disabled, the other two stay live.
            if (auto* item = dynamic_cast<eng::MenuItem*>(getBound(kTabNames[i]))) item->setEnabled(i != tab);
        }
    }
    for (int i = 0; i < getTapSize(); ++i) {
        // The tab captions come in pairs, one for the open tab and one for the others, and exactly
        // one of each pair is shown.
        if (!bound("mTapText%d", i + 1)) continue;
        setShown("mTapText%d", i + 1, i == tab);
        setShown("mTapTextUnder%d", i + 1, i != tab);
    }
    // A layout without the badge node keeps its lists as they are. Otherwise the badge and the
    // event list go together: with a bonus the event list replaces the regular one, without it the
    // regular one returns.
    if (!getBound("mEventNode") || tab < 0 || tab > 2) return;
    const unsigned v = g_Account.getShopEventValue(tab);
    if (v == 0) {
        setShown("mEventNode", 0, false);
        setShown(kListNames[tab], 0, true);
        setShown(kEventListNames[tab], 0, false);
        return;
    }
    setShown("mEventNode", 0, true);
    setLabel("mEventValue", 0, badgeText(v));
    setShown(kListNames[tab], 0, false);
    setShown(kEventListNames[tab], 0, true);
}

bool cShopLayer::buildPage(int tab) {
    // False means that nothing new was added: a bad tab, a page already tried, or no layout name.
    // Callers use the answer to decide whether the rows need filling again.
    if (tab < 0 || tab >= 3 || m_pageBuilt[tab] || !m_layout) return false;
    eng::Node* page = getBound(kPageNames[tab]);
    if (!page) return false;
    // Marked before the read, so a file that cannot be read is tried once and not again on each
    // timer call.
    m_pageBuilt[tab] = true;
    const char* file = (std::strcmp(m_layout, kLayoutSpecial) == 0 ? kPagesSpecial : kPages)[tab];
    eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    eng::CCBReader* reader = new eng::CCBReader(library);
    // The shop is the owner of the read, so the page's labels and buttons are bound during this
    // call. The page node's size serves as the parent size for the layout's relative positions.
    eng::Node* read = reader->readNodeGraphFromFile(file, this, page->getContentSize());
    reader->release();
    if (!read) {
        eng::log("[W] cShopLayer - %s does not give the page", file);
        return false;
    }
    // The page's nodes go straight under the page node, as if the layout held them.
    read->retain();
    // The children are copied out first because removeChild() changes the list being walked.
    std::vector<eng::Node*> children(read->getChildren().begin(), read->getChildren().end());
    for (eng::Node* child : children) {
        // Held across the move, since between removal and adding the old parent's reference is
        // gone. Passing false to removeChild() keeps the child's running actions and timers.
        child->retain();
        read->removeChild(child, false);
        page->addChild(child, child->getZOrder());
        child->release();
    }
    read->release();
    return true;
}

void cShopLayer::buildNextPage(float) {
    // One call is let pass, then each call builds at most one page. Opened on the ruby tab, the
    // second call builds the coin page, the third the life page, and the fourth finds nothing and
    // stops the timer.
    if (!m_pageWaitDone) {
        m_pageWaitDone = true;
        return;
    }
    // The current tab comes first, so a page the player is waiting for goes ahead. It appears
    // twice in the list, which does no harm because buildPage() answers false for a built page.
    for (int tab : {m_tab, int(kTabCoin), int(kTabMilk), int(kTabBall)}) {
        if (!buildPage(tab)) continue;
        dressPages();
        return;
    }
    unschedule(schedule_selector(cShopLayer::buildNextPage));
}

void cShopLayer::dressPages() {
    // Breaks the circle from here through refreshShopEvent() and setTap() back to dressPages().
    if (m_dressing) return;
    m_dressing = true;
    // Regular counts are written first and updateRubySale() comes last, so that a sale row ends up
    // with its sale count.
    fillRows();
    refreshShopEvent();   // also shows the tab again
    // Not yet true while show() prepares the shop; the call from onEnter() comes after the base
    // class has started the node.
    if (isRunning()) {
        if (!g_Config.IsAblePeriodSell()) {
            for (const char* name :
                 {"m1Day", "m1DayBtn", "m7Day", "m7DayBtn", "m1DayLabel", "m7DayLabel", "m1DayBuy", "m7DayBuy"})
                setShown(name, 0, false);
            setShown("mBallPrice%d", 4, false);
            setShown("mBallPrice%d", 5, false);
        }
        const int currency = g_Config.getCurrency();
        const char* frame =
            currency == 1 ? "lb_shop_btn2.png" : (currency == 2 || currency == 3) ? "lb_shop_btn3.png" : nullptr;
        if (frame) {
            for (int n = 1; n <= kMilkRows; ++n) {
                auto* button = dynamic_cast<eng::ControlButton*>(bound("mCash%d", n));
                // Every new page brings another dressPages(), and this set keeps a button from
                // getting its art again. The buttons are held by m_nodes, so the stored pointers
                // stay valid.
                if (!button || m_cashDressed.count(button)) continue;
                m_cashDressed.insert(button);
                // Each state gets a sprite of its own, because one node cannot be put in two
                // places.
                for (unsigned state : {eng::kControlStateNormal, eng::kControlStateHighlighted})
                    if (eng::Scale9Sprite* art = eng::Scale9Sprite::createWithSpriteFrameName(frame))
                        button->setBackgroundSpriteForState(art, state);
            }
        }
        updateRubySale(0);
    }
    m_dressing = false;
}

cShopPending::sRecord cShopLayer::writePending(const char* command, const sPurchaseArg& result) {
    cShopPending::sRecord record;
    record.command = command;
    record.sku = purchasedProduct(result);
    record.purchaseData = result.purchaseData;
    record.signature = result.dataSignature;
    // The record is entered and marked as sent before the caller sends it, so the purchase data
    // and signature are already held should no answer come.
    cShopPending::add(record);
    cShopPending::markSent(record.purchaseData);
    return record;
}

cShopLayer* cShopLayer::openOn(eng::Node* node, int tab) {
    // The one node serves as owner of the read, as root for the boxes and as parent, so without it
    // there is nothing to open.
    if (!node) return nullptr;
    cShopLayer* shop = show(node, tab, node);
    if (shop) node->addChild(shop);
    return shop;
}

std::string cShopLayer::badgeText(unsigned v) {
    const double times = (static_cast<double>(v) + 100) / 100;
    // Below 100 the badge is the percentage itself. From 100 on it is the multiplier with as few
    // decimals as it needs: 125 gives x2.25, 150 gives x2.5, 200 gives x3.
    if (v < 100) return "+" + cLocaleFormat::percent(v);
    if (v % 10 != 0) return "x" + cLocaleFormat::decimal(times, 2);
    if (v % 100 != 0) return "x" + cLocaleFormat::decimal(times, 1);
    return "x" + std::to_string(v / 100 + 1);
}

void cShopLayer::setData() {
    // Borrowed from the account, not copied: the shop reads the sale as it stands at each call.
    // show() has run setTap() before this, and updateRubySale() does nothing while the pointer is
    // null.
    m_rubySale = &g_Account.getRubySale();
    fillRows();
    if (!g_Account.isOkCashBag()) {
        setShown("mMaxZunk", 0, false);
        setShown("mMaxZunkLabel", 0, false);
        // The free button and its caption move into the place of the hidden one. The shift is
        // relative to the present position, so running setData() again would move them another
        // 100.
        for (const char* name : {"mFree", "mFreeLabel"})
            if (eng::Node* node = getBound(name)) node->setPositionX(node->getPositionX() - 100.0f);
    }
}

void cShopLayer::fillRows() {
    for (int i = 0; i < kMilkRows; ++i) {
        const cItemData::sItem* pack = g_itemdata.getItem_Milk(i);
        // Skips a ruby row whose page is not built, which also saves the price lookup. For coins
        // and lives setLabel() does the skipping.
        if (!pack || !bound("mMilkCnt%d", i + 1)) continue;
        char price[32];
        setLabel("mMilkCnt%d", i + 1, decimal(pack->getValue()), i);
        setLabel("mMilkPrice%d", i + 1, g_itemdata.getPurchasePrice(pack->getSku(), price), i);
    }
    for (int i = 0; i < kCoinRows; ++i) {
        const cItemData::sItem* pack = g_itemdata.getItem_Coin(i);
        if (!pack) continue;
        setLabel("mCoinCnt%d", i + 1, decimal(pack->getValue()), i);
        setLabel("mCoinPrice%d", i + 1, decimal(pack->getPrice()), i);
    }
    for (int i = 0; i < kBallRows; ++i) {
        const cItemData::sItem* pack = g_itemdata.getItem_Life(i);
        if (!pack) continue;
        // Rows from kBallCountRows on sell unlimited play for a time instead of a number of lives,
        // so they get a price but no count.
        if (i < kBallCountRows) setLabel("mBallCnt%d", i + 1, decimal(pack->getValue()), i);
        setLabel("mBallPrice%d", i + 1, decimal(pack->getPrice()), i);
    }
}

// --- bonus and sale display -----------------------------------------------------------

void cShopLayer::refreshShopEvent() {
    const char* const before[3] = {"mCoinEventBefore%d", "mMilkEventBefore%d", "mBallEventBefore%d"};
    const char* const after[3] = {"mCoinEventAfter%d", "mMilkEventAfter%d", "mBallEventAfter%d"};
    const int rows[3] = {kCoinRows, kMilkRows, kBallRows};
    for (int kind : {kTabMilk, kTabCoin, kTabBall}) {
        // Without a bonus the before and after labels are left alone; setTap() hides the list that
        // holds them.
        if (g_Account.getShopEventValue(kind) == 0) continue;
        for (int i = 0; i < rows[kind]; ++i) {
            const cItemData::sItem* pack = kind == kTabCoin   ? g_itemdata.getItem_Coin(i)
                                           : kind == kTabMilk ? g_itemdata.getItem_Milk(i)
                                                              : g_itemdata.getItem_Life(i);
            if (!pack) continue;
            setLabel(before[kind], i + 1, decimal(pack->getValue()));
            setLabel(after[kind], i + 1, decimal(g_Account.getShopEventCalcResult(kind, pack->getValue())));
        }
    }
    if (g_Account.getShopEventValue(kTabBall) != 0) {
        // The timed packs are worded in days, so the bonus is worked out on 1 and 7 days and not
        // on the pack's stored value.
        setLabel("m1DayEventAfter", 0, VUMPString::Format(87, g_Account.getShopEventCalcResult(kTabBall, 1)));
        setLabel("m7DayEventAfter", 0, VUMPString::Format(87, g_Account.getShopEventCalcResult(kTabBall, 7)));
    }
    // Shows the current tab again, since the bonus may have begun or ended and the lists and badge
    // have to follow.
    setTap(m_tab);
}

void cShopLayer::updateRubySale(float) {
    // Only a layout with the sale marks gets this treatment; in others the counts stay as
    // fillRows() wrote them.
    if (!getBound("sale_") || !m_rubySale) return;
    setShown("sale_", 0, m_rubySale->isEvent());
    for (int i = 0; i < kMilkRows; ++i) {
        const int n = i + 1;
        const bool s = m_rubySale->isEvent(i);
        const cItemData::sItem* pack = g_itemdata.getItem_Milk(i);
        if (bound("sale%d_", n)) {
            setShown("sale%d_", n, s);
            if (s) setLabel("sale%d_", n, "+" + cLocaleFormat::percent(m_rubySale->getEventPercent(i)));
        }
        if (bound("mMilkCnt%d_", n)) {
            setShown("mMilkCnt%d_", n, s);
            // During a sale this second label carries the regular count, while the main count
            // label is given the sale count below.
            if (s && pack) setLabel("mMilkCnt%d_", n, decimal(pack->getValue()));
        }
        // A row without a catalogue pack keeps its regular count as the layout wrote it.
        if (s)
            setLabel("mMilkCnt%d", n, decimal(m_rubySale->getEventCount(i)));
        else if (pack)
            setLabel("mMilkCnt%d", n, decimal(pack->getValue()));
        // A sale row moves the sign and the count 60 to the right to make room. The positions are
        // absolute, so repeated calls do not add up.
        if (eng::Node* x = bound("rubyX%d_", n)) x->setPositionX(s ? -74.0f : -134.0f);
        if (eng::Node* count = bound("mMilkCnt%d", n)) count->setPositionX(s ? 284.0f : 224.0f);
        for (const char* deco : {"cancel%d_", "arrow%d_", "saleX%d_"}) setShown(deco, n, s);
    }
}

void cShopLayer::onShopEvent(eng::Ref*) { refreshShopEvent(); }

// --- life cycle -----------------------------------------------------------------------

void cShopLayer::onEnter() {
    // The base class comes first: dressPages() looks at isRunning() and would otherwise leave out
    // the button art and the sale.
    cPopupLayer::onEnter();
    eng::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(cShopLayer::onShopEvent),
                                                        "shopevent", nullptr);
    // Store results reach onBuy() through this registration, so a purchase can only be reported
    // while the shop is in the scene.
    g_Purchase.attachObserver(this);
    dressPages();
    // The pages not shown follow, one a frame from the frame after the opening's. The first call
    // can come in the opening frame itself (a tap is handled before the frame's update), so it
    // builds nothing.
    m_pageWaitDone = false;
    schedule(schedule_selector(cShopLayer::buildNextPage));
    if (eng::Node* host = getBound("mFootStampNode")) {
        // Once: the popup may enter again (a scene change under it) with its widget still there.
        cFootStampLayer* widget = host->getChildrenCount() == 0 ? cFootStampLayer::createWithCCB(this) : nullptr;
        if (widget) {
            // The inner cast picks the onBallTab() without a sender, the form a plain callback
            // needs.
            widget->setBallBuy(this, static_cast<eng::SEL_CallFunc>(static_cast<void (cShopLayer::*)()>(&cShopLayer::onBallTab)));
            host->addChild(widget);
        }
    }
    g_SoundLobby.playPopupOpen();
}

void cShopLayer::onExit() {
    cPopupLayer::onExit();
    // The notification centre and g_Purchase hold this shop's address, so both registrations from
    // onEnter() are undone before the popup can be destroyed.
    eng::NotificationCenter::getInstance()->removeObserver(this, "shopevent");
    dropAnimationManager(m_animationManager, this);
    g_Purchase.dettachObserver(this);
    // close() turned touches off for the exit animation; turning them on here covers any way of
    // leaving the scene.
    setTouchDispatch(true);
}

void cShopLayer::close(bool toFriends) {
    // Set ahead of the m_closing test, so a tap on the friends button while the shop is already
    // closing still leads to the friend list.
    if (toFriends) m_goFriend = 1;
    eng::NotificationCenter::getInstance()->postNotification("changecash", this);
    g_SoundLobby.playBtn();
    if (m_closing) return;
    m_closing = true;
    // With no exit timeline to play, no completion would arrive, so the closing step is called
    // directly.
    if (!runSequence(m_animationManager, getAniExit().c_str())) {
        completedAnimationSequenceNamed(getAniExit().c_str());
        return;
    }
    setTouchDispatch(false);
}

void cShopLayer::onOk(eng::Ref*, unsigned int) { close(false); }

void cShopLayer::onFriendBtn(eng::Ref*, unsigned int) { close(true); }

void cShopLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (m_aniExit == name) {
        // Copied to a local because the member may be gone after the close.
        const bool toFriends = m_goFriend == 1;
        cPopupLayer::close(this);   // may destroy the shop: nothing of it is used below
        // The friend list of the main menu, once the shop is gone.
        if (toFriends && g_MainmenuLayer) g_MainmenuLayer->onFriendByBtn();
        return;
    }
    if (m_aniEnter == name) {
        if (g_Setting.isEventFirstBuy() && g_Account.isEventFirstBuy() && g_Setting.isFirstShopVisit()) {
            eng::Layer* main = getCurrentMainLayer();
            // Leaves the first-visit flag set, so the offer can come at a later opening. Past this
            // point the flag is cleared even when the popup's layout gives nothing.
            if (!main) return;
            if (cEventFirstBuyPopup* offer = cEventFirstBuyPopup::show(main, 0)) main->addChild(offer);
            g_Setting.SetFirstShopVisit(false);
        }
    }
}

// --- buttons --------------------------------------------------------------------------

void cShopLayer::onCoinTab(eng::Ref*) {
    g_SoundLobby.playBtn();
    setTap(kTabCoin);
}

void cShopLayer::onMilkTab(eng::Ref*) {
    g_SoundLobby.playBtn();
    setTap(kTabMilk);
}

void cShopLayer::onBallTab(eng::Ref*) {
    g_SoundLobby.playBtn();
    setTap(kTabBall);
}

void cShopLayer::onBallTab() { onBallTab(nullptr); }

void cShopLayer::onCoupon(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (!m_root) return;
    if (cCouponInput* coupon = cCouponInput::show(m_root)) m_root->addChild(coupon);
}

void cShopLayer::onGetFree(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    openAdpopcornIgaw();
}

void cShopLayer::onCommerce(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // An empty address means that this page is not configured, and the button then only makes its
    // sound.
    if (!g_Config.getUrlCommerce().empty()) g_Kakao.openTerms(false);
}

void cShopLayer::onCashRule(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (!g_Config.getUrlCashRule().empty()) g_Kakao.openTerms(true);
}

// --- purchases ------------------------------------------------------------------------

void cShopLayer::boxOnRoot(const std::string& text, eng::SEL_CallFunc ok) {
    // The box hangs on the root and not on the shop, while its answer is still called on the shop.
    // Without a root the shop itself carries it.
    cPopupOkCancel::show(m_root ? m_root : this, this, ok, nullptr, nullptr, text);
}

void cShopLayer::sendBuy(const char* what, unsigned amount, eng::SEL_CallFuncND reply) {
    cRequest request("buy");
    request.put("usn", g_Kakao.getLocalUser().userId);   // the request layer drops it for "buy"
    request.put("what", what);
    // The pack's base amount is sent, not the amount with the bonus that the confirmation box
    // named. What was really added is read from the reply.
    request.put("howmuch", static_cast<int>(amount));
    request.send(this, reply, true, this);
}

void cShopLayer::onBuyCoin(eng::Ref* sender, unsigned int) {
    g_SoundLobby.playBtn();
    // The row travels in the button's tag and is kept for the confirmation callback, which gets no
    // sender. A sender that is not a node leaves the previous row in place.
    if (auto* node = dynamic_cast<eng::Node*>(sender)) m_selectedIndex = node->getTag();
    const cItemData::sItem* pack = g_itemdata.getItem_Coin(m_selectedIndex);
    if (!pack) return;
    // A balance equal to the price is enough. With less, the box offers the way to the ruby tab
    // instead of a purchase.
    if (g_Account.getMilk() < pack->getPrice()) return boxOnRoot(VUMPString::Get(34), callfunc_selector(cShopLayer::onChargeMilk));
    unsigned amount = pack->getValue();
    // The bonus only changes the amount named in the box; the price stays the pack's own.
    if (g_Account.getShopEventValue(kTabCoin) != 0) amount = g_Account.getShopEventCalcResult(kTabCoin, amount);
    boxOnRoot(VUMPString::Format(35, pack->getPrice(), amount), callfunc_selector(cShopLayer::onBuyCoinOk));
}

void cShopLayer::onChargeMilk() {
    g_SoundLobby.playBtn();
    setTap(kTabMilk);
}

void cShopLayer::onBuyCoinOk() {
    g_SoundLobby.playLobbyEffectSound(kEffectBuy);
    const cItemData::sItem* pack = g_itemdata.getItem_Coin(m_selectedIndex);
    if (!pack) return;
    sendBuy("coin", pack->getValue(), callfuncND_selector(cShopLayer::onBuyCoinN));
}

void cShopLayer::onBuyBall(eng::Ref* sender, unsigned int) {
    g_SoundLobby.playBtn();
    if (auto* node = dynamic_cast<eng::Node*>(sender)) m_selectedIndex = node->getTag();
    const cItemData::sItem* pack = g_itemdata.getItem_Life(m_selectedIndex);
    if (!pack) return;
    if (g_Account.getMilk() < pack->getPrice()) return boxOnRoot(VUMPString::Get(34), callfunc_selector(cShopLayer::onChargeMilk));
    unsigned amount = pack->getValue();
    if (g_Account.getShopEventValue(kTabBall) != 0) amount = g_Account.getShopEventCalcResult(kTabBall, amount);
    const unsigned price = pack->getPrice();
    std::string text;
    // Count packs and timed packs have different texts. For the timed ones, locale 3 puts the
    // amount ahead of the price, so the arguments change places.
    if (m_selectedIndex < kBallCountRows)
        text = VUMPString::Format(37, price, amount);
    else if (g_Config.getTargetLocale() == 3)
        text = VUMPString::Format(86, amount, price);
    else
        text = VUMPString::Format(86, price, amount);
    boxOnRoot(text, callfunc_selector(cShopLayer::onBuyBallOk));
}

void cShopLayer::onBuyBallOk() {
    g_SoundLobby.playLobbyEffectSound(kEffectBuy);
    const cItemData::sItem* pack = g_itemdata.getItem_Life(m_selectedIndex);
    if (!pack) return;
    // The same split as in the box decides the request: "life" adds a number of lives, "lifetime"
    // adds a period, and each has its own reply handler.
    if (m_selectedIndex < kBallCountRows)
        sendBuy("life", pack->getValue(), callfuncND_selector(cShopLayer::onBuyBallN));
    else
        sendBuy("lifetime", pack->getValue(), callfuncND_selector(cShopLayer::onBuyBallNTime));
}

void cShopLayer::onBuyCash(eng::Ref* sender, unsigned int) {
    g_SoundLobby.playBtn();
    if (auto* node = dynamic_cast<eng::Node*>(sender)) m_selectedIndex = node->getTag();
    const unsigned bonus = g_Account.getShopEventValue(kTabMilk);
    // A running bonus puts one more box ahead of the purchase. It explains the multiplier on a
    // sample of kBonusNoticeRubies, so a bonus of 100 reads as 2 times. Its answer goes on to
    // onBuyCash2(), which is also where the other cases go directly.
    if (bonus != 0 && !g_Account.getShopEventPurchase() && m_selectedIndex != kNoBonusNoticeRow) {
        boxOnRoot(VUMPString::Format(417, (bonus + 100) / 100, kBonusNoticeRubies,
                                     g_Account.getShopEventCalcResult(kTabMilk, kBonusNoticeRubies)),
                  callfunc_selector(cShopLayer::onBuyCash2));
        return;
    }
    onBuyCash2();
}

void cShopLayer::onBuyCash2() {
    const cItemData::sItem* pack = g_itemdata.getItem_Milk(m_selectedIndex);
    if (!pack) return;
    char price[48];
    const std::string priceText = g_itemdata.getPurchasePriceIncudeCurrency(pack->getSku(), price);
    unsigned amount = pack->getValue();
    // A sale on the row takes precedence over the shop bonus; the two are not added together.
    if (m_rubySale && m_rubySale->isEvent(m_selectedIndex))
        amount = static_cast<unsigned>(m_rubySale->getEventCount(m_selectedIndex));
    else if (g_Account.getShopEventValue(kTabMilk) != 0)
        amount = g_Account.getShopEventCalcResult(kTabMilk, amount);
    const std::string first = g_Config.getTargetLocale() == 3 ? VUMPString::Format(326, amount, priceText)
                                                              : VUMPString::Format(326, priceText, amount);
    cPopupOkCancel2::show(m_root ? m_root : this, this, callfunc_selector(cShopLayer::onBuyCashOk), nullptr, nullptr,
                          first, VUMPString::Get(155));
}

void cShopLayer::onBuyCashOk() {
    g_SoundLobby.playLobbyEffectSound(kEffectBuy);
    const cItemData::sItem* pack = g_itemdata.getItem_Milk(m_selectedIndex);
    if (!pack) return;
    const bool sale = m_rubySale && m_rubySale->isEvent(m_selectedIndex);
    const std::string sku = sale ? m_rubySale->getEventItemId(m_selectedIndex) : pack->getSku();
    // A refusal ends the attempt before the store is asked. Otherwise buy() starts the payment,
    // and the result comes back later through onBuy().
    if (!cShopPending::beginPurchase(cShopPending::kShopCommand, sku)) return;
    g_Purchase.buy(sku, m_root, pack->name);
}

// The sku is taken by its place in kStorePackages, so reordering that array would change what
// these three buttons sell.
void cShopLayer::onBuySpecialAs(eng::Ref*, unsigned int) { buySpecialCharacter(kStorePackages[0], 1); }

void cShopLayer::onBuyCheese(eng::Ref*, unsigned int) { buySpecialCharacter(kStorePackages[1], 15); }

void cShopLayer::onBuySpecial750(eng::Ref*, unsigned int) { buySpecial(kStorePackages[2]); }

void cShopLayer::buySpecialCharacter(const std::string& sku, unsigned code) {
    m_specialCode = code;
    m_specialSku = sku;
    // The name is used twice, in the question and as the product name given to the store.
    // buySpecial() has no character code and uses the sku in its place.
    m_specialName = g_itemdata.getName(code);
    boxOnRoot(VUMPString::Format(89, m_specialName), callfunc_selector(cShopLayer::onSpecialBuy));
}

void cShopLayer::buySpecial(const std::string& sku) {
    m_specialCode = 0;
    m_specialSku = sku;
    m_specialName = sku;
    boxOnRoot(VUMPString::Get(332), callfunc_selector(cShopLayer::onSpecialBuy));
}

void cShopLayer::onSpecialBuy() {
    if (!cShopPending::beginPurchase(cShopPending::kShopCommand, m_specialSku)) return;
    g_Purchase.buy(m_specialSku, m_root, m_specialName);
}

void cShopLayer::onBuy(const sPurchaseArg& result) {
    if (result.resultCode != 0) {
        m_purchaseError = cPurchase::failureText(result);
        // An empty text means that there is nothing to tell the player. Otherwise the hint waits
        // for kPurchaseHintDelay and reads the text from the member when it appears.
        if (!m_purchaseError.empty())
            scheduleOnce(schedule_selector(cShopLayer::schedulePurchaseHint), kPurchaseHintDelay);
        return;
    }
    // Kept in a member because the reply handler settles the purchase by its data, and a retry
    // sends this same record again.
    m_balance = writePending(cShopPending::kShopCommand, result);
    cShopPending::send(m_balance, this, callfuncND_selector(cShopLayer::onBalanceCashN), this);
}

void cShopLayer::onRetryBalance() {
    // The resend of a purchase held in memory may have gone out, or been credited, meanwhile.
    if (cShopPending::isInFlight(m_balance.purchaseData) || !cShopPending::isPending(m_balance.purchaseData)) return;
    cShopPending::send(m_balance, this, callfuncND_selector(cShopLayer::onBalanceCashN), this);
}

// The record is not thrown away: refusing the retry hands it back to the common resend of held
// purchases.
void cShopLayer::onDeclineRetry() { cShopPending::resendHeld(); }

void cShopLayer::schedulePurchaseHint(float) {
    eng::Layer* main = getCurrentMainLayer();
    if (main && !m_purchaseError.empty()) cHintLayer::show(main, m_purchaseError, 1);
}

void cShopLayer::chargeCash(unsigned amount, const Json::Value& detail) {
    // The account is updated before "changecash" goes out, so whoever listens reads the new
    // balance.
    g_Account.onMilkBuy(detail);
    cHintLayer::show(this, VUMPString::Format(45, amount), 1);
    eng::NotificationCenter::getInstance()->postNotification("changecash", this);
}

// --- replies --------------------------------------------------------------------------

bool cShopLayer::failed(int result, const std::string& error) {
    if (result == 0) return false;
    // Codes 99 and 98 are session endings and go to the resume delegate instead of a hint. Any
    // code but 0 returns true, even if no hint could be shown, so callers stop before touching the
    // account.
    if (result == 99) {
        if (g_ResumeDelegate) g_ResumeDelegate->onSessionExpired();
    } else if (result == 98) {
        if (g_ResumeDelegate) g_ResumeDelegate->onSessionExpiredByAnotherDevice();
    } else if (cHintLayer* hint = cHintLayer::show(m_root ? m_root : this, error, 1)) {
        hint->setResponseResult(result);
    }
    return true;
}

void cShopLayer::onBuyCoinN(eng::Node*, void* data) {
    g_SoundLobby.playBtn();
    cResponse response(data);
    const int result = response.getSuccess();   // decodes the reply: the error text comes with it
    if (failed(result, response.getError())) return;
    const Json::Value& detail = response.getValue();
    g_Account.onCoinBuy(detail);
    eng::NotificationCenter::getInstance()->postNotification("changecash", this);
    // The shop may have left its parent by the time the reply arrives. The account is credited all
    // the same, and only the hint is dropped.
    if (eng::Node* parent = getParent())
        cHintLayer::show(parent, VUMPString::Format(36, acctjson::U(detail, "addcoin")), 1);
}

void cShopLayer::onBuyBallN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();   // decodes the reply: the error text comes with it
    if (failed(result, response.getError())) return;
    const Json::Value& detail = response.getValue();
    g_Account.onBallBuy(detail);
    eng::NotificationCenter::getInstance()->postNotification("changecash", this);
    if (eng::Node* parent = getParent())
        cHintLayer::show(parent, VUMPString::Format(38, acctjson::U(detail, "addlife")), 1);
    // Buying lives uses up the first-purchase offer. Both the device's flag and the account's are
    // cleared, since the offer needs both to be set.
    if (g_Setting.isEventFirstBuy() && g_Account.isEventFirstBuy()) {
        g_Setting.SetEventFirstBuy(false);
        g_Account.SetEventFirstBuy(false);
    }
}

void cShopLayer::onBuyBallNTime(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();   // decodes the reply: the error text comes with it
    if (failed(result, response.getError())) return;
    const Json::Value& detail = response.getValue();
    g_Account.onBallTimeBuy(detail);
    eng::NotificationCenter::getInstance()->postNotification("changecash", this);
    // The reply gives seconds and the text wants days: 604800 becomes 7.
    if (eng::Node* parent = getParent())
        cHintLayer::show(parent, VUMPString::Format(85, acctjson::U(detail, "addlifetime") / 86400u), 1);
}

void cShopLayer::onBalanceCashN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // Settled before any branch, so the pending list learns the result whichever way the code goes
    // on. Session codes 99 and 98 skip the retry box and are handled by failed().
    const cShopPending::Outcome outcome = cShopPending::settle(m_balance.purchaseData, result);
    if (outcome == cShopPending::kRetry && result != 99 && result != 98) {
        // Nothing reached us, or the server failed on its side: it may or may not have credited
        // it. Sending the same record again is safe (the server credits an order once), so
        // offer exactly that.
        cPopupOkCancel::show(m_root ? m_root : this, this, callfunc_selector(cShopLayer::onRetryBalance), this,
                             callfunc_selector(cShopLayer::onDeclineRetry), response.getError());
        return;
    }
    if (failed(result, response.getError())) return;
    // This number only words the hint. The balance itself is taken from the reply's detail in
    // chargeCash().
    unsigned amount = 0;
    if (m_rubySale && m_rubySale->isEvent(m_selectedIndex)) {
        amount = static_cast<unsigned>(m_rubySale->getCount(m_balance.sku));
    } else if (const cItemData::sItem* pack = g_itemdata.getItemMilk(m_balance.sku)) {
        amount = pack->getValue();
    }
    chargeCash(amount, response.getValue());
    g_Account.setRubySaleNbu(false);
    // Redraws the ruby rows after the account's sale flag has changed, so that counts and sale
    // marks follow it.
    updateRubySale(0);
}
