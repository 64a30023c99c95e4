// The item screen's purchases: the magic item with coins ("buy"), the item packages of the shop
// buttons ("buyitem"), and the charge boxes that open the shop when coins or rubies run short.
#include "Classes/layer/cItemSelectLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cMagicItemLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"

#include <json/json.h>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {
// The magic item's slot code from the item list. The "buy" request carries it in "howmuch", and
// stock and price lookups use the same number.
const int kMagicCode = 301;
const int kShopCoins = 0;
const int kShopRubies = 1;
// "buy" answers this while the magic item was offered free and the free use is already spent.
const int kResultFreeSpent = 4;
// The locale whose sentence order puts the count before the item's name.
const int kCountFirstLocale = 4;

std::string text(int n) {
    // A missing text becomes an empty string, because building a std::string from a null pointer
    // is undefined.
    const char* t = VUMPString::Get(n);
    return t ? t : "";
}

// Reads an integer member and gives 0 when the value is no object or the member is not an integer,
// so callers can treat 0 as absent. An unsigned number beyond the int range is cast: 3000000000
// comes out as -1294967296, which the test for a positive item code then rejects.
int intMember(const Json::Value& v, const char* key) {
    const Json::Value& m = v.isObject() ? jr::field(v, key) : Json::Value::nullSingleton();
    return m.isInt() ? jr::intOf(m) : (m.isUInt() ? static_cast<int>(jr::uintOf(m)) : 0);
}

} // namespace

// --- the magic item ---

void cItemSelectLayer::onItemMagicBuy(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    eng::Node* menu = menuParent();
    // A free use skips the coin check. Otherwise having exactly the price is enough: 500 coins for
    // a price of 500 leads to the purchase question, 499 to the offer to open the coin shop.
    if (!g_Account.isMagicFree() && g_Account.getCoin() < g_Account.getMagicPrice())
        cPopupOkCancel::show(menu, this, callfunc_selector(cItemSelectLayer::onCoinShopOk), nullptr, nullptr, text(66));
    else
        cPopupOkCancel::show(menu, this, callfunc_selector(cItemSelectLayer::onMagicOk), nullptr, nullptr, text(379));
}

void cItemSelectLayer::onMagicItemHelp(eng::Ref*, unsigned int) {
    // The help opens only while no item is checked; otherwise the tap is ignored without a sound.
    if (!checkItemList.empty()) return;
    g_SoundLobby.playBtn();
    eng::Node* root = menuParent();
    if (!root) return;
    if (cMagicItemLayer* info =
            cMagicItemLayer::show(root, this, callfunc_selector(cItemSelectLayer::onMagicHelpOk)))
        root->addChild(info);
}

// The information popup has confirmed already, so only a coin shortage still asks anything.
void cItemSelectLayer::onMagicHelpOk() {
    // The same condition as in onItemMagicBuy, and the two must change together, or one way in
    // would ask for coins where the other buys.
    if (!g_Account.isMagicFree() && g_Account.getCoin() < g_Account.getMagicPrice())
        cPopupOkCancel::show(menuParent(), this, callfunc_selector(cItemSelectLayer::onCoinShopOk), nullptr, nullptr,
                             text(66));
    else
        onMagicOk();
}

void cItemSelectLayer::onCoinShopOk() { openShop(kShopCoins); }

// Shared by both ways of buying the magic item. The caller passes the handler for the reply:
// onMagicN shows a short hint, onBuyMagicN reveals the item on this screen.
void cItemSelectLayer::sendMagicBuy(eng::SEL_CallFuncND method) {
    cRequest request("buy");
    request.put("usn", g_Kakao.getLocalUser().userId);   // the facade leaves it out of "buy"
    request.put("howmuch", kMagicCode);
    request.put("what", "item");
    // The key is sent only while the account still counts the use as free. If the server disagrees
    // it answers with kResultFreeSpent, which magicBought handles.
    if (g_Account.isMagicFree()) request.put("free", 1);
    request.send(this, method, true, menuParent());
}

void cItemSelectLayer::onMagicOk() { sendMagicBuy(callfuncND_selector(cItemSelectLayer::onMagicN)); }

// Evaluates the reply to "buy" for both handlers. True means the account has already taken the
// purchase over; on false the failure has been dealt with here, so the handlers just return.
bool cItemSelectLayer::magicBought(void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result == 0) {
        g_Account.onMagicBuy(response.getValue());
        return true;
    }
    // Both conditions are needed: the same result without a free use pending goes to the general
    // failure message.
    if (result == kResultFreeSpent && g_Account.isMagicFree()) {
        // Clearing the flag makes the next attempt compare coins with the price and leave out
        // "free", so the same refusal is not repeated.
        g_Account.setMagicFree(false);
        onRefreshMagic();
        cPopupOk* box = cPopupOk::show(menuParent(), response.getError());
        // The box may open under a touch lock (a tutorial's); its OK must stay pressable.
        eng::TouchDispatcher* touch = eng::Director::getInstance()->getTouchDispatcher();
        if (box && touch->isTouchLocked())
            if (eng::ControlButton* ok = box->GetButtonOk()) touch->addTouchLockExempt(ok);
        return false;
    }
    showFailure(result, response.getError());
    return false;
}

void cItemSelectLayer::onMagicN(eng::Node*, void* data) {
    if (!magicBought(data)) return;
    // Posted after magicBought has updated the account, so that listeners reading the balance find
    // the new one.
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    if (eng::Node* menu = menuParent()) cHintLayer::show(menu, text(91), 1);
    onRefreshMagic();
    if (g_MainmenuLayer) g_MainmenuLayer->updateCoin();
}

void cItemSelectLayer::playBuyEffect() {
    if (!g_Setting.IsEffect()) return;
    const std::string path = cFileUtil::getSoundFilePath("E_BUY");
    // The returned id is kept in mEffectSoundId so that this sound can be addressed later.
    mEffectSoundId = eng::SimpleAudioEngine::getInstance()->playEffect(path.c_str());
}

// Buys without a question and without checking coins itself; onShop5 makes the package check
// beforehand.
void cItemSelectLayer::BuyMagic() {
    playBuyEffect();
    sendMagicBuy(callfuncND_selector(cItemSelectLayer::onBuyMagicN));
}

void cItemSelectLayer::onBuyMagicN(eng::Node*, void* data) {
    if (!magicBought(data)) return;
    if (g_MainmenuLayer) g_MainmenuLayer->updateCoin();
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    onRefreshMagic();
    const uint32_t first = g_Account.getMagic(0);
    // One frame name serves both the choice picture and the large picture below. It must be built
    // after magicBought, as the first magic place is filled from the reply.
    const std::string frameName = cItemData::getFileName(first, true, false, false);
    // The choice picture and text need known item data, while the large picture further down
    // depends only on its frame being in the cache. A missing frame leaves the old picture.
    if (g_itemdata.get(first)) {
        if (mMagicChoiceImage) {
            if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(frameName))
                mMagicChoiceImage->setDisplayFrame(frame);
        }
        if (mMagicChoiceText) mMagicChoiceText->setString(g_itemdata.getText(first));
    }
    if (g_Setting.IsEffect()) {
        eng::SimpleAudioEngine* audio = eng::SimpleAudioEngine::getInstance();
        // Cuts off whatever is still sounding, including the purchase sound started by BuyMagic,
        // so the reveal is heard alone.
        audio->stopAllEffects();
        audio->playEffect(cFileUtil::getSoundFilePath("E_MAGIC_ITEM_CN_01").c_str());
    }
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(frameName))
        if (mMagicItemPicture) mMagicItemPicture->setDisplayFrame(frame);
    // Started after the pictures are exchanged, so the reveal does not begin with the previous
    // item.
    if (mMagicItemManager) mMagicItemManager->runAnimationsForSequenceNamed("Show");
    runAnimation("magicitemuse");
}

// --- packages ---

void cItemSelectLayer::onShop1(eng::Ref*, unsigned int) {
    // A false result needs no handling here, because canBuyPackage has already opened the charge
    // box where one applies.
    if (checkCanBuyPackage(kPackageIds[0])) requestBuyPackage(kPackageIds[0]);
}
void cItemSelectLayer::onShop2(eng::Ref*, unsigned int) {
    if (checkCanBuyPackage(kPackageIds[1])) requestBuyPackage(kPackageIds[1]);
}
void cItemSelectLayer::onShop3(eng::Ref*, unsigned int) {
    if (checkCanBuyPackage(kPackageIds[2])) requestBuyPackage(kPackageIds[2]);
}
void cItemSelectLayer::onShop4(eng::Ref*, unsigned int) {
    if (checkCanBuyPackage(kPackageIds[3])) requestBuyPackage(kPackageIds[3]);
}
void cItemSelectLayer::onShop5(eng::Ref*, unsigned int) {
    // The fifth package serves only for the check of whether the player can pay. The purchase
    // itself goes through "buy" and not through "buyitem" as with the other four buttons.
    if (checkCanBuyPackage(kPackageIds[4])) BuyMagic();
}

bool cItemSelectLayer::checkCanBuyPackage(int id) { return canBuyPackage(g_itemdata.getPackage(id)); }

// True means the purchase may be sent. An unknown package gives false without a message; one that
// cannot be bought also opens a charge box matching its currency, rubies for cash packages and
// coins for the rest.
bool cItemSelectLayer::canBuyPackage(const cItemData::sPackage* package) {
    if (!package) return false;
    if (package->isCanBuy()) return true;
    eng::Node* parent = getCurrentMainLayer();
    if (package->isCash())
        cPopupOkCancel::show(parent, this, callfunc_selector(cItemSelectLayer::onChargeMilk), nullptr, nullptr, text(34));
    else
        cPopupOkCancel::show(parent, this, callfunc_selector(cItemSelectLayer::onChargeCoin), nullptr, nullptr, text(66));
    return false;
}

namespace {
void openShopOnMainLayer(int tab) {
    eng::Node* parent = getCurrentMainLayer();
    // Both layers are required: the shop is created for the menu layer but attached to the main
    // layer.
    if (!parent || !g_MainmenuLayer) return;
    if (cShopLayer* shop = cShopLayer::show(g_MainmenuLayer, tab, g_MainmenuLayer)) parent->addChild(shop);
}
} // namespace

void cItemSelectLayer::onChargeMilk() { openShopOnMainLayer(kShopRubies); }

void cItemSelectLayer::onChargeCoin() { openShopOnMainLayer(kShopCoins); }

void cItemSelectLayer::requestBuyPackage(int id) {
    // Played when the request goes out, not when it succeeds, so a refused purchase is heard as
    // well.
    playBuyEffect();
    cRequest request("buyitem");
    request.put("packageid", id);
    request.send(this, callfuncND_selector(cItemSelectLayer::onBuyPackageN), true, this);
}

void cItemSelectLayer::onBuyPackageN(eng::Node*, void* data) {
    cResponse response(data);
    if (!succeeded(response, this)) return;
    const Json::Value& reply = response.getValue();
    // Inventory, coins and rubies all come from the one reply and are stored before the
    // notification, so listeners do not see a half-updated account.
    g_Account.setInventoryFromJson(reply);
    g_Account.takeCoin(reply);
    g_Account.takeMilk(reply);
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    const int code = intMember(reply, "itemcode");
    const int count = intMember(reply, "addcount");
    std::string message;
    // The sign is tested before the cast, as -1 would become 4294967295. A missing, zero or
    // unknown code falls back to the general text 568.
    if (code > 0 && g_itemdata.get(static_cast<uint32_t>(code))) {
        const std::string name = g_itemdata.getName(static_cast<uint32_t>(code));
        // The order of the arguments must match the placeholders of text 567 in the current
        // language. For three pieces, locale 4 passes 3 and then the name, the others the name and
        // then 3; swapping them would format a number as a string.
        message = g_Config.getTargetLocale() == kCountFirstLocale ? VUMPString::Format(567, count, name.c_str())
                                                                  : VUMPString::Format(567, name.c_str(), count);
    } else {
        message = text(568);
    }
    if (eng::Node* parent = getParent()) cHintLayer::show(parent, message, 1);
}
