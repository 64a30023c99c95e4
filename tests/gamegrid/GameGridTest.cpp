// The game grid panel and the lives widget in the real lobby scene: the main menu is read from
// its layout and opened at panel mode 1, so the grid, its cells and the widget come from their
// packaged layouts. The account is filled through its login reply and the game list through
// its script, so every mark and view follows from data as the server would send it.
#include "Classes/careSystem/CAREScene.h"
#include "Classes/careSystem/cCARE.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cGameType.h"
#include "Classes/layer/cFootStampLayer.h"
#include "Classes/layer/cGameSelectCell.h"
#include "Classes/layer/cItemSelectLayer.h"
#include "Classes/layer/cNewGameSelectLayer.h"
#include "Classes/layer/cNewGameSelectScrollLayer.h"
#include "Classes/layer/cWeekRankLayer.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/popup/cChallenge.h"
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cShopLayer.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/EngineTestSupport.h"

#include "engine/base/Json.h"
#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace {

const uint32_t kNow = 1800000000u;

// A child of the class directly under the parent.
bool objectOf(eng::Node* parent, const char* className) {
    for (eng::Node* child : parent->getChildren())
        if (std::string(child->getClassName()) == className) return true;
    return false;
}

// The game named gN has type N (its place in the index).
std::string gameName(int type) { return "g" + std::to_string(type); }

Json::Value names(const std::vector<std::string>& list) {
    Json::Value a(Json::arrayValue);
    for (const std::string& s : list) a.append(s);
    return a;
}

Json::Value gameList(const std::vector<std::vector<std::string>>& categories, const std::string& newGame = "") {
    Json::Value g(Json::objectValue);
    std::vector<std::string> index;
    for (int t = 1; t <= 40; ++t) index.push_back(gameName(t));
    g["index"] = names(index);
    for (size_t c = 0; c < categories.size(); ++c) g[cGameType::kCategoryKeys[c]] = names(categories[c]);
    if (!newGame.empty()) g["new"] = newGame;
    return g;
}

// n games from type `first` on.
std::vector<std::string> run(int first, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back(gameName(first + i));
    return out;
}

// The lobby tests' set-up: packaged layouts, a scratch storage, the packet key, and every game
// request held for the test to answer.
class GameGridTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        lobbytest::LobbyTest::SetUp();
        eng::Clock::setFixed(kNow);
        // The packaged button sounds, so their plays are recorded with a path.
        std::filesystem::create_directories(m_root + "sound");
        for (const char* sound : {"E_BUTTON_01", "E_CLICK_H_07"})
            std::ofstream(m_root + "sound/" + sound + ".ogg") << "ogg";
        eng::FileUtils::getInstance()->addSearchPath(m_root);
        g_Challenge.clearChallengeAll();
        playedRounds(2);
        m_login = Json::Value(Json::objectValue);
        m_login["now"] = kNow;
        m_login["life"] = 5;
        m_login["maxlife"] = 5;
        m_login["nextlifecharge"] = 0;
        m_login["lifetime"] = 0;
        m_login["new1-played"] = true;
        m_login["character"] = 7;
        Json::Value pc(Json::objectValue);
        pc["character"] = 7;
        pc["level"] = 1;
        m_login["charcterlist"].append(pc);
        m_login["ranking"] = Json::Value(Json::arrayValue);
    }
    void TearDown() override {
        eng::test::resetEngine();
        lobbytest::LobbyTest::TearDown();
    }

    void score(int type, int points, int rank) {
        Json::Value r(Json::objectValue);
        r["game"] = type;
        r["score"] = points;
        r["ranking"] = rank;
        m_login["ranking"].append(r);
    }

    // Applies the account and the game list, then opens the lobby at the grid.
    void open(const Json::Value& list, bool whole = true) {
        g_GameType.loadGamelist(list);
        g_Account.onLogin(m_login);
        cMainmenuScene* scene = cMainmenuScene::create(1);
        eng::Director::getInstance()->runWithScene(scene);
        eng::test::stepFrames(2);
        ASSERT_NE(g_MainmenuLayer, nullptr);
        m_screen = g_MainmenuLayer->getGameSelectLayer();
        ASSERT_NE(m_screen, nullptr);
        ASSERT_TRUE(m_screen->isRunning());
        m_grid = m_screen->getScrollLayer();
        ASSERT_NE(m_grid, nullptr);
        for (int i = 0; whole && i < 120 && m_grid->getPendingCellCount() > 0; ++i) eng::test::stepFrames(1);
    }

    cGameSelectCell* cell(int type) const {
        for (cGameSelectCell* c : m_grid->getCells())
            if (c->getGameType() == type) return c;
        return nullptr;
    }
    static bool shown(cGameSelectCell* c, int tag) {
        eng::Node* n = c->getChildByTagByChildren(tag);
        return n && n->isVisible();
    }
    static std::string buttonFrame(eng::ControlButton* b, unsigned state) {
        eng::Scale9Sprite* s = b ? b->getBackgroundSpriteForState(state) : nullptr;
        return s ? eng::SpriteFrameCache::getInstance()->nameOfSpriteFrame(s->getSpriteFrame()) : "";
    }

    Json::Value m_login;
    cNewGameSelectLayer* m_screen = nullptr;
    cNewGameSelectScrollLayer* m_grid = nullptr;
};

// --- geometry ---

TEST_F(GameGridTest, OpeningBuildsTheCellsInViewAndTheOthersOverTheNextFrames) {
    open(gameList({run(1, 5), run(6, 4), run(10, 3), run(13, 3), run(16, 2)}), false);
    // The folded grid's window shows the first row.
    std::vector<int> first;
    for (cGameSelectCell* c : m_grid->getCells()) first.push_back(c->getGameType());
    ASSERT_FALSE(first.empty());
    EXPECT_LT(first.size(), 8u);
    EXPECT_EQ(first.front(), 1);
    EXPECT_GT(m_grid->getPendingCellCount(), 0u);
    // Unfolded and given some frames, the grid is whole.
    m_grid->onMorePressed(m_grid->getMoreButton(), 0);
    eng::test::stepFrames(30);
    for (int i = 0; i < 40 && m_grid->getPendingCellCount() > 0; ++i) eng::test::stepFrames(1);
    EXPECT_EQ(m_grid->getPendingCellCount(), 0u);
    // Whole, in the layout's order, each cell once.
    std::vector<int> types;
    for (cGameSelectCell* c : m_grid->getCells()) types.push_back(c->getGameType());
    std::vector<int> expected;
    for (int t = 1; t <= 17; ++t) expected.push_back(t);
    EXPECT_EQ(types, expected);
}

// The frame the grid opens in has the grid's own entry to do: it builds the cells in view and
// none out of view; those follow one a frame from the next frame on.
TEST_F(GameGridTest, TheGridsOpeningFrameBuildsNoCellOutOfView) {
    open(gameList({run(1, 5), run(6, 4), run(10, 3), run(13, 3), run(16, 2)}), false);
    g_MainmenuLayer->setMode(0);
    eng::test::stepFrames(1);
    // Back to the grid by a tap between frames.
    g_MainmenuLayer->setMode(1);
    ASSERT_EQ(g_MainmenuLayer->getGameSelectLayer()->getScrollLayer(), m_grid);
    const size_t pending = m_grid->getPendingCellCount();
    ASSERT_GT(pending, 1u);
    eng::test::stepFrames(1);
    EXPECT_EQ(m_grid->getPendingCellCount(), pending);
    eng::test::stepFrames(1);
    EXPECT_EQ(m_grid->getPendingCellCount(), pending - 1);
    eng::test::stepFrames(1);
    EXPECT_EQ(m_grid->getPendingCellCount(), pending - 2);
}

// The ranking builds the grid on its quiet frames: not while a popup is up or queued, then a
// part a frame, off screen: the grid's layout, the cells of its first view, its lives widget, the
// item screen's layout and the item screen's widgets. A popup in between holds the rest back;
// the tap on "game select" shows that grid.
TEST_F(GameGridTest, TheRankingBuildsTheGridAheadAPartAFrameOnceNoPopupIsUp) {
    g_GameType.loadGamelist(gameList({run(1, 5), run(6, 4)}));
    g_Account.onLogin(m_login);
    eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
    eng::test::stepFrames(2);
    ASSERT_NE(g_MainmenuLayer, nullptr);
    auto* box = cPopupLayer::create();
    box->retain();   // closing the entry popups may take it away too
    box->setTag(cPopupLayer::kTagPopup);
    g_MainmenuLayer->addChild(box);
    eng::test::stepSeconds(3 * cWeekRankLayer::kGridCheckInterval);
    EXPECT_EQ(g_MainmenuLayer->getGameSelectLayer(), nullptr);

    lobbytest::closeEntryPopups();
    if (box->getParent()) box->removeFromParentAndCleanup(true);
    box->release();
    for (int i = 0; i < 240 && !g_MainmenuLayer->getGameSelectLayer(); ++i) eng::test::stepFrames(1);
    cNewGameSelectLayer* ahead = g_MainmenuLayer->getGameSelectLayer();
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(ahead->getParent(), nullptr);
    // The layout alone in its frame.
    EXPECT_EQ(ahead->getScrollLayer(), nullptr);
    EXPECT_EQ(ahead->getFootStamp(), nullptr);

    // Then the scroll view, its cells laid out only, and the cells of its first view a few a
    // frame, top first.
    eng::test::stepFrames(1);
    cNewGameSelectScrollLayer* grid = ahead->getScrollLayer();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->getCells().empty());
    const size_t laidOut = grid->getPendingCellCount();
    EXPECT_EQ(laidOut, 9u);
    std::vector<size_t> built;
    for (int i = 0; i < 10 && !ahead->getFootStamp(); ++i) {
        eng::test::stepFrames(1);
        built.push_back(grid->getCells().size());
    }
    ASSERT_NE(ahead->getFootStamp(), nullptr);
    // The folded first view holds the first category, five cells: three a frame; the lives
    // widget in a frame of its own.
    EXPECT_EQ(built, (std::vector<size_t>{3, 5, 5}));
    EXPECT_EQ(grid->getCells().front()->getGameType(), 1);

    // A popup now holds the rest back until it has gone and two quiet checks have passed.
    auto* later = cPopupLayer::create();
    later->retain();
    later->setTag(cPopupLayer::kTagPopup);
    g_MainmenuLayer->addChild(later);
    eng::test::stepSeconds(3 * cWeekRankLayer::kGridCheckInterval);
    EXPECT_EQ(g_MainmenuLayer->getItemSelectLayer(), nullptr);
    later->removeFromParentAndCleanup(true);
    later->release();
    for (int i = 0; i < 240 && !g_MainmenuLayer->getItemSelectLayer(); ++i) eng::test::stepFrames(1);
    cItemSelectLayer* screen = g_MainmenuLayer->getItemSelectLayer();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getParent(), nullptr);
    // The item screen's layout in two halves, then its widgets.
    EXPECT_FALSE(screen->isLayoutWhole());
    EXPECT_FALSE(screen->hasWidgets());
    eng::test::stepFrames(1);
    EXPECT_TRUE(screen->isLayoutWhole());
    EXPECT_FALSE(screen->hasWidgets());
    eng::test::stepFrames(1);
    EXPECT_TRUE(screen->hasWidgets());
    EXPECT_NE(screen->getFootStampLayer(), nullptr);
    EXPECT_NE(screen->getMagicItemCell(), nullptr);
    EXPECT_EQ(g_MainmenuLayer->getMode(), 0);

    g_MainmenuLayer->setMode(1);
    EXPECT_EQ(g_MainmenuLayer->getGameSelectLayer(), ahead);
    EXPECT_TRUE(ahead->isRunning());
    EXPECT_TRUE(objectOf(ahead->mFootStampNode, "cFootStampLayer"));
    m_grid = ahead->getScrollLayer();
    ASSERT_NE(cell(1), nullptr);
    for (int i = 0; i < 120 && m_grid->getPendingCellCount() > 0; ++i) eng::test::stepFrames(1);
    EXPECT_EQ(m_grid->getPendingCellCount(), 0u);
    EXPECT_NE(cell(9), nullptr);
}

// A player quicker than the quiet frames: the tap on "game select" comes after the layout's
// frame, after the scroll view's, or after the first three cells'; its opening builds whatever of
// the first view is missing, and the grid shows whole.
TEST_F(GameGridTest, ATapBeforeTheCellsFramesBuildsTheRestAtOnce) {
    for (int framesAhead : {0, 1, 2}) {
        SCOPED_TRACE(framesAhead);
        eng::Director::getInstance()->reset();
        g_GameType.loadGamelist(gameList({run(1, 5), run(6, 4)}));
        g_Account.onLogin(m_login);
        eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
        eng::test::stepFrames(2);
        ASSERT_NE(g_MainmenuLayer, nullptr);
        lobbytest::closeEntryPopups();
        for (int i = 0; i < 240 && !g_MainmenuLayer->getGameSelectLayer(); ++i) eng::test::stepFrames(1);
        cNewGameSelectLayer* ahead = g_MainmenuLayer->getGameSelectLayer();
        ASSERT_NE(ahead, nullptr);
        eng::test::stepFrames(framesAhead);
        EXPECT_EQ(ahead->getScrollLayer() != nullptr, framesAhead > 0);

        g_MainmenuLayer->setMode(1);
        EXPECT_EQ(g_MainmenuLayer->getGameSelectLayer(), ahead);
        m_grid = ahead->getScrollLayer();
        ASSERT_NE(m_grid, nullptr);
        std::vector<int> shown;
        for (cGameSelectCell* c : m_grid->getCells()) shown.push_back(c->getGameType());
        EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_NE(ahead->getFootStamp(), nullptr);
        EXPECT_TRUE(objectOf(ahead->mFootStampNode, "cFootStampLayer"));
        // The ranking's later quiet frames build nothing twice.
        eng::test::stepFrames(1);
        EXPECT_EQ(ahead->getScrollLayer(), m_grid);
        EXPECT_EQ(ahead->mFootStampNode->getChildrenCount(), 1u);
        m_grid = nullptr;
    }
}

TEST_F(GameGridTest, GridGeometryFollowsTheCategories) {
    // Categories of 5, 4, 3, 3 and 2 games: 10 rows.
    open(gameList({run(1, 5), run(6, 4), run(10, 3), run(13, 3), run(16, 2)}));
    const float H = 10 * 75 + 385;
    EXPECT_FLOAT_EQ(m_screen->getContentHeight(), H);
    ASSERT_EQ(m_grid->getCells().size(), 17u);

    struct Case { int type; float x, y; };
    const Case cells[] = {
        {1, 117, H - 90}, {2, 322, H - 90}, {3, 117, H - 165}, {4, 322, H - 165}, {5, 117, H - 240},
        {6, 117, 675}, {7, 322, 675}, {8, 117, 600},
    };
    for (const Case& c : cells) {
        cGameSelectCell* x = cell(c.type);
        ASSERT_NE(x, nullptr) << c.type;
        EXPECT_FLOAT_EQ(x->getPosition().x, c.x) << c.type;
        EXPECT_FLOAT_EQ(x->getPosition().y, c.y) << c.type;
        EXPECT_EQ(x->getTag(), c.type);
    }
    // The more button after category 0, the header of category 1 under it, and its separators.
    ASSERT_NE(m_grid->getNode(5).node, nullptr);
    EXPECT_FLOAT_EQ(m_grid->getNode(5).node->getPosition().y, 812);
    EXPECT_FLOAT_EQ(m_grid->getMoreButtonPosition(), 717);
    EXPECT_FLOAT_EQ(m_screen->getUnfoldedOffset(), -492);
    ASSERT_NE(m_grid->getNode(1).node, nullptr);
    EXPECT_FLOAT_EQ(m_grid->getNode(1).node->getPosition().y, 745);
    EXPECT_FLOAT_EQ(m_grid->getNode(0).node->getPosition().y, H - 30);
    std::vector<float> stitches;
    for (eng::Node* n : m_grid->getChildren())
        if (auto* s = dynamic_cast<eng::Sprite*>(n))
            if (eng::SpriteFrameCache::getInstance()->nameOfSpriteFrame(s->getSpriteFrame()) == "lb_stitch.png")
                stitches.push_back(s->getPosition().y);
    ASSERT_GE(stitches.size(), 2u);
    EXPECT_FLOAT_EQ(stitches[0], 771);
    EXPECT_FLOAT_EQ(stitches[1], 717);
    // Header titles 2 to 5 for categories 1 to 4; no header after the last one.
    for (int c = 1; c <= 4; ++c) {
        auto* title = dynamic_cast<eng::Sprite*>(m_grid->getNode(c).node->getChildByTagByChildren(10001));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(eng::SpriteFrameCache::getInstance()->nameOfSpriteFrame(title->getSpriteFrame()),
                  "lb_list_txt_0" + std::to_string(c + 1) + ".png");
    }
    // The last row sits at y = 45.
    EXPECT_FLOAT_EQ(cell(16)->getPosition().y, 45);
}

TEST_F(GameGridTest, EmptyCategoryAddsNoRowsAndItsHeaderTitlesTheNext) {
    open(gameList({run(1, 5), run(6, 4), run(10, 3), {}, run(13, 2)}));
    EXPECT_FLOAT_EQ(m_screen->getContentHeight(), 985);   // 8 rows
    EXPECT_EQ(m_grid->getNode(4).node, nullptr);          // no header after the empty category
    auto* title = dynamic_cast<eng::Sprite*>(m_grid->getNode(3).node->getChildByTagByChildren(10001));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(eng::SpriteFrameCache::getInstance()->nameOfSpriteFrame(title->getSpriteFrame()), "lb_list_txt_04.png");
}

TEST_F(GameGridTest, MoreButtonUnfoldsAndFoldsAndReentryFoldsAgain) {
    open(gameList({run(1, 5), run(6, 4), run(10, 3), run(13, 3), run(16, 2)}));
    eng::ScrollView* view = m_screen->getScrollView();
    const float H = m_screen->getContentHeight();
    eng::ControlButton* more = m_grid->getMoreButton();
    ASSERT_NE(more, nullptr);
    auto folded = [&] {
        EXPECT_TRUE(view->isScrollLocked());
        EXPECT_FLOAT_EQ(view->getContentOffset().y, 355 - H);   // clamped: the grid's top
        EXPECT_EQ(more->getTag(), 0);
        EXPECT_EQ(eng::SpriteFrameCache::getInstance()->nameOfSpriteFrame(m_grid->getMoreLabel()->getSpriteFrame()),
                  "lb_list_txt_01.png");
        for (unsigned st : {eng::kControlStateNormal, eng::kControlStateHighlighted, eng::kControlStateDisabled})
            EXPECT_EQ(buttonFrame(more, st), "lb_btn_y.png");
    };
    folded();

    ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(more));
    eng::test::stepSeconds(0.5f);
    EXPECT_FALSE(view->isScrollLocked());
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -492);
    EXPECT_EQ(more->getTag(), 1);
    EXPECT_EQ(eng::SpriteFrameCache::getInstance()->nameOfSpriteFrame(m_grid->getMoreLabel()->getSpriteFrame()),
              "lb_list_txt_06.png");
    EXPECT_EQ(buttonFrame(more, eng::kControlStateNormal), "lb_btn_s.png");

    ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(more));
    eng::test::stepFrames(2);
    folded();

    // Unfolded, then the panel leaves and comes back: folded at its top again.
    ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(more));
    eng::test::stepSeconds(0.5f);
    g_MainmenuLayer->setMode(0);
    EXPECT_FALSE(m_screen->isRunning());
    g_MainmenuLayer->setMode(1);
    EXPECT_EQ(g_MainmenuLayer->getGameSelectLayer(), m_screen);
    EXPECT_EQ(m_screen->getScrollLayer(), m_grid);   // made once
    folded();
}

// --- cell marks ---

TEST_F(GameGridTest, CellMarksFollowScoresListsAndChallenges) {
    score(1, 1234567, 3);
    score(2, 50, 4);
    m_login["bestgames"] = Json::Value(Json::arrayValue);
    m_login["bestgames"].append(1);
    Json::Value tour(Json::objectValue);
    tour["game"] = 6;
    tour["score"] = 900;
    tour["percentage"] = 12;
    m_login["tour"] = tour;
    Json::Value recom(Json::objectValue);
    recom["count"] = 3;
    m_login["recomGameReward"] = recom;
    Json::Value list = gameList({{"recomg5", "g1", "g2", "g3", "g4"}, run(6, 2)}, "g3");
    list["newSub"] = names({"g2"});
    open(list);

    cGameSelectCell* c1 = cell(1);
    cGameSelectCell* c2 = cell(2);
    ASSERT_NE(c1, nullptr);
    ASSERT_NE(c2, nullptr);
    struct Case { int type; int tag; bool visible; const char* what; };
    const Case cases[] = {
        {1, cGameSelectCell::kRank, true, "rank shown with a score"},
        {1, cGameSelectCell::kRankGold, true, "rank 3 is gold"},
        {1, cGameSelectCell::kRankSilver, false, "rank 3 is not silver"},
        {1, cGameSelectCell::kNoScore, false, "a score hides the no-score mark"},
        {2, cGameSelectCell::kRankSilver, true, "rank 4 is silver"},
        {2, cGameSelectCell::kRankGold, false, "rank 4 is not gold"},
        {2, cGameSelectCell::kNew, true, "a new-sub game is new"},
        {3, cGameSelectCell::kNew, true, "the first new game is new"},
        {4, cGameSelectCell::kNoScore, true, "no score"},
        {4, cGameSelectCell::kRank, false, "no rank without a score"},
        {4, cGameSelectCell::kNew, false, "an old game is not new"},
        {5, cGameSelectCell::kRecommend, true, "recommended, played 3 times"},
        {5, cGameSelectCell::kRecommendDone, false, "not yet played 5 times"},
        {6, cGameSelectCell::kChampion, true, "the tournament game"},
        {6, cGameSelectCell::kChampionBox, true, "with a tournament score"},
        {7, cGameSelectCell::kChampion, false, "not the tournament game"},
        {7, cGameSelectCell::kHitGroup, false, "no hit badges outside the first category"},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(cell(c.type), c.tag), c.visible) << c.what;

    // Hit order: the first category's non-recommended entries are 1, 2, 3 ...
    for (int type = 1; type <= 4; ++type)
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(shown(cell(type), cGameSelectCell::kHitGroup + i), i == type) << type << " badge " << i;
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(shown(cell(5), cGameSelectCell::kHitGroup + i));

    auto text = [](cGameSelectCell* c, int tag) {
        auto* l = dynamic_cast<eng::LabelProtocol*>(c->getChildByTagByChildren(tag));
        return l ? l->getString() : std::string("?");
    };
    EXPECT_EQ(text(c1, cGameSelectCell::kScore), "1,234,567");
    EXPECT_EQ(text(c1, cGameSelectCell::kRank), "3");
    // Total-score games get the second background in all three states.
    auto* b1 = dynamic_cast<eng::ControlButton*>(c1->getChildByTagByChildren(cGameSelectCell::kButton));
    auto* b2 = dynamic_cast<eng::ControlButton*>(c2->getChildByTagByChildren(cGameSelectCell::kButton));
    for (unsigned st : {eng::kControlStateNormal, eng::kControlStateHighlighted, eng::kControlStateDisabled}) {
        EXPECT_EQ(buttonFrame(b1, st), "lb_select02.png");
        EXPECT_EQ(buttonFrame(b2, st), "lb_select01.png");
    }
    // Icons from the table: type 1 shows "lb_menu03.png".
    auto* icon = dynamic_cast<eng::Sprite*>(c1->getChildByTagByChildren(cGameSelectCell::kIcon));
    EXPECT_EQ(eng::SpriteFrameCache::getInstance()->nameOfSpriteFrame(icon->getSpriteFrame()), "lb_menu03.png");
    EXPECT_EQ(gameIconFor(0), nullptr);
    EXPECT_EQ(gameIconFor(41), nullptr);
    EXPECT_STREQ(gameIconFor(40), "lb_menu40.png");

    // The new-game cell: game 3, no score.
    EXPECT_TRUE(m_screen->mCell2->isVisible());
    EXPECT_TRUE(m_screen->getNewGameCell().mNoScore_Cell2->isVisible());
    EXPECT_FALSE(m_screen->getNewGameCell().mRank_Cell2->isVisible());
}

TEST_F(GameGridTest, ChallengeMarkAndNewGameCellScore) {
    score(3, 1234567, 3);
    Json::Value ch(Json::objectValue);
    ch["game"] = 3;
    ch["fusn"] = "friend-1";
    m_login["challenges"].append(ch);
    open(gameList({run(1, 4)}, "g3"));
    g_Challenge.updateChallengeStatus(m_login);
    cell(3)->onRefreshChallenge();
    m_screen->setNewGameNode();
    ASSERT_FALSE(g_Challenge.getChallengeInfo(3)->isEmpty());
    EXPECT_TRUE(shown(cell(3), cGameSelectCell::kChallenge));
    EXPECT_TRUE(m_screen->getNewGameCell().mChallengeIcon_Cell2->isVisible());
    EXPECT_FALSE(shown(cell(1), cGameSelectCell::kChallenge));
    const auto& nc = m_screen->getNewGameCell();
    EXPECT_EQ(nc.mScore_Cell2->getString(), "1,234,567");
    EXPECT_TRUE(nc.mRankbgGold_Cell2->isVisible());
    EXPECT_FALSE(nc.mRankbgSilver_Cell2->isVisible());
    EXPECT_EQ(buttonFrame(nc.mBtn_Cell2, eng::kControlStateNormal), "lb_select02.png");
}

// --- choosing and the lock ---

TEST_F(GameGridTest, TouchingACellChoosesTheGameUnlessLocked) {
    struct Case { bool played1, played2; const char* newGame; bool locked; };
    const Case cases[] = {
        {true, false, "g3", false},    // the first new game was played: no lock
        {false, true, "g3", false},    // the second one was: no lock either
        {false, false, "g3", true},    // the new game waits: only its cell starts a game
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locked);
        m_login["new1-played"] = c.played1;
        m_login["new2-played"] = c.played2;
        open(gameList({run(1, 5), run(6, 2)}, c.newGame));
        cMainmenuLayer::setGameType(16);
        EXPECT_EQ(m_screen->mLock->isVisible(), c.locked);
        EXPECT_EQ(m_grid->getMoreButton()->isTouchEnabled(), !c.locked);
        // The cells still show their marks under the lock.
        EXPECT_TRUE(shown(cell(1), cGameSelectCell::kNoScore));

        eng::Director::getInstance()->getTouchDispatcher()->tapNode(cell(2)->mSelectButton);
        eng::test::stepFrames(1);
        if (c.locked) {
            EXPECT_EQ(g_MainmenuLayer->getMode(), 1);
            EXPECT_EQ(cMainmenuLayer::getGameType(), 16);
            // The new-game cell still starts its game.
            ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(m_screen->getNewGameCell().mBtn_Cell2));
            eng::test::stepFrames(1);
            EXPECT_EQ(cMainmenuLayer::getGameType(), 3);
        } else {
            EXPECT_EQ(cMainmenuLayer::getGameType(), 2);
        }
        EXPECT_EQ(g_MainmenuLayer->getMode(), 2);
        EXPECT_FALSE(m_screen->isRunning());   // the grid left the panel holder
        eng::test::resetEngine();
        g_CCBIDataManager.purge();
    }
}

// The effects played since the last clear, by the name in their path.
std::vector<std::string> effects() {
    std::vector<std::string> out;
    for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PlayEffect)) {
        const std::string& p = e.path;
        const size_t slash = p.find_last_of('/');
        std::string name = p.substr(slash == std::string::npos ? 0 : slash + 1);
        out.push_back(name.substr(0, name.find('.')));
    }
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    return out;
}

TEST_F(GameGridTest, ButtonsSoundAndSwitchPanels) {
    open(gameList({run(1, 4)}, "g3"));
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    eng::TouchDispatcher* touch = eng::Director::getInstance()->getTouchDispatcher();

    ASSERT_TRUE(touch->tapNode(m_screen->getChildByName("backButton")));
    EXPECT_EQ(g_MainmenuLayer->getMode(), 0);
    EXPECT_EQ(effects(), std::vector<std::string>{"E_BUTTON_01"});
    EXPECT_FALSE(m_screen->isRunning());

    g_MainmenuLayer->setMode(1);
    ASSERT_TRUE(touch->tapNode(m_screen->getNewGameCell().mBtn_Cell2));
    EXPECT_EQ(g_MainmenuLayer->getMode(), 2);
    EXPECT_EQ(cMainmenuLayer::getGameType(), 3);
    EXPECT_EQ(effects(), std::vector<std::string>{"E_CLICK_H_07"});

    g_MainmenuLayer->setMode(1);
    ASSERT_TRUE(touch->tapNode(cell(4)->mSelectButton));
    EXPECT_EQ(cMainmenuLayer::getGameType(), 4);
    EXPECT_EQ(effects(), std::vector<std::string>{"E_CLICK_H_07"});
    EXPECT_EQ(sentCount("startgame"), 0);   // choosing sends nothing
}

// --- the care panel ---

TEST_F(GameGridTest, CareBonusCountsDownThenShowsItsValue) {
    m_login["cc-bonus"] = 40;
    m_login["cc-bonustime"] = kNow + 3725;
    open(gameList({run(1, 2)}));
    EXPECT_EQ(m_screen->mCareRemain->getString(), "62:05");
    EXPECT_TRUE(m_screen->mCareRemain->isVisible());
    EXPECT_TRUE(m_screen->mCareBar->isVisible());
    EXPECT_FALSE(m_screen->mLoveText->isVisible());
    eng::Clock::setFixed(kNow + 3726);
    eng::test::stepSeconds(1.1f);
    EXPECT_EQ(m_screen->mLoveText->getString(), "40 / 100");
    EXPECT_TRUE(m_screen->mLoveText->isVisible());
    EXPECT_FALSE(m_screen->mCareRemain->isVisible());
    EXPECT_FALSE(m_screen->mCareBar->isVisible());
    ASSERT_NE(m_screen->getCareBar(), nullptr);
    EXPECT_FLOAT_EQ(m_screen->getCareBar()->getPercentage(), 40);
    // The character is loaded into its container, with the wish mark of the cat.
    ASSERT_NE(m_screen->getCharacter(), nullptr);
    const int wish = g_Account.getCare().getWish();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(m_screen->mWish[i]->isVisible(), i == wish);
}

TEST_F(GameGridTest, CareButtonFetchesTheCareStateAndOpensTheCareScene) {
    // The care tutorial is behind the player, so the scene keeps the reply's values.
    g_Account.setCareBonusTutorial(1);
    m_login["cc-bonus"] = 40;
    m_login["cc-bonustime"] = kNow + 100;
    open(gameList({run(1, 2)}));
    eng::Node* careButton = m_screen->mCell1->getChildByName("careButton");
    ASSERT_NE(careButton, nullptr);

    // A server error: a toast over the main menu, the grid stays.
    ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(careButton));
    ASSERT_EQ(openCount("catcare/info"), 1);
    ASSERT_TRUE(answerGame("catcare/info", 5));
    eng::test::stepFrames(10);
    EXPECT_TRUE(objectOf(g_MainmenuLayer, "cHintLayer"));
    EXPECT_EQ(scenes.back(), "cMainmenuScene");

    // Success: the record from the reply, times moved onto the device clock, then the care
    // scene after six frames with the loading image up.
    ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(careButton));
    Json::Value detail(Json::objectValue);
    detail["now"] = kNow - 50;   // the server's clock runs 50 s behind
    detail["love"] = 30;
    detail["food"] = 70;
    detail["clean"] = "wet";     // the wrong type reads as 0
    detail["lastact"] = kNow - 1000;
    detail["nextact2"] = kNow + 10;
    const int loadings = lobbytest::javaCount("addLoading");
    ASSERT_TRUE(answerGame("catcare/info", 0, detail));
    EXPECT_EQ(lobbytest::javaCount("addLoading"), loadings + 1);
    eng::test::stepFrames(5);
    EXPECT_EQ(scenes.back(), "cMainmenuScene");
    eng::test::stepFrames(2);
    auto* care = dynamic_cast<CAREScene*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(care, nullptr);
    const sCAREDATA& d = care->getData();
    EXPECT_EQ(d.bonusValue, 40u);
    EXPECT_EQ(d.bonusTime, kNow + 100);
    EXPECT_EQ(d.love, 30u);
    EXPECT_EQ(d.food, 70u);
    EXPECT_EQ(d.clean, 0u);
    EXPECT_EQ(d.lastActTime, kNow - 950);
    EXPECT_EQ(d.nextActTime[0], 0u);
    EXPECT_EQ(d.nextActTime[1], kNow + 60);
    EXPECT_TRUE(cMainmenuLayer::s_BeforeSceneCare);
}

TEST(CareWishTest, WishRulesInOrder) {
    eng::Clock::setFixed(kNow);
    struct Case { uint32_t love, food, clean, nextPlay; bool night; int wish; };
    const Case cases[] = {
        {100, 0, 0, 0, false, 5},       // love full
        {50, 90, 60, 0, false, 3},      // fed enough to play
        {50, 90, 40, kNow, false, 4},   // play still cooling down (now refuses): the dirtiest need
        {50, 40, 60, 0, false, 1},      // the hungriest need
        {20, 40, 60, 0, true, 2},       // at night, nothing else pressing: sleepy
        {20, 40, 60, 0, false, 0},      // by day: lonely
    };
    for (const Case& c : cases) {
        Json::Value v(Json::objectValue);
        v["love"] = c.love;
        v["food"] = c.food;
        v["clean"] = c.clean;
        v["nextact4"] = c.nextPlay;
        cCARE care;
        care.set(v);
        EXPECT_EQ(care.getWish(c.night), c.wish) << c.love << "/" << c.food << "/" << c.clean;
    }
    eng::Clock::reset();
}

// --- the lives widget ---

class PostCounter : public eng::Ref {
public:
    explicit PostCounter(int* count) : m_count(count) {}
    void on(eng::Ref*) { ++*m_count; }

private:
    int* m_count;
};

class LivesWidgetTest : public GameGridTest {
protected:
    void lives(uint32_t ball, uint32_t max, uint32_t nextCharge, uint32_t lifetime) {
        m_login["life"] = ball;
        m_login["maxlife"] = max;
        m_login["nextlifecharge"] = nextCharge;
        m_login["lifetime"] = lifetime;
    }
    cFootStampLayer* widget() const { return m_screen->getFootStamp(); }
    int icons() const {
        int n = 0;
        for (eng::Sprite* s : widget()->mLife) n += s->isVisible() ? 1 : 0;
        return n;
    }
    void expectView(cFootStampLayer::View view) const {
        EXPECT_EQ(widget()->mLimitRoot->isVisible(), view == cFootStampLayer::kViewUnlimited);
        EXPECT_EQ(widget()->mBallTime->isVisible(), view == cFootStampLayer::kViewUnlimited);
        EXPECT_EQ(widget()->mCntRoot->isVisible(), view != cFootStampLayer::kViewUnlimited);
        EXPECT_EQ(widget()->mBallTimeDetail->isVisible(), view == cFootStampLayer::kViewRecharging);
        EXPECT_EQ(widget()->mLifeCnt->isVisible(), view == cFootStampLayer::kViewFull);
    }
    // Counts the "changelife" posts from now on.
    void countPosts() {
        m_counter = new PostCounter(&m_posts);
        eng::NotificationCenter::getInstance()->addObserver(m_counter, callfuncO_selector(PostCounter::on), "changelife",
                                                            nullptr);
    }
    void TearDown() override {
        if (m_counter) {
            eng::NotificationCenter::getInstance()->removeObserver(m_counter, "changelife");
            eng::safeRelease(m_counter);
        }
        GameGridTest::TearDown();
    }
    int m_posts = 0;
    PostCounter* m_counter = nullptr;
};

TEST_F(LivesWidgetTest, ViewsAndCounts) {
    struct Case { uint32_t ball, max, next, lifetime; cFootStampLayer::View view; int icons; const char* text; };
    const Case cases[] = {
        {0, 5, kNow + 125, 0, cFootStampLayer::kViewRecharging, 0, "2:05"},
        {3, 5, kNow + 60, 0, cFootStampLayer::kViewRecharging, 3, "1:00"},
        {5, 5, 0, 0, cFootStampLayer::kViewFull, 5, "+0"},
        {8, 5, 0, 0, cFootStampLayer::kViewFull, 5, "+3"},
        {6, 7, kNow + 10, 0, cFootStampLayer::kViewRecharging, 5, "0:10"},
        {2, 5, kNow + 10, kNow + 7200, cFootStampLayer::kViewUnlimited, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ball);
        lives(c.ball, c.max, c.next, c.lifetime);
        open(gameList({run(1, 2)}));
        ASSERT_NE(widget(), nullptr);
        expectView(c.view);
        EXPECT_EQ(icons(), c.icons);
        if (c.view == cFootStampLayer::kViewFull) {
            EXPECT_EQ(widget()->mLifeCnt->getString(), c.text);
        } else if (c.view == cFootStampLayer::kViewRecharging) {
            EXPECT_EQ(widget()->mBallTimeDetail->getString(), c.text);
        } else {
            EXPECT_FALSE(widget()->mBallTime->getString().empty());
        }
        eng::test::resetEngine();
        g_CCBIDataManager.purge();
    }
}

TEST_F(LivesWidgetTest, RechargeCatchesUpAndTheFullViewFollowsAtOnce) {
    lives(3, 5, kNow + 30, 0);
    open(gameList({run(1, 2)}));
    countPosts();
    expectView(cFootStampLayer::kViewRecharging);
    EXPECT_EQ(icons(), 3);
    // The first life arrives: one redraw, still recharging, one more icon.
    eng::Clock::setFixed(kNow + 31);
    eng::test::stepSeconds(1.0f);
    EXPECT_EQ(m_posts, 1);
    EXPECT_EQ(icons(), 4);
    expectView(cFootStampLayer::kViewRecharging);
    EXPECT_EQ(widget()->mBallTimeDetail->getString(), "4:59");
    // Time passes beyond the last charge while off screen and on: the account catches up and
    // the widget shows full lives, not an empty countdown.
    eng::Clock::setFixed(kNow + 31 + 600);
    eng::test::stepSeconds(1.0f);
    EXPECT_EQ(g_Account.getBall(), 5u);
    expectView(cFootStampLayer::kViewFull);
    EXPECT_EQ(widget()->mLifeCnt->getString(), "+0");
    EXPECT_EQ(icons(), 5);
    const int posts = m_posts;
    eng::test::stepSeconds(3.0f);
    EXPECT_EQ(m_posts, posts);   // nothing changes, nothing is posted
}

TEST_F(LivesWidgetTest, UnlimitedPeriodBeginsAndRunsOut) {
    lives(5, 5, 0, 0);
    open(gameList({run(1, 2)}));
    countPosts();
    expectView(cFootStampLayer::kViewFull);
    // An unlimited period begins while the full view shows: one post, then quiet.
    Json::Value reply(Json::objectValue);
    reply["now"] = kNow;
    reply["nextlifecharge"] = 0;
    reply["lifetime"] = kNow + 90;
    g_Account.onLife(reply);
    eng::test::stepSeconds(1.0f);
    EXPECT_EQ(m_posts, 1);
    expectView(cFootStampLayer::kViewUnlimited);
    EXPECT_EQ(icons(), 5);
    eng::test::stepSeconds(2.0f);
    EXPECT_EQ(m_posts, 1);
    // The period runs out with full lives: the full view comes back on the next tick.
    eng::Clock::setFixed(kNow + 91);
    eng::test::stepSeconds(1.0f);
    EXPECT_EQ(g_Account.getLifTime(), 0u);
    expectView(cFootStampLayer::kViewFull);
    EXPECT_EQ(m_posts, 2);
}

TEST_F(LivesWidgetTest, FootstampStartsAtTheLifeIconAndFliesToThePoint) {
    struct Case { uint32_t ball; int icon; };
    for (const Case& c : {Case{2, 2}, Case{4, 4}, Case{5, 4}, Case{9, 4}}) {
        SCOPED_TRACE(c.ball);
        lives(c.ball, 5, c.ball < 5 ? kNow + 100 : 0, 0);
        open(gameList({run(1, 2)}));
        cFootStampLayer* w = widget();
        const eng::Point target = w->convertToWorldSpace(eng::Point(300, -200));
        ASSERT_TRUE(w->play(target, nullptr));
        eng::Node* stamp = w->getFootStampNode();
        ASSERT_NE(stamp, nullptr);
        EXPECT_EQ(stamp->getParent(), w);
        const eng::Point start = w->mLife[c.icon]->getPosition();
        EXPECT_FLOAT_EQ(stamp->getPosition().x, start.x);
        EXPECT_FLOAT_EQ(stamp->getPosition().y, start.y);
        eng::test::stepSeconds(0.2f);   // still waiting its 7 frames
        EXPECT_FLOAT_EQ(stamp->getPosition().x, start.x);
        eng::test::stepSeconds(1.0f);   // flown and the sequence over: hidden where it landed
        EXPECT_NEAR(stamp->getPosition().x, 300, 0.01);
        EXPECT_NEAR(stamp->getPosition().y, -200, 0.01);
        EXPECT_FALSE(stamp->isVisible());
        eng::test::resetEngine();
        g_CCBIDataManager.purge();
    }
    // Unlimited lives: nothing is played.
    lives(1, 5, 0, kNow + 500);
    open(gameList({run(1, 2)}));
    EXPECT_FALSE(widget()->play(eng::Point(0, 0), nullptr));
    EXPECT_EQ(widget()->getFootStampNode(), nullptr);
}

class BuyTarget : public eng::Ref {
public:
    void onBuy() { ++calls; }
    int calls = 0;
};

TEST_F(LivesWidgetTest, BuyButtonTakesTheActionSetOrTheMainMenus) {
    lives(2, 5, kNow + 100, 0);
    open(gameList({run(1, 2)}));
    eng::Node* buy = widget()->getChildByName("buyButton");
    ASSERT_NE(buy, nullptr);
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(buy));
    // The main menu's default: the button sound and the shop on its lives tab.
    const std::vector<std::string> sounds = effects();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), "E_BUTTON_01");
    cShopLayer* shop = nullptr;
    for (eng::Node* child : g_MainmenuLayer->getChildren())
        if (auto* s = dynamic_cast<cShopLayer*>(child)) shop = s;
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getTab(), 2);
    g_MainmenuLayer->removeChild(shop, true);

    BuyTarget target;
    widget()->setBallBuy(&target, callfunc_selector(BuyTarget::onBuy));
    ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(buy));
    EXPECT_EQ(target.calls, 1);
    EXPECT_TRUE(effects().empty());
    widget()->setBallBuy(nullptr, nullptr);
}

TEST_F(LivesWidgetTest, OffScreenWidgetNeitherTicksNorObserves) {
    lives(3, 5, kNow + 30, 0);
    open(gameList({run(1, 2)}));
    g_MainmenuLayer->setMode(0);
    eng::Clock::setFixed(kNow + 31);
    eng::test::stepSeconds(2.0f);
    EXPECT_EQ(icons(), 3);   // not redrawn while away
    eng::NotificationCenter::getInstance()->postNotification("changelife");
    EXPECT_EQ(icons(), 3);
    g_MainmenuLayer->setMode(1);
    EXPECT_EQ(icons(), 4);   // redrawn on entry
}

} // namespace
