/*
 * Parses the item script into in-memory tables and answers lookups on codes, prices, packages and
 * pictures from them. Only load() and clear() change the tables; the queries read them and give
 * null, 0, false or an empty string on a miss. Characters and round items share one map keyed by
 * code, while currency, life and level-up rows sit in vectors addressed by position. Ownership,
 * balances and the chosen costume are not stored here but read from g_Account and g_Setting during
 * the call, so those answers can change without a reload. The game-type, equip and super-item
 * tables are fixed and work before any load.
 */
#include "Classes/data/cItemData.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cFrameProbes.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "engine/base/Number.h"
#include "engine/platform/Log.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cmath>
#include <cstdio>

using namespace acctjson;

// --- section index: records, loading, queries, store prices, fixed tables, character art ---

// --- records --------------------------------------------------------------------------

uint32_t cItemData::sItem::getPrice() const {
    for (uint32_t p : price)
        if (p != 0) return p;
    return 0;
}

// --- loading --------------------------------------------------------------------------

namespace {
// Shared by characters, items and package rows, so the price indexes mean the same currency in
// every record; both getPrice lookups depend on that order.
void readPrices(const Json::Value& e, cItemData::sItem& item) {
    item.price[cItemData::kPriceWon] = U(e, "won-price");
    item.price[cItemData::kPriceMilk] = U(e, "milk-price");
    item.price[cItemData::kPriceCoin] = U(e, "coin-price");
}

// A package row ("coin", "milk", "life", "lifetime", "levelup"): amount, position, name, prices.
cItemData::sItem readPackage(const Json::Value& e, uint32_t position, bool withSku) {
    cItemData::sItem item;
    // In a package row "title" is the amount granted, whereas for characters and items the same
    // key is the record's code.
    item.value = U(e, "title");
    item.order = position;
    item.name = S(e, "name");
    if (withSku) item.sku = S(e, "sku");
    item.kind = 1;
    readPrices(e, item);
    return item;
}

// Appends to the list without emptying it, which lets load() chain two keys into one vector. The
// position restarts at 0 on each call, and a key that yields no array adds nothing.
void readPackages(const Json::Value& json, const char* key, bool withSku, std::vector<cItemData::sItem>& out) {
    const Json::Value* list = array(json, key);
    if (!list) return;
    uint32_t position = 0;
    for (const Json::Value& e : *list) out.push_back(readPackage(e, position++, withSku));
}
} // namespace

// Every container has to be listed here. load() only appends or emplaces, so a vector left out
// would grow with each reload, and a map left out would keep its old entries in preference to the
// new ones.
void cItemData::clear() {
    m_items.clear();
    m_purchase.clear();
    m_effects.clear();
    m_coin.clear();
    m_milk.clear();
    m_life.clear();
    m_levelUp.clear();
    m_events.clear();
    m_packages.clear();
    m_wxAttendance.clear();
}

void cItemData::load(const Json::Value& json) {
    clear();
    // The check comes after clear(), so a bad script drops the previous catalogue as well instead
    // of leaving it in use.
    if (!json.isObject()) {
        eng::log("[error] item script is not an object");
        return;
    }

    // Store prices.
    if (const Json::Value* info = object(json, "purchaseInfo")) {
        if (const Json::Value* google = array(*info, "google")) {
            for (const Json::Value& e : *google) {
                sPurchseInfo p;
                p.price = static_cast<float>(D(e, "price"));
                p.currency = S(e, "currency");
                m_purchase.emplace(S(e, "sku"), p);
            }
        }
    }

    // Characters.
    if (const Json::Value* list = array(json, "character")) {
        // Counts the rows of the script, including ones whose code turns out to be a duplicate, so
        // the fallback orders can have gaps. A third row without "order" gets 2.
        uint32_t position = 0;
        for (const Json::Value& e : *list) {
            sItem item;
            // A row without a title falls back to code 0; of several such rows only the first is
            // kept.
            const uint32_t code = U(e, "title", 0);
            item.order = U(e, "order", position);
            item.name = S(e, "name");
            item.kind = 0;
            item.event = U(e, "event");
            item.show = B(e, "show", true);
            item.sku = S(e, "sku");
            item.isNew = B(e, "new");
            item.recommend = B(e, "recommend");
            readPrices(e, item);
            item.text = S(e, "text");
            item.partner = U(e, "partner");
            item.hiddenText = S(e, "hidden-text");
            item.filename = S(e, "filename");
            if (const Json::Value* costumes = array(e, "costume")) {
                for (const Json::Value& c : *costumes) {
                    int n;
                    // Entries that toI rejects are left out, and later ones move up. The stored
                    // costume choice is an index into this filtered list, not into the script's
                    // array.
                    if (toI(c, n)) item.costumes.push_back(n);
                }
            }
            m_items.emplace(code, item);
            ++position;
        }
    }

    // Items.
    if (const Json::Value* list = array(json, "item")) {
        // This block has to stay after the characters, because emplace lets the first holder of a
        // code win. The position starts from 0 again, so an item's order ranks it among items
        // only.
        uint32_t position = 0;
        for (const Json::Value& e : *list) {
            sItem item;
            const uint32_t code = U(e, "title", 0);
            item.order = position++;
            item.name = S(e, "name");
            item.kind = 1;
            item.event = U(e, "event");
            readPrices(e, item);
            item.text = S(e, "text");
            m_items.emplace(code, item);
        }
    }

    // Effects.
    if (const Json::Value* list = array(json, "effect")) {
        for (const Json::Value& e : *list) {
            sEffect effect;
            effect.name = S(e, "name");
            effect.text = S(e, "text");
            m_effects.emplace(U(e, "title", 0), effect);
        }
    }

    readPackages(json, "coin", true, m_coin);
    readPackages(json, "milk", true, m_milk);
    readPackages(json, "levelup", false, m_levelUp);
    // Unlimited-lives packages follow the life packages in the one list, counted from 0 again.
    readPackages(json, "life", true, m_life);
    // With three life and two lifetime packages, the lifetime ones are at indexes 3 and 4 of
    // getItem_Life, but their order fields are 0 and 1.
    readPackages(json, "lifetime", true, m_life);

    // Event entries.
    if (const Json::Value* list = array(json, "event")) {
        for (const Json::Value& e : *list) {
            sEvent ev;
            const int type = I(e, "eventtype", 0);
            if (const Json::Value* chars = array(e, "character")) {
                // Takes at most two characters and ignores the rest; when only one is listed, the
                // second stays at 0.
                for (Json::ArrayIndex i = 0; i < 2 && i < chars->size(); ++i) toI((*chars)[i], ev.characters[i]);
            }
            ev.file = S(e, "file");
            ev.gachatype = S(e, "gachatype");
            m_events.emplace(type, ev);
        }
    }

    if (const Json::Value* list = array(json, "wxattendance")) {
        for (const Json::Value& e : *list) {
            if (!e.isObject()) continue;
            sWXAttendance entry;
            entry.frame = S(e, "frame");
            entry.name = S(e, "name");
            m_wxAttendance.emplace(I(e, "type", 0), entry);
        }
    }

    // Item packages of the package shop. An entry without a usable id is dropped, and the first
    // entry of an id wins, as in every other container here.
    if (const Json::Value* list = array(json, "package")) {
        for (const Json::Value& e : *list) {
            sPackage package;
            // The checks run left to right: getU fills packageid only once the entry is known to
            // be an object, and the last test then rejects 0, which getPackage() also treats as no
            // package.
            if (!e.isObject() || !getU(e, "packageid", package.packageid) || package.packageid == 0) {
                eng::log("[W] cItemData - a package without an id is skipped");
                continue;
            }
            // Looks through the packages accepted so far. A vector with this check is used rather
            // than a map keyed by id, which keeps the script's order for getPackageidList.
            if (getPackageAndItem(package.packageid, nullptr)) continue;
            package.itemtitle = U(e, "itemtitle");
            package.price = I(e, "price");
            package.pricetype = I(e, "pricetype");
            package.count = I(e, "count");
            m_packages.push_back(package);
        }
    }
}

// --- queries --------------------------------------------------------------------------

const cItemData::sWXAttendance* cItemData::getWXAttendance(int type) const {
    auto it = m_wxAttendance.find(type);
    return it == m_wxAttendance.end() ? nullptr : &it->second;
}

// The record may be a character or an item, since both live in this map; kind tells them apart.
const cItemData::sItem* cItemData::get(uint32_t code) const {
    auto it = m_items.find(code);
    return it == m_items.end() ? nullptr : &it->second;
}

bool cItemData::isRecomand(uint32_t code) const {
    const sItem* item = get(code);
    return item && item->recommend;
}

bool cItemData::isEvent(uint32_t code) const {
    const sItem* item = get(code);
    return item && item->event != 0;
}

// Returns a copy, so the text outlives a reload. An empty result can mean an unknown code or a
// record without a name.
std::string cItemData::getName(uint32_t code) const {
    const sItem* item = get(code);
    return item ? item->name : std::string();
}

std::string cItemData::getText(uint32_t code) const {
    const sItem* item = get(code);
    return item ? item->text : std::string();
}

void cItemData::getCharacterList(std::vector<cCharacterChoiceLayer::sItem>& list) const {
    for (const auto& row : m_items) {
        const sItem& item = row.second;
        if (item.kind != 0) continue;
        const bool owned = g_Account.isHaveCharacter(row.first);
        // An owned character stays in the list even when the script neither shows nor recommends
        // it, so hiding one does not take it away from players who have it.
        if (!item.recommend && !item.show && !owned) continue;
        cCharacterChoiceLayer::sItem entry;
        entry.order = item.order;
        entry.code = row.first;
        entry.isNew = item.isNew;
        entry.isOwned = owned;
        entry.isRecommend = item.recommend;
        list.push_back(entry);
    }
}

// With prices {0, 30, 500} this returns 30 and sets currency to 1; the coin price is never
// reached. Set currency before the call, as a result of 0 leaves it untouched.
uint32_t cItemData::getPrice(uint32_t code, int& currency) const {
    const sItem* item = get(code);
    if (!item) {
        eng::log("[error] getPrice %d", static_cast<int>(code));
        return 0;
    }
    for (int i = 0; i < 3; ++i) {
        if (item->price[i] != 0) {
            currency = i;
            return item->price[i];
        }
    }
    return 0;
}

uint32_t cItemData::getPrice(uint32_t code) const {
    int currency = 0;
    return getPrice(code, currency);
}

// The codes are not a continuous range: 104 is left out, as is 107.
bool cItemData::isDefaultItem(uint32_t code) {
    return code == 101 || code == 102 || code == 103 || code == 105 || code == 106;
}

const cItemData::sItem* cItemData::getItem_Coin(size_t index) const {
    return index < m_coin.size() ? &m_coin[index] : nullptr;
}

const cItemData::sItem* cItemData::getItem_Milk(size_t index) const {
    return index < m_milk.size() ? &m_milk[index] : nullptr;
}

const cItemData::sItem* cItemData::getItem_Life(size_t index) const {
    return index < m_life.size() ? &m_life[index] : nullptr;
}

// Searches the milk packages only. Rows there are not checked for duplicates, so the first one
// with the sku is returned.
const cItemData::sItem* cItemData::getItemMilk(const std::string& sku) const {
    for (const sItem& item : m_milk)
        if (item.sku == sku) return &item;
    return nullptr;
}

size_t cItemData::getPackageidList(int itemCode, std::vector<const sPackage*>& list) const {
    size_t added = 0;
    for (const sPackage& package : m_packages) {
        // Negative codes are ruled out before the cast, which would turn -1 into 4294967295 and
        // let it be compared as a real item code.
        if (itemCode < 0 || package.itemtitle != static_cast<uint32_t>(itemCode)) continue;
        // Points into m_packages, so the list is valid only until the next load() or clear().
        list.push_back(&package);
        ++added;
    }
    return added;
}

bool cItemData::sPackage::isCanBuy() const {
    const uint32_t held = isCash() ? g_Account.getMilk() : g_Account.getCoin();
    // Both sides are compared as 64-bit values, because a balance above 2147483647 would not fit
    // an int. Holding exactly the price is enough. A price of 0 or less passes here, although
    // isShowByShop() is false for it.
    return price <= 0 || static_cast<int64_t>(held) >= price;
}

const cItemData::sPackage* cItemData::getPackageAndItem(uint32_t packageId, const sItem** item) const {
    // Reset before the search so that a miss cannot leave the caller with an old pointer. On a hit
    // it may still be null, when the catalogue has no record for the package's item code.
    if (item) *item = nullptr;
    for (const sPackage& package : m_packages) {
        if (package.packageid != packageId) continue;
        if (item) *item = get(package.itemtitle);
        return &package;
    }
    return nullptr;
}

// The row is a 0-based position in the "levelup" list. The negative test must come before the cast
// to size_t, and only the coin price is read, whatever other prices the row carries.
uint32_t cItemData::getLevelUpPrice(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= m_levelUp.size()) {
        eng::log("[error] getLevelUpPrice %d", row);
        return 0;
    }
    return m_levelUp[static_cast<size_t>(row)].getPriceCoin();
}

std::string cItemData::getEffectText(uint32_t id) const {
    auto it = m_effects.find(id);
    return it == m_effects.end() ? std::string() : it->second.text;
}

const cItemData::sEvent* cItemData::getEvent(int eventtype) const {
    auto it = m_events.find(eventtype);
    return it == m_events.end() ? nullptr : &it->second;
}

// --- store prices ---------------------------------------------------------------------

namespace {
// Currencies shown as whole numbers with thousands commas.
bool isWholeCurrency(const std::string& c) { return c == "KRW" || c == "JPY" || c == "CNY"; }

// The price as the whole number the store shows; a negative or oversized price (outside input)
// is pinned to the range instead of being converted out of range.
unsigned wholePrice(float price) {
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // up as 0.
    if (!(price > 0.0f)) return 0;
    uint32_t whole = 0;
    return eng::number::toUInt32(price, whole) ? whole : 4294967295u;
}

std::string decimalPrice(float price) { return cLocaleFormat::decimal(price, 2); }

// A null buffer or a size of 0 writes nothing, and the pointer is handed back as it came, so
// callers can pass the result straight on.
char* writeOut(const std::string& text, char* buffer, size_t size) {
    if (buffer && size > 0) cStringUtil::copyToBuffer(text, buffer, size);
    return buffer;
}
} // namespace

const cItemData::sPurchseInfo* cItemData::getPurchaseInfo(const std::string& sku) const {
    auto it = m_purchase.find(sku);
    return it == m_purchase.end() ? nullptr : &it->second;
}

char* cItemData::getPurchasePrice(const std::string& sku, char* buffer, size_t size) const {
    const sPurchseInfo* p = getPurchaseInfo(sku);
    if (!p) return writeOut("empty", buffer, size);
    // The currency decides the format: a KRW price of 1200 goes through wholePrice, while a USD
    // price of 1.99 keeps its two decimals.
    if (isWholeCurrency(p->currency))
        return writeOut(cStringUtil::getStringFromUInt(wholePrice(p->price)), buffer, size);
    return writeOut(decimalPrice(p->price), buffer, size);
}

// String 263 follows a whole-number price and string 264 precedes a decimal one. The choice
// depends only on isWholeCurrency; the currency code itself is not written out.
char* cItemData::getPurchasePriceIncudeCurrency(const std::string& sku, char* buffer, size_t size) const {
    const sPurchseInfo* p = getPurchaseInfo(sku);
    if (!p) return writeOut("empty", buffer, size);
    if (isWholeCurrency(p->currency))
        return writeOut(cStringUtil::getStringFromUInt(wholePrice(p->price)) + VUMPString::Get(263), buffer, size);
    return writeOut(std::string(VUMPString::Get(264)) + decimalPrice(p->price), buffer, size);
}

// --- fixed tables ---------------------------------------------------------------------

uint32_t cItemData::getGameItem(int gameType) {
    // Types 6 to 28 use item 400 + type; the others are listed.
    static const uint32_t kFirst[5] = {0, 403, 402, 401, 405};
    // Indexed by type minus 30, so type 30 gives 429 and type 40 gives 437. Some items serve two
    // games: 412 belongs to types 12 and 31, 411 to 11 and 33, and 401 to 3 and 29.
    static const uint32_t kLast[12] = {429, 412, 430, 411, 431, 432, 433, 434, 435, 436, 437, 0};
    if (gameType >= 1 && gameType <= 4) return kFirst[gameType];
    if (gameType == 5) return 404;
    if (gameType >= 6 && gameType <= 28) return 400u + static_cast<uint32_t>(gameType);
    if (gameType == 29) return 401;
    if (gameType >= 30 && gameType <= 40) return kLast[gameType - 30];
    return 0;
}

bool cItemData::isEquip(int gameType, uint32_t code) {
    // Compares through getGameItem, so shared items work in both of their games: 412 fits types 12
    // and 31 but not 11. A type outside 1 to 40 yields 0, which matches no code in this range.
    if (code >= 401 && code <= 437) return getGameItem(gameType) == code;
    return true;
}

// Kinds are numbered as cGameType::getSuperItem returns them. The codes do not follow that order,
// and any kind other than 0 or 1 gives 202.
uint32_t cItemData::getSuperItemcode(int kind) {
    if (kind == 0) return 201;
    if (kind == 1) return 204;
    return 202;
}

int cItemData::getSuperItemIdx(uint32_t code) {
    switch (code) {
    case 201: return 0;
    case 204: return 1;
    case 202: return 2;
    // Code 203 lands here too, although it lies between the super items. Check for -1 before using
    // the result as an index.
    default: return -1;
    }
}

namespace {
std::string twoDigits(const char* prefix, uint32_t n) {
    char text[16];
    std::snprintf(text, sizeof(text), "%s%02u", prefix, n);
    return text;
}

// Picture numbers do not follow the codes, so most are listed one by one; 407 and 427 share a
// picture. Codes without an entry or a range below get "item00" rather than an empty name.
std::string itemStem(uint32_t code, bool lobby, bool small) {
    switch (code) {
    case 101: return "item_5";
    case 102: return "item_d";
    case 103: return lobby ? "item_f" : "item_f_jpn";
    case 104: return "item_h";
    case 105: return "item_i";
    case 106: return "item_j";
    case 107: return "item_l";
    case 201: return "ultraitem_2";
    case 202: return "ultraitem_3";
    case 203: return lobby ? "item_g" : "item_g_jpn";
    case 204: return "ultraitem_1";
    case 205: return "item_7";
    case 401: return "item01";
    case 402: return "item05";
    case 403: return "item03";
    case 404: return "item02";
    case 405: return "item04";
    case 406: return "item09";
    case 407: return "item06";
    case 408:
        // Only the lobby picture that is not small has a single version for all languages; the
        // small one and the in-game ones depend on the target locale.
        if (lobby && !small) return "item10";
        return g_Config.getTargetLocale() == 1 ? "item10_ja" : "item10_en";
    case 409: return "item07";
    case 410: return "item08";
    case 427: return "item06";
    case 428: return "item28";
    case 429: return "item30";
    case 430: return "item32";
    case 431: return "item34";
    default: break;
    }
    // The two ranges have different offsets: 411 gives "item11" and 426 gives "item26", while 432
    // gives "item35" and 437 gives "item40".
    if (code >= 411 && code <= 426) return twoDigits("item", code - 400);
    if (code >= 432 && code <= 437) return twoDigits("item", code - 397);
    return "item00";
}
} // namespace

std::string cItemData::getFileName(uint32_t code, bool lobby, bool small, bool big) {
    std::string name = lobby ? "lb_" : "gm_";
    name += itemStem(code, lobby, small);
    // small takes precedence when both flags are set. For example, code 432 in the game with big
    // set gives "gm_item35_b.png".
    name += small ? "_s.png" : (big ? "_b.png" : ".png");
    return name;
}

// --- character art --------------------------------------------------------------------

int cItemData::getCostumeCode(uint32_t code) const {
    const sItem* item = get(code);
    if (!item || item->costumes.empty()) return static_cast<int>(code);
    const int index = g_Setting.GetCurrentCostume(static_cast<int>(code));
    const int count = static_cast<int>(item->costumes.size());
    // No stored choice, or one the current list no longer has: the newest costume.
    if (index < 0 || index >= count) return item->costumes.back();
    return item->costumes[static_cast<size_t>(index)];
}

std::string cItemData::getCharacterFile(uint32_t code, bool useCostume) const {
    const int shown = useCostume ? getCostumeCode(code) : static_cast<int>(code);
    char name[48];
    // Padded to three digits, so code 9 becomes "mini_pc_009.png".
    std::snprintf(name, sizeof(name), "mini_pc_%03d.png", shown);
    return name;
}

eng::SpriteFrame* cItemData::getCharacterIcon(uint32_t code, bool useCostume) const {
    // A costume's picture is reported when missing; a character's own is a probe with character
    // 9's picture as its answer.
    const auto lookup = [useCostume](const std::string& name) {
        return useCostume ? eng::SpriteFrameCache::getInstance()->spriteFrameByName(name)
                          : cFrameProbes::find(name, cFrameProbes::kCharacterIcon);
    };
    if (eng::SpriteFrame* frame = lookup(getCharacterFile(code, useCostume))) return frame;
    // The fallback respects useCostume as well, so with costumes on it looks for character 9's
    // current costume, not necessarily its own picture.
    return lookup(getCharacterFile(9, useCostume));
}

std::string cItemData::getCharacterCCBI(uint32_t code) const {
    char name[64];
    // The costume is always applied here, with no switch as in getCharacterFile. The padding is
    // two digits rather than three: 9 gives "09", and 112 is written in full.
    std::snprintf(name, sizeof(name), "pc_ccb/pc_condition_%02d.ccbi", getCostumeCode(code));
    return name;
}
