// The link board: the link gesture, loops and what they enclose, clearing, falls and refill,
// the special stones and the align board.
#include "Classes/games/stones/LPGameLayer.h"

#include "Classes/core/VUMPUtil.h"
#include "Classes/games/stones/LPGuide.h"
#include "Classes/games/stones/LPNodes.h"
#include "Classes/games/stones/LPStone.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/touch/Touch.h"

#include <algorithm>
#include <cmath>

namespace {
} // namespace

// --- touches ---

void LPGameLayer::processTouch(eng::Touch* touch) { processTouch(touch, 1); }

// Moves and releases are dropped while the director is paused, so neither handler changes the link
// in progress until play resumes.
void LPGameLayer::ccTouchMoved(eng::Touch* touch, eng::Event*) {
    if (!eng::Director::getInstance()->isPaused()) processTouch(touch, 2);
}

void LPGameLayer::ccTouchEnded(eng::Touch* touch, eng::Event*) {
    if (!eng::Director::getInstance()->isPaused()) processTouch(touch, 3);
}

void LPGameLayer::processTouch(eng::Touch* touch, int phase) {
    if (touch) processPoint(touch->getLocation(), phase);
}

// Phase 1 is a press, 2 a move and 3 a release; any other value does nothing. When the round is
// not playing, a release is ignored too, so it does not finish a link.
void LPGameLayer::processPoint(const eng::Point& at, int phase) {
    if (!m_isPlaying) return;
    if (phase == 1) beginLink(at);
    else if (phase == 2) checkLink(at);
    else if (phase == 3) finishLink(at);
}

eng::Point LPGameLayer::cellOf(const eng::Point& at) {
    // Cell centres start at (40, 130), so column 0 begins at x 0 and row 0 at y 90. The point
    // (250, 300) gives 250 / 80 = 3 and 210 / 80 = 2 after truncation. Points outside the board
    // are clamped to the nearest edge cell, so the result can always index m_board.
    const int x = static_cast<int>(std::trunc((at.x + 40 - 40) / kCellSize));
    const int y = static_cast<int>(std::trunc((at.y + 40 - 130) / kCellSize));
    return eng::Point(static_cast<float>(std::min(std::max(x, 0), kColumns - 1)),
                      static_cast<float>(std::min(std::max(y, 0), kRows - 1)));
}

// --- cell tests ---

bool LPGameLayer::canSelect(int x, int y) const { return onBoard(x, y) && m_board[x][y] && !m_board[x][y]->getFalling(); }

bool LPGameLayer::isEmpty(int x, int y) const { return onBoard(x, y) && !m_board[x][y]; }

bool LPGameLayer::checkColor(int x, int y, int type) const {
    return onBoard(x, y) && m_board[x][y] && m_board[x][y]->getType() == type;
}

// An empty or outside cell counts as isolated. Falling neighbours of the same colour do count as
// neighbours here, although selectStone refuses them until they have landed.
bool LPGameLayer::checkIsolation(int x, int y) const {
    if (!onBoard(x, y) || !m_board[x][y]) return true;
    const int type = m_board[x][y]->getType();
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if ((dx || dy) && checkColor(x + dx, y + dy, type)) return false;
    return true;
}

bool LPGameLayer::IsNear(int x, int y, const eng::Point& cell) {
    const int dx = std::abs(x - static_cast<int>(cell.x)), dy = std::abs(y - static_cast<int>(cell.y));
    return dx <= 1 && dy <= 1 && (dx || dy);
}

// --- the gesture ---

void LPGameLayer::beginLink(const eng::Point& at) {
    // A press during a link is ignored, so a second finger cannot restart it or change its colour.
    if (!m_link.empty()) return;
    // This test has to come before cellOf, whose clamping would turn a press beside the board into
    // a press on an edge cell.
    if (at.x < 0 || at.x >= kColumns * kCellSize || at.y < kTouchBottom || at.y >= kTouchTop) return;
    const eng::Point cell = cellOf(at);
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
    if (!canSelect(x, y)) return;
    LPStone* stone = m_board[x][y];
    // selectStone compares against m_linkType, so it is set before the first selection. The
    // branches below that start no link put it back to kNoLink.
    m_linkType = stone->getType();
    if (stone->IsAlign()) {
        destroyStone(stone);
        // The cell must be empty before the board is re-laid: createAlignBoard fills only empty
        // cells, and the stone here has already gone back to the pool.
        m_board[x][y] = nullptr;
        createAlignBoard();
        playSFX(kSndAlign, 1);
        m_linkType = kNoLink;
        return;
    }
    if (stone->IsRainbow()) {
        m_lastCell = cell;
        destroyStone(stone);
        m_board[x][y] = nullptr;
        detonateMostColor();
        playSFX(kSndBomb, 1);
        m_linkType = kNoLink;
        return;
    }
    // Pressing a lone stone costs the combo and greys the stone, but no link starts, so the moves
    // and the release that follow do nothing.
    if (checkIsolation(x, y)) {
        resetCombo();
        stone->setGrey();
        m_linkType = kNoLink;
        return;
    }
    m_linkToneIndex = 0;
    if (m_guide) m_guide->setType(m_linkType);
    selectStone(x, y);
    if (m_guide) {
        m_guide->setVisible(true);
        m_guide->setTouch(at);
    }
}

void LPGameLayer::selectStone(int x, int y) {
    if (!canSelect(x, y) || m_board[x][y]->getType() != m_linkType) return;
    int& mark = m_selectMarks[x][y];
    // The first visit marks the stone as linked, the second closes the loop. The closing cell is
    // then in m_link twice: the path A, B, C, A has four entries but only three stones.
    if (mark == kUnmarked) {
        mark = kLinked;
    } else if (mark == kLinked) {
        mark = kLoopCloser;
        m_isLoopClosed = true;
    }
    m_board[x][y]->setSelect();
    m_link.push_back(eng::Point(static_cast<float>(x), static_cast<float>(y)));
    if (m_guide) m_guide->setList(m_link);
    playSFX(kSndLink00 + m_linkToneIndex, 1);
    // The tone rises with each stone and stays at index 7, the last one before kSndPang01; a
    // higher index would play a sound of another kind.
    m_linkToneIndex = std::min(m_linkToneIndex + 1, 7);
    m_lastCell = eng::Point(static_cast<float>(x), static_cast<float>(y));
}

void LPGameLayer::checkLink(const eng::Point& at) {
    if (m_link.empty()) return;
    const eng::Point cell = cellOf(at);
    if (m_guide) m_guide->setTouch(at);
    // Once a loop is closed, only the guide still follows the finger; the link takes no more
    // stones until release.
    if (m_isLoopClosed) return;
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
    const eng::Point& last = m_link.back();
    if (static_cast<int>(last.x) == x && static_cast<int>(last.y) == y) return;
    // Sliding back onto the stone before the last is ignored. Otherwise going A, B, A would find A
    // already linked and close a loop of two stones.
    if (m_link.size() >= 2) {
        const eng::Point& before = m_link[m_link.size() - 2];
        if (static_cast<int>(before.x) == x && static_cast<int>(before.y) == y) return;
    }
    // Skipped cells are not bridged: the finger has to reach a neighbour of the last stone. A
    // stone of another colour is refused by selectStone without ending the link. The reference
    // last must not be used after this call, because push_back may move the vector's storage.
    if (IsNear(x, y, last)) selectStone(x, y);
}

void LPGameLayer::finishLink(const eng::Point&) {
    if (m_link.empty()) return;
    // The order matters: checkLoops adds the enclosed marks, the list step reads all marks, and
    // clearLink wipes them last.
    if (m_isLoopClosed) checkLoops();
    if (m_link.size() < 2) setListToGrey();
    else setListToDetonate();
    clearLink();
    m_linkToneIndex = 0;
}

void LPGameLayer::checkLoops() {
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            if (m_selectMarks[x][y] == kUnmarked && IsStuck(x, y)) m_selectMarks[x][y] = kEnclosed;
}

// A cell is enclosed when its row has marks on both sides and its column has marks below and
// above, at any distance. With links on (2,1), (3,2), (2,3) and (1,2), cell (2,2) passes. Marks
// that checkLoops has just set to kEnclosed count as well but change no result, since each of them
// has a link further out in the same direction.
bool LPGameLayer::IsStuck(int x, int y) const {
    bool left = false, right = false, below = false, above = false;
    for (int i = 0; i < kColumns; ++i) {
        if (m_selectMarks[i][y] == kUnmarked) continue;
        left = left || i <= x;
        right = right || i >= x;
    }
    for (int j = 0; j < kRows; ++j) {
        if (m_selectMarks[x][j] == kUnmarked) continue;
        below = below || j <= y;
        above = above || j >= y;
    }
    return left && right && below && above;
}

// The cell must hold a stone, as its type is read without a test; the callers check this. The
// stone stays a child of the layer and waits in the list for frameDetonate, while its cell already
// counts as empty for frameBoard.
void LPGameLayer::takeOff(int x, int y, StoneList& list) {
    LPStone* stone = m_board[x][y];
    if (LPEffect* effect = cellEffect(x, y)) effect->playEffect(stone->getType());
    list.push_back(stone);
    m_board[x][y] = nullptr;
}

// Enclosed stones are taken whatever their type, and go to their own list because frameDetonate
// scores them apart from the linked ones.
void LPGameLayer::setListToDetonate() {
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            if (m_board[x][y] && m_selectMarks[x][y] != kUnmarked)
                takeOff(x, y, m_selectMarks[x][y] == kEnclosed ? m_enclosedList : m_detonateList);
}

void LPGameLayer::setListToGrey() {
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            if (m_board[x][y] && m_selectMarks[x][y] != kUnmarked) m_board[x][y]->setGrey();
}

void LPGameLayer::clearLink() {
    if (m_guide) {
        m_guide->setVisible(false);
        m_guide->clearList();
    }
    m_link.clear();
    m_isLoopClosed = false;
    m_linkType = kNoLink;
    clearSelect();
}

void LPGameLayer::clearSelect() {
    for (auto& column : m_selectMarks)
        for (int& mark : column) mark = kUnmarked;
}

// --- clearing, falls and refill ---

void LPGameLayer::frameDetonate() {
    // From here on m_detonating keeps track of the stones, until destroyStone hands them back to
    // the pool.
    for (LPStone* stone : m_detonateList) {
        stone->setDetonate();
        m_detonating.push_back(stone);
    }
    eng::Point sum;
    for (LPStone* stone : m_enclosedList) {
        stone->setDetonate();
        m_detonating.push_back(stone);
        sum = sum + stone->getPosition();
    }
    const int d = static_cast<int>(m_detonateList.size()), e = static_cast<int>(m_enclosedList.size());
    if (d > 0) calcScore(d, e);
    if (e > 0 && m_loopScoreLabel) {
        // The label sits at the mean position of the enclosed stones: for (200, 210) and (280,
        // 210) that is (240, 210). The product below is formed in 64 bits and capped, so it cannot
        // overflow the int that is shown.
        m_loopScoreLabel->setPosition(eng::Point(sum.x / e, sum.y / e));
        m_loopScoreLabel->ShowScore(static_cast<int>(std::min<int64_t>(static_cast<int64_t>(m_loopScore) * e, 0x7fffffff)), 1,
                                    false, 0, 0);
    }
    m_detonateList.clear();
    m_enclosedList.clear();
}

void LPGameLayer::frameBoard() {
    std::vector<eng::Point> refilled;   // (column, new stones)
    for (int x = 0; x < kColumns; ++x) {
        // n counts the holes met so far, going upwards, and is how many rows the next stone drops.
        // With rows 1 and 3 empty, row 2 drops to 1, rows 4, 5 and 6 drop to 2, 3 and 4, and
        // fillLine gets n = 2 for rows 5 and 6.
        int n = 0;
        for (int y = 0; y < kRows; ++y) {
            LPStone* stone = m_board[x][y];
            if (!stone) {
                ++n;
                continue;
            }
            if (n == 0 || m_board[x][y - n]) continue;
            // A moving stone starts its new fall from where it is now.
            const eng::Point from = stone->getPosition();
            stone->reset();
            stone->setPosition(from);
            stone->startFall(cellCentre(x, y - n), m_fallingTime);
            m_board[x][y - n] = stone;
            m_board[x][y] = nullptr;
            stone->setIndex(eng::Point(static_cast<float>(x), static_cast<float>(y - n)));
        }
        if (n == 0) continue;
        eng::log("check board line %u, count %u", static_cast<unsigned>(x), static_cast<unsigned>(n));
        fillLine(x, n);
        if (m_specialPending) refilled.push_back(eng::Point(static_cast<float>(x), static_cast<float>(n)));
    }
    // A pending special waits for a call in which some column was refilled.
    if (!m_specialPending || refilled.empty()) return;
    eng::randomShuffle(refilled);
    const int x = static_cast<int>(refilled[0].x), count = static_cast<int>(refilled[0].y);
    // Only cells of the new stones are candidates: with count 2, rows 5 and 6. Stones that were
    // already on the board are never swapped for the special.
    const int y = RandomIntRange(kRows - count, kRows - 1);
    changeStoneType(eng::Point(static_cast<float>(x), static_cast<float>(y)), m_nextSpecialType == 6 ? 6 : 5);
    m_specialPending = false;
}

void LPGameLayer::fillLine(int x, int n) {
    for (int i = 0; i < n; ++i) {
        const int y = kRows - n + i;
        if (!isEmpty(x, y)) continue;
        // New stones queue above the board, one cell apart. With n = 2 they start at y 690 and 770
        // and land at 530 and 610, so each falls 80 * n, as far as the resting stones that drop n
        // rows.
        const eng::Point from(kCellSize * x + 40, kDropStart + kCellSize * i);
        if (LPStone* stone = putStone(x, y, RandomIntRange(0, 4), &from)) stone->startFall(cellCentre(x, y), m_fallingTime);
    }
}

// The cell must be empty beforehand, since its pointer is overwritten without returning a stone to
// the pool. When the pool gives no stone the cell is left as it was, and a hole is tried again by
// the next frameBoard.
LPStone* LPGameLayer::putStone(int x, int y, int type, const eng::Point* from) {
    if (!onBoard(x, y)) return nullptr;
    LPStone* stone = m_stoneMgr.popStone(type);
    if (!stone) return nullptr;
    stone->reset();
    stone->setPosition(from ? *from : cellCentre(x, y));
    addChild(stone, 1);
    stone->setIndex(eng::Point(static_cast<float>(x), static_cast<float>(y)));
    m_board[x][y] = stone;
    return stone;
}

void LPGameLayer::changeStoneType(const eng::Point& cell, int type) {
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
    if (!onBoard(x, y)) return;
    LPStone* old = m_board[x][y];
    // The fall state and position are read before destroyStone gives the old stone away. A
    // replacement for a falling stone continues from the same point, with a full m_fallingTime.
    const bool falling = old && old->getFalling();
    const eng::Point from = old ? old->getPosition() : cellCentre(x, y);
    if (old) destroyStone(old);
    m_board[x][y] = nullptr;
    LPStone* stone = putStone(x, y, type, falling ? &from : nullptr);
    if (!stone) return;
    if (falling) stone->startFall(cellCentre(x, y), m_fallingTime);
    eng::log("change succ x %u, y %u, type %u", static_cast<unsigned>(x), static_cast<unsigned>(y), static_cast<unsigned>(type));
}

// --- the special stones ---

void LPGameLayer::detonateMostColor() {
    // The array has room for the five colours only, so the IsColorStone test also keeps special
    // types from indexing past its end.
    int counts[5] = {};
    for (auto& column : m_board)
        for (LPStone* stone : column)
            if (stone && stone->IsColorStone()) ++counts[stone->getType()];
    // On a tie the lowest colour wins: counts 9, 12, 12, 5, 3 pick colour 1. With no colour stones
    // left the result is 0, and nothing matches it below.
    const int colour = static_cast<int>(std::max_element(counts, counts + 5) - counts);
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            if (m_board[x][y] && m_board[x][y]->getType() == colour) takeOff(x, y, m_detonateList);
}

void LPGameLayer::createAlignBoard() {
    // Without a pattern the align stone only leaves; the refill fills its cell.
    if (m_alignList.empty()) return;
    // Shuffling and taking the first entry picks a pattern at random; the stored order changes
    // with it.
    eng::randomShuffle(m_alignList);
    const sAlignData pattern = m_alignList[0];
    // Only colour stones leave the board. Special stones keep their cells, and the pattern's
    // entries for those cells are skipped.
    pushStonesToMgr_Color();
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            if (!m_board[x][y])
                if (LPStone* stone = putStone(x, y, pattern.type[x][y], nullptr)) stone->setAnimation(LPStone::kLookAppear);
}

void LPGameLayer::detonateSquare(int x, int y, int size) {
    // Size 5 gives h = 2, so the square runs from x - 2 to x + 2. Near an edge canSelect drops the
    // cells outside the board; falling and special stones are spared.
    const int h = size / 2;
    for (int cx = x - h; cx <= x + h; ++cx)
        for (int cy = y - h; cy <= y + h; ++cy)
            if (canSelect(cx, cy) && !m_board[cx][cy]->IsSpecialStone()) takeOff(cx, cy, m_detonateList);
}

// --- board set-up ---

void LPGameLayer::createBoard() {
    // The value -1 matches no cell, so without m_alignStart the board gets colour stones only.
    int alignX = -1, alignY = -1;
    if (m_alignStart) {
        alignX = RandomIntRange(0, kColumns - 1);
        alignY = RandomIntRange(0, kRows - 1);
    }
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y) putStone(x, y, x == alignX && y == alignY ? 6 : RandomIntRange(0, 4), nullptr);
}

void LPGameLayer::layBoard(const int types[kColumns][kRows]) {
    // The stones go back to the pool first, because clearBoard only forgets the pointers.
    pushStonesToMgr();
    clearBoard();
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            if (types[x][y] >= 0 && types[x][y] < LPStone::kTypeCount) putStone(x, y, types[x][y], nullptr);
}

void LPGameLayer::clearBoard() {
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y) {
            m_board[x][y] = nullptr;
            m_selectMarks[x][y] = kUnmarked;
        }
    m_detonateList.clear();
    m_enclosedList.clear();
}

// The caller has to clear any board cell or list that still points to the stone; only m_detonating
// is cleaned here. The stone leaves its parent before it is pooled, so putStone can add it as a
// child again.
void LPGameLayer::destroyStone(LPStone* stone) {
    if (!stone) return;
    stone->removeFromParentAndCleanup(true);
    m_detonating.erase(std::remove(m_detonating.begin(), m_detonating.end(), stone), m_detonating.end());
    m_stoneMgr.pushStone(stone);
}

void LPGameLayer::pushStonesToMgr() {
    for (auto& column : m_board)
        for (LPStone*& stone : column) {
            destroyStone(stone);
            stone = nullptr;
        }
    for (StoneList* list : {&m_detonateList, &m_enclosedList}) {
        for (LPStone* stone : *list) destroyStone(stone);
        list->clear();
    }
    // Stones still playing their disappearance when the round ends go back too, or they leak.
    const StoneList leaving = m_detonating;
    // The loop runs over a copy because destroyStone erases from m_detonating, which would
    // invalidate the iteration.
    for (LPStone* stone : leaving) destroyStone(stone);
    m_detonating.clear();
    m_specialList.clear();
}

void LPGameLayer::pushStonesToMgr_Color() {
    for (auto& column : m_board)
        for (LPStone*& stone : column)
            if (stone && stone->IsColorStone()) {
                destroyStone(stone);
                stone = nullptr;
            }
}

