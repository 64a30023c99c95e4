// The round shell: ready and go, music by the setting, touches only while the round runs, the
// end of the clock, and bought time with a fresh board at fever level 2.
#include "tests/bubble/BubbleFixture.h"
#include "tests/support/HostAimProbe.h"

#include "Classes/GameUI/cScoreFont.h"
#include "Classes/games/bubble/STSound.h"

#include "engine/touch/Touch.h"

using namespace bubbletest;

TEST_F(RoundTest, TheRoundStartsAfterReadyAndGoAndTakesTouchesOnlyWhileTheDirectorRuns) {
    ASSERT_NE(enter(), nullptr);
    ASSERT_TRUE(m_shell->isStarted());
    EXPECT_TRUE(m_board->isStarted());
    EXPECT_EQ(played("E_READY"), 1);
    EXPECT_EQ(played("E_GO"), 1);
    EXPECT_EQ(music("BGM_Rush"), 1);
    EXPECT_NE(m_board->getBullet(), nullptr);

    eng::Touch touch(0, eng::Point(240, 500));
    eng::Director::getInstance()->pause();
    EXPECT_FALSE(m_shell->ccTouchBegan(&touch, nullptr)) << "the pause popup holds the director";
    eng::Director::getInstance()->resume();
    EXPECT_TRUE(m_shell->ccTouchBegan(&touch, nullptr));
    EXPECT_TRUE(m_shell->getPlayer()->getLine()->isVisible());
}

// The round's sounds are looked up after its entry frame; a sound asked for before the look-up
// looks the table up first.
TEST_F(RoundTest, TheSoundsAreLookedUpAfterTheEntryFrame) {
    ASSERT_NE(enterFrame(), nullptr);
    EXPECT_FALSE(m_shell->AreSoundsMade()) << "the entry frame looked the sounds up";
    m_shell->playEffect(STSound::kMiss, true);
    EXPECT_TRUE(m_shell->AreSoundsMade());
    EXPECT_EQ(played("E_MISS"), 1);
}

TEST_F(RoundTest, BoughtTimeBringsAFreshBoardAtFeverLevelTwoAndKeepsScoreAndCombo) {
    ASSERT_NE(enter(), nullptr);
    m_board->clearBoard();
    m_board->setOffsetY(0);
    lay({{ST_KIND_PINK, 4, 0}, {ST_KIND_PINK, 5, 0}, {ST_KIND_BLUE, 0, 0}});
    m_board->setCombo(3);
    landAt(ST_KIND_PINK, STPoint(3, 0));
    ASSERT_TRUE(m_board->checkExplode());
    const unsigned score = m_board->getScore();
    const int combo = m_board->getCombo();
    ASSERT_EQ(score, 400u);
    m_shell->getPlayer()->getLine()->setVisible(true);

    // Time is up: the board flies up and out.
    m_board->onTimeUp(0);
    EXPECT_TRUE(m_board->isTimeUp());
    STBubbleLayer* blue = m_board->getBubbleByCoord(STPoint(0, 0));
    ASSERT_NE(blue, nullptr);
    const float y = blue->getPosition().y;
    m_board->update(0.1f);
    EXPECT_NEAR(blue->getPosition().y, y + 40, 0.01f);

    const int level = m_board->getLevel();
    m_board->onTimePurchased();
    EXPECT_FALSE(m_shell->isStarted());
    EXPECT_FALSE(m_board->isTimeUp());
    EXPECT_EQ(m_board->getScore(), score);
    EXPECT_EQ(m_board->getCombo(), combo);
    EXPECT_EQ(m_board->getFeverLevel(), 2);
    EXPECT_FLOAT_EQ(m_board->getFeverTime(), 8);
    EXPECT_EQ(m_board->getLevel(), level + 1);
    EXPECT_FLOAT_EQ(m_board->getOffsetY(), 500);
    EXPECT_NE(m_board->getBullet(), nullptr);
    EXPECT_FALSE(m_shell->getPlayer()->getLine()->isVisible());
    EXPECT_EQ(blue->getParent(), nullptr) << "the old board went back to the pools";
    toStart();
    EXPECT_TRUE(m_shell->isStarted());
    EXPECT_EQ(played("E_READY"), 2);
    EXPECT_EQ(music("BGM_Rush"), 2);
}

TEST_F(RoundTest, WithTheMusicOffNoMusicPlaysAlsoAfterBoughtTime) {
    g_Setting.SetBgm(false);
    ASSERT_NE(enter(), nullptr);
    ASSERT_TRUE(m_shell->isStarted());
    m_board->onTimeUp(0);
    m_board->onTimePurchased();
    toStart();
    ASSERT_TRUE(m_shell->isStarted());
    EXPECT_EQ(music("BGM_Rush"), 0);
    EXPECT_EQ(played("E_GO"), 2);
}

// The first board is built in the scene's entry with each bubble's main node only; its escape,
// burst and wall nodes and score label follow a few bubbles a frame behind the ready screen,
// before the pools, so a pop in play builds none of them. A bubble still without them (made in
// play from an empty pool) builds them at its first use.
TEST_F(RoundTest, TheFirstBoardsEffectsAreMadeBehindTheReadyScreenOrAtTheirFirstUse) {
    eng::test::openArchive({{"gamedata/puzzle.csv", readSource("data/gamedata/common/puzzle.csv")}});
    STNoteMaker::dataList_.clear();
    ASSERT_NE(enterFrame(), nullptr);
    ASSERT_NE(m_board, nullptr);
    const std::vector<STBubbleLayer*> first = m_board->getBoardList();
    ASSERT_GE(first.size(), 40u);
    size_t whole = 0;
    for (const STBubbleLayer* b : first) {
        whole += b->hasEffects();
        EXPECT_EQ(b->hasEffects(), b->getScoreLabel() != nullptr);
    }
    EXPECT_LE(whole, static_cast<size_t>(cPoolFill::kItemsPerFrame)) << "the entry made the effects";
    for (int kind = 1; kind <= STBubbleLayer::kKinds; ++kind) EXPECT_EQ(m_board->getPoolSize(kind), 0u) << kind;
    frames(static_cast<int>(first.size()) / cPoolFill::kItemsPerFrame + 2);
    ASSERT_FALSE(m_shell->isStarted());
    for (const STBubbleLayer* b : first) {
        ASSERT_TRUE(b->hasEffects());
        EXPECT_NE(b->getEscapeNode(), nullptr) << STBubbleLayer::kindName(b->getType());
        EXPECT_NE(b->getScoreLabel(), nullptr);
        if (STBubbleLayer::isColour(b->getType())) {
            EXPECT_NE(b->getBurstNode(), nullptr);
        }
    }
    toStart();
    ASSERT_TRUE(m_shell->isStarted());
    // The pools are whole by the round's start: 20 of each colour, 5 rocks, 10 bombs, 20 beads.
    EXPECT_EQ(m_board->getPoolSize(ST_KIND_BOMB), 10u);
    EXPECT_EQ(m_board->getPoolSize(ST_KIND_ROCK), 5u);
    for (int kind = ST_KIND_PINK; kind <= ST_KIND_YELLOW; ++kind) {
        STBubbleLayer* fromPool = m_board->getNewBubble(kind);
        ASSERT_NE(fromPool, nullptr);
        EXPECT_TRUE(fromPool->hasEffects()) << "a pooled bubble is whole";
        m_board->destroyBubble(fromPool);
    }

    // Made in play from an empty pool: each use builds what it shows.
    struct Case {
        const char* use;
        int kind;
    };
    for (const Case& c : {Case{"escape", ST_KIND_PINK}, Case{"burst", ST_KIND_BLUE}, Case{"wall", ST_KIND_ROCK}}) {
        SCOPED_TRACE(c.use);
        STBubbleLayer* b = STBubbleLayer::create();
        ASSERT_NE(b, nullptr);
        b->setType(c.kind);
        m_board->addChild(b);
        ASSERT_FALSE(b->hasEffects());
        const std::string use = c.use;
        if (use == "escape") {
            b->saveCat(0);
            b->setSaveAni();
            ASSERT_NE(b->getEscapeNode(), nullptr);
            EXPECT_TRUE(b->getEscapeNode()->isVisible());
            EXPECT_NE(b->getScoreLabel(), nullptr);
        } else if (use == "burst") {
            b->hideCat();
            ASSERT_NE(b->getBurstNode(), nullptr);
            EXPECT_TRUE(b->getBurstNode()->isVisible());
        } else {
            b->setShakeAni(eng::Point(0, 1), eng::Point(0, 0));
            ASSERT_NE(b->getWallNode(), nullptr);
            EXPECT_TRUE(b->getWallNode()->isVisible());
        }
        b->removeFromParentAndCleanup(true);
    }
}

TEST_F(RoundTest, TheRoundsExitLetsItsBubblesGoAFewAFrameAndEveryOneOfThemInTheEnd) {
    eng::test::openArchive({{"gamedata/puzzle.csv", readSource("data/gamedata/common/puzzle.csv")}});
    STNoteMaker::dataList_.clear();
    ASSERT_NE(enter(), nullptr);
    ASSERT_NE(m_board, nullptr);
    const std::vector<STBubbleLayer*> board = m_board->getBoardList();
    ASSERT_GE(board.size(), 40u);
    for (STBubbleLayer* b : board) b->retain();
    const auto stillHeld = [&board]() {
        size_t n = 0;
        for (const STBubbleLayer* b : board) n += b->getReferenceCount() > 1;
        return n;
    };

    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    frames(1);
    // The exit frame lets a few go, not the whole board.
    EXPECT_GT(stillHeld(), board.size() / 2);
    frames(static_cast<int>(board.size()));
    EXPECT_EQ(stillHeld(), 0u) << "a bubble of the round was never let go";
    for (STBubbleLayer* b : board) {
        EXPECT_EQ(b->getEscapeNode(), nullptr) << "its animations were taken down";
        EXPECT_EQ(b->getBurstNode(), nullptr);
        b->release();
    }
}

// The bubbles worth the shot in hand are named for a scripted player only when the host asks,
// never by the round's frames; the ask names "st_target" the board's bubbles of the bullet's
// colour only, and the bullet "st_shot".
TEST_F(RoundTest, FramesOfPlayNameNoBubbleForTheHostUntilItAsks) {
    ASSERT_NE(enter(), nullptr);
    const STBubbleLayer* bullet = m_board->getBullet();
    ASSERT_NE(bullet, nullptr);
    ASSERT_NE(bullet->getType(), ST_KIND_BOMB);
    const int other = bullet->getType() == ST_KIND_PINK ? ST_KIND_BLUE : ST_KIND_PINK;
    lay({{bullet->getType(), 3, 0}, {other, 4, 0}, {bullet->getType(), 5, 0}});
    EXPECT_TRUE(eng::test::onlyTheAskNames({"st_target", "st_bubble", "st_shot"}));
    ASSERT_EQ(m_board->getBullet(), bullet);
    EXPECT_EQ(bullet->getName(), "st_shot");
    int targets = 0;
    for (const STBubbleLayer* b : m_board->getBoardList()) {
        const bool worth = b->isValid() && !b->isDummy() && b->getType() == bullet->getType();
        EXPECT_EQ(b->getName(), worth ? "st_target" : "st_bubble");
        targets += worth ? 1 : 0;
    }
    EXPECT_EQ(targets, 2);
}
