// Every file and frame the code names is there, so no screen logs a missing one: the path and frame
// literals of the sources and the paths their patterns make (a table), looked up where the library looks (the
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

// The one list of what the code names but need not ship, each with its reason; everything else
// it names is looked up with a "[missing]" report and must be there.
struct Optional {
    const char* pattern;
    const char* reason;
};
const Optional kOptionalByDesign[] = {
    {R"(^game_tps_opt_x/.*\.plist$)", "a sheet variant for other screen sizes, added quietly over the base sheet"},
    {R"(^pc_001_(dirt_)?face\.png$)", "an example in a comment of the care cat's face swap, not a lookup"},
};

bool optionalByDesign(const std::string& path) {
    for (const Optional& o : kOptionalByDesign)
        if (std::regex_match(path, std::regex(o.pattern))) return true;
    return false;
}

// Every frame name of the sprite sheets under Resources/.
std::set<std::string> sheetFrames() {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(kRoot + "/Resources")) {
        if (!e.is_regular_file() || e.path().extension() != ".plist") continue;
        Json::Value doc;
        std::istringstream in(readText(e.path()));
        Json::CharReaderBuilder builder;
        std::string errors;
        if (!Json::parseFromStream(builder, in, &doc, &errors) || !doc["frames"].isObject()) continue;
        for (const std::string& name : doc["frames"].getMemberNames()) names.insert(name);
    }
    return names;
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

TEST(ResourcePaths, EveryFrameTheCodeNamesIsInASheet) {
    // A frame name alone in a literal ("x.png", no folder): the code asks the frame cache for it.
    static const std::regex literal(R"re("([A-Za-z0-9][A-Za-z0-9_\-]*\.png)")re");
    static const std::regex comment(R"(^\s*//.*$)");
    const std::set<std::string> frames = sheetFrames();
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(kRoot + "/Classes")) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::istringstream lines(readText(e.path()));
        for (std::string line; std::getline(lines, line);) {
            if (std::regex_match(line, comment)) continue;
            for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it)
                names.insert((*it)[1].str());
        }
    }
    ASSERT_GT(names.size(), 200u) << "the scan found too few frame names to be reading the sources";
    // The pictures a timeline post links to are the content server's, not frames.
    const std::set<std::string> posted = {"timeline2.png", "timeline_ranking.png"};
    for (const std::string& name : names) {
        if (posted.count(name)) {
            EXPECT_TRUE(fs::is_regular_file(kRoot + "/data/static/timeline/" + name)) << name;
            continue;
        }
        if (optionalByDesign(name)) continue;
        EXPECT_TRUE(frames.count(name) || shipped(name)) << name;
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
        {"pc_ccb/pc_btnht_%03d.ccbi", figures},
        {"pc_ccb/pc_condition_%02d.ccbi", figures},
        {"pc_ccb/pc_care_%03d.ccbi", figures},
        {"pc_ccb/pc_combo_%03d.ccbi", figures},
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
    // The costume previews the catalogue names, and each figure's picture in the lobby's sheet.
    const std::set<std::string> frames = sheetFrames();
    for (const Json::Value& c : catalogue["character"]) {
        const std::string preview = c["filename"].asString();
        if (preview.empty()) continue;
        EXPECT_TRUE(shipped("event_ccb/" + preview)) << "character " << c["title"].asInt() << ": " << preview;
    }
    // A character with costumes plays the change of each of them from its own change file.
    for (const Json::Value& c : catalogue["character"]) {
        if (c["costume"].empty()) continue;
        char file[64];
        std::snprintf(file, sizeof file, "Resources/lb_ccb/character_change_%03d.ccbi", c["title"].asInt());
        ASSERT_TRUE(fs::is_regular_file(kRoot + "/" + file)) << file;
        std::vector<std::string> changes;
        for (const Json::Value& costume : c["costume"]) {
            char name[24];
            std::snprintf(name, sizeof name, "change%02d", costume.asInt());
            changes.push_back(name);
        }
        EXPECT_EQ(missingOf(timelineNames(file), changes), "") << file;
    }
    for (int n : figures) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "mini_pc_%03d.png", n);
        EXPECT_TRUE(frames.count(frame)) << frame;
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
