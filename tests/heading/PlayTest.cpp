// The heading round: up powers over a combo and after a break, the rebound and its clamp, the
// side hit, misses with and without a shield, the drag, the bird's path and hit, the bonus
// phases and refills, the special waves (straight and curve), which always end, and where the
// scripted player's mark stands in them.
#include "tests/heading/HeadingFixture.h"
#include "tests/support/HostAimProbe.h"

#include "Classes/data/cAccount.h"

#include "engine/label/LabelBMFont.h"
#include "engine/touch/TouchDispatcher.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {
using namespace hdtest;

eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }

// Counts over the whole fixed pool, as live balls may sit at any index.
int liveBonus(HDGameLayer* g) {
    int n = 0;
    for (int i = 0; i < HDGameLayer::kBonusBalls; ++i) n += g->bonusBall(i)->GetIsLive() ? 1 : 0;
    return n;
}
// Gives -1 when no bonus ball is live, which is no index for pop(), so a live ball has to be made
// sure of first.
int firstLiveBonus(HDGameLayer* g) {
    for (int i = 0; i < HDGameLayer::kBonusBalls; ++i)
        if (g->bonusBall(i)->GetIsLive()) return i;
    return -1;
}
// The main ball on bonus ball i, popped this frame.
void pop(HDGameLayer* g, int i) {
    // The update is called directly, with no frame stepped, so neither ball can move apart between
    // the placing and the test for a hit.
    g->ball()->setPosition(g->bonusBall(i)->getPosition());
    g->UpdateBonusBall();
}

TEST_F(HeadingTest, UpPowersFollowTheComboAndABreakStartsThemOver) {
    HDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    const float* up = g->getUpPower();
    // The fourth power is kept for the heading that starts a special wave. Ordinary headings go
    // round the first three: 15, 17, 19 and then 15 again.
    EXPECT_FLOAT_EQ(up[3], 22);
    for (int i = 0; i < 4; ++i) {
        headAt(0, 30);
        EXPECT_FLOAT_EQ(g->getBallSpeed().y, up[i % 3]) << "heading " << i + 1;
        EXPECT_FALSE(g->isBallFall());
    }
    EXPECT_EQ(g->getCombo(), 4);
    EXPECT_EQ(g->getHeadingCount(), 4);
    // Each hit pays the current step, which begins at score_start 100 and grows by score_unit 10,
    // so four hits give 460.
    EXPECT_EQ(g->getScore(), 100u + 110 + 120 + 130) << "the first step grows by score_start";
    // With a shield left the miss would be paid for by it and the combo would stay.
    g->setShieldCount(0);
    g->Miss();
    EXPECT_EQ(g->getCombo(), 0);
    EXPECT_EQ(g->getHeadingCount(), 0);
    EXPECT_EQ(g->player()->GetAni(), HDPlayer::kMiss);
    EXPECT_EQ(played("E_MISS"), 1);
    // The break ends the bonus phase too, and the bonus balls leave with it.
    EXPECT_FALSE(g->isBonusMode());
    EXPECT_EQ(liveBonus(g), 0);
    headAt(0, 30);
    EXPECT_FLOAT_EQ(g->getBallSpeed().y, up[0]);
    EXPECT_EQ(g->getScore(), 460u + 100) << "the first hit after a break uses score_start again";
}

TEST_F(HeadingTest, TheReboundLeavesTheHeadCentreClampedAndAHitLowOnTheBodyOnlyTurnsTheBall) {
    HDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    // The way is the unit vector from the head centre to the ball: (10, 40) is 41.23 long and
    // gives (0.2425, 0.9701). A hit far to the side, such as (60, 20), would leave too flat and is
    // set to 0.4 sideways and 0.92 up. A ball exactly on the centre has no direction and goes
    // straight up.
    struct Case {
        float dx, dy, wx, wy;
    } cases[] = {{60, 20, 0.4f, 0.92f}, {-60, 20, -0.4f, 0.92f}, {10, 40, 0.2425f, 0.9701f}, {0, 0, 0, 1}};
    for (const Case& c : cases) {
        headAt(c.dx, c.dy);
        EXPECT_NEAR(g->ball()->GetWay().x, c.wx, 1e-3) << c.dx << ", " << c.dy;
        EXPECT_NEAR(g->ball()->GetWay().y, c.wy, 1e-3) << c.dx << ", " << c.dy;
    }
    // Taken after the four hits above, so that the side hit can be shown to add nothing.
    const int combo = g->getCombo();
    // 30 above the feet, 20 below the head centre: a side hit.
    g->ball()->SetWay(eng::Point(-0.5f, -0.85f));
    headAt(10, -20);
    // Only the sideways part turns round. The ball goes on falling, so a hit on the body can still
    // end as a miss.
    EXPECT_FLOAT_EQ(g->ball()->GetWay().x, 0.5f);
    EXPECT_TRUE(g->isBallFall());
    EXPECT_EQ(g->getCombo(), combo);
}

TEST_F(HeadingTest, AMissCostsAShieldAndKeepsTheComboOrAtComboZeroOnlyANewThrow) {
    HDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    // Entering the round has thrown a ball already, so the throws are counted from here.
    const int throws = played("E_FLYDISC");
    // At combo 0 there is nothing to lose: the miss is silent and only brings a new ball.
    g->Miss();
    EXPECT_EQ(played("E_FLYDISC"), throws + 1);
    EXPECT_EQ(played("E_MISS"), 0);
    for (int i = 0; i < 5; ++i) headAt(0, 30);
    g->setShieldCount(1);
    g->Miss();
    // The shield is used up in place of the combo, and the heading count towards the special wave
    // is kept as well.
    EXPECT_EQ(g->getShieldCount(), 0);
    EXPECT_EQ(g->getCombo(), 5);
    EXPECT_EQ(g->getHeadingCount(), 5);
    EXPECT_FALSE(g->isBallReady()) << "a new ball is thrown in";
    EXPECT_EQ(played("E_FLYDISC"), throws + 2);
    EXPECT_EQ(played("E_MISS"), 0);
    // The round's frames: an untouched throw-in lands below the ground and counts as a miss.
    g->player()->setPositionX(34);
    // The character waits at the left wall and no shield is left, so this time the miss comes from
    // the stepped frames and breaks the combo.
    ASSERT_TRUE(until([&] { return g->getCombo() == 0; }, 200));
    EXPECT_EQ(played("E_MISS"), 1);
}

TEST_F(HeadingTest, TheDragMovesTheCharacterByTheFingersWayWithinTheWalls) {
    HDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    const float x = g->player()->getPositionX();
    touches()->touchBegan(0, eng::Point(x, 300));
    EXPECT_TRUE(g->isTouch());
    // The finger's way counts, not its place: 30 to the left moves the character 30 to the left,
    // and the rise to 500 is ignored.
    touches()->touchMoved(0, eng::Point(x - 30, 500));
    EXPECT_FLOAT_EQ(g->player()->getPositionX(), x - 30);
    EXPECT_FLOAT_EQ(g->player()->getPositionY(), HDGameLayer::kPlayerY) << "never up or down";
    // The walls hold the character at 34 and 446, which is 34 in from either side of a field 480
    // wide. From 34 the finger's 460 to the right would lead to 494, and the clamp stops it at
    // 446.
    touches()->touchMoved(0, eng::Point(10, 500));
    EXPECT_FLOAT_EQ(g->player()->getPositionX(), 34);
    touches()->touchMoved(0, eng::Point(470, 500));
    EXPECT_FLOAT_EQ(g->player()->getPositionX(), 446);
    touches()->touchEnded(0, eng::Point(470, 500));
    EXPECT_FALSE(g->isTouch());
}

TEST_F(HeadingTest, TheBirdFliesThroughItsStartTheBallsPlaceTwelveFramesAheadAndTheOtherSide) {
    HDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    headAt(0, 30);
    // The same heading without fever sends no bird, so the one below comes from the fever state.
    EXPECT_FALSE(g->isMissBallFlying()) << "no bird outside fever";
    g->setFeverState(1);
    // With the combo at 2 the next heading uses the third up power, which is why the target below
    // is worked out with index 2.
    g->setCombo(2);
    headAt(20, 30);
    ASSERT_TRUE(g->isMissBallFlying());
    EXPECT_TRUE(g->missBall()->isVisible());
    const eng::Point b = g->ball()->getPosition();
    const eng::Point w = g->ball()->GetWay();
    const float s = g->getUpPower()[2];
    const eng::Point target(b.x + w.x * s * 12, b.y + w.y * s * 12);
    // The bird may start on either side, so the test reads the side and derives the start, the end
    // and the flying sequence from it. Both ends lie 100 outside the 480 wide field.
    const bool left = g->getMissBallSide() == 1;
    const eng::Point from(left ? -100 : 580, 600), to(left ? 580 : -100, 600);
    EXPECT_EQ(g->missBall()->GetAni(), left ? 13 : 11);
    EXPECT_FLOAT_EQ(g->missBall()->getPositionX(), from.x);
    EXPECT_FLOAT_EQ(g->missBall()->getPositionY(), from.y);
    // The ball out of the bird's way, so it flies its whole path.
    g->ball()->stopAllActions();
    g->ball()->setPosition(eng::Point(-500, -500));
    g->setBallReady(false);
    // Half way, after 60 frames, the bird passes the point where the ball would have been 12
    // frames after the heading. After 61 more it has reached the other side, with one frame to
    // spare.
    frames(60);
    EXPECT_NEAR(g->missBall()->getPositionX(), target.x, 3);
    EXPECT_NEAR(g->missBall()->getPositionY(), target.y, 3);
    frames(61);
    EXPECT_NEAR(g->missBall()->getPositionX(), to.x, 0.5);
    EXPECT_NEAR(g->missBall()->getPositionY(), to.y, 0.5);
}

TEST_F(HeadingTest, TheBirdsHitSendsTheBallAwayFromItSlowerSideways) {
    HDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    g->setFeverState(1);
    g->setCombo(2);
    headAt(0, 30);
    ASSERT_TRUE(g->isMissBallFlying());
    const eng::Point speed = g->getBallSpeed();
    // The ball rises after the heading. It is set to fall so that the check for rising below
    // proves that the bird's hit turned it.
    g->setBallFall(true);
    // The flight is stopped, or it would carry the bird away from the place it is given next.
    g->missBall()->stopAllActions();
    const eng::Point b = g->ball()->getPosition();
    // The bird is 30 to the right of the ball and 40 below it, at a distance of 50. The ball is
    // sent the opposite way, (-30, 40) / 50, which is (-0.6, 0.8).
    g->missBall()->setPosition(eng::Point(b.x + 30, b.y - 40));
    g->UpdateMissBall();
    EXPECT_NEAR(g->ball()->GetWay().x, -0.6f, 1e-5);
    EXPECT_NEAR(g->ball()->GetWay().y, 0.8f, 1e-5);
    EXPECT_FLOAT_EQ(g->getBallSpeed().x, speed.x / 2.5f);
    EXPECT_FLOAT_EQ(g->getBallSpeed().y, speed.y);
    EXPECT_FALSE(g->isBallFall()) << "it rises again";
    EXPECT_FALSE(g->isMissBallFlying());
    EXPECT_EQ(played("E_BIRDATT 01"), 1);
    // The hit sequence is the one after the flying sequence of the same side: 11 goes to 12, and
    // 13 to 14.
    EXPECT_EQ(g->missBall()->GetAni(), g->getMissBallSide() == 0 ? 12 : 14);
}

TEST_F(HeadingTest, BonusBallsPayAndRefillOneOutsideFeverAndMoreAtAFeverStart) {
    HDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    headAt(0, 30);
    // The first heading of a combo opens the bonus phase, outside fever with a single ball.
    ASSERT_TRUE(g->isBonusMode());
    ASSERT_EQ(liveBonus(g), 1);
    int i = firstLiveBonus(g);
    const unsigned score = g->getScore();
    // The popped ball pays the 300 of the balance row and is replaced in the same call. It is
    // still playing its pop sequence, so the new ball takes another place in the pool.
    pop(g, i);
    EXPECT_EQ(g->getScore(), score + 300);
    EXPECT_EQ(g->bonusScoreLabel()->getString(), "300");
    EXPECT_EQ(played("E_BALLOON_POP_02"), 1);
    EXPECT_EQ(g->bonusBall(i)->GetAni(), 10);
    ASSERT_EQ(liveBonus(g), 1) << "exactly one new ball";
    EXPECT_NE(firstLiveBonus(g), i) << "at another index";
    EXPECT_EQ(g->getCombo(), 1) << "no combo for a bonus ball";

    // Changing the fever state only sets a flag. The next refill reads it, brings two balls
    // instead of one and clears it.
    g->setFeverState(1);
    EXPECT_TRUE(g->isFeverBonus());
    i = firstLiveBonus(g);
    pop(g, i);
    EXPECT_EQ(liveBonus(g), 2) << "a fever start refills two at level 1";
    EXPECT_FALSE(g->isFeverBonus());
}

TEST_F(HeadingTest, TheGameItemShowsSixBonusBallsAndAnExtensionThree) {
    // The item has to be on the account before the round is entered, because the layer has taken
    // note of it by the time enter() returns.
    g_Account.addItemEffectList(HDGameLayer::kGameItem);
    HDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isItemBonus());
    headAt(0, 30);
    EXPECT_EQ(liveBonus(g), 6);
    // The item's six balls come once: the first heading spends the flag, and the five that follow
    // only raise the heading count to 6.
    EXPECT_FALSE(g->isItemBonus());
    for (int k = 0; k < 5; ++k) headAt(0, 30);
    EXPECT_EQ(g->getHeadingCount(), 6);

    // The time pop-up takes the bonus balls out of play. The extension then puts the round in
    // fever state 3 and leaves its own flag for three balls at the next heading.
    g->onShowTimePopup();
    EXPECT_EQ(liveBonus(g), 0);
    EXPECT_FALSE(g->isBonusMode());
    g->onGameExtended();
    EXPECT_EQ(g->GetFeverState(), 3);
    EXPECT_TRUE(g->isExtendBonus());
    EXPECT_EQ(g->getHeadingCount(), 0) << "the count to the special heading starts over";
    headAt(0, 30);
    EXPECT_EQ(liveBonus(g), 3);
    EXPECT_FALSE(g->isExtendBonus());
}

TEST_F(HeadingTest, TheThirteenthHeadingCarriesTheBallOutAndAStraightWaveScoresWithoutCombo) {
    HDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    // Starting from 11, the next heading is the 12th and still an ordinary one; the one after it
    // is the 13th.
    g->setHeadingCount(11);
    headAt(0, 30);
    EXPECT_FALSE(g->isSpecialNext());
    headAt(0, 30);
    ASSERT_TRUE(g->isSpecialNext()) << "the 13th heading since the reset";
    EXPECT_FLOAT_EQ(g->getBallSpeed().y, g->getUpPower()[3]);
    // Either of two sounds may be played, so their counts are added and must come to one.
    EXPECT_EQ(played("E_GOLD_05") + played("E_FRIEND_02_03"), 1);
    const int combo = g->getCombo();
    const int throws = played("E_FLYDISC");
    ASSERT_TRUE(until([&] { return g->isSpecialMode(); }, 200)) << "no gravity: the ball leaves through the top";
    const std::vector<HDBall*>& pool = g->specialBalls();
    // The pool has the size of MaxPattern, here 4, whatever the wave needs. This wave uses two,
    // and the rest stay out of play.
    ASSERT_EQ(pool.size(), 4u);
    EXPECT_TRUE(pool[0]->GetIsLive());
    EXPECT_EQ(pool[0]->GetBallType(), HDBall::kSpecial);
    EXPECT_EQ(pool[0]->GetAni(), 3);
    EXPECT_FALSE(pool[2]->GetIsLive()) << "the wave has two balls";
    EXPECT_EQ(liveBonus(g), 0);
    // Under the first ball: it is headed once it comes down to the head.
    g->player()->setPositionX(120);
    // The character stands at 120, the x of the first ball, which falls straight down. The second
    // ball comes down at 360, out of reach, and is left to fall.
    const unsigned score = g->getScore();
    // A headed special ball stops falling and flies up, which marks the moment of the hit. It
    // scores, but the combo stays as it was.
    ASSERT_TRUE(until([&] { return !pool[0]->GetIsFall(); }, 300));
    EXPECT_GT(g->getScore(), score);
    EXPECT_EQ(g->getCombo(), combo);
    EXPECT_EQ(pool[0]->GetAni(), 8);
    EXPECT_GT(pool[0]->GetWay().y, 0);
    ASSERT_TRUE(until([&] { return !g->isSpecialMode(); }, 400)) << "the other ball falls away";
    EXPECT_FALSE(g->isSpecialNext());
    // The wave took the ordinary ball out of play, so the end of the wave has to throw in a new
    // one.
    EXPECT_EQ(played("E_FLYDISC"), throws + 1) << "a new throw-in";
    EXPECT_EQ(g->getCombo(), combo) << "a special ball on the ground costs nothing";
    for (HDBall* b : pool) EXPECT_FALSE(b->GetIsLive());
}

TEST_F(HeadingTest, TheRoundEndsOnlyAfterTheWaveHasEnded) {
    HDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    g->setHeadingCount(12);
    headAt(0, 30);
    ASSERT_TRUE(until([&] { return g->isSpecialMode(); }, 200));
    // The timer runs out within the next few frames, in the middle of the wave. The round may not
    // end there, because the special balls are still in play.
    g->initGameTimer(0.05f, 0);
    frames(10);
    EXPECT_EQ(g->getGameState(), HD_GAME_STATE_PLAY) << "held back during the wave";
    ASSERT_TRUE(until([&] { return !g->isSpecialMode(); }, 400));
    // Once the wave is over the end that was held back follows within two frames.
    frames(2);
    EXPECT_EQ(g->getGameState(), HD_GAME_STATE_OVER);
}

TEST_F(HeadingTest, ACurveWaveLaunchesItsBallsFireTimeApartAndEndsEvenWhenAJumpIsCutShort) {
    const std::string curve =
        wave(3, true, R"("BallType": [0, 0, 0, 0], "BallIndexX": [-30, 510, -30, 510], "BallIndexY": [500, 500, 600, 600],
                        "BallDestX": [380, 100, 300, 180], "BallDestY": [-40, -40, -40, -40])",
             0.5);
    HDGameLayer* g = enter(file(curve));
    ASSERT_NE(g, nullptr);
    g->player()->setPositionX(34);
    g->setHeadingCount(12);
    headAt(0, 30);
    ASSERT_TRUE(until([&] { return g->isCurveMode(); }, 200));
    const std::vector<HDBall*>& pool = g->specialBalls();
    // A curve ball is shown at its start before its turn comes, but it takes no part in play until
    // it is launched.
    EXPECT_FALSE(pool[0]->GetIsLive()) << "waiting for its launch";
    EXPECT_TRUE(pool[0]->isVisible());
    std::vector<int> launchedAt;
    std::vector<bool> seen(pool.size(), false);
    int frame = 0;
    bool cut = false;
    // The limit of 600 frames makes a wave that never ends fail at the check below instead of
    // hanging the test.
    while (g->isCurveMode() && frame < 600) {
        frames(1);
        ++frame;
        // Notes the frame in which each ball is first seen live, in the order of launch.
        for (size_t k = 0; k < pool.size(); ++k)
            if (pool[k]->GetIsLive() && !seen[k]) {
                seen[k] = true;
                launchedAt.push_back(frame);
            }
        // Ball 1's jump stopped in mid-air, as bad data or a lost action would leave it.
        if (!cut && pool[1]->GetIsLive() && pool[1]->getPositionY() > 100) {
            // Above 100 the ball is still far from its goal of -40 below the ground, so the jump
            // is cut before it could land. A ball without a jump would never get there, and the
            // wave waits for its balls, so it has to leave play on its own.
            pool[1]->stopAllActions();
            cut = true;
            frames(1);
            ++frame;
            EXPECT_FALSE(pool[1]->GetIsLive()) << "a ball whose jump is over leaves play";
        }
    }
    EXPECT_TRUE(cut);
    EXPECT_FALSE(g->isCurveMode()) << "the wave ended";
    ASSERT_EQ(launchedAt.size(), 4u);
    // A FireTime of 0.5 seconds is 30 frames. One frame of play is allowed because a launch that
    // falls on the extra frame stepped for the cut is seen one later.
    for (size_t k = 1; k < launchedAt.size(); ++k) EXPECT_NEAR(launchedAt[k] - launchedAt[k - 1], 30, 1);
    for (HDBall* b : pool) EXPECT_FALSE(b->GetIsLive());
}

// In a wave the mark the scripted player follows stands where the first special ball to come down
// will meet the head, not where that ball is now: a straight ball that runs sideways off a wall
// and a curve ball on its jump both cross head height far from where they were first seen.
// The host's mark where its ask leaves it.
eng::Node* askMark() {
    // The mark is placed by the asking itself, so the nodes are searched only after it. The mark
    // is called hd_move when the character has to go somewhere and hd_landing otherwise; null
    // means that the ask failed or placed neither.
    if (!eng::test::askHostAim()) return nullptr;
    eng::Node* scene = eng::Director::getInstance()->getRunningScene();
    eng::Node* mark = scene->findDescendantByName("hd_move");
    return mark ? mark : scene->findDescendantByName("hd_landing");
}

TEST_F(HeadingTest, FramesOfPlayPlaceNoMarkUntilTheHostAsksOnce) {
    HDGameLayer* g = enter();
    ASSERT_NE(g, nullptr);
    // The calls are counted globally, so the count starts here.
    eng::HostAim::resetCalls();
    g->player()->setPositionX(40);
    frames(120);
    // The character's own name is looked for too: it gets "hd_player" only through the ask, as the
    // last check shows.
    EXPECT_EQ(eng::test::namedNodes(m_scene, {"hd_move", "hd_landing", "hd_player"}), 0) << "a frame placed the mark";
    EXPECT_EQ(eng::HostAim::calls("HDScene"), 0);
    ASSERT_NE(askMark(), nullptr);
    EXPECT_EQ(eng::HostAim::calls("HDScene"), 1);
    EXPECT_EQ(eng::test::namedNodes(m_scene, {"hd_move", "hd_landing"}), 1) << "one mark, made at the ask";
    EXPECT_EQ(g->player()->getName(), "hd_player");
}

struct WaveCase {
    const char* name;
    bool curve;
    const char* balls;
};

// GoogleTest finds this function by its name and prints the case's name in messages instead of the
// raw bytes of the struct.
void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

class MarkInWave : public HeadingTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(MarkInWave, StandsWhereTheFirstBallComesDownToTheHead) {
    // The height of the head centre, the line at which a falling ball is met.
    const float headY = HDGameLayer::kPlayerY + HDPlayer::kHeadRise;
    HDGameLayer* g = enter(file(wave(3, GetParam().curve, GetParam().balls)));
    ASSERT_NE(g, nullptr);
    g->player()->setPositionX(34);
    g->setHeadingCount(12);
    headAt(0, 30);
    ASSERT_TRUE(until([&] { return g->isSpecialMode() || g->isCurveMode(); }, 200));
    // The character stands far off, so no ball is headed and the mark names a move.
    g->player()->setPositionX(-1000);
    const std::vector<HDBall*>& pool = g->specialBalls();
    // Asks again after every frame until the first ball is in play and the mark stands for a move,
    // since before that it may still be about the ordinary ball.
    ASSERT_TRUE(until([&] { return pool[0]->GetIsLive() && askMark()->getName() == "hd_move"; }, 200));
    const float marked = askMark()->getPositionX();
    // Read in the same frame as the mark, to show later how far the ball travelled sideways.
    const float seenAt = pool[0]->getPositionX();
    float crossed = -1;
    // Follows the ball frame by frame until it passes the head's height on its way down. The -1
    // stays if it leaves play before that or 400 frames go by.
    for (int i = 0; i < 400 && crossed < 0 && pool[0]->GetIsLive(); ++i) {
        const eng::Point before = pool[0]->getPosition();
        frames(1);
        const eng::Point now = pool[0]->getPosition();
        // The ball rarely stops exactly at head height, so x is interpolated between the two
        // frames. With the head at 130, a step from (200, 140) to (190, 120) crosses half way, at
        // 195.
        if (before.y > headY && now.y <= headY)
            crossed = before.x + (now.x - before.x) * (before.y - headY) / (before.y - now.y);
    }
    ASSERT_GE(crossed, 0) << "the first ball came down past the head";
    EXPECT_NEAR(marked, crossed, 5);
    // Makes sure that the case means something: for a ball that came down almost straight, a mark
    // at its current x would pass as well.
    EXPECT_GT(std::fabs(crossed - seenAt), 100) << "the ball moves sideways on its way down";
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits only. The straight ball starts at 100 and moves left, so it meets the wall before it
// reaches the head; the curve ball crosses the field from -30 to 380.
INSTANTIATE_TEST_SUITE_P(
    Waves, MarkInWave,
    ::testing::Values(
        WaveCase{"StraightOffTheLeftWall", false,
                 R"("BallType": [0, 0], "BallIndexX": [100, 360], "BallIndexY": [100, 300], "BallWayX": [-0.5, 0], "BallWayY": [1, 1])"},
        WaveCase{"CurveOnItsJump", true,
                 R"("BallType": [0, 0], "BallIndexX": [-30, 510], "BallIndexY": [500, 500], "BallDestX": [380, 100], "BallDestY": [-40, -40])"}),
    [](const ::testing::TestParamInfo<WaveCase>& info) { return std::string(info.param.name); });

} // namespace
