#pragma once
// The sliding-block escape game (game type 35): small sliding-block puzzles one after another.
// The red block must leave the board to the right; every block slides only along its own axis,
// by the finger's travel, stopped by the other blocks and the walls, and settles into a cell when
// the finger lifts. A solved puzzle pays a bonus by the moves counted against its least number of
// moves, slides out to the left while the next slides in, and raises the combo; there is no miss.
// Fever levels 0 and 1 play 4 x 4 puzzles, levels 2 and 3 5 x 5 ones; level 3 ends after three
// solves. A rainbow hint block, placed on the first free cell (at once with the game's item, on
// every eighth puzzle, or after an idle while), clears the red block's row when touched; a puzzle
// solved with the timed hint pays the hint's small value only.
//
// The board, the puzzle layout and the drag live in ESGameLayer.cpp; the solve, the next puzzle,
// the hint and the per-frame update in ESGameLayerSolve.cpp.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/escape/ESPatternMaker.h"
#include "Classes/games/pattern/cPatternGameLayer.h"

#include <vector>

class ESBlock;
class cScoreFont;

namespace eng {
class LabelBMFont;
}

enum eES_GAME_STATE {
    ES_GAME_STATE_READY = 0,
    ES_GAME_STATE_GO,
    ES_GAME_STATE_START,
    ES_GAME_STATE_PLAY,
    ES_GAME_STATE_OVER
};

class ESGameLayer : public cPatternGameLayer {
public:
    static constexpr int kGameType = 35;
    static constexpr int kGameItem = 51;
    static constexpr int kSoundCount = 14;
    enum { kSndWhitehole = 5, kSndGoodJump = 6, kSndGood, kSndBestRecord, kSndClick, kSndBuy, kSndDragBonus, kSndDrop, kSndHint };
    static constexpr int kSmall = 4;
    static constexpr int kLarge = 5;
    static constexpr float kStep = 100;          // the most a block follows the finger in one event
    static constexpr float kNudge = 30;          // the release's push in the travel's way
    static constexpr float kSettle = 0.1f;
    static constexpr float kClickCooldown = 0.2f;
    static constexpr float kHintDelay = 0.5f;
    static constexpr float kStageHintTime = 10;
    static constexpr float kSlide = 500;
    static constexpr int kFreeHintEvery = 6;     // the clear count above which the next puzzle has a free hint

    ESGameLayer();
    ~ESGameLayer() override;

    // Board geometry: the centre of a cell of the n x n board.
    static eng::Point cellCentre(int n, int row, int col);
    static int boardSide(int level) { return level <= 1 ? kSmall : kLarge; }

    // --- the board and the drag ---
    void ResetStage();
    void LoadPatternData();
    eng::Point GetMapIndex(const eng::Point& p) const;
    void RefreshAllBlock();
    bool CheckTouch(const eng::Point& point) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    // A touch the system cut off ends the drag as a release does.
    void ccTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    // The drag step and the release at a point (the touch handlers' bodies).
    void dragTo(const eng::Point& location);
    void releaseDrag();

    // --- the solve, the next puzzle and the hint ---
    void SetBonusScore();
    void SlideRedBlock(int listIndex);
    void SlideFastRedBlock(int listIndex);
    void MakeDummy();
    void Correct();
    void AddCombo();
    void UpdateTimer(float dt) override;
    void UpdateEffSound(float dt);
    void SlideAllBlock();
    void ShowArrow();
    void FindHintBlock();
    void TouchHintBlock();

    void onShowTimePopup() override {}

    // --- state, for the tests ---
    ESPatternMaker& patterns() { return m_patternMaker; }
    const ESPattern* getCurPattern() const { return m_curPattern; }
    void setCurPattern(const ESPattern* p) { m_curPattern = p; }
    const std::vector<ESBlock*>& blocks() const { return m_blockList; }
    const std::vector<ESBlock*>& dummies() const { return m_dummyList; }
    ESBlock* cell4(int r, int c) const { return m_cellBlock4[r][c]; }
    ESBlock* cell5(int r, int c) const { return m_cellBlock5[r][c]; }
    ESBlock* cell(int r, int c) const;
    ESBlock* redBlock() const;
    const sCCBINode& arrowNode() const { return m_arrowNode; }
    const sCCBINode& pointNode() const { return m_pointNode; }
    const sCCBINode& bgNode() const { return m_bgNode; }
    int getRedLineIndex() const { return m_redLineIndex; }
    int getRedRow() const { return m_redLineIndex >= kSmall ? m_redLineIndex - kSmall : m_redLineIndex; }
    bool isDragging() const { return m_dragging; }
    int getDragType() const { return m_dragType; }
    int getMoveCount() const { return m_moveCount; }
    bool isMoveRight() const { return m_moveRight; }
    bool isMoveDown() const { return m_moveDown; }
    bool isSliding() const { return m_sliding; }
    bool isNextStage() const { return m_nextStage; }
    int getBonusScore() const { return m_bonusScore; }
    float getIdleTime() const { return m_idleTime; }
    float getStageTime() const { return m_stageTime; }
    bool isHintTimeChecked() const { return m_hintTimeChecked; }
    bool isHintPlaced() const { return m_hintPlaced; }
    bool isHintTouched() const { return m_hintTouched; }
    bool isHintPending() const { return m_hintPending; }
    int getItemHintCount() const { return m_itemHintCount; }
    int getClearCount() const { return m_clearCount; }
    bool isFreeHint() const { return m_freeHint; }
    bool isClickCooldown() const { return m_clickCooldown; }
    int getFeverClearCount() const { return m_feverClearCount; }
    float getBonusTime() const { return m_bonusTime; }
    const eng::Point& getScorePos() const { return m_scorePos; }
    int getSolvedCount() const { return m_solvedCount; }
    // Names, when the host asks (ESGameLayerHostAim.cpp; the round never does), the next block
    // of a shortest way out for a scripted player: by the way and the travel in points it slides
    // ("es_right_220"), the red block "es_exit" once its way is clear, a one-cell block
    // "es_use_hint" when only it stands in the way; the others by their kind ("es_block",
    // "es_single", "es_hint"), the copies of the last board "es_old", the exit arrow "es_arrow".
    bool aimForHost();
    const char* getClassName() const override { return "ESGameLayer"; }

protected:
    void buildStage() override;
    bool touchGateOpen() const override { return !m_hintPending && !m_dragging && !m_sliding; }
    bool canPlay() const override { return m_patternMaker.isValid(); }
    void useGameItem() override;
    void placeSigns() override;
    void beforeOverState() override;
    void onStartState() override { ShowArrow(); }
    void extendBefore() override;
    void extendAfter() override;
    void showPoints(const sPatternHit& hit, int points, int mult) override;
    int extraPoints(const sPatternHit&) const override { return m_bonusScore; }

private:
    int level() const { return m_feverState; }
    int side() const { return boardSide(m_feverState); }
    // The limits of a block type's first cell along its axis on the board in play.
    float lowLimit(const ESBlock* b) const;
    float highLimit(const ESBlock* b) const;
    float exitLine() const;
    float exitRowY() const;
    void clearBlocks(std::vector<ESBlock*>& list);
    ESBlock* makeBlock(int value, int row, int col);
    void solve(int listIndex, bool fast);
    void onHintTouched(ESBlock* hint);

    sCCBINode m_bgNode;
    sCCBINode m_arrowNode;
    sCCBINode m_pointNode;
    eng::LabelBMFont* m_pointStepLabel = nullptr;
    eng::LabelBMFont* m_pointMagLabel = nullptr;
    eng::LabelBMFont* m_pointBonusLabel = nullptr;
    cScoreFont* m_scoreFont = nullptr;
    ESBlock* m_cellBlock4[kSmall][kSmall] = {};
    ESBlock* m_cellBlock5[kLarge][kLarge] = {};
    bool m_built = false;

    ESPatternMaker m_patternMaker;
    const ESPattern* m_curPattern = nullptr;
    std::vector<ESBlock*> m_blockList;   // children of the layer, held here too
    std::vector<ESBlock*> m_dummyList;   // the same
    eng::Point m_scorePos;
    int m_redLineIndex = 0;
    int m_nextBlockIndex = 0;

    bool m_dragging = false;
    int m_dragType = 0;
    int m_dragListIndex = 0;
    int m_dragBlockIndex = 0;
    eng::Point m_touchPos;
    eng::Point m_dragStartIndex;
    bool m_moveRight = false;
    bool m_moveDown = false;
    int m_moveCount = 0;

    bool m_sliding = false;
    bool m_nextStage = false;
    int m_bonusScore = 0;
    float m_idleTime = 0;
    float m_stageTime = 0;
    bool m_hintTimeChecked = false;
    bool m_hintPlaced = false;
    bool m_hintTouched = false;
    bool m_hintPending = false;
    float m_hintDelay = 0;
    int m_itemHintCount = 6;
    int m_clearCount = 0;
    bool m_freeHint = false;
    bool m_clickCooldown = false;
    float m_clickTime = 0;
    int m_feverClearCount = 0;
    float m_bonusTime = 0;
    int m_solvedCount = 0;
};
