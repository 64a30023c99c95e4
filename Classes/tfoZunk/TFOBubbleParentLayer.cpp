/*
 * Lays a pattern of two colours over a fixed set of cells and keeps a running count for each
 * colour. Cells are created on entry and their scene files loaded step by step; setTbSpan
 * completes the loading before it writes a layout. Touches come through checkTouch and paint
 * changes through getPaintSuccessBubble, and both flip a cell in toggle, which moves it between
 * the counts. A cell stores index 0 or 1, and m_colour maps that to the colour shown.
 */
#include "Classes/tfoZunk/TFOBubbleParentLayer.h"

#include "Classes/GameUI/cPoolFill.h"
#include "Classes/GameUI/cPoolRelease.h"

#include "Classes/tfoZunk/TFOBubbleLayer.h"
#include "Classes/tfoZunk/TFOUILayer.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The colours that read well beside each first colour.
const std::vector<int>& partners(int first) {
    // The row is the first colour and its entries the possible second ones: 5, white, goes only
    // with 1, orange. No row holds its own number, so the two colours differ.
    static const std::vector<int> kPartners[TFOBubbleLayer::kColours] = {
        {4, 2}, {5, 3, 4}, {4, 0}, {4, 1}, {0, 2, 3, 1}, {1}};
    return kPartners[first >= 0 && first < TFOBubbleLayer::kColours ? first : 0];
}

} // namespace

TFOBubbleParentLayer* TFOBubbleParentLayer::create(TFOUILayer* controller) {
    auto* board = new TFOBubbleParentLayer();
    board->m_controller = controller;
    if (!board->init()) {
        delete board;
        return nullptr;
    }
    board->autorelease();
    return board;
}

TFOBubbleParentLayer::~TFOBubbleParentLayer() {
    for (TFOBubbleLayer*& c : m_cells) eng::safeRelease(c);
}

void TFOBubbleParentLayer::onEnter() {
    eng::Layer::onEnter();
    if (m_built) return;
    m_built = true;
    for (int i = 0; i < kCells; ++i) {
        TFOBubbleLayer* c = TFOBubbleLayer::create();
        if (!c) continue;
        // This reference outlives the cell's removal from the board and is the one handed over in
        // onExit.
        c->retain();
        m_cells[i] = c;
        c->setBubbleIdx(i);
        addChild(c);
        // The nodes are not loaded yet, so this records colour 1 for loadNodes to show later.
        c->setShowBubbleColor(1, TFOBubbleLayer::kNoTouchTag);
        c->setAni(1, 0);
        c->setVisible(false);
    }
    std::fill(std::begin(m_rowY), std::end(m_rowY), 0);
    // A hundred scene files: built over the ready screen's frames, not in the entry frame.
    m_loadedCells = 0;
    cPoolFill::start(this, [this] {
        if (m_loadedCells < kCells && m_cells[m_loadedCells]) m_cells[m_loadedCells]->loadNodes();
        // One index is handled per call, and the result stays true until the last one is done.
        return ++m_loadedCells < kCells;
    });
}

// Cells loaded earlier return at once from loadNodes, so this can be called at any stage of the
// fill and loads just the rest.
void TFOBubbleParentLayer::finishLoading() {
    cPoolFill::finish(this);
    for (TFOBubbleLayer* c : m_cells)
        if (c) c->loadNodes();
}

void TFOBubbleParentLayer::onExit() {
    // The cells' hundred scene files, freed at once, were most of the frame that shows the lobby
    // again: each leaves the board now and goes, with the reference held here, a few a frame
    // once the lobby's entry frames have passed.
    for (TFOBubbleLayer*& c : m_cells) {
        if (!c) continue;
        // Must come before the removal, which runs the cell's onExit and would unload the nodes
        // there.
        c->keepNodesOnExit();
        c->removeFromParentAndCleanup(true);
        cPoolRelease::later(c, &TFOBubbleLayer::unloadThenRelease, cPoolRelease::kLobbyEntryFrames);
        // The reference has been given away; a pointer kept here would be released again by the
        // destructor.
        c = nullptr;
    }
    m_built = false;
    eng::Layer::onExit();
}

void TFOBubbleParentLayer::setTbSpan(const turn_pattern& pattern, bool withPaintItem) {
    m_iceColour = 0;
    m_rows = static_cast<int>(pattern.rows);
    m_columns = static_cast<int>(pattern.columns);
    int n = m_rows * m_columns;
    if (n <= 0 || n > kCells || pattern.cells.size() != static_cast<size_t>(n)) {
        // The loader keeps no such pattern; an empty one (a level without boards) shows nothing.
        m_rows = m_columns = n = 0;
    }
    // Boards of 4, 9, 16 and 25 cells pick animation 0 to 3: 16 gives 4 - 2 = 2. Other sizes leave
    // the background as it is.
    if (n == 4 || n == 9 || n == 16 || n == 25)
        if (m_controller) m_controller->setBGAnimation(static_cast<int>(std::lround(std::sqrt(n))) - 2);
    m_count[0] = m_count[1] = 0;

    std::vector<int> candidates;
    // Small boards draw the first colour from the low numbers: 4 cells allow 0 to 3, 9 cells allow
    // all six. The lower bound of 1 keeps the list filled for an empty board, so front() is valid.
    for (int c = 0; c < std::min(std::max(n, 1), TFOBubbleLayer::kColours); ++c) candidates.push_back(c);
    eng::randomShuffle(candidates);
    m_colour[0] = candidates.front();
    const std::vector<int>& p = partners(m_colour[0]);
    m_colour[1] = p[static_cast<size_t>(eng::Random::lrand48()) % p.size()];

    // Has to precede the loop, as a later loadNodes would wipe the ice and paint flags set below.
    finishLoading();
    const int fever = m_controller ? m_controller->getFeverState() : 0;
    for (int i = 0; i < kCells; ++i) {
        TFOBubbleLayer* c = m_cells[i];
        if (!c) continue;
        if (i >= n) {
            c->setBubbleVisible(false);
            c->setVisible(false);
            continue;
        }
        const int x = cellX(i, m_columns), y = cellY(i, m_rows);
        m_rowY[i / m_rows] = y;
        const int v = pattern.cells[static_cast<size_t>(i)];
        int idx = v;
        bool ice = false;
        // Values above 99 mark cells that can be iced: 200 takes index 1, the others index 0. They
        // freeze only from fever 2 up but are counted here at every level; the pattern's own
        // counts are added after the loop.
        if (v > 99) {
            idx = v == 200 ? 1 : 0;
            if (v == 200) m_iceColour = 1;
            ice = fever > 1;
            ++m_count[idx];
        }
        // The reset comes before the colour, or an old paint flag would keep the cat hidden. Ice
        // comes after it, so that ice_idle replaces the appear timeline.
        c->resetForLayout();
        c->setShowBubbleColor(m_colour[idx], TFOBubbleLayer::kNoTouchTag);
        c->setIsIceBubble(ice);
        c->setVisible(true);
        c->setPosition(eng::Point(static_cast<float>(x), static_cast<float>(y)));
        c->setColorIdx(idx);
    }
    m_count[0] += pattern.firstCount;
    m_count[1] += pattern.secondCount;

    if (withPaintItem && n > 0) {
        // Only cells valued 99 or less qualify, so the paint item never lands on ice.
        std::vector<int> plain;
        for (int i = 0; i < n; ++i)
            if (pattern.cells[static_cast<size_t>(i)] <= 99) plain.push_back(i);
        if (!plain.empty()) {
            const int i = plain[static_cast<size_t>(eng::Random::lrand48()) % plain.size()];
            // The paint cell leaves the tally, because neither checkTouch nor
            // getPaintSuccessBubble toggles it.
            --m_count[m_cells[i]->getColorIdx()];
            m_cells[i]->setPaintBlock();
        }
    }
}

TFOBubbleLayer* TFOBubbleParentLayer::checkTouch(const eng::Point& world, int tag) {
    if (m_rows <= 0 || m_columns <= 0) return nullptr;
    const eng::Point point = convertToNodeSpace(world);
    // The last row within kRowSlack wins. With none in reach the search stays on the first row,
    // where isTouchedIn still decides.
    int start = 0;
    for (int r = 0; r < m_rows; ++r)
        if (std::fabs(static_cast<float>(m_rowY[r]) - point.y) <= kRowSlack) start = r * m_columns;
    TFOBubbleLayer* hit = nullptr;
    for (int i = start; i < start + m_columns && i < kCells; ++i) {
        TFOBubbleLayer* c = m_cells[i];
        if (c && c->getIsTouchPress(tag) && !getTurnCleared() && c->isTouchedIn(point)) {
            hit = c;
            break;
        }
    }
    if (!hit) return nullptr;
    // Paint and iced cells come back untoggled, so a non-null result does not by itself mean that
    // a colour changed; the caller has to ask the cell.
    if (hit->getIsPaintBlock()) return hit;
    if (hit->getisIceBubble()) {
        hit->setIsMissBubble(true);
        return hit;
    }
    toggle(hit, tag);
    return hit;
}

// Expects index 0 or 1, so that 1 - old swaps them. One count rises as the other falls, which
// keeps their sum.
void TFOBubbleParentLayer::toggle(TFOBubbleLayer* c, int tag) {
    const int old = c->getColorIdx(), now = 1 - old;
    ++m_count[now];
    --m_count[old];
    c->setColorIdx(now);
    c->setSuccessAni(m_colour[now], tag);
}

// Neither the touch lock nor ice stops this change, unlike a touch. Null means nothing was
// toggled.
TFOBubbleLayer* TFOBubbleParentLayer::getPaintSuccessBubble(int i, int target) {
    TFOBubbleLayer* c = cell(i);
    if (!c || c->getColorIdx() == target || c->getIsPaintBlock()) return nullptr;
    toggle(c, TFOBubbleLayer::kNoTouchTag);
    return c;
}

void TFOBubbleParentLayer::turnClearedEffectCall() {
    // Limited to the cells of the current layout, so the hidden ones beyond it play no effect.
    for (int i = 0; i < m_rows * m_columns && i < kCells; ++i)
        if (m_cells[i]) m_cells[i]->turnClearedEffect();
}

void TFOBubbleParentLayer::initBubble() {
    for (TFOBubbleLayer* c : m_cells)
        if (c) c->setVisible(false);
}

int TFOBubbleParentLayer::getIdxColor(int i) const { return cell(i) ? cell(i)->getColorIdx() : 0; }

bool TFOBubbleParentLayer::getIsPatinBlock(int i) const { return cell(i) && cell(i)->getIsPaintBlock(); }
