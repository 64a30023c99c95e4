// Every text of every language's tables takes the arguments its callers pass, and the texts that
// a locale rule fills (other argument kinds or another order than English) read right in that
// locale. The tables are read from the game-data sources the pack turns into each archive.
#include "tests/texts/TextTables.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

using texttest::fill;
using texttest::load;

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
    {422, "d"}, {423, "s"}, {424, "dddd"}, {425, "ddd"}, {457, "d"}, {463, "dd"}, {464, "dd"}, {465, "dd"}, {466, "ds"},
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
    {678, "d"}, {689, "ds"}, {690, "sd"}, {691, "s"}, {692, "d"}, {694, "d"}, {706, "d"}, {708, "s"}, {718, "d"},
};
const Kinds kPet[] = {
    {0, "dd"}, {5, "sd"}, {6, "dd"}, {7, "sd"}, {9, "dd"}, {10, "d"}, {11, "d"}, {16, "s"},
    {17, "d"}, {18, "s"}, {20, "d"}, {21, "d"}, {22, "dd"}, {23, "d"},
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

// The date texts: each language writes the month by its name or its number, before or after the
// day (cLocaleFormat reads which from the text), so any of these kinds is the callers'.
const std::map<int, std::vector<std::string>> kDates = {
    {355, {"sdsd", "dsds", "dddd"}},          // a period: two dates
    {519, {"sdsdd", "dssdd", "ddsdd"}},       // a date, the weekday's name, the hour and minute
};

struct Language {
    const char* folder;
    int locale;
};
const Language kLanguages[] = {{"kr", 0}, {"jp", 1}, {"tr", 2}, {"en", 3}, {"cn", 4}};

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
        std::vector<std::string> forms = {want};
        const auto date = kDates.find(static_cast<int>(id));
        if (std::string(file) == "string.csv" && date != kDates.end()) forms = date->second;
        bool matched = false;
        for (const std::string& form : forms) matched = matched || texttest::takes(table[id].c_str(), Sample(form).args);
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
    std::string period;       // ends 14 March, its weekday's name, 09:05
};

TEST(TextTables, LocaleFormedTextsReadRightInEachLocale) {
    const Reading readings[] = {
        {"kr", "지난주 랭킹 2위를 차지했어요!", "루비 30개로 7일 동안 하트 무제한을 받을까요?",
         "Mole Zunk에서 100,000점 달성하기", "Bo님에게서 50코인!", "이벤트 종료 3월 14일 (화) 09:05"},
        {"jp", "先週のランキングで2位！", "ルビー30個で7日間ハート無制限にしますか？", "Mole Zunkで100,000点を取ろう",
         "Boさんから50コイン！", "イベント終了 3月14日(火) 09:05"},
        {"tr", "Geçen hafta sıralamada 2. oldun!", "30 yakut karşılığında 7 gün sınırsız kalp alınsın mı?",
         "Mole Zunk oyununda 100.000 puan yap", "Bo adlı arkadaşından 50 jeton!", "Etkinlik bitişi: 14 Mart (Sal) 09:05"},
        {"cn", "上周排名第2名！", "花费30颗红宝石获得7天无限爱心吗？", "在Mole Zunk中得到100,000分", "来自Bo的50金币！",
         "活动结束 3月14日（二）09:05"},
        {"en", "You finished 2nd last week!", "Get 7-day unlimited hearts? Price in rubies: 30",
         "Score 100,000 points in Mole Zunk", "Coins: 50, a gift from Bo!", "Event ends Mar 14 (Tue) 09:05"},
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
            // Turkish writes the day before the month's name.
            if (std::string(r.folder) == "tr") EXPECT_EQ(cTextFormat::formatText(at(519), 14, month(3), weekday(2), 9, 5), r.period);
            else EXPECT_EQ(cTextFormat::formatText(at(519), month(3), 14, weekday(2), 9, 5), r.period);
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

// --- English counts ---

// How the counted-text sweep fills a text where it differs from the callers' kinds: 'n' a text
// argument that carries a number (a score or count written out), '1' an integer that is always
// one and '*' one that never is (a text's form for one or for several: the pet's charge line
// picks among its four texts by coins and hours).
const std::map<std::pair<std::string, int>, std::string> kCountKinds = {
    {{"UI", 180}, "sn"}, {{"UI", 184}, "sn"}, {{"UI", 272}, "n"}, {{"UI", 274}, "n"}, {{"UI", 276}, "n"},
    {{"UI", 278}, "n"}, {{"UI", 280}, "n"}, {{"UI", 284}, "ns"}, {{"UI", 285}, "n"}, {{"UI", 286}, "sn"},
    {{"UI", 328}, "n"}, {{"UI", 329}, "n"}, {{"UI", 331}, "n"}, {{"UI", 404}, "dn"}, {{"UI", 554}, "n"},
    {{"UI", 578}, "n"}, {{"pet", 16}, "n"}, {{"pet", 18}, "n"},
    {{"pet", 0}, "**"}, {{"pet", 21}, "*"}, {{"pet", 22}, "1*"}, {{"pet", 23}, "1"},
};

// The nouns a count names, each with its form for one and its form for several; the words that may
// stand between the count and its noun.
const std::map<std::string, std::string> kNouns = {
    {"boast", "boasts"}, {"character", "characters"}, {"coin", "coins"}, {"coupon", "coupons"},
    {"day", "days"}, {"draw", "draws"}, {"friend", "friends"}, {"game", "games"}, {"gift", "gifts"},
    {"heart", "hearts"}, {"hour", "hours"}, {"invitation", "invitations"}, {"item", "items"},
    {"life", "lives"}, {"line", "lines"}, {"medal", "medals"}, {"minute", "minutes"},
    {"mission", "missions"}, {"pet", "pets"}, {"play", "plays"}, {"player", "players"},
    {"point", "points"}, {"reward", "rewards"}, {"round", "rounds"}, {"ruby", "rubies"},
    {"second", "seconds"}, {"time", "times"}, {"week", "weeks"},
};
const char* const kBetween[] = {"more", "bonus", "new", "different", "premium", "extra"};

// What reads wrong in an English text for a count: "1 friends", "2 more coin", "1 ruby have"; an
// empty text when nothing does. A count is a whole number standing alone between blanks (not
// "x1", "#1", "1/5", "10,000" or "1%").
std::string countFault(const std::string& text, const std::string& count) {
    static const std::regex kWord("[A-Za-z]+");
    std::map<std::string, bool> form;   // noun form -> is the form for one
    for (const auto& n : kNouns) {
        form[n.first] = true;
        form[n.second] = false;
    }
    for (size_t at = text.find(count); at != std::string::npos; at = text.find(count, at + 1)) {
        const bool alone = (at == 0 || text[at - 1] == ' ' || text[at - 1] == '(') &&
                           at + count.size() < text.size() && text[at + count.size()] == ' ';
        if (!alone) continue;
        // The words after the count, while they are nouns or the words between.
        std::sregex_iterator w(text.begin() + static_cast<long>(at + count.size()), text.end(), kWord), end;
        std::string head, after;
        for (size_t expected = at + count.size() + 1; w != end; ++w) {
            const size_t pos = at + count.size() + static_cast<size_t>(w->position());
            if (pos != expected) break;   // not the next word after one blank
            const std::string word = w->str();
            const bool between = std::find(std::begin(kBetween), std::end(kBetween), word) != std::end(kBetween);
            if (!between && !form.count(word)) {
                after = word;
                break;
            }
            if (form.count(word)) head = word;
            expected = pos + word.size() + 1;
        }
        if (head.empty()) continue;
        const bool one = count == "1";
        if (form[head] != one) return "\"" + count + " " + head + "\"";
        const bool singularVerb = after == "has" || after == "is" || after == "was";
        const bool pluralVerb = after == "have" || after == "are" || after == "were";
        if ((one && pluralVerb) || (!one && singularVerb)) return "\"" + head + " " + after + "\"";
    }
    return std::string();
}

TEST(TextTables, TheCountRuleFindsWhatReadsWrong) {
    const struct {
        const char* text;
        const char* count;
        bool fault;
    } kCases[] = {
        {"1 friends joined!", "1", true},        {"Collects 150 coins every 1 hours", "1", true},
        {"1 more friends joined", "1", true},    {"1 rubies have been added.", "1", true},
        {"1 ruby have been added.", "1", true}, {"2 bonus coin", "2", true},
        {"You woke up 1 friend!", "1", false},   {"Ruby x1", "1", false},
        {"Coins: 1!", "1", false},               {"Score 10,000 in one round: 1/1 (1%)", "1", false},
        {"I finished #1 in last week's ranking", "1", false}, {"2 hearts are yours", "2", false},
    };
    for (const auto& c : kCases) EXPECT_EQ(!countFault(c.text, c.count).empty(), c.fault) << c.text;
}

// Every English text with a count reads right when its counts are one and when they are two.
TEST(TextTables, EveryEnglishCountReadsRightForOneAndForSeveral) {
    const struct {
        const char* name;
        const char* file;
        std::map<int, std::string> kinds;
    } kTables[] = {{"UI", "string.csv", kindsOf(kUI)},
                   {"pet", "s_petstring.txt", kindsOf(kPet)},
                   {"mission", "s_mission.txt", kindsOf(kMission)}};
    for (const auto& t : kTables) {
        const VUMPString::Table table = load("en", t.file);
        for (const auto& k : t.kinds) {
            const auto special = kCountKinds.find({t.name, k.first});
            const std::string kinds = special != kCountKinds.end() ? special->second : k.second;
            if (kinds.find_first_of("dn1*") == std::string::npos) continue;   // nothing counted
            for (const char* count : {"1", "2"}) {
                std::vector<std::string> texts;
                texts.reserve(kinds.size());
                std::vector<cTextFormat::Arg> args;
                for (char kind : kinds) {
                    if (kind == 'd') args.emplace_back(std::stoi(count));
                    else if (kind == '1') args.emplace_back(1);
                    else if (kind == '*') args.emplace_back(2);
                    else if (kind == 'f') args.emplace_back(1.5);
                    else {
                        texts.push_back(kind == 'n' ? count : "Bo");
                        args.emplace_back(texts.back());
                    }
                }
                bool matched = false;
                const std::string text = fill(table[static_cast<size_t>(k.first)].c_str(), args, &matched);
                ASSERT_TRUE(matched) << t.name << " " << k.first;
                EXPECT_EQ(countFault(text, count), "") << t.name << " " << k.first << ": " << text;
            }
        }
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
