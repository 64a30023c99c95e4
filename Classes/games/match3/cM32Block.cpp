/*
 * Carries one block through touch, swap, fall and death. Death has two stages: Kill sets
 * mWillDead, and a finished timeline or code 3 then sets mDead. A fall is split as well: MoveDown
 * takes the new board slot at once, while UpdateY moves the picture there over the next frames.
 * The board is reached through the rules' layer function, and its result is tested for null before
 * use.
 */
#include "Classes/games/match3/cM32Block.h"

#include "Classes/games/match3/cM3Create.h"
#include "Classes/games/match3/cM32Layer.h"

#include "engine/platform/Random.h"

#include <cmath>
#include <cstring>

namespace {

// The timeline of each animation code by kind; null: the code is ignored for that kind.
enum { kColRainbow, kColCross, kColLine, kColSquare, kColLineY, kCol3, kColCat, kColumns };
// The names stand in the order of the column enum above, so a new kind needs its place in both.
struct sAniRow {
    int code;
    const char* names[kColumns];
};
// Code 3 has no row because SetAni handles it before the lookup; a code found in no row, such as
// 5, does nothing.
const sAniRow kAniTable[] = {
    {0, {"Default Timeline", "xbomb_idle", "bomb_idle", "cat_bomb_idle", "bomb_idle_vertical", "bomb_idle", "cat_idle"}},
    {1, {nullptr, nullptr, nullptr, "cat_bomb_touch", nullptr, nullptr, "cat_touch"}},
    {2, {nullptr, nullptr, nullptr, "cat_bomb_idle", nullptr, nullptr, "cat_bomb_idle"}},
    {4, {"rainbow_touch", nullptr, nullptr, "cat_rainbow", nullptr, nullptr, "cat_rainbow"}},
    {6, {nullptr, nullptr, nullptr, "cat_bomb_bubble", nullptr, nullptr, "cat_hint"}},
    {7, {"rainbow_start", "xbomb_start", "bomb_start", "cat_bomb_rainbow", "bomb_start_vertical", "bomb_start", "cat_start"}},
    {8, {nullptr, nullptr, nullptr, "cat_bomb_rainbow", nullptr, nullptr, "cat_rainbow"}},
};

} // namespace

cM32Block* cM32Block::create() { return m3Create<cM32Block>(); }

cM32Block::~cM32Block() {
    // The delegate is cleared first, since the release may free the manager.
    if (mNode.animationManager) {
        mNode.animationManager->setDelegate(nullptr);
        mNode.animationManager->release();
    }
}

const char* cM32Block::getCcbFile(int type) const {
    return type >= 0 && type < m_rules->typeCount ? m_rules->blockFiles[type] : nullptr;
}

void cM32Block::InitData(int type) {
    mType = type;
    const char* file = getCcbFile(type);
    // For a type the rules do not have, the block keeps the number but gets no picture.
    if (!file) return;
    mNode.node = g_CCBIDataManager.loadbyCache(file, this, &mNode.animationManager);
    if (mNode.node) addChild(mNode.node);
}

void cM32Block::onEnter() {
    eng::Layer::onEnter();
    if (mNode.animationManager) mNode.animationManager->setDelegate(this);
}

void cM32Block::onExit() {
    eng::Layer::onExit();
    // The manager retains its delegate: cleared here, or block and manager keep each other.
    if (mNode.animationManager) mNode.animationManager->setDelegate(nullptr);
}

void cM32Block::Reset(int index, int id) {
    mFallDelay = 0;
    mKillCmd = 0;
    mBombFlags = 0;
    mSwapPairId = -1;
    mSwapTimer = 0;
    mSwapLead = false;
    mWillDead = false;
    mDead = false;
    mTouchLock = 0;
    mTouchable = true;
    mFallDistance = 0;
    mId = id;
    mNode.SetVisible(true);
    // Must follow the clearing of mWillDead, as a dying block ignores code 0, and of mBombFlags,
    // which chooses the timeline's column. The type is left alone: a reset block stays of its
    // kind.
    SetAni(0);
    SetIndex(index);
}

void cM32Block::SetIndex(int index) {
    mIndex = index;
    mDestIndex = index;
    // Cells are numbered row by row, six to a row: index 14 is column 2 of row 2, counting from 0.
    mColumn = index % 6;
}

void cM32Block::SetAni(int code) {
    // Once killed, a block accepts only the two death codes, so a late idle or touch look cannot
    // replace its death.
    if (mWillDead && code != 3 && code != 4) return;
    if (code == 3) {
        mNode.SetVisible(false);
        SetDead();
        return;
    }
    int column = kColCat;
    if (IsBombRainbow()) column = kColRainbow;
    else if (IsBombCross()) column = kColCross;
    else if (IsBombLine()) column = kColLine;
    else if (IsBombSquare()) column = kColSquare;
    else if (IsBombLineY()) column = kColLineY;
    else if (IsBomb3()) column = kCol3;
    for (const sAniRow& row : kAniTable) {
        if (row.code != code) continue;
        if (row.names[column]) {
            playTimeline(row.names[column]);
        } else if (code == 4) {
            // A kind without a rainbow death would wait for a timeline end that never comes
            // and hold its column for the rest of the round: it dies at once instead.
            mNode.SetVisible(false);
            SetDead();
        }
        return;
    }
}

// Called at the end of any timeline; SetDead ignores it unless the block was killed. Ordinary
// blocks first get the chance to start their next idle, which bombs do not.
void cM32Block::completedAnimationSequenceNamed(const char* name) {
    if (!IsBombType()) onAniEndDefalut(name);
    SetDead();
}

void cM32Block::onAniEndDefalut(const char* name) {
    if (!name || mWillDead) return;
    if (std::strcmp(name, "cat_idle") != 0 && std::strcmp(name, "cat_idle2") != 0) return;
    // The look's own random family, so idle timing never shifts the board's draws.
    playTimeline(eng::Random::rand() % 20 != 0 ? "cat_idle" : "cat_idle2");
}

void cM32Block::SetDead() {
    if (!mWillDead || mDead) return;
    mDead = true;
    mNode.SetVisible(false);
}

bool cM32Block::IsIn(const eng::Point& point) const {
    const eng::Point at = getPosition();
    const float dx = point.x - at.x, dy = point.y - at.y;
    // A circle of half the block's width around its position: at width 80 a point 39 away is
    // inside, one exactly 40 away is not.
    return std::sqrt(dx * dx + dy * dy) < getContentSize().width / 2;
}

void cM32Block::onTouchBegan() {
    mTouchable = false;
    SetAni(1);
}

void cM32Block::ResetTouch() {
    mTouchable = true;
    if (!mWillDead) SetAni(0);
}

bool cM32Block::Kill(int cmd, int killAni, float delay) {
    // A second kill is refused, so a block's command runs once per life; command 1 does not kill
    // at all.
    if (mWillDead || cmd == 1) return false;
    mKillCmd = cmd;
    // Has to run before mWillDead is set, because the looks some commands ask for (codes 0 and 8)
    // would then be ignored.
    if (cmd != 0) CmdEvent(cmd);
    mKillAni = killAni;
    mWillDead = true;
    if (delay > 0) scheduleOnce(schedule_selector(cM32Block::SetKillAni), delay);
    else SetAni(killAni);
    return true;
}

void cM32Block::SetKillAni(float) { SetAni(mKillAni); }

void cM32Block::CmdEvent(int code) {
    // The code indexes the game's own command table, so the same number can mean different things
    // in different games.
    if (code < 0 || code >= m_rules->commandCount) return;
    cM32Layer* layer = m_rules->layer();
    switch (m_rules->commands[code]) {
    case eM3_CMD_SQUARE: if (layer) layer->setBombSquare(mIndex); break;
    case eM3_CMD_LINE: if (layer) layer->createBombLine(mIndex); break;
    case eM3_CMD_CROSS: if (layer) layer->createBombCross(mIndex); break;
    case eM3_CMD_RAINBOW: if (layer) layer->createBombRainbow(mIndex); break;
    case eM3_CMD_BONUS_LOOK: SetAni(8); break;
    case eM3_CMD_LINEY: if (layer) layer->createBombLineY(mIndex); break;
    case eM3_CMD_3BOMB: if (layer) layer->create3Bomb(mIndex); break;
    case eM3_CMD_IDLE: SetAni(0); break;
    case eM3_CMD_NONE: break;
    }
}

void cM32Block::setBombSquare() {
    if (IsBombSquare()) return;
    mTouchLock = 0;
    mBombFlags |= 1;
    SetAni(2);
}

void cM32Block::SwapEnd() {
    mTouchLock = 0;
    mSwapTimer = 0;
    mSwapLead = false;
    mTouchable = true;
}

// Returns the picture to the cell of mIndex. Unlike SwapEnd, it leaves a touch lock to run out.
void cM32Block::swapCancel() {
    if (cM32Layer* layer = m_rules->layer()) setPosition(layer->getBlockPos(mIndex));
    mSwapTimer = 0;
    mSwapLead = false;
    mTouchable = true;
}

void cM32Block::MoveDown(int rows, float delay) {
    cM32Layer* layer = m_rules->layer();
    if (!layer) return;
    // One row down is six indices less, which keeps the column: from 20, two rows down is 8.
    // mIndex itself stays until SetIndex is called, and UpdateY lands the block on mIndex's cell,
    // so SetIndex has to come before the landing.
    const int dest = mIndex - 6 * rows;
    // A delay still running is never replaced. Once it has run out, a block already falling takes
    // a new one only if its game's rules say so.
    if (mFallDelay <= 0 && (m_rules->redelayWhileFalling || mFallDistance <= 0)) mFallDelay = delay;
    // Measured from where the picture is now, so a block sent further down in mid-fall gets the
    // rest of its old way included.
    mFallDistance = getPosition().y - layer->getBlockPos(dest).y;
    // The old slot is emptied only if it still names this block; another may have moved in
    // already.
    if (layer->getBlock(mIndex) == this) layer->setBlock(mIndex, nullptr);
    mDestIndex = dest;
    layer->setBlock(dest, this);
}

int cM32Block::UpdateY(float dt) {
    if (mWillDead) return 1;
    if (mSwapTimer >= 0) {
        // Also the frame after a swap ends (timer 0): the block stays busy one more frame.
        mSwapTimer -= dt;
        return 1;
    }
    cM32Layer* layer = m_rules->layer();
    if (mFallDistance <= 0) {
        // Placed anew in each frame at rest, so a position set from elsewhere does not last.
        if (layer) setPosition(layer->getBlockPos(mIndex));
        return 0;
    }
    mFallDelay -= dt;
    if (mFallDelay > 0) return 1;
    // At 0.05 seconds a step is 40 points. With 30 left, the distance drops to -10 and the block
    // lands now, set on its cell instead of 10 points past it.
    const float step = dt * kFallSpeed;
    mFallDistance -= step;
    if (mFallDistance > 0) {
        setPositionY(getPositionY() - step);
        return 1;
    }
    mTouchLock = 0;
    mFallDistance = 0;
    mFallDelay = 0;
    // Starts the landing look; the 2 returned below reports this one frame, and the next call
    // finds the block at rest.
    SetAni(7);
    if (layer) setPosition(layer->getBlockPos(mIndex));
    return 2;
}
