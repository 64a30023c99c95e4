// The round shell: ready and go, music by the setting, touches only while the round runs, the
// end of the clock, and bought time with a fresh board at fever level 2.
#include "tests/bubble/BubbleFixture.h"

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
