// The platform manager on its own: sets laid out floor by floor from the patterns, set 1
// continuing across sets, fever patterns finished before another is chosen, the choice's
// memory, the recycling of platforms below the screen and the super jump's collection.
#include "tests/jumper/JumperFixture.h"

#include <map>
#include <set>

namespace jptest {
namespace {

// A file with the cases' patterns: floors 150 apart, 5 floors a set.
std::string notes(const std::string& patterns) {
    return "A,100\nB,590\nC,120\nD,650\nE,140\nF,700\nG,160\nH,750\nI,150\nJ,5\nK,020,012\n"
           "L,080\nM,1400\nN,085\nO,1500\nP,090\nQ,1600\nR,095\nS,1700\nT,2,3,4\nU,04,04,04,04\n" +
           patterns;
}

// Set 1: one pattern of 7 floors, each floor marked by a lone sausage in lane (floor mod 4).
// Sets 2 to 4: two patterns of 3 floors (lane 0 and lane 3), so a floor tells its pattern.
const char* const kPatterns =
    "1.\n07,0,0,1,0\n06,0,1,0,0\n05,1,0,0,0\n04,0,0,0,1\n03,0,0,1,0\n02,0,1,0,0\n01,1,0,0,0\n"
    "2.\n03,2,0,0,0\n02,2,0,0,0\n01,2,0,0,0\n03,0,0,0,2\n02,0,0,0,2\n01,0,0,0,2\n"
    "3.\n01,0,2,0,0\n4.\n01,0,0,2,0\n";

class PlatformMgrTest : public JumperTest {
protected:
    JPGamePlatformMgr* fresh(const std::string& text = notes(kPatterns)) {
        JPGamePlatformMgr* m = JPGamePlatformMgr::create();
        m_world->addChild(m);   // a child of the world, as in the round
        EXPECT_TRUE(m->LoadNoteFromData(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
        return m;
    }
    void SetUp() override {
        JumperTest::SetUp();
        ASSERT_NE(enter(), nullptr);
        m_world = world();
    }
    // The floors' heights and the lane of each floor's one platform, in list order.
    static std::vector<std::pair<int, int>> floors(const JPGamePlatformMgr* m) {
        std::vector<std::pair<int, int>> out;
        for (const JPGamePlatform* p : m->GetPlatforms()) out.emplace_back(static_cast<int>(p->GetY()), p->GetXLayer());
        return out;
    }
    JPGameMain* m_world = nullptr;
};

TEST_F(PlatformMgrTest, SetOneRepeatsItsPatternAcrossSetsAtTheFloorSpacing) {
    JPGamePlatformMgr* m = fresh();
    m->CreatePlatformSet(0);
    m->CreatePlatformSet(0);
    const auto f = floors(m);
    ASSERT_EQ(f.size(), 10u);
    // Floors 1..5 then 6, 7, 1, 2, 3: lanes 0,1,2,3,0 then 1,2,0,1,2.
    const int lanes[10] = {0, 1, 2, 3, 0, 1, 2, 0, 1, 2};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(f[i].first, 200 + 150 * i) << i;
        EXPECT_EQ(f[i].second, lanes[i]) << i;
    }
    EXPECT_EQ(m->GetNotes(0)[0].loadedCount, 3);
    for (const JPGamePlatform* p : m->GetPlatforms()) {
        EXPECT_NEAR(p->GetX(), 480.0f / 4 * (p->GetXLayer() + 0.5f), 10.01f) << "only the picture is jittered";
        EXPECT_NEAR(p->GetBody()->GetPosition().x * 64, 480.0f / 4 * (p->GetXLayer() + 0.5f), 0.5f);
        EXPECT_NEAR(p->GetBody()->GetPosition().y * 64, p->GetY() - 45, 0.01f);
    }
}

TEST_F(PlatformMgrTest, AFeverPatternIsFinishedBeforeAnotherAndRepeatsInsideASet) {
    JPGamePlatformMgr* m = fresh();
    m->CreatePlatformSet(1);   // 5 floors from 3-floor patterns: one pattern, then itself again
    auto f = floors(m);
    ASSERT_EQ(f.size(), 5u);
    for (const auto& floor : f) EXPECT_EQ(floor.second, f[0].second) << "one pattern for the whole set";
    const std::vector<JPNote>& set = m->GetNotes(1);
    const int k = f[0].second == 0 ? 0 : 1;
    EXPECT_EQ(set[k].loadedCount, 2) << "in progress at its floor 3";

    m->CreatePlatformSet(1);   // the pattern in progress is finished first
    f = floors(m);
    EXPECT_EQ(f[5].second, f[0].second);
    m->ChangeFeverMode();
    for (const JPNote& n : set) EXPECT_EQ(n.loadedCount, 0) << "a phase change restarts every pattern";
}

TEST_F(PlatformMgrTest, TheChoiceAvoidsTheLastTwoUnlessThreeDrawsFail) {
    JPGamePlatformMgr* m = fresh();
    // Two patterns, both remembered: every draw is refused, the fourth is taken as it is and
    // the memory stays.
    m->SetLastNoteIndex(1, 0, 1);
    std::set<int> got;
    for (int i = 0; i < 20; ++i) got.insert(m->CreateNewNoteIndex(2, 1));
    EXPECT_TRUE(got.count(0) && got.count(1));
    // With one index remembered the draw is always the other, and it is remembered next.
    m->SetLastNoteIndex(1, -1, 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(m->CreateNewNoteIndex(2, 1), 1);
        m->SetLastNoteIndex(1, -1, 0);
    }
}

TEST_F(PlatformMgrTest, PlatformsBelowTheScreenGoBackToTheCacheAndTheNextSetComes) {
    JPGamePlatformMgr* m = fresh();
    m->CreatePlatformCache(10);
    m->CreatePlatformSet(0);
    const size_t cached = m->GetCacheSize();
    EXPECT_EQ(m->GetSetCount(), 1);
    // The next set is laid out once the screen's bottom reaches H (800).
    m->setPositionY(-799);
    m->Update();
    EXPECT_EQ(m->GetSetCount(), 1);
    m->setPositionY(-800);
    m->Update();
    EXPECT_EQ(m->GetSetCount(), 2);
    // Floors 200..600 are more than 100 below the bottom 800 (y + 100 < 800): four put away.
    EXPECT_EQ(m->GetCacheSize(), cached - 5 + 4);
    for (const JPGamePlatform* p : m->GetPlatforms()) EXPECT_GE(p->GetY() + 100, 800);
    EXPECT_EQ(m->GetReviveLayer(false), 1) << "floor 800 is not 10 above the bottom; the next set's first floor is in lane 1";
}

TEST_F(PlatformMgrTest, ASuperJumpCollectsOnlyWhatItHasPassedWhileFastEnough) {
    JPGamePlatformMgr* m = platforms();
    m->Release();
    m->CreatePlatform(0, 300, JPGamePlatform::kCatSausage, true);
    m->CreatePlatform(1, 900, JPGamePlatform::kCatSausage, true);
    m->CreatePlatform(2, 320, JPGamePlatform::kBalloon, true);
    JPGamePlatform* low = m->GetPlatforms().front();
    JPGamePlatform* high = *std::next(m->GetPlatforms().begin());
    JPGamePlatform* balloon = m->GetPlatforms().back();
    const unsigned score = layer()->GetScore();
    m->CatchCatForSuperJumping(500, 30);
    EXPECT_FALSE(low->HaveCat());
    EXPECT_TRUE(high->HaveCat()) << "above the character: not yet";
    EXPECT_FALSE(balloon->HaveBalloon());
    EXPECT_EQ(m->GetJumpFonts().size(), 2u);
    EXPECT_EQ(layer()->GetScore(), score + 800 + 800) << "phase 0: bonus 3 for the cat and for the balloon";
    m->CatchCatForSuperJumping(1000, 17);
    EXPECT_TRUE(high->HaveCat()) << "too slow to take cats any more";
    m->CleanSuperJumpZunkFont();
    EXPECT_TRUE(m->GetJumpFonts().empty());
}

} // namespace
} // namespace jptest
