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
    // Makes the ready and go cues and preloads the sounds; the round itself is built at the
    // first onEnter (the balance row, the background, the patterns, the tile pool).
    bool init() override;
    void onEnter() override;
    // Hands every tile back to the pool (let go a few a frame) and unloads the sounds.
    void onExit() override;
    void registerWithTouchDispatcher() override;
    // A touch picks or joins tiles where it goes down, moves and lifts (onTouchEvent); none is
    // claimed. While a tutorial page shows, the touch closes it.
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // --- the round ---
    // A fresh round: score, combo, fever, clock, holders and effects back to their start, then
    // the ready sequence scheduled.
    void ResetStage();
    // The HUD's start: the item effects taken, the first board laid, then the tutorial or Ready.
    void onStartReady() override;
    // Shows "ready"; its timeline leads through "go" to play (SetGameState).
    void Ready();
    // Enters a state (SZECHWAN_STATE_*): the ready and go cues each lead to the next state, start
    // turns on the frame, music and touches and enters play, game over hands the score to the HUD.
    void SetGameState(int state);
    // SetGameState from a cue's timeline, the state carried in the pointer.
    void SetGameStateBySender(eng::Node* node, void* state);
    // The frame during play: the top fever level's time, the hint after kHintDelay quiet
    // seconds, the clock.
    void Update(float dt);
    // Moves the board's phase on (laid, in play, cleared): into play, or from a cleared board
    // through the clear effect to the next board.
    void SetNextPhrase(float dt);
    // Lays the next board on the other holder and slides it in while the one in play slides out
    // (in play or cleared, it moves the phase on instead).
    void SetCurrentPhrase(float dt);
    // The new board has slid in: it is in play.
    void onChangeStage(eng::Node* node);
    // The old board has slid out: its tiles go back to the pool and its holder is emptied.
    void ReturnRestoreAndRemoveChild(eng::Node* node, void* holderIndex);
    // The board in play becomes the one sliding out (a board still sliding out goes back to the
    // pool at once).
    void MoveAllBlock_ToShapeForRestore();
    // Takes both boards' tiles off and hands them back to the pool.
    void DestroyBlockAll();
    // Bought time: the top fever level, a new board, ready and go again.
    void onGameExtended() override;
    void onTimeUp(float dt) override;
    void GameOver() { SetGameState(SZECHWAN_STATE_GAMEOVER); }
    bool IsGameOver() const { return m_gameState == SZECHWAN_STATE_GAMEOVER; }
    // A tile's size at the board's scale, kept for the positions and returned.
    eng::Size SetBlockSize();
    // The centre of a cell of the board in play, in the layer's points.
    float GetX(int cell) const;
    float GetY(int cell) const;
    // The tiles' scale for the board in play (1.38, 1.14 or 1 for 5, 6 or 7 a side).
    static float GetObjScale() { return m_fsticObjScale; }
    void PlayBGM();
    // Plays effect `index` of the round's sound table and keeps its id for StopSound.
    void PlaySound(int index, int value);
    void GoLobby() { ResetStage(); }
    void ResetGame() {}
    // The board has no tile left to clear.
    bool IsClearTotalBlock() const { return m_remainBlock < m_limitBlock && m_remainBlock <= 0; }
    void StopSound(int index);
    // The last seconds' sound, once a round, the music stopped for it.
    void PlaySoundCount();

    // --- board making ---
    // Whether the next board is a bonus board: one the item of effect 60 still owes (taking it)
    // or every fifth cleared board.
    bool IsCurrentBonusStage();
    // Whether the next board carries a bomb pair: every third cleared board.
    bool IsCurrentBonusBlock() const;
    // Lays a board on that holder from a pattern of the set the fever level and the bonus pick
    // (a broken one replaced by the built-in pattern of its size): the pairs, the overlaps, the
    // bomb pair, jams and empty cells, and the cell lists.
    void MakeGameMap(int holder);
    // The free cell of the current pattern's successive kind next to this one, or -1.
    int Find_SuccessiveTypeFriend(int cell) const;
    bool IsNodeType_Successive(int cell) const;
    // A successive cell of the pattern with no tile yet.
    bool IsUsable_SuccessiveType(int cell) const;
    // A tile of that kind from the pool, put at the cell of the board in play (a cell off the
    // board keeps none); nullptr when the pool has none.
    cSzechwanBlock* BorrowBlock(int cell, eSZECHWAN_BLOCK_KIND kind);
    // Mixes a newly made board: its normal tiles among themselves, its jams and empty cells among
    // themselves; the successive pairs stay together.
    void RandomShuffle_MapMake();
    void RandomShuffle_TypeEach(int patternKind);
    // Swaps the tiles of two cells (no move on screen; cells off the board do nothing).
    void SwapIndex(int a, int b);
    // Every tile of the board made up for its cell: kind, place, anchor, size.
    void MapCustom_SetBlock();
    void RemodelBlock(int cell);
    // Only the cell index and the place, for a tile moved by a reshuffle.
    void LightRemodelBlock(int cell);
    // A random cell of the breakable list (or of the other one), not `exclude`; with activeOnly
    // not a cleared tile. -1 when the list has none that fits.
    int RandomBlockIndex(bool breakable, bool activeOnly, int exclude);
    int RandomBlockIndex_Break();
    int RandomBlockIndex_NoBreak();
    // A random breakable cell other than `exclude` whose tile is of that kind, or -1.
    int RandomBlockIndex_EqualType(int exclude, int kind);
    // Takes the cell off the breakable list (`erased` says whether it was on it).
    void Erase_BreakBlock(int cell, bool* erased = nullptr);
    void Erase_NoBreakBlock(int cell);
    // A picture tile or a bomb: a tile a pair can clear.
    bool IsBreakType(const cSzechwanBlock* block) const;

    // --- routes and the reshuffle ---
    // The route search from `cell` to `target` through cleared and empty cells with at most two
    // turns, going on in direction `dir` with `turns` so far (SZECHWAN_DIR_NONE starts a search);
    // with `record` the shortest route found is kept in the best path. True when one is found.
    bool FindPath(int cell, int target, int dir, int turns, bool record);
    // A fresh search from a to b that keeps the shortest route in the best path.
    bool findRoute(int a, int b);
    // Counts the pairs that can join now and marks their tiles; true for two or more.
    bool CheckBreakMap();
    // With fewer than two joinable pairs (and tiles left), starts the reshuffle: touches and the
    // frame wait while the tiles mix for a few ticks.
    void ReShuffle();
    // A tick of the reshuffle; the last mixes until a pair joins (bounded), and when none does
    // the board is made again from another pattern.
    void ShuffleUpdate(float dt);
    // Mixes every tile of the board, moved to its new cell at once.
    void RandomShuffle_NoMatter();
    // The breakable and other cell lists made anew from the board.
    void SetBlockVector();
    // Draw order by cell, so lower rows are drawn over upper ones.
    void SetAllBlockZOrder();

    // --- touch play ---
    // A touch at that point during play: picks a tile, or with a second tile of the same kind
    // joins the pair (a bomb pair always), else both shake; then the board reshuffles if needed
    // or, cleared, moves on.
    void onTouchEvent(const eng::Point& point);
    // Clears the two cells' tiles (with the combo, the pair sound and score when `withCombo`).
    void SuccessBlockBreak(int first, int second, bool withCombo);
    // A bomb pair blows away bombPairCount random pairs and scores them as one act.
    void onBomb(int kind);
    // Picks two random tiles of one kind into the touch for the bomb (no route needed); false when
    // no such pair is left.
    bool FindSacrificeBlockIndex();
    // Starts the pair's line running, or with isHint picks a joinable pair and shows the hint.
    void SetLineset(int kind, bool isHint);
    // Takes the hint away and restarts its delay.
    void ClearHint();

    // --- score, combo and fever ---
    // A pair: the combo, its points at the block, and the fever gauge (a full gauge raises the
    // level).
    void AddCombo(cSzechwanBlock* block);
    // The pair's points: the step grown by the balance row (the start item's bonus on the first),
    // times the fever multiplier, shown at the block.
    void AddScore(cSzechwanBlock* block);
    // The bomb's extra pairs: `count` pairs at the step, combo and fever the bomb was touched at.
    void AddScore(int count);
    // Sets the fever level (0 to 3): its gauge target, the top level's time, the HUD's look.
    void SetFeverState(int level, bool withSound);
    bool IsFever() const { return m_feverLevel != 0; }
    int GetFeverState() const { return m_feverLevel; }
    // Breaks the combo: the step, the gauge, the cleared boards' count and the fever back to 0.
    void ResetCombo();
    // The extra pairs a bomb clears with `remain` tiles left: a quarter of them rounded, at least
    // 3, at most every pair left.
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

    // Score, combo and fever.
    unsigned m_score = 0;             // the round's score so far
    int m_comboCount = 0;             // pairs in a row since the last break of the combo
    int m_feverGauge = 0;             // the fever gauge's fill, counted in pairs toward m_feverTarget
    int m_feverTarget = 0;            // the fill that raises the fever level (per level, kTargets)
    int m_feverLevel = 0;             // 0 none, 1 to 3; it also sets the next board's size
    int m_bonusStageCount = 0;        // bonus boards still owed by the item of effect 60 (2 when owned)
    int m_startBonus = 0;             // the start item's points added to each step: (zunk - 1) x 100
    int m_scoreStep = 0;              // points of the next pair before the fever multiplier, up to kStepCap
    cBalanceTable::sBalanceData m_balance;   // the balance row of this game type
    sPreBombScoreValue m_preBombScore;       // step, combo and fever as they stood when a bomb was touched

    // The scene: background, cues and the two boards.
    sCCBINode m_bg;                   // the background scene file with its animation manager
    eng::Sprite* m_readySprite = nullptr;   // the "ready" cue of the round's start
    eng::Sprite* m_goSprite = nullptr;      // the "go" cue
    eng::Layer* m_holders[2] = {nullptr, nullptr};   // two boards: the new one comes in while the old slides out
    int m_gameState = SZECHWAN_STATE_READY;   // ready, go, start, play, game over (SZECHWAN_STATE_*)
    int m_phrase = 0;                 // the board's phase: 0 being laid, 1 in play, 2 cleared (the clear effect)
    eng::Size m_blockSize;            // a tile's size at the board's scale (58 x 68 x m_fsticObjScale)

    // The board in play.
    int m_remainBlock = 0;            // tiles left on the board; 0 clears it
    int m_joinableCount = 0;          // pairs that can join now (the last CheckBreakMap); the hint needs 2
    int m_limitBlock = 0;             // the level's tile allowance (8, 12, 16, 16), less two a cleared pair
    int m_scoreFontIndex = 0;         // which of the four score labels shows the next points
    float m_feverTimer = 0;           // time left of the top fever level (kTopFeverTime), then back to 0
    sTouch m_touch;                   // the player's first touched tile, waiting for its partner
    int m_boardSize = 5;              // tiles a side: 5, 6, 6, 7 by fever level
    int m_stageCount = 0;             // boards laid this round; its parity picks the holder
    cSzechwanNodeMaker m_nodeMaker;   // the board patterns from the game data
    sMakeMapData m_makeMapData;       // how the next board is made: bonus board, bomb, pattern, jams
    std::vector<int> m_kindList;      // tile kinds 1 to 16, shuffled for each board
    std::vector<int> m_breakList;     // cells of breakable tiles, in a shuffled order for random picks
    size_t m_breakCursor = 0;         // where the next random breakable pick walks on from
    std::vector<int> m_noBreakList;   // cells of jams, empty cells and cleared tiles
    size_t m_noBreakCursor = 0;       // where the next random unbreakable pick walks on from
    cSzechwanBlockPool m_blockPool;   // every tile of the round, handed out and taken back
    cSzechwanBlock* m_cells[kMaxCells] = {};       // the board in play, by cell, null where none
    cSzechwanBlock* m_prevCells[kMaxCells] = {};   // the board sliding out, back to the pool when gone
    cSzechwanLineSet* m_lineSet = nullptr;        // the joining line a pair shows
    cSzechwanLineSet* m_hintLineSet = nullptr;    // the hint's line

    // Routes and the hint.
    bool m_pathFound = false;         // the last FindPath reached its target
    sTouch m_hintTouch;               // the pair the hint shows
    std::vector<int> m_path;          // the route FindPath is walking
    std::vector<int> m_bestPath;      // the shortest route found so far (the joining line's)
    bool m_hintShown = false;         // a hint shows now
    float m_hintTimer = kHintDelay;   // time without a pair before the hint shows
    int m_clearedBoards = 0;          // boards cleared this round: every 5th a bonus board, every 3rd a bomb

    // Effects and sounds.
    cSzechwanEffect* m_shuffleEffect = nullptr;   // "game_ccb/block_shuffle.ccbi", over a reshuffle
    cSzechwanEffect* m_clearEffect = nullptr;     // "game_ccb/flow_eff_clear.ccbi", over a cleared board
    cScoreFont* m_scoreFonts[4] = {};             // the score labels, used in turn
    bool m_lastCountPlayed = false;   // the last-seconds sound has started
    int m_pairSoundIndex = 0;         // the next of the eight pair sounds (effects 13 to 20)
    unsigned m_effectIds[kSoundCount] = {};   // the id of each effect's last play, to stop it

    // Round bookkeeping.
    int m_shuffleTicks = 0;           // ticks of the running reshuffle; a member so every round starts from 0
    bool m_shuffling = false;         // a reshuffle runs; touches wait
    int m_rebuilds = 0;               // boards rebuilt in a row because none could be made joinable
    bool m_entered = false;           // onEnter has built the round (the pause popup's scene changes must not again)
    sSzechwanNodeSet m_currentPattern;   // the pattern of the board in play
};
