// Every file the code names is there, so no screen logs a missing file: the path literals of the
// sources and the paths their patterns make (a table), looked up where the library looks (the
// packaged Resources/ folder, any localized title folder for the title files, the game-data
// archive's sources by file name, the content server's static pages). Character files carry the
// timelines the games and the item screen run; each game's how-to page file carries its pages.
#include "Classes/GameUI/cGameTutorialLayer.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kRoot = ZUNK_SOURCE_DIR;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

Json::Value readJson(const std::string& relative) {
    Json::Value value;
    std::istringstream in(readText(kRoot + "/" + relative));
    Json::CharReaderBuilder builder;
    std::string errors;
    if (!Json::parseFromStream(builder, in, &value, &errors)) ADD_FAILURE() << relative << ": " << errors;
    return value;
}

// The game-data sources by file name; a source the pack turns into another member counts as it.
std::set<std::string> gameDataMembers() {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(kRoot + "/data/gamedata"))
        if (e.is_regular_file()) names.insert(e.path().filename().string());
    if (names.count("cn_pattern.json")) names.insert("cn_pattern.bin");
    return names;
}

bool shipped(const std::string& path) {
    static const std::set<std::string> members = gameDataMembers();
    if (path.rfind("gamedata/", 0) == 0) return members.count(fs::path(path).filename().string()) > 0;
    if (fs::is_regular_file(kRoot + "/Resources/" + path)) return true;
    if (fs::is_regular_file(kRoot + "/data/static/" + path)) return true;
    for (const auto& e : fs::directory_iterator(kRoot + "/Resources"))
        if (e.is_directory() && e.path().filename().string().rfind("title_", 0) == 0 &&
            fs::is_regular_file(e.path() / path))
            return true;
    return false;
}

// Looked up quietly by design: the bitmap fonts, the optional sheet variants and the particle
// files, whose absence the engine answers with its built-in stand-ins.
bool optionalByDesign(const std::string& path) {
    static const std::regex optional(R"(^(font/.*\.fnt|game_tps_opt_x/.*\.plist|particle/.*\.plist)$)");
    return std::regex_match(path, optional);
}

std::vector<std::string> timelineNames(const std::string& relative) {
    std::vector<std::string> names;
    const Json::Value doc = readJson(relative);
    for (const Json::Value& t : doc["timelines"]) names.push_back(t["name"].asString());
    return names;
}

std::string missingOf(const std::vector<std::string>& have, const std::vector<std::string>& want) {
    std::string out;
    for (const std::string& w : want)
        if (std::find(have.begin(), have.end(), w) == have.end()) out += " " + w;
    return out;
}

} // namespace

TEST(ResourcePaths, EveryPathLiteralOfTheSourcesIsShipped) {
    static const std::regex literal(
        R"re("([A-Za-z0-9_\-]+(?:/[A-Za-z0-9_\-.]+)+\.(?:ccbi|plist|png|jpg|json|csv|fnt|tmx|bin|txt))")re");
    std::set<std::string> paths;
    for (const char* folder : {"Classes", "jni"}) {
        for (const auto& e : fs::recursive_directory_iterator(kRoot + "/" + folder)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string text = readText(e.path());
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
                paths.insert((*it)[1].str());
        }
    }
    ASSERT_GT(paths.size(), 300u) << "the scan found too few paths to be reading the sources";
    for (const std::string& p : paths) {
        if (!optionalByDesign(p)) {
            EXPECT_TRUE(shipped(p)) << p;
        }
    }
}

TEST(ResourcePaths, ThePathsThePatternsMakeAreShipped) {
    const Json::Value catalogue = readJson("data/server/notification.json")["client-item-script"];
    const Json::Value pets = readJson("data/gamedata/common/s_petscript.json");
    struct Pattern {
        const char* format;
        std::vector<int> numbers;
    };
    std::vector<int> tips{1, 2, 3, 4};
    std::vector<int> onSale, figures;
    for (const Json::Value& c : catalogue["character"]) {
        const int code = c["title"].asInt();
        figures.push_back(code);
        for (const Json::Value& costume : c["costume"]) figures.push_back(costume.asInt());
        const bool priced = c["coin-price"].asInt() > 0 || c["milk-price"].asInt() > 0 || c["won-price"].asInt() > 0;
        if (c["show"].asBool() && priced) onSale.push_back(code);
    }
    const std::vector<Pattern> patterns = {
        {"lb_ccb/tip_0%d.ccbi", tips},
        {"lb_ccb/shop_character_%03d.ccbi", onSale},
        {"pc_ccb/pc_%03d.ccbi", figures},
        {"pc_ccb/pc_fly_%03d.ccbi", figures},
        {"pc_ccb/pc_sky_%03d.ccbi", figures},
        {"pc_ccb/pc_basket_%03d.ccbi", figures},
        {"pc_ccb/pc_heading_%03d.ccbi", figures},
        {"pc_ccb/pc_clay_%03d.ccbi", figures},
        {"pc_ccb/pc_pigu_%03d.ccbi", figures},
    };
    for (const Pattern& p : patterns)
        for (int n : p.numbers) {
            char path[96];
            std::snprintf(path, sizeof path, p.format, n);
            EXPECT_TRUE(shipped(path)) << path;
        }

    // The pets' part sheets by their index ranges, and each pet's picture in the lobby's pet sheet.
    int first = 1;
    for (const Json::Value& range : pets["Plist"]) {
        char path[64];
        std::snprintf(path, sizeof path, "pet_tps/pet%03d_%03d.plist", first, range["range"].asInt());
        EXPECT_TRUE(shipped(path)) << path;
        first = range["range"].asInt() + 1;
    }
    const Json::Value sheet = readJson("Resources/lb_tps/lb_mini_pet.plist");
    const Json::Value& mini = sheet["frames"];
    for (const Json::Value& pet : pets["Pet"]) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "mini_pet_%03d.png", pet["PetIndex"].asInt());
        EXPECT_TRUE(mini.isMember(frame)) << frame;
    }
}

TEST(ResourcePaths, EveryGamesHowToPagesHaveTheirFileAndTimelines) {
    for (int type = 1; type <= 40; ++type) {
        const cGameTutorialLayer::sPages pages = cGameTutorialLayer::pagesOf(type);
        ASSERT_TRUE(shipped(pages.file)) << "game " << type << ": " << pages.file;
        std::vector<std::string> want(pages.animations.begin(), pages.animations.end());
        EXPECT_EQ(missingOf(timelineNames(std::string("Resources/") + pages.file), want), "")
            << "game " << type << ": " << pages.file;
    }
}

TEST(ResourcePaths, CharacterFilesHaveTheTimelinesTheGamesAndTheItemScreenRun) {
    // The rhythm game, the path-chain shooter, the bubble games, the match-3 games, the cannon and the trampoline
    // run these on the round's character; the item screen runs the condition and bonus ones.
    const std::vector<std::string> round = {
        "rhythm_default", "rhythm_good",  "rhythm_left",    "rhythm_right",  "rhythm_fail",  "line_default",
        "line_default_fever", "line_fever", "line_shoot",   "line_miss",     "line_reload",  "bubble_default",
        "bubble_fever",   "puzzle_default", "puzzle_fever", "puzzle_throw",  "puzzle_miss",  "puzzle_smile",
        "puzzle_clear",   "cannon_default", "cannon_shoot", "bangbang_down", "bangbang_up", "bangbang_top",
        "bangbang_fever_down", "bangbang_fever_up", "bangbang_fever_top", "bangbang_goodjump", "water_default", "water_good"};
    const std::vector<std::string> item = {"condition_basic", "gotcha_bonus_1", "gotcha_bonus_2", "gotcha_bonus_3"};
    static const std::regex figure(R"(^pc_[0-9]{3}\.ccbi$)"), condition(R"(^pc_condition_[0-9]+\.ccbi$)");
    int figures = 0, conditions = 0;
    for (const auto& e : fs::directory_iterator(kRoot + "/Resources/pc_ccb")) {
        const std::string name = e.path().filename().string();
        if (std::regex_match(name, figure)) {
            ++figures;
            EXPECT_EQ(missingOf(timelineNames("Resources/pc_ccb/" + name), round), "") << name;
        } else if (std::regex_match(name, condition)) {
            ++conditions;
            EXPECT_EQ(missingOf(timelineNames("Resources/pc_ccb/" + name), item), "") << name;
        }
    }
    EXPECT_GT(figures, 0);
    EXPECT_GT(conditions, 0);
}
