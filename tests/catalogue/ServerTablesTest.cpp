// The stand-in server's tables agree with each other: every name the game list uses is a
// listed game, every product and character the starting account names is in the catalogue.
// A designer's slip here would show as a missing game, a price of "empty" or a blank name.
#include "tests/catalogue/CatalogueTestSupport.h"

#include <fstream>
#include <set>
#include <sstream>

using namespace cattest;

namespace {

Json::Value accountTable() {
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/data/server/account.json", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str());
}

std::string withoutRecom(const std::string& s) { return s.compare(0, 5, "recom") == 0 ? s.substr(5) : s; }

} // namespace

TEST(ServerTablesTest, TheGameListNamesListedGames) {
    const Json::Value& g = gameScript();
    std::set<std::string> listed;
    std::set<std::string> all;
    for (Json::ArrayIndex k = 0; k < g["index"].size(); ++k) {
        const std::string name = g["index"][k].asString();
        EXPECT_TRUE(all.insert(name).second) << "twice: " << name;
        if (name.find("hide") == std::string::npos) {
            EXPECT_LE(k + 1, 40u) << name;   // a listed game is a game type of the client
            listed.insert(name);
        }
    }
    EXPECT_EQ(listed.size(), 40u);
    for (const char* key : {"hit", "Puzzle game", "Brain game", "Acction game", "Timing game", "newSub"})
        for (const Json::Value& v : g[key]) EXPECT_EQ(listed.count(withoutRecom(v.asString())), 1u) << key << " " << v;
    for (const char* key : {"new", "new2"}) EXPECT_EQ(listed.count(g[key].asString()), 1u) << key;
    for (const Json::Value& e : g["superItem"]) EXPECT_EQ(listed.count(e["name"].asString()), 1u) << e["name"];
    // The hit category is what the folded grid shows above its more button: two rows of two
    // cells at most, or the button lies out of view. The four kinds share every game out.
    EXPECT_GE(g["hit"].size(), 1u);
    EXPECT_LE(g["hit"].size(), 4u);
    std::multiset<std::string> kinds;
    for (const char* key : {"Puzzle game", "Brain game", "Acction game", "Timing game"})
        for (const Json::Value& v : g[key]) kinds.insert(withoutRecom(v.asString()));
    EXPECT_EQ(kinds, std::multiset<std::string>(listed.begin(), listed.end()));
}

TEST(ServerTablesTest, TheCatalogueAndTheStartingAccountAgree) {
    const Json::Value& c = itemScript();
    std::set<uint32_t> characters, items;
    for (const Json::Value& e : c["character"]) EXPECT_TRUE(characters.insert(e["title"].asUInt()).second);
    for (const Json::Value& e : c["item"]) {
        EXPECT_TRUE(items.insert(e["title"].asUInt()).second);
        EXPECT_EQ(characters.count(e["title"].asUInt()), 0u);
    }
    std::set<std::string> priced;
    for (const Json::Value& e : c["purchaseInfo"]["google"]) EXPECT_TRUE(priced.insert(e["sku"].asString()).second);
    for (const Json::Value& e : c["milk"]) EXPECT_EQ(priced.count(e["sku"].asString()), 1u) << e["sku"];
    for (const Json::Value& e : c["character"])
        if (e.isMember("sku")) {
            EXPECT_EQ(priced.count(e["sku"].asString()), 1u) << e["sku"];
        }
    std::set<int> events;
    for (const Json::Value& e : c["event"]) {
        events.insert(e["eventtype"].asInt());
        for (const Json::Value& ch : e["character"])
            if (ch.asUInt() != 0) {
                EXPECT_EQ(characters.count(ch.asUInt()), 1u) << ch;
            }
    }

    const Json::Value a = accountTable();
    EXPECT_EQ(characters.count(a["character"].asUInt()), 1u);
    for (const Json::Value& e : a["charcterlist"]) EXPECT_EQ(characters.count(e["character"].asUInt()), 1u);
    EXPECT_EQ(characters.count(a["free-experience"]["character"].asUInt()), 1u);
    for (const char* sale : {"rubySale", "nbu"})
        for (const Json::Value& p : a[sale]["google"]) EXPECT_EQ(priced.count(p["itemId"].asString()), 1u) << p;
    for (const Json::Value& e : a["todaySaleItems"]) EXPECT_EQ(items.count(e["item_code"].asUInt()), 1u) << e;
    for (const std::string& k : a["inventory"].getMemberNames())
        if (k[0] != 'i') {
            EXPECT_EQ(items.count(static_cast<uint32_t>(std::stoul(k))), 1u) << k;
        }
    for (const Json::Value& e : a["special-purchase-new"]) EXPECT_EQ(events.count(e["eventtype"].asInt()), 1u);
}
