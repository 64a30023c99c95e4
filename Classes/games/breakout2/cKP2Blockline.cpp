/*
 * Holds the cells of one row and passes field-wide steps on to its blocks, from cell 0 upward.
 * Empty cells are null, and a dead block keeps its cell until it is removed. The passes have an
 * order: ClearLinked, SetLinkedAll, then ExcuteUnLinked, which kills what stayed unmarked;
 * likewise NoGroup before CheckGroup.
 */
#include "games/breakout2/cKP2Blockline.h"

#include "games/breakout2/KP2HelloWorld.h"
#include "games/breakout2/cKP2Block.h"

void cKP2Blockline::AddBlock(int index, cKP2Block* block) {
    if (index >= 0 && index < kCells) m_blocks[index] = block;
}

cKP2Block* cKP2Blockline::GetBlock(int index) const { return index >= 0 && index < kCells ? m_blocks[index] : nullptr; }

cKP2Block* cKP2Blockline::GetLeftBlock(int index) const { return index <= 0 ? nullptr : GetBlock(index - 1); }

cKP2Block* cKP2Blockline::GetRightBlock(int index) const {
    // Index 7 is the last with a right neighbour, cell 8.
    return index < 0 || index > 7 ? nullptr : GetBlock(index + 1);
}

bool cKP2Blockline::IsEmpty() const {
    for (cKP2Block* b : m_blocks)
        if (b) return false;
    return true;
}

// A dead block awaiting removal still counts as present here, unlike in IsBlockAllDead.
bool cKP2Blockline::IsEmptyExceptAssist() const {
    for (cKP2Block* b : m_blocks)
        if (b && !b->IsAssist()) return false;
    return true;
}

void cKP2Blockline::removeBlockbyIndex(int index) {
    if (index < 0 || index >= kCells) return;
    cKP2Block* b = m_blocks[index];
    // Emptied before the game takes the block, so the row no longer offers a block that may be
    // reused.
    m_blocks[index] = nullptr;
    // The pool of the block's own game takes it back.
    if (KP2HelloWorld* game = b ? b->game() : nullptr) game->BlockDestroyByDamage(b);
}

void cKP2Blockline::removeBlockAll() {
    for (int i = 0; i < kCells; ++i)
        if (m_blocks[i]) removeBlockbyIndex(i);
}

void cKP2Blockline::MoveDown() {
    // Raised first, so the blocks receive the new number: a row at 2 sends them to 3.
    ++m_line;
    for (cKP2Block* b : m_blocks)
        if (b) b->MoveDown(m_line);
}

bool cKP2Blockline::IsMoveDown() const {
    for (cKP2Block* b : m_blocks)
        if (b && b->IsMoveDown()) return true;
    return false;
}

void cKP2Blockline::Update(float dt) {
    for (int i = 0; i < kCells; ++i)
        if (m_blocks[i]) m_blocks[i]->Update(dt);
}

cKP2Block* cKP2Blockline::UpdateCollide(cKP2Ball* ball) {
    for (int i = 0; i < kCells; ++i) {
        cKP2Block* b = m_blocks[i];
        if (!b) continue;
        const int hit = b->UpdateCollide(ball);
        // Stops at the first touch, so one call lets a ball hit at most one block of the row.
        if (hit == 1 || hit == 2) return b;
    }
    return nullptr;
}

void cKP2Blockline::ClearLinked() {
    for (cKP2Block* b : m_blocks)
        if (b) b->ClearLinked();
}

void cKP2Blockline::SetLinkedAll() {
    for (int i = 0; i < kCells; ++i)
        if (m_blocks[i] && m_blocks[i]->IsLinkEnable()) m_blocks[i]->SetLinked();
}

void cKP2Blockline::ExcuteUnLinked() {
    for (int i = 0; i < kCells; ++i) {
        cKP2Block* b = m_blocks[i];
        // Each kill also starts the usual spread to neighbours.
        if (b && !b->IsLinked() && !b->IsDead()) b->setDead();
    }
}

void cKP2Blockline::KillAssist() {
    for (int i = 0; i < kCells; ++i)
        if (m_blocks[i] && m_blocks[i]->IsAssist()) m_blocks[i]->setDead();
}

void cKP2Blockline::NoGroup() {
    for (cKP2Block* b : m_blocks)
        if (b && !b->IsDead()) b->NoGroup();
}

void cKP2Blockline::CheckGroup() {
    for (int i = 0; i < kCells; ++i)
        if (m_blocks[i] && !m_blocks[i]->IsDead()) m_blocks[i]->CheckGroup();
}

// True for an empty row too; assist blocks do not count.
bool cKP2Blockline::IsBlockAllDead() const {
    for (cKP2Block* b : m_blocks)
        if (b && !b->IsDead() && !b->IsAssist()) return false;
    return true;
}

cKP2Block* cKP2Blockline::findBlock(int type) const {
    for (cKP2Block* b : m_blocks)
        if (b && !b->IsDead() && b->GetBubbleType() == type) return b;
    return nullptr;
}

// Front means the lowest cell index, and the block may be of any type, assist lines included.
cKP2Block* cKP2Blockline::getfrontBlock() const {
    for (cKP2Block* b : m_blocks)
        if (b && !b->IsDead()) return b;
    return nullptr;
}
