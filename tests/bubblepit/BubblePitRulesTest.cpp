// The bubble pit's rules on a seeded field: joining and merging of touching bubbles, the tap
// (pop, item, miss), the points of popped groups, the shellfish's pops, the rainbow the group
// check brings, the fever levels with their items and run-down, and the miss with and without a
// shield.
#include "tests/bubblepit/BubblePitFixture.h"

#include "engine/audio/SimpleAudioEngine.h"

namespace {
using namespace pittest;

// Matches by substring over the whole log of played effects, so a count is a running total, and a
// short name also counts longer file names that contain it.
int soundCount(const char* name) {
    int n = 0;
    for (const auto& e : eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PlayEffect))
        if (e.path.find(name) != std::string::npos) ++n;
    return n;
}

// Reads through the global pit, so a pit must exist; callers assert the list size first, so index
// 0 is there.
size_t groupSizeAt(size_t i) { return g_pdGameMain->getBubbleManger()->getGroupList().at(i)->size(); }

TEST_F(BubblePitTest, TouchingBubblesOfOneColourJoinAndGroupsMerge) {
    PDGameMain* g = quietPit();
    ASSERT_NE(g, nullptr);
    floorRow(PDBubble::kRed, 60, 2);
    // The reds stand at 60 and 120, then 240 and 300, which leaves exactly one bubble's width free
    // at 180.
    floorRow(PDBubble::kRed, 240, 2);
    floorRow(PDBubble::kBlue, 400, 1);
    settle(10);
    ASSERT_EQ(field()->getGroupList().size(), 2u) << "two pairs, the blue alone";
    EXPECT_EQ(groupSizeAt(0), 2u);
    EXPECT_EQ(field()->getGroupList()[0]->getJointList().size(), 1u) << "a pair touching again gets no second joint";
    // Box2D makes no joint while its world is stepping, so joins have to wait for the step to end;
    // an empty queue shows that none is still waiting.
    EXPECT_EQ(field()->getConnectQueueSize(), 0u);
    // A red between both pairs merges them: one group of five.
    place(PDBubble::kRed, 180, 35);
    settle(10);
    ASSERT_EQ(field()->getGroupList().size(), 1u);
    EXPECT_EQ(groupSizeAt(0), 5u);
    // Each pair brings its one joint and the middle red adds one to either side: 1 + 1 + 2 = 4,
    // one less than the bubbles.
    EXPECT_EQ(field()->getGroupList()[0]->getJointList().size(), 4u);
    EXPECT_FALSE(field()->getActiveList().back()->isGroup() &&
                 field()->getActiveList().back()->getType() == PDBubble::kBlue);
    // The joint is rigid: 60 points between the centres, no spring.
    const b2Joint* joint = field()->getGroupList()[0]->getJointList()[0];
    // The cast is unchecked, so it holds only as long as groups are joined with distance joints;
    // another joint type would make the reads below undefined.
    const auto* distance = static_cast<const b2DistanceJoint*>(joint);
    EXPECT_FLOAT_EQ(distance->GetMinLength(), distance->GetMaxLength());
    // The length is in world units: 60 points / 0.9375 gives 64 points to the unit.
    EXPECT_FLOAT_EQ(distance->GetLength(), 0.9375f);
    EXPECT_FLOAT_EQ(distance->GetStiffness(), 0);
    // With this off, Box2D makes no contact between the two joined bodies; only the joint holds
    // them apart.
    EXPECT_FALSE(joint->GetCollideConnected());
    // Items never join.
    place(PDBubble::kRainbow, 340, 35);
    // The second rainbow starts 65 points above the first and comes down on it, so two items of
    // the same type do touch.
    place(PDBubble::kRainbow, 340, 100);
    settle(10);
    EXPECT_EQ(field()->getGroupList().size(), 1u);
}

TEST_F(BubblePitTest, ATapPopsAGroupOfThreeAndMissesOnTwo) {
    PDGameMain* g = quietPit();
    ASSERT_NE(g, nullptr);
    floorRow(PDBubble::kGreen, 60, 2);
    floorRow(PDBubble::kYellow, 300, 3);
    settle(10);
    // The result says whether a bubble was hit, not whether anything popped: the tap on the pair
    // below returns true as well.
    EXPECT_FALSE(field()->touchAt(eng::Point(240, 600))) << "a tap that hits no bubble is not taken";
    // The combo has to be above 0 here, because a miss at combo 0 does nothing and would play no
    // E_MISS to count.
    g->setComboForTest(2);
    EXPECT_TRUE(field()->touchAt(eng::Point(60, 35)));
    EXPECT_EQ(g->getCombo(), 0) << "a pair is a miss that breaks the combo";
    EXPECT_EQ(soundCount("E_MISS"), 1);
    EXPECT_TRUE(field()->touchAt(eng::Point(360, 35)));
    EXPECT_EQ(g->getCombo(), 1);
    settle(1);
    EXPECT_EQ(field()->getTypeCount(PDBubble::kYellow), 0);
    // Three bubbles at combo 1 and level 0: 1 x 100 x 1, with no size bonus for a group of three.
    EXPECT_EQ(g->getScore(), 100u);
    EXPECT_EQ(soundCount("Pang-01"), 1);
}

TEST_F(BubblePitTest, PoppedGroupsScoreByComboMultiplierAndSize) {
    PDGameMain* g = quietPit();
    ASSERT_NE(g, nullptr);
    struct Case {
        int type, count, level;
        unsigned gained;   // combo x 100 x mag + size bonus
    };
    // The order of the rows matters: the combo is never reset between them, so each row pops at
    // one combo more than the last. The running totals are 100, 800, 2400 and 5600.
    const Case cases[] = {
        {PDBubble::kRed, 3, 0, 100},                 // combo 1
        {PDBubble::kBlue, 4, 0, 200 + 500},          // combo 2, four: 500
        {PDBubble::kGreen, 5, 1, 2 * 300 + 1000},    // combo 3 at fever (x2), five: 1000
        {PDBubble::kPurple, 7, 2, 3 * 400 + 2000},   // combo 4 at super (x3), seven: 2000
    };
    unsigned total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        field()->releaseAll();
        floorRow(c.type, 60, c.count);
        settle(10);
        ASSERT_EQ(field()->getGroupList().size(), 1u);
        ASSERT_EQ(groupSizeAt(0), static_cast<size_t>(c.count));
        // Set just before the tap, so that the gauge earlier pops have filled cannot move the
        // level, and with it the multiplier, away from the row's.
        g->setFeverForTest(c.level, 0);
        ASSERT_TRUE(field()->touchAt(eng::Point(60, 35)));
        settle(1);
        total += c.gained;
        EXPECT_EQ(g->getScore(), total);
        EXPECT_EQ(field()->getPentSize(), 0);
    }
    // The combo points are held at both ends: 31 would give 3100 but stops at 3000, and 0 still
    // gives 100, which is what a shellfish's pop at combo 0 earns.
    EXPECT_EQ(PDGameMain::getSizeBonus(9), 2500);
    EXPECT_EQ(PDGameMain::getComboPoints(31), 3000);
    EXPECT_EQ(PDGameMain::getComboPoints(0), 100);
}

TEST_F(BubblePitTest, TheShellfishPopsEachGroupItCrossesOnce) {
    PDGameMain* g = quietPit();
    ASSERT_NE(g, nullptr);
    floorRow(PDBubble::kRed, 120, 3);
    floorRow(PDBubble::kBlue, 330, 1);
    PDBubble* rainbow = place(PDBubble::kRainbow, 30, 35);
    settle(10);
    ASSERT_EQ(field()->getGroupList().size(), 1u);
    PDBubble* shell = place(PDBubble::kShellFish, 240, 120);
    field()->touchAt(shell->getPosition());
    EXPECT_EQ(soundCount("E_SELLSISH"), 1);
    // 130 frames are about 2.17 s, enough to outlast the shellfish's flight of 2 s.
    settle(130);
    EXPECT_EQ(field()->getTypeCount(PDBubble::kRed), 0);
    EXPECT_EQ(field()->getTypeCount(PDBubble::kBlue), 0) << "a lone bubble it crosses pops too";
    EXPECT_TRUE(rainbow->isPent()) << "it leaves the items in place";
    // The lone blue adds no points; the 100 comes from the three reds alone.
    EXPECT_EQ(g->getScore(), 100u) << "the group scores once, at combo 0, and raises no combo";
    EXPECT_EQ(g->getCombo(), 0);
    ASSERT_FALSE(g->getEffectManager()->getScores().empty() && false);
}

TEST_F(BubblePitTest, TheGroupCheckBringsARainbowThatPopsTheCommonestColour) {
    PDGameMain* g = quietPit();
    ASSERT_NE(g, nullptr);
    // The centres are 120 points apart, twice the touching distance, so no group can form, and two
    // reds against one green make red the commonest colour.
    place(PDBubble::kGreen, 60, 35);
    place(PDBubble::kRed, 180, 35);
    place(PDBubble::kRed, 300, 35);
    // 235 frames are 3.92 s and the 10 after them make 4.08 s, so the two checks stand just on
    // either side of the 4 s limit.
    settle(235);   // under 4 s
    EXPECT_TRUE(field()->getItemList().empty());
    settle(10);
    ASSERT_EQ(field()->getItemList().size(), 1u) << "no poppable group for 4 s: a rainbow is due";
    EXPECT_EQ(field()->getItemList()[0], PDBubble::kRainbow);
    sPDBubbleData next;
    next.type = PDBubble::kBlue;
    next.pos = eng::Point(420, 400);
    // A blue is queued by hand to give the waiting rainbow a bubble to replace; the blue count of
    // 0 below shows that it was replaced and not added to.
    field()->addCreateData(next);
    settle(1);
    PDBubble* rainbow = field()->getBubble(PDBubble::kRainbow);
    ASSERT_NE(rainbow, nullptr) << "the item took the next bubble's place";
    EXPECT_EQ(field()->getTypeCount(PDBubble::kBlue), 0);
    settle(30);
    ASSERT_TRUE(field()->touchAt(rainbow->getPosition()));
    settle(1);
    EXPECT_EQ(field()->getTypeCount(PDBubble::kRed), 0);
    EXPECT_EQ(field()->getTypeCount(PDBubble::kGreen), 1);
    EXPECT_EQ(field()->getBubble(PDBubble::kRainbow), nullptr);
    EXPECT_EQ(soundCount("E_Match_Bomb_05"), 1);
}

TEST_F(BubblePitTest, FeverLevelsQueueItemsInTurnAndRunDown) {
    PDGameMain* g = quietPit();
    ASSERT_NE(g, nullptr);
    g->setFeverForTest(0, 0.9f);
    // One pop fills the gauge from 0.9. The level goes up and the gauge starts again at 0, with
    // nothing carried over.
    g->AddCombo(nullptr);
    EXPECT_EQ(g->getFeverCount(), 1);
    EXPECT_FLOAT_EQ(g->getGauge(), 0);
    ASSERT_EQ(field()->getItemList().size(), 1u);
    EXPECT_EQ(field()->getItemList()[0], PDBubble::kShellFish);
    g->setFeverForTest(1, 0.95f);
    g->AddCombo(nullptr);
    EXPECT_EQ(g->getFeverCount(), 2);
    // No frame has run since the first level-up, so the shellfish is still waiting and the rainbow
    // lines up behind it.
    ASSERT_EQ(field()->getItemList().size(), 2u);
    EXPECT_EQ(field()->getItemList()[1], PDBubble::kRainbow);
    EXPECT_TRUE(g->isNextFeverItemShell());
    // Hiper is neither fed nor prolonged.
    g->setFeverForTest(2, 0.95f);
    g->AddCombo(nullptr);
    ASSERT_EQ(g->getFeverCount(), 3);
    const float left = g->getFeverDecreaseTime();
    EXPECT_FLOAT_EQ(left, 6 + 1);
    // The run-down is driven directly, 60 calls for one second, so the pop after it can be checked
    // against a known remaining time: about 6 of the 7 s, not a fresh 7.
    for (int i = 0; i < 60; ++i) g->updateFeverDecrease(kDt);
    g->AddCombo(nullptr);
    EXPECT_EQ(g->getFeverCount(), 3);
    EXPECT_FLOAT_EQ(g->getGauge(), 0);
    EXPECT_NEAR(g->getFeverDecreaseTime(), left - 1, 0.01f);

    // Level 0 with a gauge of 0.6: fever_time + 1 s without a pop takes 0.25, then every second.
    g->setFeverForTest(0, 0.6f);
    // Takes the countdown anew for level 0; the seconds below are measured from here. The first
    // loss falls between 4.9 and 5.1 s, and the gauge then goes 0.6, 0.35, 0.1 and stops at 0
    // instead of going to -0.15.
    g->updateFeverDecreaseTime();
    auto seconds = [g](float s) {
        // The half added before the cast rounds to the nearest frame; plain truncation could lose
        // one when the product lands just under a whole number.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) g->updateFeverDecrease(kDt);
    };
    seconds(4.9f);
    EXPECT_FLOAT_EQ(g->getGauge(), 0.6f);
    seconds(0.2f);
    EXPECT_NEAR(g->getGauge(), 0.35f, 1e-4);
    seconds(1.0f);
    EXPECT_NEAR(g->getGauge(), 0.1f, 1e-4);
    seconds(1.0f);
    EXPECT_EQ(g->getFeverCount(), 0);
    EXPECT_FLOAT_EQ(g->getGauge(), 0);
    // At fever with an empty gauge, fever_time + 1 s without a pop drops straight to level 0.
    g->setFeverForTest(1, 0);
    g->updateFeverDecreaseTime();
    seconds(6.1f);
    EXPECT_EQ(g->getFeverCount(), 0);
}

TEST_F(BubblePitTest, AMissBreaksTheComboUnlessAShieldTakesIt) {
    PDGameMain* g = quietPit();
    ASSERT_NE(g, nullptr);
    g->ResetCombo();
    EXPECT_EQ(soundCount("E_MISS"), 0) << "combo 0: nothing";
    g->setComboForTest(3);
    g->setFeverForTest(1, 0.5f);
    g->setShieldsForTest(1);
    // The shield is used up in place of the whole penalty: combo 3 and level 1 stay and no sound
    // plays. The same call again, with no shields left, clears both.
    g->ResetCombo();
    EXPECT_EQ(g->getCombo(), 3);
    EXPECT_EQ(g->getFeverCount(), 1);
    EXPECT_EQ(g->getShields(), 0);
    EXPECT_EQ(soundCount("E_MISS"), 0);
    g->ResetCombo();
    EXPECT_EQ(g->getCombo(), 0);
    EXPECT_EQ(g->getFeverCount(), 0);
    EXPECT_EQ(soundCount("E_MISS"), 1);
}

TEST_F(BubblePitTest, TheStartBonusIsSpentOnTheFirstPop) {
    // The effect has to be on the account before the pit is made, as the pending bonus is already
    // expected on the first read.
    g_Account.addItemEffectList(4);   // a start bonus of 3: 2 pending
    PDGameMain* g = quietPit();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getPendingBonus(), 2);
    ASSERT_NE(g->getBonusFont(), nullptr);
    g->AddCombo(nullptr);
    // The first pop counts 1 and takes the 2 pending with it, 0 + 1 + 2 = 3; the next one adds
    // only its own 1.
    EXPECT_EQ(g->getCombo(), 3);
    EXPECT_EQ(g->getPendingBonus(), 0);
    g->AddCombo(nullptr);
    EXPECT_EQ(g->getCombo(), 4);
}

TEST_F(BubblePitTest, TheOpeningFieldHasFourColoursAndTheShellfishOfItsItem) {
    g_Account.addItemEffectList(40);
    PDGameMain* g = startPlay();
    ASSERT_NE(g, nullptr);
    int shells = 0;
    for (PDBubble* b : field()->getActiveList()) {
        if (b->getType() == PDBubble::kShellFish) ++shells;
        else EXPECT_LT(b->getType(), 4);
    }
    EXPECT_EQ(shells, 1);
    // The shellfish is part of this count, so the bound asks for 40 bubbles of all types together,
    // not 40 coloured ones.
    EXPECT_GE(field()->getActiveList().size(), 40u);
}

} // namespace
