// The pet book: the groups of each page, their order and heights, the entry order within a
// group, the page shown once the entry has played, the culling of animated pets while a page
// scrolls, and the rebuild after a draw made above the book.
#include "PetPopupFixture.h"

#include "Classes/pet/cPetBookPopupCategoryTag.h"
#include "Classes/pet/cPetBookPopupContent.h"
#include "Classes/pet/cPetBookPopupLayer.h"
#include "Classes/pet/cPetBookPopupListCell.h"
#include "Classes/pet/cPetInfoLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/ui/ScrollView.h"

using namespace petpopuptest;

namespace {

// Grade 4: Ace, Bee (category 0); grade 3: Cat (coins, 5); grade 1: Dot (footstamp, 3), Eel,
// Fly, Gnu (category 0).
const char* const kBookPets = R"(
    {"PetIndex": 1, "Name": "Bee", "Grade": 4, "Grade2": 1},
    {"PetIndex": 2, "Name": "Ace", "Grade": 4, "Grade2": 1},
    {"PetIndex": 3, "Name": "Cat", "Grade": 3, "Grade2": 1, "CoinBonus": 5},
    {"PetIndex": 4, "Name": "Dot", "Grade": 1, "Grade2": 1, "Footstamp": 1},
    {"PetIndex": 5, "Name": "Gnu", "Grade": 1, "Grade2": 1},
    {"PetIndex": 6, "Name": "Fly", "Grade": 1, "Grade2": 1},
    {"PetIndex": 7, "Name": "Eel", "Grade": 1, "Grade2": 1})";

class PetBookTest : public PetPopupTest {
protected:
    void SetUp() override {
        PetPopupTest::SetUp();
        loadCatalogue(script(kBookPets));
        g_Account.onPet(Json::Value(Json::objectValue));   // an empty pet book
    }
    cPetBookPopupLayer* open() {
        cPetBookPopupLayer* popup = cPetBookPopupLayer::load(m_main);
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        m_main->addChild(popup);
        eng::test::stepSeconds(0.3f);
        return popup;
    }
    static cPetBookPopupContent* content(cPetBookPopupLayer* popup, int page) {
        return dynamic_cast<cPetBookPopupContent*>(popup->getScrollView(page)->getContainer());
    }
    static std::vector<int> order(const std::vector<cPetBookPopupLayer::sData>& group) {
        std::vector<int> out;
        for (const auto& d : group) out.push_back(d.petIndex);
        return out;
    }
    static bool hasPet(cPetBookPopupListCell* cell) {
        eng::Node* holder = cell->tagged(cPetBookPopupListCell::kTagPet);
        return holder && holder->getChildByTag(cPetData::kPetNodeTag) != nullptr;
    }
};

TEST_F(PetBookTest, PagesGroupByGradeAndByEffectWithTheirHeights) {
    g_Account.addRegisteredPet(1);   // Bee before Ace although the name sorts after
    const struct {
        int page;
        std::vector<int> keys;                  // headings in order
        std::vector<std::vector<int>> groups;   // entries per heading
        int height;
    } kPages[] = {
        // 40 + 138, 40 + 138, 40 + 138 + 138 (four pets: a row of three and one)
        {0, {4, 3, 1}, {{1, 2}, {3}, {4, 7, 6, 5}}, 672},
        // Dot (footstamp, category 3) has no group on the effect page.
        {1, {0, 5}, {{1, 2, 7, 6, 5}, {3}}, 494},
    };
    for (const auto& p : kPages) {
        SCOPED_TRACE(p.page);
        cPetBookPopupContent* c = cPetBookPopupContent::create();
        c->createContent(p.page);
        EXPECT_EQ(c->getOffset(), p.height);
        ASSERT_EQ(c->getHeadings().size(), p.keys.size());
        size_t cell = 0;
        for (size_t i = 0; i < p.keys.size(); ++i) {
            EXPECT_EQ(order(c->getGroups().at(p.keys[i])), p.groups[i]);
            for (size_t k = 0; k < p.groups[i].size(); ++k, ++cell)
                EXPECT_EQ(c->getCells()[cell]->getPetIndex(), p.groups[i][k]);
        }
        EXPECT_EQ(c->getCells().size(), cell);
    }
    // The second heading of the grade page sits 20 below one heading and one row.
    cPetBookPopupContent* c = cPetBookPopupContent::create();
    c->createContent(0);
    EXPECT_EQ(c->getHeadings()[1]->getPositionY(), -198);
    EXPECT_EQ(c->getCells()[2]->getPositionY(), -287);
    EXPECT_EQ(c->getCells()[3]->getPositionX(), 69);
    EXPECT_EQ(c->getCells()[5]->getPositionX(), 345);
}

TEST_F(PetBookTest, EntriesOrderRegisteredThenGradeThenNameBytes) {
    using D = cPetBookPopupLayer::sData;
    const struct {
        D a, b;
        bool aFirst;
    } kCases[] = {
        {D(1, 1, true, "Zed", 0), D(1, 2, false, "Abe", 0), true},
        {D(1, 1, false, "Abe", 0), D(4, 2, false, "Zed", 0), false},
        {D(2, 1, false, "abe", 0), D(2, 2, false, "Zed", 0), false},   // bytes: 'Z' < 'a'
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.a.name + " " + c.b.name);
        EXPECT_EQ(c.a < c.b, c.aFirst);
        EXPECT_EQ(c.b < c.a, !c.aFirst);
    }
    cPetBookPopupContent* empty = cPetBookPopupContent::create();
    ASSERT_TRUE(g_petdata.load("{}"));
    empty->createContent(0);
    EXPECT_EQ(empty->getOffset(), 0);
    EXPECT_TRUE(empty->getCells().empty());
}

// The pages' contents are built behind the opening timeline, a few headings and cells a frame,
// the page shown first before the other; a page shown before it is whole is completed at once.
TEST_F(PetBookTest, ThePagesAreBuiltBehindTheOpeningAPageAFrame) {
    cPetBookPopupLayer* popup = cPetBookPopupLayer::load(m_main);
    ASSERT_NE(popup, nullptr);
    m_main->addChild(popup);
    EXPECT_FALSE(popup->hasPageContent(0));
    EXPECT_FALSE(popup->hasPageContent(1));
    // The effect page: two headings and six cells, five a frame; then the grade page: three
    // headings and seven cells.
    const auto built = [&](int page) {
        cPetBookPopupContent* c = content(popup, page);
        return c ? c->getHeadings().size() + c->getCells().size() : 0;
    };
    std::vector<std::pair<size_t, size_t>> frames;
    for (int i = 0; i < 8 && !popup->hasPageContent(0); ++i) {
        eng::test::stepFrames(1);
        frames.emplace_back(built(1), built(0));
    }
    EXPECT_EQ(frames, (std::vector<std::pair<size_t, size_t>>{{5, 0}, {8, 0}, {8, 5}, {8, 10}}));
    EXPECT_FALSE(popup->getScrollView(1)->isVisible());
    ASSERT_TRUE(popup->hasPageContent(0));
    EXPECT_EQ(content(popup, 1)->getOffset(), 494);
    cPetBookPopupContent* grades = content(popup, 0);
    eng::test::stepSeconds(0.3f);
    EXPECT_TRUE(popup->getScrollView(1)->isVisible());
    EXPECT_EQ(content(popup, 0), grades);   // built once
    EXPECT_EQ(content(popup, 1)->getCells().size(), 6u);

    // A switch of page while the first page is half built.
    popup->removeFromParentAndCleanup(true);
    popup = cPetBookPopupLayer::load(m_main);
    ASSERT_NE(popup, nullptr);
    m_main->addChild(popup);
    eng::test::stepFrames(1);
    ASSERT_FALSE(popup->hasPageContent(1));
    popup->onChange(nullptr, 0);
    EXPECT_EQ(content(popup, 1)->getCells().size(), 6u);
    EXPECT_EQ(content(popup, 1)->getHeadings().size(), 2u);
    EXPECT_EQ(popup->getPage(), 0);
    ASSERT_TRUE(popup->hasPageContent(0));
    ASSERT_TRUE(popup->hasPageContent(1));
    EXPECT_EQ(content(popup, 0)->getCells().size(), 7u);
    cPetBookPopupContent* effects = content(popup, 1);
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(content(popup, 1), effects);
}

TEST_F(PetBookTest, EntersOnTheEffectPageAndSwitchesWithItsCaption) {
    cPetBookPopupLayer* popup = cPetBookPopupLayer::load(m_main);
    ASSERT_NE(popup, nullptr);
    m_main->addChild(popup);
    EXPECT_FALSE(popup->getScrollView(1)->isVisible());   // until the entry has played
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(popup->getPage(), 1);
    EXPECT_TRUE(popup->getScrollView(1)->isVisible());
    EXPECT_FALSE(popup->getScrollView(0)->isVisible());
    auto* caption = dynamic_cast<eng::LabelTTF*>(eng::test::findPath("main/pet_book/panel/mChangeText"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "By grade");
    popup->onChange(nullptr, 0);
    EXPECT_EQ(popup->getPage(), 0);
    EXPECT_TRUE(popup->getScrollView(0)->isVisible());
    EXPECT_EQ(caption->getString(), "By effect");
}

TEST_F(PetBookTest, ScrollingGivesAnimatedPetsOnlyToCellsNearTheWindow) {
    cPetBookPopupLayer* popup = open();
    popup->activateCategory(0);
    cPetBookPopupContent* page = content(popup, 0);
    eng::ScrollView* view = popup->getScrollView(0);
    // At the top: rows down to 69 below the window have their pet; the last row has none.
    EXPECT_EQ(view->getContentOffset().y, 493 - 672);
    const std::vector<cPetBookPopupListCell*>& cells = page->getCells();
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_TRUE(hasPet(cells[0]));
    EXPECT_TRUE(cells[0]->isVisible());
    EXPECT_TRUE(hasPet(cells[3]));    // the first grade-1 row, d 465
    EXPECT_FALSE(hasPet(cells[6]));   // the second grade-1 row, d 603
    EXPECT_FALSE(cells[6]->isVisible());
    // At the bottom the top row is more than 69 above the window: its pet goes, the last comes.
    view->setContentOffset(eng::Point(0, 0), false);
    EXPECT_FALSE(hasPet(cells[0]));
    EXPECT_FALSE(cells[0]->isVisible());
    EXPECT_TRUE(hasPet(cells[6]));
    // Back at the top a new pet is made.
    view->setContentOffset(eng::Point(0, 493 - 672), false);
    EXPECT_TRUE(hasPet(cells[0]));
    EXPECT_FALSE(hasPet(cells[6]));
}

TEST_F(PetBookTest, ADrawAboveTheBookRebuildsItWhenItIsOnTopAgain) {
    cPetBookPopupLayer* popup = open();
    cPetBookPopupContent* before = content(popup, 0);
    ASSERT_EQ(before->getCells()[1]->getPetIndex(), 1);   // Bee after Ace
    // A cell opens the catalogue view of its pet over the book.
    before->getCells()[1]->onDetail(nullptr, 0);
    cPetInfoLayer* info = onMain<cPetInfoLayer>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getMode(), cPetInfoLayer::kModeBook);
    g_Account.addRegisteredPet(1);
    eng::NotificationCenter::getInstance()->postNotification("petstateModify");
    EXPECT_EQ(content(popup, 0), before);   // nothing while another popup is on top
    cPopupLayer::close(info);
    cPetBookPopupContent* after = content(popup, 0);
    EXPECT_NE(after, before);
    EXPECT_EQ(order(after->getGroups().at(4)), (std::vector<int>{1, 2}));
    EXPECT_FALSE(popup->IsCallbackActive());
}

} // namespace
