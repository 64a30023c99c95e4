// What the round start shows besides the offers: the strip of the items in use (which slot gets
// which icon, the timeline for the count) and the update notice (its texts cut to the buffer,
// its hold on the game scene, its touch priority).
#include "GameUIFixture.h"
#include "tests/support/UpdateTable.h"

#include "Classes/GameUI/cGameItemSlotLayer.h"
#include "Classes/GameUI/cGameTutorialLayer.h"
#include "Classes/GameUI/cGameUpdateLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/label/LabelTTF.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>

using namespace gameuitest;

namespace {

class RoundStartStripTest : public GameUITest {
protected:
    // The strip of a fresh round for these checked items, with magic as the magic item held.
    cGameItemSlotLayer* stripFor(const std::vector<uint32_t>& items, int magic) {
        Json::Value start;
        start["magic-itemcode"] = magic;
        g_Account.onGameStart(start);
        g_Account.clearCheckedItemlist();
        for (uint32_t code : items) g_Account.addCheckedItemlist(code);
        cGameUILayer* hud = startRound();
        if (!hud) return nullptr;
        hud->gameStart();
        return hud->getItemSlotLayer();
    }
};

TEST_F(RoundStartStripTest, EveryEntryTakesItsSlotShownOrNotAndTheTimelineCountsTheIconsShown) {
    struct Case {
        const char* what;
        std::vector<uint32_t> items;
        int magic;
        std::vector<int> shown;   // slot indexes with an icon
        const char* sequence;
    };
    const Case cases[] = {
        {"an empty code keeps its slot", {101, 0, 102}, 0, {0, 2}, "using_item2"},
        {"only six entries count", {101, 102, 103, 201, 202, 204, 101}, 0, {0, 1, 2, 3, 4, 5}, "using_item6"},
        {"the magic item with none held shows nothing", {300}, 0, {}, "using_item_none"},
        {"the magic item stands for the one held", {301, 101}, 204, {0, 1}, "using_item2"},
        {"an item without a frame stays hidden", {104, 101}, 0, {1}, "using_item1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cGameItemSlotLayer* strip = stripFor(c.items, c.magic);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getShownCount(), static_cast<int>(c.shown.size()));
        for (int i = 0; i < cGameItemSlotLayer::kSlotCount; ++i) {
            eng::Sprite* slot = strip->getSlot(i);
            ASSERT_NE(slot, nullptr);
            const bool expected = std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end();
            EXPECT_EQ(slot->isVisible(), expected) << "slot " << i;
        }
        if (c.magic == 204) {
            EXPECT_EQ(strip->getSlot(0)->getDisplayFrameName(), "gm_ultraitem_1.png");
        }
        ASSERT_NE(strip->getAnimationManager(), nullptr);
        ASSERT_NE(strip->getAnimationManager()->getRunningSequenceName(), nullptr);
        EXPECT_STREQ(strip->getAnimationManager()->getRunningSequenceName(), c.sequence);
        eng::test::resetEngine();
    }
}

TEST_F(RoundStartStripTest, APetWithoutItemsGetsThePetStripWithItsFigure) {
    g_Account.addPet(92, cAccount::sPet(1, 0, 0, 0));
    g_Account.setCurrentPetSerial(92);
    cGameItemSlotLayer* strip = stripFor({}, 0);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getShownCount(), 0);
    ASSERT_NE(strip->getPetNode(), nullptr);
    EXPECT_EQ(strip->getPetId(), 1);
    EXPECT_EQ(strip->getPetNode()->getChildrenCount(), 1u);
    g_Account.setCurrentPetSerial(0);
}

// The tap that closes the round-start pages used to build the strip (and its pet) in its frame;
// now the pages have it built, unattached, a few frames after they show, and the round start
// only shows it. A tap before then, or a pet changed since, builds it at the start as before.
TEST_F(RoundStartStripTest, TheStripIsMadeBehindTheHowToPageAndTheRoundStartOnlyShowsIt) {
    g_Account.addPet(92, cAccount::sPet(1, 0, 0, 0));
    g_Account.addPet(93, cAccount::sPet(2, 0, 0, 0));
    g_Account.setCurrentPetSerial(92);
    g_Account.addCheckedItemlist(101);
    cGameUILayer* hud = nullptr;
    const int frames = static_cast<int>(cGameTutorialLayer::kPrepareDelay / kDt) + 2;

    struct Case {
        const char* what;
        int framesUp;        // frames the page stays up before the closing tap
        uint32_t petAtTap;   // the pet in use when the round starts
        bool madeAhead;
        int gameType;        // a first play of each, so its pages show
    };
    const Case cases[] = {
        {"read a while", frames, 92, true, 1},
        {"closed at once", 1, 92, false, 2},
        {"the pet changed behind the page", frames, 93, false, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::test::resetEngine();
        g_Account.setCurrentPetSerial(92);
        cMainmenuLayer::setGameType(c.gameType);
        hud = startRound();
        ASSERT_NE(hud, nullptr);
        hud->setTuClose(m_game, static_cast<eng::SEL_CallFunc>(&TestGame::onTutorialClosed));
        ASSERT_TRUE(hud->showTutorial(true, false));
        eng::test::stepFrames(1, kDt);
        EXPECT_EQ(hud->getPreparedItemStrip(), nullptr);   // not in the page's opening frame
        eng::test::stepFrames(c.framesUp, kDt);
        cGameItemSlotLayer* ahead = hud->getPreparedItemStrip();
        if (ahead) ahead->retain();   // kept alive, so a strip built anew cannot take its address
        if (c.framesUp >= frames) {
            ASSERT_NE(ahead, nullptr);
            EXPECT_EQ(ahead->getParent(), nullptr);
            EXPECT_EQ(hud->getItemSlotLayer(), nullptr);   // nothing shows before the round starts
            ASSERT_NE(ahead->getPetNode(), nullptr);
            EXPECT_EQ(ahead->getPetNode()->getChildrenCount(), 1u);
        }
        g_Account.setCurrentPetSerial(c.petAtTap);
        while (hud->getTutorialLayer()) hud->touchTutorialAndUpdate();
        hud->gameStart();
        cGameItemSlotLayer* strip = hud->getItemSlotLayer();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip == ahead, c.madeAhead);
        EXPECT_EQ(hud->getPreparedItemStrip(), nullptr);
        EXPECT_EQ(strip->getParent(), hud);
        EXPECT_TRUE(strip->isRunning());
        EXPECT_EQ(strip->getShownCount(), 1);
        EXPECT_EQ(strip->getPetId(), c.petAtTap == 92 ? 1 : 2);
        ASSERT_NE(strip->getPetNode(), nullptr);
        EXPECT_EQ(strip->getPetNode()->getChildrenCount(), 1u);   // one figure, made once
        ASSERT_NE(strip->getAnimationManager(), nullptr);
        EXPECT_STREQ(strip->getAnimationManager()->getRunningSequenceName(), "using_item1");
        eng::safeRelease(ahead);
    }
    g_Account.setCurrentPetSerial(0);
}

// A part the game builds a few frames after its entry is held by the round-start pages' pause;
// the pages make it behind them, a part a frame (the game's parts first, then the strip), not in
// the tap that closes them. Without pages the game's own one-shot builds it when due.
TEST_F(RoundStartStripTest, TheGamesLaterPartsAreMadeBehindTheHowToPageAPartAFrame) {
    g_Account.addCheckedItemlist(101);
    const auto builder = static_cast<eng::SEL_SCHEDULE>(&TestGame::buildLaterPart);
    const int delayFrames = static_cast<int>(cGameTutorialLayer::kPrepareDelay / kDt);
    for (bool pages : {true, false}) {
        SCOPED_TRACE(pages ? "the pages hold the round" : "no pages");
        eng::test::resetEngine();
        cMainmenuLayer::setGameType(pages ? 2 : kGameType);
        if (!pages) knowsTheGame();
        cGameUILayer* hud = startRound();
        ASSERT_NE(hud, nullptr);
        hud->setTuClose(m_game, static_cast<eng::SEL_CallFunc>(&TestGame::onTutorialClosed));
        cGameUILayer::scheduleBuilder(m_game, builder, 2.0f / 60);
        cGameUILayer::scheduleBuilder(m_game, builder, 2.0f / 60);
        EXPECT_EQ(hud->getLaterBuilderCount(), 2u);
        EXPECT_EQ(hud->showTutorial(true, false), pages);
        if (!pages) {
            eng::test::stepFrames(3, kDt);
            EXPECT_EQ(m_game->partBuilt, 1);
            hud->gameStart();
            EXPECT_EQ(hud->getLaterBuilderCount(), 0u);
            continue;
        }
        // The pages open in the next frame and hold the game's one-shots past their time; a few
        // frames on, one builder a frame, then the strip.
        int frames = 0;
        while (m_game->builderCalls == 0 && frames < 30) {
            eng::test::stepFrames(1, kDt);
            ++frames;
        }
        EXPECT_GE(frames, delayFrames);
        EXPECT_EQ(m_game->builderCalls, 1);
        EXPECT_EQ(m_game->partBuilt, 1);
        EXPECT_EQ(hud->getPreparedItemStrip(), nullptr);
        eng::test::stepFrames(1, kDt);
        EXPECT_EQ(m_game->builderCalls, 2);
        EXPECT_EQ(hud->getPreparedItemStrip(), nullptr);
        eng::test::stepFrames(1, kDt);
        EXPECT_NE(hud->getPreparedItemStrip(), nullptr);
        // The closing tap and the frames after build nothing again.
        while (hud->getTutorialLayer()) hud->touchTutorialAndUpdate();
        hud->gameStart();
        eng::test::stepFrames(3, kDt);
        EXPECT_EQ(m_game->partBuilt, 1);
        EXPECT_EQ(m_game->partBuiltAtCall, 1);
    }
}

TEST_F(RoundStartStripTest, TheUpdateNoticeCutsItsTextsAtACharacterAndHoldsTheSceneUntilTouched) {
    // "é" is two bytes: 254 of "a" then "é" would end at byte 256, so the cut falls before it.
    const std::string longLine = std::string(254, 'a') + "\xC3\xA9" + "tail";
    EXPECT_EQ(cGameUpdateLayer::clip(longLine), std::string(254, 'a'));
    EXPECT_EQ(cGameUpdateLayer::clip(std::string(300, 'b')).size(), 255u);
    EXPECT_EQ(cGameUpdateLayer::clip("short"), "short");

    std::vector<std::string> rows(5 * (kGameType + 1), "");
    rows[5 * kGameType + 1] = longLine;
    rows[5 * kGameType + 2] = "line one";
    eng::test::UpdateTable table(rows);
    EXPECT_TRUE(cGameUpdateLayer::IsUpdateExist(41));
    EXPECT_EQ(cGameUpdateLayer::GetUpdateTitle(41), "");
    EXPECT_EQ(cGameUpdateLayer::GetUpdateDesc(kGameType, 3), "");
    knowsTheGame();

    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    hud->setTuClose(m_game, static_cast<eng::SEL_CallFunc>(&TestGame::onTutorialClosed));
    ASSERT_TRUE(hud->showTutorial(true, false));
    cGameUpdateLayer* notice = hud->getUpdateLayer();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isParentPause());
    EXPECT_EQ(notice->getTouchPriority(), cGameUpdateLayer::kTouchPriority);
    EXPECT_GT(notice->getPausedSchedulerCount() + notice->getPausedActionCount(), 0u);
    auto* title = dynamic_cast<eng::LabelTTF*>(notice->getChildByName("mTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), std::string(254, 'a'));
    ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(notice));
    EXPECT_EQ(hud->getUpdateLayer(), nullptr);
    EXPECT_EQ(m_game->tutorialClosed, 1);
}

TEST_F(RoundStartStripTest, WithoutItsSceneFileTheUpdateNoticeLetsTheRoundGoOn) {
    std::vector<std::string> rows(5 * (kGameType + 1), "");
    rows[5 * kGameType + 2] = "line one";
    eng::test::UpdateTable table(rows);
    m_dir.write("gm_etc_ccb/update_text.ccbi", "broken");
    knowsTheGame();
    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->showTutorial(true, false));
    EXPECT_FALSE(hud->isShowTutorialForce());
}

} // namespace
