#pragma once
// The capsule gacha shop's data: the machine table read from "s_gacha-shop.json", each machine's
// current offer from the game server ("gachaInfo" and "gacha" replies), and the lobby's three
// gacha marks (new, event, shop open).
//
// The shop is out of service in this build (IsService() is false), so init() reads nothing and
// every machine lookup finds none. The table reader stays public (loadTable, loadArchiveTable):
// the machine screens are reached only through it, by tests and the host's "cGachaListLayer"
// action, never by the connect scene.
//
// --- index ---
// records, service and loading, server state, queries
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <json/value.h>

namespace eng {
class SpriteFrame;
}

class cGachaData {
public:
    static constexpr const char* kTableFile = "s_gacha-shop.json";

    // One prize. referKind: 0 a plain prize, 1 drawn from the machine's pet3 list, 2 from pet4.
    struct sItem {
        std::string name;
        std::string image;    // sprite-frame name
        uint32_t group = 0;   // 1..4 are shown among the capsules not chosen
        int referKind = 0;
    };
    // One entry of a pet list.
    struct sReferItem {
        std::string name;
        std::string image;    // sprite-frame name
    };

    // One machine: what the table file says of it, and its offer from the last server reply.
    struct sGachaInfo {
        bool registered = false;   // listed by the last "gachaInfo" reply
        int anniversary = 0;       // 1: opens at a time for a number of draws
        uint32_t sequence = 0;     // sort key of the machine list
        std::map<int, sItem> items;        // by "itemIdx"
        std::map<int, sReferItem> pet3;    // by "index"
        std::map<int, sReferItem> pet4;    // by "index"
        uint32_t keyIndex = 0;
        uint32_t limit = 0;
        uint32_t totalLimit = 0;
        uint32_t event = 0;
        uint32_t price = 0;          // rubies per draw
        uint32_t priceAgain = 0;     // rubies per repeated draw
        uint32_t leftNumber = 0;     // draws left in an anniversary opening
        uint32_t nextTime = 0;       // local seconds of the next anniversary opening, 0 none
        std::string title;
        std::string desc;
        std::string imageSmall;
        std::string imageBig;
        uint32_t titleIndex[3] = {0, 0, 0};

        // Not registered: closed. Anniversary: draws left and its opening time reached.
        // Otherwise: a total count left.
        bool isOpen() const;
        bool isEvent() const { return event != 0; }
        bool isAnniversary() const { return anniversary == 1; }
        bool isRegistered() const { return registered; }
        bool isItemPet(int itemIdx) const;
        uint32_t getItemGroup(int itemIdx) const;   // 0 for an unknown prize

        // A prize's name and picture. For a pet prize the refer key picks the entry of its
        // list, 0 a random one (keys assumed 1..n; each call draws anew). Empty text / null
        // when there is no such prize or entry.
        std::string getItemName(int itemIdx, int index) const;
        eng::SpriteFrame* getItemImage(int itemIdx, int index) const;
        std::string getItemNameFromRefer(int itemIdx, int index) const;
        std::string getItemNameFromRandomRefer(int itemIdx) const;
        eng::SpriteFrame* getItemImageFromRefer(int itemIdx, int index) const;
        eng::SpriteFrame* getItemImageFromRandomRefer(int itemIdx) const;

    private:
        const sItem* item(int itemIdx) const;
        const sReferItem* refer(const sItem& prize, int index) const;
        const sReferItem* randomRefer(const sItem& prize) const;
    };

    // --- service and loading ---
    static bool IsService() { return false; }
    // Once, when the connect scene sets up the data tables: reads the machine table from the
    // game-data archive while the service is on; does nothing otherwise.
    void init();
    // Replaces the table with the one in the file's JSON text. A text that is not a JSON
    // object leaves the table empty (logged). Of entries with the same key the first is kept.
    void loadTable(const std::string& text);
    void loadTable(const Json::Value& root);
    // Reads the table file from the game-data archive into loadTable; false (table left as it
    // was) when the archive has no such member.
    bool loadArchiveTable();

    // --- server state ---
    // The detail of a "gachaInfo" reply: without "gachaAllLimitCount" nothing changes;
    // otherwise each known machine takes its member's offer (or is unregistered when it has
    // none) and the event mark is cleared.
    void setGachaInfo(const Json::Value& detail);
    // One machine's offer object of a reply ("gachaInfo" member or "gacha" reply).
    static void applyOffer(sGachaInfo& info, const Json::Value& offer);
    // A server time of the offer ("nextTime" with its "now") on the device clock.
    static uint32_t toLocalTime(uint32_t serverTime, const Json::Value& offer);

    // --- queries ---
    sGachaInfo* getGachaInfo(const std::string& name);
    const sGachaInfo* getGachaInfo(const std::string& name) const;
    const std::vector<std::string>& getGachaNames() const { return m_names; }
    bool isAnyGachaOpen() const;
    bool isAnyGachaEvent() const;
    std::string getOpenGachaName() const;

    bool isGachaNew() const { return m_newShow; }
    bool getShopOpen() const { return m_shopOpen; }
    void setEventShow(bool flag) { m_eventShow = flag; }
    void setNewShow(bool flag) { m_newShow = flag; }
    void setShopOpen(bool flag) { m_shopOpen = flag; }
    bool isEventShow() const { return m_eventShow; }
    bool isNewShow() const { return m_newShow; }

    // Table, offers and marks back to the start state (tests).
    void clear();

private:
    std::vector<std::string> m_names;
    std::map<std::string, sGachaInfo> m_machines;
    bool m_newShow = false;
    bool m_eventShow = false;
    bool m_shopOpen = false;
};

extern cGachaData g_gacha;
