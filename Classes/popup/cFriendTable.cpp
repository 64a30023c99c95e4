/*
 * Fills and recycles the cells of a scrolling table of friend rows and takes each row's picture
 * from the shared image store or from a download. The table view asks for a cell, the popup's
 * updateCellNode fills its row nodes, and that leads back to updatePicture, which shows a stored
 * picture or sends a request. Replies arrive through a small reference-counted object, so a
 * request never points at the popup itself. Cell creation, row lookup and reply handling share one
 * numbering, built from rowsPerCell and the slot tags, and must change together.
 */
#include "Classes/popup/cFriendTable.h"

#include "Classes/core/cProfileScale.h"
#include "Classes/layer/cProfileImageStore.h"

#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"

#include <algorithm>
#include <map>
#include <typeindex>

// The downloads' target. A request keeps it alive until its reply is handled; the table it
// serves may be gone by then, and the reply then only stores the picture.
class cFriendPictureReply : public eng::Ref {
public:
    explicit cFriendPictureReply(cFriendTable* table) : m_table(table) {}
    // Called from the table's destructor. Replies that land later take the storing branch of
    // onReply instead of calling into a destroyed object.
    void detach() { m_table = nullptr; }
    void onReply(eng::HttpClient* client, eng::HttpResponse* response) {
        if (m_table) m_table->onHttpRequestCompleted(client, response);
        else cProfileImageStore::storeReply(response);
    }

private:
    cFriendTable* m_table;
};

cFriendTable::cFriendTable() : m_reply(new cFriendPictureReply(this)) {}

cFriendTable::~cFriendTable() {
    // Detaching comes before the release because a running request may keep the reply object
    // alive. The table view likewise loses its data source and delegate first, since its parent
    // node may still hold it after this object is gone.
    m_reply->detach();
    m_reply->release();
    if (m_table) {
        m_table->setDataSource(nullptr);
        m_table->setDelegate(nullptr);
        m_table->release();
    }
}

float& cFriendTable::defaultScale() const {
    // A class not seen before gets 0 from the map, which means "not taken yet". References into a
    // std::map survive later insertions, so callers may keep the returned one.
    static std::map<std::type_index, float> scales;   // per table class, for the process
    return scales[std::type_index(typeid(*this))];
}

float cFriendTable::getDefaultPictureScale() const { return defaultScale(); }

eng::TableView* cFriendTable::buildTable(eng::Node* parent) {
    // A second call returns the table already built. With no rows the result is null and nothing
    // is kept, so the call can be repeated once there are rows.
    if (m_table || !parent || rowCount() == 0) return m_table;
    eng::TableView* table =
        eng::TableView::create(this, eng::Size(getCellWidth(), static_cast<float>(getTableHeight())));
    if (!table) return nullptr;
    table->setDirection(eng::kScrollViewDirectionVertical);
    table->setPosition(eng::Point(getTableX(), static_cast<float>(getTableY())));
    table->setDelegate(this);
    table->setVerticalFillOrder(eng::kTableViewFillTopDown);
    parent->addChild(table);
    table->reloadData();
    table->retain();
    // Set only after the first reloadData, so a cell callback during that load must use the table
    // it is given; m_table is still null then.
    m_table = table;
    table->setVisible(false);
    return table;
}

void cFriendTable::showFirstRow() {
    if (!m_table) return;
    m_table->reloadData();
    const float row = static_cast<float>(getCellHeight());
    const float rows = static_cast<float>(numberOfCellsInTableView(m_table));
    // The offset is the view height minus the height of all rows. With a height of 487 and ten
    // rows of 78 it is 487 - 702 - 78 = -293; with three rows it is 253, which keeps a short list
    // at the top edge too.
    m_table->setContentOffset(eng::Point(0, getTableHeight() - row * (rows - 1) - row), false);
}

eng::Size cFriendTable::cellSizeForTable(eng::TableView*) {
    return eng::Size(getCellWidth(), static_cast<float>(getCellHeight()));
}

unsigned int cFriendTable::numberOfCellsInTableView(eng::TableView*) {
    const unsigned per = static_cast<unsigned>(std::max(1, rowsPerCell()));
    // Rounds up so that a half-filled last cell counts: five rows at two per cell give (5 + 1) / 2
    // = 3, and no rows give 0. The minimum of 1 above prevents a division by zero.
    return (rowCount() + per - 1) / per;
}

eng::Point cFriendTable::rowNodePosition(int) const {
    return eng::Point(getCellWidth() / 2, static_cast<float>(getCellHeight() / 2));
}

eng::Sprite* cFriendTable::pictureSprite(eng::Node* rowNode) const {
    return rowNode ? dynamic_cast<eng::Sprite*>(rowNode->getChildByTag(kPictureTag)) : nullptr;
}

eng::TableViewCell* cFriendTable::tableCellAtIndex(eng::TableView* table, unsigned int idx) {
    const int per = std::max(1, rowsPerCell());
    if (idx >= numberOfCellsInTableView(table)) return eng::TableViewCell::create();
    eng::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) {
        cell = eng::TableViewCell::create();
        // Row nodes are made only for a new cell. A recycled one still shows its former row, so
        // updateCellNode has to set or reset everything that can differ between rows. A slot whose
        // node could not be created stays empty and is skipped below.
        for (int slot = 0; slot < per; ++slot) {
            if (eng::Node* row = createCellNode()) {
                row->setPosition(rowNodePosition(slot));
                row->setTag(kRowNodeTag + slot);
                cell->addChild(row);
            }
        }
    }
    cell->setTag(static_cast<int>(idx));
    // With two rows per cell, cell 3 shows rows 6 and 7. If the list has seven rows, index 7 is
    // past its end and still reaches updateCellNode.
    for (int slot = 0; slot < per; ++slot)
        if (eng::Node* row = cell->getChildByTag(kRowNodeTag + slot))
            updateCellNode(static_cast<int>(idx) * per + slot, row);
    return cell;
}

int cFriendTable::rowIndexOf(eng::Node* node, int rowsPerCell) {
    // The climb starts at the parent and stops at the node directly below a cell, so pass
    // something inside the row node, not the row node itself. A button in slot 1 of cell 3 gives 3
    // * 2 + 1 = 7 with two rows per cell.
    eng::Node* row = node ? node->getParent() : nullptr;
    while (row && row->getParent() && !dynamic_cast<eng::TableViewCell*>(row->getParent())) row = row->getParent();
    eng::Node* cell = row ? row->getParent() : nullptr;
    if (!dynamic_cast<eng::TableViewCell*>(cell)) return -1;
    if (rowsPerCell <= 1) return cell->getTag();
    const int slot = row->getTag() - kRowNodeTag;
    if (slot < 0 || slot >= rowsPerCell || cell->getTag() < 0) return -1;
    return cell->getTag() * rowsPerCell + slot;
}

void cFriendTable::takeDefaultPictureScale(const eng::Sprite* sprite) const {
    float& scale = defaultScale();
    // Only the first sprite counts, and it must be read before updateProfileScale touches it; a
    // recycled sprite no longer carries the scale from its row file.
    if (sprite && scale == 0.0f) scale = sprite->getScale();
}

void cFriendTable::showFrame(eng::Sprite* sprite, const char* frameName) {
    if (!sprite) return;
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(frameName))
        sprite->setDisplayFrame(frame);
}

void cFriendTable::showTexture(eng::Sprite* sprite, eng::Texture2D* texture) {
    if (!sprite || !texture) return;
    sprite->setTexture(texture);
    const eng::Size size = texture->getContentSize();
    // The sprite may still have the rectangle of an earlier frame such as "none.png", so it is set
    // to the whole texture.
    sprite->setTextureRect(eng::Rect(0, 0, size.width, size.height));
}

void cFriendTable::updatePicture(int index, eng::Node* rowNode, const char* fixedFrame) {
    eng::Sprite* sprite = pictureSprite(rowNode);
    if (!sprite) return;
    takeDefaultPictureScale(sprite);
    const float scale = defaultScale();
    std::string url, file;
    if (fixedFrame) {
        showFrame(sprite, fixedFrame);
    } else if (eng::Texture2D* texture = (rowPicture(index, url, file) && cProfileImageStore::has(file))
                                             ? cProfileImageStore::load(file)
                                             : nullptr) {
        showTexture(sprite, texture);
    } else {
        showFrame(sprite, "none.png");
        downloadImage(index);
    }
    // Runs after each of the three picture choices and starts from the remembered class scale, so
    // filling the same sprite again does not multiply the scaling.
    updateProfileScale(sprite, scale);
}

void cFriendTable::downloadImage(int index) {
    std::string url, file;
    if (!rowPicture(index, url, file) || file.empty()) return;
    // Marked before the outcome is known, so scrolling back to a row does not ask again. A row
    // without a file name returns earlier, unmarked, and can still be requested once it has one.
    if (!m_requested.insert(index).second) return;
    if (cProfileImageStore::has(file)) return;
    cProfileImageStore::request(url, file, m_reply, httpresponse_selector(cFriendPictureReply::onReply));
}

void cFriendTable::onHttpRequestCompleted(eng::HttpClient*, eng::HttpResponse* response) {
    const std::string file = cProfileImageStore::replyFileName(response);
    eng::Texture2D* texture = file.empty() ? nullptr : cProfileImageStore::storeReply(response);
    // Without a table there is no sprite to update; the picture is already stored, and
    // updatePicture finds it when the row is filled.
    if (!texture || !m_table) return;
    // Every row that shows this file now, wherever the list has moved since the request left.
    const int per = std::max(1, rowsPerCell());
    // Rows out of view need nothing here, as they read the store when they are next filled.
    for (eng::TableViewCell* cell : m_table->getVisibleCells()) {
        for (int slot = 0; slot < per; ++slot) {
            std::string url, rowFile;
            const int index = static_cast<int>(cell->getIdx()) * per + slot;
            if (!rowPicture(index, url, rowFile) || rowFile != file) continue;
            eng::Sprite* sprite = pictureSprite(cell->getChildByTag(kRowNodeTag + slot));
            if (!sprite) continue;
            showTexture(sprite, texture);
            updateProfileScale(sprite, defaultScale());
        }
    }
}

eng::Node* cFriendTable::readRowNode(const char* file, eng::Ref* owner) {
    eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    eng::CCBReader* reader = new eng::CCBReader(library);
    eng::Node* node = reader->readNodeGraphFromFile(file, owner);
    reader->release();
    return node;
}
