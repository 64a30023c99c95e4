// The screen tour in the real host in its own JVM against the local server: the walk to a clear
// lobby, then host/sessions/tour.script.json, which opens the lobby's screens and popups with the
// taps a player uses (the host's open step for those no button opens), unfolds the game grid by
// its more button and turns every game's how-to pages. The library must name nothing that the
// resources lack: no missing file (sound files, which do not ship, aside), sprite frame, timeline
// or loader; and no screen shows a sprite without a picture. The tour's player reads Korean: the
// Korean patch brings every scene file with its captions in Korean, the host counts what a Korean
// reader reads as English (a word in Latin letters that is no name, code or Korean text's own),
// and no screen shows any. A round with its result popups, the offer of more time and the
// level-up shows no sprite without a picture either.
#include "engine/base/Json.h"
#include "tests/support/GameArchive.h"
#include "tests/support/GameRound.h"
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"
#include "tests/support/MissingLines.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace {

class TourE2E : public eng::test::LocalServerSuite {};

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "  " + l + "\n";
    return out;
}

// The places of the visible sprites that showed no picture.
std::vector<std::string> framelessPlaces(const eng::test::HostRun& r) {
    std::vector<std::string> out;
    for (const Json::Value& e : r.events("frameless")) out.push_back(e["path"].asString());
    return out;
}

// The English texts the screens showed: "scene label: text".
std::vector<std::string> englishOnScreen(const eng::test::HostRun& r) {
    std::vector<std::string> out;
    for (const Json::Value& e : r.events("english"))
        out.push_back(e["scene"].asString() + " " + e["path"].asString() + ": " + e["text"].asString());
    return out;
}

// A caption's Korean text in the lobby's caption table.
std::string koreanCaption(const std::string& english) {
    Json::Value table;
    if (!eng::parseJson(eng::test::readSource("data/patch/captions/lb_ccb.json"), table)) return "";
    for (const Json::Value& row : table["captions"])
        if (row["en"] == english) return row["kr"].asString();
    return "";
}

} // namespace

TEST_F(TourE2E, EveryScreenOfTheTourFindsWhatItAsksForAndReadsInKorean) {
    const std::string tour = eng::test::sessionFile("tour.script.json");
    ASSERT_FALSE(tour.empty());
    std::string scenario = eng::test::sessionFile("demo.scenario.json");
    const std::string english = "\"language\": \"en\"";
    const size_t at = scenario.find(english);
    ASSERT_NE(at, std::string::npos);
    scenario.replace(at, english.size(), "\"language\": \"ko\"");
    const eng::test::HostRun r = eng::test::HostSession()
                                     .scenario(scenario)
                                     .script(eng::test::lobbyWalkThen(tour))
                                     .seed(79)
                                     .seconds(400)
                                     .server(*s_server)
                                     .args(std::string("--english-texts ") + ZUNK_CONTENT_DIR + "/_server/english_texts.json")
                                     .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    const std::vector<std::string> missing = eng::test::missingLines(r.output);
    EXPECT_TRUE(missing.empty()) << missing.size() << " line(s) of what the resources lack:\n" << joined(missing);
    const std::vector<std::string> blank = framelessPlaces(r);
    EXPECT_TRUE(blank.empty()) << blank.size() << " visible sprite(s) without a picture:\n" << joined(blank);
    // The host counted (a list it could not read would count nothing and say so).
    const std::vector<Json::Value> counting = r.events("englishcount");
    ASSERT_EQ(counting.size(), 1u);
    EXPECT_TRUE(counting[0]["counted"].asBool()) << counting[0]["why"].asString();
    EXPECT_EQ(counting[0]["language"].asString(), "kr");
    const std::vector<std::string> shown = englishOnScreen(r);
    EXPECT_TRUE(shown.empty()) << shown.size() << " English text(s) on a Korean screen:\n" << joined(shown);
    // The settings popup's title is the Korean patch's caption.
    const std::string settings = koreanCaption("Settings");
    ASSERT_FALSE(settings.empty());
    bool korean = false;
    for (const Json::Value& p : r.events("popup"))
        for (const Json::Value& t : p["texts"]) korean = korean || t.asString() == settings;
    EXPECT_TRUE(korean) << settings << "\n" << joined(r.popups());

    // The tour reached what it set out to open: the grid's more button by a touch in view, the
    // popups of the lobby's buttons and of the open steps, and every game's pages.
    bool more = false;
    for (const Json::Value& aim : r.events("aim"))
        if (aim["name"] == "moreButton") more = true;
    EXPECT_TRUE(more);
    const std::vector<std::string> popups = r.popups();
    EXPECT_GE(popups.size(), 15u) << joined(popups);
    EXPECT_EQ(r.events("dump").size(), 1u);
}

// The tower's round as the demo plays it: the HUD, the offer of more time (declined), the result,
// the level-up and the total-score popups, back to the lobby.
TEST(RoundArtE2E, EverySpriteOfARoundAndItsPopupsShowsAPicture) {
    const eng::test::GameRound g = eng::test::playRound(13, 7, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << g.run.output;
    ASSERT_EQ(g.overs, 1);
    for (const char* popup : {"cGameResultLayer", "cTimePurchaseLayer", "cLevelUpLayer", "cPetLevelUpLayer", "cGameTotalBestResultLayer"})
        EXPECT_GE(g.popups(popup), 1) << popup;
    const std::vector<std::string> blank = framelessPlaces(g.run);
    EXPECT_TRUE(blank.empty()) << blank.size() << " visible sprite(s) without a picture:\n" << joined(blank);
}
