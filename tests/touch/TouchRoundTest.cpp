// The touch game's round: scoring by the balance row, fever, stones and shields, the clock of
// its own one-second tick, the last count and the round end, pause.
#include "TouchFixture.h"

#include "Classes/GameUI/cPauseLayer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "games/touch/cmPlayer.h"
#include "games/touch/cmTouchManager.h"

#include <algorithm>

using namespace touchtest;

namespace {
const eng::Point kCats(240, 400);
const eng::Point kStone(120, 300);

std::map<int, Pattern> catsOnly(int count = 30) { return {{1, still(kCats, count, 0, 0, 0.05f)}}; }
Levels oneChoice(std::vector<int> idx) { return {{1, {{0, idx}}}, {15, {{0, idx}}}}; }
} // namespace

TEST_F(TouchGameTest, ScriptedPopsScoreTheHitValueTimesTheFeverMultiplier) {
    cmGameLayer* game = enter(catsOnly(), oneChoice({1}));
    ASSERT_NE(game, nullptr);
    toPlay(game);
    tick(game);              // the first tick makes the first wave
    EXPECT_EQ(game->getStageNum(), 1);
    seconds(2.0f);           // every cat has left its delay and stands at the point
    ASSERT_EQ(live(game).size(), 30u);
    for (int i = 0; i < 12; ++i) {
        tap(kCats);
        eng::test::stepFrames(1, gameuitest::kDt);
    }
    // Hit values 10, 20 ... 120 (start 10, step 10); the gauge of 10 fills at the tenth pop,
    // which already scores with fever's multiplier 2, as do the two after it.
    EXPECT_EQ(game->getScore(), 450u + 200u + 220u + 240u);
    EXPECT_EQ(game->getCombo(), 12);
    EXPECT_EQ(game->getHitValue(), 120);
    EXPECT_EQ(game->getFeverLevel(), 1);
    EXPECT_TRUE(game->IsFever());
    EXPECT_EQ(game->getFeverGauge(), 2);
    EXPECT_EQ(game->getFeverGaugeMax(), 20);
    EXPECT_EQ(live(game).size(), 18u);
    // Pops sound by combo pairs, fever pops add the fever sound.
    EXPECT_EQ(played("Pang-01"), 2);
    EXPECT_EQ(played("Pang-05"), 2);
    EXPECT_EQ(played("Pang-06"), 2);
    EXPECT_EQ(played("Pang-fever"), 3);
    // Popped cats leave the wave's count 0.8 s after their pop, not at it.
    EXPECT_EQ(game->getBubbleManager()->getStageCount(1), 30);
    seconds(0.9f);
    EXPECT_EQ(game->getBubbleManager()->getStageCount(1), 18);
    // Fever lasts its 6 s from the pop that reached it.
    seconds(5.5f);
    EXPECT_EQ(game->getFeverLevel(), 0);
    EXPECT_FALSE(game->IsFever());
}

TEST_F(TouchGameTest, FirstPopAndTheHitValueCap) {
    struct Case {
        const char* what;
        std::vector<int> effects;
        int pops;
        int lastHit;      // hit value after the pops
        unsigned score;
    };
    const Case cases[] = {
        {"no start item: the first pop scores score_start", {}, 1, 10, 10},
        {"a start item of 3 zunk: 300 first, then the step", {4}, 2, 310, 300 + 310},
        {"two start items add up", {4, 7}, 1, 900, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_Account.clearItemEffectList();
        for (int e : c.effects) g_Account.addItemEffectList(e);
        cmGameLayer* game = enter(catsOnly(), oneChoice({1}));
        ASSERT_NE(game, nullptr);
        toPlay(game);
        tick(game);
        seconds(2.0f);
        for (int i = 0; i < c.pops; ++i) {
            tap(kCats);
            eng::test::stepFrames(1, gameuitest::kDt);
        }
        EXPECT_EQ(game->getHitValue(), c.lastHit);
        EXPECT_EQ(game->getScore(), c.score);
        restart();
    }
}

TEST_F(TouchGameTest, AStoneTouchWithAndWithoutAShield) {
    struct Case {
        const char* what;
        std::vector<int> effects;
        float offset;     // of the touch from the stone
        bool miss;
        int shieldsLeft;
        bool stoneGone;
    };
    const Case cases[] = {
        {"no shield: a miss", {}, 0, true, 0, true},
        {"one shield takes the stone, combo and fever stay", {3}, 0, false, 0, true},
        {"two shields from one item: one is used", {6}, 0, false, 1, true},
        {"40 from the stone still hits a big stone", {}, 40, true, 0, true},
        {"40 from a small stone misses it: nothing happens", {11}, 40, false, 0, false},
        {"20 from a small stone hits it", {11}, 20, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_Account.clearItemEffectList();
        for (int e : c.effects) g_Account.addItemEffectList(e);
        std::map<int, Pattern> patterns = catsOnly(12);
        patterns[2] = still(kStone, 1, 1, 0);
        cmGameLayer* game = enter(patterns, oneChoice({1}));
        ASSERT_NE(game, nullptr);
        toPlay(game);
        tick(game);
        // A stone among the wave, as a wave of super fever brings them.
        game->getBubbleManager()->addblock(2, 0, game->getStageNum(), true);
        seconds(2.0f);
        for (int i = 0; i < 4; ++i) {
            tap(kCats);
            eng::test::stepFrames(1, gameuitest::kDt);
        }
        ASSERT_EQ(game->getCombo(), 4);
        const unsigned score = game->getScore();
        const int misses = played("E_MISS");
        cmBubble* stone = nullptr;
        for (cmBubble* b : live(game))
            if (b->isItem()) stone = b;
        ASSERT_NE(stone, nullptr);
        EXPECT_EQ(stone->GetBubbleType(), cmBubble::kStone);
        tap(kStone + eng::Point(c.offset, 0));
        eng::test::stepFrames(1, gameuitest::kDt);
        EXPECT_EQ(game->getShieldCount(), c.shieldsLeft);
        EXPECT_EQ(game->getScore(), score);
        EXPECT_EQ(!stone->isCollision(), c.stoneGone);
        if (c.miss) {
            EXPECT_EQ(played("E_MISS"), misses + 1);
            EXPECT_EQ(game->getCombo(), 0);
            EXPECT_EQ(game->getHitValue(), 0);
            EXPECT_EQ(game->getFeverGauge(), 0);
            EXPECT_EQ(game->getWaveCountdown(), -1);
            EXPECT_TRUE(live(game).empty());   // the screen is cleared
            tap(kCats);                        // nothing left to pop
            EXPECT_EQ(game->getScore(), score);
        } else {
            EXPECT_EQ(played("E_MISS"), misses);
            EXPECT_EQ(game->getCombo(), 4);
            EXPECT_EQ(game->getFeverGauge(), 4);
            EXPECT_EQ(live(game).size(), c.stoneGone ? 8u : 9u);
        }
        restart();
    }
}

TEST_F(TouchGameTest, ACatNearTheTouchWinsOverAStone) {
    std::map<int, Pattern> patterns = {{1, still(kStone + eng::Point(50, 0), 1)}, {2, still(kStone, 1, 1, 0)}};
    for (bool stoneFirst : {true, false}) {
        SCOPED_TRACE(stoneFirst ? "stone added first" : "cat added first");
        cmGameLayer* game = enter(patterns, oneChoice({}));
        ASSERT_NE(game, nullptr);
        toPlay(game);
        tick(game);
        cmBubbleManager* m = game->getBubbleManager();
        m->addblock(stoneFirst ? 2 : 1, 0, 1, true);
        m->addblock(stoneFirst ? 1 : 2, 0, 1, true);
        seconds(0.5f);
        tap(kStone);
        eng::test::stepFrames(1, gameuitest::kDt);
        EXPECT_EQ(game->getCombo(), 1);
        EXPECT_EQ(played("E_MISS"), 0);
        restart();
    }
}

TEST_F(TouchGameTest, TheRoundRunsOnItsOwnTickWithOneLastCountAndEndsThroughTheHud) {
    struct Case {
        const char* what;
        std::vector<int> effects;
        int extension;
    };
    const Case cases[] = {{"no item time", {}, 0}, {"5 s of item time", {2}, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_Account.clearItemEffectList();
        for (int e : c.effects) g_Account.addItemEffectList(e);
        eng::SimpleAudioEngine::getInstance()->clearEvents();
        cmGameLayer* game = enter({}, {});
        ASSERT_NE(game, nullptr);
        // The shared clock is never registered: no round-start or time offers in this game.
        EXPECT_EQ(g_GameUILayer->getGameTimer(), nullptr);
        EXPECT_EQ(game->getElapsed(), 0);
        toPlay(game);
        EXPECT_EQ(played("E_READY"), 1);
        EXPECT_EQ(played("E_GO"), 1);
        const size_t stopsBefore = stoppedMusic();
        int ticks = 0;
        int lastCountTick = 0, lastBlockTick = 0;
        while (!game->isGameOverSent() && ticks < 100) {
            tick(game);
            ++ticks;
            if (!lastCountTick && game->isLastCountDone()) lastCountTick = ticks;
            if (!lastBlockTick && game->isLastBlock()) lastBlockTick = ticks;
        }
        EXPECT_EQ(ticks, 61 + c.extension);
        EXPECT_EQ(lastBlockTick, 51 + c.extension);
        EXPECT_EQ(lastCountTick, 56 + c.extension);
        EXPECT_EQ(played("E_LAST_COUNT"), 1);
        EXPECT_EQ(stoppedMusic(), stopsBefore + 1);
        EXPECT_EQ(played("E_GAMEOVER"), 2);   // the game's own cue, then the HUD's end display
        EXPECT_TRUE(game->IsGameState(cmGameLayer::kOver));
        EXPECT_EQ(g_GameUILayer->getFinalGameType(), 1);
        EXPECT_EQ(g_GameUILayer->getFinalScore(), 0u);
        // The tick is gone with the round: time stands.
        seconds(3.0f);
        EXPECT_EQ(played("E_LAST_COUNT"), 1);
        restart();
    }
}

TEST_F(TouchGameTest, PauseHoldsTheTickAndTheFlightsAndContinueResumesThem) {
    std::map<int, Pattern> patterns = {{1, still(kCats, 5)}};
    patterns[1].path = {eng::Point(-40, 300), eng::Point(520, 300)};   // a slow crossing
    cmGameLayer* game = enter(patterns, oneChoice({1}));
    ASSERT_NE(game, nullptr);
    toPlay(game);
    tick(game);
    tick(game);
    tick(game);
    const int elapsed = game->getElapsed();
    ASSERT_FALSE(live(game).empty());
    const eng::Point at = live(game).front()->GetNode()->getPosition();
    g_GameUILayer->onPause(nullptr);
    cPauseLayer* pause = g_GameUILayer->getPauseLayer();
    ASSERT_NE(pause, nullptr);
    seconds(10.0f);
    EXPECT_EQ(game->getElapsed(), elapsed);
    EXPECT_EQ(live(game).front()->GetNode()->getPosition(), at);
    pause->onContinue(nullptr, 0);
    EXPECT_EQ(g_GameUILayer->getPauseLayer(), nullptr);
    tick(game);
    EXPECT_EQ(game->getElapsed(), elapsed + 1);
    EXPECT_NE(live(game).front()->GetNode()->getPosition(), at);
}

TEST_F(TouchGameTest, TouchesBeforePlayAreNotTaken) {
    cmGameLayer* game = enter(catsOnly(), oneChoice({1}));
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->IsGameState(cmGameLayer::kPlay));
    tap(kCats);
    EXPECT_EQ(game->getTouchManager()->getChildrenCount(), 0u);
    toPlay(game);
    tap(kCats);
    EXPECT_EQ(game->getTouchManager()->getChildrenCount(), 1u);   // a marker lives 0.01 s
    eng::test::stepFrames(2, gameuitest::kDt);
    EXPECT_EQ(game->getTouchManager()->getChildrenCount(), 0u);
}

// The character and the read-ahead of the bubbles' scene files wait for the frames after the
// entry, behind the ready screen.
TEST_F(TouchGameTest, TheCharacterAndTheBubbleFilesComeInTheFramesAfterTheEntry) {
    holdRequests();
    g_CCBIDataManager.purge();
    m_touchScene = cmGameScene::create();
    eng::Director::getInstance()->runWithScene(m_touchScene);
    for (int i = 0; i < 5 && !m_touchScene->getGameLayer(); ++i) eng::test::stepFrames(1, gameuitest::kDt);
    cmGameLayer* game = m_touchScene->getGameLayer();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getPlayer(), nullptr) << "not in the entry frame";
    EXPECT_EQ(g_CCBIDataManager.get("game_ccb/poo_s.ccbi"), nullptr) << "read in the entry frame";
    eng::test::stepFrames(4, gameuitest::kDt);
    EXPECT_NE(g_CCBIDataManager.get("game_ccb/poo_s.ccbi"), nullptr);
    ASSERT_NE(game->getPlayer(), nullptr);
    EXPECT_EQ(game->getPlayer()->getParent(), game);
    // Among the layer's pictures of its own level it still comes after the bubbles and markers.
    const auto& kids = game->getChildren();
    const auto at = [&](eng::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    EXPECT_GT(at(game->getPlayer()), at(game->getBubbleManager()));
    EXPECT_GT(at(game->getPlayer()), at(game->getTouchManager()));
}
