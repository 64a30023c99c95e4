// The link-stones game's own item in the real host in its JVM against the local server; its
// round is a row of tests/e2e_rounds.
#include "tests/support/GameRound.h"

#include "engine/base/Json.h"

#include <string>

namespace {

// The game's demo steps up to its start button, with the game's own item (the fourth item
// button) checked first when asked, then the caller's steps.
std::string startWithOwnItem(bool ownItem, const std::string& then) {
    Json::Value game;
    if (!eng::parseJson(eng::test::sessionFile("game-20.script.json"), game) || !game.isArray()) return "";
    std::string steps = "[";
    for (Json::ArrayIndex i = 0; i < game.size(); ++i) {
        if (i) steps += ",";
        if (game[i]["tap"] == "main/mRoot/itemselect/mStart" && ownItem)
            steps += R"({"tap": "main/mRoot/itemselect/mBtnItem4"}, {"seconds": 0.3}, )";
        steps += Json::FastWriter().write(game[i]);
        if (game[i]["wait"] == "scene") break;
    }
    return eng::test::lobbyWalkThen(steps + "," + then);
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The link game's own item (effect 35) lays one align stone on the round's first board; the
// same round without it has none there. Either way the HUD names the friend to beat.
TEST(StonesRoundE2E, TheOwnItemBoughtOnTheItemScreenPutsAnAlignStoneOnTheFirstBoard) {
    for (bool ownItem : {true, false}) {
        SCOPED_TRACE(ownItem ? "with the own item" : "without");
        eng::test::LocalServer server;
        ASSERT_TRUE(server.start()) << server.lastError();
        const std::string script = startWithOwnItem(
            ownItem, R"({"seconds": 1.0},
                {"repeat": [{"touch": [240, 400], "whenLive": {"class": "cGameTutorialLayer"}}], "every": 0.3, "for": 2.4},
                {"seconds": 1.0}, {"dump": true}])");
        ASSERT_FALSE(script.empty());
        const eng::test::HostRun r = eng::test::HostSession()
                                         .scenario(eng::test::sessionFile("demo.scenario.json"))
                                         .script(script)
                                         .seed(20)
                                         .seconds(80)
                                         .server(server)
                                         .run();
        ASSERT_EQ(r.status, 0) << r.scriptError() << "\n" << r.output;
        Json::Value start;
        for (const Json::Value& e : server.requestLog())
            if (e["cmd"] == "startgame") start = e;
        ASSERT_EQ(start["result"], 0);
        const std::string sent = Json::FastWriter().write(start["params"]["item"]);
        EXPECT_EQ(sent.find("400") != std::string::npos, ownItem) << sent;
        ASSERT_FALSE(r.events("dump").empty());
        const std::string scene = r.events("dump").back()["text"].asString();
        ASSERT_GT(count(scene, "LPStone \"lp_"), 30) << "the board is up";
        EXPECT_EQ(count(scene, "LPStone \"lp_align\""), ownItem ? 1 : 0);
        // The HUD's next goal is the lowest friend score above the player's none: Bo, with his
        // name and his downloaded picture.
        const size_t name = scene.find("\"mFriendName\"");
        ASSERT_NE(name, std::string::npos);
        EXPECT_NE(scene.substr(name, scene.find('\n', name) - name).find("text=\"Bo\""), std::string::npos);
        EXPECT_NE(scene.find("storage/pictures/u-bo.jpg"), std::string::npos);
    }
}

} // namespace
