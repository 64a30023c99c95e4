/*
 * Lays the game grid out from the top down and builds its nodes bit by bit. createCell walks a
 * cursor through the categories; a cell is either built at once or kept on a pending list with its
 * position and order. A scheduled tick, or buildCellsInViewUpTo when the grid is built ahead,
 * later turns the pending entries into cells. The content height, the view height and the scroll
 * position have to be set before createCell, because the positions and the in-view test are
 * computed from them. The touch state is kept as well, so cells built late match the early ones.
 */
#include "Classes/layer/cNewGameSelectScrollLayer.h"

#include "Classes/data/cGameType.h"
#include "Classes/layer/cGameSelectCell.h"
#include "Classes/layer/cNewGameSelectLayer.h"

#include "engine/director/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A value of 2 gives lb_list_txt_02.png. The headers use 2 to 5; the more button uses 1 when
// folded and 6 when unfolded.
std::string listTitleFrame(int n) {
    char frame[32];
    std::snprintf(frame, sizeof frame, "lb_list_txt_%02d.png", n);
    return frame;
}

} // namespace

// The layer comes back autoreleased, so the caller has to add it to a parent or retain it. A
// failed init gives nullptr.
cNewGameSelectScrollLayer* cNewGameSelectScrollLayer::create() {
    auto* layer = new cNewGameSelectScrollLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

cNewGameSelectScrollLayer::~cNewGameSelectScrollLayer() {
    for (sCCBINode& n : m_nodes) eng::safeRelease(n.animationManager);
}

void cNewGameSelectScrollLayer::onEnter() {
    eng::Layer::onEnter();
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    m_enteredFrame = eng::Director::getInstance()->getTotalFrames();
}

bool cNewGameSelectScrollLayer::isEntryFrame() const {
    // Entered by a tap between frames, the count moves on as the frame's own part starts; entered
    // inside a frame, the next one is still its opening's.
    return eng::Director::getInstance()->getTotalFrames() <= m_enteredFrame + 1;
}

void cNewGameSelectScrollLayer::onExit() { eng::Layer::onExit(); }

// --- layout ---

void cNewGameSelectScrollLayer::createCell() {
    createTopImage();
    m_pending.clear();
    m_cursor = 15;
    for (int c = 0; c < cGameType::kCategoryCount; ++c) {
        const int n = g_GameType.getGameCategorySize(c);
        // Skipping category 0 skips the more button too, so m_moreButton can stay null and the
        // methods that use it check first.
        if (n <= 0) continue;
        float y = m_cursor;
        for (int j = 0; j < n; ++j) y = createCellNode(c, j, y);
        // An odd last cell still takes a whole row: 3 games make (3 + 1) / 2 = 2 rows, 150 points.
        // For category 0, which starts at 15, the button and header add 85 + 60, so the next
        // category starts at 15 + 150 + 145 = 310.
        m_cursor += static_cast<float>((n + 1) / 2) * kRowHeight + createSpecialCellNode(c, y);
    }
    if (!m_pending.empty()) schedule(schedule_selector(cNewGameSelectScrollLayer::buildCellsInView));
}

void cNewGameSelectScrollLayer::createTopImage() {
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* node = g_CCBIDataManager.load(kTopImage, this, &manager);
    m_nodes[0].node = node;
    m_nodes[0].animationManager = manager;
    if (!node) return;
    node->setPosition(eng::Point(220, m_height - 30));
    addChild(node);
}

// y is the depth of the current row's centre below the top, and only an even position moves it
// down a row. From 15, positions 0 and 1 lie at depth 90 in the columns 117 and 322, and position
// 2 at depth 165. The returned depth has to be passed in for the next cell.
float cNewGameSelectScrollLayer::createCellNode(int category, int position, float y) {
    float x = 322;
    if (position % 2 == 0) {
        y += kRowHeight;
        x = 117;
    }
    const PendingCell pending{category, position, eng::Point(x, m_height - y), m_pending.size() + m_cells.size()};
    // Without a known window every cell is built at once.
    if (m_viewHeight <= 0 || (!m_deferInView && inView(pending.at.y)))
        buildCell(pending);
    else
        m_pending.push_back(pending);
    return y;
}

bool cNewGameSelectScrollLayer::inView(float y) const {
    // The layer is the scroll view's container: its position is the content offset. A cell
    // reaches half a row beyond its centre.
    const float bottom = -getPositionY();
    // The margin is a whole row on either side. With the layer at -600 and a window 500 high, the
    // window spans 600 to 1100 and cells centred from 525 to 1175 count as in view.
    return y + kRowHeight >= bottom && y - kRowHeight <= bottom + m_viewHeight;
}

// The place found in m_cellOrder serves both vectors, which keeps them parallel and sorted when
// cells are built out of order: with orders 0, 1 and 5 built, order 3 goes in at index 2. The
// ticks take an entry off m_pending before they call this, so a cell whose layout fails to load is
// not tried again.
void cNewGameSelectScrollLayer::buildCell(const PendingCell& pending) {
    const int type = g_GameType.getGameCategoryType(pending.category, pending.position);
    cGameSelectCell* cell = createCellNode();
    if (!cell) return;
    cell->setTag(type);
    cell->setPosition(pending.at);
    const auto place = std::upper_bound(m_cellOrder.begin(), m_cellOrder.end(), pending.order);
    m_cells.insert(m_cells.begin() + (place - m_cellOrder.begin()), cell);
    m_cellOrder.insert(place, pending.order);
    updateCellNode(type, pending.category, pending.position, cell);
    cell->setNewGameLockMode(m_touchable);
    addChild(cell);
}

void cNewGameSelectScrollLayer::buildCellsInView(float) {
    // One cell out of view a frame, so the grid is whole before long; none in the frames of the
    // grid's opening, which has the grid's own entry to do.
    bool spare = !isEntryFrame();
    for (size_t i = 0; i < m_pending.size();) {
        if (inView(m_pending[i].at.y) || spare) {
            if (!inView(m_pending[i].at.y)) spare = false;
            // Copied, because the erase would leave a reference pointing at another entry. The
            // index stays put, as the next entry moves into this slot.
            const PendingCell pending = m_pending[i];
            m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
            buildCell(pending);
        } else {
            ++i;
        }
    }
    if (m_pending.empty()) unschedule(schedule_selector(cNewGameSelectScrollLayer::buildCellsInView));
}

// With 8 cells in view and a limit of 3, three are built and 5 is returned. Cells out of view are
// neither built nor counted, so the list can still hold entries when this returns 0; the scheduled
// tick builds those.
size_t cNewGameSelectScrollLayer::buildCellsInViewUpTo(size_t most) {
    size_t left = 0;
    for (size_t i = 0; i < m_pending.size();) {
        if (!inView(m_pending[i].at.y)) {
            ++i;
        } else if (most > 0) {
            --most;
            const PendingCell pending = m_pending[i];
            m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
            buildCell(pending);
        } else {
            ++left;
            ++i;
        }
    }
    if (m_pending.empty()) unschedule(schedule_selector(cNewGameSelectScrollLayer::buildCellsInView));
    return left;
}

cGameSelectCell* cNewGameSelectScrollLayer::createCellNode() {
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* node = g_CCBIDataManager.loadbyCache(cGameSelectCell::kLayout, this, &manager, "cGameSelectCell",
                                                    cGameSelectCellBuilderLoader::loader());
    auto* cell = dynamic_cast<cGameSelectCell*>(node);
    if (!cell) {
        // The manager that came with an unusable node has no cell to go to, so it is released
        // here.
        eng::safeRelease(manager);
        return nullptr;
    }
    cell->setAni(manager);
    return cell;
}

void cNewGameSelectScrollLayer::updateCellNode(int type, int category, int position, cGameSelectCell* cell) {
    // onRefresh takes the position before the category, the reverse of this method's own order.
    if (cell) cell->onRefresh(type, position, category);
}

// y is the depth of the category's last row, and d the height one row below it, cut to whole
// points. With a content height of 2000 and y at 165, d is 1760: the more button goes to 1752 and
// the next header to 1760 - 85 + 10 = 1685. The result is the depth used up: 145 after category 0,
// 60 after categories 1 to 3, 0 after the last.
float cNewGameSelectScrollLayer::createSpecialCellNode(int category, float y) {
    const float d = std::trunc(m_height - y - kRowHeight);
    float extra = 0;
    if (category == 0) {
        eng::Node* node = g_CCBIDataManager.load(kMoreButton, this);
        m_nodes[5].node = node;
        if (node) {
            node->setPosition(eng::Point(220, d - 8));
            addChild(node);
            m_moreButton = dynamic_cast<eng::ControlButton*>(node->getChildByTagByChildren(10001));
            if (m_moreButton) {
                // Targets bound earlier are dropped, so a tap reaches onMorePressed alone.
                m_moreButton->removeAllTargets();
                m_moreButton->setTag(0);
                m_moreButton->addTargetWithActionForControlEvents(
                    this, cccontrol_selector(cNewGameSelectScrollLayer::onMorePressed), eng::kControlEventTouchUpInside);
            }
            m_moreLabel = dynamic_cast<eng::Sprite*>(node->getChildByTagByChildren(101));
            m_moreButtonPosition = (d - 8) - 85 - 10;
        }
        extra = 85;
    }
    if (category >= 4) return extra;
    // The header of the next category.
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* header = g_CCBIDataManager.load(kTopImage, this, &manager);
    m_nodes[category + 1].node = header;
    m_nodes[category + 1].animationManager = manager;
    if (header) {
        header->setPosition(eng::Point(220, d - extra + 10));
        addChild(header);
        if (auto* title = dynamic_cast<eng::Sprite*>(header->getChildByTagByChildren(10001))) {
            if (eng::Sprite* stitch = eng::Sprite::createWithSpriteFrameName("lb_stitch.png")) {
                stitch->setPosition(eng::Point(220, d - extra + 36));
                addChild(stitch);
            }
            title->setDisplayFrameName(listTitleFrame(category + 2));
            if (eng::Sprite* stitch = eng::Sprite::createWithSpriteFrameName("lb_stitch.png")) {
                stitch->setPosition(eng::Point(220, d - extra - 18));
                addChild(stitch);
            }
        }
    }
    return extra + 60;
}

// --- the more button ---

void cNewGameSelectScrollLayer::setMoreButton(bool folded) {
    if (!m_moreButton) return;
    m_moreButton->setTag(folded ? 0 : 1);
    if (!m_nodes[5].node) return;
    if (m_moreLabel) m_moreLabel->setDisplayFrameName(listTitleFrame(folded ? 1 : 6));
    const char* frame = folded ? "lb_btn_y.png" : "lb_btn_s.png";
    // Each state gets a sprite of its own, since a node can have only one parent.
    for (unsigned state : {eng::kControlStateNormal, eng::kControlStateHighlighted, eng::kControlStateDisabled})
        if (eng::Scale9Sprite* sprite = eng::Scale9Sprite::createWithSpriteFrameName(frame))
            m_moreButton->setBackgroundSpriteForState(sprite, state);
}

// The tag still holds the state from before the tap. Tag 1 locks the scroll and brings back the
// folded look, which resets the tag to 0; tag 0 does the opposite. A sender that is no node counts
// as folded.
void cNewGameSelectScrollLayer::onMorePressed(eng::Ref* sender, unsigned int) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    const bool unfolded = node && node->getTag() > 0;
    if (m_topLayer) m_topLayer->setScrollLocked(unfolded);
    setMoreButton(unfolded);
}

// True turns touch on. The value is kept for cells that buildCell makes later, but the more button
// gets it only here, so a call before createCell does not reach the button.
void cNewGameSelectScrollLayer::setIsLockGameMode(bool touchable) {
    m_touchable = touchable;
    for (cGameSelectCell* cell : m_cells) cell->setNewGameLockMode(touchable);
    if (m_moreButton) m_moreButton->setTouchEnabled(touchable);
}

// --- letting go ---

void cNewGameSelectScrollLayer::Release() {
    for (cGameSelectCell* cell : m_cells) {
        cell->cleanup();
        cell->Release();
    }
    m_cells.clear();
    m_cellOrder.clear();
    // The pending list goes along with the cells; entries left in it would let a later tick add
    // cells again.
    m_pending.clear();
    unschedule(schedule_selector(cNewGameSelectScrollLayer::buildCellsInView));
    for (int i = 0; i < 5; ++i) {
        if (m_nodes[i].node) m_nodes[i].node->cleanup();
        eng::safeRelease(m_nodes[i].animationManager);
    }
    // The more button's layout is loaded without asking for a manager, so this slot has only a
    // node to clean up.
    if (m_nodes[5].node) m_nodes[5].node->cleanup();
}
