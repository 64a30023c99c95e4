// Each game type's name, its key in the server's game list and its how-to page belong to the game
// that type plays: a name or a page copied from another game reads fine on its own, so the table
// below ties each type to its own page file, its English name and the words a player must read to
// know how that game scores.
#include "Classes/GameUI/cGameTutorialLayer.h"
#include "Classes/core/VUMPString.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One row of the expected values. The texts are compared with what the game and its data files
// give, so a renamed game or a reworded page has to be changed here as well.
struct Game {
    int type;
    const char* key;    // its name in the game list's "index"
    const char* page;   // its how-to file
    const char* name;   // English name
    // Searched for in text that plain() has lowered, so a capital letter here would never match.
    std::vector<const char*> words;  // what its page must say (lower case)
};

// Types 1 to 5 share this file, each with its own child node in it.
const char* const kShared = "gm_etc_ccb/tutorial.ccbi";

const std::vector<Game>& games() {
    // Built on the first call and handed out by reference. Types 7 and 11 have no row, so the
    // checks that walk this table pass over them.
    static const std::vector<Game> rows = {
        {1, "touchzunk", kShared, "Touch Zunk", {"touch the cats", "stone"}},
        {2, "rhythmzunk", kShared, "Rhythm Zunk", {"repeat", "left half", "right half"}},
        {3, "bubblecatch", kShared, "Bubble Catch", {"paddle", "ball", "block"}},
        {4, "zunkjumper", kShared, "Zunk Jumper", {"spring", "lane", "rescue"}},
        {5, "zunkcannon", kShared, "Zunk Cannon", {"cannon", "arc", "rising"}},
        {6, "bubbleshooter", "gm_etc_ccb/tutorial_02.ccbi", "Bubble Shooter", {"aim", "throw", "three or more"}},
        {8, "typingzunk", "gm_etc_ccb/tutorial_typingzunk.ccbi", "Typing Zunk", {"word", "letters"}},
        {9, "notememory", "gm_etc_ccb/tutorial_memoryzunk.ccbi", "Note Memory", {"remember", "note", "any order", "dog"}},
        {10, "trampoline", "gm_etc_ccb/tutorial_bangbangzunk.ccbi", "Trampoline", {"pad", "land", "jump"}},
        {12, "chainshooter", "gm_etc_ccb/tutorial_linezunk.ccbi", "Chain Shooter", {"shoot", "three bubbles", "line"}},
        {13, "towerstack", "gm_etc_ccb/tutorial_towerzunk.ccbi", "Tower Stack", {"drop", "tower"}},
        {14, "groupmatch", "gm_etc_ccb/tutorial_matchzunk.ccbi", "Group Match", {"tap a group", "three or more"}},
        {15, "cardpair", "gm_etc_ccb/tutorial_cardzunk.ccbi", "Card Pair", {"two by two", "same picture"}},
        {16, "mathzunk", "gm_etc_ccb/tutorial_mathzunk.ccbi", "Math Zunk", {"sum", "answer"}},
        {17, "bubblecut", "gm_etc_ccb/tutorial_cutzunk.ccbi", "Bubble Cut", {"swipe", "cut", "poo"}},
        {18, "picturequiz", "gm_etc_ccb/tutorial_grim.ccbi", "Picture Quiz", {"picture", "trees", "key"}},
        {19, "numberorder", "gm_etc_ccb/tutorial_number.ccbi", "Number Order", {"in order", "48"}},
        {20, "stonelink", "gm_etc_ccb/tutorial_dots.ccbi", "Stone Link", {"drag across", "loop"}},
        {21, "clayshot", "gm_etc_ccb/tutorial_clayzunk.ccbi", "Clay Shot", {"clay", "sight", "left or right half"}},
        {22, "sortitout", "gm_etc_ccb/tutorial_recycle.ccbi", "Sort It Out", {"garbage", "bin", "third"}},
        {23, "bubblepit", "gm_etc_ccb/tutorial_zunkdang.ccbi", "Bubble Pit", {"pit", "group of three or more", "pop"}},
        {24, "flowlines", "gm_etc_ccb/tutorial_flow.ccbi", "Flow Lines", {"dot", "same colour", "cross"}},
        {25, "rivercrossing", "gm_etc_ccb/tutorial_river.ccbi", "River Crossing", {"log", "far bank", "jump"}},
        {26, "colorflip", "gm_etc_ccb/tutorial_changezunk.ccbi", "Color Flip", {"other colour", "one colour"}},
        {27, "homerun", "gm_etc_ccb/tutorial_hitzunk.ccbi", "Home Run", {"swing", "home run", "foul"}},
        {28, "cloudladder", "gm_etc_ccb/tutorial_sky.ccbi", "Cloud Ladder", {"ladder", "jump one", "two"}},
        {29, "catchandtoss", "gm_etc_ccb/tutorial_catchzunk.ccbi", "Catch and Toss", {"paddle", "ball", "block"}},
        {30, "cardslide", "gm_etc_ccb/tutorial_moa.ccbi", "Card Slide", {"swap", "connected group"}},
        {31, "chainblaster", "gm_etc_ccb/tutorial_linezunk2.ccbi", "Chain Blaster", {"chain", "aim", "bursts again"}},
        {32, "baskettoss", "gm_etc_ccb/tutorial_basketzunk.ccbi", "Basket Toss", {"lane", "basket", "toss"}},
        {33, "matchthree", "gm_etc_ccb/tutorial_puzzle2.ccbi", "Match Three", {"neighbour", "three or more", "bombs"}},
        {34, "molezunk", "gm_etc_ccb/tutorial_mouse.ccbi", "Mole Zunk", {"moles", "red one", "big hole"}},
        {35, "blockescape", "gm_etc_ccb/tutorial_escape.ccbi", "Block Escape", {"red block", "exit", "moves"}},
        {36, "watertank", "gm_etc_ccb/tutorial_water.ccbi", "Water Tank", {"pump", "mermaid's cup", "crab"}},
        {37, "headerzunk", "gm_etc_ccb/tutorial_heading.ccbi", "Header Zunk", {"drag", "under the ball", "ground"}},
        {38, "dodgeball", "gm_etc_ccb/tutorial_pigu.ccbi", "Dodgeball", {"aim at the dogs", "support cat", "baby dog"}},
        {39, "flyzunk", "gm_etc_ccb/tutorial_fly.ccbi", "Fly Zunk", {"steer", "lanes", "obstacles"}},
        {40, "tileconnect", "gm_etc_ccb/tutorial_block.ccbi", "Tile Connect", {"matching tiles", "two turns"}},
    };
    return rows;
}

std::string readFile(const std::string& path) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
    // which readJson() then reports as a parse error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Json::Value readJson(const std::string& relative) {
    Json::Value value;
    // Paths start at the source directory, so the tests do not depend on the directory they are
    // run from.
    std::istringstream in(readFile(std::string(ZUNK_SOURCE_DIR) + "/" + relative));
    Json::CharReaderBuilder builder;
    std::string errors;
    // ADD_FAILURE marks the test as failed without leaving the function, which an ASSERT could not
    // do here because the function returns a value. The caller goes on with whatever was parsed,
    // and its own checks have to cope with that.
    if (!Json::parseFromStream(builder, in, &value, &errors)) ADD_FAILURE() << relative << ": " << errors;
    return value;
}

VUMPString::Table strings(const std::string& lang) {
    const std::string text = readFile(std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/" + lang + "/string.csv");
    VUMPString::Table table;
    // Uses the parser of VUMPString itself, so a string id picks the same entry here as in any
    // table that parser fills.
    VUMPString::Parse(reinterpret_cast<const unsigned char*>(text.data()), text.size(), table);
    return table;
}

// Lower case, every line break a space: the pages break their sentences where the panel ends.
std::string plain(std::string s) {
    // The parameter is unsigned because tolower() is undefined for negative values, and the bytes
    // of non-ASCII UTF-8 letters are negative where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
        return c == '\n' ? ' ' : static_cast<char>(std::tolower(c));
    });
    return s;
}

// The texts a node shows, its own and its children's; the title label's text apart.
void collect(const Json::Value& node, std::string* all, std::vector<std::string>* titles) {
    // The line break added after each text keeps neighbouring labels apart: "tap" and "a group"
    // become "tap a group" after plain(), not "tapa group". A title goes into both outputs, so its
    // words count as part of the page too.
    if (node.isMember("text") && node["text"].isString()) {
        *all += node["text"].asString() + "\n";
        if (node["name"].asString() == "title") titles->push_back(node["text"].asString());
    }
    // A node without children gives a null value here, which iterates as empty and ends the
    // recursion.
    for (const Json::Value& child : node["children"]) collect(child, all, titles);
}

// The part of a page file one game shows: in the shared file the child tagged 1000 + type only.
const Json::Value* ownPart(const Json::Value& root, int type, bool shared) {
    // The result points into root, so the caller has to keep the document alive while using it.
    if (!shared) return &root;
    for (const Json::Value& child : root["children"])
        if (child["tag"].isInt() && child["tag"].asInt() == 1000 + type) return &child;
    return nullptr;
}

} // namespace

TEST(GameNames, EveryTypeHasItsOwnNameInEveryLanguageAndItsOwnKey) {
    // Copied out on purpose: the document is a temporary that dies at the end of this statement,
    // and a reference into it would dangle.
    const Json::Value index = readJson("data/server/notification.json")["client-game-script"]["index"];
    const VUMPString::Table en = strings("en");
    for (const Game& g : games()) {
        SCOPED_TRACE(g.type);
        // Types count from 1 and the list from 0, so type 14 is entry 13. The size is checked
        // before the entry is read.
        ASSERT_LT(static_cast<Json::ArrayIndex>(g.type - 1), index.size());
        EXPECT_EQ(index[g.type - 1].asString(), g.key);
        const int id = cMainmenuLayer::getGameNameString(g.type);
        // Has to stop the test here: a negative id cast to size_t would become a huge index.
        ASSERT_GE(id, 0);
        EXPECT_EQ(en[static_cast<size_t>(id)], g.name);
    }
    // Two types under one name (or key) mean one of them carries another game's: every name of
    // the forty, in each language, and every key is its type's alone.
    std::set<std::string> keys;
    // insert() reports false in second when the key is already there. This walks the whole list,
    // including the entries for types without a row above.
    for (const Json::Value& k : index) EXPECT_TRUE(keys.insert(k.asString()).second) << k.asString();
    for (const char* lang : {"en", "kr", "jp", "cn", "tr"}) {
        const VUMPString::Table table = strings(lang);
        std::map<std::string, int> owner;
        // Runs over the type numbers and not over games(), so types 7 and 11 are covered as well.
        for (int type = 1; type <= 40; ++type) {
            const std::string name = table[static_cast<size_t>(cMainmenuLayer::getGameNameString(type))];
            EXPECT_FALSE(name.empty()) << lang << " game " << type;
            // emplace() leaves an existing entry alone, so on a clash seen.first still holds the
            // earlier type and the message can name both.
            auto seen = owner.emplace(name, type);
            EXPECT_TRUE(seen.second) << lang << ": games " << seen.first->second << " and " << type << " are both \"" << name << "\"";
        }
    }
}

TEST(GameNames, EveryHowToPageIsItsGamesOwn) {
    std::map<std::string, int> fileOwner;
    for (const Game& g : games()) {
        SCOPED_TRACE(g.type);
        const cGameTutorialLayer::sPages pages = cGameTutorialLayer::pagesOf(g.type);
        ASSERT_EQ(std::string(pages.file), g.page);
        // Building a std::string compares the characters; two plain char pointers would compare
        // addresses.
        EXPECT_EQ(pages.shared, g.page == std::string(kShared));
        // The shared file belongs to five types by design, so just the separate files must have a
        // single owner.
        if (!pages.shared) {
            auto seen = fileOwner.emplace(g.page, g.type);
            EXPECT_TRUE(seen.second) << g.page << " is game " << seen.first->second << "'s too";
        }
        const Json::Value doc = readJson(std::string("Resources/") + g.page);
        const Json::Value* part = ownPart(doc["root"], g.type, pages.shared);
        // Stops before the null pointer is used below; the message gives the tag that was looked
        // for.
        ASSERT_NE(part, nullptr) << "no page tagged " << 1000 + g.type;
        std::string text;
        std::vector<std::string> titles;
        collect(*part, &text, &titles);
        // Each title label found in the part has to show the English name exactly, capitals
        // included.
        for (const std::string& title : titles) EXPECT_EQ(title, g.name) << g.page;
        const std::string said = plain(text);
        // A plain substring search, so "block" is also found in "blocks". A phrase that the page
        // breaks over two lines still matches, because plain() has turned the break into a space.
        for (const char* word : g.words) EXPECT_NE(said.find(word), std::string::npos) << g.page << " lacks \"" << word << "\":\n" << text;
        for (const Game& other : games()) {
            if (other.type == g.type) continue;
            // Names are searched for as substrings too, so a new game's name must not occur inside
            // another page's text or title: a game named "Cannon" would fail on the page of "Zunk
            // Cannon".
            EXPECT_EQ(said.find(plain(other.name)), std::string::npos) << g.page << " names game " << other.type << ", " << other.name;
        }
    }
}
