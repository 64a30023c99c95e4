// The friend rows that the friend popups share: cells by row index, the picture from the store
// or one download per row index and popup, a download stored under the file it was asked for
// (not under whatever the row holds when it lands), and a reply after the popup has gone.
#include "Classes/layer/cProfileImageStore.h"
#include "Classes/popup/cFriendTable.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/TestPng.h"

#include "engine/node/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Texture2D.h"

#include <cmath>

namespace {

struct Row {
    std::string url, file;
};

// A friend popup with plain rows: a node holding the picture sprite at tag 2, scale 0.5.
class RowsPopup : public eng::Layer, public cFriendTable {
public:
    static RowsPopup* make(std::vector<Row> rows) {
        auto* p = new RowsPopup();
        p->init();
        p->autorelease();
        p->rows = std::move(rows);
        return p;
    }
    unsigned int rowCount() const override { return static_cast<unsigned>(rows.size()); }
    bool rowPicture(int index, std::string& url, std::string& file) const override {
        if (index < 0 || index >= static_cast<int>(rows.size())) return false;
        url = rows[static_cast<size_t>(index)].url;
        file = rows[static_cast<size_t>(index)].file;
        return true;
    }
    eng::Node* createCellNode() override {
        ++made;
        eng::Node* row = eng::Node::create();
        eng::Sprite* picture = eng::Sprite::createWithTexture(placeholder());
        picture->setScale(0.5f);
        picture->setTag(kPictureTag);
        row->addChild(picture);
        return row;
    }
    void updateCellNode(int index, eng::Node* rowNode) override { updatePicture(index, rowNode); }
    eng::Sprite* picture(int index) const {
        eng::TableViewCell* cell = getTable() ? getTable()->cellAtIndex(static_cast<unsigned>(index)) : nullptr;
        eng::Node* row = cell ? cell->getChildByTag(kRowNodeTag) : nullptr;
        return row ? dynamic_cast<eng::Sprite*>(row->getChildByTag(kPictureTag)) : nullptr;
    }
    static eng::Texture2D* placeholder() {
        static eng::Texture2D* t = nullptr;
        if (!t) {
            t = new eng::Texture2D();
            t->initWithSize("placeholder", 55, 55);
        }
        return t;
    }
    ~RowsPopup() override { ++destroyed; }
    std::vector<Row> rows;
    int made = 0;
    static int destroyed;
};
int RowsPopup::destroyed = 0;

class FriendTable : public lobbytest::LobbyTest {
protected:
    static Row friendRow(const std::string& id) { return {"http://127.0.0.1:9/p/" + id + ".png", id + ".png"}; }
    static void storePicture(const std::string& file, int size) {
        const std::string png = eng::test::pngOf(static_cast<uint32_t>(size), static_cast<uint32_t>(size));
        ASSERT_NE(cProfileImageStore::store(file, std::vector<char>(png.begin(), png.end())), nullptr);
    }
    RowsPopup* open(std::vector<Row> rows) {
        RowsPopup* p = RowsPopup::make(std::move(rows));
        m_parent = eng::Layer::create();
        m_parent->addChild(p);
        p->buildTable(p);
        return p;
    }
    bool answerPicture(const std::string& file, int size) {
        return answer(file, true, eng::test::pngOf(static_cast<uint32_t>(size), static_cast<uint32_t>(size)));
    }
    eng::Layer* m_parent = nullptr;
};

TEST_F(FriendTable, CellsAreByRowIndexAndAnIndexPastTheEndIsEmpty) {
    RowsPopup* p = open({friendRow("a"), friendRow("b")});
    ASSERT_NE(p->getTable(), nullptr);
    EXPECT_FALSE(p->getTable()->isVisible());   // shown once the popup has opened
    eng::TableViewCell* cell = p->getTable()->cellAtIndex(1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getTag(), 1);
    eng::Node* row = cell->getChildByTag(cFriendTable::kRowNodeTag);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(cFriendTable::rowIndexOf(row->getChildByTag(cFriendTable::kPictureTag)), 1);
    EXPECT_EQ(row->getPosition().x, 210);
    EXPECT_EQ(row->getPosition().y, 39);
    // After a change of the list, row 0 goes back to the top edge of the view.
    p->getTable()->setContentOffset(eng::Point(0, 0));
    p->showFirstRow();
    EXPECT_EQ(p->getTable()->getContentOffset().y, 487 - 78 * (2 - 1) - 78);
    eng::TableViewCell* past = p->tableCellAtIndex(p->getTable(), 2);
    EXPECT_EQ(past->getChildrenCount(), 0u);
    // No rows: no table.
    RowsPopup* empty = RowsPopup::make({});
    EXPECT_EQ(empty->buildTable(empty), nullptr);
}

TEST_F(FriendTable, PicturesComeFromTheStoreOrOneDownloadPerRowIndex) {
    storePicture("cached.png", 40);
    RowsPopup* p = open({friendRow("cached"), {"http://127.0.0.1:9/p/x.png", ""}, friendRow("a"), friendRow("a"),
                         {"file:///etc/passwd", "f.png"}});
    // The stored picture at once; nothing asked for it or for the row without a file.
    EXPECT_EQ(sentCount("cached.png"), 0);
    EXPECT_EQ(p->picture(0)->getContentSize().width, 40);
    EXPECT_EQ(sentCount(""), 0);
    // Two rows of one friend may each ask while the file is missing; a non-http address is not asked.
    EXPECT_EQ(sentCount("a.png"), 2);
    EXPECT_EQ(sentCount("f.png"), 0);
    for (eng::HttpRequest* r : {lastSent("a.png")}) EXPECT_EQ(r->getPriority(), 0);

    // Every picture ends up 110 points wide times the row file's scale.
    EXPECT_NEAR(p->picture(0)->getScale() * 40, 110 * 0.5f, 0.01);
    EXPECT_FLOAT_EQ(p->getDefaultPictureScale(), 0.5f);

    // A failed download: redrawing asks no more; a new popup asks again.
    ASSERT_TRUE(answer("a.png", false, ""));
    ASSERT_TRUE(answer("a.png", true, "<html>not found</html>"));
    EXPECT_FALSE(cProfileImageStore::has("a.png"));
    p->getTable()->reloadData();
    EXPECT_EQ(sentCount("a.png"), 2);
    EXPECT_EQ(p->made, 5);   // redraws reuse the cells
    RowsPopup* again = open({friendRow("a")});
    ASSERT_NE(again->getTable(), nullptr);
    EXPECT_EQ(sentCount("a.png"), 3);
    ASSERT_TRUE(answerPicture("a.png", 64));
    EXPECT_TRUE(cProfileImageStore::has("a.png"));
    EXPECT_EQ(again->picture(0)->getContentSize().width, 64);
    EXPECT_NEAR(again->picture(0)->getScale() * 64, 110 * 0.5f, 0.01);
}

TEST_F(FriendTable, ALateDownloadIsStoredUnderTheFileItWasAskedFor) {
    RowsPopup* p = open({friendRow("mimi"), friendRow("bo")});
    ASSERT_EQ(sentCount("mimi.png"), 1);
    // The list changes before the picture lands: row 0 is now another friend, mimi is row 1.
    p->rows = {friendRow("kai"), friendRow("mimi")};
    p->getTable()->reloadData();
    ASSERT_TRUE(answerPicture("mimi.png", 30));
    EXPECT_TRUE(cProfileImageStore::has("mimi.png"));
    EXPECT_FALSE(cProfileImageStore::has("kai.png"));
    EXPECT_EQ(p->picture(1)->getContentSize().width, 30);   // the row that shows mimi now
    EXPECT_NE(p->picture(0)->getContentSize().width, 30);

    // A reply after the popup has gone still stores its picture, and touches nothing else.
    // Row 0 was asked for once already, whoever it shows now; row 2 is new.
    p->rows = {friendRow("late0"), friendRow("mimi"), friendRow("late")};
    p->getTable()->reloadData();
    EXPECT_EQ(sentCount("late0.png"), 0);
    ASSERT_EQ(sentCount("late.png"), 1);
    const int before = RowsPopup::destroyed;
    m_parent = nullptr;
    eng::test::stepFrames(1);   // nothing holds the popup any more
    ASSERT_EQ(RowsPopup::destroyed, before + 1);
    ASSERT_TRUE(answerPicture("late.png", 20));
    EXPECT_TRUE(cProfileImageStore::has("late.png"));
}

} // namespace
