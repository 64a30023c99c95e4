#pragma once
// The connect puzzle (game type 40): square boards of picture tiles cleared in pairs joined by a
// route of at most two turns through empty cells. A cleared board slides out and the next slides
// in until the clock runs out; pairs climb a combo that never breaks and a fever gauge whose
// level picks the next board's size and pattern set and the points multiplier.
//
// The layer's parts: the round (cSzechwanLayer.cpp), board making, routes and the reshuffle
// (cSzechwanLayerBoard.cpp), touch play, bombs, hints and score (cSzechwanLayerPlay.cpp).
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cBalanceTable.h"
#include "games/connect/cSzechwanBlockPool.h"
#include "games/connect/cSzechwanNodeMaker.h"
#include "games/connect/cSzechwanTypes.h"

#include "engine/node/Layer.h"

#include <vector>

namespace eng {
class Sprite;
}
class cScoreFont;
class cSzechwanBlock;
class cSzechwanEffect;
class cSzechwanLineSet;

class cSzechwanLayer : public eng::Layer, public cGameTimer {
public:
    static constexpr int kGameType = 40;
    static constexpr int kMaxCells = 49;
    static constexpr int kSoundCount = 22;
    static constexpr int kStepCap = 3000;
    static constexpr float kHintDelay = 2.5f;
    static constexpr float kTopFeverTime = 5.0f;
    // Bounds of the loops that draw random cells or reshuffle until a pair is joinable.
    static constexpr int kRetryCap = 400;

    struct sTouch {
        int first = -1;
        int second = -1;
        eng::Point point;
        eSZECHWAN_BLOCK_KIND kind = SZECHWAN_BLOCK_NONE;
        void Reset() { first = second = -1, kind = SZECHWAN_BLOCK_NONE; }
        void Set(int a, int b, eSZECHWAN_BLOCK_KIND k) { first = a, second = b, kind = k; }
    };
    struct sPreBombScoreValue {
        int step = 0;
        int combo = 0;
        int feverLevel = 0;
        void Reset() { step = combo = feverLevel = 0; }
        void Set(int s, int c, int f) { step = s, combo = c, feverLevel = f; }
    };
    struct sMakeMapData {
        bool bonusStage = false;
        int bonusBlock = 0;
        int overlap = 0;
        int jamCount = 0;
        int jamMax = 0;
        int patternIndex = 0;
        int setIndex = 8;
        void Clear() { *this = sMakeMapData(); }
    };

    static cSzechwanLayer* create();
    cSzechwanLayer();
    ~cSzechwanLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // --- the round ---
    void ResetStage();
    void onStartReady() override;
    void Ready();
    void SetGameState(int state);
    void SetGameStateBySender(eng::Node* node, void* state);
    void Update(float dt);
    void SetNextPhrase(float dt);
    void SetCurrentPhrase(float dt);
    void onChangeStage(eng::Node* node);
    void ReturnRestoreAndRemoveChild(eng::Node* node, void* holderIndex);
    void MoveAllBlock_ToShapeForRestore();
    void DestroyBlockAll();
    void onGameExtended() override;
    void onTimeUp(float dt) override;
    void GameOver() { SetGameState(SZECHWAN_STATE_GAMEOVER); }
    bool IsGameOver() const { return m_gameState == SZECHWAN_STATE_GAMEOVER; }
    eng::Size SetBlockSize();
    float GetX(int cell) const;
    float GetY(int cell) const;
    static float GetObjScale() { return m_fsticObjScale; }
    void PlayBGM();
    void PlaySound(int index, int value);
    void GoLobby() { ResetStage(); }
    void ResetGame() {}
    bool IsClearTotalBlock() const { return m_remainBlock < m_limitBlock && m_remainBlock <= 0; }
    void StopSound(int index);
    void PlaySoundCount();

    // --- board making ---
    bool IsCurrentBonusStage();
    bool IsCurrentBonusBlock() const;
    void MakeGameMap(int holder);
    int Find_SuccessiveTypeFriend(int cell) const;
    bool IsNodeType_Successive(int cell) const;
    bool IsUsable_SuccessiveType(int cell) const;
    cSzechwanBlock* BorrowBlock(int cell, eSZECHWAN_BLOCK_KIND kind);
    void RandomShuffle_MapMake();
    void RandomShuffle_TypeEach(int patternKind);
    void SwapIndex(int a, int b);
    void MapCustom_SetBlock();
    void RemodelBlock(int cell);
    void LightRemodelBlock(int cell);
    int RandomBlockIndex(bool breakable, bool activeOnly, int exclude);
    int RandomBlockIndex_Break();
    int RandomBlockIndex_NoBreak();
    int RandomBlockIndex_EqualType(int exclude, int kind);
    void Erase_BreakBlock(int cell, bool* erased = nullptr);
    void Erase_NoBreakBlock(int cell);
    bool IsBreakType(const cSzechwanBlock* block) const;

    // --- routes and the reshuffle ---
    bool FindPath(int cell, int target, int dir, int turns, bool record);
    // A fresh search from a to b that keeps the shortest route in the best path.
    bool findRoute(int a, int b);
    bool CheckBreakMap();
    void ReShuffle();
    void ShuffleUpdate(float dt);
    void RandomShuffle_NoMatter();
    void SetBlockVector();
    void SetAllBlockZOrder();

    // --- touch play ---
    void onTouchEvent(const eng::Point& point);
    void SuccessBlockBreak(int first, int second, bool withCombo);
    void onBomb(int kind);
    bool FindSacrificeBlockIndex();
    void SetLineset(int kind, bool isHint);
    void ClearHint();

    // --- score, combo and fever ---
    void AddCombo(cSzechwanBlock* block);
    void AddScore(cSzechwanBlock* block);
    void AddScore(int count);
    void SetFeverState(int level, bool withSound);
    bool IsFever() const { return m_feverLevel != 0; }
    int GetFeverState() const { return m_feverLevel; }
    void ResetCombo();
    // Points of the bomb's extra pairs; the count they clear for `remain` tiles.
    static int bombPairCount(int remain);

    // --- state, for the tests and the benchmark ---
    unsigned getScore() const { return m_score; }
    int getComboCount() const { return m_comboCount; }
    int getFeverGauge() const { return m_feverGauge; }
    int getFeverTarget() const { return m_feverTarget; }
    int getScoreStep() const { return m_scoreStep; }
    int getStartBonus() const { return m_startBonus; }
    int getGameState() const { return m_gameState; }
    int getPhrase() const { return m_phrase; }
    int getBoardSize() const { return m_boardSize; }
    int getRemainBlock() const { return m_remainBlock; }
    int getJoinableCount() const { return m_joinableCount; }
    int getStageCount() const { return m_stageCount; }
    int getClearedBoards() const { return m_clearedBoards; }
    int getBonusStageCount() const { return m_bonusStageCount; }
    bool isHintShown() const { return m_hintShown; }
    bool isShuffling() const { return m_shuffling; }
    float getFeverTimer() const { return m_feverTimer; }
    const sTouch& getTouch() const { return m_touch; }
    const sTouch& getHintTouch() const { return m_hintTouch; }
    const sMakeMapData& getMakeMapData() const { return m_makeMapData; }
    const std::vector<int>& getBestPath() const { return m_bestPath; }
    const std::vector<int>& getBreakList() const { return m_breakList; }
    const std::vector<int>& getNoBreakList() const { return m_noBreakList; }
    cSzechwanBlock* getCell(int cell) const { return cell >= 0 && cell < kMaxCells ? m_cells[cell] : nullptr; }
    cSzechwanLineSet* getLineSet() const { return m_lineSet; }
    cSzechwanNodeMaker& getNodeMaker() { return m_nodeMaker; }
    cSzechwanBlockPool& getBlockPool() { return m_blockPool; }
    cBalanceTable::sBalanceData& getBalance() { return m_balance; }
    eng::Layer* getHolder(int i) const { return m_holders[i]; }
    // Lays a fixed board on the current holder in place of a made one: kinds row by row.
    void layBoard(int n, const std::vector<int>& kinds);

    const char* getClassName() const override { return "cSzechwanLayer"; }

    static float m_fsticObjScale;

private:
    void readyforgameStep(float dt);
    int Find_SuccessiveTypeFriendIn(const sSzechwanNodeSet& pattern, int cell) const;
    void addLineSets(int holder);
    void setScaleForBoard();
    void rebuildBoard();

    unsigned m_score = 0;
    int m_comboCount = 0;
    int m_feverGauge = 0;
    int m_feverTarget = 0;
    int m_feverLevel = 0;
    int m_bonusStageCount = 0;
    int m_startBonus = 0;
    int m_scoreStep = 0;
    cBalanceTable::sBalanceData m_balance;
    sCCBINode m_bg;
    eng::Sprite* m_readySprite = nullptr;
    eng::Sprite* m_goSprite = nullptr;
    eng::Layer* m_holders[2] = {nullptr, nullptr};
    int m_gameState = SZECHWAN_STATE_READY;
    int m_phrase = 0;
    eng::Size m_blockSize;
    int m_remainBlock = 0;
    int m_joinableCount = 0;
    int m_limitBlock = 0;
    int m_scoreFontIndex = 0;
    float m_feverTimer = 0;
    sPreBombScoreValue m_preBombScore;
    sTouch m_touch;
    int m_boardSize = 5;
    int m_stageCount = 0;
    cSzechwanNodeMaker m_nodeMaker;
    sMakeMapData m_makeMapData;
    std::vector<int> m_kindList;
    std::vector<int> m_breakList;
    size_t m_breakCursor = 0;
    std::vector<int> m_noBreakList;
    size_t m_noBreakCursor = 0;
    cSzechwanBlockPool m_blockPool;
    cSzechwanBlock* m_cells[kMaxCells] = {};
    cSzechwanBlock* m_prevCells[kMaxCells] = {};
    cSzechwanLineSet* m_lineSet = nullptr;
    cSzechwanLineSet* m_hintLineSet = nullptr;
    bool m_pathFound = false;
    sTouch m_hintTouch;
    std::vector<int> m_path;
    std::vector<int> m_bestPath;
    bool m_hintShown = false;
    float m_hintTimer = kHintDelay;
    int m_clearedBoards = 0;
    cSzechwanEffect* m_shuffleEffect = nullptr;
    cSzechwanEffect* m_clearEffect = nullptr;
    cScoreFont* m_scoreFonts[4] = {};
    bool m_lastCountPlayed = false;
    int m_pairSoundIndex = 0;
    unsigned m_effectIds[kSoundCount] = {};
    // Ticks of the running reshuffle; a member so every round starts from 0.
    int m_shuffleTicks = 0;
    bool m_shuffling = false;
    int m_rebuilds = 0;
    bool m_entered = false;
    sSzechwanNodeSet m_currentPattern;   // the pattern of the board in play
};
