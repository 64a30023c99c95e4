// The round start's notices and offers as the app lives them: the real host in its own JVM
// against the local server, twice over one storage folder, for the memory game of a player who
// knows it. The first round opens the game's update notice, which the first touch closes. The
// second, with the super-item record due, opens the item offer; a touch buys it ("startgame2"),
// the strip shows the pet and the items, and at time-up the offer buys ten seconds
// ("moretime"). Both rounds end with "gameover", the result and the lobby.
#include "tests/support/GameRound.h"
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

using eng::test::HostRun;
using eng::test::HostSession;
using eng::test::LocalServer;

namespace {

constexpr int kGame = 9;
// A seed whose run draws the shield as the second round's super item.
constexpr long kSeed = 3;

// A player past the game's tutorial whose super-item record is one round short of due.
void writeSettings(const std::string& storage) {
    std::system(("mkdir -p '" + storage + "'").c_str());
    std::ofstream out(storage + "/setting.json");
    out << R"({"gameCount9": 5,
               "superitem": [{"type": 9, "cnt": 7, "singledestcnt": 3, "multidestcnt": 2,
                              "percent80": false, "weekfirstplay": false, "todayfirst": false}]})";
}

// The game's round script for a player past the lobby's item-screen guide (which shows only in
// the first two rounds of all): the walk's wait for the guide and the touch that closes it go.
Json::Value knownPlayerScript() {
    Json::Value script;
    if (!eng::parseJson(eng::test::roundScript(kGame), script) || !script.isArray()) return Json::Value();
    Json::Value out(Json::arrayValue);
    bool skipTouch = false;
    for (const Json::Value& step : script) {
        // Last week's rank bonus answers late, after the walk's back presses: close it before the
        // ranking panel is used.
        if (step.isObject() && step["tap"] == "main/mRoot/weekrank/mGameSelect") {
            Json::Value bonus;
            bonus["repeat"][0]["tap"]["name"] = "mOk";
            bonus["repeat"][0]["tap"]["pick"] = "first";
            bonus["repeat"][0]["optional"] = true;
            bonus["repeat"][0]["whenLive"]["class"] = "cRankBonusPopup";
            bonus["every"] = 0.3;
            bonus["for"] = 1.2;
            out.append(bonus);
        }
        if (step.isObject() && step["path"] == "main/readyforgame_tuto") {
            skipTouch = true;
            continue;
        }
        if (skipTouch && step.isObject() && step.isMember("touch")) {
            skipTouch = false;
            continue;
        }
        out.append(step);
    }
    return out;
}

std::string text(const Json::Value& script) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return Json::writeString(b, script);
}

// The game's demo script with the purchases a player makes in the second round: buy the
// offered item while its offer is up, and at time-up extend instead of declining.
std::string buyingScript() {
    const Json::Value script = knownPlayerScript();
    if (!script.isArray()) return "";
    Json::Value out(Json::arrayValue);
    for (Json::Value step : script) {
        // isMember first: operator[] on a non-const value would add a null "repeat".
        if (step.isObject() && step.isMember("repeat") && step["repeat"].isArray()) {
            Json::Value steps(Json::arrayValue);
            for (const Json::Value& s : step["repeat"]) {
                if (s.isObject() && s["tap"].isObject() && s["tap"]["name"] == "mDecline") {
                    Json::Value extend = s;
                    extend["tap"]["name"] = "mExtend";
                    steps.append(extend);
                    continue;
                }
                steps.append(s);
            }
            step["repeat"] = steps;
            // The bought shield takes the first miss: the hunt for a miss ends on its sound.
            if (step["until"].isObject() && step["until"]["match"]["path"] == "sound/E_MISS.ogg")
                step["until"]["match"]["path"] = "sound/E_ITEM_SHIELD.ogg";
        }
        out.append(step);
        if (step.isObject() && step["wait"] == "scene" && step["class"] == "cSEQScene") {
            Json::Value buy;
            buy["repeat"][0]["tap"]["name"] = "mPurchase";
            buy["repeat"][0]["tap"]["pick"] = "first";
            buy["repeat"][0]["optional"] = true;
            buy["every"] = 0.2;
            buy["until"]["wait"] = "request";
            buy["until"]["command"] = "startgame2";
            buy["timeout"] = 10;
            out.append(buy);
            Json::Value strip;
            strip["wait"] = "node";
            strip["path"] = "itemslot/mPetNode";
            strip["timeout"] = 10;
            out.append(strip);
        }
    }
    return text(out);
}

int count(const std::vector<Json::Value>& log, const char* cmd, int result) {
    int n = 0;
    for (const Json::Value& e : log) n += e["cmd"] == cmd && e["result"] == result;
    return n;
}

int popups(const HostRun& r, const char* cls) {
    int n = 0;
    for (const Json::Value& e : r.events("popup")) n += e["class"] == cls;
    return n;
}

} // namespace

TEST(RoundOffersE2E, TheUpdateNoticeClosesOnATouchAndALaterRoundBuysTheSuperItemAndTenSeconds) {
    LocalServer server;
    ASSERT_TRUE(server.start()) << server.lastError();
    HostSession session;
    session.scenario(eng::test::sessionFile("demo.scenario.json")).server(server).seed(kSeed).seconds(200);
    writeSettings(session.dir() + "/storage");

    const HostRun first = session.script(text(knownPlayerScript())).run();
    ASSERT_EQ(first.status, 0) << first.scriptError() << first.output;
    EXPECT_EQ(popups(first, "cGameUpdateLayer"), 1);
    EXPECT_EQ(popups(first, "cItemUseLayer"), 0) << "no offer while the notice is due";
    std::vector<Json::Value> log = server.requestLog();
    EXPECT_EQ(count(log, "startgame2", 0), 0);
    EXPECT_EQ(count(log, "gameover", 0), 1);
    const size_t seen = log.size();

    // No own best score for the second round: its time-up brings the time offer.
    ASSERT_EQ(server.control("POST", "account", R"({"usn": "u-local", "set": {"ranking": [], "cash": 10}})"), 200);
    const std::string script = buyingScript();
    ASSERT_FALSE(script.empty());
    const HostRun second = session.script(script).run();
    ASSERT_EQ(second.status, 0) << second.scriptError() << second.output;
    EXPECT_EQ(popups(second, "cGameUpdateLayer"), 0) << "seen once already";
    EXPECT_EQ(popups(second, "cItemUseLayer"), 1);
    EXPECT_EQ(popups(second, "cTimePurchaseLayer"), 1);
    log = server.requestLog(seen);
    EXPECT_EQ(count(log, "startgame2", 0), 1);
    EXPECT_EQ(count(log, "moretime", 0), 1);
    EXPECT_EQ(count(log, "gameover", 0), 1);
    EXPECT_EQ(popups(second, "cGameResultLayer"), 1);
    const std::vector<std::string> scenes = second.sceneClasses();
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), "cMainmenuScene");
    EXPECT_EQ(server.account("u-local")["cash"], 0);
}
