// The level data: what the reader takes from a damaged file, the order sets are handed out in
// and how that survives release and reload, the fixed speeds; and the sound table.
#include "BreakoutFixture.h"

#include <algorithm>
#include <utility>

using namespace breakouttest;

namespace {

// A set recognisable by its first cell.
Grid marked(int v) { return Grid{std::to_string(v)}; }
// Gives -1 for a null set, a value no marked set here uses, so a missing set fails the comparison
// instead of crashing the test.
int mark(const sKP2NoteSet* s) { return s ? s->cell[0] : -1; }

// Works on the global note maker without a scene. Both ends release it, so no set list passes from
// one test to the next. The hand-out positions do outlive a release, so a test on order has to
// read them first.
class LevelDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogToStderr(false);
        eng::Random::srand(5);
        g_KP2NoteMaker.release();
    }
    void TearDown() override {
        g_KP2NoteMaker.release();
        eng::setLogToStderr(true);
    }
};

} // namespace

TEST_F(LevelDataTest, TheReaderTakesOnlyTheSetsThatAreReallyThere) {
    std::string cut = levelFile({{marked(1), marked(2)}});
    // The count still says 2, but 100 bytes of the second set's 10 x 9 four-byte values are gone.
    // Only the whole first set may be kept.
    cut.resize(cut.size() - 100);   // the second set is cut short
    std::string negative;
    putInt(negative, 0);
    putInt(negative, -3);
    // Dropping the 4 header bytes puts level 1's count right behind the -3, so the case also shows
    // that a negative count uses up no set data.
    negative += levelFile({{marked(4)}}).substr(4);   // level 1 follows at once
    std::string promise;
    putInt(promise, 0);
    putInt(promise, 1000000);
    // One whole set stands behind a count of a million, so the reader has to stop at the end of
    // the data and keep that one.
    promise += setBytes(marked(6));

    struct Case {
        const char* what;
        std::string bytes;
        std::vector<size_t> counts;   // levels 0 to 7
    };
    const Case cases[] = {
        {"empty", "", {0, 0, 0, 0, 0, 0, 0, 0}},
        {"header only", std::string(4, '\0'), {0, 0, 0, 0, 0, 0, 0, 0}},
        {"a cut count", std::string(6, '\0'), {0, 0, 0, 0, 0, 0, 0, 0}},
        {"a set cut short", cut, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"a negative count", negative, {0, 1, 0, 0, 0, 0, 0, 0}},
        {"a count beyond the data", promise, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"a count of 0 reads on", levelFile({{}, {marked(1)}, {marked(1), marked(2)}}), {0, 1, 2, 0, 0, 0, 0, 0}},
        {"five level blocks", levelFile({{marked(1)}, {marked(1)}, {marked(1)}, {marked(1)}, {marked(1)}}),
         {1, 1, 1, 1, 1, 0, 0, 0}},
        {"bytes after the eighth block", levelFile({{marked(1)}, {}, {}, {}, {}, {}, {}, {marked(1)}, {marked(1)}}),
         {1, 0, 0, 0, 0, 0, 0, 1}},
        {"the header has no effect", levelFile({{marked(1)}}, 0x7FFFFFFF), {1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every level gets one set first, so a list that outlived the next load would show as 1
        // where 0 is expected.
        loadLevels(levelFile({{marked(9)}, {marked(9)}, {marked(9)}, {marked(9)}, {marked(9)}, {marked(9)},
                              {marked(9)}, {marked(9)}}));
        loadLevels(c.bytes);
        for (int k = 0; k < cKP2NoteMaker::kLevels; ++k) EXPECT_EQ(g_KP2NoteMaker.getSetCount(k), c.counts[k]) << k;
    }
    loadLevels(promise);
    // With a single set any position left by earlier tests leads to the same one, so no position
    // has to be read here.
    EXPECT_EQ(mark(g_KP2NoteMaker.getNoteSet(0)), 6);
    EXPECT_EQ(g_KP2NoteMaker.getNoteSet(1), nullptr) << "a level without sets has no set to give";
}

TEST_F(LevelDataTest, SetsComeInTheShuffledOrderAndGoOnAcrossReleaseAndReload) {
    const std::string file = levelFile({{marked(1), marked(2), marked(3)}, {}, {}, {}, {}, {}, {},
                                        {marked(7), marked(8)}});
    // The shuffle the game makes: for i = 1..n-1, j = rand() % (i + 1), swap i and j.
    eng::Random::srand(77);
    std::vector<int> order = {1, 2, 3};
    // Three sets take two draws, the first modulo 2 and the second modulo 3.
    for (size_t i = 1; i < order.size(); ++i) std::swap(order[i], order[static_cast<size_t>(eng::Random::rand()) % (i + 1)]);
    std::vector<int> level7 = {7, 8};
    // Level 7 takes the third draw: the levels are shuffled in rising order, and the empty ones
    // between use up none.
    std::swap(level7[1], level7[static_cast<size_t>(eng::Random::rand()) % 2]);

    // The same seed again, so the maker draws the numbers the local shuffles just used.
    eng::Random::srand(77);
    loadLevels(file);
    // Positions live for the whole process: start from wherever earlier tests left them.
    auto from = [](int level, size_t n) { return static_cast<size_t>(g_KP2NoteMaker.getNextPosition(level)) % n; };
    // The position can exceed the number of sets, so it is reduced first. A position of 4 with 3
    // sets gives p0 = 1, and the sets then come as order[1], order[2], order[0], order[1].
    const size_t p0 = from(0, 3), p7 = from(7, 2);
    EXPECT_EQ(mark(g_KP2NoteMaker.getNoteSet(0)), order[p0]);
    EXPECT_EQ(mark(g_KP2NoteMaker.getNoteSet(0)), order[(p0 + 1) % 3]);
    EXPECT_EQ(mark(g_KP2NoteMaker.getNoteSet(0)), order[(p0 + 2) % 3]);
    EXPECT_EQ(mark(g_KP2NoteMaker.getNoteSet(0)), order[p0]) << "after the last set the first again";
    EXPECT_EQ(mark(g_KP2NoteMaker.getNoteSet(7)), level7[p7]);
    EXPECT_EQ(mark(g_KP2NoteMaker.getNoteSet(12)), level7[(p7 + 1) % 2]) << "levels above 7 are served from level 7";
    EXPECT_EQ(mark(g_KP2NoteMaker.getNoteSet(-1)), order[(p0 + 1) % 3]) << "a negative level is served from level 0";
    // Level 0 has handed out five sets, four directly and one for level -1, and (p0 + 5) % 3
    // equals (p0 + 2) % 3.
    const size_t next = (p0 + 2) % 3;

    // The position survives the teardown and the next round's load, which shuffles anew.
    g_KP2NoteMaker.release();
    EXPECT_EQ(g_KP2NoteMaker.getSetCount(0), 0u);
    EXPECT_EQ(g_KP2NoteMaker.getNoteSet(0), nullptr);
    // The failed request just above must not move the position on.
    EXPECT_EQ(static_cast<size_t>(g_KP2NoteMaker.getNextPosition(0)) % 3, next);
    eng::Random::srand(3);
    std::vector<int> again = {1, 2, 3};
    for (size_t i = 1; i < again.size(); ++i) std::swap(again[i], again[static_cast<size_t>(eng::Random::rand()) % (i + 1)]);
    eng::Random::srand(3);
    loadLevels(file);
    // What carries over is the position, not the set: it now points into the new order.
    EXPECT_EQ(mark(g_KP2NoteMaker.getNoteSet(0)), again[next]);
}

TEST_F(LevelDataTest, TheLoadSetsTheSpeedsStepsAndBallSizeAndAMissingFileFillsNothing) {
    // Values the load never sets, so the 35 and 17.5 below can only come from loading.
    g_ballwidth = 1;
    g_ballRadius = 1;
    loadLevels(levelFile({{marked(1)}}));
    EXPECT_FALSE(g_KP2NoteMaker.load()) << "no game-data archive in this test";
    EXPECT_EQ(g_KP2NoteMaker.getSetCount(0), 1u) << "the lists are left as they were";
    EXPECT_FLOAT_EQ(g_ballwidth, 35);
    EXPECT_FLOAT_EQ(g_ballRadius, 17.5f);
    const float speeds[] = {460, 490, 525, 570};
    for (int level = 0; level < 4; ++level) EXPECT_FLOAT_EQ(g_KP2NoteMaker.getBallSpeed(level), speeds[level]);
    EXPECT_FLOAT_EQ(g_KP2NoteMaker.getFeverInc(), 7.5f);
    EXPECT_FLOAT_EQ(g_KP2NoteMaker.getFeverDec(), 1.25f);
}

// Needs the round's fixture, whose SetUp writes the effect files and resets the sound state.
class BreakoutSoundTest : public BreakoutTest {};

TEST_F(BreakoutSoundTest, TheEffectsLoadInIndexOrderAndTheSwitchesSilenceThem) {
    {
        cKP2Sound sound;
        ASSERT_TRUE(sound.init());
        ASSERT_EQ(cSound::getEffectFileCount(), 25);
        const std::vector<std::string>& files = cSound::effectFiles();
        const std::pair<int, const char*> named[] = {{0, "E_BOMB"}, {5, "E_GAMEOVER"}, {9, "Pang-01"}, {16, "Pang-08"},
                                                     {17, "E_STONE_BREAK"}, {20, "Pang-fever.ogg"},
                                                     {22, "Pang-fever_03"}, {24, "E_WHITEHOLE"}};
        for (const auto& n : named) EXPECT_NE(files[n.first].find(n.second), std::string::npos) << n.first;
        const auto events = eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::SetEffectsVolume);
        ASSERT_FALSE(events.empty());
        EXPECT_FLOAT_EQ(events.back().volume, 0.8f);
        // The argument wraps the combo itself: 8 % 8 is 0, which gives index 9, Pang-01.
        // Unwrapped, 9 + 8 would be 17, the stone break.
        EXPECT_NE(sound.playeffect(9 + 8 % 8, false, 1), 0u);
        EXPECT_EQ(played("Pang-01"), 1) << "combo 8 pops as combo 0";
        // With 25 effects the last index is 24, so 25 is the first one out of range and plays
        // nothing.
        EXPECT_EQ(sound.playeffect(25, false, 1), 0u);

        g_Setting.SetBgm(false);
        sound.playbg(0);
        EXPECT_TRUE(eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PlayBackgroundMusic).empty());
        sound.stopbg();
        EXPECT_EQ(stoppedMusic(), 1) << "stopping ignores the switch";
    }
    cSound::resetForTest();
    g_Setting.SetEffect(false);
    cKP2Sound quiet;
    quiet.init();
    // Index 0 is in range, unlike the 25 above, so the 0 returned here comes from the effect
    // switch.
    EXPECT_EQ(quiet.playeffect(0, false, 1), 0u);
}
