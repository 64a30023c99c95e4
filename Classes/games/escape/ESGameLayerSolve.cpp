// The escape game's solve, next puzzle, hint and per-frame update (see ESGameLayer.h).
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/games/escape/ESBlock.h"
#include "Classes/games/escape/ESGameLayer.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"

#include <cstdio>

namespace {
// The two ways out differ in speed: 600 points in 0.3 s is 2000 a second here, while kSlide's 500
// points in kSlideTime make 5000.
constexpr float kFastSlide = 600, kFastSlideTime = 0.3f;
constexpr float kSlideTime = 0.1f;
constexpr float kSlideIn = 0.1f;

void setNumber(eng::LabelBMFont* label, const char* format, int value) {
    if (!label) return;
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    label->setString(text);
}
} // namespace

// --- the solve ---

void ESGameLayer::SetBonusScore() {
    if (!m_curPattern) return;
    // Each level owns three entries after entry 0, which AddCombo pays for the timed hint. With a
    // minimum of 8 on level 2, 7 moves pick column 1 and so entry 7, 8 to 10 moves entry 8, and 11
    // or more entry 9.
    const int d = m_moveCount - m_curPattern->m_minimum;
    const int column = d < 0 ? 1 : (d <= 2 ? 2 : 3);
    if (m_feverState >= 0 && m_feverState <= 3) m_bonusScore = m_bonusValue[m_feverState * 3 + column];
}

// The order matters: the score position is read before the slide starts, and the bonus is worked
// out before Correct scores the puzzle and zeroes m_moveCount. listIndex is not checked here, so
// the caller must pass a valid one.
void ESGameLayer::solve(int listIndex, bool fast) {
    ESBlock* b = m_blockList[static_cast<size_t>(listIndex)];
    m_scorePos = eng::Point(b->getPositionX() + 50, b->getPositionY());
    SetBonusScore();
    if (fast) SlideFastRedBlock(listIndex);
    else SlideRedBlock(listIndex);
    Correct();
    m_dragging = false;
    m_dragType = 0;
}

// m_sliding keeps touchGateOpen false from here until ShowArrow clears it, once the next board is
// in. MakeDummy is the second half of the sequence, so the old board is copied only after the red
// block has finished its run.
void ESGameLayer::SlideRedBlock(int listIndex) {
    if (listIndex < 0 || static_cast<size_t>(listIndex) >= m_blockList.size()) return;
    ESBlock* b = m_blockList[static_cast<size_t>(listIndex)];
    m_sliding = true;
    b->stopAllActions();
    b->SetAni(ESBlock::kAniTurbo);
    b->runAction(eng::Sequence::createWithTwoActions(
        eng::MoveTo::create(kSlideTime, eng::Point(b->getPositionX() + kSlide, b->getPositionY())),
        eng::CallFunc::create(this, static_cast<eng::SEL_CallFunc>(&ESGameLayer::MakeDummy))));
}

void ESGameLayer::SlideFastRedBlock(int listIndex) {
    if (listIndex < 0 || static_cast<size_t>(listIndex) >= m_blockList.size()) return;
    ESBlock* b = m_blockList[static_cast<size_t>(listIndex)];
    m_sliding = true;
    b->stopAllActions();
    b->SetAni(ESBlock::kAniTurbo);
    b->runAction(eng::Sequence::createWithTwoActions(
        eng::MoveTo::create(kFastSlideTime, eng::Point(b->getPositionX() + kFastSlide, b->getPositionY())),
        eng::CallFunc::create(this, static_cast<eng::SEL_CallFunc>(&ESGameLayer::MakeDummy))));
}

// Copies the solved board so that it can slide out while m_blockList takes the next puzzle. The
// load itself waits for the next UpdateTimer, which looks at m_nextStage.
void ESGameLayer::MakeDummy() {
    clearBlocks(m_dummyList);
    for (const ESBlock* b : m_blockList) {
        ESBlock* copy = ESBlock::create();
        copy->setScale(b->getScale());
        copy->SetCCBI(b->GetCCBI());
        copy->SetBlockType(b->GetBlockType());
        copy->SetWide(b->GetWide());
        copy->setContentSize(b->getContentSize());
        copy->SetAni(b->GetAni());
        addChild(copy, 2);
        copy->setPosition(b->getPosition());
        copy->SetFirBlockPos(b->getPosition());
        copy->SetIndex(b->GetIndex());
        copy->SetBlockIndex(b->GetBlockIndex());
        if (b->GetBlockType() == ESBlock::kRed) copy->setVisible(false);
        m_dummyList.push_back(copy);
    }
    m_nextStage = true;
}

void ESGameLayer::Correct() {
    m_idleTime = 0;
    m_stageTime = 0;
    m_hintTimeChecked = false;
    m_moveCount = 0;
    ++m_solvedCount;
    // AddCombo must run before m_freeHint is cleared below, because it reads that flag to tell a
    // free hint from a timed one.
    AddCombo();
    if (m_freeHint) {
        // The -1 becomes 0 at the increment below. Seven more solves raise the count to 7, above
        // kFreeHintEvery, and the eighth puzzle gets the free hint.
        m_clearCount = -1;
        m_freeHint = false;
    }
    ++m_clearCount;
    if (m_clearCount > kFreeHintEvery) m_freeHint = true;
}

void ESGameLayer::AddCombo() {
    ++m_combo;
    ++m_feverCount;
    if (m_feverState != 3) m_feverTime = 0;
    playSound(kSndWhitehole, 1);
    // A count above 5 means that no item hint is in force, and the m_freeHint test rules out the
    // free one, which leaves the hint the timer placed.
    if (m_hintTouched && m_hintPlaced && m_itemHintCount > 5 && !m_freeHint) {
        // Solved with the timed hint: the hint's small value only, no step, no multiplier.
        if (m_scoreFont) {
            m_scoreFont->setVisible(true);
            m_scoreFont->setPosition(m_scorePos);
            m_scoreFont->Show(m_bonusValue[0], 1, false, cMainmenuLayer::getGameType(), false);
        }
        m_score += static_cast<unsigned>(m_bonusValue[0]);
        if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
    } else {
        AddScore(sPatternHit());
    }
    ++m_itemHintCount;
    m_hintTouched = false;
    m_hintPlaced = false;
    const int comboSound = kSndGoodJump + m_combo % 3;
    if (m_feverState == 3) {
        ++m_feverClearCount;
        // The third solve at level 3 drops to level 0 before the next puzzle is drawn, so
        // UpdateTimer takes it from the level 0 list. The return below keeps updateFeverGage out
        // of level 3 solves.
        if (m_feverClearCount > 2) {
            m_feverClearCount = 0;
            m_feverState = 0;
            setFeverState(0);
        }
        playSound(comboSound, 1);
        return;
    }
    const int before = m_feverState;
    updateFeverGage();
    if (m_feverState == before) playSound(comboSound, 1);
}

void ESGameLayer::showPoints(const sPatternHit&, int points, int mult) {
    setNumber(m_pointStepLabel, "%d", points);
    setNumber(m_pointMagLabel, "X%d", mult);
    setNumber(m_pointBonusLabel, "+%d", m_bonusScore);
    if (m_pointNode.node) {
        m_pointNode.node->setVisible(true);
        m_pointNode.node->setPosition(m_scorePos);
    }
    m_pointNode.SetAni("escapezunk", false);
}

// --- the frame ---

void ESGameLayer::UpdateEffSound(float dt) {
    if (!m_clickCooldown) return;
    m_clickTime += dt;
    if (m_clickTime >= kClickCooldown) {
        m_clickTime = 0;
        m_clickCooldown = false;
    }
}

void ESGameLayer::UpdateTimer(float dt) {
    UpdateEffSound(dt);
    if (m_hintPending) {
        m_hintDelay += dt;
        if (m_hintDelay >= kHintDelay) {
            m_hintDelay = 0;
            m_hintPending = false;
            TouchHintBlock();
        }
    }
    if (m_nextStage) {
        m_curPattern = m_patternMaker.GetPattern(GetFeverState());
        LoadPatternData();
        // The hint goes in after the load, to see the new board's cells, and before SlideAllBlock,
        // to slide in with the rest. Using the item sets the count to 0 and each solve adds one,
        // so the item serves the puzzle in play and the next four (counts 1 to 4).
        if (m_itemHintCount <= 4 || m_freeHint) FindHintBlock();
        SlideAllBlock();
        m_nextStage = false;
    }
    if (!m_hintTimeChecked) {
        m_idleTime += dt;
        m_stageTime += dt;
        // Whichever limit comes first spends the puzzle's one timed chance, and Correct rearms it.
        // With a count of 5 or less the chance passes without a hint.
        if (m_idleTime >= m_bonusTime || m_stageTime >= kStageHintTime) {
            m_hintTimeChecked = true;
            if (m_itemHintCount > 5) FindHintBlock();
        }
    }
    updateTime(dt);
}

void ESGameLayer::SlideAllBlock() {
    // The new blocks jump 500 points to the right and then move 500 back, so they end exactly
    // where they stood before this call.
    for (ESBlock* b : m_blockList) b->setPosition(b->getPosition() + eng::Point(kSlide, 0));
    for (ESBlock* d : m_dummyList) {
        d->stopAllActions();
        d->runAction(eng::MoveBy::create(kSlideIn, eng::Point(-kSlide, 0)));
    }
    bool first = true;
    for (ESBlock* b : m_blockList) {
        b->stopAllActions();
        // One block carries the ShowArrow callback for the whole board, since a single call is
        // enough to let touches in again.
        if (first) {
            b->runAction(eng::Sequence::createWithTwoActions(
                eng::MoveBy::create(kSlideIn, eng::Point(-kSlide, 0)),
                eng::CallFunc::create(this, static_cast<eng::SEL_CallFunc>(&ESGameLayer::ShowArrow))));
            first = false;
        } else {
            b->runAction(eng::MoveBy::create(kSlideIn, eng::Point(-kSlide, 0)));
        }
    }
    if (first) ShowArrow();   // a puzzle without blocks still hands the board back
}

void ESGameLayer::ShowArrow() {
    // The flags are cleared before the early return, so touches open again even when there is no
    // cell or arrow to show.
    m_dragging = false;
    m_hintPending = false;
    m_sliding = false;
    const int n = side();
    ESBlock* m = cell(getRedRow(), n - 2);
    if (!m || !m_arrowNode.node) return;
    m_arrowNode.node->setPosition(m->getPosition());
    m_arrowNode.SetAni(n == kSmall ? "arrow_4x4" : "arrow_5x5", false);
    m_arrowNode.node->setVisible(true);
}

// --- the hint ---

void ESGameLayer::useGameItem() {
    m_itemHintCount = 0;
    FindHintBlock();
}

void ESGameLayer::FindHintBlock() {
    if (m_hintPlaced) return;
    const int n = side();
    bool marked[kLarge][kLarge] = {};
    auto mark = [&](int r, int c) {
        if (r >= 0 && c >= 0 && r < n && c < n) marked[r][c] = true;
    };
    for (const ESBlock* b : m_blockList) {
        const int r = b->GetWidthIndex(), c = b->GetHeightIndex();
        switch (b->GetBlockType()) {
        case ESBlock::kRed:
        case ESBlock::kWide2: mark(r, c); mark(r, c + 1); break;
        case ESBlock::kTall2: mark(r, c); mark(r + 1, c); break;
        case ESBlock::kWide3:
            if (n == kLarge) for (int k = 0; k < 3; ++k) mark(r, c + k);
            break;
        case ESBlock::kTall3:
            if (n == kLarge) for (int k = 0; k < 3; ++k) mark(r + k, c);
            break;
        default: break;
        }
    }
    int row = -1, col = -1;
    // Rows are scanned from the top index 0, each from column 0: with a two-cell wide block at 0,0
    // and nothing else in that row, the hint lands at 0,2.
    for (int r = 0; r < n && row < 0; ++r)
        for (int c = 0; c < n; ++c)
            if (!marked[r][c]) {
                row = r;
                col = c;
                break;
            }
    if (row < 0) {
        eng::log("[W] ESGameLayer: no free cell for the hint block");
        return;
    }
    playSound(kSndBuy, 1);
    m_hintPlaced = true;
    ESBlock* hint = ESBlock::create();
    hint->SetCCBI(n == kSmall ? "game_ccb/escape_rainbow_4x4.ccbi" : "game_ccb/escape_rainbow_5x5.ccbi");
    addChild(hint, 1);
    hint->setScale(1);
    const eng::Point at = cellCentre(n, row, col);
    hint->setPosition(at);
    hint->SetFirBlockPos(at);
    hint->setContentSize(n == kSmall ? eng::Size(110, 110) : eng::Size(88, 88));
    hint->SetBlockType(ESBlock::kSingle);
    hint->setVisible(true);
    hint->SetBlockIndex(m_nextBlockIndex++);
    hint->SetIndex(GetMapIndex(at));
    hint->SetAni(ESBlock::kAniRainbowStart);
    m_blockList.push_back(hint);
    RefreshAllBlock();
}

// The blocks stay in m_blockList while their animations play; UpdateTimer removes them through
// TouchHintBlock after kHintDelay. Until then m_hintPending keeps new touches out.
void ESGameLayer::onHintTouched(ESBlock* hint) {
    hint->SetAni(ESBlock::kAniRainbowTouch);
    playSound(kSndDragBonus, 1);
    m_hintPending = true;
    m_hintDelay = 0;
    const float y = exitRowY();
    for (ESBlock* b : m_blockList) {
        const int t = b->GetBlockType();
        if (t == ESBlock::kRed || t == ESBlock::kSingle || !b->IsCheckRedLine(y, level())) continue;
        b->SetAni(b->GetWide() ? ESBlock::kAniWideGone : ESBlock::kAniTallGone);
    }
}

// Every one-cell block goes, whatever its row; the others go only when IsCheckRedLine accepts them
// for the exit row, and the red one stays. m_hintTouched lets AddCombo pay the small value if the
// hint was the timed one.
void ESGameLayer::TouchHintBlock() {
    m_hintTouched = true;
    const float y = exitRowY();
    std::vector<ESBlock*> gone;
    std::vector<ESBlock*> kept;
    for (ESBlock* b : m_blockList) {
        const int t = b->GetBlockType();
        if (t == ESBlock::kRed) kept.push_back(b);
        else if (t == ESBlock::kSingle || b->IsCheckRedLine(y, level())) gone.push_back(b);
        else kept.push_back(b);
    }
    // The list lets go of the blocks before clearBlocks disposes of them, so it is not left
    // holding removed ones.
    m_blockList.swap(kept);
    clearBlocks(gone);
}

// --- the round frame's steps ---

void ESGameLayer::beforeOverState() {
    clearBlocks(m_dummyList);
    clearBlocks(m_blockList);
    m_nextBlockIndex = 0;
    m_dragging = false;
    m_dragType = 0;
}

// Drops a puzzle change or a hint removal that is still waiting, which would otherwise act on the
// board extendAfter loads.
void ESGameLayer::extendBefore() {
    clearBlocks(m_dummyList);
    m_hintPending = false;
    m_nextStage = false;
    m_feverClearCount = 0;
}

void ESGameLayer::extendAfter() {
    m_curPattern = m_patternMaker.GetPattern(GetFeverState());
    LoadPatternData();
}
