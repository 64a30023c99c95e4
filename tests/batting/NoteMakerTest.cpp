// The batting game's pitches: reading the two files, what a broken file loses (and logs), and
// the deal by fever level through a level change and a wrap.
#include "BattingFixture.h"

#include "Classes/cGameDataFile.h"
#include "Classes/games/cGameDataAhead.h"
#include "tests/support/GameArchive.h"

#include "engine/base/BackgroundWork.h"
#include "engine/platform/Log.h"

#include <string>
#include <vector>

using namespace battingtest;

namespace {

// A pitch object of the list with n points.
std::string pitch(int idx, int points, const char* time = "1.0", const std::string& extra = "") {
    // The points run straight down x 240 from y 400 in steps of 100, so three points give 400, 300
    // and 200. The time is pasted in as raw text, which lets a case pass "1e40" or "-1", and extra
    // has to bring its own leading comma.
    std::string pos;
    for (int i = 0; i < points; ++i) pos += std::string(i ? "," : "") + "{\"motion\":[240," + std::to_string(400 - 100 * i) + "]}";
    return "{\"idx\":" + std::to_string(idx) + ",\"pos\":[" + pos + "],\"time\":" + time + extra + "}";
}
// Here extra lands behind the list, inside the outer object, which is where the hide band is read
// from. It too needs a leading comma.
std::string patterns(const std::vector<std::string>& pitches, const std::string& extra = "") {
    std::string list;
    for (size_t i = 0; i < pitches.size(); ++i) list += (i ? "," : "") + pitches[i];
    return "{\"pattern\":[" + list + "]" + extra + "}";
}

class NoteMakerTest : public ::testing::Test {
protected:
    // The broken-file cases log on purpose, so stderr is silenced while m_log captures the text.
    // The two band values are globals that a load overwrites, so they go back to 400 and 475
    // before a test starts.
    void SetUp() override {
        eng::setLogToStderr(false);
        BAH2_HIDE_MIN = 400;
        BAH2_HIDE_MAX = 475;
    }
    void TearDown() override { eng::setLogToStderr(true); }
    // An empty string arrives as size 0, which is how the cases below stand for a missing file.
    void load(const std::string& p, const std::string& g) { m.loadFromData(p.data(), p.size(), g.data(), g.size()); }
    // The keys of the next n pitches of the level (-1 for none).
    std::vector<int> deal(int level, int n) {
        std::vector<int> keys;
        for (int i = 0; i < n; ++i) {
            // Get moves the level's deal on, so calling deal uses pitches up and a second call
            // continues where the first stopped. The key is recovered by comparing addresses,
            // which works because Get returns a pointer to the map's own entry. Null matches no
            // entry and stays -1.
            const sBAH2NOTE* note = m.Get(level);
            int key = -1;
            for (const auto& kv : m.notes())
                if (&kv.second == note) key = kv.first;
            keys.push_back(key);
        }
        return keys;
    }
    bool logged(const std::string& text) const { return m_log.contains(text); }
    BAH2NoteMaker m;
    eng::ScopedLogCapture m_log;
};

} // namespace

TEST_F(NoteMakerTest, ReadsEveryFieldWithItsDefaultsAndTheFirstOfTwoEqualKeys) {
    load(patterns({pitch(1, 3, "1.25", ",\"special\":4,\"pitcher\":2"), pitch(2, 2), pitch(1, 2, "0.5")},
                  ",\"hide_min\":380,\"hide_max\":450"),
         R"({"group":[{"type":0,"idx":[1,2]}]})");
    ASSERT_EQ(m.notes().size(), 2u);
    // The two pitches of key 1 differ in points and time (3 and 1.25 against 2 and 0.5), so these
    // checks tell which one was kept.
    const sBAH2NOTE& first = m.notes().at(1);
    EXPECT_EQ(first.points, (std::vector<eng::Point>{{240, 400}, {240, 300}, {240, 200}}));
    EXPECT_FLOAT_EQ(first.time, 1.25f) << "the first pitch of key 1 stays";
    EXPECT_EQ(first.special, 4);
    EXPECT_EQ(first.pitcher, 2);
    EXPECT_EQ(m.notes().at(2).special, 0) << "a pitch without \"special\" is a plain ball";
    EXPECT_EQ(m.notes().at(2).pitcher, 0) << "and comes from the centre pitcher";
    EXPECT_EQ(BAH2_HIDE_MIN, 380);
    EXPECT_EQ(BAH2_HIDE_MAX, 450);
    EXPECT_TRUE(logged("pitch 1 twice"));

    // SetUp does not run again here, so the globals still hold 380 and 450 from the load above.
    // The load itself has to write the defaults when the file names no band.
    load(patterns({pitch(1, 2)}), R"({"group":[{"type":0,"idx":[1]}]})");
    EXPECT_EQ(BAH2_HIDE_MIN, 400) << "an absent band is the default one";
    EXPECT_EQ(BAH2_HIDE_MAX, 475);
}

// The round's scene has both files parsed ahead on the reads worker; the entry reads what the
// archive holds at the entry, each file on its own.
TEST_F(NoteMakerTest, FilesParsedAheadGiveWhatTheArchiveHoldsAtTheEntry) {
    const std::string one = patterns({pitch(1, 2)}), two = patterns({pitch(1, 2), pitch(2, 3)}, ",\"hide_min\":380");
    const std::string groupOne = R"({"group":[{"type":0,"idx":[1]}]})", groupTwo = R"({"group":[{"type":0,"idx":[1,2]}]})";
    // Cut off inside the list, so it yields no pitches and the band is expected at its default of
    // 400.
    const std::string broken = "{\"pattern\": [";
    struct Case {
        const char* what;
        // What the archive holds during the parse ahead; null skips that step.
        const std::string* aheadPattern;
        const std::string* pattern;
        const std::string* group;
        size_t notes;
        int hideMin;
        size_t dealt;   // keys of level 0's one sequence
    } cases[] = {
        {"the same bytes", &two, &two, &groupTwo, 2, 380, 2},
        {"the pitches patched since", &one, &two, &groupTwo, 2, 380, 2},
        {"patched the other way", &two, &one, &groupTwo, 1, 400, 1},
        {"no parse ahead", nullptr, &two, &groupOne, 2, 380, 1},
        {"a broken file", &broken, &broken, &groupOne, 0, 400, 0},
        {"a broken file mended since", &broken, &two, &groupTwo, 2, 380, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have left 380 in the global, which could hide a load that sets
        // nothing.
        BAH2_HIDE_MIN = 400;
        // The wait has to end before the archive is replaced below, or the worker might read the
        // second archive and the case would no longer test a stale parse.
        if (c.aheadPattern) {
            eng::test::openArchive({{BAH2NoteMaker::kPatternFile, *c.aheadPattern}, {BAH2NoteMaker::kGroupFile, *c.group}});
            BAH2NoteMaker::parseAhead();
            ASSERT_TRUE(eng::waitForBackgroundWork(2000));
        }
        // The group file is the same in both archives, so just the pitches can go stale. In "the
        // pitches patched since" the parse ahead saw one pitch and the entry holds two: a result
        // of 1 note would mean the old parse was used.
        eng::test::openArchive({{BAH2NoteMaker::kPatternFile, *c.pattern}, {BAH2NoteMaker::kGroupFile, *c.group}});
        BAH2NoteMaker maker;
        maker.load();
        EXPECT_EQ(maker.notes().size(), c.notes);
        EXPECT_EQ(BAH2_HIDE_MIN, c.hideMin);
        // With the broken pitch file the group's key 1 has no pitch, its sequence is dropped and
        // there is no element 0 to look at.
        const size_t dealt = maker.group(0).sequences.empty() ? 0 : maker.group(0).sequences[0].idx.size();
        EXPECT_EQ(dealt, c.dealt);
    }
    cGameDataFile::sharedGameDataFile()->openZipFromMemory(nullptr, 0);
}

TEST_F(NoteMakerTest, BrokenFilesLoseOnlyWhatCannotBeThrownAndSayWhy) {
    struct Case {
        const char* what;
        std::string patterns, groups;
        // Its length is also the number of pitches asked for. Keys 1, 7, 2 lose the 7, so three
        // deals give 1, 2 and, after the wrap, 1 again.
        std::vector<int> level0;   // what level 0 deals, in order (-1: none)
        const char* log;
    };
    const std::string two = patterns({pitch(1, 2), pitch(2, 2)});
    // The time 1e40 is valid JSON but exceeds a float's largest value of about 3.4e38, so it turns
    // into infinity and the pitch is refused. In the last case the quoted key "2" is no number and
    // is logged as "?", while the plain 2 beside it is still dealt.
    const Case cases[] = {
        {"a group of type 4 and one of -1", two, R"({"group":[{"type":4,"idx":[1]},{"type":-1,"idx":[2]},{"type":0,"idx":[2]}]})",
         {2, 2}, "type 4 (not 0 to 3)"},
        {"a key without a pitch", two, R"({"group":[{"type":0,"idx":[1,7,2]}]})", {1, 2, 1}, "key 7 has no pitch"},
        {"a pitch of one point", patterns({pitch(1, 1), pitch(2, 2)}), R"({"group":[{"type":0,"idx":[1,2]}]})", {2, 2},
         "pitch 1 has 1 points"},
        {"a pitch of time 0", patterns({pitch(1, 2, "0"), pitch(2, 2)}), R"({"group":[{"type":0,"idx":[1,2]}]})", {2, 2},
         "pitch 1 has 2 points and a time of 0"},
        {"a negative time", patterns({pitch(1, 2, "-1"), pitch(2, 2)}), R"({"group":[{"type":0,"idx":[2,1]}]})", {2, 2},
         "a time of -1"},
        {"a time beyond a float", patterns({pitch(1, 2, "1e40"), pitch(2, 2)}), R"({"group":[{"type":0,"idx":[1,2]}]})",
         {2, 2}, "a time of inf"},
        {"a sequence of keys without pitches", two, R"({"group":[{"type":0,"idx":[8,9]},{"type":0,"idx":[1]}]})", {1, 1},
         "a sequence without pitches"},
        {"no group file", two, "", {-1}, "bah2_pattern_group.json is missing"},
        {"a group file that is not JSON", two, "{\"group\":[", {-1}, "no \"group\" list"},
        {"a group list of the wrong type", two, R"({"group":{"type":0}})", {-1}, "no \"group\" list"},
        {"no pitch file", "", R"({"group":[{"type":0,"idx":[1]}]})", {-1}, "bah2_pattern.json is missing"},
        {"points and keys of the wrong types", patterns({R"({"idx":"1","pos":[{"motion":[240,"x"]},5],"time":"1"})", pitch(2, 2)}),
         R"({"group":[{"type":"0","idx":[2]},{"type":0,"idx":["2",2]}]})", {2, 2}, "key ? has no pitch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a message from an earlier case could satisfy the check below.
        m_log.clear();
        load(c.patterns, c.groups);
        EXPECT_EQ(deal(0, static_cast<int>(c.level0.size())), c.level0);
        EXPECT_TRUE(logged(c.log)) << "the log says what was left out";
        EXPECT_EQ(m.Get(1), nullptr) << "a level without sequences deals none";
    }
}

TEST_F(NoteMakerTest, EachLevelDealsItsSequencesInTurnAndALevelChangeRestartsTheCurrentOne) {
    load(patterns({pitch(1, 2), pitch(2, 2), pitch(3, 2), pitch(4, 2), pitch(5, 2), pitch(6, 2)}),
         R"({"group":[{"type":0,"idx":[1,2,3]},{"type":1,"idx":[4,5]},{"type":1,"idx":[6]},{"type":3,"idx":[1]}]})");
    // One sequence of three keys deals them 1, 2, 3, 1, 2, 3.
    EXPECT_EQ(deal(0, 7), (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));

    // Level 1's two sequences come round in the order the shuffle left them, and stay in it.
    const sBAH2NOTEGROUP& g = m.group(1);
    ASSERT_EQ(g.sequences.size(), 2u);
    // The shuffle may leave 4, 5, 6 or 6, 4, 5, so the expected order is read from the group
    // itself. Two passes of three keys make the six that are dealt.
    std::vector<int> round;
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& s : g.sequences) round.insert(round.end(), s.idx.begin(), s.idx.end());
    EXPECT_EQ(deal(1, 6), round) << "a wrap does not shuffle again";

    // A trip from level 1 to level 2 and back starts level 1's current sequence over.
    load(patterns({pitch(1, 2), pitch(2, 2), pitch(3, 2), pitch(4, 2), pitch(5, 2)}),
         R"({"group":[{"type":0,"idx":[1]},{"type":1,"idx":[3,4,5]},{"type":2,"idx":[2]}]})");
    // One sequence per level keeps the shuffle out of the expected order. The deal stops at 4, so
    // a level that merely resumed would give 5 next, not 3.
    EXPECT_EQ(deal(1, 2), (std::vector<int>{3, 4}));
    EXPECT_EQ(deal(2, 1), (std::vector<int>{2}));
    EXPECT_EQ(deal(1, 4), (std::vector<int>{3, 4, 5, 3})) << "back at level 1 its sequence starts over";
    // The line above ended on 3 after its wrap, so the next key is 4.
    EXPECT_EQ(deal(1, 1), (std::vector<int>{4})) << "without a change the deal goes on";
    EXPECT_EQ(deal(7, 1), (std::vector<int>{-1})) << "no level 7";
}

TEST_F(NoteMakerTest, TheShippedFilesGiveEveryLevelPitchesThatCrossTheRing) {
    const std::string p = readSource("data/gamedata/common/bah2_pattern.json");
    const std::string g = readSource("data/gamedata/common/bah2_pattern_group.json");
    // The load writes a line for what it drops, so an empty log after it means the files were
    // taken whole.
    m_log.clear();
    load(p, g);
    EXPECT_TRUE(m_log.lines().empty()) << "nothing in the shipped files is left out";
    EXPECT_GE(m.notes().size(), 10u);
    EXPECT_LE(m.notes().size(), 16u);
    int specials = 0;
    for (const auto& kv : m.notes()) {
        SCOPED_TRACE(kv.first);
        const sBAH2NOTE& n = kv.second;
        specials += n.special != 0;
        EXPECT_GE(n.time, 0.8f);
        EXPECT_LE(n.time, 1.6f);
        EXPECT_GT(n.points.front().y, 430) << "starts at its pitcher";
        EXPECT_NEAR(n.points.back().y, -40, 10) << "ends below the screen";
        bool crosses = false;
        // Only the listed points are looked at, not the path between them. A pitch therefore needs
        // a point at exactly y 130 with x from 200 to 280, and one that jumps from 200 to 60
        // fails.
        for (const eng::Point& at : n.points) crosses |= at.y == 130 && at.x >= 200 && at.x <= 280;
        EXPECT_TRUE(crosses) << "passes the ring";
    }
    EXPECT_GE(specials, 2);
    // Levels 0 to 3 are the group types the loader accepts.
    for (int level = 0; level < 4; ++level) {
        EXPECT_GE(m.group(level).sequences.size(), 2u) << level;
        for (const auto& s : m.group(level).sequences) {
            EXPECT_GE(s.idx.size(), 3u);
            EXPECT_LE(s.idx.size(), 6u);
        }
    }
}
