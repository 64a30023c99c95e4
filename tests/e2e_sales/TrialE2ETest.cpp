// The trial character as the app lives it: the real host in its own JVM against the local
// server. The player takes the offered trial as a whack-a-mole round starts, so "startgame"
// carries the trial character and its reply the key; the round ends with "gameover" naming the
// trial, and back in the lobby the buy popup sells the character with that key ("buy"), tells
// that it joined and wears it ("selectchar").
#include "tests/support/GameRound.h"
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <string>

using eng::test::HostRun;
using eng::test::HostSession;
using eng::test::LocalServer;

namespace {

constexpr int kGame = 34;
constexpr int kTrialCharacter = 11;   // the demo account's trial

std::string text(const Json::Value& script) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return Json::writeString(b, script);
}

Json::Value tapStep(const char* name) {
    Json::Value step;
    step["tap"]["name"] = name;
    step["tap"]["pick"] = "first";
    step["optional"] = true;
    return step;
}

// The demo round with the trial taken in place of declined, then the buy at the lobby.
std::string trialScript() {
    Json::Value script;
    if (!eng::parseJson(eng::test::roundScript(kGame), script) || !script.isArray()) return "";
    Json::Value out(Json::arrayValue);
    for (Json::Value step : script) {
        // isMember first: operator[] on a non-const value would add a null member.
        if (step.isObject() && step.isMember("dump")) continue;
        if (step.isObject() && step.isMember("repeat") && step["repeat"].isArray()) {
            for (Json::Value& s : step["repeat"])
                if (s.isObject() && s.isMember("tap") && s["tap"].isObject() && s["tap"]["name"] == "trialDecline")
                    s["tap"]["name"] = "take";
        }
        out.append(step);
    }
    // Back in the lobby the buy popup is queued first.
    Json::Value buy;
    buy["repeat"].append(tapStep("buy"));
    buy["repeat"][0]["whenLive"]["class"] = "cCharacterExperienceBuyPopupLayer";
    buy["every"] = 0.4;
    buy["until"]["wait"] = "request";
    buy["until"]["command"] = "buy";
    buy["timeout"] = 15;
    out.append(buy);
    // "selectchar" goes out with the joined notice; its OK closes it.
    Json::Value pause;
    pause["seconds"] = 0.5;
    out.append(pause);
    out.append(tapStep("mOk"));
    Json::Value settle;
    settle["seconds"] = 1;
    out.append(settle);
    return text(out);
}

const Json::Value* last(const std::vector<Json::Value>& log, const char* cmd) {
    const Json::Value* found = nullptr;
    for (const Json::Value& e : log)
        if (e["cmd"] == cmd) found = &e;
    return found;
}

int popups(const HostRun& r, const char* cls) {
    int n = 0;
    for (const Json::Value& e : r.events("popup")) n += e["class"] == cls;
    return n;
}

} // namespace

TEST(TrialE2E, ATrialTakenAtTheRoundStartIsBoughtWithItsKeyAtTheNextLobbyEntry) {
    LocalServer server;
    ASSERT_TRUE(server.start()) << server.lastError();
    // Rubies for the trial's sale price (15).
    ASSERT_EQ(server.control("POST", "account", R"({"usn": "u-local", "set": {"cash": 40}})"), 200);
    const std::string script = trialScript();
    ASSERT_FALSE(script.empty());
    const HostRun run = HostSession()
                            .scenario(eng::test::sessionFile("demo.scenario.json"))
                            .script(script)
                            .server(server)
                            .seed(kGame)
                            .seconds(200)
                            .run();
    ASSERT_EQ(run.status, 0) << run.scriptError() << run.output;
    EXPECT_GE(popups(run, "cCharacterExperiencePopupLayer"), 1);
    EXPECT_EQ(popups(run, "cCharacterExperienceBuyPopupLayer"), 1);

    const std::vector<Json::Value> log = server.requestLog();
    const Json::Value* start = last(log, "startgame");
    const Json::Value* over = last(log, "gameover");
    const Json::Value* buy = last(log, "buy");
    const Json::Value* select = last(log, "selectchar");
    ASSERT_TRUE(start && over && buy && select);
    EXPECT_EQ((*start)["params"]["character-serial"], std::to_string(kTrialCharacter));
    EXPECT_EQ((*start)["result"], 0);
    EXPECT_EQ((*over)["params"]["character-serial"], std::to_string(kTrialCharacter));
    const Json::Value& key = (*over)["params"]["experience"];
    ASSERT_TRUE(key.isString());
    EXPECT_FALSE(key.asString().empty());
    EXPECT_EQ((*buy)["params"]["experience"], key) << "the trial is sold with the key of its round";
    EXPECT_EQ((*buy)["params"]["howmuch"], std::to_string(kTrialCharacter));
    EXPECT_EQ((*buy)["result"], 0);
    EXPECT_EQ((*select)["params"]["itemcode"], std::to_string(kTrialCharacter));
    EXPECT_EQ((*select)["result"], 0);
    EXPECT_EQ(server.account("u-local")["character"], kTrialCharacter);
    EXPECT_EQ(server.account("u-local")["cash"], 28);   // 40, less the sale's 15, with the round's level-up's 3
}
