/*
 * Lets the player pick a friend from a two-column list and buys that friend the product passed to
 * show(). onEnter copies the friends and builds the table, whose rows hold two cGiftCellLayer
 * entries each; an entry points into the copied list and calls its owner back for a missing
 * picture or a pressed gift button. The choice then passes through the confirmation box, the store
 * and the game server, with m_confirm taking the store's result and onBuyCashN acting on the
 * reply. The list stays hidden until the opening sequence has ended and is hidden again on OK.
 */
#include "Classes/popup/cGiftTableLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cProfileScale.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/popup/cFriendTable.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cPopupOkCancel2.h"
#include "Classes/popup/cShopPending.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

#include <cstring>

namespace {

const char* const kSource = "Classes/popup/cGiftTableLayer";
const int kMemberLine = 60;

// Text ids for VUMPString. Those used with Format are tied to their arguments: kTextGiven takes
// one, kTextReceived two and kTextConfirm three, so an id and its call have to change together.
enum {
    kTextGiftOnItsWay = 5,
    kTextTellFriend = 6,
    kTextGiven = 106,
    kTextReceived = 107,
    kTextCharged = 155,
    kTextConfirm = 163,
    kTextNoMessages = 171,
    kTextConfirmBlocked = 175,
    kTextGiftFailed = 211,
    kTextMessageExtra = 393,
};
// The locale whose sentence puts the amount and the price before the nickname.
const int kAmountFirstLocale = 4;

} // namespace

// Before C++17 a static constexpr array needs this definition outside the class once it is indexed
// with a run-time value, as tableCellAtIndex does; without it the link can fail.
constexpr float cGiftTableLayer::kSlotX[2];
// Shared by all entries; 0 means that no picture has been measured yet.
float cGiftCellLayer::s_baseScale = 0.0f;

// --- one friend's entry ---------------------------------------------------------------

cGiftCellLayer* cGiftCellLayer::create() {
    auto* p = new cGiftCellLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cGiftCellLayerLoader* cGiftCellLayerLoader::loader() {
    auto* l = new cGiftCellLayerLoader();
    l->autorelease();
    return l;
}

cGiftCellLayer::~cGiftCellLayer() {
    eng::safeRelease(mNick);
    eng::safeRelease(mProfile);
}

void cGiftCellLayer::onUpdate(cGiftTableLayer* owner, const sAppFriend* entry, int index) {
    // The entry keeps bare pointers to the table popup and to an element of its list. They stay
    // good only as long as that list is not rebuilt, which is why onEnter reloads the table after
    // copying the friends again.
    m_owner = owner;
    m_friend = entry;
    m_index = index;
    if (!entry) return;
    // Taken once, from the first entry filled in. A reused entry has already been through
    // updateProfileScale, so its present scale need not be the layout's and scaling from it could
    // add up.
    if (s_baseScale == 0.0f && mProfile) s_baseScale = mProfile->getScale();
    // The texture is null when the friend has no file name, when the file is not stored yet or
    // when loading gives nothing; all three cases end in the placeholder.
    eng::Texture2D* texture = !entry->imageFile.empty() && cProfileImageStore::has(entry->imageFile)
                                  ? cProfileImageStore::load(entry->imageFile)
                                  : nullptr;
    if (texture) {
        cFriendTable::showTexture(mProfile, texture);
    } else {
        // The placeholder is set explicitly because a reused entry would otherwise go on showing
        // the previous friend's picture. The real one arrives later through onUpdateProfile.
        cFriendTable::showFrame(mProfile, "none.png");
        if (owner) owner->downloadImage(index);
    }
    updateProfileScale(mProfile, s_baseScale);
    if (mNick) mNick->setString(entry->nickname);
}

void cGiftCellLayer::onUpdateProfile(eng::Texture2D* texture) {
    if (!texture || !mProfile) return;
    cFriendTable::showTexture(mProfile, texture);
    // Starts again from the shared base scale, so a late picture is scaled the same way as one
    // that was stored from the beginning.
    updateProfileScale(mProfile, s_baseScale);
}

void cGiftCellLayer::onGift(eng::Ref*, unsigned int) {
    // An entry that was last given no friend, or no owner, ignores the press.
    if (m_owner && m_friend) m_owner->onBuyCash(m_friend);
}

bool cGiftCellLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const char* fn = "onAssignCCBMemberVariable";
    if (std::strcmp(pMemberVariableName, "mNick") == 0) return cPopupLayer::bindMember(mNick, pNode, kSource, fn, __LINE__);
    if (std::strcmp(pMemberVariableName, "mProfile") == 0)
        return cPopupLayer::bindMember(mProfile, pNode, kSource, fn, __LINE__);
    return false;
}

eng::SEL_MenuHandler cGiftCellLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cGiftCellLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGift", cGiftCellLayer::onGift);
    return nullptr;
}

// --- construction ---------------------------------------------------------------------

cGiftTableLayer* cGiftTableLayer::create() {
    auto* p = new cGiftTableLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cGiftTableLayerBuilderLoader* cGiftTableLayerBuilderLoader::loader() {
    auto* l = new cGiftTableLayerBuilderLoader();
    l->autorelease();
    return l;
}

cGiftTableLayer* cGiftTableLayer::show(eng::Ref* owner, unsigned int amount, unsigned int price,
                                       const std::string& productId, const std::string& productText) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cGiftTableLayer*>(
        readLayout(kLayout, owner, "cGiftTableLayer", cGiftTableLayerBuilderLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cGiftTableLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    // The popup holds the manager from here on; onExit drops it, and so does the destructor for a
    // popup that never entered a scene.
    keepAnimationManager(popup->m_animationManager, manager, popup);
    popup->setValue(amount, price, productId, productText);
    return popup;
}

cGiftTableLayer::~cGiftTableLayer() {
    g_Purchase.dettachObserver(this);
    dropAnimationManager(m_animationManager, this);
    if (m_table) {
        // The popup holds its own reference, so the table may outlive it if something else holds
        // one too. Clearing both links keeps such a table from calling into a destroyed object.
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
        m_table->release();
    }
    eng::safeRelease(mFontCashNum);
    eng::safeRelease(mFontPrice);
}

bool cGiftTableLayer::init() { return cPopupLayer::init(); }

void cGiftTableLayer::setValue(unsigned int amount, unsigned int price, const std::string& productId,
                               const std::string& productText) {
    // Just stored here; the labels are written in onEnter, so the values have to be set before the
    // popup enters the scene.
    m_amount = amount;
    m_price = price;
    m_productId = productId;
    m_productText = productText;
}

// --- entering and leaving -------------------------------------------------------------

void cGiftTableLayer::onEnter() {
    // The friends are copied by value, leaving the entries independent of later changes to the
    // list in g_Kakao. Null items are skipped, so an index counts positions in this copy.
    m_friends.clear();
    for (const sAppFriend* f : g_Kakao.getAppFriends())
        if (f) m_friends.push_back(*f);
    // The table is built on the first entry that finds friends. Without friends there is none at
    // all, which is why its other users test m_table.
    if (!m_friends.empty() && !m_table) {
        // The rows come once the order is top-down, so no row is built (and no picture asked
        // for) at the bottom-up start it would have otherwise.
        m_table = eng::TableView::create(nullptr, eng::Size(kTableWidth, kTableHeight));
        m_table->setDirection(eng::kScrollViewDirectionVertical);
        m_table->setPosition(eng::Point(kTableX, kTableY));
        m_table->setDelegate(this);
        m_table->setVerticalFillOrder(eng::kTableViewFillTopDown);
        m_table->setDataSource(this);
        // The content size has to be known first: the minimum offset on the next line is derived
        // from it and places the list at its top rows.
        m_table->updateContentSize();
        m_table->setContentOffset(eng::Point(0, m_table->minContainerOffset().y));
        addChild(m_table);
        m_table->reloadData();
        // A reference of the popup's own besides the one addChild takes; the destructor releases
        // it.
        m_table->retain();
        m_table->setVisible(false);
        // Up to kStillFriends friends the list does not bounce when dragged.
        m_table->setBounceable(m_friends.size() > kStillFriends);
    } else if (m_table) {
        m_table->reloadData();   // the cells point into the list just copied again
    }
    if (eng::Node* frame = getChildByTag(kFrameTag)) {
        m_frame = frame;
        // Puts the frame above the table, which was added at the default order 0.
        reorderChild(frame, 1);
        frame->setVisible(false);
    }
    if (mFontCashNum) mFontCashNum->setString(std::to_string(m_amount));
    if (mFontPrice) mFontPrice->setString(std::to_string(m_price));
    // The table is added before this call, so it enters the scene together with the popup's other
    // children.
    cPopupLayer::onEnter();
    g_SoundLobby.playPopupOpen();
    g_Purchase.attachObserver(this);
}

void cGiftTableLayer::onExit() {
    g_Purchase.dettachObserver(this);
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

void cGiftTableLayer::showList(bool visible) {
    if (m_table) m_table->setVisible(visible);
    // m_frame stays null when the layout has no child with kFrameTag.
    if (m_frame) m_frame->setVisible(visible);
}

void cGiftTableLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    showList(false);
    // If no closing sequence can run, its completion is reported by hand; otherwise the popup
    // would stay on screen without its list.
    if (!runSequence(m_animationManager, "exit")) completedAnimationSequenceNamed("exit");
}

void cGiftTableLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    // The end of the opening sequence is the moment the list appears. Renaming that sequence in
    // the layout would leave the list hidden.
    if (std::strcmp(name, "Default Timeline") == 0) showList(true);
    else if (std::strcmp(name, "exit") == 0 || std::strcmp(name, "exit_ios") == 0) close(this);
}

// --- table ----------------------------------------------------------------------------

eng::Size cGiftTableLayer::cellSizeForTable(eng::TableView*) { return eng::Size(kCellWidth, kCellHeight); }

unsigned int cGiftTableLayer::numberOfCellsInTableView(eng::TableView*) {
    // Two friends share a row, rounded up: 5 friends give (5 + 1) / 2 = 3 rows, 4 give 2 and none
    // gives 0.
    return static_cast<unsigned int>((m_friends.size() + 1) / 2);
}

eng::TableViewCell* cGiftTableLayer::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    eng::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    // Entries are loaded for a new cell alone; a dequeued one already carries its two, found again
    // by the tags 0 and 1.
    if (!cell) {
        cell = eng::TableViewCell::create();
        for (int slot = 0; slot < 2; ++slot) {
            eng::Node* node = g_CCBIDataManager.loadbyCache(cGiftCellLayer::kLayout, this, nullptr, "cGiftCellLayer",
                                                            cGiftCellLayerLoader::loader());
            // A slot whose layout did not load stays empty, and the loop below passes over it.
            if (!node) continue;
            node->setTag(slot);
            node->setPosition(eng::Point(kSlotX[slot], kSlotY));
            cell->addChild(node);
        }
    }
    for (int slot = 0; slot < 2; ++slot) {
        auto* entry = dynamic_cast<cGiftCellLayer*>(cell->getChildByTag(slot));
        if (!entry) continue;
        // Row 2, slot 1 gives 2 * 2 + 1 = 5. With 5 friends the last index is 4, so this slot is
        // hidden while slot 0 of the same row is shown.
        const size_t index = 2 * static_cast<size_t>(idx) + static_cast<size_t>(slot);
        // Set in both directions, since a reused cell may have had its second entry hidden as the
        // odd last row.
        entry->setVisible(index < m_friends.size());
        if (index < m_friends.size()) entry->onUpdate(this, &m_friends[index], static_cast<int>(index));
    }
    return cell;
}

// --- pictures -------------------------------------------------------------------------

void cGiftTableLayer::downloadImage(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_friends.size()) return;
    const sAppFriend& f = m_friends[static_cast<size_t>(index)];
    if (f.imageFile.empty()) return;
    // onUpdate asks again whenever a row without a picture is rebuilt, for example while
    // scrolling; insert reports a known index, so no second request goes out.
    if (!m_requested.insert(index).second) return;
    // The picture may have been stored meanwhile, for instance through another friend with the
    // same file name.
    if (cProfileImageStore::has(f.imageFile)) return;
    cProfileImageStore::request(f.profileImageUrl, f.imageFile, this,
                                httpresponse_selector(cGiftTableLayer::onHttpRequestCompleted));
}

void cGiftTableLayer::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    // The reply is matched by file name and not by index, so several friends sharing a picture are
    // updated from one reply.
    const std::string file = cProfileImageStore::replyFileName(response);
    eng::Texture2D* texture = file.empty() ? nullptr : cProfileImageStore::storeReply(response);
    if (!texture || !m_table) return;
    for (size_t index = 0; index < m_friends.size(); ++index) {
        if (m_friends[index].imageFile != file) continue;
        // Reverses the index calculation of tableCellAtIndex: index 5 is row 5 / 2 = 2, slot 5 % 2
        // = 1. A row without a cell at the moment is skipped and takes the stored picture in
        // onUpdate when it is built.
        eng::TableViewCell* cell = m_table->cellAtIndex(static_cast<unsigned int>(index / 2));
        auto* entry = cell ? dynamic_cast<cGiftCellLayer*>(cell->getChildByTag(static_cast<int>(index % 2))) : nullptr;
        if (entry) entry->onUpdateProfile(texture);
    }
}

// --- buying ---------------------------------------------------------------------------

void cGiftTableLayer::onBuyCash(const sAppFriend* chosen) {
    g_SoundLobby.playBtn();
    if (!chosen) return;
    // A copy, because the pointer leads into m_friends while the id, nickname and message setting
    // are needed until the server has answered and the message is sent.
    m_chosen = *chosen;
    m_hasChosen = true;
    eng::Node* parent = cPurchaseConfirm::boxParent();
    if (!parent) return;
    const eng::SEL_CallFunc ok = callfunc_selector(cGiftTableLayer::onBuyCashOk);
    // A friend who blocks messages gets a different sentence and the extra text kTextNoMessages;
    // both boxes continue in onBuyCashOk.
    if (m_chosen.isblockmessage()) {
        cPopupOkCancel2::show(parent, this, ok,
                              VUMPString::Format(kTextConfirmBlocked, m_chosen.nickname, m_amount, m_price),
                              VUMPString::Get(kTextNoMessages), VUMPString::Get(kTextCharged));
        return;
    }
    // The arguments must follow the order of the placeholders in the translated sentence: amount,
    // price, nickname for locale 4, and nickname, amount, price for the others.
    const std::string text = g_Config.getTargetLocale() == kAmountFirstLocale
                                 ? VUMPString::Format(kTextConfirm, m_amount, m_price, m_chosen.nickname)
                                 : VUMPString::Format(kTextConfirm, m_chosen.nickname, m_amount, m_price);
    cPopupOkCancel2::show(parent, this, ok, nullptr, nullptr, text, VUMPString::Get(kTextCharged));
}

void cGiftTableLayer::onBuyCashOk() {
    // Registers product and receiver before the store opens; a refusal ends the purchase here.
    if (!cShopPending::beginPurchase(cShopPending::kOfferCommand, m_productId, m_chosen.userId)) return;
    g_Purchase.buy(m_productId, cPurchaseConfirm::boxParent(), m_productText);
}

void cGiftTableLayer::onBuy(const sPurchaseArg& arg) {
    // m_confirm gets every store result, success or failure, together with the receiver's id; the
    // server's reply comes back through onBuyCashN.
    m_confirm.onStoreResult(arg, this, callfuncND_selector(cGiftTableLayer::onBuyCashN), m_chosen.userId, false);
}

void cGiftTableLayer::onBuyCashN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // Settled before the branches, so it happens for every result, whichever box follows or even
    // when there is no parent for one.
    m_confirm.settle(result);
    eng::Node* parent = cPurchaseConfirm::boxParent();
    if (result == 0) {
        const Json::Value& detail = response.getValue();
        const unsigned int given = acctjson::U(detail, "addcash");
        cHintLayer::show(this, VUMPString::Format(kTextGiven, given), 1);
        g_SoundLobby.playBtn();
        g_Account.setDailyPoint(detail);
        // The offer to send a message is left out for a friend who blocks them; the hint above has
        // already confirmed the gift.
        if (!m_chosen.isblockmessage() && parent)
            cPopupOkCancel::show(parent, this, callfunc_selector(cGiftTableLayer::onSend), nullptr, nullptr,
                                 std::string(VUMPString::Get(kTextGiftOnItsWay)) + "\n\n" +
                                     VUMPString::Get(kTextTellFriend) + "\n" +
                                     VUMPString::Format(kTextReceived, g_Kakao.getLocalUser().nickname, given));
    } else if (result == 10) {
        if (parent)
            if (cHintLayer* hint = cHintLayer::show(parent, response.getError(), 1)) hint->setResponseResult(result);
    } else if (result == 99) {
        // Shown in a second box: the first carries the general failure text, and its OK calls
        // onSessionEnd, which reads this member.
        m_sessionError = response.getError();
        if (parent)
            cPopupOk::show(parent, VUMPString::Get(kTextGiftFailed), this,
                           callfunc_selector(cGiftTableLayer::onSessionEnd));
    } else if (parent) {
        // Any other failure, the other-device session end (98) included, gets the one box.
        cPopupOk::show(parent, VUMPString::Get(kTextGiftFailed));
    }
    // Which results use up the purchase is decided by cPurchaseConfirm and not by the branches
    // above. The product is fixed for the popup, so no lookup is needed.
    if (cPurchaseConfirm::consumes(result)) g_Purchase.consume(m_productId);
}

void cGiftTableLayer::onSessionEnd() {
    eng::Node* parent = cPurchaseConfirm::boxParent();
    if (!parent) return;
    if (cPopupOk* box = cPopupOk::show(parent, m_sessionError)) box->setExitCommand(1);
}

void cGiftTableLayer::onSend() {
    // m_chosen has no meaningful content before onBuyCash has set it; the flag tells the two
    // states apart.
    if (!m_hasChosen) return;
    const std::string text = VUMPString::Format(kTextReceived, g_Kakao.getLocalUser().nickname, m_amount);
    g_Kakao.messageCurPopup(m_chosen.userId, text, VUMPString::Get(kTextMessageExtra), this, nullptr);
}

// --- scene-file bindings --------------------------------------------------------------

bool cGiftTableLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const char* fn = "onAssignCCBMemberVariable";
    if (std::strcmp(pMemberVariableName, "mFontCashNum") == 0)
        return bindMember(mFontCashNum, pNode, kSource, fn, kMemberLine);
    if (std::strcmp(pMemberVariableName, "mFontPrice") == 0)
        return bindMember(mFontPrice, pNode, kSource, fn, kMemberLine);
    return false;
}

eng::SEL_MenuHandler cGiftTableLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cGiftTableLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    // The popup resolves just its OK button; the gift buttons belong to the entries, which resolve
    // "onGift" themselves.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cGiftTableLayer::onOk);
    return nullptr;
}
