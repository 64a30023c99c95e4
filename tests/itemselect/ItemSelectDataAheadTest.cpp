// The item screen has the chosen game's data judged in the frames after it opens, so that the
// start tap need not read and parse the game's files in its own frame; the tap takes that verdict
// only while it holds for the archive as it is, and judges on the spot otherwise.
#include "tests/itemselect/ItemSelectFixture.h"

#include "Classes/cGameDataFile.h"
#include "Classes/games/cGameDataCheck.h"
#include "tests/support/GameArchive.h"

#include "engine/base/StorageWorker.h"
#include "engine/platform/Log.h"

#include <future>
#include <map>
#include <string>

namespace itemselecttest {
namespace {

std::map<std::string, std::string> authored(std::initializer_list<const char*> files) {
    std::map<std::string, std::string> members;
    for (const char* file : files) members[std::string("gamedata/") + file] = eng::test::readSource(std::string("data/gamedata/common/") + file);
    return members;
}

std::string refusalOf(int type) { return "cGameDataCheck - game type " + std::to_string(type) + " cannot start"; }

class ItemSelectDataAheadTest : public ItemSelectTest {
protected:
    void SetUp() override {
        ItemSelectTest::SetUp();
        noDayList();
    }
    void TearDown() override {
        eng::StorageWorker::reads().flush();
        cGameDataFile::sharedGameDataFile()->openZipFromMemory(nullptr, 0);   // no archive for the tests after
        ItemSelectTest::TearDown();
    }
    void showScreen() {
        g_MainmenuLayer->setMode(2);
        m_screen = g_MainmenuLayer->getItemSelectLayer();
        ASSERT_NE(m_screen, nullptr);
    }
};

// Per kind of reader: the worker's (one member, two members), the frame thread's (a pattern loader
// that is a layer, the path-chain game's check of its round's state). Nothing is judged in the
// opening's frame; a few frames later the verdict is there and the tap reads and parses nothing.
TEST_F(ItemSelectDataAheadTest, TheScreenJudgesTheGameAheadAndTheTapTakesTheVerdict) {
    struct Case {
        int type;
        std::map<std::string, std::string> archive;
    };
    const Case cases[] = {
        {36, authored({"balance_table.json"})},
        {1, authored({"pattern.json", "pattern_table.json"})},
        {21, authored({"clayshooting.json"})},
        {12, authored({"zumazunk.json"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        eng::test::openArchive(c.archive);
        lobbyAt(c.type);
        showScreen();
        eng::test::stepFrames(1);   // the opening's frame
        eng::StorageWorker::reads().flush();
        EXPECT_FALSE(cGameDataCheck::hasUsableVerdict(c.type)) << "judged in the opening's frame";
        eng::ScopedLogCapture log;
        eng::test::stepFrames(4);
        eng::StorageWorker::reads().flush();
        EXPECT_TRUE(cGameDataCheck::hasUsableVerdict(c.type));
        EXPECT_TRUE(log.lines().empty()) << "judging ahead says nothing: " << log.lines().front();

        const unsigned spot = cGameDataCheck::spotChecks();
        EXPECT_TRUE(pressStart().isObject());
        EXPECT_EQ(cGameDataCheck::spotChecks(), spot) << "the tap judged again";
        ASSERT_TRUE(answerGame("startgame", 5));
        eng::test::stepSeconds(3.0f);
    }
}

// An archive patched after the verdict: a member that no longer reads is refused at the tap with
// its log line, and a patch that keeps the game playable is judged there afresh, never taken from
// the old verdict.
TEST_F(ItemSelectDataAheadTest, APatchAfterTheJudgingMakesTheTapJudgeAfresh) {
    eng::test::openArchive(authored({"balance_table.json"}));
    lobbyAt(36);
    showScreen();
    eng::test::stepFrames(5);
    eng::StorageWorker::reads().flush();
    ASSERT_TRUE(cGameDataCheck::hasUsableVerdict(36));

    eng::test::openArchive({{"gamedata/balance_table.json", "{\"balance_data\": ["}});
    EXPECT_FALSE(cGameDataCheck::hasUsableVerdict(36));
    unsigned spot = cGameDataCheck::spotChecks();
    {
        eng::ScopedLogCapture log;
        EXPECT_TRUE(pressStart().isNull());
        EXPECT_TRUE(log.contains(refusalOf(36) + ": gamedata/balance_table.json cannot be read"));
    }
    EXPECT_EQ(cGameDataCheck::spotChecks(), spot + 1);
    EXPECT_EQ(sentCount("startgame"), 0);
    ASSERT_FALSE(eng::test::hintTexts(g_MainmenuLayer).empty());
    EXPECT_EQ(eng::test::hintTexts(g_MainmenuLayer).back(), uiText(cItemSelectLayer::kTextUnreadableData));
    eng::test::stepSeconds(3.0f);

    eng::test::openArchive(authored({"balance_table.json"}));
    spot = cGameDataCheck::spotChecks();
    EXPECT_TRUE(pressStart().isObject());
    EXPECT_EQ(cGameDataCheck::spotChecks(), spot + 1);
}

// A file judged unusable ahead is judged again at the tap, which alone logs: the readers' own
// diagnostics and the refusal appear when the player is refused, as without the judging ahead.
TEST_F(ItemSelectDataAheadTest, AFileRefusedAheadIsRefusedAtTheTapWithItsLines) {
    eng::test::openArchive({{"gamedata/clayshooting.json", "{\"pos\": []}"},
                            {"gamedata/balance_table.json", "{\"balance_data\": []}"}});
    for (int type : {21, 36}) {
        SCOPED_TRACE(type);
        lobbyAt(type);
        showScreen();
        {
            eng::ScopedLogCapture log;
            eng::test::stepFrames(5);
            eng::StorageWorker::reads().flush();
            EXPECT_FALSE(log.contains(refusalOf(type)));
            EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        }
        EXPECT_FALSE(cGameDataCheck::hasUsableVerdict(type));
        eng::ScopedLogCapture log;
        EXPECT_TRUE(pressStart().isNull());
        EXPECT_TRUE(log.contains(refusalOf(type)));
        if (type == 21) {
            EXPECT_TRUE(log.contains("TGPPatternLayer")) << "the loader's own reason, at the tap";
        }
        eng::test::stepSeconds(3.0f);
    }
    EXPECT_EQ(sentCount("startgame"), 0);
}

// The frame never waits for the worker: a tap while the reader still runs judges on the spot, and
// the verdict the worker then gives is taken by the next tap.
TEST_F(ItemSelectDataAheadTest, ATapBeforeTheWorkerIsDoneJudgesOnTheSpot) {
    eng::test::openArchive(authored({"balance_table.json"}));
    lobbyAt(36);
    showScreen();
    eng::test::stepFrames(1);   // the opening's frame
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    eng::StorageWorker::reads().post([released] { released.wait(); });
    // The screen's next frames, with the worker busy: the test's frames wait for the worker, as
    // the host's do, so the screen's judging is called here as its frames would.
    while (cGameDataCheck::judgeAhead(36)) {
    }
    EXPECT_FALSE(cGameDataCheck::hasUsableVerdict(36));
    const unsigned spot = cGameDataCheck::spotChecks();
    EXPECT_TRUE(cGameDataCheck::canStart(36));
    EXPECT_EQ(cGameDataCheck::spotChecks(), spot + 1);

    release.set_value();
    eng::StorageWorker::reads().flush();
    EXPECT_TRUE(cGameDataCheck::hasUsableVerdict(36));
    eng::test::stepFrames(2);
    EXPECT_TRUE(pressStart().isObject());
    EXPECT_EQ(cGameDataCheck::spotChecks(), spot + 1);
}

} // namespace
} // namespace itemselecttest
