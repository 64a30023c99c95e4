#pragma once
// One cat (or bomb) of the match-3 board. Blocks live for the whole round: a dead block goes
// back to its kind's pool and is reset when needed again. The block reaches the one live board
// layer through its game's rules (g_M32Layer for game type 33) for cell positions and the slot
// it occupies.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/match3/M3Rules.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

enum eM32_BLOCK_TYPE {
    eM32_BLUE = 0, eM32_GREEN, eM32_PURPLE, eM32_RED, eM32_WHITE, eM32_YELLOW,
    eM32_BOMB_LINE = 6, eM32_BOMB_CROSS = 7, eM32_BOMB_RAINBOW = 8, eM32_BOMB_LINEY = 9, eM32_BOMB_3 = 10,
    eM32_TYPE_COUNT = 11,
};

class cM32Block : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static constexpr float kFallSpeed = 800.0f;   // points per second

    static cM32Block* create();
    explicit cM32Block(const sM3Rules& rules = kM3Rules33) : m_rules(&rules) {}
    ~cM32Block() override;
    bool init() override { return eng::Layer::init(); }
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cM32Block"; }

    // The layout of the type under the block's rules, or null for a type they do not have.
    const char* getCcbFile(int type) const;
    const sM3Rules& getRules() const { return *m_rules; }

    void InitData(int type);
    void Reset(int index, int id);
    void SetIndex(int index);
    void SetAni(int code);
    void SetDead();

    int GetId() const { return mId; }
    int GetIndex() const { return mIndex; }
    int GetDestIndex() const { return mDestIndex; }
    int GetType() const { return mType; }
    int getColumn() const { return mColumn; }
    bool IsDead() const { return mDead; }
    bool IsWillDead() const { return mWillDead; }
    bool IsSwapLead() const { return mSwapLead; }
    int GetSwapPairId() const { return mSwapPairId; }
    bool IsSwap() const { return mSwapTimer > 0; }
    bool IsMoving() const { return mFallDistance > 0; }
    bool IsTouchLock() const { return mTouchLock > 0; }
    bool IsCheckLinked() const { return mFallDistance <= 0 && !mWillDead && !IsSwap(); }
    bool IsTouchable() const { return mTouchable && IsCheckLinked(); }
    bool IsBombSquare() const { return (mBombFlags & 1) != 0; }
    bool IsBombLine() const { return mType == eM32_BOMB_LINE; }
    bool IsBombCross() const { return mType == eM32_BOMB_CROSS; }
    bool IsBombRainbow() const { return mType == eM32_BOMB_RAINBOW; }
    bool IsBombLineY() const { return mType == eM32_BOMB_LINEY; }
    bool IsBomb3() const { return mType == eM32_BOMB_3; }
    bool IsBombTouchKillType() const { return mType >= eM32_BOMB_LINE && mType <= eM32_BOMB_3; }
    bool IsBombType() const { return IsBombSquare() || IsBombTouchKillType(); }
    bool IsIn(const eng::Point& point) const;
    float GetFallDistance() const { return mFallDistance; }
    float GetTouchLock() const { return mTouchLock; }
    int GetKillCmd() const { return mKillCmd; }
    int GetKillAni() const { return mKillAni; }
    const sCCBINode& getNode() const { return mNode; }

    // --- touch ---
    void onTouchBegan();
    void onTouchMoved() { mTouchable = false; }
    void ResetTouch();
    void SetTouchLock(float seconds) { mTouchLock = seconds; }
    void updateTouchLock(float dt) {
        if (mTouchLock >= 0) mTouchLock -= dt;
    }

    // --- kill ---
    bool Kill(int cmd, int killAni, float delay);
    void CmdEvent(int code);
    void setBombSquare();

    // --- swap ---
    void Swap(int pairId, float seconds, bool lead) {
        mSwapPairId = pairId;
        mSwapTimer = seconds;
        mSwapLead = lead;
    }
    void SwapEnd();
    void swapCancel();

    // --- fall ---
    void MoveDown(int rows, float delay);
    // 0 at rest, 1 busy, 2 in the frame it lands.
    int UpdateY(float dt);

private:
    void SetKillAni(float dt);
    void onAniEndDefalut(const char* name);
    void playTimeline(const char* name) { mNode.SetAni(name, false); }

    const sM3Rules* m_rules;
    int mIndex = 0;
    int mDestIndex = 0;
    int mColumn = 0;
    int mType = 0;
    int mId = 0;
    sCCBINode mNode;
    bool mDead = false;
    bool mWillDead = false;
    bool mTouchable = true;
    int mBombFlags = 0;
    int mKillCmd = 0;
    int mKillAni = 3;
    float mFallDistance = 0;
    float mFallDelay = 0;
    float mTouchLock = 0;
    float mSwapTimer = 0;
    int mSwapPairId = -1;
    bool mSwapLead = false;
};
