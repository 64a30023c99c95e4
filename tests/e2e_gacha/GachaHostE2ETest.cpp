// The gacha machines as the app would live them, reached through the table seam: the real host
// in its own JVM (checked JNI on) walks into the lobby against the local server, whose switch
// opens the machines for the player; the host script's "cGachaListLayer" action hands the
// downloaded game data's table to the reader and takes the ranking panel's road. The list, the
// winter machine's intro, a capsule drawn, the reveal, a second draw at the repeat price and the
// close (host/sessions/gacha.script.json).
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GachaHostE2E : public eng::test::LocalServerSuite {
protected:
    static std::vector<Json::Value> requests(const std::string& cmd) {
        std::vector<Json::Value> out;
        for (const Json::Value& e : s_server->requestLog())
            if (e["cmd"] == cmd) out.push_back(e);
        return out;
    }
    static int sounds(const eng::test::HostRun& r, const std::string& name) {
        int n = 0;
        for (const Json::Value& e : r.events("sound"))
            if (e["path"].isString() && e["path"].asString().find(name + ".") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(GachaHostE2E, ListIntroDrawRevealDrawAgainAndClose) {
    ASSERT_EQ(s_server->control("POST", "account", R"({"usn": "u-local", "set": {"gachaMachines": true, "cash": 50}})"),
              200);
    eng::test::HostSession session;
    const std::string script = eng::test::lobbyWalkThen(eng::test::sessionFile("gacha.script.json"));
    ASSERT_FALSE(script.empty());
    const eng::test::HostRun r =
        session.scenario(eng::test::sessionFile("demo.scenario.json")).script(script).seconds(60).server(*s_server).run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;

    ASSERT_EQ(requests("gachaInfo").size(), 1u);
    const std::vector<Json::Value> draws = requests("gacha");
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]["params"]["gacha"], "winter");
    EXPECT_FALSE(draws[0]["params"].isMember("again"));
    EXPECT_EQ(draws[1]["params"]["again"], "1");
    EXPECT_EQ(draws[0]["result"], 0);
    EXPECT_EQ(draws[1]["result"], 0);

    // The list shows both machines, the open anniversary one first; after the draws every
    // popup is gone.
    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_EQ(dumps.size(), 3u);
    const std::string list = dumps[0]["text"].asString();
    ASSERT_NE(list.find("Anniversary capsules"), std::string::npos) << list;
    EXPECT_LT(list.find("Anniversary capsules"), list.find("Winter capsules"));
    const std::string revealed = dumps[1]["text"].asString();
    EXPECT_NE(revealed.find("squib"), std::string::npos) << revealed;
    EXPECT_EQ(dumps[2]["text"].asString().find("newgotcha_"), std::string::npos);

    // The reveal's sounds for both draws (the firework's only after the last step of each),
    // and the rubies: 5 for the draw, 4 for the repeat, plus any ruby prize.
    EXPECT_EQ(sounds(r, "E_GASHAPON_02_02"), 2);
    EXPECT_EQ(sounds(r, "E_GASHAPON_03_02"), 2);
    EXPECT_EQ(sounds(r, "E_PET_2_STAR"), 2);
    const int won = s_server->account("u-local")["cash"].asInt() - (50 - 5 - 4);
    EXPECT_TRUE(won == 0 || won == 10 || won == 20) << won;
}

} // namespace
