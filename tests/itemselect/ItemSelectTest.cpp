// The item screen: layout, refresh, item choice and the road to "startgame".
#include "tests/itemselect/ItemSelectFixture.h"

#include "Classes/cGameDataFile.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cResponse.h"
#include "Classes/games/cGameDataCheck.h"
#include "Classes/popup/cCharacterExperiencePopupLayer.h"
#include "tests/support/BoxProbe.h"
#include "tests/support/GameArchive.h"

#include <map>

namespace {
using namespace itemselecttest;

// --- layout and refresh ---

TEST_F(ItemSelectTest, LayoutBindsEverySlotAndTheSaleNamesByTwiceTheSlot) {
    // Only message boxes raised while the screen opens should count, so the history is emptied
    // first. A layout node of the wrong class reports itself in a box whose message contains the
    // class name, and the loop below turns each such box into a failure.
    eng::clearMessageBoxHistory();
    open(4);
    for (const eng::MessageBoxRecord& box : eng::messageBoxHistory())
        if (box.message.find("cItemSelectLayer") != std::string::npos)
            ADD_FAILURE() << "a member of the wrong kind: " << box.message;
    // Slots 0 to 3 have a button in mBtnItem, while slot 4, the magic item, has its own mMagicBtn.
    // The price, sale and cell arrays run over all five slots, so the same index works for them.
    for (int s = 0; s < 5; ++s) {
        EXPECT_NE(s < 4 ? m_screen->mBtnItem[s] : m_screen->mMagicBtn, nullptr) << s;
        EXPECT_NE(m_screen->mItemPrice[s], nullptr) << s;
        EXPECT_NE(m_screen->mItemSalePrice[s], nullptr) << s;
        // The sale nodes carry twice the slot number in the layout: slot 3 must hold the node
        // named mItemSalePrice6. Binding by the plain slot number would give slot 2 the node that
        // belongs to slot 1.
        EXPECT_EQ(m_screen->mItemSalePrice[s]->getName(), "mItemSalePrice" + std::to_string(2 * s));
        EXPECT_EQ(m_screen->mItemSaleSticker[s]->getName(), "mItemSaleSticker" + std::to_string(2 * s));
        EXPECT_NE(m_screen->getItemCell(s).mItemText, nullptr) << s;
    }
    // The level bar fills from the left in its holder; the widget and the reveal cell are in theirs.
    ASSERT_NE(m_screen->getLevelProgress(), nullptr);
    EXPECT_EQ(m_screen->getLevelProgress()->getParent(), m_screen->mCharacterLevelNode);
    ASSERT_NE(m_screen->getFootStampLayer(), nullptr);
    EXPECT_EQ(m_screen->getFootStampLayer()->getParent(), m_screen->mFootStampNode);
    ASSERT_NE(m_screen->getMagicItemPicture(), nullptr);
    EXPECT_EQ(m_screen->getMagicItemCell()->getParent(), m_screen->mQuesion);
    // Prices from the catalogue, the magic item's by its step, the game's own item and title.
    EXPECT_EQ(m_screen->mItemPrice[0]->getString(), "500");
    // The magic item's label follows the account's step instead of a fixed price; 2000 is what the
    // next test expects at step 1.
    EXPECT_EQ(m_screen->mItemPrice[4]->getString(), "2000");
    EXPECT_EQ(frameOf(m_screen->mOtherItem), "lb_item04.png");
    EXPECT_EQ(frameOf(m_screen->mTitle), "lb_title04.png");
    // 101 free today, 102 on sale at 150, 103's free use ended (still on sale at 200).
    EXPECT_TRUE(m_screen->mItemFreeSticker[0]->isVisible());
    // A free mark wins over a sale mark: slot 0 hides its sale sticker, and its sale label reads 0
    // instead of a reduced price.
    EXPECT_FALSE(m_screen->mItemSaleSticker[0]->isVisible());
    EXPECT_EQ(m_screen->mItemSalePrice[0]->getString(), "0");
    EXPECT_TRUE(m_screen->mItemSaleSticker[1]->isVisible());
    EXPECT_EQ(m_screen->mItemSalePrice[1]->getString(), "150");
    // SetUp puts the end of 103's free use at kNow - 60, a minute in the past, so the slot falls
    // back from the free sticker to the sale sticker and its price of 200.
    EXPECT_TRUE(m_screen->mItemSaleSticker[2]->isVisible());
    EXPECT_FALSE(m_screen->mItemFreeSticker[2]->isVisible());
    EXPECT_EQ(m_screen->mItemSalePrice[2]->getString(), "200");
    EXPECT_FALSE(m_screen->mItemSaleNode[3]->isVisible());

    // A node of the wrong kind: the assertion box, and the member stays as it was.
    eng::clearMessageBoxHistory();
    eng::Node* plain = eng::Node::create();
    // The layout name counts from one here, so mItemPrice1 is the member mItemPrice[0]. The call
    // returns true even for the wrong class, because the name was recognised; the mismatch is
    // reported through the message box alone.
    EXPECT_TRUE(m_screen->onAssignCCBMemberVariable(m_screen, "mItemPrice1", plain));
    ASSERT_EQ(eng::messageBoxHistory().size(), 1u);
    EXPECT_EQ(eng::messageBoxHistory()[0].title, "Assert error");
    EXPECT_NE(eng::messageBoxHistory()[0].message.find("Classes/layer/cItemSelectLayer"), std::string::npos);
    // The label that read 500 above is no longer reachable through the member: a mismatched node
    // leaves it null, so code that runs after such a binding cannot count on the pointer.
    EXPECT_EQ(m_screen->mItemPrice[0], nullptr);
    // An odd number fits no slot, since the sale names are doubled (0, 2, 4, 6, 8). The name is
    // unknown to the screen and the call returns false.
    EXPECT_FALSE(m_screen->onAssignCCBMemberVariable(m_screen, "mItemSalePrice1", plain));
}

// Goes through the steps of the magic item's price with and without the free mark. The screen
// holds no copy of either: onRefreshMagic takes both from the account, so each case changes the
// account first and then refreshes.
TEST_F(ItemSelectTest, MagicPriceAndStickerFollowTheStepAndTheFreeMark) {
    open(1);
    // The sticker field is the index in mSticker of the one sticker that should show, or -1 when
    // the whole sale mark is hidden.
    struct Case { int step; bool free; const char* price; int sticker; };
    // Steps 2, 3 and 4 lower the price from 2000 to 1500, 1000 and 500 and count the sticker index
    // down from 3 to 1. Steps 0 and 5, on either side of that range, both give 100 and sticker 0.
    // With the free mark the sale mark goes away but the label keeps the step's price, so step 4
    // still reads 500.
    const Case cases[] = {{1, false, "2000", -1}, {2, false, "1500", 3}, {3, false, "1000", 2},
                          {4, false, "500", 1},   {0, false, "100", 0},  {5, false, "100", 0},
                          {1, true, "2000", -1},  {4, true, "500", -1}};
    for (const Case& c : cases) {
        Json::Value buy(Json::objectValue);
        buy["magicstep"] = c.step;
        g_Account.onMagicBuy(buy);
        g_Account.setMagicFree(c.free);
        m_screen->onRefreshMagic();
        SCOPED_TRACE(testing::Message() << "step " << c.step << " free " << c.free);
        EXPECT_EQ(m_screen->mItemPrice[4]->getString(), c.price);
        EXPECT_EQ(m_screen->mMagicFree->isVisible(), c.free);
        EXPECT_EQ(m_screen->mMagicSale->isVisible(), c.sticker >= 0);
        if (c.sticker >= 0) {
            // Exactly one sticker may show at a time, so the other three are checked as hidden; a
            // refresh that showed the new one without hiding the previous would fail on the second
            // priced step.
            for (int i = 0; i < 4; ++i) EXPECT_EQ(m_screen->mSticker[i]->isVisible(), i == c.sticker) << i;
        }
    }
}

// Covers the two parts of the screen that change without a choice by the player: the hint text,
// which moves on with each entry, and the buff panel, which depends on the clock.
TEST_F(ItemSelectTest, HintsRotateByEntryAndBuffsShowTheirValues) {
    // The counter is static and outlives a screen, so entries made by earlier tests would shift
    // the rotation. Zero makes the first entry show hint 1.
    cItemSelectLayer::s_enterCount = 0;
    Json::Value buffs(Json::objectValue);
    // Three buffs in three states: coins run for another 100 seconds with a value of 0, experience
    // ended 5 seconds ago, and score runs for another 100 seconds with a value of 7. Two of them
    // are therefore active.
    buffs["now"] = kNow;
    buffs["cointime"] = kNow + 100;
    buffs["coinvalue"] = 0;
    buffs["exptime"] = kNow - 5;
    buffs["scoretime"] = kNow + 100;
    buffs["scorevalue"] = 7;
    m_login["buffTime"] = buffs;
    open(1);
    // Each entry's refresh reads the counter before the entry raises it: 1, 2, 3, 1 ...
    auto shownHint = [&] {
        // Turns the visible text into a hint number from 1 to 3. The result 0 means that none
        // shows, which matches no expected value and so fails the check.
        for (int i = 0; i < 3; ++i)
            if (m_screen->mUseItemText[i]->isVisible()) return i + 1;
        return 0;
    };
    EXPECT_EQ(shownHint(), 1);
    for (int expected : {2, 3, 1}) {
        // Leaving for the grid and coming back counts as one entry. No frame is stepped in
        // between, so the new hint has to be in place when setMode returns. The third return wraps
        // round to hint 1.
        g_MainmenuLayer->setMode(1);
        g_MainmenuLayer->setMode(2);
        EXPECT_EQ(shownHint(), expected);
    }
    if (g_Account.getBuffBonusCount() == 2) {
        EXPECT_TRUE(m_screen->mBuffNode->isVisible());
        // Index 0 is coins, 1 experience and 2 score. A coin value of 0 is shown as 10%, so zero
        // stands for a default and not for no bonus, whereas the score shows its own 7%. The ended
        // experience buff shows text 587 and loses its arrow image.
        EXPECT_EQ(m_screen->mBuffText[0]->getString(), "10%");
        EXPECT_EQ(m_screen->mBuffText[1]->getString(), uiText(587));
        EXPECT_FALSE(m_screen->mUpImage[1]->isVisible());
        EXPECT_EQ(m_screen->mBuffText[2]->getString(), "7%");
        // All run out: the empty state at the next second.
        eng::Clock::setFixed(kNow + 200);
        // The clock now stands 100 seconds past the end of both running buffs. The panel checks
        // once a second, so slightly more than a second has to pass before it can switch.
        eng::test::stepSeconds(1.1f);
        EXPECT_FALSE(m_screen->mBuffNode->isVisible());
        EXPECT_TRUE(m_screen->mNoBuffNode->isVisible());
        EXPECT_EQ(m_screen->getBuffCount(), 0);
    } else {
        ADD_FAILURE() << "the login's buffs were not taken: " << g_Account.getBuffBonusCount();
    }
}

// --- item choice ---

TEST_F(ItemSelectTest, ToggleChecksWithSoundsMarksTheSlotAndUpdatesTheCoins) {
    // The balance is chosen from the catalogue price so that it covers either item but not both:
    // 200 + own - 100 leaves own - 100 after item 103 and -100 after the game's own item as well.
    const int own = static_cast<int>(g_itemdata.getPrice(405));
    m_login["coin"] = 200 + own - 100;
    open(4);
    // played() counts over the whole recorded list of sounds, so the sounds of opening the lobby
    // are dropped before the first tap.
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    ASSERT_TRUE(tapSlot(2));   // 103: on sale at 200 coins
    EXPECT_EQ(cItemSelectLayer::checkItemList, (std::set<uint32_t>{103}));
    EXPECT_EQ(played("E_ITEM_ON"), 1);
    EXPECT_EQ(frameOf(m_screen->mBtnItem[2]), "lb_item_ok.png");
    EXPECT_TRUE(m_screen->mUseItem[2]->isVisible());
    EXPECT_EQ(frameOf(m_screen->mUseItem[2]), "lb_item_f_s.png");
    EXPECT_TRUE(m_screen->mUseItemRoot->isVisible());
    // The first checked item swaps the help panel for the row of used items.
    EXPECT_FALSE(m_screen->mItemHelpNode->isVisible());
    EXPECT_EQ(g_MainmenuLayer->getCoinLabel()->getString(), std::to_string(own - 100));
    ASSERT_TRUE(tapSlot(3));   // the game's own item 405 from the catalogue: short by 100
    // Checking an item is not refused for lack of coins. The balance simply goes negative, on the
    // screen and on the main menu's label alike, and the refusal comes at the start button.
    EXPECT_EQ(m_screen->getCoin(), -100);
    EXPECT_EQ(g_MainmenuLayer->getCoinLabel()->getString(), "-100");
    ASSERT_TRUE(tapSlot(2));
    EXPECT_EQ(played("E_ITEM_OFF"), 1);
    EXPECT_EQ(frameOf(m_screen->mBtnItem[2]), "lb_item_no.png");
    EXPECT_FALSE(m_screen->mUseItem[2]->isVisible());
    ASSERT_TRUE(tapSlot(4));   // the magic item toggles on this layout (no explanation panel)
    // 103 was unchecked again, which leaves 405 and the new 301. The set keeps its codes in
    // ascending order, whatever the order of the taps.
    EXPECT_EQ(cItemSelectLayer::checkItemList, (std::set<uint32_t>{301, 405}));
    EXPECT_EQ(frameOf(m_screen->mMagicBtn), "lb_item_ok.png");

    // Leaving drops the game's own item; coming back with another game keeps the rest.
    g_MainmenuLayer->setMode(1);
    EXPECT_EQ(cItemSelectLayer::checkItemList, (std::set<uint32_t>{301}));
}

// The grid builds the item screen while the player looks at it, past its own entry frames and off
// screen; the tap on a game then shows that screen, refreshed for the game. A grid left at once
// builds nothing.
TEST_F(ItemSelectTest, TheGridBuildsTheScreenAheadOfTheTapOnAGame) {
    noDayList();
    g_Account.onLogin(m_login);
    cMainmenuLayer::setGameType(4);
    // The scene is created with 0 here, where lobbyAt uses 1, so that the test itself makes the
    // entries to the grid whose frames it counts.
    eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
    eng::test::stepFrames(2);
    ASSERT_NE(g_MainmenuLayer, nullptr);
    lobbytest::closeEntryPopups();

    g_MainmenuLayer->setMode(1);
    eng::test::stepFrames(2);
    g_MainmenuLayer->setMode(0);
    // Half a second away from the grid gives a build that was still planned time to happen;
    // leaving must have cancelled it.
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(g_MainmenuLayer->getItemSelectLayer(), nullptr);

    g_MainmenuLayer->setMode(1);
    eng::test::stepFrames(2);
    EXPECT_EQ(g_MainmenuLayer->getItemSelectLayer(), nullptr);   // not in the grid's entry frames
    // One frame per turn, so the loop stops in the very frame that built the first half. A larger
    // step would run past the half-built state checked below. The limit of 60 frames turns a
    // screen that is never built into a failure instead of an endless loop.
    for (int i = 0; i < 60 && !g_MainmenuLayer->getItemSelectLayer(); ++i) eng::test::stepFrames(1);
    cItemSelectLayer* ahead = g_MainmenuLayer->getItemSelectLayer();
    ASSERT_NE(ahead, nullptr);
    // Without a parent the screen is neither drawn nor touched, and the grid stays in front while
    // it is built.
    EXPECT_EQ(ahead->getParent(), nullptr);
    // The layout's halves have a frame each; its widgets come in the next.
    EXPECT_FALSE(ahead->isLayoutWhole());
    EXPECT_EQ(ahead->mGameStart, nullptr);
    eng::test::stepFrames(1);
    EXPECT_TRUE(ahead->isLayoutWhole());
    EXPECT_NE(ahead->mGameStart, nullptr);
    EXPECT_FALSE(ahead->hasWidgets());
    EXPECT_EQ(ahead->getFootStampLayer(), nullptr);
    eng::test::stepFrames(1);
    EXPECT_TRUE(ahead->hasWidgets());
    // Items still checked from an earlier round take nothing off the balance before it shows.
    cItemSelectLayer::checkItemList = {101};
    // The main menu takes the price of the checked items off the balance only while item selection
    // is open; a screen that merely exists must not change what the grid shows.
    EXPECT_EQ(g_MainmenuLayer->getCoin(), static_cast<int>(g_Account.getCoin()));
    EXPECT_FALSE(ahead->isRunning());
    EXPECT_EQ(g_MainmenuLayer->getMode(), 1);
    ASSERT_NE(ahead->getFootStampLayer(), nullptr);
    ASSERT_NE(ahead->getMagicItemCell(), nullptr);

    g_MainmenuLayer->setMode(2);
    eng::test::stepFrames(2);
    // The tap must use the screen built ahead, not load a second one; the pointer is the same and
    // its title, own item and prices are filled for game 4.
    EXPECT_EQ(g_MainmenuLayer->getItemSelectLayer(), ahead);
    EXPECT_TRUE(ahead->isRunning());
    EXPECT_EQ(frameOf(ahead->mTitle), "lb_title04.png");
    EXPECT_EQ(frameOf(ahead->mOtherItem), "lb_item04.png");
    EXPECT_EQ(ahead->mItemPrice[0]->getString(), "500");
    // Now that the screen is open, the same call does subtract the checked items.
    EXPECT_EQ(g_MainmenuLayer->getCoin(), static_cast<int>(g_Account.getCoin()) - ahead->getCheckPrice());
}

// A tap on a game in the frame after the layout's first half was built ahead: the opening builds
// the second half and the widgets, and the screen shows them filled.
TEST_F(ItemSelectTest, ATapBeforeTheLaterHalfAndWidgetsBuildsThemInTheOpening) {
    noDayList();
    g_Account.onLogin(m_login);
    cMainmenuLayer::setGameType(4);
    eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
    eng::test::stepFrames(2);
    ASSERT_NE(g_MainmenuLayer, nullptr);
    lobbytest::closeEntryPopups();
    g_MainmenuLayer->setMode(1);
    // Stepping single frames again catches the screen between its two halves, the moment in which
    // the tap is to arrive.
    for (int i = 0; i < 60 && !g_MainmenuLayer->getItemSelectLayer(); ++i) eng::test::stepFrames(1);
    cItemSelectLayer* ahead = g_MainmenuLayer->getItemSelectLayer();
    ASSERT_NE(ahead, nullptr);
    ASSERT_FALSE(ahead->isLayoutWhole());
    ASSERT_FALSE(ahead->hasWidgets());

    g_MainmenuLayer->setMode(2);
    // No frame is stepped after setMode, so these checks hold only if the opening itself finishes
    // the layout and then adds the widgets to the holders that the second half brings.
    EXPECT_TRUE(ahead->isLayoutWhole());
    EXPECT_TRUE(ahead->hasWidgets());
    ASSERT_NE(ahead->getFootStampLayer(), nullptr);
    EXPECT_EQ(ahead->getFootStampLayer()->getParent(), ahead->mFootStampNode);
    ASSERT_NE(ahead->getMagicItemCell(), nullptr);
    EXPECT_EQ(ahead->getMagicItemCell()->getParent(), ahead->mQuesion);
    ASSERT_NE(ahead->getLevelProgress(), nullptr);
    eng::test::stepFrames(2);
    EXPECT_TRUE(ahead->getFootStampLayer()->isRunning());
    // The widgets are built once: the frame the grid had planned for them adds nothing.
    EXPECT_EQ(ahead->mFootStampNode->getChildrenCount(), 1u);
    // The reveal cell shares its holder with one other child. A count of 3 here, or 2 in the line
    // above, would mean that the planned frame built the widgets a second time.
    EXPECT_EQ(ahead->mQuesion->getChildrenCount(), 2u);
}

// Built in halves, the screen is the screen the whole file builds: the same tree (classes,
// names, tags, places, z orders, order, visibility, texts and frames) and the same members.
TEST_F(ItemSelectTest, TheLayoutBuiltInHalvesIsTheWholeFilesScreen) {
    noDayList();
    g_Account.onLogin(m_login);
    eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
    eng::test::stepFrames(2);
    ASSERT_NE(g_MainmenuLayer, nullptr);
    // The reference screen below is loaded through the data manager and not through
    // cItemSelectLayer::load, so the test adds the sprite sheet itself.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(cItemSelectLayer::kSheet);
    eng::CCBAnimationManager* manager = nullptr;
    // This is the reference: the whole layout read in one go, with the same owner and loader,
    // against which the screen built in halves is compared.
    auto* whole = dynamic_cast<cItemSelectLayer*>(g_CCBIDataManager.load(
        cItemSelectLayer::kLayout, g_MainmenuLayer, &manager, "cItemSelectLayer", cItemSelectLayerLoader::loader()));
    ASSERT_NE(whole, nullptr);
    whole->setAnimationManager(manager);
    // The halves are made a few nodes a call (at most once per version of the file).
    int calls = 1;
    while (!cItemSelectLayer::prepareLayout(20) && calls < 100) ++calls;
    EXPECT_TRUE(cItemSelectLayer::isLayoutPrepared());
    // The count starts at 1 and rises with each call that returns false, so it equals the number
    // of calls made. At 20 nodes a call, six calls allow for up to 120 nodes. A layout that grows
    // well beyond that needs a new limit here.
    EXPECT_LE(calls, 6);
    cItemSelectLayer* halves = cItemSelectLayer::load(g_MainmenuLayer);
    ASSERT_NE(halves, nullptr);
    ASSERT_FALSE(halves->isLayoutWhole());
    // Fewer children before buildRest proves that load really returned a part; otherwise the
    // comparison after it would show nothing about the halves.
    EXPECT_LT(halves->getChildrenCount(), whole->getChildrenCount());
    halves->buildRest();
    EXPECT_TRUE(halves->isLayoutWhole());
    EXPECT_EQ(halves->dump(), whole->dump());
    std::vector<int> zs[2];
    for (int i = 0; i < 2; ++i)
        for (eng::Node* child : (i ? halves : whole)->getChildren()) zs[i].push_back(child->getZOrder());
    // Index 0 holds the whole screen and index 1 the halves. The lists follow the order of the
    // children, so a child of the second half that lands in the wrong place shows up even if the
    // same z orders occur overall.
    EXPECT_EQ(zs[1], zs[0]);
    // Equal trees do not prove that the class's own pointers were bound, so a selection of members
    // is compared too. They must be set in both screens and point to nodes with the same name and
    // the same parent's name.
    const eng::Node* members[][2] = {
        {whole->mTitle, halves->mTitle}, {whole->mMagicChoiceImage, halves->mMagicChoiceImage},
        {whole->mCharacterNode, halves->mCharacterNode}, {whole->mBuffNode, halves->mBuffNode},
        {whole->mGameStart, halves->mGameStart}, {whole->mFootStampNode, halves->mFootStampNode},
        {whole->mChallengeInfo, halves->mChallengeInfo}, {whole->mCheck[5], halves->mCheck[5]},
    };
    for (const auto& pair : members) {
        ASSERT_NE(pair[0], nullptr);
        ASSERT_NE(pair[1], nullptr);
        EXPECT_EQ(pair[1]->getName(), pair[0]->getName());
        EXPECT_EQ(pair[1]->getParent()->getName(), pair[0]->getParent()->getName());
    }
    // A second build is made from the same halves.
    cItemSelectLayer* again = cItemSelectLayer::load(g_MainmenuLayer);
    ASSERT_NE(again, nullptr);
    again->buildRest();
    EXPECT_EQ(again->dump(), whole->dump());
    again->removeAnimation();
    halves->removeAnimation();
    whole->removeAnimation();
}

// In game 33 the shield, item 102, cannot be used. The test covers the ways it could still get in:
// a check left from an earlier game, the slot's button and a direct selection.
TEST_F(ItemSelectTest, NoMissGameDropsTheShieldAndShowsTheNote) {
    // The checked list is static and survives a change of game, so it is filled before the screen
    // opens. The opening then has to remove 102 and leave 101 alone.
    cItemSelectLayer::checkItemList = {101, 102};
    open(33);
    EXPECT_EQ(cItemSelectLayer::checkItemList, (std::set<uint32_t>{101}));
    EXPECT_TRUE(m_screen->mStringMoa->isVisible());
    const std::string name = cMainmenuLayer::getGameNameWithJosa_sms(33);
    EXPECT_EQ(m_screen->mStringMoa->getString(), VUMPString::Format(469, name.c_str()));
    EXPECT_FALSE(m_screen->mBtnItem[1]->isVisible());
    EXPECT_FALSE(m_screen->mItemPrice[1]->isVisible());
    // The shield shows no sale mark here, though it is on sale today.
    EXPECT_FALSE(m_screen->mItemSaleSticker[1]->isVisible());
    // The hidden button cannot be tapped, so the selection is called directly. It has to refuse
    // the shield itself and not rely on the button being out of sight.
    m_screen->onItemSelect(102, 1, 102);
    EXPECT_EQ(cItemSelectLayer::checkItemList.count(102), 0u);

    g_MainmenuLayer->setMode(1);
    // The game type is changed while the grid is open. The next entry refreshes the screen for
    // game 1, and the note and the hidden slot must not remain from game 33.
    cMainmenuLayer::setGameType(1);
    g_MainmenuLayer->setMode(2);
    EXPECT_FALSE(m_screen->mStringMoa->isVisible());
    EXPECT_TRUE(m_screen->mBtnItem[1]->isVisible());
}

// Follows the order in which a checked item gets its price: free today, then taken from stock,
// then the sale price, then the catalogue price. An item that the game cannot use costs nothing.
TEST_F(ItemSelectTest, PricesOfTheCheckedItems) {
    // 103 and the game's own item must have no stock, or they would cost nothing. The stock of the
    // own item is kept under the common code 400, the code that stands for 405 in the start
    // request too.
    m_login["inventory"]["103"] = 0;
    m_login["inventory"]["400"] = 0;
    open(4);
    struct Case { const char* what; std::set<uint32_t> checked; int price; };
    const Case cases[] = {
        {"free today, no matter the stock", {101}, 0},
        {"in stock though on sale", {102}, 0},
        {"on sale, none in stock: the sale price", {103}, 200},
        {"the own item from the catalogue", {405}, static_cast<int>(g_itemdata.getPrice(405))},
        {"another game's own item costs nothing", {406}, 0},
        {"the magic item's catalogue price", {301}, static_cast<int>(g_itemdata.getPrice(301))},
    };
    for (const Case& c : cases) {
        cItemSelectLayer::checkItemList = c.checked;
        EXPECT_EQ(m_screen->getCheckPrice(), c.price) << c.what;
        // The login's account holds 1000 coins, so with 103 checked at 200 the screen has 800
        // left. The list is set directly and nothing is refreshed, so both values are worked out
        // at the call.
        EXPECT_EQ(m_screen->getCoin(), 1000 - c.price) << c.what;
    }
    // On sale with nothing in stock: the sale price.
    Json::Value stock(Json::objectValue);
    stock["102"] = 0;
    Json::Value reply(Json::objectValue);
    reply["inventory"] = stock;
    // The same item 102 that cost nothing above now costs 150, because its stock is gone. The new
    // stock counts at once, without reopening the screen.
    g_Account.setInventoryFromJson(reply);
    cItemSelectLayer::checkItemList = {102};
    EXPECT_EQ(m_screen->getCheckPrice(), 150);
}

// The number on a slot is the stock left once the round has used the checked items, not the stock
// held now. The stocks are set before the login so that the screen opens with them.
TEST_F(ItemSelectTest, StockCountsWhatRemainsAfterTheRound) {
    m_login["inventory"]["101"] = 3;
    m_login["inventory"]["103"] = 3;
    m_login["inventory"]["102"] = 0;
    open(4);
    const cItemSelectLayer::sItemCell& time = m_screen->getItemCell(0);
    const cItemSelectLayer::sItemCell& zunk = m_screen->getItemCell(2);
    EXPECT_EQ(zunk.mInventCnt->getString(), "3");
    // The stock mark of a slot is found by the tag 100001 plus the slot. 100003 shows for 103 with
    // three in stock, and 100002 is hidden for 102 with none.
    EXPECT_TRUE(m_screen->getChildByTagByChildren(100001 + 2)->isVisible());
    EXPECT_FALSE(m_screen->getChildByTagByChildren(100001 + 1)->isVisible());   // 102: no stock
    ASSERT_TRUE(tapSlot(2));
    // The checked item will use one of three, so the label shows 2, in white.
    EXPECT_EQ(zunk.mInventCnt->getString(), "2");
    EXPECT_EQ(zunk.mInventCnt->getColor().b, 255);
    EXPECT_EQ(zunk.mInventCnt->getColor().r, 255);
    ASSERT_TRUE(tapSlot(0));   // free today: the stock stays, in blue
    EXPECT_EQ(time.mInventCnt->getString(), "3");
    EXPECT_EQ(time.mInventCnt->getColor().r, 0);
    EXPECT_EQ(time.mInventCnt->getColor().b, 255);
}

// Calls the withdrawal directly with the same code twice. The duplicate must neither fail nor
// touch another item: from 102 and 103 just 103 remains.
TEST_F(ItemSelectTest, WithdrawalUnchecksOnceAndNotifies) {
    open(4);
    cItemSelectLayer::checkItemList = {102, 103};
    m_screen->unCheckItem({102, 102}, 2);
    EXPECT_EQ(cItemSelectLayer::checkItemList, (std::set<uint32_t>{103}));
    cPopupOk* box = popup<cPopupOk>();
    ASSERT_NE(box, nullptr);
    // Text 625 is the frame of the message and takes the reason as its argument. The second
    // argument of 2 selects the reason in text 628.
    EXPECT_EQ(box->getText(), VUMPString::Format(625, uiText(628).c_str()));
    // The withdrawal empties the day's free and sale lists as a whole, not just the entry of the
    // withdrawn item, and the slots lose their stickers with them.
    EXPECT_EQ(g_freeData.getFreeItemSize() + g_freeData.getSaleItemSize(), 0);
    EXPECT_FALSE(m_screen->mItemSaleSticker[1]->isVisible());
}

// --- the round start ---

TEST_F(ItemSelectTest, StartgameBodiesForItemSets) {
    noDayList();
    // Enough coins for each set below, so that the coin check does not stop a case; the empty
    // day's list lets the start go out without a validation first.
    m_login["coin"] = 100000;
    open(4);
    struct Case {
        const char* what;
        std::set<uint32_t> checked;
        std::vector<std::string> items;
        std::string exitem;
    };
    // The own item travels under the common code 400, with its real code in exitem. For game 4
    // that is 405. 406 belongs to another game, so the request still carries 400 but no exitem.
    // The magic item is sent under its own code 301.
    const Case cases[] = {
        {"none", {}, {}, ""},
        {"one item as a text", {103}, {"103"}, ""},
        {"ascending, the own item as 400", {405, 103, 102}, {"102", "103", "400"}, "405"},
        {"another game's own item: 400 alone", {101, 406}, {"101", "400"}, ""},
        {"magic item and own item", {301, 405}, {"301", "400"}, "405"},
    };
    for (const Case& c : cases) {
        cItemSelectLayer::checkItemList = c.checked;
        const Json::Value p = pressStart();
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(p.isObject());
        EXPECT_EQ(p["game"].asString(), "4");
        // A single item is sent as a plain text, several as an array, and none leaves the key out.
        // texts() brings these forms to one list, so the cases can be compared alike.
        EXPECT_EQ(texts(p["item"]), c.items);
        EXPECT_EQ(p["exitem"].isNull() ? "" : p["exitem"].asString(), c.exitem);
        EXPECT_FALSE(p.isMember("usn"));
        EXPECT_FALSE(p.isMember("again"));
        EXPECT_FALSE(p.isMember("cusn"));
        EXPECT_FALSE(p.isMember("fusn"));
        // Only the items this game takes become the round's items.
        std::vector<uint32_t> round(g_Account.getCheckedItemlist().begin(), g_Account.getCheckedItemlist().end());
        std::vector<uint32_t> expected;
        for (uint32_t code : c.checked)
            if (cItemData::isEquip(4, code)) expected.push_back(code);
        // The request and the round's list differ on purpose: for 101 and 406 the request names
        // 101 and 400, while the round keeps 101 alone, because isEquip refuses 406 for game 4.
        EXPECT_EQ(round, expected);
        // Result 5 refuses the start, which keeps the item screen open for the next case and does
        // not mark the next request as a repeat.
        ASSERT_TRUE(answerGame("startgame", 5));
        eng::test::stepFrames(1);
    }
}

// A start whose answer was lost may have opened a round on the server, so the next request says
// again=1. The test separates lost answers from refusals that did arrive, and then checks the keys
// of challenge rounds.
TEST_F(ItemSelectTest, StartgameRetryAndChallengeKeys) {
    noDayList();
    open(4);
    Json::Value status(Json::objectValue);
    Json::Value challenge(Json::objectValue);
    // This challenge has no part in the retries; it supplies the user u-mimi that the two
    // challenge requests further down must name.
    challenge["game"] = 4;
    challenge["cusn"] = "u-mimi";
    status["challenges"].append(challenge);
    g_Challenge.updateChallengeStatus(status);

    EXPECT_TRUE(pressStart().isObject());
    ASSERT_TRUE(answerGame("startgame", -2));   // a transport failure as the reply reports it
    EXPECT_TRUE(g_Account.isGameStartRetry());
    ASSERT_NE(popup<cHintLayer>(), nullptr);
    Json::Value again = pressStart();
    EXPECT_EQ(again["again"].asString(), "1");
    // Sending the repeated request uses the mark up. The refusal that follows is a proper answer
    // and does not set it again, so the third request has no again key.
    EXPECT_FALSE(g_Account.isGameStartRetry());
    ASSERT_TRUE(answerGame("startgame", 5));
    EXPECT_FALSE(pressStart().isMember("again"));
    ASSERT_TRUE(answerGame("startgame", 5));

    // A reply that arrives but cannot be read is as lost as one that never came: the start may
    // have opened the round.
    const std::string whole = eng::test::gameReplyBody(0, Json::Value(Json::objectValue));
    // One body is a valid reply with its last ten characters cut off, the other is a web page.
    // Both are delivered as successful transfers, so the failure has to be noticed while the body
    // is read.
    for (const std::string& body : {whole.substr(0, whole.size() - 10), std::string("<html>502</html>")}) {
        EXPECT_TRUE(pressStart().isObject());
        ASSERT_TRUE(answer("startgame", true, body));
        EXPECT_TRUE(g_Account.isGameStartRetry());
        EXPECT_EQ(pressStart()["again"].asString(), "1");
        ASSERT_TRUE(answerGame("startgame", 5));
    }

    struct Case { int type; const char* key; };
    for (const Case& c : {Case{1, "cusn"}, Case{2, "fusn"}}) {
        m_screen->setTogetherStartType(c.type);
        // The challenge starts are sent directly, since the start button sets the type back to 0.
        // Type 1 names the user under cusn and type 2 under fusn, one key at a time.
        ASSERT_TRUE(m_screen->gameStartToServer());
        const Json::Value p = paramsOf(lastSent("startgame"));
        EXPECT_EQ(p[c.key].asString(), "u-mimi") << c.key;
        EXPECT_FALSE(p.isMember(c.type == 1 ? "fusn" : "cusn"));
        ASSERT_TRUE(answerGame("startgame", 5));
    }
    // The start button always starts a normal round.
    EXPECT_FALSE(pressStart().isMember("cusn"));
    EXPECT_EQ(m_screen->getTogetherStartType(), 0);
}

// Two checks stand before the request, and each has its own way into the shop. First the player
// has no life, then a life but one coin too few, and at last exactly enough.
TEST_F(ItemSelectTest, LivesAndCoinGatesWithTheirBoxes) {
    noDayList();
    m_login["life"] = 0;
    m_login["inventory"]["103"] = 0;
    // A free play would let the round start without a life, so both sources of one are removed
    // from the login.
    m_login["freegame"] = 0;   // no free play either
    m_login.removeMember("free-game-time");
    open(2);
    EXPECT_TRUE(pressStart().isNull());
    // OK of each box opens the shop on its tab: lives here, coins below.
    auto okOpensShopOn = [&](int tab) {
        cPopupOkCancel* box = popup<cPopupOkCancel>();
        ASSERT_NE(box, nullptr);
        eng::test::stepSeconds(0.5f);
        ASSERT_TRUE(tap(box->findByPath("mOk")));
        eng::test::stepSeconds(0.5f);
        cShopLayer* shop = popup<cShopLayer>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->getTab(), tab);
        cPopupLayer::close(shop);
        eng::test::stepSeconds(0.5f);
        // Whatever the shop's close opened in turn (its offers) goes too.
        std::vector<cPopupLayer*> open;
        // The popups are collected before the first is closed, because closing one can change the
        // list of children that the loop walks through.
        for (eng::Node* child : g_MainmenuLayer->getChildren())
            if (auto* p = dynamic_cast<cPopupLayer*>(child)) open.push_back(p);
        for (cPopupLayer* p : open) cPopupLayer::close(p);
        eng::test::stepSeconds(0.5f);
    };
    okOpensShopOn(2);

    Json::Value life(Json::objectValue);
    life["now"] = kNow;
    life["life"] = 2;
    life["nextlifecharge"] = 0;
    life["lifetime"] = 0;
    g_Account.onLife(life);
    // Nothing is on sale in this test, so 103 costs its catalogue price of 400 and not 200. With
    // 399 coins the start is refused, and with 400 it goes out.
    g_Account.setCoin(399);
    cItemSelectLayer::checkItemList = {103};
    EXPECT_TRUE(pressStart().isNull());
    okOpensShopOn(0);
    EXPECT_EQ(sentCount("startgame"), 0);
    // Coins exactly the price: sent.
    g_Account.setCoin(400);
    EXPECT_TRUE(pressStart().isObject());
}

// Within the day's window the server is asked whether the checked free and sale items still count.
// The round waits for that answer, and an answer that cannot be understood must not start it.
TEST_F(ItemSelectTest, ValidationWindowSendsTheCheckedFreeAndSaleItems) {
    open(4);
    cItemSelectLayer::checkItemList = {101, 102, 103, 405};
    // Tapped directly instead of through pressStart, because this tap must send the validation and
    // no startgame.
    ASSERT_TRUE(tap(m_screen->mGameStart));
    EXPECT_EQ(sentCount("startgame"), 0);
    ASSERT_EQ(openCount("experienceValidation"), 1);
    const Json::Value p = paramsOf(lastSent("experienceValidation"));
    EXPECT_EQ(p["character-serial"].asString(), "0");   // the login's trial is not offered yet
    EXPECT_EQ(p["101"].asString(), "1");
    EXPECT_EQ(p["102"].asString(), "1");
    EXPECT_EQ(p["103"].asString(), "1");   // its free use ended, but it is on sale
    // The game's own item is neither free nor on sale, so there is nothing to ask about it, under
    // 400 or otherwise.
    EXPECT_FALSE(p.isMember("400"));

    struct Case {
        const char* what;
        Json::Value reply;
        bool started;
        // The box is looked up by its class name, so that a case can expect none at all.
        const char* box;   // the popup class shown, or null
        std::string text;  // what a box says
    };
    Json::Value empty(Json::objectValue);
    empty["itemEventValidation"] = Json::Value(Json::arrayValue);
    Json::Value noList(Json::objectValue);
    Json::Value notArray(Json::objectValue);
    notArray["itemEventValidation"] = "yes";
    Json::Value badEntry(Json::objectValue);
    badEntry["itemEventValidation"].append("101");
    Json::Value noTrial = empty;
    noTrial["character"] = false;
    Json::Value stillValid = empty;
    Json::Value entry(Json::objectValue);
    entry["itemCode"] = 101;
    entry["isEventFreeItem"] = true;
    stillValid["itemEventValidation"].append(entry);
    // An empty list starts the round because nothing is withdrawn, but a missing list is not taken
    // as empty: it counts as a damaged reply, like a list or an entry of the wrong type. A refused
    // trial stops the round even though the list itself is in order.
    const Case cases[] = {
        {"an empty list starts", empty, true, nullptr, ""},
        {"a still-free item starts", stillValid, true, nullptr, ""},
        {"no list: the network box, nothing sent", noList, false, "cPopupOk", cResponse::lostText()},
        {"a list of the wrong type: the network box", notArray, false, "cPopupOk", cResponse::lostText()},
        {"an entry of the wrong type: the network box", badEntry, false, "cPopupOk", cResponse::lostText()},
        {"the trial refused: text 629", noTrial, false, "cPopupOk", uiText(629)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case answers the validation already sent above. The later cases find it
        // answered and have to press Start again.
        if (openCount("experienceValidation") == 0) {
            ASSERT_TRUE(tap(m_screen->mGameStart));
        }
        const int before = sentCount("startgame");
        ASSERT_TRUE(answerGame("experienceValidation", 0, c.reply));
        EXPECT_EQ(sentCount("startgame") - before, c.started ? 1 : 0);
        if (c.started) {
            ASSERT_TRUE(answerGame("startgame", 5));
        }
        if (c.box) {
            eng::Node* shown = nullptr;
            for (eng::Node* child : g_MainmenuLayer->getChildren())
                if (std::string(child->getClassName()) == c.box) shown = child;
            ASSERT_NE(shown, nullptr);
            if (auto* ok = dynamic_cast<cPopupOk*>(shown)) {
                EXPECT_EQ(ok->getText(), c.text);
            }
            // The box is taken away at once, without its closing steps, so that it neither covers
            // the start button nor is found again by the next case.
            shown->removeFromParentAndCleanup(true);
        }
        eng::test::stepFrames(1);
    }
    // A validation reply that never came, or came unreadable: the network box too, nothing sent,
    // and Start answers again.
    for (const char* body : {"", "not a reply"}) {
        SCOPED_TRACE(body);
        ASSERT_TRUE(tap(m_screen->mGameStart));
        const int before = sentCount("startgame");
        // The empty body stands for a transfer that failed, so the success flag is false for it;
        // the other body arrives but cannot be read. Both have to end the same way.
        ASSERT_TRUE(answer("experienceValidation", *body != 0, body));
        EXPECT_EQ(sentCount("startgame"), before);
        cPopupOk* box = nullptr;
        for (eng::Node* child : g_MainmenuLayer->getChildren())
            if (auto* ok = dynamic_cast<cPopupOk*>(child)) box = ok;
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getText(), cResponse::lostText());
        box->removeFromParentAndCleanup(true);
        eng::test::stepFrames(1);
    }
    // One more request after all these failures shows that none of them left the start button
    // blocked.
    const int opened = openCount("experienceValidation");
    ASSERT_TRUE(tap(m_screen->mGameStart));
    EXPECT_EQ(openCount("experienceValidation"), opened + 1);
}

// When the server no longer confirms a mark, the item is unchecked, the player is told, and the
// round does not start. It takes another press to play with what is left.
TEST_F(ItemSelectTest, ValidationWithdrawsWhatIsNoLongerFreeOrOnSale) {
    open(4);
    struct Case {
        bool free, enable;   // the reply's flags for 101 (free here) and 102 (on sale here)
        int withdrawnText;
        std::set<uint32_t> left;
    };
    // The text tells which kind of mark was lost: 627 when 101 is no longer free, 626 when 102 is
    // no longer on sale, and 628 when both are gone. The item whose mark was confirmed stays
    // checked.
    const Case cases[] = {{false, true, 627, {102}}, {true, false, 626, {101}}, {false, false, 628, {}}};
    for (const Case& c : cases) {
        // A withdrawal empties the day's lists, so without a new login the second case would have
        // no marks left to validate.
        g_Account.onLogin(m_login);   // the day's lists again
        cItemSelectLayer::checkItemList = {101, 102};
        ASSERT_TRUE(tap(m_screen->mGameStart));
        Json::Value reply(Json::objectValue);
        for (int code : {101, 102}) {
            Json::Value e(Json::objectValue);
            e["itemCode"] = code;
            // Each entry confirms just the flag that matches the item's mark and leaves the other
            // false. In the second case 101 stays with isEventEnableItem false, so a free item is
            // judged by its free flag alone.
            e["isEventFreeItem"] = code == 101 ? c.free : false;
            e["isEventEnableItem"] = code == 102 ? c.enable : false;
            reply["itemEventValidation"].append(e);
        }
        ASSERT_TRUE(answerGame("experienceValidation", 0, reply));
        SCOPED_TRACE(c.withdrawnText);
        EXPECT_EQ(sentCount("startgame"), 0);
        EXPECT_EQ(cItemSelectLayer::checkItemList, c.left);
        cPopupOk* box = popup<cPopupOk>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getText(), VUMPString::Format(625, uiText(c.withdrawnText).c_str()));
        box->removeFromParentAndCleanup(true);
    }
}

// Once the day's window is over there is nothing to ask the server. The screen withdraws the marks
// itself and, unlike after a server's refusal, sends the start in the same tap.
TEST_F(ItemSelectTest, AfterTheWindowStaleMarksGoAndTheRoundStartsInTheSameStep) {
    open(4);
    cItemSelectLayer::checkItemList = {101};
    // SetUp ends the window at kNow + 3600, so this moment lies 400 seconds past it. The screen
    // stays open meanwhile, so the marks it shows are out of date.
    eng::Clock::setFixed(kNow + 4000);
    ASSERT_TRUE(tap(m_screen->mGameStart));
    EXPECT_EQ(sentCount("experienceValidation"), 0);
    ASSERT_NE(popup<cPopupOk>(), nullptr);
    EXPECT_EQ(popup<cPopupOk>()->getText(), VUMPString::Format(625, uiText(628).c_str()));
    EXPECT_TRUE(cItemSelectLayer::checkItemList.empty());
    ASSERT_EQ(sentCount("startgame"), 1);
    // 101 was the one checked item and has just been withdrawn, so the request leaves the item key
    // out.
    EXPECT_FALSE(paramsOf(lastSent("startgame")).isMember("item"));
}

// Follows an accepted start to its end: the reply fills the account and the ranking, the magic
// item is revealed, and the game's scene replaces the lobby.
TEST_F(ItemSelectTest, ReplyAppliesTheRoundAndHandsOverToTheMainMenu) {
    noDayList();
    // The jumper's scene is made only from a note file it can play.
    eng::test::openArchive({{"gamedata/jump_note.csv", eng::test::readSource("data/gamedata/common/jump_note.csv")}});
    g_Kakao.onLocalUser(0, 200, 0, localUserJson());
    open(4);
    cItemSelectLayer::checkItemList = {103};
    ASSERT_TRUE(pressStart().isObject());
    Json::Value reply = startReply();
    reply["magic-itemcode"] = 204;
    ASSERT_TRUE(answerGame("startgame", 0, reply));
    // The balance is the reply's 400, taken as it stands and not worked out from the price of 103.
    EXPECT_EQ(g_Account.getCoin(), 400u);
    EXPECT_EQ(g_Account.getLineMagicItemCode(), 204);
    // Best first, the zero score left out; the player's own earlier score kept.
    ASSERT_EQ(g_GameScoreRank.getEntries().size(), 2u);
    // The reply lists u-mimi with 900, u-local with 1500 and u-bo with 0, in that order. Sorting
    // puts u-local first and u-mimi second.
    EXPECT_EQ(g_GameScoreRank.getEntries()[0].userId, "u-local");
    EXPECT_EQ(g_GameScoreRank.getEntries()[1].rank, 2);
    EXPECT_EQ(g_GameScoreRank.getBeforeScore(), 1500u);
    // The hand-over: touches off, the reveal of the drawn magic item, then the loading image.
    EXPECT_FALSE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    EXPECT_EQ(frameOf(m_screen->getMagicItemPicture()), "lb_ultraitem_1.png");
    EXPECT_EQ(played("E_LINE_RANDOM_ITEM"), 1);
    // The hand-over takes time in two stages: the loading image is up after 1.2 seconds, and the
    // scene has been made 0.5 seconds later.
    eng::test::stepSeconds(1.2f);
    EXPECT_GE(lobbytest::javaCount("addLoading"), 1);
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "JPGameScene"), 1);
    cGameDataFile::sharedGameDataFile()->openZipFromMemory(nullptr, 0);   // no archive for the tests after
}

TEST_F(ItemSelectTest, MagicRevealNamesTheDrawnItemAfterItsDelay) {
    open(4);
    Json::Value reply(Json::objectValue);
    reply["magic-itemcode"] = 204;
    g_Account.onGameStart(reply);
    m_screen->playnMagicItemAni(204, nullptr);
    // Tag 100005 is 100001 plus slot 4, the magic item's stock mark, which must not cover the
    // reveal.
    EXPECT_FALSE(m_screen->getChildByTagByChildren(100005)->isVisible());
    eng::test::stepSeconds(1.4f);
    // The name must still be hidden at 1.4 seconds and shown at 1.6, so the delay lies between the
    // two. A change to the animation's length has to respect both checks.
    EXPECT_NE(m_screen->getItemCell(4).mItemText->getString(), g_itemdata.getText(204));
    eng::test::stepSeconds(0.2f);
    EXPECT_EQ(m_screen->getItemCell(4).mItemText->getString(), g_itemdata.getText(204));
}

// Results 11 and 13 mean that the challenge no longer exists, and 7 stands for any other failure.
// The order matters: the challenge is cleared first and the notification comes second, since the
// panel redraws from the stored state.
TEST_F(ItemSelectTest, ChallengeGoneAndSessionFailures) {
    noDayList();
    open(4);
    int refreshed = 0;
    int clearedFirst = 0;
    struct Counter : eng::Ref {
        int* n;
        int* cleared;
        void hit(eng::Ref*) {
            ++*n;
            // Looks at the challenge at the moment of the notification. Checking it after the
            // reply would not tell whether the clearing came before or after the redraw.
            if (g_Challenge.getChallengeInfo(4)->isEmpty()) ++*cleared;
        }
    };
    Counter* counter = new Counter();
    counter->n = &refreshed;
    counter->cleared = &clearedFirst;
    eng::NotificationCenter::getInstance()->addObserver(counter, callfuncO_selector(Counter::hit), "challengerefresh",
                                                        nullptr);
    for (int result : {11, 13, 7}) {
        // A received challenge of this game: a dead one (11, 13) is gone before the panel
        // redraws, any other failure keeps it.
        g_Challenge.recvChallenge(4, "u-friend", "Friend");
        ASSERT_TRUE(pressStart().isObject());
        ASSERT_TRUE(answerGame("startgame", result));
        cHintLayer* hint = popup<cHintLayer>();
        ASSERT_NE(hint, nullptr) << result;
        hint->removeFromParentAndCleanup(true);
        const sChallenger* kept = g_Challenge.getChallengeInfo(4);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->isEmpty(), result != 7) << result;
        EXPECT_EQ(kept->state, result == 7 ? cChallenge::kReceived : cChallenge::kNone) << result;
    }
    g_Challenge.clearChallenge(4);
    // Three starts but two notifications: receiving a challenge and failure 7 send none.
    EXPECT_EQ(refreshed, 2);
    EXPECT_EQ(clearedFirst, 2);   // the panel redraws without the dead challenge
    EXPECT_FALSE(g_Account.isGameStartRetry());
    // The observer is taken off before the object is released, so that no later notification can
    // reach a deleted counter.
    eng::NotificationCenter::getInstance()->removeObserver(counter, "challengerefresh");
    counter->release();
}

TEST_F(ItemSelectTest, BackReturnsToTheGameList) {
    open(4);
    eng::Node* back = m_screen->findByPath("backButton");
    ASSERT_TRUE(tap(back));
    EXPECT_EQ(g_MainmenuLayer->getMode(), 1);
    // The screen has left the stage but can still be read through m_screen: going back does not
    // destroy it, and the next entry can use it again.
    EXPECT_FALSE(m_screen->isRunning());
}

} // namespace

namespace {

// Three presses of Start go through the trial's outcomes: refused by the server, declined by the
// player, and taken. The trial that SetUp set aside is put back with ten minutes to run, and the
// day's list is emptied so that the trial alone causes the validation.
TEST_F(ItemSelectTest, TrialGateHoldsTouchesAndTheTakenTrialTravelsWithTheRound) {
    m_login["free-experience"] = m_trial;
    m_login["free-experience"]["now"] = kNow;
    m_login["free-experience"]["enddate"] = kNow + 600;
    noDayList();
    open(4);
    ASSERT_TRUE(tap(m_screen->mGameStart));
    ASSERT_EQ(openCount("experienceValidation"), 1);
    EXPECT_EQ(paramsOf(lastSent("experienceValidation"))["character-serial"].asString(), "11");
    EXPECT_FALSE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    // A refusal gives touches back and shows the server's text.
    ASSERT_TRUE(answerGame("experienceValidation", 5));
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    ASSERT_NE(popup<cHintLayer>(), nullptr);
    popup<cHintLayer>()->removeFromParentAndCleanup(true);
    EXPECT_EQ(sentCount("startgame"), 0);

    // A valid trial is offered; declining it starts nothing until the popup has gone, then the
    // round starts without it.
    ASSERT_TRUE(tap(m_screen->mGameStart));
    // No item is checked, so the reply needs no list: an empty object is enough here, although it
    // counts as damaged when items were asked about.
    ASSERT_TRUE(answerGame("experienceValidation", 0, Json::Value(Json::objectValue)));
    auto* offer = popup<cCharacterExperiencePopupLayer>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(sentCount("startgame"), 0);
    ASSERT_TRUE(tap(offer->findByPath("panel/trialDecline")));
    eng::test::stepSeconds(1.0f);
    EXPECT_EQ(popup<cCharacterExperiencePopupLayer>(), nullptr);
    ASSERT_EQ(sentCount("startgame"), 1);
    EXPECT_FALSE(paramsOf(lastSent("startgame")).isMember("character-serial"));
    ASSERT_TRUE(answerGame("startgame", 5));
    eng::test::stepFrames(1);
    if (cHintLayer* hint = popup<cHintLayer>()) hint->removeFromParentAndCleanup(true);

    // The player takes the trial: input is off for the second it shows, then the round carries
    // the trial and the reply stores its key.
    ASSERT_TRUE(tap(m_screen->mGameStart));
    ASSERT_TRUE(answerGame("experienceValidation", 0, Json::Value(Json::objectValue)));
    // The trial is offered again at the next start, so declining it holds for one round only.
    offer = popup<cCharacterExperiencePopupLayer>();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(tap(offer->findByPath("panel/take")));
    EXPECT_FALSE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    EXPECT_FALSE(g_freeData.getIsExperienceUsed());
    eng::test::stepSeconds(0.5f);
    // The count still includes the declined round, so 1 means that nothing new was sent during the
    // first half second.
    EXPECT_EQ(sentCount("startgame"), 1);
    eng::test::stepSeconds(1.5f);
    EXPECT_TRUE(g_freeData.getIsExperienceUsed());
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    ASSERT_EQ(sentCount("startgame"), 2);
    // The request names the trial by its serial 11. The reply answers with a key of its own, and
    // from then on that key, not 11, is what getExperienceSerial returns.
    EXPECT_EQ(paramsOf(lastSent("startgame"))["character-serial"].asString(), "11");
    Json::Value reply = startReply();
    reply["experience-randomKey"] = "key-7";
    ASSERT_TRUE(answerGame("startgame", 0, reply));
    EXPECT_TRUE(g_freeData.getIsExperienceGameStartUsed());
    EXPECT_TRUE(g_freeData.getIsExperienceUsing());
    EXPECT_EQ(g_freeData.getExperienceSerial(), "key-7");
    // The trial's character takes the place of the player's own for the round.
    EXPECT_EQ(g_Account.getCurrentCharacter(false), 11u);
}

} // namespace

// The lobby has no scene for types 7 and 11: their start is refused before any request, with a
// toast that says the game is not available (not the damaged-data one), and nothing is spent.
TEST_F(ItemSelectTest, AGameTypeWithoutASceneIsRefusedBeforeAnyRequest) {
    noDayList();
    // If both texts read the same, the check of the toast below could not tell the two refusals
    // apart.
    ASSERT_NE(uiText(cItemSelectLayer::kTextNoScene), uiText(cItemSelectLayer::kTextUnreadableData));
    for (int type : {7, 11}) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(cMainmenuLayer::hasGameScene(type));
        open(type);
        const unsigned lives = g_Account.getBall();
        const int coins = g_MainmenuLayer->getCoin();
        // Counts the three requests that a start could cause, so that an attempt to validate or to
        // buy is noticed as well as the start itself.
        const int requests = sentCount("startgame") + sentCount("experienceValidation") + sentCount("buyitem");
        EXPECT_TRUE(pressStart().isNull());
        EXPECT_EQ(sentCount("startgame") + sentCount("experienceValidation") + sentCount("buyitem"), requests);
        const std::vector<std::string> hints = eng::test::hintTexts(g_MainmenuLayer);
        ASSERT_FALSE(hints.empty());
        EXPECT_FALSE(uiText(cItemSelectLayer::kTextNoScene).empty());
        EXPECT_EQ(hints.back(), uiText(cItemSelectLayer::kTextNoScene));
        EXPECT_EQ(g_Account.getBall(), lives);
        EXPECT_EQ(g_MainmenuLayer->getCoin(), coins);
        EXPECT_EQ(g_MainmenuLayer->getItemSelectLayer(), m_screen) << "the screen stays";
        // Gives the toast time to go before the next type opens the lobby anew.
        eng::test::stepSeconds(3.0f);
    }
    // Types next to the refused ones do have a scene, which shows that the refusal is not a matter
    // of a range.
    for (int type : {6, 8, 10, 12}) EXPECT_TRUE(cMainmenuLayer::hasGameScene(type)) << type;
}

// A game whose own data cannot be read is refused at the start button: the lobby's toast, no
// request at all (so no heart and no item coins), and the screen stays for another choice.
TEST_F(ItemSelectTest, AGameWhoseDataCannotBeReadIsRefusedBeforeAnyRequest) {
    noDayList();
    // The good cases use the project's own data files, so a change to one of them that the check
    // no longer accepts fails here too.
    const std::string chain = eng::test::readSource("data/gamedata/common/zumazunk.json");
    const std::string notes = eng::test::readSource("data/gamedata/common/fly_note.csv");
    const std::string flipper = eng::test::readSource("data/gamedata/common/flipper.json");
    const std::string jumpNotes = eng::test::readSource("data/gamedata/common/jump_note.csv");
    struct Case {
        const char* what;
        int type;
        // Maps the path in the archive to the content. A case for a missing file packs another
        // game's file instead, so that the archive itself is valid and just the wanted entry is
        // absent.
        std::map<std::string, std::string> archive;
        // Says whether the start button may send the request with this archive open.
        bool starts;
    };
    // Damage of two kinds is covered: files that cannot be parsed, and files that parse but lack
    // what the game needs, such as a first ladder pattern of three rungs where seven are required.
    // Type 19 starts although the chain script beside it is empty, because a game is judged by its
    // own file alone. The rhythm table is built with an explicit length of 6, or the text would
    // end at its first NUL byte.
    const Case cases[] = {
        {"the cannon's patterns cut short", 5, {{"gamedata/cn_pattern.bin", eng::test::cannonPatternFile().substr(0, 10)}}, false},
        {"the cannon's patterns missing", 5, {{"gamedata/zumazunk.json", chain}}, false},
        {"the path-chain script reading as {}", 12, {{"gamedata/zumazunk.json", "{}"}}, false},
        {"the path-chain script not JSON", 12, {{"gamedata/zumazunk.json", "{\"path\": ["}}, false},
        {"the memory game's table of nothing", 9, {{"gamedata/seqmemory.csv", "\n\n"}}, false},
        {"the typing game's words not JSON", 8, {{"gamedata/typing_pattern.json", "[1, 2"}}, false},
        {"the match game's file not an object", 14, {{"gamedata/blockzunk.json", "[1, 2]"}}, false},
        {"the match game's falls of negative time", 14, {{"gamedata/blockzunk.json", "{\"falling_time\": -1}"}}, false},
        {"the match game's file as authored", 14, {{"gamedata/blockzunk.json", eng::test::readSource("data/gamedata/common/blockzunk.json")}}, true},
        {"the picture quiz's file not JSON", 18, {{"gamedata/picturezunk.json", "{\"picture\": ["}}, false},
        {"the picture quiz's classes under three pictures", 18, {{"gamedata/picturezunk.json",
            "{\"picture\": [{\"picidx\": 1, \"shape\": 0, \"pattern\": [1]}], \"group\": [{\"fever\": 0, \"shape\": [0]},"
            "{\"fever\": 1, \"shape\": [0]}, {\"fever\": 2, \"shape\": [0]}, {\"fever\": 3, \"shape\": [0]}],"
            "\"pattern\": [{\"idx\": 1, \"pos\": [{\"motion\": [0, 0]}, {\"motion\": [9, 9]}]}]}"}}, false},
        {"the picture quiz's file as authored", 18, {{"gamedata/picturezunk.json", eng::test::readSource("data/gamedata/common/picturezunk.json")}}, true},
        {"the link game's file not an object", 20, {{"gamedata/linkzunk.json", "[1, 2]"}}, false},
        {"the link game's pattern with no stone type", 20, {{"gamedata/linkzunk.json", "{\"align_list\": [{\"align\": [7]}]}"}}, false},
        {"the link game's file as authored", 20, {{"gamedata/linkzunk.json", eng::test::readSource("data/gamedata/common/linkzunk.json")}}, true},
        {"the rhythm table with NUL bytes", 2, {{"gamedata/rhythm.csv", std::string("AB\0\0BA", 6)}}, false},
        {"the garbage sorting's double of one colour", 22,
         {{"gamedata/DivideZunk_Pattern.json", R"({"UseSelect": [{"Select": [1, 1, 1, 1, 1]}], "Divide": [
             {"Use": 1, "Fever": 0, "Pattern": [2, 2, 2, 2, 2, 2, 2, 2], "DoubleType": [2]}]})"}}, false},
        {"the river crossing's patterns without level 3", 25,
         {{"gamedata/CrossZunk_Pattern.json", R"({"Cross": [{"Fever": 0, "Line1_Pattern": [0, 1, 2, 0, 1]}]})"}}, false},
        {"the river crossing's patterns as shipped", 25,
         {{"gamedata/CrossZunk_Pattern.json", eng::test::readSource("data/gamedata/common/CrossZunk_Pattern.json")}}, true},
        {"the ladder's opening pattern under seven rungs", 28,
         {{"gamedata/LadderZunk_Pattern.json", R"({"Ladder": [{"Fever": 0, "Level": 0, "Pattern": [1, 1, 1]}]})"}}, false},
        {"the ladder's patterns as shipped", 28,
         {{"gamedata/LadderZunk_Pattern.json", eng::test::readSource("data/gamedata/common/LadderZunk_Pattern.json")}}, true},
        {"the escape puzzles without a 5 x 5 level", 35,
         {{"gamedata/EscapeZunk_Pattern.json", R"({"ESCAPE": [{"Fever": 0, "Minimum": 1, "Pattern": [1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]}]})"}}, false},
        {"the escape puzzles as shipped", 35,
         {{"gamedata/EscapeZunk_Pattern.json", eng::test::readSource("data/gamedata/common/EscapeZunk_Pattern.json")}}, true},
        {"a game without a data file of its own", 19, {{"gamedata/zumazunk.json", "{}"}}, true},
        {"the jumper's notes without the fever sets", 4, {{"gamedata/jump_note.csv", jumpNotes.substr(0, jumpNotes.find("2."))}}, false},
        {"the jumper's notes missing", 4, {{"gamedata/zumazunk.json", chain}}, false},
        {"the jumper's notes as packed", 4, {{"gamedata/jump_note.csv", jumpNotes}}, true},
        {"the path-chain script as packed", 12, {{"gamedata/zumazunk.json", chain}}, true},
        {"the cannon's patterns whole", 5, {{"gamedata/cn_pattern.bin", eng::test::cannonPatternFile()}}, true},
        {"the flyer's notes with sets 2 to 4 empty", 39, {{"gamedata/fly_note.csv", "1.\n01,4,0,0,0,0\n"}}, false},
        {"the flyer's notes with a damaged line", 39, {{"gamedata/fly_note.csv", notes + "05,9,0,0,0,0\n"}}, false},
        {"the flyer's notes as shipped", 39, {{"gamedata/fly_note.csv", notes}}, true},
        {"the trampoline's tuning with one plain jump", 10,
         {{"gamedata/flipper.json", R"({"player": [{}], "pattern": [{"fever": 0, "idx": [1, 1, 1, 1, 1, 1, 1, 1]}]})"}}, false},
        {"the trampoline's tuning not JSON", 10, {{"gamedata/flipper.json", "{\"player\": ["}}, false},
        {"the trampoline's tuning as packed", 10, {{"gamedata/flipper.json", flipper}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::test::openArchive(c.archive);
        // The check is asked directly and then through the button, so a failure tells whether the
        // judgement or its use in the screen is wrong.
        EXPECT_EQ(cGameDataCheck::canStart(c.type), c.starts);
        open(c.type);
        const unsigned lives = g_Account.getBall();
        const int requests = sentCount("startgame") + sentCount("experienceValidation") + sentCount("buyitem");
        const Json::Value p = pressStart();
        if (c.starts) {
            EXPECT_TRUE(p.isObject());
            // Refusing the accepted start keeps the lobby in place, so that no game scene is made
            // from the test's archive.
            ASSERT_TRUE(answerGame("startgame", 5));
        } else {
            EXPECT_TRUE(p.isNull());
            EXPECT_EQ(sentCount("startgame") + sentCount("experienceValidation") + sentCount("buyitem"), requests);
            const std::vector<std::string> hints = eng::test::hintTexts(g_MainmenuLayer);
            ASSERT_FALSE(hints.empty());
            // The newest toast has to be the one about unreadable data; the one for a missing
            // scene would send the player the wrong message.
            EXPECT_EQ(hints.back(), uiText(cItemSelectLayer::kTextUnreadableData));
            EXPECT_EQ(g_Account.getBall(), lives);
            EXPECT_EQ(g_MainmenuLayer->getItemSelectLayer(), m_screen) << "the screen stays";
        }
        eng::test::stepSeconds(3.0f);
    }
    const std::string packed = eng::test::cannonPatternFile();
    EXPECT_TRUE(cGameDataCheck::isJsonDocument(reinterpret_cast<const unsigned char*>("[1]"), 3));
    // A well-formed but empty document counts as unreadable, in line with the case of the chain
    // script reading as {}. The functions take bytes and a length and need no terminator.
    EXPECT_FALSE(cGameDataCheck::isJsonDocument(reinterpret_cast<const unsigned char*>("[]"), 2));
    EXPECT_TRUE(cGameDataCheck::isLevelFile(reinterpret_cast<const unsigned char*>(packed.data()), packed.size()));
    cGameDataFile::sharedGameDataFile()->openZipFromMemory(nullptr, 0);   // no archive for the tests after
}
