// The small platform seams: the device clock, the random-number seam (checked against
// the C library's generator), the log hook and the message box record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/Random.h"

using namespace eng;

namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::reset(); }
};

TEST_F(ClockTest, PinnedOffsetAndAdvancedTimes) {
    Clock::setFixed(1700000000);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_EQ(Clock::now(), 1700000000);
    EXPECT_EQ(Clock::nowMillis(), 1700000000000LL);
    Clock::advance(90);
    EXPECT_EQ(Clock::now(), 1700000090);
    Clock::setOffset(-3600); // a server that runs an hour behind
    EXPECT_EQ(Clock::now(), 1699996490);
    EXPECT_EQ(Clock::getOffset(), -3600);
    Clock::setFixedMillis(1500);
    Clock::setOffset(0);
    EXPECT_EQ(Clock::now(), 1);
    Clock::setFixedMillis(-1500); // floor, not truncation
    EXPECT_EQ(Clock::now(), -2);

    Clock::reset();
    EXPECT_FALSE(Clock::isFixed());
    // time() reads the kernel's coarse clock, which can trail the precise one by a tick across a
    // second boundary: allow one second either way.
    time_t before = std::time(nullptr);
    time_t now = Clock::now();
    EXPECT_GE(now, before - 1);
    EXPECT_LE(now, std::time(nullptr) + 1);
    Clock::setOffset(86400);
    EXPECT_GE(Clock::now(), before - 1 + 86400);
}

TEST_F(ClockTest, LocalTimeUsesTheProcessZone) {
    const char* oldTz = std::getenv("TZ");
    std::string saved = oldTz ? oldTz : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    Clock::setFixed(1700000000); // 2023-11-14 22:13:20 UTC
    std::tm t = Clock::localNow();
    EXPECT_EQ(t.tm_year + 1900, 2023);
    EXPECT_EQ(t.tm_mon + 1, 11);
    EXPECT_EQ(t.tm_mday, 14);
    EXPECT_EQ(t.tm_hour, 22);
    EXPECT_EQ(t.tm_min, 13);
    ::setenv("TZ", "JST-9", 1);
    ::tzset();
    EXPECT_EQ(Clock::localtime(1700000000).tm_hour, 7); // next day, 07:13 in Tokyo
    if (oldTz)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override {
        Random::unpinSeed();
        Clock::reset();
    }
};

TEST_F(RandomTest, Lrand48FamilyMatchesTheCLibrary) {
    for (long seed : {0L, 1L, 42L, -1L, 0x7FFFFFFFL, 123456789L, 0x123456789ABL}) {
        SCOPED_TRACE(seed);
        Random::srand48(seed);
        ::srand48(seed);
        for (int i = 0; i < 200; ++i) {
            ASSERT_EQ(Random::lrand48(), ::lrand48()) << i;
            ASSERT_EQ(Random::mrand48(), ::mrand48()) << i;
            ASSERT_EQ(Random::drand48(), ::drand48()) << i;
        }
    }
}

TEST_F(RandomTest, RandIsItsOwnRepeatableSequenceInRange) {
    Random::srand48(5);
    long first48 = Random::lrand48();
    Random::srand(7);
    std::vector<int> a;
    for (int i = 0; i < 1000; ++i) a.push_back(Random::rand());
    Random::srand(7);
    Random::srand48(5);
    EXPECT_EQ(Random::lrand48(), first48); // the families do not share state
    bool differs = false;
    int low = 0, high = 0;
    for (int i = 0; i < 1000; ++i) {
        int v = Random::rand();
        ASSERT_EQ(v, a[i]);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, RAND_MAX);
        differs = differs || v != a[0];
        (v < RAND_MAX / 2 ? low : high)++;
    }
    EXPECT_TRUE(differs);
    EXPECT_GT(low, 400); // both halves of the range show up
    EXPECT_GT(high, 400);
}

TEST_F(RandomTest, SeedFromClockUsesTheClockOrContinuesThePinnedRun) {
    Clock::setFixed(1234567);
    Random::seedFromClock();
    long fromClock = Random::lrand48();
    ::srand48(1234567);
    EXPECT_EQ(fromClock, ::lrand48());

    // A pinned run: the pin itself seeds as srand48(seed) does, then three rounds reseed.
    auto run = [](long seed) {
        Random::pinSeed(seed);
        std::vector<std::vector<long>> rounds;
        for (int round = 0; round < 4; ++round) {
            if (round > 0) {
                Clock::advance(1000); // a later round reseeds "from the clock"...
                Random::seedFromClock();
            }
            std::vector<long> draws;
            for (int i = 0; i < 5; ++i) draws.push_back(Random::lrand48() + Random::rand());
            rounds.push_back(draws);
        }
        return rounds;
    };
    const std::vector<std::vector<long>> first = run(99);
    EXPECT_TRUE(Random::isSeedPinned());
    Random::pinSeed(99);
    ::srand48(99);
    EXPECT_EQ(Random::lrand48(), ::lrand48());
    // ...and draws new numbers each time, neither the pin's nor another round's.
    for (size_t a = 0; a < first.size(); ++a)
        for (size_t b = a + 1; b < first.size(); ++b) EXPECT_NE(first[a], first[b]) << a << " and " << b;
    // Pinning the seed again replays the whole run, whatever the clock says now.
    Clock::setFixed(7654321);
    EXPECT_EQ(run(99), first);
    EXPECT_NE(run(100), first);

    Random::unpinSeed();
    Random::seedFromClock();
    ::srand48(static_cast<long>(Clock::now()));
    EXPECT_EQ(Random::lrand48(), ::lrand48());
}

TEST(LogTest, HookSeesFormattedLinesAndCaptureRestoresIt) {
    std::vector<std::string> outer;
    LogHook previous = setLogHook([&](const std::string& line) { outer.push_back(line); });
    {
        ScopedLogCapture capture;
        eng::log("touch began %d", 3);
        eng::log("%s\n", "trailing newline dropped");
        EXPECT_EQ(capture.lines(), (std::vector<std::string>{"touch began 3", "trailing newline dropped"}));
        EXPECT_TRUE(capture.contains("began"));
    }
    eng::log("after %s", "capture");
    EXPECT_EQ(outer, (std::vector<std::string>{"touch began 3", "trailing newline dropped", "after capture"}));
    std::string longText(10000, 'x');
    eng::log("%s", longText.c_str());
    EXPECT_EQ(outer.back().size(), 10000u);
    setLogHook(std::move(previous));
}

TEST(MessageBoxTest, RecordsLogsAndNotifiesWithoutBlocking) {
    clearMessageBoxHistory();
    std::vector<std::string> seen;
    MessageBoxObserver previous =
        setMessageBoxObserver([&](const MessageBoxRecord& r) { seen.push_back(r.title + "|" + r.message); });
    ScopedLogCapture capture;
    MessageBox("jni/../../Classes/cGameDataFile function:openZipFromMemory line:215", "Assert error");
    MessageBox(nullptr, nullptr);
    ASSERT_EQ(messageBoxHistory().size(), 2u);
    EXPECT_EQ(messageBoxHistory()[0].title, "Assert error");
    EXPECT_EQ(messageBoxHistory()[1].message, "");
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "Assert error|jni/../../Classes/cGameDataFile function:openZipFromMemory line:215");
    EXPECT_TRUE(capture.contains("Assert error"));
    clearMessageBoxHistory();
    EXPECT_TRUE(messageBoxHistory().empty());
    setMessageBoxObserver(std::move(previous));
}

} // namespace

