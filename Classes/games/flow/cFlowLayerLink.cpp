// The flow puzzle's board in play: building it, the touches, the paths of the seven colours
// and every rule that changes them, the judging of a link, and the drawing of lines and boxes.
#include "games/flow/cFlowLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "games/flow/cFlowLineSet.h"
#include "games/flow/cFlowSlot.h"

#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

#include <algorithm>
#include <cstdlib>

namespace {
bool holds(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }
} // namespace

// --- the board ---

int cFlowLayer::GetX(int index) const { return (index % 6) * m_slotWidth + m_slotWidth / 2; }
// Rows go downwards from the top. Half the difference from 120 is added so that the board's top
// edge stays put: size 120 centres row 0 at 548 and size 180 at 518, and both reach up to 608.
int cFlowLayer::GetY(int index) const { return (120 - m_slotHeight) / 2 - (index / 6) * m_slotHeight + 548; }

bool cFlowLayer::IsUse(int index) const {
    // Before setupBoard has filled m_slots, every index counts as unused, so the path methods
    // refuse to act.
    const cFlowSlot* cell = GetSlot(index);
    return cell && cell->GetNote() && cell->GetNote()->isUse();
}

// The colour of the end cell at the index, else -1.
int cFlowLayer::typeAt(int index) const {
    // The IsBlock test matters because a cell in the middle of a stored route can carry a colour
    // type too; without it such a cell would pass for an end.
    const cFlowSlot* cell = GetSlot(index);
    return cell && cell->IsBlock() ? cell->GetNote()->GetType() : -1;
}

// The path runs from an end to a different end of its own colour.
bool cFlowLayer::isFinished(int type) const {
    const std::vector<int>& path = m_links[type];
    if (path.size() < 2 || path.front() == path.back()) return false;
    return typeAt(path.front()) == type && typeAt(path.back()) == type;
}

// Expects m_slots to have been emptied, as restoreBlockAll does: used cells are overwritten
// without going back to the pool, and unused indices keep what they held. Indices run six to a row
// for each board size, so smaller boards leave gaps.
void cFlowLayer::setupBoard(const sFlowNoteSet* set, eng::Layer* holder) {
    const int n = set->GetColumnCount();
    if (m_bg.animationManager) m_bg.SetAni(n == 6 ? "bg6x6" : n == 5 ? "bg5x5" : "bg4x4", false);
    m_objScale = n == 6 ? 0.7f : n == 5 ? 0.8f : 1.0f;
    // Segments read this static count to choose their frames, so it has to be set before a line is
    // drawn.
    m_columnCount = n;
    // GetX and GetY depend on this size, so it comes before the placing below. A view 720 wide
    // gives 180 for 4 columns and 120 for 6.
    m_slotWidth = m_slotHeight = static_cast<int>(eng::Director::getInstance()->getWinSize().width / std::max(n, 1));
    m_lineSet = cFlowLineSet::create();
    m_hintLineSet = cFlowLineSet::create();
    holder->addChild(m_lineSet);
    holder->addChild(m_hintLineSet);
    for (int i = 0; i < kCells; ++i) {
        if (!set->isUse(i)) continue;
        m_lineSet->AddLine(i, static_cast<float>(GetX(i)), static_cast<float>(GetY(i)));
        m_hintLineSet->AddLine(i, static_cast<float>(GetX(i)), static_cast<float>(GetY(i)));
    }
    for (int i = 0; i < kCells; ++i) {
        if (!set->isUse(i)) continue;
        m_slots[i] = createBlock(i, GetX(i), GetY(i), set->GetNote(i));
        if (m_slots[i]) holder->addChild(m_slots[i]);
    }
}

cFlowSlot* cFlowLayer::createBlock(int index, int x, int y, const sFlowNote* note) {
    const int type = note && note->IsBlock() ? note->GetType() : -1;
    cFlowSlot* cell = m_blockPool.popBlockPool(type, m_slotWidth, m_slotHeight);
    if (!cell) return nullptr;
    // A node has one parent at a time, so a reused cell that still hangs on an earlier board is
    // detached before setupBoard adds it.
    if (cell->getParent()) cell->removeFromParentAndCleanup(true);
    cell->Init(index, note);
    cell->setPosition(eng::Point(static_cast<float>(x), static_cast<float>(y)));
    cell->setAnchorPoint(eng::Point(0.5f, 0.5f));
    cell->setContentSize(eng::Size(static_cast<float>(m_slotWidth), static_cast<float>(m_slotHeight)));
    return cell;
}

// Moves the current cells to m_outSlots so that m_slots can take the next board. Cells moved this
// way stay attached to their holder and can still be seen while it slides out.
void cFlowLayer::restoreBlockAll() {
    for (int i = 0; i < kCells; ++i) {
        // A board replaced before the one before it had slid out: that one goes back now.
        if (m_outSlots[i] && m_slots[i]) {
            if (m_outSlots[i]->getParent()) m_outSlots[i]->removeFromParentAndCleanup(true);
            m_blockPool.pushBlockPool(m_outSlots[i]);
        }
        if (m_slots[i]) m_outSlots[i] = m_slots[i];
        m_slots[i] = nullptr;
    }
}

void cFlowLayer::destroyBlockAll() {
    for (cFlowSlot** list : {m_slots, m_outSlots})
        for (int i = 0; i < kCells; ++i) {
            if (!list[i]) continue;
            if (list[i]->getParent()) list[i]->removeFromParentAndCleanup(true);
            m_blockPool.pushBlockPool(list[i]);
            list[i] = nullptr;
        }
}

// --- touches ---

bool cFlowLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return false;
    // When the tutorial takes the touch the board isn't told of it; ready() is handed over as a
    // callback.
    if (g_GameUILayer && g_GameUILayer->tutorialTakesTouch(this, [this] { ready(); })) return true;
    CheckTouch(touch->getLocation(), 0);
    return true;
}

void cFlowLayer::ccTouchMoved(eng::Touch* touch, eng::Event*) {
    if (g_GameUILayer && (g_GameUILayer->isShowTutorialForce() || g_GameUILayer->isPauseTutorial())) return;
    CheckTouch(touch->getLocation(), 1);
}

void cFlowLayer::ccTouchEnded(eng::Touch* touch, eng::Event*) {
    if (g_GameUILayer && (g_GameUILayer->isShowTutorialForce() || g_GameUILayer->isPauseTutorial())) return;
    CheckTouch(touch->getLocation(), 2);
}

// Phase 0 is a press, 1 a move and 2 a lift. The hint delay restarts before the state test, so a
// touch puts the hint off even when the board can't be played.
bool cFlowLayer::CheckTouch(const eng::Point& point, int phase) {
    m_hintTime = kHintDelay;
    if (m_phraseState != 1 || m_gameState != FLOW_STATE_PLAY) return false;
    if (phase == 0) {
        if (m_touchMark) m_touchMark->setVisible(false);
        int index = -1;
        for (int i = 0; i < kCells && index < 0; ++i)
            if (m_slots[i] && m_slots[i]->IsIn(point)) index = i;
        if (index < 0) return false;
        bool chosen = false;
        if (m_slots[index]->IsBlock()) {
            m_touch.setNoteType(m_slots[index]->GetNote()->GetType());
            // Pressing an end drops the line its colour had and starts again from this cell.
            setLinkHead(index);
            chosen = true;
        } else {
            for (int t = 0; t < kTypes; ++t) {
                const std::vector<int>& path = m_links[t];
                const auto at = std::find(path.begin(), path.end(), index);
                // A path's first cell has no cell before it to draw from, so it is passed over.
                if (at == path.end() || at == path.begin()) continue;
                // Copied before setLink, which changes the path and makes the iterator invalid.
                const int before = *(at - 1);
                m_touch.setNoteType(t);
                // With the path 0, 1, 2, 3 and a press on 2, setLink removes 2 and 3 and puts 2
                // back, which leaves 0, 1, 2.
                setLink(before, index);   // cuts the link after the cell and draws on from it
                chosen = true;
            }
        }
        if (chosen) {
            m_touch.setPreIndex(index, point);
            m_touch.setCurIndex(index);
            m_slots[index]->SetAni(3);
            refreshLine();
        }
        // Besides the boxes this stores the routes as they stand at the press. The moves don't
        // call it, so setLink can regrow cut lines from that state.
        refreshLineBg();
        return true;
    }
    if (phase == 1) {
        if (m_touchMark) {
            m_touchMark->setPosition(point);
            m_touchMark->setVisible(true);
        }
        if (m_touch.getNoteType() == -1) return false;
        // One move can cross several cells, so the loop walks to one neighbour at a time: a jump
        // from cell 0 to cell 2 passes through 1. The visited list keeps a single move from going
        // back and forth for ever.
        std::vector<int> visited{m_touch.getPreIndex()};
        for (int c = CheckTouchMove(point, visited); c != -1; c = CheckTouchMove(point, visited)) {
            const int prev = m_touch.getPreIndex();
            visited.push_back(c);
            if (prev == -1 || c == prev) continue;
            if (m_slots[prev] && m_slots[prev]->IsBlock()) playSound(6, 1);
            setLink(prev, c);
            m_touch.setCurIndex(c);
            // The drag's position advances even if setLink refused the step. The next segment
            // starts at the cell's centre, not at the finger, so following cells are tested from
            // there.
            m_touch.setPreIndex(c, m_slots[c]->getPosition());
            refreshLine();
        }
        return false;
    }
    stopSound(6);
    if (m_touchMark) m_touchMark->setVisible(false);
    // False means that autoLink has already redrawn the board.
    if (checkResult(m_touch.getNoteType(), false)) {
        refreshLine();
        refreshLineBg();
    }
    m_touch.setPreIndex(-1, point);
    m_touch.setCurIndex(-1);
    // Cleared after the judging, which needs the colour; with -1 later moves stop early until a
    // press picks a line again.
    m_touch.setNoteType(-1);
    return true;
}

int cFlowLayer::CheckTouchMove(const eng::Point& point, const std::vector<int>& visited) const {
    const int p = m_touch.getPreIndex();
    if (!IsVaildIndex(p)) return -1;
    // Left, right, up, down: this order decides when the segment touches more than one neighbour.
    const int candidates[4] = {p - 1, p + 1, p - 6, p + 6};
    for (int k = 0; k < 4; ++k) {
        const int c = candidates[k];
        // Cell 5 ends row 0 and cell 6 starts row 1, so they differ by one without being
        // neighbours. From cell 0 the candidate -1 passes this test, as -1 / 6 is 0, and is turned
        // away by the index check below.
        if (k < 2 && !IsSameRow(p, c)) continue;
        if (holds(visited, c) || !IsVaildIndex(c)) continue;
        if (m_slots[c]->IsInSegment(m_touch.getPreTouchPoint(), point)) return c;
    }
    return -1;
}

// --- paths ---

void cFlowLayer::setLinkHead(int index) {
    const int type = typeAt(index);
    if (!IsVaildIndex(index) || type < 0 || type >= kTypes) return;
    m_links[type].assign(1, index);
}

int cFlowLayer::getLinkType(int index) const {
    for (int t = 0; t < kTypes; ++t)
        if (holds(m_links[t], index)) return t;
    return -1;
}

// Moves the drawn line one step: cuts the path that holds the target cell, adds the cell to the
// drawn colour if the step is allowed, then lets other lines regrow over the cells given up.
void cFlowLayer::setLink(int from, int to) {
    if (!IsVaildIndex(from) || !IsVaildIndex(to)) return;
    const int T = m_touch.getNoteType();
    const bool drawing = T >= 0 && T < kTypes;
    // Read before the cut below, which can take both cells out of their path.
    const int fromType = getLinkType(from), toType = getLinkType(to);
    // A finished link only changes when the finger goes back over it.
    if (drawing) {
        const std::vector<int>& path = m_links[T];
        // A line resting on a second end, of whatever colour, takes no further cells. With 0, 1, 2
        // drawn and 2 an end, a step to 3 is ignored, while a step back to 1 shortens it to 0, 1.
        if (path.size() > 1 && typeAt(path.back()) >= 0 && path.back() != path.front() && toType != T) return;
    }
    std::vector<int> released;
    bool cutOwn = false;
    for (int t = 0; t < kTypes; ++t) {
        std::vector<int>& path = m_links[t];
        const auto at = std::find(path.begin(), path.end(), to);
        if (at == path.end()) continue;
        if (t == T) {
            // Only cells given up by the drawn colour are collected; the tail cut from another
            // line is found again through m_prevLinks.
            released.assign(at, path.end());
            cutOwn = true;
        }
        path.erase(at, path.end());
        break;
    }
    int appended = -1;
    if (drawing && IsAround(from, to)) {
        std::vector<int>& path = m_links[T];
        const bool fromEnd = typeAt(from) >= 0, toEnd = typeAt(to) >= 0;
        // The cut removed the target cell itself, so it goes back as the new last cell.
        if (cutOwn) {
            path.push_back(to);
            appended = to;
        } else if (fromType == T && !(fromEnd && path.size() > 1) && !(fromEnd && toEnd)) {
            path.push_back(to);
            appended = to;
        }
    }
    // Freed cells go back to the lines that held them when the touch began, as far as those
    // stay connected and free.
    for (int cell : released) {
        if (cell == appended) continue;
        for (int j = 0; j < kTypes; ++j) {
            if (j == T) continue;
            const std::vector<int>& before = m_prevLinks[j];
            auto at = std::find(before.begin(), before.end(), cell);
            std::vector<int>& path = m_links[j];
            for (; at != before.end(); ++at) {
                // Stops at the first cell that is taken or not adjacent, so the path gets no gaps.
                // Say a line held 6, 7, 8, 9 and was cut at 7: once the drawn line steps off 7, it
                // takes 7, 8 and 9 again.
                if (!(path.empty() || IsAround(path.back(), *at)) || getLinkType(*at) != -1) break;
                path.push_back(*at);
            }
        }
    }
}

// Judges the path of one colour; an unfinished line is left as it is, without penalty. Returns
// false only after handing the board to autoLink. With isAuto set there is no link sound, no
// further autoLink and no change of board.
bool cFlowLayer::checkResult(int type, bool isAuto) {
    if (type < 0 || type >= kTypes) return true;
    std::vector<int>& path = m_links[type];
    // A link needs at least one cell between its two ends.
    if (path.size() < 3) return true;
    const int first = path.front(), last = path.back();
    if (!IsVaildIndex(first) || !IsVaildIndex(last) || first == last) return true;
    const int firstType = typeAt(first), lastType = typeAt(last);
    if (firstType < 0 || lastType < 0) return true;
    cFlowSlot* a = m_slots[first];
    cFlowSlot* b = m_slots[last];
    if (firstType != lastType) {
        a->Fail();
        b->Fail();
        // Only the wrong end is taken off; the rest of the line stays and can be drawn on from.
        path.pop_back();
        resetCombo();
        return true;
    }
    // Linking colour 0 by hand solves the whole board. autoLink judges this pair again with isAuto
    // set, which is where it scores and what stops the calls from recursing. It also rewrites the
    // path, so nothing may use it afterwards.
    if (!isAuto && firstType == 0) {
        playSound(8, 1);
        autoLink(99);
        return false;
    }
    a->Success();
    b->Success();
    if (!isAuto) {
        playSound(9 + m_linkSoundIndex, 1);
        // Steps through sounds 9 to 16 and then starts over at 9.
        m_linkSoundIndex = (m_linkSoundIndex + 1) % 8;
    }
    // A pair scores once per board: relinking it after a cut gives nothing.
    if (!a->IsGetPoint() && !b->IsGetPoint()) {
        a->SetPointGet();
        b->SetPointGet();
        addCombo(b);
    }
    if (!isAuto && isClearStage()) SetNextPhrase(0);
    return true;
}

bool cFlowLayer::isClearStage() const {
    if (!m_noteSet) return false;
    int pairs = m_noteSet->GetNoteCount();
    for (int t = 0; t < kTypes; ++t) {
        const std::vector<int>& path = m_links[t];
        // Paths this short count as not linked: they don't lower the count, so their pair still
        // keeps the board open. With 3 pairs and 2 linked, 1 is left and the result is false.
        // Cells no line covers don't matter.
        if (path.size() <= 2) continue;
        const int a = typeAt(path.front()), b = typeAt(path.back());
        if (path.front() == path.back() || a < 0 || a != b) return false;
        --pairs;
    }
    return pairs < 1;
}

void cFlowLayer::autoLink(int) {
    if (!m_noteSet) return;
    for (int t = 0; t < kTypes; ++t) {
        m_links[t].clear();
        // GetLink appends, hence the clear before it. Pairs that have already scored are linked
        // again without scoring twice.
        if (m_noteSet->GetLink(t, m_links[t]) > 2) checkResult(t, true);
    }
    refreshLine();
    refreshLineBg();
    // Asked once after the loop, so that all colours are judged before the board is replaced.
    if (isClearStage()) SetNextPhrase(0);
}

// --- drawing ---

void cFlowLayer::refreshLine() {
    if (!m_lineSet) return;
    // Everything is hidden first because a cut path no longer names the cells it lost. A path's
    // head gets no segment, as each segment belongs to the later cell of a step.
    for (int i = 0; i < kCells; ++i)
        if (IsVaildIndex(i)) m_lineSet->ReleaseLine(i);
    for (int t = 0; t < kTypes; ++t)
        for (size_t i = 1; i < m_links[t].size(); ++i) m_lineSet->setLine(m_links[t][i - 1], m_links[t][i], t, false);
}

void cFlowLayer::refreshLineBg() {
    for (cFlowSlot* cell : m_slots)
        if (cell) cell->HideBg();
    for (int t = 0; t < kTypes; ++t) {
        showLinkBg(t);
        // This snapshot is what setLink regrows lines from; taken in mid-drag, it would forget the
        // routes cut since the press.
        m_prevLinks[t] = m_links[t];
    }
}

void cFlowLayer::showLinkBg(int type) {
    if (type < 0 || type >= kTypes) return;
    for (int index : m_links[type])
        if (cFlowSlot* cell = GetSlot(index)) cell->ShowBg(type);
}
