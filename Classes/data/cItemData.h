#pragma once
// The item catalogue: characters, round items, currency packages, level-up prices, store
// prices, effect texts and event entries, as the game server sends them in "client-item-script"
// of the "notification" reply, plus the fixed tables that tie game types to their per-game items
// and item codes to picture names.
//
// Every container keeps the first entry inserted under a key and drops later ones, so a code
// listed among the characters and again among the items stays a character. A reload (load)
// empties everything first: pointers handed out before must not be kept across it. Reading is
// type-checked throughout; a member of the wrong JSON type counts as absent, so a malformed
// script leaves an empty or partial catalogue, never a crash. Main thread only.
#include "Classes/popup/cCharacterChoiceLayer.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Json {
class Value;
}
namespace eng {
class SpriteFrame;
}

class cItemData {
public:
    // Price indexes: 0 won, 1 milk (the premium currency), 2 coin.
    enum { kPriceWon = 0, kPriceMilk = 1, kPriceCoin = 2 };

    struct sItem {
        uint32_t order = 0;
        std::string name;
        std::string text;
        int kind = 0;          // 0 character, 1 item or package
        uint32_t value = 0;    // packages: the amount granted ("title")
        uint32_t event = 0;    // non-zero: an event entry
        bool show = true;
        bool isNew = false;
        bool recommend = false;
        uint32_t price[3] = {0, 0, 0};
        std::string sku;
        uint32_t partner = 0;
        std::string hiddenText;   // characters: added to the text while the partner is owned
        std::string filename;     // characters: the purchase page's picture, empty without one
        std::vector<int> costumes;

        // First non-zero of won, milk, coin; 0 when all are 0.
        uint32_t getPrice() const;
        uint32_t getPriceMilk() const { return price[kPriceMilk]; }
        uint32_t getPriceCoin() const { return price[kPriceCoin]; }
        uint32_t getValue() const { return value; }
        const std::string& getSku() const { return sku; }
    };

    // A bundle of one round item sold for coins or rubies in the package shop ("package" list).
    struct sPackage {
        uint32_t packageid = 0;
        uint32_t itemtitle = 0;   // the item code the bundle holds
        int price = 0;
        int pricetype = 0;        // 1 rubies, anything else coins
        int count = 0;            // how many of the item
        bool isCash() const { return pricetype == 1; }
        bool isShowByShop() const { return price > 0; }
        // The player holds at least the price in the package's currency.
        bool isCanBuy() const;
    };

    struct sPurchseInfo {
        float price = 0.0f;
        std::string currency;
    };

    struct sEffect {
        std::string name;
        std::string text;
    };

    struct sEvent {
        int characters[2] = {0, 0};
        std::string gachatype;
        std::string file;
    };

    // A reward type of the WeChat boards ("wxattendance": "type", "frame", "name").
    struct sWXAttendance {
        std::string frame;   // the picture's sprite frame name
        std::string name;
    };

    // --- loading ---
    // Empties the catalogue, then fills it from the catalogue JSON (an object; anything else
    // leaves it empty).
    void load(const Json::Value& json);
    void clear();

    // --- records ---
    // The record of a character or item code; null when the catalogue has none.
    const sItem* get(uint32_t code) const;
    bool isRecomand(uint32_t code) const;
    bool isEvent(uint32_t code) const;
    std::string getName(uint32_t code) const;
    std::string getText(uint32_t code) const;
    // Appends the characters the choice list offers (recommended, shown or owned), by code.
    void getCharacterList(std::vector<cCharacterChoiceLayer::sItem>& list) const;
    // First non-zero price of the record; currency gets its index. A known code without a price
    // returns 0 and leaves currency; an unknown code also logs "[error] getPrice <code>".
    uint32_t getPrice(uint32_t code, int& currency) const;
    uint32_t getPrice(uint32_t code) const;
    static bool isDefaultItem(uint32_t code);

    // --- packages and rows ---
    // The package at that position; null at or past the list's end.
    const sItem* getItem_Coin(size_t index) const;
    const sItem* getItem_Milk(size_t index) const;
    const sItem* getItem_Life(size_t index) const;
    const sItem* getItemMilk(const std::string& sku) const;
    size_t getCoinSize() const { return m_coin.size(); }
    size_t getMilkSize() const { return m_milk.size(); }
    size_t getLifeSize() const { return m_life.size(); }
    size_t getLevelUpSize() const { return m_levelUp.size(); }
    // Coin price of the level-up row; 0 (logged) for a row the catalogue does not have.
    uint32_t getLevelUpPrice(int row) const;
    // The package with that id, as the item screen's shop buttons look it up; null when none.
    const sPackage* getPackage(int id) const {
        return id > 0 ? getPackageAndItem(static_cast<uint32_t>(id), nullptr) : nullptr;
    }
    // Appends the packages of the item code, in catalogue order; returns how many it appended.
    size_t getPackageidList(int itemCode, std::vector<const sPackage*>& list) const;
    // The package with that id (null when none); *item gets the catalogue record of its item code
    // (null when the catalogue has none, or without a package). item may be null.
    const sPackage* getPackageAndItem(uint32_t packageId, const sItem** item) const;
    size_t getPackageCount() const { return m_packages.size(); }

    // --- store prices ---
    // The display price of a store product written into buffer (size bytes, terminated; cut
    // when it does not fit); "empty" for a sku without a price. Returns buffer.
    char* getPurchasePrice(const std::string& sku, char* buffer, size_t size) const;
    char* getPurchasePriceIncudeCurrency(const std::string& sku, char* buffer, size_t size) const;
    template <size_t N>
    char* getPurchasePrice(const std::string& sku, char (&buffer)[N]) const {
        return getPurchasePrice(sku, buffer, N);
    }
    template <size_t N>
    char* getPurchasePriceIncudeCurrency(const std::string& sku, char (&buffer)[N]) const {
        return getPurchasePriceIncudeCurrency(sku, buffer, N);
    }
    const sPurchseInfo* getPurchaseInfo(const std::string& sku) const;

    // --- effects and events ---
    std::string getEffectText(uint32_t id) const;
    // The event entry of that type; null when there is none.
    const sEvent* getEvent(int eventtype) const;
    // The WeChat boards' entry of a reward type; null when there is none.
    const sWXAttendance* getWXAttendance(int type) const;

    // --- fixed item tables ---
    // Per-game item of a game type (1 to 40); 0 otherwise.
    static uint32_t getGameItem(int gameType);
    // A per-game item (401 to 437) only in its own games; every other code anywhere.
    static bool isEquip(int gameType, uint32_t code);
    static uint32_t getSuperItemcode(int kind);
    static int getSuperItemIdx(uint32_t code);
    // "lb_"/"gm_" + stem + "_s.png" / "_b.png" / ".png".
    static std::string getFileName(uint32_t code, bool lobby, bool small, bool big);

    // --- character art ---
    // The code to draw for a character: its current costume when it has a costume list
    // (the settings' stored index, or the last costume when none or an invalid one is stored).
    int getCostumeCode(uint32_t code) const;
    std::string getCharacterFile(uint32_t code, bool useCostume) const;
    // The frame of getCharacterFile from the sprite-frame cache, else character 9's frame (which
    // may itself be missing: null then).
    eng::SpriteFrame* getCharacterIcon(uint32_t code, bool useCostume) const;
    std::string getCharacterCCBI(uint32_t code) const;
    static const char* getCharacterDefaultAni() { return "condition_basic"; }

private:
    std::map<uint32_t, sItem> m_items;
    std::map<std::string, sPurchseInfo> m_purchase;
    std::map<uint32_t, sEffect> m_effects;
    std::vector<sItem> m_coin;
    std::vector<sItem> m_milk;
    std::vector<sItem> m_life;
    std::vector<sItem> m_levelUp;
    std::map<int, sEvent> m_events;
    std::vector<sPackage> m_packages;   // catalogue order, one per package id
    std::map<int, sWXAttendance> m_wxAttendance;
};

extern cItemData g_itemdata;
