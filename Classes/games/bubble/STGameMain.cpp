/*
 * Keeps the bubble board's storage and its round state. Three containers share the nodes: m_owned
 * holds the reference to each bubble made, m_pools lists the idle ones by kind, and m_board with
 * m_map describes those in the grid. getNewBubble and destroyBubble move nodes between idle and in
 * play, and buildMap and buildMapRowStone lay them out. New rows are placed too high by m_offsetY,
 * which updateY then runs down to zero. init builds the first board, while onGameExtended clears
 * it and builds another with the score kept.
 */
#include "games/bubble/STGameMain.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/GameUI/cPoolRelease.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/data/cAccount.h"
#include "games/bubble/STGameLayer.h"
#include "games/bubble/STNoteMaker.h"
#include "games/bubble/STPlayerLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"

// --- sections: construction and the round, the grid and its pools, boards and bead rows ---

namespace {
// Indexed by bubble kind; entry 0 is unused because the loops start at 1. The counts add up to 95,
// and they are no limit: getNewBubble makes more when a pool is empty.
const int kPoolCounts[STBubbleLayer::kKinds + 1] = {0, 20, 20, 20, 5, 10, 20};
// A fresh board starts this far above its resting place; at kSlideSpeed the drop takes 500 / 800 =
// 0.625 seconds.
constexpr float kBoardDrop = 500.0f;
constexpr int kBonusLabelTag = 1000;
} // namespace

STGameMain* STGameMain::create() {
    auto* layer = new STGameMain();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

STGameMain::~STGameMain() {
    // After an onExit this finds m_owned empty and the animation managers null, so the repeated
    // teardown does nothing.
    destroyCache(false);
    releaseCcb(m_dog);
    releaseCcb(m_clear);
    releaseCcb(m_bonus);
}

void STGameMain::releaseCcb(sCCBINode& ccb) {
    if (ccb.animationManager) ccb.animationManager->release();
    // Clearing the pointer lets both onExit and the destructor call this without a second release.
    ccb.animationManager = nullptr;
}

void STGameMain::loadSheets() {
    addOptSpriteFramesWithFile("game_tps/bubbles.plist");
    addOptSpriteFramesWithFile("game_tps/bubblezunk.plist");
}

eng::Size STGameMain::winSize() const { return eng::Director::getInstance()->getWinSize(); }

bool STGameMain::init() {
    if (!eng::Layer::init()) return false;
    loadSheets();
    const eng::Size w = winSize();

    m_clearing = m_timeUp = false;
    m_level = 0;
    m_combo = 0;
    m_score = 0;
    if (g_GameUILayer) g_GameUILayer->setScore(0, false);
    m_feverCount = 0;
    m_feverLevel = -1;
    m_feverTime = 0;
    m_started = false;
    initGameTimer(kRoundTime, static_cast<float>(GetExtendTime()));

    m_dog.node = g_CCBIDataManager.load("game_ccb/bubble_dog.ccbi", this, &m_dog.animationManager);
    if (m_dog.node) {
        addChild(m_dog.node, 0);
        m_dog.node->setScale(0.3f);
        m_dog.node->setPosition(eng::Point(w.width / 2 - 180, 35));
    }
    m_clear.node = g_CCBIDataManager.loadbyCache("game_ccb/turn_clear.ccbi", this, &m_clear.animationManager);
    if (m_clear.node) {
        addChild(m_clear.node, 3);
        m_clear.node->setVisible(false);
        m_clear.node->setPosition(eng::Point(w.width / 2, w.height / 2));
    }
    m_bonus.node = g_CCBIDataManager.loadbyCache("game_ccb/game_bonusscore.ccbi", this, &m_bonus.animationManager);
    if (m_bonus.node) {
        addChild(m_bonus.node, 4);
        m_bonus.node->setVisible(false);
        m_bonus.node->setPosition(eng::Point(w.width / 2, w.height / 2 - 100));
        if (auto* label = dynamic_cast<eng::LabelBMFont*>(m_bonus.node->findDescendantByTag(kBonusLabelTag)))
            label->setString("20000");
    }
    copyBalance();
    // This comes before buildMap because it resets the fill's progress. The pools are still empty
    // when the board is built, so its bubbles are made on the spot and fillCache adds their
    // effects later.
    createCache();
    buildMap();
    readyBullet();
    // The zero delay moves this to a later tick, when create has returned and the shell has handed
    // over itself and the thrower.
    scheduleOnce(schedule_selector(STGameMain::readyforgameOnce), 0);
    return true;
}

void STGameMain::readyforgameOnce(float dt) { readyforgame(dt); }

void STGameMain::onEnter() {
    eng::Layer::onEnter();
    copyBalance();
}

void STGameMain::onExit() {
    stopAllActions();
    destroyCache(true);
    releaseCcb(m_dog);
    releaseCcb(m_clear);
    releaseCcb(m_bonus);
    eng::Layer::onExit();
}

int STGameMain::GetExtendTime() { return g_Account.getExtendTime(); }

int STGameMain::GetInitialZunkCount() {
    const int n = g_Account.getStartZunk();
    // A positive count is lowered by one, so 3 gives 2 and 1 gives 0; zero stays zero.
    return n > 0 ? n - 1 : n;
}

int STGameMain::GetShieldCount() { return g_Account.getShieldCount(); }

void STGameMain::setPlayerAni(int n) {
    if (m_player) m_player->setAni(n);
}

void STGameMain::playEffect(int index, bool flag) {
    if (m_shell) m_shell->playEffect(index, flag);
}

void STGameMain::onStartReady() {
    initGameTimer(kRoundTime, static_cast<float>(GetExtendTime()));
    if (m_player) m_player->SetReflectLine();
    m_zunk = GetInitialZunkCount();
    m_shields = GetShieldCount();
    if (m_shell) m_shell->ready();
}

void STGameMain::updateTime(float dt) {
    cGameTimer::updateTime(dt);
    // Fever time stands still once the round is over.
    if (m_timeUp || m_feverTime <= 0) return;
    m_feverTime -= dt;
    if (m_feverTime <= 0) resetFever();
}

void STGameMain::onTimeUp(float) {
    // The flag lets the result reach the HUD once, even if time-up is reported again.
    if (m_timeUp) return;
    if (m_shell) m_shell->setTouchRemoved();
    m_timeUp = true;
    if (g_GameUILayer) g_GameUILayer->gameOver(kGameType, m_score);
}

void STGameMain::cancelBoardSchedules() {
    // A delayed build left pending would fire into the board that replaces this one.
    unschedule(schedule_selector(STGameMain::buildMapRowStoneOnce));
    unschedule(schedule_selector(STGameMain::setSaveCatAni));
    unschedule(schedule_selector(STGameMain::buildMapOnce));
}

void STGameMain::onGameExtended() {
    cancelBoardSchedules();
    m_started = m_timeUp = false;
    // The count is put at the last cumulative threshold before the forced update, which runs
    // without its text.
    m_feverCount = m_threshold[3];
    updateFeverState(true, false);
    if (m_shell) {
        m_shell->setStart(false);
        // This also stops the shell's tick of this board; the ready step started below schedules
        // it again.
        m_shell->unscheduleAllSelectors();
        m_shell->StartReadyGame();
    }
    m_clearing = false;
    clearBoard();
    if (m_player) m_player->resetLine();
    buildMap();
    readyBullet();
}

void STGameMain::clearBoard() {
    m_pending.clear();
    if (m_bullet) {
        destroyBubble(m_bullet);
        // destroyBubble returns early for a node that is not this layer's child, so the pointer is
        // cleared here in either case.
        m_bullet = nullptr;
    }
    m_loaded = false;
    // destroyBubble erases from m_board, so the loop has to walk a copy.
    const std::vector<STBubbleLayer*> board = m_board;
    for (STBubbleLayer* b : board) destroyBubble(b);
    m_board.clear();
    for (STBubbleLayer*& cell : m_map) cell = nullptr;
}

// --- the grid ---

eng::Point STGameMain::getPosByCoord(const STPoint& coord, bool fullLine) const {
    const eng::Size w = winSize();
    // Column 2 of row 1, a short line, gives x = 106 + 28.5 + 26.5 = 161 and y = height - 170 -
    // 26.5 - 45, plus the slide offset still to run.
    float x = kCellWidth * static_cast<float>(coord.x) + 28.5f;
    if (!fullLine) x += kRadius;
    const float y = w.height - kTopMargin - kRadius - kRowHeight * static_cast<float>(coord.y) + m_offsetY;
    return eng::Point(x, y);
}

bool STGameMain::isValidCoord(const STPoint& c, bool fullLine) {
    return c.y >= 0 && c.y < kRows && c.x >= 0 && c.x < (fullLine ? kColumns : kColumns - 1);
}

void STGameMain::setMap(const STPoint& c, STBubbleLayer* bubble) {
    // A bubble is checked against its own line's width, so setFullLine must come before setMap.
    // Null uses the full width, so column 8 can be cleared too. Cells out of range are ignored.
    if (!isValidCoord(c, bubble ? bubble->isFullLine() : true)) return;
    m_map[c.y * kColumns + c.x] = bubble;
}

STBubbleLayer* STGameMain::getBubbleByCoord(const STPoint& c) const {
    return isValidCoord(c, true) ? m_map[c.y * kColumns + c.x] : nullptr;
}

STPoint STGameMain::getAdjacencyCoord(const STPoint& at, bool full, int direction) {
    const int x = at.x, y = at.y;
    // Rows are offset by half a cell, so the diagonal columns depend on the line's form. From (3,
    // 2) on a full line, upper right is (3, 1); from (3, 1) on a short line it is (4, 0). Results
    // may lie off the grid, which getBubbleByCoord answers with null.
    switch (direction) {
    case 0: return STPoint(x + 1, y);
    case 1: return full ? STPoint(x, y - 1) : STPoint(x + 1, y - 1);
    case 2: return full ? STPoint(x - 1, y - 1) : STPoint(x, y - 1);
    case 3: return STPoint(x - 1, y);
    case 4: return full ? STPoint(x - 1, y + 1) : STPoint(x, y + 1);
    case 5: return full ? STPoint(x, y + 1) : STPoint(x + 1, y + 1);
    default: return STPoint(-1, -1);
    }
}

STPoint STGameMain::getAdjacencyCoord(const STBubbleLayer* b, int direction) {
    return getAdjacencyCoord(b->getCoord(), b->isFullLine(), direction);
}

bool STGameMain::isOverLimit() const {
    for (int c = 0; c < kColumns; ++c) {
        // Row 8 is the last but one. A bubble there would be pushed into the final row, so
        // buildMapRowStone adds no more beads.
        const STBubbleLayer* b = getBubbleByCoord(STPoint(c, 8));
        if (b && b->isValid()) return true;
    }
    return false;
}

STBubbleLayer* STGameMain::getNewBubble(int kind) {
    if (!STBubbleLayer::isKind(kind)) return nullptr;
    std::vector<STBubbleLayer*>& pool = m_pools[kind];
    STBubbleLayer* b = nullptr;
    if (pool.empty()) {
        b = STBubbleLayer::create();
        if (!b) return nullptr;
        b->setType(kind);
        // This is the reference m_owned stands for; it keeps the node alive while it waits in a
        // pool without a parent.
        b->retain();
        m_owned.push_back(b);
    } else {
        b = pool.back();
        pool.pop_back();
    }
    b->reset();
    addChild(b, kind == ST_KIND_BOMB ? 1 : 0);
    return b;
}

void STGameMain::destroyBubble(STBubbleLayer* b) {
    // Only a node of this board goes back, and only once, whatever reports its end twice.
    if (!b || b->getParent() != this) return;
    // Removal clears the parent, which is what turns a second call away above. The reference
    // behind m_owned keeps the node alive for the pool.
    b->removeFromParentAndCleanup(true);
    m_pools[b->getType()].push_back(b);
    for (auto it = m_board.begin(); it != m_board.end(); ++it)
        if (*it == b) {
            m_board.erase(it);
            break;
        }
    // The whole map is searched, so the bubble's stored coordinate need not be current.
    for (STBubbleLayer*& cell : m_map)
        if (cell == b) cell = nullptr;
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
        if (*it == b) {
            m_pending.erase(it);
            break;
        }
    if (b == m_bullet) m_bullet = nullptr;
}

void STGameMain::createCache() {
    for (int kind = 1; kind <= STBubbleLayer::kKinds; ++kind) {
        m_pools[kind].reserve(static_cast<size_t>(kPoolCounts[kind]) * 2);
        m_poolMade[kind] = 0;
    }
    m_effectsFilled = 0;
    cPoolFill::start(this, [this] { return fillCache(); });
}

bool STGameMain::fillCache() {
    // The first board's bubbles first: a pop in the round's first seconds shows their effects.
    while (m_effectsFilled < m_owned.size()) {
        STBubbleLayer* b = m_owned[m_effectsFilled++];
        if (b->hasEffects()) continue;
        b->makeEffects();
        return true;
    }
    for (int kind = 1; kind <= STBubbleLayer::kKinds; ++kind) {
        if (m_poolMade[kind] >= kPoolCounts[kind]) continue;
        ++m_poolMade[kind];   // a bubble that cannot be made is not tried again
        if (STBubbleLayer* b = STBubbleLayer::create()) {
            b->setType(kind);
            b->makeEffects();
            b->retain();
            m_owned.push_back(b);
            m_pools[kind].push_back(b);
        }
        return true;
    }
    return false;
}

void STGameMain::destroyCache(bool later) {
    clearBoard();
    // The pools hold plain pointers without references, so they are emptied before the bubbles are
    // let go.
    for (std::vector<STBubbleLayer*>& pool : m_pools) pool.clear();
    for (STBubbleLayer* b : m_owned) {
        // A node left out of play elsewhere (none should be) leaves the board with the rest.
        if (b->getParent()) b->removeFromParentAndCleanup(true);
        cPoolRelease::end(b, &cPoolRelease::destroyThenRelease<STBubbleLayer>, later);
    }
    m_owned.clear();
    m_effectsFilled = 0;
}

// --- boards and bead rows ---

void STGameMain::buildMap() {
    m_shots = 0;
    m_rowCount = 0;
    // Set anew for each board, along with the shot and row counts.
    m_bombCountdown = RandomIntRange(10, 15);
    m_offsetY = kBoardDrop;
    // m_board is not emptied here, so an earlier board must have been cleared first, as
    // onGameExtended does.
    for (STBubbleLayer*& cell : m_map) cell = nullptr;
    // The first board is level 1; from level 8 on the level stays the same.
    if (m_level < 8) ++m_level;
    unsigned char cells[STNoteMaker::kCells];
    STNoteMaker::getNoteData(cells, m_level);
    for (int i = 0; i < kCells; ++i) {
        // Empty rows count as well, so this ends at 10. The even count stands for a full line at
        // the top, which placeBubble and buildMapRowStone rely on.
        if (i % kColumns == 0) ++m_rowCount;
        const int kind = cells[i];
        if (!STBubbleLayer::isKind(kind)) continue;
        STBubbleLayer* b = getNewBubble(kind);
        if (!b) continue;
        // Index 13 becomes column 4 of row 1, a short line.
        const STPoint c(i % kColumns, i / kColumns);
        b->setFullLine(c.y % 2 == 0);
        b->setPosition(getPosByCoord(c, b->isFullLine()));
        b->setCoord(c);
        m_board.push_back(b);
        setMap(c, b);
    }
}

void STGameMain::buildMapOnce(float) { buildMap(); }

void STGameMain::buildMapRowStoneOnce(float) { buildMapRowStone(); }

void STGameMain::buildMapRowStone() {
    if (isOverLimit()) return;
    // Bubbles on the board move down one row in coordinates but not yet on screen. An offset of
    // one row height makes both agree until updateY has slid them into place.
    m_offsetY = kRowHeight;
    // The map is refilled from m_board, since shifting cells in place could overwrite neighbours
    // that have not moved yet.
    for (STBubbleLayer*& cell : m_map) cell = nullptr;
    for (STBubbleLayer* b : m_board) {
        if (!b->isValid()) continue;
        b->addCoordY(1);
        setMap(b->getCoord(), b);
    }
    ++m_rowCount;
    // After a fresh board the count goes from 10 to 11, so the new top line is short, above the
    // old full one. Older bubbles keep their form as they move down, and the lines go on
    // alternating.
    const bool full = m_rowCount % 2 == 0;
    const int n = full ? kColumns : kColumns - 1;
    for (int c = 0; c < n; ++c) {
        STBubbleLayer* b = getNewBubble(ST_KIND_BEAD);
        if (!b) continue;
        b->setDummy(true);
        b->setFullLine(full);
        b->setPosition(getPosByCoord(STPoint(c, 0), full));
        b->setCoord(STPoint(c, 0));
        m_board.push_back(b);
        setMap(b->getCoord(), b);
    }
}

void STGameMain::updateY(float dt) {
    if (m_offsetY <= 0) return;
    float step = dt * kSlideSpeed;
    m_offsetY -= step;
    if (m_offsetY <= 0) {
        // The last step is cut to what was left. With an offset of 5 and a step of 12.8, the
        // offset falls to -7.8 and the step becomes 5, so the rows stop exactly on the grid.
        step += m_offsetY;
        m_offsetY = 0;
        // The end of the slide lifts the block that isBulletLoaded puts on shooting.
        m_clearing = false;
    }
    for (STBubbleLayer* b : m_board)
        if (b->isValid()) b->setPosition(b->getPosition() - eng::Point(0, step));
}

STBubbleLayer* STGameMain::placeBubble(int kind, const STPoint& cell) {
    STBubbleLayer* b = getNewBubble(kind);
    if (!b) return nullptr;
    // The form follows the top line's parity: with 11 rows counted, row 0 is short and row 1 is
    // full. It is set first because both the position and the map check depend on it.
    b->setFullLine(cell.y % 2 == (m_rowCount % 2 == 0 ? 0 : 1));
    b->setCoord(cell);
    b->setPosition(getPosByCoord(cell, b->isFullLine()));
    m_board.push_back(b);
    setMap(cell, b);
    return b;
}
