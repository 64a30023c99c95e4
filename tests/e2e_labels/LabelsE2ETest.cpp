// Labels as a player of each language sees them in the running library: Japanese and Chinese
// lines never start with closing punctuation (the demo's walk, every screen dumped before each of
// its taps), and a Turkish lobby's long button titles shrink to their buttons as far as they stay
// readable, while a short one keeps its size.
#include "engine/base/Json.h"
#include "engine/label/TextMeasure.h"
#include "engine/ui/ControlButton.h"
#include "tests/support/GameArchive.h"
#include "tests/support/HostRun.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServerSuite.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

std::string inLanguage(const std::string& code) {
    std::string scenario = eng::test::readSource("host/sessions/demo.scenario.json");
    const std::string english = "\"language\": \"en\"";
    const size_t at = scenario.find(english);
    if (at != std::string::npos) scenario.replace(at, english.size(), "\"language\": \"" + code + "\"");
    return scenario;
}

// The demo's walk with the screen dumped before each of its taps.
std::string walkDumpingBeforeEachTap() {
    Json::Value walk, out(Json::arrayValue);
    if (!eng::parseJson(eng::test::readSource("host/sessions/demo.script.json"), walk) || !walk.isArray()) return "";
    Json::Value dump(Json::objectValue);
    dump["dump"] = true;
    for (const Json::Value& step : walk) {
        if (step.isObject() && step.isMember("tap")) out.append(dump);
        out.append(step);
    }
    return Json::FastWriter().write(out);
}

// The lines a dump's text labels show after their first: each "\n" of a shown text starts one.
std::vector<std::string> followingLines(const std::string& dump) {
    static const std::regex label(
        R"re(LabelTTF "[^"]*" tag=\S+ pos=\([^)]*\) visible=true text="((?:[^"\\]|\\.)*)")re");
    std::vector<std::string> out;
    for (std::sregex_iterator it(dump.begin(), dump.end(), label), end; it != end; ++it) {
        const std::string shown = (*it)[1].str();
        for (size_t at = shown.find("\\n"); at != std::string::npos; at = shown.find("\\n", at + 2)) {
            const size_t next = shown.find("\\n", at + 2);
            out.push_back(shown.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2));
        }
    }
    return out;
}

class LabelsE2E : public eng::test::LocalServerSuite {};

} // namespace

TEST_F(LabelsE2E, JapaneseAndChineseLinesNeverStartWithClosingPunctuation) {
    const std::string script = walkDumpingBeforeEachTap();
    ASSERT_FALSE(script.empty());
    for (const char* code : {"ja", "cn"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(s_server->reset());
        const eng::test::HostRun r =
            eng::test::HostSession().scenario(inLanguage(code)).script(script).seconds(200).server(*s_server).run();
        ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
        size_t wideLines = 0, carried = 0;
        std::string starting;
        for (const Json::Value& d : r.events("dump")) {
            for (const std::string& line : followingLines(d["text"].asString())) {
                if (line.empty()) continue;
                size_t second = 0, third = 0;
                const char32_t first = eng::decodeUtf8At(line, 0, &second);
                if (eng::isWideChar(first)) ++wideLines;
                if (eng::isLineStartForbidden(first)) starting += "  " + line + "\n";
                // A line led by one character and then a stop, "す。": the stop alone would have
                // fit the line before, and took the character before it along.
                if (second < line.size() && eng::isLineStartForbidden(eng::decodeUtf8At(line, second, &third)))
                    ++carried;
            }
        }
        // The walk's popups and screens wrap sentences of the language.
        EXPECT_GT(wideLines, 5u) << "too few wrapped lines to be reading the screens";
        EXPECT_GT(carried, 0u) << "no stop took a character along";
        EXPECT_TRUE(starting.empty()) << "lines that start with closing punctuation:\n" << starting;
    }
}

TEST_F(LabelsE2E, ATurkishLobbyShrinksItsLongButtonTitlesToTheirButtons) {
    const std::string steps = R"([{"wait": "node", "path": "main/mRoot/weekrank", "timeout": 3}, {"seconds": 0.5},
                                  {"dump": true}])";
    ASSERT_TRUE(s_server->reset());
    const eng::test::HostRun r = eng::test::HostSession()
                                     .scenario(inLanguage("tr"))
                                     .script(eng::test::lobbyWalkThen(steps))
                                     .seconds(60)
                                     .server(*s_server)
                                     .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_EQ(dumps.size(), 1u);
    const std::string lobby = dumps[0]["text"].asString();
    const auto scaleOf = [&lobby](const std::string& button) {
        const std::regex line("ControlButton \"" + button + "\" [^\\n]*? title=\"([^\"]*)\"( titleScale=([0-9.]+))?");
        std::smatch m;
        if (!std::regex_search(lobby, m, line)) return std::make_pair(std::string(), -1.0);
        return std::make_pair(m[1].str(), m[3].matched ? std::stod(m[3].str()) : 1.0);
    };
    // "Evcil hayvanlar" (pets) is 148 points at 18 in a 100-point corner button, "Gelen kutusu"
    // (inbox) 106 at 16 in 100: both shrink, neither below 0.6.
    for (const char* button : {"petList", "messageBtn"}) {
        const auto [title, scale] = scaleOf(button);
        SCOPED_TRACE(button);
        EXPECT_FALSE(title.empty()) << lobby;
        EXPECT_LT(scale, 1.0);
        EXPECT_GE(scale, double(eng::kMinTitleScale) - 1e-6);
    }
    const auto [start, startScale] = scaleOf("mGameSelect");
    EXPECT_EQ(start, "Ba\xc5\x9fla");
    EXPECT_DOUBLE_EQ(startScale, 1.0);
}

// The host's count of bitmap-font labels that draw blank, in the running library: a notice whose
// item script lacks the store price of one ruby pack leaves that pack's price label in the
// friend gift popup with the catalogue's "empty", in a number font without letters. The host logs
// the label once, and the library logs each missing character once.
TEST_F(LabelsE2E, TheHostCountsABitmapFontLabelWhoseFontLacksACharacterOfItsText) {
    ASSERT_TRUE(s_server->reset());
    Json::Value notification;
    ASSERT_TRUE(eng::parseJson(eng::test::readSource("data/server/notification.json"), notification));
    Json::Value& prices = notification["client-item-script"]["purchaseInfo"]["google"];
    Json::Value kept(Json::arrayValue);
    for (const Json::Value& p : prices)
        if (p["sku"] != "ruby_33") kept.append(p);
    ASSERT_EQ(kept.size() + 1, prices.size());
    prices = kept;
    Json::Value fault(Json::objectValue);
    fault["kind"] = "key";
    fault["value"] = "client-item-script";
    fault["cmd"] = "notification";
    fault["set"] = notification["client-item-script"];
    ASSERT_TRUE(s_server->addFault(Json::FastWriter().write(fault)));
    const eng::test::HostRun r =
        eng::test::HostSession()
            .scenario(eng::test::appFriendsScenario(s_server->baseUrl(), {{"u-kai", "Kai"}}))
            .script("[" + eng::test::titleToLobby(1.0) + ", " + eng::test::backUntil("main/bingo") + ", " +
                    eng::test::closeEntryBingo() + R"(,
      {"tap": {"name": "mGiftBtn", "pick": "first"}}, {"wait": "node", "path": "main/gift", "timeout": 3},
      {"seconds": 1.5}])")
            .seconds(40)
            .server(*s_server)
            .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    const std::vector<Json::Value> blank = r.events("glyphless");
    ASSERT_EQ(blank.size(), 1u) << r.logText;
    EXPECT_NE(blank[0]["path"].asString().find("gift"), std::string::npos) << blank[0];
    EXPECT_NE(blank[0]["path"].asString().find("mMilkPrice2"), std::string::npos) << blank[0];
    EXPECT_EQ(blank[0]["scene"], "cMainmenuScene");
    EXPECT_NE(r.output.find("[missing] glyph"), std::string::npos) << r.output;
}
