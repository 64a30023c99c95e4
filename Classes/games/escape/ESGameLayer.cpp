// The escape game's board: the layout, the stage reset, the puzzle's blocks and the drag (see
// ESGameLayer.h).
#include "Classes/games/escape/ESGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundWatch.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/games/escape/ESBlock.h"

#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"

#include <algorithm>

namespace {
const char* const kSounds[ESGameLayer::kSoundCount] = {
    "E_READY", "E_GO", "E_LAST_COUNT", "E_GAMEOVER", "E_MISS", "E_WHITEHOLE", "E_GOOD_JUMP_01",
    "good", "V_BEST_RECORD_03", "E_CHANGE_CLICK_01", "E_BUY", "E_DRAG_BONUS", "E_Drop", "E_Hint"};

// Four entries for the rows of the small board, then five for the large one. makeBlock stores the
// matching index in m_redLineIndex: a red block in row 2 of the large board gives 4 + 2 = 6, which
// is "5x5_3".
const char* const kExitSequences[] = {"4x4_1", "4x4_2", "4x4_3", "4x4_4", "5x5_1",
                                      "5x5_2", "5x5_3", "5x5_4", "5x5_5"};

// Finger travel per event, on one axis, that must be exceeded before the drag direction changes;
// smaller jitter keeps the previous direction.
constexpr float kDirection = 0.2f;

sPatternRules esRules() {
    sPatternRules r;
    r.gameType = ESGameLayer::kGameType;
    r.signZ = 6;
    r.effects = kSounds;
    r.effectCount = ESGameLayer::kSoundCount;
    r.bgm = "BGM_Rush";
    r.gameItem = ESGameLayer::kGameItem;
    r.firstHitUsesStart = true;
    r.startBonusStep = sPatternRules::kBonusPlusStart;
    r.hasComboPoint = false;
    r.comboSound = sPatternRules::kComboSoundNone;
    r.bonusValues = cPatternGameLayer::kMaxBonusValues;
    return r;
}

// What a pattern value builds on a board: scene file, size, type, wide flag and animation.
struct sKind {
    const char* small;
    eng::Size smallSize;
    const char* large;
    eng::Size largeSize;
    bool wide;
    int ani;
};

// The value is also the ESBlock::Type that makeBlock assigns, so the rows must stay in the order
// of that enum, starting at kRed. The three-cell rows have a zero size for the small board and
// name the large board's file in both columns. Any value outside 1 to 6 gives null.
const sKind* kindOf(int value) {
    static const sKind kinds[] = {
        {"game_ccb/escape_redblock_4x4.ccbi", eng::Size(220, 110), "game_ccb/escape_redblock_5x5.ccbi", eng::Size(176, 88), true, 0},
        {"game_ccb/escape_hurdle_4x4.ccbi", eng::Size(220, 110), "game_ccb/escape_hurdle_5x5.ccbi", eng::Size(176, 88), true, 0},
        {"game_ccb/escape_hurdle2_5x5.ccbi", eng::Size(0, 0), "game_ccb/escape_hurdle2_5x5.ccbi", eng::Size(258, 87), true, 0},
        {"game_ccb/escape_hurdle_4x4.ccbi", eng::Size(110, 220), "game_ccb/escape_hurdle_5x5.ccbi", eng::Size(84, 170), false, 1},
        {"game_ccb/escape_hurdle2_5x5.ccbi", eng::Size(0, 0), "game_ccb/escape_hurdle2_5x5.ccbi", eng::Size(86, 258), false, 1},
        {"game_ccb/escape_hurdle_4x4.ccbi", eng::Size(109, 109), "game_ccb/escape_hurdle_5x5.ccbi", eng::Size(87, 87), false, 1},
    };
    return value >= 1 && value <= 6 ? &kinds[value - 1] : nullptr;
}
} // namespace

ESGameLayer::ESGameLayer() : cPatternGameLayer(esRules()) {}

ESGameLayer::~ESGameLayer() {
    cSound::unloadEffect();
    eng::safeRelease(m_bgNode.animationManager);
    eng::safeRelease(m_arrowNode.animationManager);
    eng::safeRelease(m_pointNode.animationManager);
}

// Row 0 is the top row, so y falls as the row grows. On the small board row 2, column 1 is (73 +
// 110, 539 - 220) = (183, 319); on the large board row 4, column 4 is (416, 195).
eng::Point ESGameLayer::cellCentre(int n, int row, int col) {
    if (n == kSmall) return eng::Point(73.0f + 110.0f * static_cast<float>(col), 539.0f - 110.0f * static_cast<float>(row));
    return eng::Point(64.0f + 88.0f * static_cast<float>(col), 547.0f - 88.0f * static_cast<float>(row));
}

ESBlock* ESGameLayer::cell(int r, int c) const {
    const int n = side();
    // Callers pass indexes that may lie off the current board, such as a row kept from elsewhere,
    // and rely on null instead of a read past the array.
    if (r < 0 || c < 0 || r >= n || c >= n) return nullptr;
    return n == kSmall ? m_cellBlock4[r][c] : m_cellBlock5[r][c];
}

ESBlock* ESGameLayer::redBlock() const {
    for (ESBlock* b : m_blockList)
        if (b->GetBlockType() == ESBlock::kRed) return b;
    return nullptr;
}

void ESGameLayer::placeSigns() {
    for (eng::Sprite* s : {m_readySprite, m_goSprite}) {
        s->setAnchorPoint(eng::Point(0.5f, 0.5f));
        s->setScale(1);
    }
}

// --- the layout ---

void ESGameLayer::buildStage() {
    // A second call would add another full set of markers and effects to the layer, so the flag
    // makes it do nothing.
    if (m_built) return;
    m_built = true;
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/escape.plist");
    m_bgNode.node = g_CCBIDataManager.loadbyCache("game_ccb/escape_bg.ccbi", this, &m_bgNode.animationManager);
    if (m_bgNode.node) {
        m_bgNode.node->setScale(1);
        m_bgNode.node->setPosition(eng::Point(0, 0));
        addChild(m_bgNode.node, 0);
    }
    m_arrowNode.node = g_CCBIDataManager.loadbyCache("game_ccb/escape_arrow.ccbi", this, &m_arrowNode.animationManager);
    if (m_arrowNode.node) {
        addChild(m_arrowNode.node, 3);
        m_arrowNode.node->setVisible(false);
    }
    if (g_GameUILayer) g_GameUILayer->setNextGoalScore(g_GameScoreRank.getBestScore());
    m_itemHintCount = 6;
    // The markers of both boards are made once and stay for the life of the stage; cell and
    // GetMapIndex choose the array by side(), so a change of board needs no rebuild. They are
    // hidden, but IsTouchIn looks just at position and content size, so they still map points to
    // cells.
    for (int r = 0; r < kSmall; ++r)
        for (int c = 0; c < kSmall; ++c) {
            ESBlock* m = ESBlock::create();
            m->SetCCBI("game_ccb/escape_rainbow_4x4.ccbi");
            addChild(m, 1);
            m->setScale(1);
            m->setPosition(cellCentre(kSmall, r, c));
            m->setContentSize(eng::Size(110, 110));
            m->setVisible(false);
            m_cellBlock4[r][c] = m;
        }
    for (int r = 0; r < kLarge; ++r)
        for (int c = 0; c < kLarge; ++c) {
            ESBlock* m = ESBlock::create();
            m->SetCCBI("game_ccb/escape_rainbow_5x5.ccbi");
            addChild(m, 1);
            m->setScale(1);
            m->setPosition(cellCentre(kLarge, r, c));
            m->setContentSize(eng::Size(88, 88));
            m->setVisible(false);
            m_cellBlock5[r][c] = m;
        }
    m_pointNode.node = g_CCBIDataManager.loadbyCache("game_ccb/point.ccbi", this, &m_pointNode.animationManager);
    if (m_pointNode.node) {
        addChild(m_pointNode.node, 5);
        m_pointNode.node->setVisible(false);
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        m_pointNode.node->setPosition(eng::Point(win.width / 2, win.height / 2 - 100));
        // The labels are looked up by tag inside the loaded scene; a tag that is absent or belongs
        // to another kind of node leaves the pointer null.
        m_pointStepLabel = dynamic_cast<eng::LabelBMFont*>(m_pointNode.node->findDescendantByTag(1000));
        m_pointMagLabel = dynamic_cast<eng::LabelBMFont*>(m_pointNode.node->findDescendantByTag(1001));
        m_pointBonusLabel = dynamic_cast<eng::LabelBMFont*>(m_pointNode.node->findDescendantByTag(1003));
    }
    m_scoreFont = cScoreFont::create();
    if (m_scoreFont) {
        addChild(m_scoreFont, 5);
        m_scoreFont->setVisible(false);
    }

    // The patterns are loaded before ResetStage asks for the first one, and the markers above must
    // exist by then too, because makeBlock finds each block's cell through GetMapIndex.
    m_patternMaker.JsonLoad();
    LoadBallanceTable();
    const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType);
    m_bonusTime = row ? row->getBonusTime(0) : 0;
    ResetStage();
}

void ESGameLayer::ResetStage() {
    eng::Random::seedFromClock();
    m_dragging = false;
    m_dragType = m_dragListIndex = m_dragBlockIndex = m_redLineIndex = m_nextBlockIndex = 0;
    m_moveCount = m_bonusScore = m_clearCount = m_feverClearCount = m_solvedCount = 0;
    m_touchPos = m_dragStartIndex = eng::Point(0, 0);
    m_moveRight = m_moveDown = m_sliding = m_nextStage = false;
    m_hintPlaced = m_hintTouched = m_hintPending = m_hintTimeChecked = m_freeHint = m_clickCooldown = false;
    m_idleTime = m_stageTime = m_hintDelay = m_clickTime = 0;
    // dragTo and releaseDrag ignore input until the state becomes ES_GAME_STATE_PLAY.
    m_gameState = ES_GAME_STATE_READY;

    resetScoring();
    // The fever level decides between the two boards, so it goes back to 0 before LoadPatternData
    // sizes and places the blocks.
    setFeverState(0);
    clearBlocks(m_dummyList);
    m_curPattern = m_patternMaker.GetPattern(0);
    LoadPatternData();
    scheduleReadyForGame();
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
    m_bgNode.SetVisible(true);
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    if (g_GameUILayer) g_GameUILayer->resetStage();
    unscheduleUpdateTimer();
}

void ESGameLayer::clearBlocks(std::vector<ESBlock*>& list) {
    // A cleared block leaves the layer with its content, so the nodes of finished puzzles do not
    // pile up over the round.
    for (ESBlock* b : list) {
        b->stopAllActions();
        b->clearContent();
        b->removeFromParentAndCleanup(true);
    }
    // The list holds plain pointers and the layer's child list keeps the blocks alive, so after
    // the removal above the entries must not be used again.
    list.clear();
}

// Builds one block and places it by its first cell. A value unknown to kindOf still yields a block
// with a cell and an index, but with type 0 and no picture.
ESBlock* ESGameLayer::makeBlock(int value, int row, int col) {
    ESBlock* b = ESBlock::create();
    b->setScale(1);
    const bool small = level() <= 1;
    if (const sKind* k = kindOf(value)) {
        b->SetCCBI(small ? k->small : k->large);
        b->setContentSize(small ? k->smallSize : k->largeSize);
        // The type has to be set before SetAni, which checks it to give a one-cell block its own
        // sequence in place of the vertical one.
        b->SetBlockType(value);
        b->SetWide(k->wide);
        b->SetAni(k->ani);
        if (value == ESBlock::kRed) m_redLineIndex = small ? row : kSmall + row;
    }
    addChild(b, 2);
    const eng::Point at = cellCentre(side(), row, col);
    b->setPosition(at);
    b->SetFirBlockPos(at);
    b->SetIndex(GetMapIndex(at));
    // This number identifies the block within the puzzle; dragTo uses it to keep the dragged block
    // out of its own overlap test. LoadPatternData restarts it at 0.
    b->SetBlockIndex(m_nextBlockIndex++);
    return b;
}

void ESGameLayer::LoadPatternData() {
    // The old blocks go first, even when there is no pattern to load; the board is then left
    // empty.
    clearBlocks(m_blockList);
    m_nextBlockIndex = 0;
    if (m_curPattern) {
        const int n = side();
        for (const ESIndex& e : m_curPattern->m_indexList) {
            // The maker lets only puzzles that fit their level's board through; a puzzle drawn for
            // another board (the tests set one) keeps only the blocks that have cells here.
            if (e.m_row < 0 || e.m_col < 0 || e.m_row >= n || e.m_col >= n) {
                eng::log("[W] ESGameLayer: a block at %d,%d has no cell on the %dx%d board; left out", e.m_row, e.m_col, n, n);
                continue;
            }
            m_blockList.push_back(makeBlock(e.m_value, e.m_row, e.m_col));
        }
    }
    // Keeps the index within the nine exit sequences.
    const int seq = std::min(std::max(m_redLineIndex, 0), 8);
    m_bgNode.SetAni(kExitSequences[seq], false);
}

// Scans row by row and returns the first cell that contains the point, as (row, column). Cell
// edges are inclusive, so on the small board x = 128, shared by columns 0 and 1, goes to column 0.
// A point outside the board gives (0, 0), the same answer as the top left cell.
eng::Point ESGameLayer::GetMapIndex(const eng::Point& p) const {
    const int n = side();
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const ESBlock* m = n == kSmall ? m_cellBlock4[r][c] : m_cellBlock5[r][c];
            if (m && m->IsTouchIn(p, level())) return eng::Point(static_cast<float>(r), static_cast<float>(c));
        }
    return eng::Point(0, 0);
}

void ESGameLayer::RefreshAllBlock() {
    for (ESBlock* b : m_blockList) {
        // A settling move still running would carry the block away from the position set below.
        b->stopAllActions();
        const ESBlock* m = cell(b->GetWidthIndex(), b->GetHeightIndex());
        if (!m) continue;
        b->setPosition(m->getPosition());
        b->SetFirBlockPos(m->getPosition());
    }
}

// --- the drag ---

float ESGameLayer::lowLimit(const ESBlock* b) const {
    const int n = side();
    if (b->GetWide()) return cellCentre(n, 0, 0).x;
    // A vertical block is placed by its top cell, so its lowest position leaves room for the rest
    // of it. On the large board a three-cell block stops with its top in row 5 - 3 = 2, at y = 547
    // - 176 = 371.
    const int length = b->GetBlockType() == ESBlock::kTall3 ? 3 : 2;
    return cellCentre(n, n - length, 0).y;
}

float ESGameLayer::highLimit(const ESBlock* b) const {
    const int n = side();
    if (!b->GetWide()) return cellCentre(n, 0, 0).y;
    // A horizontal block is placed by its leftmost cell: on the large board a three-cell one stops
    // in column 2, at x = 64 + 176 = 240. The red block is tested against exitLine instead.
    const int length = b->GetBlockType() == ESBlock::kWide3 ? 3 : 2;
    return cellCentre(n, 0, n - length).x;
}

float ESGameLayer::exitLine() const {
    const int n = side();
    // The red block counts as out 70 before it reaches the last column it fits in. On the small
    // board that is 293 - 70 = 223, which is 40 past the centre of column 1; on the large board it
    // is 328 - 70 = 258, 18 past column 2.
    return cellCentre(n, 0, n - 2).x - 70;
}

float ESGameLayer::exitRowY() const {
    const ESBlock* m = cell(getRedRow(), 0);
    return m ? m->getPosition().y : 0;
}

// Takes the first block in list order under the point. A one-cell block is the hint: it goes to
// onHintTouched and does not start a drag. For any other block the start cell is remembered, so
// that releaseDrag can tell whether the block really moved.
bool ESGameLayer::CheckTouch(const eng::Point& p) {
    for (size_t i = 0; i < m_blockList.size(); ++i) {
        ESBlock* b = m_blockList[i];
        if (!b->IsTouchIn(p, level())) continue;
        if (b->GetBlockType() == ESBlock::kSingle) {
            onHintTouched(b);
            return true;
        }
        m_dragStartIndex = b->GetIndex();
        m_idleTime = 0;
        m_dragging = true;
        m_dragType = b->GetBlockType();
        m_touchPos = p;
        m_dragListIndex = static_cast<int>(i);
        m_dragBlockIndex = b->GetBlockIndex();
        return true;
    }
    m_dragging = false;
    return false;
}

void ESGameLayer::ccTouchMoved(eng::Touch* touch, eng::Event*) { dragTo(touch->getLocation()); }

// Handles one finger step: the red block is first checked for a free way out, then the block
// travels along its own axis, is put back on an overlap, is held within its limits and gets its
// new cell. Either solve call ends the step at once, so nothing after it touches the block.
void ESGameLayer::dragTo(const eng::Point& location) {
    cGameUILayer* hud = g_GameUILayer;
    if (hud && (hud->isShowTutorialForce() || hud->isPauseTutorial())) return;
    if (m_gameState != ES_GAME_STATE_PLAY || !m_dragging || m_hintPending || m_sliding) return;
    if (m_dragListIndex < 0 || static_cast<size_t>(m_dragListIndex) >= m_blockList.size()) return;
    ESBlock* b = m_blockList[static_cast<size_t>(m_dragListIndex)];
    m_idleTime = 0;
    eng::Point d = location - m_touchPos;
    const bool stepX = d.x > kDirection || d.x < -kDirection;
    const bool stepY = d.y > kDirection || d.y < -kDirection;
    if (d.x > kDirection) m_moveRight = true;
    else if (d.x < -kDirection) m_moveRight = false;
    // y grows upwards, so a positive step means the block is moving up.
    if (d.y > kDirection) m_moveDown = false;
    else if (d.y < -kDirection) m_moveDown = true;
    // Overlap is tested just at the end of the travel, so the step is capped to keep a fast finger
    // from carrying the block over another one.
    d.x = std::min(std::max(d.x, -kStep), kStep);
    d.y = std::min(std::max(d.y, -kStep), kStep);

    const int lv = level();
    // If no other block that starts at or right of the red one crosses the exit row, the puzzle is
    // solved straight away, without waiting for the red block to be dragged to the exit line. The
    // red block itself is skipped because IsCheckRedLine answers true for it.
    if (b->GetBlockType() == ESBlock::kRed) {
        bool clear = true;
        const float y = exitRowY();
        for (const ESBlock* o : m_blockList)
            if (o->GetBlockType() != ESBlock::kRed && o->IsCheckRedLineRight(b->getPositionX(), y, lv)) {
                clear = false;
                break;
            }
        if (clear) {
            solve(m_dragListIndex, true);
            return;
        }
    }

    bool blocked = false;
    // Returns the block to the cell stored by its last accepted step, since the index is not
    // updated until the end of dragTo. The blocked flag also keeps the click sound and the arrow
    // animation from playing.
    auto backToCell = [&]() {
        if (const ESBlock* m = cell(b->GetWidthIndex(), b->GetHeightIndex())) {
            b->setPosition(m->getPosition());
            b->SetFirBlockPos(m->getPosition());
        }
        blocked = true;
    };
    auto place = [&](const eng::Point& p) {
        b->setPosition(p);
        b->SetFirBlockPos(p);
    };
    // The node and its first-cell centre move by the same travel (the node may still be settling).
    const eng::Point travel = b->GetWide() ? eng::Point(d.x, 0) : eng::Point(0, d.y);
    b->setPosition(b->getPosition() + travel);
    b->SetFirBlockPos(b->GetFirBlockPos() + travel);
    for (const ESBlock* o : m_blockList) {
        if (o->GetBlockIndex() == m_dragBlockIndex) continue;
        if (o->IsTouchInType(b->GetFirBlockPos(), b->GetBlockType(), b->getContentSize(), lv)) {
            backToCell();
            break;
        }
    }
    if (b->GetWide()) {
        const float x = b->GetFirBlockPos().x;
        if (x < lowLimit(b)) {
            place(eng::Point(lowLimit(b), b->GetFirBlockPos().y));
            blocked = true;
        } else if (b->GetBlockType() == ESBlock::kRed) {
            // The red block has no right-hand clamp: passing the exit line ends the puzzle
            // instead.
            if (x >= exitLine()) {
                solve(m_dragListIndex, false);
                return;
            }
        } else if (x > highLimit(b)) {
            place(eng::Point(highLimit(b), b->GetFirBlockPos().y));
            blocked = true;
        }
    } else {
        const float y = b->GetFirBlockPos().y;
        if (y > highLimit(b)) {
            place(eng::Point(b->GetFirBlockPos().x, highLimit(b)));
            blocked = true;
        } else if (y < lowLimit(b)) {
            place(eng::Point(b->GetFirBlockPos().x, lowLimit(b)));
            blocked = true;
        }
    }
    // Done after the clamping, so that the cell matches where the block finally stands.
    b->SetIndex(GetMapIndex(b->GetFirBlockPos()));

    // The click and the arrow play on the first free step, then stay quiet until m_clickCooldown
    // is cleared.
    if (!blocked && !m_clickCooldown) {
        m_clickCooldown = true;
        m_clickTime = 0;
        playSound(kSndClick, 1);
        // The arrow needs a real step along the block's own axis; a sideways finger on a vertical
        // block gives the sound alone.
        if (b->GetWide() && stepX) b->SetAni(m_moveRight ? ESBlock::kAniRight : ESBlock::kAniLeft);
        else if (!b->GetWide() && stepY) b->SetAni(m_moveDown ? ESBlock::kAniDown : ESBlock::kAniUp);
    }
    // Updated even when the block was stopped or the step was cut, so travel that was not used is
    // dropped and the block does not jump to catch up later.
    m_touchPos = location;
}

void ESGameLayer::ccTouchEnded(eng::Touch*, eng::Event*) { releaseDrag(); }

// A cancelled touch settles the block like a normal release; otherwise it could stay between two
// cells.
void ESGameLayer::ccTouchCancelled(eng::Touch*, eng::Event*) { releaseDrag(); }

void ESGameLayer::releaseDrag() {
    cGameUILayer* hud = g_GameUILayer;
    if (hud && (hud->isShowTutorialForce() || hud->isPauseTutorial())) return;
    if (m_gameState != ES_GAME_STATE_PLAY) return;
    if (m_dragging && m_dragListIndex >= 0 && static_cast<size_t>(m_dragListIndex) < m_blockList.size()) {
        ESBlock* b = m_blockList[static_cast<size_t>(m_dragListIndex)];
        // Counts one move per drag, however many cells were crossed; a block brought back to its
        // start cell adds none.
        if (b->GetWidthIndex() != static_cast<int>(m_dragStartIndex.x) ||
            b->GetHeightIndex() != static_cast<int>(m_dragStartIndex.y)) {
            ++m_moveCount;
            cRoundWatch::hit();   // the block reached another cell: the drag was a move on the board
        }
        // Shifts the test point in the last drag direction, so a block near the border of two
        // cells settles into the one it was heading for. If no marker contains the shifted point,
        // the block stays where the drag left it.
        eng::Point nudge;
        if (b->GetWide()) nudge = eng::Point(m_moveRight ? kNudge : -kNudge, 0);
        else nudge = eng::Point(0, m_moveDown ? -kNudge : kNudge);
        playSound(kSndDrop, 1);
        const eng::Point at = b->GetFirBlockPos() + nudge;
        const int n = side();
        for (int r = 0; r < n; ++r) {
            bool settled = false;
            for (int c = 0; c < n; ++c) {
                ESBlock* m = n == kSmall ? m_cellBlock4[r][c] : m_cellBlock5[r][c];
                if (!m->IsTouchIn(at, level())) continue;
                // The node glides to the cell while its first-cell centre and index change at
                // once, so a drag that begins during the glide already works from the final cell.
                // Stopping earlier actions keeps two moves from pulling at the same node.
                b->stopAllActions();
                b->runAction(eng::MoveTo::create(kSettle, m->getPosition()));
                b->SetFirBlockPos(m->getPosition());
                b->SetIndex(eng::Point(static_cast<float>(r), static_cast<float>(c)));
                settled = true;
                break;
            }
            // The inner break leaves just the column loop; this one ends the search, so a point on
            // a shared edge settles the block once.
            if (settled) break;
        }
        m_dragging = false;
        m_dragType = 0;
        return;
    }
    // Reached when nothing was being dragged or the stored list position no longer fits the list;
    // the drag state is cleared all the same.
    m_dragging = false;
    m_dragType = 0;
}
