// The heading file, ball and character on their own: settings read in order, waves by level, what
// the loader refuses, and the circle tests, spin, sequences and the character's file name.
#include "tests/heading/HeadingFixture.h"

#include "Classes/games/cGameDataCheck.h"
#include "tests/support/GameArchive.h"

#include <cmath>

namespace {
using namespace hdtest;

// The ball and the character are made outside a frame: the engine's reset drains what they
// autoreleased.
class HeadingBall : public ::testing::Test {
protected:
    void TearDown() override { eng::test::resetEngine(); }
};
// Adds nothing to its base but a suite name of its own, so the character's tests share the
// clean-up and are listed apart from the ball's.
class HeadingCharacter : public HeadingBall {};

// Gives the loader the bytes with their length and hands back its verdict: true only for a file it
// accepts.
bool load(HDPatternMaker& m, const std::string& text) {
    return m.loadFromBytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

TEST(HeadingPatterns, SettingsOverwriteScalarsAppendUpPowersAndWavesGoToTheirLevel) {
    // Two settings elements follow each other. The up powers 1, 2 and 3, 4, 5 are joined to five,
    // while MaxPattern goes from 9 to 4 and the special speed from 3 to 5. The waves are for
    // levels 0, 4, -1, 2 and 3, and only 0 to 3 exist.
    const std::string text = "{\"SETTING\": [" + setting("[1, 2]", 9, 3) + ", " + setting("[3, 4, 5]", 4, 5) +
                             "], \"HEADING\": [" + wave(0, false, straightBalls()) + ", " + wave(4, false, straightBalls()) +
                             ", " + wave(-1, false, straightBalls()) + ", " + wave(2, false, "\"BallType\": []") + ", " +
                             wave(3, true,
                                  R"("BallType": [0, 1, 0], "BallIndexX": [120.7, 5, 7], "BallIndexY": [400],
                                     "BallDestX": [300, 1, 2], "BallDestY": [-40, 0, -1], "BallWayX": [0.5])",
                                  0.25) +
                             "]}";
    HDPatternMaker m;
    ASSERT_TRUE(load(m, text));
    EXPECT_EQ(m.GetUpPower(), (std::vector<float>{1, 2, 3, 4, 5}));
    EXPECT_EQ(m.GetMaxCnt(), 4) << "the second element's scalars";
    EXPECT_FLOAT_EQ(m.GetSpecialSpeed(), 5);
    // The index follows the order SPN, SPF, SPS, SPH, so 2 reads GravitySPS. An index outside 0 to
    // 3 gives 0 and does not read past the table.
    EXPECT_FLOAT_EQ(m.GetSpecialGravity(2), 0.6f);
    EXPECT_FLOAT_EQ(m.GetMaxSpecialGravity(3), 12);
    EXPECT_FLOAT_EQ(m.GetSpecialGravity(4), 0);
    EXPECT_FLOAT_EQ(m.GetMaxSpecialGravity(-1), 0);
    EXPECT_EQ(m.list(0).size(), 1u);
    EXPECT_EQ(m.list(1).size(), 0u) << "levels 4 and -1 are dropped";
    ASSERT_EQ(m.list(2).size(), 1u);
    // A wave without balls is accepted at level 2; at level 3 it makes the loader refuse the whole
    // file, as the next test shows.
    EXPECT_TRUE(m.list(2)[0].m_balls.empty());
    ASSERT_EQ(m.list(3).size(), 1u);
    const HDPattern& p = m.list(3)[0];
    EXPECT_TRUE(p.m_isCurve);
    EXPECT_FLOAT_EQ(p.m_fireTime, 0.25f);
    // BallType alone sets the number of balls. A shorter array is filled up with 0: BallIndexY
    // holds only 400, so balls 1 and 2 get 0.
    ASSERT_EQ(p.m_balls.size(), 3u);
    EXPECT_EQ(p.m_balls[1].m_ballType, 1);
    EXPECT_FLOAT_EQ(p.m_balls[0].m_index.x, 120) << "integer keys are truncated";
    EXPECT_FLOAT_EQ(p.m_balls[0].m_index.y, 400);
    EXPECT_FLOAT_EQ(p.m_balls[1].m_index.y, 0) << "past a shorter array's end";
    EXPECT_FLOAT_EQ(p.m_balls[0].m_way.x, 0.5f);
    EXPECT_FLOAT_EQ(p.m_balls[0].m_dest.y, -40);
    EXPECT_NE(m.GetPattern(3), nullptr);
    // A level with no waves has nothing to pick from, and callers get null.
    EXPECT_EQ(m.GetPattern(1), nullptr);
}

TEST(HeadingPatterns, AFileThatCannotGiveARoundThatEndsIsRefusedWhole) {
    // The first ball is valid and the second is not, so a check that looked only at the first
    // would let this wave through.
    const std::string curveUp = wave(3, true, R"("BallType": [0, 0], "BallDestY": [-40, 10])");
    const std::string straightFlat = wave(3, false, R"("BallType": [0], "BallWayY": [0])");
    const std::string straightUp = wave(3, false, R"("BallType": [0], "BallWayY": [-1])");
    // The default setting allows four balls in a wave, one fewer than here.
    const std::string five = wave(3, false, R"("BallType": [0, 0, 0, 0, 0], "BallWayY": [1, 1, 1, 1, 1])");
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"three up powers", file(wave(3, false, straightBalls()), setting("[1, 2, 3]"))},
        {"no level 0", "{\"SETTING\": [" + setting() + "], \"HEADING\": [" + wave(3, false, straightBalls()) + "]}"},
        {"no level 3", "{\"SETTING\": [" + setting() + "], \"HEADING\": [" + wave(0, false, straightBalls()) + "]}"},
        {"a level-3 wave without balls", file(wave(3, false, "\"BallType\": []"))},
        {"more balls than the pool", file(five)},
        {"a curve ball ending above the ground", file(curveUp)},
        {"a straight ball that does not move down", file(straightFlat)},
        {"a straight ball moving up", file(straightUp)},
        {"special balls that stand still", file(wave(3, false, straightBalls()), setting("[15, 17, 19, 22]", 4, 0))},
        {"a pool far too large", file(wave(3, false, straightBalls()), setting("[15, 17, 19, 22]", 100000))},
        {"no setting", "{\"HEADING\": [" + wave(0, false, straightBalls()) + ", " + wave(3, false, straightBalls()) + "]}"},
        {"not JSON", "{\"SETTING\": ["},
        {"lists that are objects", R"({"SETTING": {"BallUpPower": 1}, "HEADING": {"Fever": 3}})"},
    };
    // A refused file must leave nothing behind. Level 0 is valid in most of these texts, yet
    // GetPattern(0) has to be null, or a round could start on half a file.
    for (const Case& c : cases) {
        HDPatternMaker m;
        EXPECT_FALSE(load(m, c.text)) << c.what;
        EXPECT_FALSE(m.isValid()) << c.what;
        EXPECT_EQ(m.GetPattern(0), nullptr) << c.what;
        EXPECT_TRUE(m.GetUpPower().empty()) << c.what;
        EXPECT_EQ(m.GetMaxCnt(), 0) << c.what;
    }
    // The same helpers with nothing altered load well, so the refusals above come from the part
    // each row changes.
    HDPatternMaker m;
    EXPECT_TRUE(load(m, file()));
    EXPECT_TRUE(m.isValid());
}

TEST(HeadingPatterns, TheShippedFileLoadsWithStraightAndCurveWaves) {
    const std::string text = eng::test::readSource("data/gamedata/common/HeadingZunk_Pattern.json");
    HDPatternMaker m;
    ASSERT_TRUE(load(m, text));
    bool straight = false, curve = false;
    // The conditional picks which of the two flags is set, so one pass finds out whether level 3
    // has both kinds of wave.
    for (const HDPattern& p : m.list(3)) (p.m_isCurve ? curve : straight) = true;
    EXPECT_TRUE(straight);
    EXPECT_TRUE(curve);
}

TEST_F(HeadingBall, SequencesSpinAndTheCircleTestKeepTheirDistance) {
    HDBall* b = HDBall::create();
    b->retain();
    // The size gives the ball a radius of 38. With the other circle's 38 the two touch at a
    // distance of 76, which still counts as a hit, and 76.01 does not.
    b->setContentSize(eng::Size(76, 76));
    b->SetAni(16);
    EXPECT_EQ(b->GetAni(), 16) << "kept, though it plays nothing";
    b->SetAni(-1);
    EXPECT_EQ(b->GetAni(), -1);
    EXPECT_STREQ(HDBall::sequenceName(8), "sfever_hide");
    EXPECT_STREQ(HDBall::sequenceName(13), "Default Timeline_mirror");
    b->SetRot(0.5f);
    EXPECT_NEAR(b->GetRot(), 7.166f, 0.01f);
    b->SetRot(0);
    EXPECT_NEAR(b->GetRot(), 7.166f, 0.01f) << "straight up or down does not turn";
    b->ResetRot();
    EXPECT_FLOAT_EQ(b->GetRot(), 0);
    b->setPosition(eng::Point(100, 100));
    EXPECT_TRUE(b->IsColCircleToCircle(eng::Point(176, 100), 38));
    // The circle test stores the distance it measured, so GetHypo is about the last test made and
    // has to be read after it.
    EXPECT_FLOAT_EQ(b->GetHypo(), 76);
    EXPECT_FALSE(b->IsColCircleToCircle(eng::Point(176.01f, 100), 38));
    b->release();
}

TEST_F(HeadingCharacter, TheHeadIsFiftyAboveTheFeetAndTheFileNameHasThreeDigits) {
    EXPECT_EQ(HDPlayer::fileOf(7), "pc_ccb/pc_heading_007.ccbi");
    EXPECT_EQ(HDPlayer::fileOf(123), "pc_ccb/pc_heading_123.ccbi");
    HDPlayer* p = HDPlayer::create();
    p->retain();
    p->setPosition(eng::Point(200, 80));
    EXPECT_TRUE(p->IsColCircleToCircle(eng::Point(200, 80), 38)) << "the feet are 50 below the head centre";
    EXPECT_FLOAT_EQ(p->GetHypo(), 50);
    // The head centre is at 80 + 50 = 130 and the ball is 73 to the right. That is the limit: 38
    // for the ball and 35 for the head.
    EXPECT_TRUE(p->IsColCircleToCircle(eng::Point(273, 130), 38));
    EXPECT_FALSE(p->IsColCircleToCircle(eng::Point(273.01f, 130), 38));
    p->SetAni(8);
    // This differs from the ball, which keeps a number that plays nothing.
    EXPECT_EQ(p->GetAni(), -1) << "an unknown sequence plays nothing";
    p->release();
}

class HeadingData : public HeadingTest {};

TEST_F(HeadingData, ARefusedFileEndsTheRoundAtItsStartAndTheDataCheckRefusesIt) {
    const std::string bad = file(wave(3, true, R"("BallType": [0], "BallDestY": [200])"));
    eng::test::openArchive({{HDPatternMaker::kFile, bad}});
    // The check gives the name of the file that cannot be used, or an empty string when the game's
    // data can be read.
    EXPECT_EQ(cGameDataCheck::unreadableFile(kGame), HDPatternMaker::kFile);
    eng::test::openArchive({{HDPatternMaker::kFile, file()}});
    EXPECT_EQ(cGameDataCheck::unreadableFile(kGame), "");
    // The archive is emptied before create() writes the refused text among the app's files, so the
    // good file just opened is gone.
    eng::test::openArchive({});
    HDGameLayer* g = create(bad);
    ASSERT_NE(g, nullptr);
    // A refused file gives a ball limit of 0, so no special balls are made. The layer itself still
    // exists and must end the round by itself, not wait for waves it does not have.
    EXPECT_TRUE(g->specialBalls().empty());
    frames(30);
    EXPECT_EQ(g->getGameState(), HD_GAME_STATE_OVER);
}

} // namespace
