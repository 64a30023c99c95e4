// The round's block supply: per-type pools filled once when the layer enters (blocks are reused,
// never made during play unless a pool runs dry), and the feeder that drops a level's 10 rows in
// from the top, one every 0.1 s, each pushing the older rows one row down.
#include "games/breakout2/KP2HelloWorld.h"

#include "Classes/GameUI/cPoolFill.h"
#include "Classes/core/VUMPUtil.h"
#include "games/breakout2/BreakoutGlobals.h"
#include "games/breakout2/cKP2Block.h"
#include "games/breakout2/cKP2NoteMaker.h"

#include "engine/platform/Log.h"

// --- pools ---

void KP2HelloWorld::makePool() {
    stoneKillcount = 0;
    for (int& made : m_poolMade) made = 0;
    cPoolFill::start(this, [this] { return fillPool(); });
}

bool KP2HelloWorld::fillPool() {
    for (int type = 0; type < cKP2Block::kTypes; ++type) {
        if (m_poolMade[type] >= m_rules.poolSize[type]) continue;
        ++m_poolMade[type];   // a block that cannot be made is not tried again
        if (cKP2Block* b = createBlock(type, kSplitItem)) m_pools[type].push_back(b);
        return true;
    }
    return false;
}

cKP2Block* KP2HelloWorld::createBlock(int type, int item) {
    cKP2Block* b = m_rules.makeBlock();
    if (!b) return nullptr;
    b->InitData(type, item);
    b->resetObject();
    b->retain();
    return b;
}

cKP2Block* KP2HelloWorld::popBlockPool(int type, int item) {
    if (type < 0 || type >= cKP2Block::kTypes) return nullptr;
    cKP2Block* b = nullptr;
    if (!m_pools[type].empty()) {
        b = m_pools[type].back();
        m_pools[type].pop_back();
    } else {
        b = createBlock(type, item);
        if (!b) return nullptr;
    }
    b->setVisible(true);
    return b;
}

void KP2HelloWorld::pushBlockPool(cKP2Block* block) {
    const int type = block->GetBubbleType();
    if (type < 0 || type >= cKP2Block::kTypes) return;
    m_pools[type].push_back(block);
    block->removeFromParentAndCleanup(true);
}

void KP2HelloWorld::BlockDestroyByDamage(cKP2Block* block) {
    if (block) pushBlockPool(block);
}

void KP2HelloWorld::releasePool() {
    for (std::vector<cKP2Block*>& pool : m_pools) {
        for (cKP2Block* b : pool) {
            b->Release();
            if (b->isRunning()) b->onExit();
            b->cleanup();
            b->release();
        }
        pool.clear();
    }
}

// --- levels and rows ---

void KP2HelloWorld::addBlockByLevel() {
    if (m_levelIndex > 7) m_levelIndex = 7;
    for (cKP2Blockline& line : m_lines) line.KillAssist();
    // Lines without blocks link nothing and neighbour nothing (blocks find rows by number), so
    // dropping them changes no play; it keeps levels without sets from piling up empty lines.
    m_lines.remove_if([](const cKP2Blockline& line) { return line.IsEmpty(); });
    m_levelPlaced = false;
    m_rowTimer = 0;
    m_referenceLine = nullptr;
    m_rowsLeft = sKP2NoteSet::kRows;
    m_noteSet = notes().getNoteSet(m_levelIndex);
    if (!m_noteSet) eng::log("%s: level %d has no note sets; its rows stay empty", getClassName(), m_levelIndex);
    ++m_levelIndex;
}

bool KP2HelloWorld::addBlockByLevelRow(float dt) {
    if (m_levelPlaced) return true;
    if (m_rowsLeft <= 0) {
        m_levelPlaced = true;
        NoGroup();
        CheckGroup();
        return true;
    }
    m_rowTimer -= dt;
    // Six frames of 1/60 s make the interval; their float sum must not leave a sliver that
    // pushes the row to the seventh.
    if (m_rowTimer > kRowTimerEpsilon) return false;
    m_rowTimer = kRowInterval;
    const int r = --m_rowsLeft;
    moveDownBlockline();
    m_lines.emplace_back(0);
    cKP2Blockline& line = m_lines.back();
    const bool shifted = r % 2 == 1;
    const int x0 = static_cast<int>(g_blockwidth / 2 + 2) + (shifted ? static_cast<int>(g_blockwidth / 2) : 0);
    const int y = static_cast<int>(cKP2Block::GetBlockStartY());
    bool chance = m_rules.items && GetAliveBallCount() <= 1 && m_level2Item && m_itemAllowance > 0;
    for (int i = 0; i < cKP2Blockline::kCells && m_noteSet; ++i) {
        const int v = m_noteSet->at(r, i);
        if (v < 1 || v > 8) continue;
        int type = v - 1, item = 0;
        if (chance && type == cKP2Block::kBomb && RandomIntRange(0, 100) <= 50) {
            m_level2Item = false;
            chance = false;
            --m_itemAllowance;
            type = cKP2Block::kItemBlock;
            item = kSplitItem;
        }
        cKP2Block* b = popBlockPool(type, item);
        if (!b) continue;
        b->SetIndex(i);
        b->resetObject();
        b->setPosition(eng::Point(static_cast<float>(i) * g_blockwidth + static_cast<float>(x0), static_cast<float>(y)));
        b->SetParent(&line);
        line.AddBlock(i, b);
        addChild(b, r + 10 + (type == cKP2Block::kBomb ? m_rules.bombZ : 0));
    }
    line.SetlineBlockCount(shifted ? 8 : 9);
    line.MoveDown();
    if (!line.IsEmptyExceptAssist()) m_referenceLine = &line;
    return false;
}

void KP2HelloWorld::moveDownBlockline() {
    for (cKP2Blockline& line : m_lines) line.MoveDown();
}

void KP2HelloWorld::RemoveBlockAll() {
    // Straight to this layer's pools (not through the running layer): teardown may come after
    // the next round's layer took the global.
    for (cKP2Blockline& line : m_lines)
        for (int i = 0; i < cKP2Blockline::kCells; ++i)
            if (cKP2Block* b = line.GetBlock(i)) {
                line.AddBlock(i, nullptr);
                pushBlockPool(b);
            }
    m_lines.clear();
    m_referenceLine = nullptr;
}

bool KP2HelloWorld::IsBlockAllDead() const {
    for (const cKP2Blockline& line : m_lines)
        if (!line.IsBlockAllDead()) return false;
    return true;
}

cKP2Blockline* KP2HelloWorld::GetBlockline(int line) {
    for (cKP2Blockline& l : m_lines)
        if (l.Getline() == line) return &l;
    return nullptr;
}

void KP2HelloWorld::CheckGroup() {
    for (cKP2Blockline& line : m_lines) line.CheckGroup();
}

void KP2HelloWorld::NoGroup() {
    for (cKP2Blockline& line : m_lines) line.NoGroup();
}

namespace {
template <typename Find>
cKP2Block* scanTopDown(const std::list<cKP2Blockline>& lines, Find find) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (cKP2Block* b = find(*it)) return b;
    return nullptr;
}
} // namespace

cKP2Block* KP2HelloWorld::findWhiteHallBlock() const {
    return scanTopDown(m_lines, [](const cKP2Blockline& l) { return l.findBlock(cKP2Block::kWhiteHole); });
}

cKP2Block* KP2HelloWorld::findBombBlock() const {
    return scanTopDown(m_lines, [](const cKP2Blockline& l) { return l.findBlock(cKP2Block::kBomb); });
}

cKP2Block* KP2HelloWorld::getfrontBlock() const {
    return scanTopDown(m_lines, [](const cKP2Blockline& l) { return l.getfrontBlock(); });
}
