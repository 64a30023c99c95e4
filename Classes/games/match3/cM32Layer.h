#pragma once
// The match-3 board of game type 33: 6 columns by 7 rows of cats (index row * 6 + column,
// row 0 at the bottom), swaps by drag, lines and bombs, falling and refilling, combo and
// fever, the hint, the reshuffle of a stuck board and the last bonus of the bombs left at
// time-up. The one live layer is g_M32Layer, through which its blocks reach it.
//
// The first version of the game (type 11, cM3Layer) runs this same layer under its own rules
// record (M3Rules.h): every place where the two games differ asks the layer's rules.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/GameUI/cRoundLayer.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/games/match3/cM32Block.h"
#include "Classes/games/match3/cM32BlockPool.h"


#include <list>
#include <memory>
#include <set>
#include <vector>

namespace eng {
class Sprite;
}
class cM3Effect;
class cM3EffectScore;
class cM3Player;

enum eM3GameState { eM3_READY = 0, eM3_GO = 1, eM3_START = 2, eM3_PLAYING = 3, eM3_OVER = 4 };

class cM32Layer : public cRoundLayer, public cGameTimer {
public:
    static constexpr int kColumns = 6;
    static constexpr int kRows = 7;
    static constexpr int kCells = 42;
    static constexpr int kSwapMoveTag = 10010;
    static constexpr int kGameType = 33;
    static constexpr int kSoundCount = 25;
    static constexpr int kPoolFillStep = 12;   // pool blocks a frame makes behind the ready screen
    static constexpr int kCellEffectFillStep = 6;   // and then cells' kill effects, then the other hidden effects, a frame

    static cM32Layer* create();
    explicit cM32Layer(const sM3Rules& rules = kM3Rules33);
    ~cM32Layer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    const char* getClassName() const override { return "cM32Layer"; }

    // --- round clock ---
    void updateTime(float dt) override;
    void onLastCount(float dt) override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;
    void onShowTimePopup() override;
    void onStartReady() override;

    // --- round ---
    void ResetStage();
    void createBlockAll();
    void ready();
    void setGameState(int state);
    void Update(float dt);
    void GameOver();
    bool IsGameOver() const { return mGameState == eM3_OVER; }
    bool IsGameState(int s) const { return mGameState == s; }
    bool IsLastBonus() const { return mLastBonusStep > 0; }
    bool isTouchable() const;
    static const char* getSoundName(int index);
    // The music and the effect table, looked up two frames after the entry.
    void CreateSounds() override;

    // --- board ---
    static bool IsValidIndex(int i) { return i >= 0 && i < kCells; }
    static int getRow(int i) { return i / kColumns; }
    static int getColumn(int i) { return i % kColumns; }
    cM32Block* getBlock(int i) const { return IsValidIndex(i) ? mBoard[i] : nullptr; }
    void setBlock(int i, cM32Block* block);
    cM32Block* getBlockById(int id) const;
    eng::Point getBlockPos(int index) const;
    cM32Block* createBlock(int type, int positionIndex, int index);
    const std::list<cM32Block*>& getLiveBlocks() const { return mBlocks; }

    // --- falling and refilling ---
    bool updateY(float dt, int column);
    bool IsSwaping(int column) const;
    bool isMoveY() const;
    bool isWillDead() const;
    int getDeadBlockByUnder(int cell) const;
    void moveDown(int column, float delay);
    void fillBlank(int column, float delay);
    void createBlocks(int column, int n, int p, float delay);
    void removeByDeadlist();

    // --- touch, swap and lines ---
    void checkTouch(const eng::Point& point, int mode);
    static bool IsAround(int a, int b);
    bool IsUnderSwap(int cell) const;
    bool IsSwaping() const;
    void SetTouchLock(int cell, float seconds);
    void swapBlock(int a, int b, bool check);
    void swapBlockEnd(eng::Node* node, int cell);
    void swapBlockEndNoCheck(eng::Node* node, int cell);
    void cancelSwap();
    int checkMoveResult(int cell, bool apply, std::vector<int>* h = nullptr, std::vector<int>* v = nullptr);
    int getLinkedCountHorizon(int cell, int type, std::vector<int>* list, cM32Block* const* board) const;
    int getLinkedCountVertical(int cell, int type, std::vector<int>* list, cM32Block* const* board) const;
    void killBlock(int origin, int length, const std::vector<int>& list, int kind);
    void createBombLine(int cell) { createBombAt(eM32_BOMB_LINE, cell); }
    void createBombCross(int cell) { createBombAt(eM32_BOMB_CROSS, cell); }
    void createBombLineY(int cell) { createBombAt(eM32_BOMB_LINEY, cell); }
    void createBombRainbow(int cell) { createBombAt(eM32_BOMB_RAINBOW, cell); }
    void create3Bomb(int cell) { createBombAt(eM32_BOMB_3, cell); }
    void setBombSquare(int cell);

    // --- blasts ---
    bool killbyBlock(cM32Block* block, int cmd, int sourceCell, float delay);
    void killSquare(int cell, float delay);
    void killRainbow(int cell);
    void killCross(int cell);
    void killVertical(int cell);
    void killHorizon(int cell);
    void playLineBombX(int cell);
    void playLineBombY(int cell);
    void hideEffRainbow(float dt);
    static void getAroundIndexSquare(int cell, std::vector<int>& list);
    static void getIndexHorizon(int cell, std::vector<int>& list);
    static void getIndexVerical(int cell, std::vector<int>& list);
    static void getIndexCross(int cell, std::vector<int>& list);
    void getIndexSameType(int type, std::vector<int>& list) const;
    int getTypeManyBlock() const;
    bool isBomb() const;
    bool killbyGameOver();

    // --- hint and reshuffle ---
    int checkHint(int cell, std::vector<int>* list);
    void showHint();
    void hideHint();
    bool IsHintVisible() const;
    static void getAroundIndexCross(int cell, std::vector<int>& list);
    int getBombIndex() const;
    bool checkShuffle();
    void shuffleBegin();
    void shuffle(float dt);

    // --- score, combo and fever ---
    void addScore(int cell, int bonus);
    void addCombo(int cell);
    void decCombo();
    void resetCombo();
    void setFeverState(int level, bool withEffects);
    bool IsFever() const { return mFeverLevel != 0; }
    int GetFeverState() const { return mFeverLevel; }
    void BeginFeverCheckTime(float seconds);
    void StopFeverCheckTime();
    void ResetFeverCheckTime(float dt);
    void playSoundMatch(int n);
    void playSound(int index);

    // --- effects ---
    void killEffect(int cell, float delay);
    void showScoreAndPosition(const eng::Point& point, int points, int multiplier, bool bonusFlag, float delay, int bonus);
    void showScore(const std::vector<int>& cells, int points, int multiplier, bool bonusFlag, float delay, int bonus);
    static const char* getSquareMatchAni(int type);
    void updateMatchEffects();

    // --- read by tests and the host's play hooks ---
    unsigned getScore() const { return mScore; }
    int getPerHit() const { return mPerHit; }
    int getMultiplier() const { return mMultiplier; }
    int getFeverGauge() const { return mFeverGauge; }
    int getFeverGaugeMax() const { return mFeverGaugeMax; }
    int getFeverBombCredits() const { return mFeverBombCredits; }
    float getComboTimer() const { return mComboTimer; }
    float getGaugeDecayTimer() const { return mGaugeDecayTimer; }
    float getHintTimer() const { return mHintTimer; }
    int getShuffleCount() const { return mShuffleCount; }
    int getLastBonusStep() const { return mLastBonusStep; }
    int getGameState() const { return mGameState; }
    int getStartZunkBonus() const { return mStartZunkBonus; }
    bool getZunkBonusFlag() const { return mZunkBonusFlag; }
    const cBalanceTable::sBalanceData& getBalance() const { return mBalance; }
    cM3EffectScore* getScoreEffect(int i) const { return i >= 0 && i < 5 ? mScoreEffects[i] : nullptr; }
    cM3Effect* getHintNode(int i) const { return i >= 0 && i < 7 ? mHintEffects[i] : nullptr; }
    bool hasCellEffect(int cell) const { return IsValidIndex(cell) && mCellEffects[cell]; }
    cM3Player* getPlayer() const { return mPlayer; }
    cM32BlockPool& getPool() { return *mPool; }
    const sM3Rules& getRules() const { return m_rules; }
    int getShieldCount() const { return mShieldCount; }
    // Replaces every block of the board with blocks of the given types (-1 leaves a hole),
    // each at rest in its cell: a fixed board for tests and scripted rounds.
    void setBoardTypes(const std::vector<int>& types);
    // A swap that makes a line now, as (from, to) cells, or (-1, -1): the first the hint
    // search finds. The host's scripted player drags along it.
    std::pair<int, int> findLineSwap();
    // Two empty nodes, "swap_from" and "swap_to", placed when the host asks
    // (cM32LayerHostAim.cpp; the round never does) on the cells of findLineSwap() while the
    // board rests and takes touches, or both on the bomb to tap when no swap makes a line: what
    // a scripted player aims at. Made at the first ask; otherwise they stay where they were.
    // Every live cat or bomb is named by its cell there too ("cell_13"). Returns the
    // "swap_from" hook.
    eng::Node* aimForHost();
    eng::Node* getBanner(bool bonus) const { return bonus ? mBonusNode.node : mShuffleNode.node; }

protected:
    void prepareRound();
    void fillPool(float dt);
    // A hidden effect put at its place among the layer's children now, its file built behind the
    // ready screen (fillPool) or at its first use.
    cM3Effect* makeEffect(const char* file, int z);
    // Builds up to `count` of the effects makeEffect left unbuilt; answers how many it built.
    int loadEffects(int count);
    // The cell's kill effect, made here at its first use if the fill behind the ready screen has
    // not made it yet.
    cM3Effect* cellEffect(int cell);
    // Builds a hidden banner (the reshuffle or the last bonus) unless the fill already made it.
    void buildBanner(sCCBINode& banner);
    // A bomb the bomb hint names and the hint search never moves.
    bool isHintBomb(const cM32Block* block) const {
        return m_rules.lineBombsAreHintBombs ? block->IsBombTouchKillType() : block->IsBombCross() || block->IsBombRainbow();
    }
    // The bonus of a clear: units times the bonus unit of the game's sM3Rules, held within an int.
    int bonusOf(int units) const;
    void createBombAt(int type, int cell);
    void killLine(int a, const std::vector<int>& area);
    void destroyBlockAll();
    void onFrame(float dt) { Update(dt); }
    void readyLater(float dt);
    void readyforgameLater(float dt) { readyforgame(dt); }
    void showSign(eng::Sprite* sprite, int next);
    void onSignDone(int next);
    bool boardStill() const;
    void loadScript();

    const sM3Rules& m_rules;
    eM3GameState mGameState = eM3_READY;
    cM32Block* mBoard[kCells];
    std::list<cM32Block*> mBlocks;   // one reference each (taken from the pool)
    std::set<cM32Block*> mDeadSet;
    int mNextBlockId = 0;
    eng::Point mOrigin;
    eng::Point mCellPos[kCells];
    cBalanceTable::sBalanceData mBalance;
    std::unique_ptr<cM32BlockPool> mPool;

    unsigned mScore = 0;
    int mPerHit = 0;
    int mMultiplier = 0;
    int mFeverLevel = 0;
    int mFeverGauge = 0;
    int mFeverGaugeMax = 0;
    int mFeverBombCredits = 0;
    int mFeverBombCount = 0;
    float mComboTimer = -1;
    float mGaugeDecayTimer = 0;
    int mMatchSoundCount = 0;
    int mStartZunkBonus = 0;
    bool mZunkBonusFlag = false;

    float mHintTimer = 0;
    int mShuffleCount = -1;
    cM32Block* mShadowBoard[kCells];
    int mTouchIndex = -1;
    int mTargetIndex = -1;
    eng::Point mTouchStart;
    int mStartRainbowCount = 0;
    int mShieldCount = 0;
    int mLastBonusStep = 0;
    float mLastBonusTimer = 0;
    int mLastCountBeats = 0;
    float mLastCountTimer = 0;
    bool mContinued = false;

    eng::Sprite* mReadySprite = nullptr;   // children
    eng::Sprite* mGoSprite = nullptr;
    sCCBINode mBgNode, mBonusNode, mShuffleNode;   // the banners: built behind the ready screen or at first use
    cM3Player* mPlayer = nullptr;          // child

    cM3Effect* mHintEffects[7];            // children
    cM3Effect* mCellEffects[kCells];
    cM3Effect* mRainbowEffects[20];
    cM3Effect* mLineXEffects[5];
    cM3Effect* mLineYEffects[5];
    cM3EffectScore* mScoreEffects[5];
    struct sMatchGroup {
        cM3Effect* effects[3] = {nullptr, nullptr, nullptr};
        int targetId = -1;
        float progress = 0;
        int next = 0;
    };
    sMatchGroup mMatchGroups[3];
    int mLineXRing = 0, mLineYRing = 0, mScoreRing = 0, mMatchRing = 0;
};

extern cM32Layer* g_M32Layer;
