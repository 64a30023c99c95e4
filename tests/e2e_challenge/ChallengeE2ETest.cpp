// Friend challenges as the app lives them, in the real host against the local server: the item
// screen's challenge button opens the friend list, a touch challenges a friend, the round starts
// with "startgame" naming the friend and ends with "gameover" carrying it; then the same button
// opens the in-progress panel, whose cancel withdraws the challenge. Without lives, the partner
// offer reports whether the partner game is installed and starts it only when it is.
#include "engine/base/Json.h"
#include "tests/support/HostRun.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The same string goes into the scenario's list of installed apps and is expected back as the
// argument of isInstalledApp and excuteApp, so both sides change together here.
const char* const kPartnerApp = "com.quillgames.dizidozedozur";

// From the ranking panel through the game grid to the item screen of game 34.
const char* const kToItemScreen = R"(
  {"seconds": 0.5},
  {"wait": "node", "path": "main/mRoot/weekrank", "timeout": 3},
  {"tap": "main/mRoot/weekrank/mGameSelect"},
  {"wait": "node", "path": "main/mRoot/gameSelect", "timeout": 3}, {"seconds": 0.3},
  {"wait": "node", "path": "main/mRoot/gameSelect/#34/mSelectButton", "timeout": 3}, {"tap": "main/mRoot/gameSelect/#34/mSelectButton"},
  {"wait": "node", "path": "main/mRoot/itemselect", "timeout": 3}, {"seconds": 0.3},
  {"tap": "main/mRoot/itemselect/together"},
  {"wait": "node", "path": "main/together_friends", "timeout": 3}, {"seconds": 0.6},
  {"tap": "main/together_friends/mTogether"})";

// Both tests share the suite's s_server: the helpers write the account and scenario before a run,
// and the checks afterwards read what the server logged and which popups the host reported.
class ChallengeE2E : public eng::test::LocalServerSuite {
protected:
    // The installedApps member is spliced into the friends scenario by dropping its last
    // character, which has to be the object's closing brace with nothing after it. The argument is
    // pasted as raw JSON, so an app name must arrive already quoted; an empty string gives an
    // empty list.
    std::string scenario(const std::string& installed = "") const {
        std::string s = eng::test::appFriendsScenario(s_server->baseUrl(), {{"u-kai", "Kai"}, {"u-mimi", "Mimi"}});
        s.pop_back();
        return s + R"(, "installedApps": [)" + installed + "]}";
    }
    // The argument is a whole JSON object, braces included. A failed ASSERT_EQ ends just this
    // helper, and the calling test carries on.
    static void setAccount(const std::string& fields) {
        ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": )" + fields + "}"), 200);
    }
    // An entry counts when it is the bare class name or the name followed by a colon. Comparing
    // the colon too keeps "cPopupOk" from matching an entry such as "cPopupOkCancel:...".
    static bool shown(const eng::test::HostRun& r, const std::string& popupClass) {
        for (const std::string& p : r.popups())
            if (p.compare(0, popupClass.size() + 1, popupClass + ":") == 0 || p == popupClass) return true;
        return false;
    }
};

// The item screen is visited twice with the same button: the first visit leads to the friend list
// and a round, the second to the panel, because by then the challenge is running. The tap in the
// friend list names no friend; the checks expect u-kai, the first one in scenario().
TEST_F(ChallengeE2E, AFriendIsChallengedFromTheListThenTheChallengeIsWithdrawnFromThePanel) {
    // The round: game 34's own script from its scene on, after the challenge start.
    Json::Value round;
    ASSERT_TRUE(eng::parseJson(eng::test::sessionFile("game-34.script.json"), round));
    std::string play;
    // Turns true at the script's first wait for a scene and stays so. The earlier steps are left
    // out because the challenge has already started the game by then, and the script's dumps are
    // left out so that they don't mix with the panel's.
    bool from = false;
    for (const Json::Value& step : round) {
        if (step["wait"] == "scene") from = true;
        if (!from || step.isMember("dump")) continue;
        Json::StreamWriterBuilder w;
        w["indentation"] = "";
        // Each step brings its own leading comma, since the text is pasted behind the startgame
        // wait, an element already in the list.
        play += ", " + Json::writeString(w, step);
    }
    // Empty here means the script has no scene wait, and the run would look for the lobby without
    // having played a round.
    ASSERT_FALSE(play.empty());
    eng::test::HostSession session;
    const eng::test::HostRun r =
        session.scenario(scenario())
            .script(eng::test::lobbyWalkThen(std::string("[") + kToItemScreen + R"(,
      {"wait": "node", "path": "main/okcancel", "timeout": 3}, {"seconds": 0.5}, {"tap": "main/okcancel/mOk"},
      {"wait": "request", "command": "startgame", "timeout": 5})" + play + R"(,
      )" + eng::test::closeEntryBingo() + R"(,
      {"tap": "main/mRoot/weekrank/mGameSelect"},
      {"wait": "node", "path": "main/mRoot/gameSelect", "timeout": 3}, {"seconds": 0.3},
      {"wait": "node", "path": "main/mRoot/gameSelect/#34/mSelectButton", "timeout": 3}, {"tap": "main/mRoot/gameSelect/#34/mSelectButton"},
      {"wait": "node", "path": "main/mRoot/itemselect", "timeout": 3},
      {"wait": "node", "path": "main/readyforgame_tuto", "timeout": 2}, {"seconds": 0.3}, {"touch": [240, 400]},
      {"seconds": 0.5},
      {"tap": "main/mRoot/itemselect/together"},
      {"wait": "node", "path": "main/challangeing", "timeout": 3}, {"seconds": 0.6}, {"dump": true},
      {"tap": "main/challangeing/cancel"},
      {"wait": "node", "path": "main/okcancel", "timeout": 3}, {"seconds": 0.5}, {"tap": "main/okcancel/mOk"},
      {"wait": "request", "command": "cancelchallenge", "timeout": 5}, {"seconds": 1}])"))
            .seed(34)
            .seconds(240)
            .server(*s_server)
            .run();
    ASSERT_EQ(r.status, 0) << r.scriptError();
    EXPECT_TRUE(shown(r, "cChallengeLayer"));
    EXPECT_TRUE(shown(r, "cChallengeingLayer"));

    // Exactly one start is expected although the item screen is opened twice.
    const std::vector<Json::Value> starts = requests("startgame");
    ASSERT_EQ(starts.size(), 1u);
    const Json::Value& start = starts[0]["params"];
    EXPECT_EQ(start["fusn"], "u-kai");
    EXPECT_EQ(start["game"], "34");
    EXPECT_FALSE(start.isMember("usn"));
    EXPECT_TRUE(start.isMember("ClientStartTime"));
    EXPECT_EQ(starts[0]["result"], 0);

    const std::vector<Json::Value> overs = requests("gameover");
    ASSERT_EQ(overs.size(), 1u);
    EXPECT_EQ(overs[0]["params"]["fusn"], "u-kai");
    EXPECT_FALSE(overs[0]["params"].isMember("usn"));

    // The panel shows the friend against the player's score of the round, kept by the server.
    const std::vector<Json::Value> dumps = r.events("dump");
    // Guards the back() below. The last dump is the one made while the panel is open, as no later
    // step dumps.
    ASSERT_FALSE(dumps.empty());
    const std::string panel = dumps.back()["text"].asString();
    // The quotes are part of the search, so the name must be a complete quoted text and not a
    // piece of a longer one.
    EXPECT_NE(panel.find("\"Kai\""), std::string::npos) << panel;
    std::string score = overs[0]["params"]["score"].asString();
    // Groups the digits from the right as the panel shows them: "1234567" gets a comma at 4, then
    // at 1, giving "1,234,567". The index is signed so that scores of three digits or fewer end
    // the loop at once.
    for (int i = static_cast<int>(score.size()) - 3; i > 0; i -= 3) score.insert(static_cast<size_t>(i), ",");
    EXPECT_NE(panel.find("\"" + score + "\""), std::string::npos) << score << "\n" << panel;

    const std::vector<Json::Value> cancels = requests("cancelchallenge");
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0]["params"]["fusn"], "u-kai");
    EXPECT_EQ(cancels[0]["params"]["game"], "34");
    EXPECT_EQ(cancels[0]["result"], 0);
}

TEST_F(ChallengeE2E, WithoutLivesThePartnerOfferStartsThePartnerGameOnlyWhenItIsInstalled) {
    const struct {
        bool installed;
    } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.installed);
        // The exact request counts below need the second case to start without the first one's
        // requests. The account is set after the reset so that the reset can't undo it.
        ASSERT_TRUE(s_server->reset());
        // With no life left, confirming the friend leads to main/footstamp in place of the
        // main/okcancel question of the test above.
        setAccount(R"({"life": 0, "nextlifecharge": 0, "free-game-time": {"till": 0, "now": 0, "games": []},
                      "zadive": {"stage1": 2, "stage5": 2, "stage10": 0}})");
        const std::string installed = c.installed ? std::string("\"") + kPartnerApp + "\"" : "";
        eng::test::HostSession session;
        const eng::test::HostRun r =
            session.scenario(scenario(installed))
                .script(eng::test::lobbyWalkThen(std::string("[") + kToItemScreen + R"(,
      {"wait": "node", "path": "main/footstamp", "timeout": 3}, {"seconds": 0.5}, {"tap": "main/footstamp/#1003"},
      {"wait": "request", "command": "zadive-banner", "timeout": 5}, {"seconds": 1.5}])"))
                .seconds(60)
                .server(*s_server)
                .run();
        ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
        const std::vector<Json::Value> banner = requests("zadive-banner");
        ASSERT_EQ(banner.size(), 1u);
        EXPECT_EQ(banner[0]["params"]["game-installed"], c.installed ? "Y" : "N");
        EXPECT_EQ(banner[0]["params"]["banner-id"], "3");
        EXPECT_EQ(banner[0]["result"], 0);
        // Comparing with a one-element list checks the number of queries as well as the name asked
        // for.
        EXPECT_EQ(r.javaArgs("isInstalledApp"), std::vector<std::string>{kPartnerApp});
        EXPECT_EQ(requests("startgame").size(), 0u);
        if (c.installed) {
            EXPECT_EQ(r.javaArgs("excuteApp"), std::vector<std::string>{kPartnerApp});
        } else {
            // Without the app nothing may be launched, and the player gets a message popup
            // instead.
            EXPECT_TRUE(r.javaArgs("excuteApp").empty());
            EXPECT_TRUE(shown(r, "cPopupOk"));
        }
    }
}

} // namespace
