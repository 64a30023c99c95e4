/*
 * Sells one level of an owned character for coins. setData fills the labels, and onBuyLevelUp
 * works the price out again before it either offers the coin shop or sends the "levelup" request.
 * onBuyN books the reply in the account, builds the result popup and starts "exit"; the OK button
 * starts the same sequence without a purchase. Both ways meet in completedAnimationSequenceNamed,
 * which closes the popup, posts the notifications and shows a held result. The opener has to call
 * setRoot after show(), since the coin box and the shop open on mRoot.
 */
#include "Classes/popup/cBuyLevelUpPopup.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cItemData.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cLevelUpLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/ui/ControlButton.h"

#include <cstring>

// --- construction ---

cBuyLevelUpPopup* cBuyLevelUpPopup::create() {
    auto* p = new cBuyLevelUpPopup();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    // Deleted directly, because the object has not been handed to the autorelease pool yet.
    delete p;
    return nullptr;
}

cBuyLevelUpPopupLoader* cBuyLevelUpPopupLoader::loader() {
    auto* l = new cBuyLevelUpPopupLoader();
    l->autorelease();
    return l;
}

cBuyLevelUpPopup::cBuyLevelUpPopup() = default;

cBuyLevelUpPopup::~cBuyLevelUpPopup() {
    dropAnimationManager(mAnimationManager, this);
    eng::safeRelease(mResultLayer);
    // The references held since the members were bound; a member the layout did not give is still
    // null and is skipped.
    eng::Ref* members[] = {mPreLevel, mNextLevel, mPrevPercent, mNextPercent, mPrice, mPriceType, mBuy};
    for (eng::Ref* m : members)
        if (m) m->release();
}

bool cBuyLevelUpPopup::init() { return cPopupLayer::init(); }

cBuyLevelUpPopup* cBuyLevelUpPopup::show(eng::Node* parent, uint32_t code) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cBuyLevelUpPopup*>(
        readLayout(kLayout, parent, "cLevelUpLayer", cBuyLevelUpPopupLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cBuyLevelUpPopup - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimationManager(manager);
    // The labels are bound while the layout is read, so the data can be filled in only now.
    popup->setData(code);
    return popup;
}

void cBuyLevelUpPopup::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(mAnimationManager, manager, this);
}

// price is written only when the result is true; on false the caller's value stays.
bool cBuyLevelUpPopup::priceForLevel(uint32_t level, uint32_t& price) {
    // At the level cap there is no next level: a catalogue row there would charge for nothing.
    if (level >= static_cast<uint32_t>(cAccount::sCharacter::getMaxLevel())) return false;
    // The row is level - 10: level 10 reads row 0 and level 12 reads row 2. Levels below 10 are
    // turned away before the unsigned subtraction, which would wrap.
    if (level < 10 || level - 10 >= g_itemdata.getLevelUpSize()) return false;
    price = g_itemdata.getLevelUpPrice(static_cast<int>(level - 10));
    return true;
}

void cBuyLevelUpPopup::setData(uint32_t code) {
    mCode = code;
    const cAccount::sCharacter* owned = g_Account.getCharacter(code);
    // For a character the player does not own, only the code is kept and the labels stay as the
    // layout made them.
    if (!owned) return;
    const uint32_t level = owned->level;
    const int next = static_cast<int>(level) + 1;
    uint32_t price = 0;
    const bool onSale = priceForLevel(level, price);
    if (mPreLevel) mPreLevel->setString(cTextFormat::formatText("%d", level));
    // Half a percent per level above 10. At level 12 this shows 10 + 0.5 * 2 = 11, and the next
    // level shows 10 + 0.5 * 3 = 11.5.
    if (mPrevPercent) mPrevPercent->setString(cLocaleFormat::percent(10 + 0.5 * (level % 10), 1));
    if (mNextLevel) mNextLevel->setString(cTextFormat::formatText("%d", next));
    if (mNextPercent) mNextPercent->setString(cLocaleFormat::percent(10 + 0.5 * (next - 10), 1));
    if (mPrice) mPrice->setString(onSale ? cTextFormat::formatText("%d", price) : std::string());
    // Without a sale the popup shows only what the character has: no next level, no price and
    // no Buy button, so nothing on it promises a level that cannot be bought.
    eng::Node* saleNodes[] = {mNextLevel, mNextPercent, mPrice, mPriceType, mBuy};
    for (eng::Node* node : saleNodes)
        if (node) node->setVisible(onSale);
}

// --- buying ---

void cBuyLevelUpPopup::onBuyLevelUp(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // Off before the checks, so a second tap cannot send a second purchase. Every way out of here
    // has to see to turning touches on again: directly, through the box, in onBuyN on a failure,
    // or in onExit.
    setTouchDispatch(false);
    const cAccount::sCharacter* owned = g_Account.getCharacter(mCode);
    uint32_t price = 0;
    // Level and price are taken from the account again, not from the labels, so the check holds
    // for the level the character has now.
    if (!owned || !priceForLevel(owned->level, price)) {
        setTouchDispatch(true);
        return;
    }
    // Having exactly the price is enough: 500 coins buy a level that costs 500.
    if (g_Account.getCoin() < price) {
        // The box turns touches back on at the end of its opening.
        cPopupOkCancel::show(mRoot, this, callfunc_selector(cBuyLevelUpPopup::onCoinShopOK), nullptr, nullptr,
                             VUMPString::Get(66));
        // Without a root the box is not counted on to turn touches back on.
        if (!mRoot) setTouchDispatch(true);
        return;
    }
    RequestLevelup(owned->code);
}

// Sends the character and the user id, but neither level nor price. onBuyN gets the reply, and
// until then touches stay off.
void cBuyLevelUpPopup::RequestLevelup(uint32_t code) {
    cRequest request("levelup");
    request.put("character", static_cast<int>(code));
    request.put("usn", g_Kakao.getLocalUser().userId);
    request.send(this, callfuncND_selector(cBuyLevelUpPopup::onBuyN), true, this);
}

void cBuyLevelUpPopup::onCoinShopOK() {
    if (!mRoot) return;
    // The shop goes on the root beside this popup, not inside it, and gets the same root for what
    // it opens itself.
    cShopLayer* shop = cShopLayer::show(this, cShopLayer::kTabCoin, mRoot);
    if (!shop) return;
    mRoot->addChild(shop);
    shop->setRoot(mRoot);
}

void cBuyLevelUpPopup::onBuyN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // A failed purchase changes nothing in the account. The popup stays open and can be used
    // again.
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), mRoot);
        setTouchDispatch(true);
        return;
    }
    const Json::Value& detail = response.getValue();
    // Set before the sequence starts, because completedAnimationSequenceNamed ignores an "exit"
    // without this flag.
    mExiting = true;
    // The answer is kept for the last line: completing at once would close the popup before the
    // result exists, and the result would never reach the scene.
    const bool exitRuns = runSequence(mAnimationManager, "exit");
    // Booked before the popup closes, so whoever handles the notifications finds the account
    // already changed.
    g_Account.onLevelupBuy(detail);
    eng::safeRelease(mResultLayer);
    mResultLayer = cLevelUpLayer::show(this, detail);
    // The result has no parent until "exit" ends; this reference keeps it alive that long.
    if (mResultLayer) mResultLayer->retain();
    if (!exitRuns) completedAnimationSequenceNamed("exit");
}

// --- closing ---

void cBuyLevelUpPopup::onOk(eng::Ref*, unsigned int) {
    // Leaves without buying, but along the same path: "changecash" and "buylevelup" are posted
    // here too, and with no result held nothing goes on the scene.
    g_SoundLobby.playBtn();
    setTouchDispatch(false);
    mExiting = true;
    if (!runSequence(mAnimationManager, "exit")) completedAnimationSequenceNamed("exit");
}

void cBuyLevelUpPopup::completedAnimationSequenceNamed(const char* name) {
    // The flag lets one "exit" through per closing, so a repeated report cannot close or notify
    // twice.
    if (!name || std::strcmp(name, "exit") != 0 || !mExiting) return;
    mExiting = false;
    retain();   // close() may drop the last reference
    close(this);
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    eng::NotificationCenter::getInstance()->postNotification("buylevelup");
    if (mResultLayer) {
        // The scene takes its own reference, so the one held here is dropped next. With no running
        // scene the result is dropped unseen.
        if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) scene->addChild(mResultLayer, kResultZOrder);
        eng::safeRelease(mResultLayer);
    }
    release();
}

void cBuyLevelUpPopup::onEnter() { cPopupLayer::onEnter(); }

void cBuyLevelUpPopup::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(mAnimationManager, this);
    // Ends the switch-off begun by onOk or by a successful purchase.
    setTouchDispatch(true);
}

// --- binding ---

eng::SEL_MenuHandler cBuyLevelUpPopup::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cBuyLevelUpPopup::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cBuyLevelUpPopup::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBuyLevelUp", cBuyLevelUpPopup::onBuyLevelUp);
    return nullptr;
}

// The type on each line has to fit the node in the layout: the two percents are bitmap-font
// labels, the other texts TTF labels.
bool cBuyLevelUpPopup::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPreLevel", eng::LabelTTF*, mPreLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNextLevel", eng::LabelTTF*, mNextLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPrevPercent", eng::LabelBMFont*, mPrevPercent);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNextPercent", eng::LabelBMFont*, mNextPercent);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPrice", eng::LabelTTF*, mPrice);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPriceType", eng::LabelTTF*, mPriceType);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBuy", eng::ControlButton*, mBuy);
    return false;
}
