/*
 * Sells one of six cash packs as a gift to a single friend and afterwards offers to tell that
 * friend by message. show() loads the layout and stores the friend id, and onEnter fills in the
 * packs and the friend's details from it. A pack button runs through onBuyCash, the confirmation
 * box and onBuyCashOk into the store, whose result comes back to onBuy and goes on to the game
 * server; onBuyCashN then sorts out the reply. m_chosen, m_purchase and m_cashGiven carry the
 * state from one callback to the next, so a step relies on the earlier ones having set them.
 */
#include "Classes/popup/cGiftLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cProfileScale.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cItemData.h"
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cFriendTable.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cPopupOkCancel2.h"
#include "Classes/popup/cShopPending.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

#include <cstring>

namespace {
const char* const kSource = "Classes/popup/cGiftLayer";
// A fixed number handed to the binding messages together with kSource; it does not follow the line
// of the binding that failed.
const int kMemberLine = 60;

// The main menu layer: the parent of the gift's boxes and toasts (the current main layer when
// no main menu is up).
eng::Node* boxParent() {
    if (g_MainmenuLayer) return g_MainmenuLayer;
    return getCurrentMainLayer();
}
} // namespace

cGiftLayer* cGiftLayer::create() {
    auto* p = new cGiftLayer();
    // A failed init is deleted directly because the object is not yet in the autorelease pool. On
    // success the caller has to add or retain the popup to keep it.
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cGiftLayerBuilderLoader* cGiftLayerBuilderLoader::loader() {
    auto* l = new cGiftLayerBuilderLoader();
    l->autorelease();
    return l;
}

cGiftLayer* cGiftLayer::show(eng::Ref* parent, const std::string& friendId) {
    eng::CCBAnimationManager* manager = nullptr;
    // The cast yields null both when nothing was read and when the layout's root is of another
    // type, so the one test below covers both.
    auto* popup =
        dynamic_cast<cGiftLayer*>(readLayout(kLayout, parent, "cGiftLayer", cGiftLayerBuilderLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cGiftLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    popup->checkMembers();
    // The friend must be set before the popup enters the scene, since onEnter looks up the name
    // and picture by this id.
    popup->setUserId(friendId);
    return popup;
}

cGiftLayer::~cGiftLayer() {
    // onExit makes these two calls as well. Here they cover a popup that show() built but nobody
    // added to a scene, so both have to bear being made twice.
    g_Purchase.dettachObserver(this);
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mMilk);
    eng::safeRelease(mNick);
    eng::safeRelease(mProfile);
    for (int i = 0; i < kPacks; ++i) {
        eng::safeRelease(mMilkCnt[i]);
        eng::safeRelease(mMilkPrice[i]);
        eng::safeRelease(mCash[i]);
    }
}

bool cGiftLayer::init() { return cPopupLayer::init(); }

void cGiftLayer::setUserId(const std::string& friendId) {
    m_friendId = friendId;
    // Read once, here. The wording of the confirmation and the later offer to send a message both
    // follow this value, even if the friend's setting changes while the popup is open.
    m_friendBlocks = g_Kakao.isMessageBlock(friendId);
}

void cGiftLayer::checkMembers() const {
    // The 3 single members and 3 for each of the 6 packs, 21 in total, must be bound; one gap is
    // enough for the message.
    bool complete = mMilk && mNick && mProfile;
    for (int i = 0; i < kPacks; ++i) complete = complete && mMilkCnt[i] && mMilkPrice[i] && mCash[i];
    if (!complete) eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", kMemberLine);
}

// --- entering and leaving ---

void cGiftLayer::onEnter() {
    g_Purchase.attachObserver(this);
    cPopupLayer::onEnter();
    showPacks();
    showFriend();
    g_SoundLobby.playPopupOpen();
}

void cGiftLayer::onExit() {
    g_Purchase.dettachObserver(this);
    // A failure hint may still be waiting out its half second; it is dropped along with the popup.
    unschedule(schedule_selector(cGiftLayer::schedulePurchaseHint));
    dropAnimationManager(m_animationManager, this);
    // Undoes the setTouchDispatch(false) of onOk, so that touches work again once the popup has
    // left.
    setTouchDispatch(true);
    cPopupLayer::onExit();
}

void cGiftLayer::showPacks() {
    static const char* const kButtonFrames[] = {nullptr, "lb_shop_btn2.png", "lb_shop_btn3.png", "lb_shop_btn4.png"};
    const int currency = g_Config.getCurrency();
    // The range test guards the four-entry array: currency 2 gives lb_shop_btn3.png, while 0, a
    // negative value or 4 gives null and leaves the buttons as the layout draws them.
    const char* frame = currency >= 1 && currency <= 3 ? kButtonFrames[currency] : nullptr;
    for (int i = 0; i < kPacks; ++i) {
        const cItemData::sItem* pack = g_itemdata.getItem_Milk(static_cast<size_t>(i));
        if (!pack) continue;   // the layout's row stays as it is drawn
        if (mMilkCnt[i]) {
            mMilkCnt[i]->setString(cStringUtil::getStringFromUInt(pack->getValue()));
            mMilkCnt[i]->setTag(i);
        }
        if (mMilkPrice[i]) {
            char price[64];
            mMilkPrice[i]->setString(g_itemdata.getPurchasePrice(pack->getSku(), price));
            mMilkPrice[i]->setTag(i);
        }
        if (!frame || !mCash[i]) continue;
        // A new sprite is made for each state, because a node can have just one parent.
        for (unsigned state : {eng::kControlStateNormal, eng::kControlStateHighlighted})
            if (eng::Scale9Sprite* sprite = eng::Scale9Sprite::createWithSpriteFrameName(frame))
                mCash[i]->setBackgroundSpriteForState(sprite, state);
    }
}

void cGiftLayer::showFriend() {
    // When the friend is not found, the name label keeps the layout's text and m_friendNick stays
    // as it was, which is empty on a first entry.
    if (const sAppFriend* f = g_Kakao.getAppFriend(m_friendId)) {
        m_friendNick = f->nickname;
        if (mNick) mNick->setString(f->nickname, eng::kLineBreakModeEllipsis);
        // Only a stored picture; the gift downloads nothing.
        if (mProfile && cProfileImageStore::has(f->imageFile))
            cFriendTable::showTexture(mProfile, cProfileImageStore::load(f->imageFile));
    }
    // Also runs when no stored picture was found, so the layout's own picture gets the same
    // scaling.
    if (mProfile) updateProfileScale(mProfile, mProfile->getScale());
}

// --- choosing and buying a pack ---

void cGiftLayer::onBuyCash(eng::Ref* sender, unsigned int) {
    g_SoundLobby.playBtn();
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (!button) return;
    // The sender's tag is the pack index, 0 to 5. showPacks tags the labels and not the buttons,
    // so the buttons' tags have to come with the layout.
    m_chosen = button->getTag();
    // A negative tag is stopped before the cast, where -1 would turn into a huge index.
    const cItemData::sItem* pack = m_chosen >= 0 ? g_itemdata.getItem_Milk(static_cast<size_t>(m_chosen)) : nullptr;
    eng::Node* parent = boxParent();
    if (!pack || !parent) return;
    char price[64];
    const std::string priceText = g_itemdata.getPurchasePriceIncudeCurrency(pack->getSku(), price);
    const eng::SEL_CallFunc ok = callfunc_selector(cGiftLayer::onBuyCashOk);
    // Both boxes lead to onBuyCashOk and take the same three values in the same order. A friend
    // who blocks messages gets text 324 plus the extra text 171 instead of 325.
    if (!m_friendBlocks) {
        cPopupOkCancel2::show(parent, this, ok, nullptr, nullptr,
                              VUMPString::Format(325, m_friendNick, pack->getValue(), priceText), VUMPString::Get(155));
    } else {
        cPopupOkCancel2::show_cancel(parent, this, ok, nullptr, nullptr,
                                     VUMPString::Format(324, m_friendNick, pack->getValue(), priceText),
                                     VUMPString::Get(171), VUMPString::Get(155));
    }
}

void cGiftLayer::onBuyCashOk() {
    // The box calls back without arguments, so the pack is looked up again from the index that
    // onBuyCash left in m_chosen.
    const cItemData::sItem* pack = m_chosen >= 0 ? g_itemdata.getItem_Milk(static_cast<size_t>(m_chosen)) : nullptr;
    if (!pack) return;
    // The purchase is registered with its sku and receiver before the store opens; if that is
    // refused, nothing is bought.
    if (!cShopPending::beginPurchase(cShopPending::kOfferCommand, pack->getSku(), m_friendId)) return;
    g_Purchase.buy(pack->getSku(), boxParent(), std::to_string(pack->getValue()));
}

void cGiftLayer::onBuy(const sPurchaseArg& arg) {
    if (arg.resultCode == 0) {
        // Copied because sendPurchase and the settling in onBuyCashN read the result after this
        // call has returned.
        m_purchase = arg;
        sendPurchase();
        return;
    }
    m_purchaseError = cPurchase::failureText(arg);
    // The scheduled call passes nothing but a time, so the text waits in m_purchaseError. An empty
    // failure text schedules no hint.
    if (!m_purchaseError.empty()) scheduleOnce(schedule_selector(cGiftLayer::schedulePurchaseHint), kPurchaseHintDelay);
}

void cGiftLayer::sendPurchase() {
    // The first attempt and a retry share this call, so a retry carries the identical store record
    // and receiver. The reply arrives in onBuyCashN.
    g_Purchase.requestBuyResult(m_purchase, this, callfuncND_selector(cGiftLayer::onBuyCashN), m_friendId, false);
}

void cGiftLayer::schedulePurchaseHint(float) {
    // Looked up when the delay is over, since the current main layer may have changed in the
    // meantime.
    eng::Layer* main = getCurrentMainLayer();
    if (main && !m_purchaseError.empty()) cHintLayer::show(main, m_purchaseError, 1);
}

// --- the server's answer ---

void cGiftLayer::onBuyCashN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    cShopPending::settle(m_purchase.purchaseData, result);   // written down when the store answered
    eng::Node* parent = boxParent();
    const cItemData::sItem* pack = m_chosen >= 0 ? g_itemdata.getItem_Milk(static_cast<size_t>(m_chosen)) : nullptr;
    // Set for results 0 and 10 alone; a lost reply, 99 and the remaining failures leave the
    // purchase unconsumed.
    bool consume = false;
    if (result == 0) {
        const Json::Value& detail = response.getValue();
        // Must be stored before the box below is built, because giftText() reads it there and once
        // more in onSend.
        m_cashGiven = acctjson::U(detail, "addcash");
        cHintLayer::show(this, VUMPString::Format(106, m_cashGiven), 1);
        g_SoundLobby.playBtn();
        g_Account.setDailyPoint(detail);
        if (!m_friendBlocks && parent)
            cPopupOkCancel::show(parent, this, callfunc_selector(cGiftLayer::onSend), nullptr, nullptr,
                                 std::string(VUMPString::Get(5)) + "\n\n" + VUMPString::Get(6) + "\n" + giftText());
        consume = true;
    } else if (result == 10) {
        if (parent)
            if (cHintLayer* hint = cHintLayer::show(parent, response.getError(), 1)) hint->setResponseResult(result);
        consume = true;
    } else if (cResponse::isLost(result)) {
        // The confirmation never arrived: the store has charged, so the same record goes again.
        if (parent)
            cPopupOkCancel::show(parent, this, callfunc_selector(cGiftLayer::onRetryPurchase), nullptr, nullptr,
                                 response.getError());
    } else if (result == 99) {
        // Kept for later: the first box shows the general text 211, and its OK leads to
        // onSessionEnd, which shows this one.
        m_sessionError = response.getError();
        if (parent) cPopupOk::show(parent, VUMPString::Get(211), this, callfunc_selector(cGiftLayer::onSessionEnd));
    } else if (parent) {
        // Any other refusal, a login on another device (98) included, is the one failure box: the
        // purchase stays unconsumed and pending, and the lobby stays where it is.
        cPopupOk::show(parent, VUMPString::Get(211));
    }
    if (consume && pack) g_Purchase.consume(pack->getSku());
}

void cGiftLayer::onRetryPurchase() { sendPurchase(); }

void cGiftLayer::onSessionEnd() {
    eng::Node* parent = boxParent();
    if (!parent) return;
    if (cPopupOk* box = cPopupOk::show(parent, m_sessionError)) box->setExitCommand(1);
}

std::string cGiftLayer::giftText() const {
    return VUMPString::Format(107, g_Kakao.getLocalUser().nickname, m_cashGiven);
}

void cGiftLayer::onSend() { g_Kakao.messageCurPopup(m_friendId, giftText(), VUMPString::Get(393), this, nullptr); }

// --- closing ---

void cGiftLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    const bool running = runSequence(m_animationManager, "exit");
    setTouchDispatch(false);
    // Without a running sequence no completion would be reported and the popup would stay open.
    // The call comes after touches are switched off because closing can lead to onExit, which
    // switches them on again; in the other order they could stay off.
    if (!running) completedAnimationSequenceNamed("exit");
}

void cGiftLayer::completedAnimationSequenceNamed(const char* name) {
    // Either name ends the popup; the end of any other sequence, the opening one included, is
    // ignored.
    if (name && (std::strcmp(name, "exit") == 0 || std::strcmp(name, "exit_ios") == 0)) close(this);
}

// --- scene-file bindings ---

eng::SEL_MenuHandler cGiftLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cGiftLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cGiftLayer::onOk);
    // The layout's name for the pack buttons differs from the method's. The macro returns by
    // itself on a match, so nullptr is reached for unknown names.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuyMilk", cGiftLayer::onBuyCash);
    return nullptr;
}

bool cGiftLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    if (name == "mMilk") return bindMember(mMilk, pNode, kSource, fn, kMemberLine);
    if (name == "mNick") return bindMember(mNick, pNode, kSource, fn, kMemberLine);
    if (name == "mProfile") return bindMember(mProfile, pNode, kSource, fn, kMemberLine);
    for (int i = 0; i < kPacks; ++i) {
        // The layout counts from 1 and the arrays from 0, so "mCash3" is bound to mCash[2].
        const std::string n = std::to_string(i + 1);
        if (name == "mMilkCnt" + n) return bindMember(mMilkCnt[i], pNode, kSource, fn, kMemberLine);
        if (name == "mMilkPrice" + n) return bindMember(mMilkPrice[i], pNode, kSource, fn, kMemberLine);
        if (name == "mCash" + n) return bindMember(mCash[i], pNode, kSource, fn, kMemberLine);
    }
    return false;
}
