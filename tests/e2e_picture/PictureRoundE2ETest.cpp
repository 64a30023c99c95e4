// The picture quiz round end to end: the walk to a clear lobby, then the game's own host script
// (host/sessions/game-18.script.json) starts type 18 from the grid and plays it in the JVM against
// the local server. The scripted player presses the keys that show a picture that ran, and twice
// a key whose picture did not run.
#include "tests/support/GameRound.h"

namespace {

TEST(PictureRoundE2E, TheScriptedPlayerAnswersFromTheLobbyAndComesBack) {
    eng::test::GameRound g = eng::test::playRound(18, 18, 200);
    ASSERT_EQ(g.run.status, 0) << g.run.scriptError() << "\n" << g.run.output;
    const std::vector<std::string> scenes = g.run.sceneClasses();
    int round = -1;
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == "PPGameScene") round = static_cast<int>(i);
    ASSERT_GE(round, 0) << "the lobby's game switch creates the quiz scene";
    ASSERT_LT(static_cast<size_t>(round) + 1, scenes.size());
    EXPECT_EQ(scenes[round + 1], "cMainmenuScene");

    EXPECT_EQ(g.starts, 1);
    ASSERT_EQ(g.overs, 1);
    EXPECT_EQ(g.over["params"]["game"], "18");
    EXPECT_GT(g.score(), 0u) << "the rules score the right answers";
    EXPECT_EQ(g.over["result"], 0);

    EXPECT_GT(g.sounds("BGM_Match"), 0);
    EXPECT_GT(g.sounds("E_READY"), 0);
    EXPECT_GT(g.sounds("BUSH"), 10) << "the trees shook at every run";
    EXPECT_GT(g.sounds("Match_"), 20) << "many right answers";
    EXPECT_GT(g.sounds("Match_FEVER_01"), 0) << "the combo reached a fever";
    EXPECT_GT(g.sounds("good"), 5) << "every third right answer cheers";
    EXPECT_GE(g.sounds("E_MISS"), 1) << "a wrong key was a miss";
    EXPECT_GT(g.sounds("E_WORD_WORDOUT"), 20);
    EXPECT_GT(g.popups("cGameResultLayer"), 0);
    EXPECT_FALSE(g.run.events("aim", "key", "pp_answer").empty()) << "the player aims at the keys it sees";
}

} // namespace
