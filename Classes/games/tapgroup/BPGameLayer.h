#pragma once
// The tap-group match game (game type 14): a board of 6 columns by 7 rows of cats in five
// colours. A tap takes the touched cat's connected same-coloured group when it holds 3 or more
// (a smaller group is a miss); the cats above fall into the gaps and new ones drop in from above
// the board. Each change of fever level drops in a special block with the refill, a rainbow
// and an align block in turn: the rainbow takes every cat of the colour most present, the align
// block lays one of the data file's patterns around the specials (no points, no combo). When
// the minute is up, the specials left on the board go off one by one (rainbows, then 5 x 5
// squares around the align blocks) before the round ends.
//
// The board keeps matches: the first board of a round gets premade groups, and after every
// detonation a lone cat is recoloured when the board holds few groups.
//
// Files: BPGameLayer.cpp (round and scoring), BPGameLayerBoard.cpp (taps, falls, refill, align
// board), BPGameLayerAssist.cpp (first board, board analysis, recolouring).
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/boardshell/cBoardGameLayer.h"
#include "Classes/games/tapgroup/BPBlockMgr.h"

#include <vector>

class BPBlock;
class BPEffect;
class BPPlayer;
class BPScore;

class BPGameLayer : public cBoardGameLayer {
public:
    static constexpr int kGameType = 14;
    static constexpr int kColumns = 6;
    static constexpr int kPoolFillPerFrame = 4;   // 110 blocks well within the ready screen
    static constexpr int kCellFillPerFrame = 2;   // the cells' bursts and score pop-ups
    static constexpr int kHiddenParts = 3;        // the bonus banner, the touch effect, the cat
    static constexpr int kRows = 7;
    static constexpr int kCells = kColumns * kRows;
    static constexpr float kCellSize = 80.0f;
    static constexpr float kBoardBottom = 90.0f;
    static constexpr float kTouchBottom = 84.0f;
    static constexpr float kTouchTop = 644.0f;
    static constexpr float kDropStart = 690.0f;
    static constexpr int kAlignItemEffect = 27;
    static constexpr int kDefaultRainbowBonus = 7000;
    static constexpr int kBonusSquare = 5;

    enum Sound {
        kSndPang01 = 0, kSndPang02, kSndPang03, kSndPang04, kSndFever, kSndSuperFever, kSndHyperFever,
        kSndRainbowDrop, kSndBomb, kSndAlignDrop, kSndAlignTap, kSndBonus, kSndMiss, kSndReady, kSndGo,
        kSndGameOver, kSoundCount
    };
    // What a tap took, for the touch effect's look.
    enum TapKind { kTapColour = 0, kTapAlign = 1, kTapRainbow = 2 };
    // Search marks of a cell.
    enum { kUnvisited = 0, kLooked = 1, kTaken = 2 };

    struct sAlignData {
        int type[kColumns][kRows] = {};
    };
    struct sChangeData {
        eng::Point cell;
        int type = 0;
        int count = 0;
        bool operator<(const sChangeData& other) const { return count < other.count; }
    };
    typedef std::vector<BPBlock*> BlockList;
    typedef std::vector<eng::Point> CellList;

    static BPGameLayer* create();
    // Whether the bytes are a data file the round can play by: a JSON object whose falls take
    // no negative time (the item screen asks before the round is paid for).
    static bool isUsableScript(const unsigned char* bytes, size_t size);
    BPGameLayer();
    ~BPGameLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    const char* getClassName() const override { return "BPGameLayer"; }
    // Names, when the host asks (BPGameLayerHostAim.cpp; the round never does), the board's cats
    // by what a player sees: a takeable group, a lone cat, a special.
    bool aimForHost();

    // --- the round (BPGameLayer.cpp) ---
    void resetStage();
    void onStartReady() override;
    void start() override;
    void Update(float dt) override;
    void updateTime(float dt) override;
    void onLastCount(float dt) override;
    void onTimeUp(float dt) override;
    void onShowTimePopup() override;
    void onGameExtended() override;
    void calcScore(int count, bool rainbow);
    void getSpecialList();
    void setBlockBonus();
    void frameBlockBonus(float dt);
    void getSquareList(BlockList& list, int x, int y, int size);

    // --- the board (BPGameLayerBoard.cpp) ---
    void processTouch(eng::Touch* touch) override;
    bool touchBlock(int x, int y, int& kind);
    void getNearBlock(int x, int y, int type, BlockList& list);
    bool canSearch(int x, int y) const;
    void checkNearBlock(int x, int y, int type, BlockList& list, bool takeFirst);
    bool canCheck(int x, int y) const;
    void getMostList(BlockList& list);
    bool isEmpty(int x, int y) const;
    void setDetonateFromList(const BlockList& list);
    void setGreyFromList(const BlockList& list);
    void clearSearch(bool take);
    void frameDetonate();
    void frameBoard();
    void fillLine(int x, int count);
    void createAlignBoard();
    void addAlignData(const Json::Value& entry);
    void destroyBlock(BPBlock* block);
    void clearBoard();
    void pushBlocksToMgr();
    void pushBlocksToMgr_Color();
    // A pooled block of the type reset into cell (x, y) at z 1, placed at `from` (the cell's
    // centre when null); null (the cell stays empty) for a type the pool does not make.
    BPBlock* putBlock(int x, int y, int type, const eng::Point* from);
    static eng::Point cellCentre(int x, int y) { return eng::Point(kCellSize * x + 40, kCellSize * y + 130); }

    // --- the assists (BPGameLayerAssist.cpp) ---
    void createBoard(int premade);
    // The premade matches of the first board: up to `premade` lone cats recoloured.
    void makePremade(int premade);
    void frameBlock();
    void getChangeData(const CellList& cells, std::vector<sChangeData>& out, int extra);
    void changeBlockType(const eng::Point& cell, int type);

    // --- the cell nodes and the pool ---
    void createBase();
    // Takes the cells' effects and labels off the board; `later` (the round's exit) ends them a
    // few a frame from this frame's end on (cPoolRelease), otherwise at once.
    void destroyBase(bool later);
    void createCache();
    void destroyCache();

    // --- state, for the tests ---
    BPBlock* getBlock(int x, int y) const { return onBoard(x, y) ? m_board[x][y] : nullptr; }
    int getVisit(int x, int y) const { return onBoard(x, y) ? m_visit[x][y] : -1; }
    const BlockList& getDetonateList() const { return m_detonateList; }
    const BlockList& getSpecialBlocks() const { return m_specialList; }
    BPEffect* getEffect(int x, int y) const { return onBoard(x, y) ? m_effects[x][y] : nullptr; }
    BPScore* getScorePopup(int x, int y) const { return onBoard(x, y) ? m_scores[x][y] : nullptr; }
    BPPlayer* getPlayer() const { return m_player; }
    BPBlockMgr& pool() { return m_pool; }
    const sCCBINode& getBackground() const { return m_background; }
    const sCCBINode& getBonusBanner() const { return m_bonusBanner; }
    const sCCBINode& getTouchEffect() const { return m_touchEffect; }
    std::vector<sAlignData>& alignPatterns() { return m_alignPatterns; }
    bool isBonusPhase() const { return m_bonusPhase; }
    bool isSpecialPending() const { return m_specialPending; }
    int getSpecialToggle() const { return m_specialToggle; }
    bool isNeedAssist() const { return m_needAssist; }
    bool hasAlignItem() const { return m_alignItem; }
    float getBonusTimer() const { return m_bonusTimer; }
    float getFallingTime() const { return m_fallingTime; }
    int getBonusUnit() const { return m_bonusUnit; }
    int getRainbowBonus() const { return m_rainbowBonus; }
    int getPremadeNum() const { return m_premadeNum; }
    int getConvertMin() const { return m_convertMin; }
    float getBonusDelay() const { return m_bonusDelay; }
    float getBonusAppearDelay() const { return m_bonusAppearDelay; }
    const eng::Point& getLastTouchCell() const { return m_lastTouchCell; }
    // Tests lay their own board: every cell of types[x][y] (a type above 6 leaves it empty).
    void layBoard(const int types[kColumns][kRows]);
    void setTuning(int premade, int convertMin) { m_premadeNum = premade, m_convertMin = convertMin; }
    void setShields(int shields) { m_shieldCount = shields; }
    void setStartBonus(int bonus) { m_startBonus = bonus; }
    void requestAssist() { m_needAssist = true; }

protected:
    void loadGameKeys(const Json::Value& root) override;
    void loadGameBalance(const Json::Value& root, const cBalanceTable::sBalanceData* row) override;
    void onFeverLevelChanged(int level) override;

private:
    void createSoundLater(float dt);
    // Makes one of the parts hidden until play (0 the bonus banner, 1 the touch effect, 2 the cat).
    void makeHiddenPart(int part);
    static bool onBoard(int x, int y) { return x >= 0 && x < kColumns && y >= 0 && y < kRows; }
    void clearVisit();
    // The board analysis of the assists: the number of matches (groups of 3 or more, falling
    // blocks counted where they will rest), and the lone cats, all or only the resting ones.
    int analyseBoard(CellList* singles, CellList* restingSingles);

    bool m_alignItem = false;
    int m_bonusUnit = 0;
    int m_rainbowBonus = 0;
    int m_bombSize = 0;
    int m_premadeNum = 0;
    int m_convertMin = 0;
    float m_fallingTime = 0;
    float m_bonusDelay = 0;
    float m_bonusAppearDelay = 0;
    sCCBINode m_background;    // nodes: children; managers: retained until the exit
    sCCBINode m_bonusBanner;
    sCCBINode m_touchEffect;
    bool m_needAssist = false;
    bool m_bonusPhase = false;
    float m_lastCountBlink = 0;
    float m_bonusTimer = 0;
    int m_specialToggle = 0;
    bool m_specialPending = false;
    eng::Point m_lastTouchCell;
    std::vector<sAlignData> m_alignPatterns;
    BlockList m_specialList;
    BPPlayer* m_player = nullptr;   // a child
    BPBlockMgr m_pool;
    BPBlock* m_board[kColumns][kRows] = {};
    BPEffect* m_effects[kColumns][kRows] = {};   // retained
    BPScore* m_scores[kColumns][kRows] = {};     // retained
    int m_visit[kColumns][kRows] = {};
    BlockList m_detonateList;
    BlockList m_detonating;   // gone from the board, waiting to leave the layer
    bool m_built = false;
};
