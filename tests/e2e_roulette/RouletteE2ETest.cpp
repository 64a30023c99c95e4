// The roulette gacha as the app lives it: the real host in its own JVM (checked JNI on) loads the
// built library and walks into the lobby against the local server. A round whose "gameover"
// carries the roulette's offer leads the next lobby entry to the hidden bonus game; its end opens
// the wheel at the front of the entry queue, which spins three times with the server and pays
// out. A life sent with the offer due opens the bonus game at once; the invitation then takes
// the coins without spinning. The server computes every amount; the gift popup shows it. No
// sprite of the wheel is left without a picture.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServerSuite.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using eng::test::HostRun;

// Rows whose four multipliers are equal, so the server's draw is known: x2, x3, x5. The
// character in use (7) starts at level 3, and the bonus game of this build collects no coin item.
const char* const kRoulette = R"({"cash": 100, "rouletteGacha": {"gachaPoint": 1, "bonusGameCoin": 10,
  "isGachaPopUpEnable": true,
  "rewardScript": {"1": {"a": {"scales": [{"scale": 2}, {"scale": 2}, {"scale": 2}, {"scale": 2}]}},
                   "2": {"a": {"scales": [{"scale": 3}, {"scale": 3}, {"scale": 3}, {"scale": 3}]}},
                   "3": {"a": {"scales": [{"scale": 5}, {"scale": 5}, {"scale": 5}, {"scale": 5}]}}},
  "todayMissionScript": {"m1": {"type": "score", "mission_score": 50000, "amount": 3}}}})";

// The steps of a JSON list up to (without) the first step whose text holds the marker.
std::string stepsBefore(const std::string& list, const std::string& marker) {
    Json::Value all, out(Json::arrayValue);
    if (!eng::parseJson(list, all) || !all.isArray()) return "";
    Json::FastWriter w;
    for (const Json::Value& step : all) {
        if (w.write(step).find(marker) != std::string::npos) break;
        out.append(step);
    }
    std::string text = w.write(out);
    return text.substr(1, text.rfind(']') - 1);   // the steps without the brackets
}

// From the bonus game's entry popup through the bonus game to the wheel.
const char* const kBonusGameToWheel = R"(
  {"wait": "node", "path": "main/coinbonus", "timeout": 10}, {"seconds": 0.5},
  {"tap": "main/coinbonus/mStartBtn"},
  {"wait": "scene", "class": "HIScene", "timeout": 5},
  {"wait": "request", "command": "hiddengameover", "timeout": 45},
  {"wait": "node", "path": "main/roulette", "timeout": 10}, {"seconds": 0.6})";

class RouletteE2E : public eng::test::LocalServerSuite {
protected:
    static void setAccount(const std::string& members) {
        ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": )" + members + "}"), 200);
    }
    static HostRun run(const std::string& script, double seconds) {
        return eng::test::HostSession()
            .scenario(eng::test::sessionFile("demo.scenario.json"))
            .script(script)
            .seed(40)
            .seconds(seconds)
            .server(*s_server)
            .run();
    }
    // The "roulette" requests as "type coin result", in order.
    static std::vector<std::string> spins() {
        std::vector<std::string> out;
        for (const Json::Value& e : s_server->requestLog())
            if (e["cmd"] == "roulette")
                out.push_back(e["params"].get("type", "").asString() + " " + e["params"].get("coin", "").asString() +
                              " " + std::to_string(e["result"].isInt() ? e["result"].asInt() : -1));
        return out;
    }
    static bool shown(const HostRun& r, const std::string& popup) {
        for (const std::string& p : r.popups())
            if (p == popup) return true;
        return false;
    }
};

TEST_F(RouletteE2E, ARoundWithTheOfferLeadsThroughTheBonusGameToThreeSpinsAndTheirCoins) {
    setAccount(kRoulette);
    // The whack-a-mole round of the demo, then its result popups closed until the lobby shows.
    const std::string round = stepsBefore(eng::test::sessionFile("game-34.script.json"), "cMainmenuScene");
    ASSERT_FALSE(round.empty());
    const std::string script = eng::test::lobbyWalkThen("[" + round + R"(,
  {"repeat": [{"seconds": 1}, {"tap": {"name": "mOk", "pick": "first"}, "optional": true,
                               "whenNone": {"class": "cMainmenuLayer"}}],
   "every": 1.5, "until": {"wait": "scene", "class": "cMainmenuScene"}, "timeout": 60},
  {"repeat": [{"back": true, "whenNone": {"class": "cHiddenGameEntryPopup"}},
              {"tap": "main/bingo/mClose", "optional": true}],
   "every": 0.6, "until": {"wait": "node", "path": "main/coinbonus"}, "timeout": 15},)" +
                                                        kBonusGameToWheel + R"(,
  {"tap": "main/roulette/mSpinFree"}, {"seconds": 2.6},
  {"tap": "main/roulette/mSpinRuby"}, {"seconds": 2.6},
  {"tap": "main/roulette/mSpinRuby"}, {"seconds": 2.6},
  {"tap": "main/roulette/mOk"}, {"wait": "popup", "class": "cGiftCoinLayer", "timeout": 3}, {"seconds": 0.5}])");
    ASSERT_FALSE(script.empty());
    const HostRun r = run(script, 240);
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.logText;

    // The first spin plays for the bonus (no coin item) plus the character's level, which the
    // round may have raised; each later one for what the wheel showed. The take after the third
    // spin sends nothing, and the coins shown are what the server paid for the same level.
    const std::vector<std::string> sent = spins();
    ASSERT_EQ(sent.size(), 3u);
    const int level = std::atoi(sent[0].c_str() + 2);
    ASSERT_GE(level, 3);
    EXPECT_EQ(sent, (std::vector<std::string>{"1 " + std::to_string(level) + " 0", "2 " + std::to_string(2 * level) + " 0",
                                               "3 " + std::to_string(6 * level) + " 0"}));
    EXPECT_TRUE(shown(r, "cGiftCoinLayer: Coins from the roulette: " + std::to_string(30 * level) + "!"))
        << r.logText;
    // The 100 rubies and the round's level-up's 3, less the second and third spins.
    EXPECT_EQ(s_server->account("u-local")["cash"], 88) << "the second and third spins cost 5 and 10 rubies";
}

TEST_F(RouletteE2E, ALifeSentWithTheOfferDueOpensTheBonusGameAndTheInvitationTakesTheCoins) {
    setAccount(kRoulette);
    const std::string script = eng::test::lobbyWalkThen(std::string(R"([
  {"tap": "main/mRoot/weekrank/mLife"}, {"wait": "node", "path": "main/okcancel"}, {"seconds": 0.5},
  {"tap": "main/okcancel/mOk"},)") +
                                                        kBonusGameToWheel + R"(,
  {"tap": "main/roulette/mOk"}, {"wait": "node", "path": "main/roulette/roulette_popup"}, {"seconds": 0.5},
  {"tap": "main/roulette/roulette_popup/mNo"}, {"wait": "request", "command": "roulette", "timeout": 3},
  {"wait": "popup", "class": "cGiftCoinLayer", "timeout": 3}, {"seconds": 0.5}])");
    ASSERT_FALSE(script.empty());
    const HostRun r = run(script, 150);
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.logText;

    EXPECT_EQ(spins(), (std::vector<std::string>{"0 3 0"}));
    EXPECT_TRUE(shown(r, "cGiftCoinLayer: Coins from the roulette: 3!")) << r.logText;
    // The invitation's button plays no click of its own: from its tap to the notice, no button sound.
    bool tapped = false;
    int clicks = 0;
    for (const Json::Value& e : r.log) {
        if (e["ev"] == "step" && e["do"]["tap"] == "main/roulette/roulette_popup/mNo") tapped = true;
        if (tapped && e["ev"] == "sound" && e["path"].asString().find("E_BUTTON_01") != std::string::npos) ++clicks;
    }
    EXPECT_TRUE(tapped);
    EXPECT_EQ(clicks, 0);
    // The wheel was up with its initial multiplier mark before the invitation: it, the bonus game
    // and the lobby show no sprite without a picture.
    std::string blank;
    for (const Json::Value& e : r.events("frameless")) blank += "  " + e["path"].asString() + "\n";
    EXPECT_TRUE(blank.empty()) << "visible sprites without a picture:\n" << blank;
}

} // namespace
