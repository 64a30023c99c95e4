// Every text of every language's tables takes the arguments its callers pass, and the texts that
// a locale rule fills (other argument kinds or another order than English) read right in that
// locale. The tables are read from the game-data sources the pack turns into each archive.
#include "Classes/core/VUMPString.h"
#include "Classes/core/cTextFormat.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The argument kinds the callers pass to a text: 'd' an integer, 's' a text, 'f' a real.
struct Kinds {
    int id;
    const char* kinds;
};

// Filled the same way in every locale (the English table's conversions are the callers').
const Kinds kUI[] = {
    {0, "s"}, {1, "s"}, {2, "s"}, {7, "s"}, {12, "d"}, {13, "d"}, {16, "s"}, {17, "s"}, {20, "dd"},
    {21, "dd"}, {27, "s"}, {33, "d"}, {35, "dd"}, {36, "d"}, {37, "dd"}, {38, "d"}, {39, "sd"},
    {40, "s"}, {45, "d"}, {46, "d"}, {56, "d"}, {79, "d"}, {80, "d"}, {81, "s"}, {85, "d"}, {86, "dd"},
    {87, "d"}, {89, "s"}, {92, "fs"}, {100, "ss"}, {102, "ss"}, {104, "ss"}, {106, "d"}, {107, "sd"},
    {108, "s"}, {124, "s"}, {125, "d"}, {128, "ss"}, {131, "d"}, {152, "dd"}, {158, "s"}, {159, "s"},
    {160, "s"}, {161, "s"}, {162, "ss"}, {163, "sdd"}, {168, "ssd"}, {169, "d"}, {172, "s"},
    {173, "ss"}, {175, "sdd"}, {176, "ss"}, {177, "ss"}, {178, "ss"}, {179, "ss"}, {180, "ss"},
    {181, "d"}, {183, "d"}, {184, "ss"}, {185, "ds"}, {190, "ds"}, {193, "ds"}, {195, "ss"}, {200, "s"},
    {201, "ss"}, {202, "s"}, {205, "sd"}, {207, "dd"}, {209, "d"}, {215, "dd"}, {216, "dd"}, {217, "s"},
    {218, "ds"}, {219, "s"}, {220, "sd"}, {222, "d"}, {226, "sd"}, {229, "s"}, {234, "sdd"},
    {235, "ssdd"}, {249, "d"}, {250, "d"}, {253, "s"}, {254, "s"}, {255, "d"}, {256, "s"}, {257, "d"},
    {258, "sd"}, {266, "d"}, {267, "s"}, {269, "sd"}, {270, "d"}, {272, "s"}, {274, "s"}, {275, "s"},
    {276, "s"}, {277, "s"}, {278, "s"}, {279, "s"}, {280, "s"}, {283, "s"}, {284, "ss"}, {285, "s"},
    {286, "ss"}, {289, "s"}, {290, "s"}, {291, "d"}, {317, "s"}, {319, "sd"}, {320, "d"}, {321, "d"},
    {324, "sds"}, {325, "sds"}, {326, "ds"}, {328, "s"}, {329, "s"}, {331, "s"}, {334, "d"}, {340, "ds"}, {342, "d"},
    {349, "s"}, {352, "dd"}, {355, "dddd"}, {356, "ssd"}, {357, "ssd"}, {363, "s"}, {365, "s"}, {367, "ss"}, {368, "ss"}, {372, "dd"}, {374, "sd"},
    {375, "s"}, {394, "d"}, {395, "d"}, {396, "sd"}, {404, "ds"}, {417, "ddd"}, {418, "s"}, {419, "s"},
    {424, "dddd"}, {425, "ddd"}, {457, "d"}, {463, "dd"}, {464, "dd"}, {465, "dd"}, {466, "ds"},
    {469, "s"}, {473, "d"}, {474, "d"}, {475, "d"}, {476, "d"}, {477, "d"}, {481, "d"}, {486, "d"},
    {491, "s"}, {494, "d"}, {496, "d"}, {497, "d"}, {498, "d"}, {499, "d"}, {500, "dd"}, {505, "d"}, {506, "d"},
    {507, "d"}, {508, "d"}, {509, "ds"}, {511, "d"}, {513, "s"}, {514, "d"}, {515, "s"}, {516, "s"}, {519, "sdsdd"}, {520, "d"},
    {521, "ss"}, {522, "s"}, {523, "s"}, {532, "s"}, {533, "s"}, {534, "s"}, {535, "s"}, {545, "d"},
    {547, "d"}, {554, "s"}, {555, "s"}, {566, "s"}, {567, "sd"}, {569, "sdsd"}, {572, "d"}, {573, "s"},
    {574, "d"}, {575, "d"}, {578, "s"}, {579, "s"}, {580, "s"}, {581, "d"}, {582, "d"}, {583, "d"},
    {584, "sd"}, {585, "s"}, {588, "ds"}, {589, "s"}, {590, "d"}, {595, "d"}, {597, "s"}, {614, "dddd"},
    {615, "ddd"}, {616, "ddd"}, {617, "ddd"}, {619, "dd"}, {620, "d"}, {621, "d"}, {622, "d"},
    {624, "dd"}, {625, "s"}, {630, "ddd"}, {631, "ddd"}, {632, "ddd"}, {633, "ddd"}, {634, "sdd"},
    {637, "d"}, {639, "d"}, {640, "d"}, {654, "d"}, {655, "d"}, {656, "s"}, {658, "d"}, {659, "d"},
    {660, "d"}, {662, "d"}, {666, "d"}, {668, "d"}, {669, "ss"}, {671, "d"}, {672, "s"}, {673, "d"},
    {678, "d"}, {689, "ds"}, {690, "sd"}, {691, "s"}, {692, "d"}, {694, "d"},
};
const Kinds kPet[] = {
    {0, "dd"}, {5, "sd"}, {6, "dd"}, {7, "sd"}, {9, "dd"}, {10, "d"}, {11, "d"}, {16, "s"},
    {17, "d"}, {18, "s"}, {20, "d"},
};
const Kinds kMission[] = {
    {11, "d"}, {12, "d"}, {16, "d"}, {17, "d"}, {25, "s"}, {26, "s"}, {28, "sd"}, {29, "s"},
    {30, "s"}, {31, "s"}, {32, "s"}, {34, "sd"}, {35, "s"}, {40, "s"}, {44, "s"},
};

// Texts whose callers pass other kinds (or another order) outside English, by target locale
// (0 Korean, 1 Japanese, 2 Turkish, 4 Chinese).
struct LocaleKinds {
    int id;
    const char* kinds;
    bool chineseOnly;
};
const LocaleKinds kNotEnglish[] = {
    {86, "dd", false},   // rubies before days
    {326, "sd", false},  // price before the count
    {374, "ds", false},  // coins before the name
    {185, "sd", false},  // nickname before the coins
    {284, "ss", false},  // game before the score
    {691, "d", false},   // the rank as a number, the table's place tail after it
    {163, "dds", true},  // rubies and price before the nickname
    {567, "ds", true},   // count before the item's name
    {509, "sd", true},   // reward before the rank
    {356, "dsds", false},  // the tournament's number first, the medal last
    {357, "sds", false},   // the medal last
    {369, "d", false},     // the tournament's number
};

struct Language {
    const char* folder;
    int locale;
};
const Language kLanguages[] = {{"kr", 0}, {"jp", 1}, {"tr", 2}, {"en", 3}, {"cn", 4}};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A table as the client reads it. The sources keep the CR LF line ends the client's parser needs:
// the build copies "string.csv" as it stands for the packaged fallback.
VUMPString::Table load(const std::string& lang, const char* file) {
    std::string path = std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/" + lang + "/" + file;
    const std::string text = readFile(path);
    EXPECT_FALSE(text.empty()) << path;
    VUMPString::Table table;
    VUMPString::Parse(reinterpret_cast<const unsigned char*>(text.data()), text.size(), table);
    EXPECT_GT(table.size(), 0u) << path << " has no CR LF lines";
    return table;
}

// Sample values of the kinds: integers 7, 8, 9..., texts "A", "B"..., reals 1.5.
struct Sample {
    std::vector<std::string> texts;
    std::vector<cTextFormat::Arg> args;
    explicit Sample(const std::string& kinds) {
        texts.reserve(kinds.size());
        for (size_t i = 0; i < kinds.size(); ++i) {
            if (kinds[i] == 's') {
                texts.push_back(std::string(1, static_cast<char>('A' + i)));
                args.emplace_back(texts.back());
            } else if (kinds[i] == 'f') {
                args.emplace_back(1.5);
            } else {
                args.emplace_back(static_cast<int>(7 + i));
            }
        }
    }
};

// The text filled with these arguments (the test's tables hold at most five).
std::string fill(const char* text, const std::vector<cTextFormat::Arg>& a, bool* matched) {
    using F = cTextFormat;
    switch (a.size()) {
    case 0: *matched = F::matches(text, {}); return F::formatNamed("test", text, nullptr, {});
    case 1: *matched = F::matches(text, {a[0]}); return F::formatNamed("test", text, nullptr, {a[0]});
    case 2: *matched = F::matches(text, {a[0], a[1]}); return F::formatNamed("test", text, nullptr, {a[0], a[1]});
    case 3:
        *matched = F::matches(text, {a[0], a[1], a[2]});
        return F::formatNamed("test", text, nullptr, {a[0], a[1], a[2]});
    case 4:
        *matched = F::matches(text, {a[0], a[1], a[2], a[3]});
        return F::formatNamed("test", text, nullptr, {a[0], a[1], a[2], a[3]});
    case 5:
        *matched = F::matches(text, {a[0], a[1], a[2], a[3], a[4]});
        return F::formatNamed("test", text, nullptr, {a[0], a[1], a[2], a[3], a[4]});
    default: *matched = false; return std::string();
    }
}

template <size_t N>
std::map<int, std::string> kindsOf(const Kinds (&table)[N]) {
    std::map<int, std::string> out;
    for (const Kinds& k : table) out[k.id] = k.kinds;
    return out;
}

void checkTable(const std::string& lang, const char* file, const std::map<int, std::string>& kinds) {
    const VUMPString::Table table = load(lang, file);
    for (size_t id = 0; id < table.size(); ++id) {
        auto it = kinds.find(static_cast<int>(id));
        const std::string want = it == kinds.end() ? std::string() : it->second;
        Sample sample(want);
        bool matched = false;
        fill(table[id].c_str(), sample.args, &matched);
        EXPECT_TRUE(matched) << lang << "/" << file << " " << id << " \"" << table[id] << "\" takes (" << want << ")";
    }
}

TEST(TextTables, EveryTextTakesItsCallersArgumentsInEveryLanguage) {
    for (const Language& l : kLanguages) {
        std::map<int, std::string> ui = kindsOf(kUI);
        if (l.locale != 3)
            for (const LocaleKinds& k : kNotEnglish)
                if (!k.chineseOnly || l.locale == 4) ui[k.id] = k.kinds;
        checkTable(l.folder, "string.csv", ui);
        checkTable(l.folder, "s_petstring.txt", kindsOf(kPet));
        checkTable(l.folder, "s_mission.txt", kindsOf(kMission));
        checkTable(l.folder, "s_dailymission.txt", {});
        checkTable(l.folder, "s_tutorial.txt", {});
    }
}

TEST(TextTables, TheTablesOfOtherLanguagesAreTheirOwn) {
    const VUMPString::Table en = load("en", "string.csv");
    for (const Language& l : kLanguages) {
        if (l.locale == 3) continue;
        const VUMPString::Table own = load(l.folder, "string.csv");
        ASSERT_EQ(own.size(), en.size()) << l.folder;
        int same = 0, filled = 0;
        for (size_t i = 0; i < en.size(); ++i) {
            // A row is empty in one language exactly when it is empty in English.
            EXPECT_EQ(own[i].empty(), en[i].empty()) << l.folder << " " << i;
            if (en[i].empty()) continue;
            ++filled;
            // Signs, numbers and the game's name read alike; the sentences do not.
            if (own[i] == en[i] && en[i].find(' ') != std::string::npos) ++same;
        }
        EXPECT_LT(same, filled / 20) << l.folder << ": " << same << " of " << filled << " rows are the English text";
    }
}

// The texts a locale rule fills, read as each locale's player sees them, with the arguments in
// the order the callers pass them there.
struct Reading {
    const char* folder;
    std::string rankLine;     // last week's place 2 (the congratulation)
    std::string unlimited;    // 7 days for 30 rubies
    std::string todayScore;   // score 10 (x 10,000) in "Mole Zunk"
    std::string gift;         // 50 coins from "Bo"
    std::string period;       // ends month 3, day 14, weekday name, 09:05
};

TEST(TextTables, LocaleFormedTextsReadRightInEachLocale) {
    const Reading readings[] = {
        {"kr", "지난주 랭킹 2위를 차지했어요!", "루비 30개로 7일 동안 하트 무제한을 받을까요?",
         "Mole Zunk에서 100,000점 달성하기", "Bo님에게서 50코인!", "이벤트 종료 3월 14일 (화) 09:05"},
        {"jp", "先週のランキングで2位！", "ルビー30個で7日間ハート無制限にしますか？", "Mole Zunkで100,000点を取ろう",
         "Boさんから50コイン！", "イベント終了 3月14日(火) 09:05"},
        {"tr", "Geçen hafta sıralamada 2. oldun!", "30 yakut karşılığında 7 gün sınırsız kalp alınsın mı?",
         "Mole Zunk oyununda 100.000 puan yap", "Bo adlı arkadaşından 50 jeton!", "Etkinlik bitişi: 3. ayın 14. günü (Sal) 09:05"},
        {"cn", "上周排名第2名！", "花费30颗红宝石获得7天无限爱心吗？", "在Mole Zunk中得到100,000分", "来自Bo的50金币！",
         "活动结束 3月14日（二）09:05"},
        {"en", "You finished 2nd last week!", "Get 7 days of unlimited hearts for 30 rubies?",
         "Score 100,000 points in Mole Zunk", "50 coins from Bo!", "Event ends Mar 14 (Tue) 09:05"},
    };
    for (const Reading& r : readings) {
        const VUMPString::Table t = load(r.folder, "string.csv");
        const bool english = std::string(r.folder) == "en";
        auto at = [&](int n) { return t[static_cast<size_t>(n)].c_str(); };
        auto weekday = [&](int i) {
            std::string list = at(517);
            for (int k = 0; k < i; ++k) list = list.substr(list.find(',') + 1);
            return list.substr(0, list.find(','));
        };
        auto month = [&](int m) {
            std::string list = at(518);
            for (int k = 1; k < m; ++k) list = list.substr(list.find(',') + 1);
            return list.substr(0, list.find(','));
        };
        SCOPED_TRACE(r.folder);
        if (english) {
            EXPECT_EQ(cTextFormat::formatText(at(691), "2nd"), r.rankLine);
            EXPECT_EQ(cTextFormat::formatText(at(86), 7, 30), r.unlimited);
            EXPECT_EQ(cTextFormat::formatText(at(284), "10", "Mole Zunk"), r.todayScore);
            EXPECT_EQ(cTextFormat::formatText(at(185), 50, "Bo"), r.gift);
            EXPECT_EQ(cTextFormat::formatText(at(519), month(3), 14, weekday(2), 9, 5), r.period);
        } else {
            EXPECT_EQ(cTextFormat::formatText(at(691), 2) + at(665), r.rankLine);
            EXPECT_EQ(cTextFormat::formatText(at(86), 30, 7), r.unlimited);
            EXPECT_EQ(cTextFormat::formatText(at(284), "Mole Zunk", "10"), r.todayScore);
            EXPECT_EQ(cTextFormat::formatText(at(185), "Bo", 50), r.gift);
            EXPECT_EQ(cTextFormat::formatText(at(519), std::string("3"), 14, weekday(2), 9, 5), r.period);
        }
        // The brag texts: the friend's name where the sentence puts it, the reward a number.
        EXPECT_NE(cTextFormat::formatText(at(159), "Bo").find("Bo"), std::string::npos);
        EXPECT_NE(cTextFormat::formatText(at(669), "Bo", at(670)).find("Bo"), std::string::npos);
        const std::string passed = cTextFormat::formatText(at(672), "Bo") + cTextFormat::formatText(at(673), 300) + at(674);
        EXPECT_NE(passed.find("Bo"), std::string::npos);
        EXPECT_NE(passed.find("300"), std::string::npos);
        EXPECT_EQ(passed.find('%'), std::string::npos) << passed;
    }
}

} // namespace

// The ruby amounts (a combo card's reward, a daily pick's gift, a draw's price, a mission's
// reward) name the currency and read right for one ruby and for several.
TEST(TextTables, RubyAmountsReadRightForOneAndForSeveral) {
    struct Amounts {
        const char* folder;
        const char* one;
        const char* several;
    } amounts[] = {
        {"kr", "루비 1개", "루비 20개"}, {"jp", "ルビー1個", "ルビー20個"}, {"tr", "1 yakut", "20 yakut"},
        {"cn", "1颗红宝石", "20颗红宝石"},   {"en", "Ruby x1", "Ruby x20"},
    };
    for (const Amounts& a : amounts) {
        const VUMPString::Table t = load(a.folder, "string.csv");
        for (int id : {496, 575}) {
            bool matched = false;
            EXPECT_EQ(fill(t[static_cast<size_t>(id)].c_str(), {cTextFormat::Arg(1)}, &matched), a.one) << a.folder << " " << id;
            EXPECT_TRUE(matched);
            EXPECT_EQ(fill(t[static_cast<size_t>(id)].c_str(), {cTextFormat::Arg(20)}, &matched), a.several) << a.folder << " " << id;
        }
    }
}
