// The card-pair round through its real scene: stages, taps, items and the clock's grace.
#include "CardFixture.h"
#include "tests/support/HostAimProbe.h"

#include "Classes/cardZunk/CPUserCatSet.h"

#include "engine/sprites/Sprite.h"

#include <algorithm>

using namespace cardtest;

namespace {
// The first cell of the stage holding v, or -1.
int firstOf(const std::vector<int>& cells, int v) {
    // Cells are searched in index order, so for a group of several cards the result is the one
    // nearest the top left.
    for (int i = 0; i < static_cast<int>(cells.size()); ++i)
        if (cells[i] == v) return i;
    return -1;
}
int countOf(const std::vector<int>& cells, int v) { return static_cast<int>(std::count(cells.begin(), cells.end(), v)); }
} // namespace

// Adds nothing to the shared set-up; it gives the tests of this file their own suite name.
class CardRoundTest : public CardTest {};

TEST_F(CardRoundTest, TheSceneBuildsTheBoardAndDealsTheFirstStage) {
    CPGameLayer* g = enter();
    ASSERT_NE(g_GameUILayer, nullptr);
    EXPECT_EQ(g_GameUILayer->getGameLayer1(), reinterpret_cast<eng::Layer*>(m_cpScene->getUILayer()));
    EXPECT_EQ(g_GameUILayer->getGameLayer2(), g);
    // Both values come from the fixture's balance row: score_unit 100, and 8 as the last of its
    // fever times.
    EXPECT_EQ(g->getScoreUnit(), 100);
    EXPECT_FLOAT_EQ(g->getHyperDuration(), 8);
    for (int i = 0; i < CPGameLayer::kCells; ++i) {
        const eng::Point at = g->getCard(i)->getPosition();
        // Cells run left to right and from the top row down, 117 points apart. Cell 0 lies at (64,
        // 539), cell 5 at (181, 422) and cell 15 at (415, 188).
        EXPECT_FLOAT_EQ(at.x, (i % 4) * 117 + 64);
        EXPECT_FLOAT_EQ(at.y, (3 - i / 4) * 117 + 188);
        EXPECT_NE(g->getCard(i)->getCardSprite(), nullptr) << "the card's picture is bound from its scene file";
    }
    EXPECT_EQ(g->getLevel(), 1);
    // The level 1 pattern holds four cards of group 1 and two of group 2; the ten zeros are empty
    // cells and do not count.
    EXPECT_EQ(g->getCardsToMatch(), 6);
    EXPECT_EQ(g->getPhase(), 0);
    int faceUp = 0;
    for (int i = 0; i < 16; ++i) faceUp += g->getCard(i)->IsShowCard();
    // Only the six real cards are shown during the look, so the empty cells must stay face down.
    EXPECT_EQ(faceUp, 6) << "the look";
    eng::test::stepSeconds(1.3f, gameuitest::kDt);
    EXPECT_EQ(g->getPhase(), 1);
    for (int i = 0; i < 16; ++i) EXPECT_FALSE(g->getCard(i)->IsShowCard()) << i;
}

// The round's sounds are looked up after its entry frame: the ready cue still has its sound, and
// a sound asked for before the look-up looks the table up first.
TEST_F(CardRoundTest, TheSoundsAreLookedUpAfterTheEntryFrame) {
    for (bool early : {false, true}) {
        SCOPED_TRACE(early ? "a sound in the frame after the entry" : "the round left to run");
        // Each pass needs a new engine and an empty list of played sounds, or the counts of the
        // first pass would leak into the second.
        restart();
        // The scene is entered by hand because enter() runs on until play starts, long past the
        // single frame checked here.
        m_cpScene = CPScene::create();
        m_cpScene->retain();
        eng::Director::getInstance()->runWithScene(m_cpScene);
        eng::test::stepFrames(1, gameuitest::kDt);
        EXPECT_FALSE(game()->AreSoundsMade()) << "the entry frame looked the sounds up";
        if (early) {
            // Asking for a sound this early has to trigger the look-up itself, since the round has
            // not reached that step yet.
            game()->playSound(CPGameLayer::kSndMiss, 1);
            EXPECT_TRUE(game()->AreSoundsMade());
            EXPECT_EQ(played("E_MISS"), 1);
            continue;
        }
        // The round needs a usable table before the first deal, so the small one goes in while the
        // ready cue is still ahead.
        game()->patterns().loadFromText(smallTable().data(), smallTable().size());
        for (int i = 0; i < 300 && game()->getGameState() != kCPPlaying; ++i) eng::test::stepFrames(1, gameuitest::kDt);
        EXPECT_TRUE(game()->AreSoundsMade());
        EXPECT_EQ(played("E_READY"), 1);
        EXPECT_EQ(played("E_GO"), 1);
    }
}

TEST_F(CardRoundTest, AStageFromAPinnedSeedCarriesItsItemPairOnTheFifthStage) {
    // Returns a copy of the cells, not a reference, so the first result outlives the scene that
    // restart() releases. Four stages are cleared and the fifth is left as dealt.
    auto play = [this] {
        enter();
        for (int stage = 1; stage < 5; ++stage) {
            // Values 6 and 7 are the paint and bomb items; neither may turn up before the fifth
            // stage.
            EXPECT_EQ(countOf(game()->getCells(), 6) + countOf(game()->getCells(), 7), 0) << stage;
            clearStage();
        }
        return game()->getCells();
    };
    const std::vector<int> cells = play();
    EXPECT_EQ(game()->getStageCount(), 5);
    EXPECT_EQ(game()->getLevel(), 5);
    EXPECT_EQ(countOf(cells, 7), 2) << "level 5: 5 / 5 is odd, a bomb pair";
    // The board starts with four cards of group 1 and two of group 2. Turning one pair of group 1
    // into bombs leaves two of each value.
    EXPECT_EQ(countOf(cells, 1), 2) << "the pair was taken from group 1";
    EXPECT_EQ(countOf(cells, 2), 2);
    const int bomb = firstOf(cells, 7);
    EXPECT_EQ(game()->getCard(bomb)->getCardSprite()->getDisplayFrameName(), "card_bomb.png");

    // The same seed deals the same board.
    restart();
    // SetUp pins the seed again, so the second run draws the same random numbers from the start.
    EXPECT_EQ(play(), cells);
}

TEST_F(CardRoundTest, Taps) {
    struct Case {
        const char* what;
        // How many times item effect 3 is added to the account before the round is entered.
        int shields;
        // a plan of taps: 'f' a first card of group 1, 's' its partner, 'w' a card of group 2,
        // 'e' an empty cell, 'r' the first card again
        const char* taps;
        // Score and combo are compared right after the last tap, before a pending miss has had
        // time to reset the stage.
        unsigned score;
        int combo;
        bool missPending;
        bool stageReset;   // a fresh stage was dealt at level 1 after the miss delay
    };
    // The first card of a pair counts towards the combo at once but scores only when its partner
    // is found. So "fw" leaves score 0 with combo 1, while "fs" pays 100 + 200 together.
    const Case cases[] = {
        {"a pair scores the first card, then itself", 0, "fs", 100 + 200, 2, false, false},
        {"a wrong second card is a miss", 0, "fw", 0, 1, true, true},
        {"an empty cell is a miss", 0, "e", 0, 0, true, true},
        {"a clicked card is skipped and changes nothing", 0, "fr", 0, 1, false, false},
        {"a shield takes the miss and the pair goes on", 1, "fws", 300, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the effects of the earlier case so that its shields do not add to this one's.
        g_Account.clearItemEffectList();
        for (int i = 0; i < c.shields; ++i) g_Account.addItemEffectList(3);
        CPGameLayer* g = enter();
        // A copy is needed: the stage dealt after a miss replaces the round's cells, while the
        // checks below still ask what the tapped board held.
        const std::vector<int> cells = g->getCells();
        ASSERT_EQ(cells.size(), 16u) << g->getGameState();
        const int first = firstOf(cells, 1);
        int partner = -1;
        // The partner is the next card of group 1 after the first one. The group has four cards,
        // and any of the other three would pair as well.
        for (int i = first + 1; i < 16 && partner < 0; ++i)
            if (cells[i] == 1) partner = i;
        const int wrong = firstOf(cells, 2);
        const int empty = firstOf(cells, 0);
        int wrongCell = -1;
        // Plays the plan one letter at a time. wrongCell keeps the last cell meant to miss, so the
        // checks after the loop know which card to look at.
        for (const char* t = c.taps; *t; ++t) {
            switch (*t) {
            case 'f': tapCell(first); break;
            case 's': tapCell(partner); break;
            case 'w': tapCell(wrongCell = wrong); break;
            case 'e': tapCell(wrongCell = empty); break;
            case 'r': tapCell(first); break;
            }
            // The shield needs a moment to act, so the plan pauses before its next tap. In "fws"
            // the shield count drops from 1 to 0, the first card stays open, and the partner then
            // completes the pair for 300.
            if (*t == 'w' && c.shields) {
                EXPECT_TRUE(g->getCard(wrong)->IsClicked()) << "Failed(6): face up and clicked";
                EXPECT_TRUE(g->getCard(wrong)->IsShowCard());
                eng::test::stepSeconds(0.25f, gameuitest::kDt);   // the shield takes it
                EXPECT_FALSE(g->getCard(wrong)->IsShowCard()) << "only the wrong card turns back";
                EXPECT_TRUE(g->getCard(first)->IsClicked());
                EXPECT_EQ(g->getFirstCard(), first);
                EXPECT_EQ(g->getShields(), 0);
            }
        }
        EXPECT_EQ(g->getScore(), c.score);
        EXPECT_EQ(g->getCombo(), c.combo);
        EXPECT_EQ(g->isMissPending(), c.missPending);
        if (c.missPending) {
            CPQuizCard* card = g->getCard(wrongCell);
            // A miss on an empty cell leaves nothing open, while a wrong card stays face up and
            // clicked until the stage is reset.
            if (cells[wrongCell] == 0) {
                EXPECT_FALSE(card->IsClicked()) << "Failed(5): face down and free";
                EXPECT_FALSE(card->IsShowCard());
            } else {
                EXPECT_TRUE(card->IsClicked());
                EXPECT_TRUE(card->IsShowCard());
            }
            // In the "fw" case this tap would complete the open pair and pay 300 if taps were
            // still taken.
            tapCell(partner);   // taps wait while the miss is pending
            EXPECT_EQ(g->getScore(), c.score);
        }
        if (c.stageReset) {
            // The reset comes in two steps. First the phase turns to 2 and level, step, fever
            // count and combo drop to 0; only after a further wait is level 1 dealt, face up for
            // the look.
            eng::test::stepSeconds(0.25f, gameuitest::kDt);
            EXPECT_EQ(g->getPhase(), 2);
            EXPECT_EQ(g->getLevel(), 0);
            EXPECT_EQ(g->getScoreStep(), 0);
            EXPECT_EQ(g->getFeverCount(), 0);
            EXPECT_EQ(g->getCombo(), 0);
            eng::test::stepSeconds(1.25f, gameuitest::kDt);
            EXPECT_EQ(g->getLevel(), 1);
            EXPECT_EQ(g->getPhase(), 0);
            EXPECT_FALSE(g->isMissPending());
        }
        // Rebuilds the scene, engine and seed so that the next case starts from the same state.
        restart();
    }
}

TEST_F(CardRoundTest, StartBonusLiftsTheFirstScoredCardOnlyAndTheStepKeepsGrowing) {
    g_Account.addItemEffectList(4);   // a start bonus of 3
    CPGameLayer* g = enter();
    // The bonus is added on top of the normal first step: 100 + 200 = 300, or three score units.
    EXPECT_EQ(g->getStartBonus(), 200);
    clearStage();   // three pairs: steps 100..600, the first card 200 higher
    // The steps 100 to 600 add up to 2100, and the bonus brings the total to 2300.
    EXPECT_EQ(g->getScore(), 100u + 200 + 200 + 300 + 400 + 500 + 600);
    EXPECT_EQ(g->getStartBonus(), 0);
    // The step counts scored cards only, 6 x 100. The bonus is not part of it, so the next stage
    // goes on from 700.
    EXPECT_EQ(g->getScoreStep(), 600);
    EXPECT_EQ(g->getLevel(), 2);
    EXPECT_EQ(g->getFeverCount(), 0) << "6 taps reached the threshold: the level rose at the stage end";
    EXPECT_EQ(g->GetFeverState(), 1);
    clearStage();
    EXPECT_EQ(g->getScoreStep(), 1200);
    // The steps 700 to 1200 add up to 5700, doubled to 11400, for a total of 13700. The first
    // stage stays undoubled because the fever level changed only at its end.
    EXPECT_EQ(g->getScore(), 2300u + 2 * (700 + 800 + 900 + 1000 + 1100 + 1200)) << "fever 1 doubles";
}

TEST_F(CardRoundTest, BombAndPaintItems) {
    CPGameLayer* g = enter();
    for (int stage = 1; stage < 5; ++stage) clearStage();
    // Stage 5 (bomb): the item pair first clears the rest in cell order, every second scoring.
    std::vector<int> cells = g->getCells();
    ASSERT_EQ(countOf(cells, 7), 2);
    // Score and step are noted before the item taps because those taps pay out at once.
    const unsigned before = g->getScore();
    const int step = g->getScoreStep();
    // cellsOf builds its list before the first tap, so cards cleared by the bomb during the loop
    // do not disturb it.
    for (int cell : cellsOf(7)) tapCell(cell);
    // Two item taps and four bombed cards make up the whole stage of 6.
    EXPECT_EQ(g->getTapsInStage(), 6);
    int bombed = 0;
    for (int i = 0; i < 16; ++i)
        if (cells[i] >= 1 && cells[i] <= 5) {
            EXPECT_TRUE(g->getCard(i)->IsClicked()) << i;
            EXPECT_TRUE(g->getCard(i)->getBombEffect().node->isVisible()) << i;
            ++bombed;
        }
    EXPECT_EQ(bombed, 4);
    // Scored in order: item 1, the bomb's 2nd and 4th card, then item 2.
    const int s = g->getScoreStep();
    // Six cards are cleared but the step grows by four: the two item cards and every second of the
    // four bombed ones.
    EXPECT_EQ(s, step + 4 * 100);
    // Four stages of six cards brought the step to 2400, so the payout is 2500 + 2600 + 2700 +
    // 2800 = 10600, times 3 at fever level 2.
    EXPECT_EQ(g->getScore() - before, static_cast<unsigned>(g->getFeverMultiplier(g->GetFeverState())) *
                                          static_cast<unsigned>((step + 100) + (step + 200) + (step + 300) + (step + 400)));
    eng::test::stepSeconds(0.35f, gameuitest::kDt);
    EXPECT_EQ(g->getTapsInStage(), 6) << "the stage ends 0.4 s after the last bombed card";
    eng::test::stepSeconds(0.7f, gameuitest::kDt);
    EXPECT_EQ(g->getStageCount(), 6);
    // 42 matched cards bring a special stage in between, which the stage count skips.
    bool sawSpecial = false;
    // The special flag is tested along with the count because a special stage leaves the count
    // unchanged. The limit of 8 stops the loop if stage 10 never comes.
    for (int i = 0; i < 8 && (g->getStageCount() != 10 || g->isSpecialStage()); ++i) {
        clearStage();
        sawSpecial = sawSpecial || g->isSpecialStage();
    }
    EXPECT_TRUE(sawSpecial);

    // Stage 10 (paint): every card of a group becomes group 1 and the rest turn face up.
    cells = g->getCells();
    ASSERT_EQ(countOf(cells, 6), 2) << "level 10: 10 / 5 is even, a paint pair";
    for (int cell : cellsOf(6)) tapCell(cell);
    eng::test::stepSeconds(0.25f, gameuitest::kDt);
    ASSERT_TRUE(g->isPaintActive());
    // After painting, any ordinary card holds 1, so this picture is the one all the others must
    // show.
    const std::string frame = g->getCard(firstOf(g->getCells(), 1))->getCardSprite()->getDisplayFrameName();
    std::vector<int> rest;
    for (int i = 0; i < 16; ++i)
        if (cells[i] >= 1 && cells[i] <= 5) {
            EXPECT_EQ(g->getCells()[i], 1);
            EXPECT_TRUE(g->getCard(i)->IsShowCard());
            EXPECT_EQ(g->getCard(i)->getCardSprite()->getDisplayFrameName(), frame);
            rest.push_back(i);
        }
    ASSERT_EQ(rest.size(), 4u);
    // Any two now make a pair: the two of group 2 and the two of group 1 crosswise.
    std::sort(rest.begin(), rest.end(), [&](int a, int b) { return cells[a] < cells[b]; });
    const int combo = g->getCombo();
    // Taps 0 with 3 and 1 with 2, each pair mixing the old groups. Without the paint the second
    // tap would be a miss; here the combo grows by one for each of the four taps.
    tapCell(rest[0]);
    tapCell(rest[3]);
    tapCell(rest[1]);
    tapCell(rest[2]);
    EXPECT_EQ(g->getCombo(), combo + 4);
    EXPECT_FALSE(g->isMissPending());
}

TEST_F(CardRoundTest, AnItemPairThatIsTheLastPairHasNoEffect) {
    CPGameLayer* g = enter();
    for (int stage = 1; stage < 5; ++stage) clearStage();
    // clearStage leaves values 6 and 7 until last, so when the item pair closes no other card is
    // left for it to act on. The stage must still end as usual and lead to stage 6.
    clearStage();   // items last
    EXPECT_EQ(g->getStageCount(), 6);
    EXPECT_FALSE(g->isPaintActive());
    EXPECT_GT(g->getScore(), 0u);
}

TEST_F(CardRoundTest, TheGameItemMakesTheFirstStageTheThirdSpecial) {
    g_Account.addItemEffectList(CPGameLayer::kGameItemEffect);
    CPGameLayer* g = enter();
    EXPECT_TRUE(g->isSpecialStage());
    // This is the pattern listed for difficulty 32, the third special in the small table. Its
    // cells are neither shuffled nor regrouped.
    const std::vector<int> third = {1, 0, 1, 0, 2, 0, 2, 0, 3, 0, 3, 0, 4, 0, 4, 0};
    EXPECT_EQ(g->getCells(), third) << "used cell for cell";
    // A special stage raises neither the level nor the stage count, so the ordinary stages still
    // begin at 1 afterwards.
    EXPECT_EQ(g->getLevel(), 0);
    EXPECT_EQ(g->getStageCount(), 0);
    // Wide hit circles: a point 70 right of cell 0's centre reaches it (lowest cell wins).
    eng::test::stepSeconds(1.3f, gameuitest::kDt);
    const eng::Point c0 = CPGameLayer::cellPosition(0);
    // The second argument selects the wider circle: 70 points is inside it but outside the normal
    // one.
    EXPECT_TRUE(g->getCard(0)->IsTouchIn(eng::Point(c0.x + 70, c0.y), true));
    EXPECT_FALSE(g->getCard(0)->IsTouchIn(eng::Point(c0.x + 70, c0.y), false));
    // The centres are 117 apart, so this point is 60 from cell 0 and only 57 from the empty cell
    // 1. Cell 0 still takes the touch, which shows that order decides and not distance.
    g->CheckTouch(eng::Point(c0.x + 60, c0.y));
    EXPECT_TRUE(g->getCard(0)->IsClicked());
    EXPECT_FALSE(g->getCard(1)->IsClicked());
    // Cell 0 is already open, and cellsOf leaves out clicked cards, so the first tap here finds
    // its partner.
    clearStage();
    EXPECT_FALSE(g->isSpecialStage());
    EXPECT_EQ(g->getLevel(), 1);
}

TEST_F(CardRoundTest, AfterTimeUpEachTapRestartsTheGraceAndAStageEndEndsTheRound) {
    CPGameLayer* g = enter();
    eng::test::stepSeconds(1.3f, gameuitest::kDt);
    // Run the clock out without finishing the stage.
    const int first = firstOf(g->getCells(), 1);
    // No card is tapped, so only the clock can bring the time up. The limit of 80 one-second steps
    // keeps a stuck clock from looping forever.
    for (int i = 0; i < 80 && !g->IsTimeOver(); ++i) eng::test::stepSeconds(1, gameuitest::kDt);
    ASSERT_TRUE(g->IsTimeOver());
    eng::test::stepSeconds(2, gameuitest::kDt);
    EXPECT_GT(g->getGraceClock(), 1.5f);
    tapCell(first);
    EXPECT_EQ(g->getGraceClock(), 0) << "a taken tap restarts the grace";
    // More than four seconds have now passed since time ran out, beyond the three an idle player
    // gets. The round is still open only because the tap restarted the grace.
    eng::test::stepSeconds(2, gameuitest::kDt);
    EXPECT_NE(g->getGameState(), kCPGameOver);
    // The final score is still 0 because nothing has been reported yet.
    EXPECT_EQ(g_GameUILayer->getFinalScore(), 0u);
    // The rest of the stage: its end inside the grace ends the round at once.
    for (int v = 1; v <= 2; ++v)
        for (int cell : cellsOf(v)) tapCell(cell);
    // A short wait is enough: a stage finished after time up closes the round without using up the
    // rest of the grace.
    eng::test::stepSeconds(0.15f, gameuitest::kDt);
    EXPECT_EQ(g->getGameState(), kCPGameOver);
    EXPECT_EQ(g_GameUILayer->getFinalGameType(), 15);
    EXPECT_EQ(g_GameUILayer->getFinalScore(), g->getScore());
    EXPECT_GT(g->getScore(), 0u);
}

TEST_F(CardRoundTest, WithoutTapsTheRoundEndsThreeSecondsAfterTimeUp) {
    CPGameLayer* g = enter();
    for (int i = 0; i < 80 && !g->IsTimeOver(); ++i) eng::test::stepSeconds(1, gameuitest::kDt);
    ASSERT_TRUE(g->IsTimeOver());
    // The checks at 2.9 s and 3.1 s enclose the three-second grace from both sides.
    eng::test::stepSeconds(2.9f, gameuitest::kDt);
    EXPECT_NE(g->getGameState(), kCPGameOver);
    eng::test::stepSeconds(0.2f, gameuitest::kDt);
    EXPECT_EQ(g->getGameState(), kCPGameOver);
}

TEST_F(CardRoundTest, NothingUsableInTheTablesStillEndsTheRoundWithZero) {
    eng::setLogToStderr(false);
    // The 0 among the thresholds makes the whole row unusable, not just that value: the unit is
    // 100 instead of the row's 50, and the hyper time 5 instead of 99.
    setBalance(R"({"balance_data": [{"gametype": 15, "score_unit": 50, "fever_mag": [1,2,3,4],
                  "fever_combo": [6, 0, 10, 1], "fever_time": [99, 99, 99, 99]}]})");
    CPGameLayer* g = enter("{\"card\": []}");
    EXPECT_EQ(g->getScoreUnit(), 100) << "a zero threshold gives the default row";
    EXPECT_FLOAT_EQ(g->getHyperDuration(), 5);
    // With no board to deal the round still enters play with nothing to match, so only the clock
    // can end it.
    EXPECT_EQ(g->getCardsToMatch(), 0);
    tapCell(0);
    EXPECT_FALSE(g->isMissPending()) << "an empty board takes no taps";
    // The frame limit turns a round that never ends into a failed check instead of a hang.
    for (int i = 0; i < 80 * 60 && g->getGameState() != kCPGameOver; ++i) eng::test::stepFrames(1, gameuitest::kDt);
    EXPECT_EQ(g->getGameState(), kCPGameOver);
    EXPECT_EQ(g->getScore(), 0u);
}

TEST_F(CardRoundTest, ABoughtContinueDealsLevelFourteenAtHyperFever) {
    CPGameLayer* g = enter();
    clearStage();
    // Called directly, as a purchase would. The fever level jumps to 3 at once, while the new
    // stage has to wait for the lead-in to run again.
    g->onGameExtended();
    EXPECT_EQ(g->GetFeverState(), 3);
    for (int i = 0; i < 300 && g->getGameState() != kCPPlaying; ++i) eng::test::stepFrames(1, gameuitest::kDt);
    EXPECT_EQ(g->getLevel(), 14);
    // The stage count starts again at 1 although the level is 14, so the two no longer move
    // together after a continue.
    EXPECT_EQ(g->getStageCount(), 1);
}

TEST_F(CardRoundTest, FeverClimbsAtStageEndsToHyperWhichRunsOutAfterItsTime) {
    CPGameLayer* g = enter();
    // Thresholds 6, 8, 10: six cards a stage reach level 1 after one stage, level 2 after two
    // more (8 taps), level 3 after two more (10 taps).
    const int expected[] = {1, 1, 2, 2, 3};
    for (int stage = 0; stage < 5; ++stage) {
        clearStage();
        EXPECT_EQ(g->GetFeverState(), expected[stage]) << stage;
    }
    // clearStage steps 0.75 s after the last tap, so 0.65 s of the 8 have already gone.
    EXPECT_NEAR(g->getHyperTimeLeft(), 8 - 0.65f, 0.02f);   // set 0.1 s after the last tap
    EXPECT_EQ(g->getFeverMultiplier(3), 4);
    // Together with the 0.65 s already used this makes 8.15 s, just past the limit. The level
    // falls straight to 0, not back to 2.
    eng::test::stepSeconds(7.5f, gameuitest::kDt);
    EXPECT_EQ(g->GetFeverState(), 0) << "the hyper time ran out";
    EXPECT_EQ(g->getHyperTimeLeft(), 0);
}

TEST_F(CardRoundTest, AnIdlePlayerGetsAHintThatTurnsBackAndTheStepStopsAtItsCap) {
    CPGameLayer* g = enter();
    eng::test::stepSeconds(1.25f, gameuitest::kDt);   // the look is over
    ASSERT_EQ(g->getPhase(), 1);
    // The idle time counts from the end of the look, so the hint needs this second wait without a
    // tap.
    eng::test::stepSeconds(1.55f, gameuitest::kDt);
    EXPECT_TRUE(g->isHintShown());
    // The hint turns the whole group face up but leaves its cards unclicked, which is why cellsOf
    // still finds them here and after they turn back.
    for (int cell : cellsOf(1)) EXPECT_TRUE(g->getCard(cell)->IsShowCard()) << cell;
    eng::test::stepSeconds(1.25f, gameuitest::kDt);
    EXPECT_FALSE(g->isHintShown());
    for (int cell : cellsOf(1)) EXPECT_FALSE(g->getCard(cell)->IsShowCard()) << cell;

    // Thirty scored cards reach the cap of 3000; it stays there.
    for (int i = 0; i < 6; ++i) clearStage();   // 36 scored cards
    // Without the cap, 36 cards at 100 each would bring the step to 3600.
    EXPECT_EQ(g->getScoreStep(), 3000);
}

// What a scripted player reads off the round is named only when the host asks, never by the
// round's frames.
TEST_F(CardRoundTest, FramesOfPlayNameNothingForTheHostUntilItAsks) {
    // enter() has already run the frames up to the first deal, so a name given by a frame would be
    // in place before the probe asks.
    ASSERT_NE(enter(), nullptr);
    EXPECT_TRUE(eng::test::onlyTheAskNames({"cp_open", "cp_taken"}));
}
