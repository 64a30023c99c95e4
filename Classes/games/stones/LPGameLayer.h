#pragma once
// The link-stones game (game type 20): a board of 6 columns by 7 rows of cat stones in five
// colours. A finger drags a link across neighbouring stones of one colour (diagonals count);
// on release a link of two or more is cleared, the stones above fall and new ones drop in.
// Dragging back onto a linked stone closes a loop: the link freezes and every cell the loop
// encloses is cleared too for loop points. Each change of fever level drops in a special stone
// with the next refill, a rainbow first and an align stone next, in turn: the rainbow clears
// the colour most present, the align stone re-lays the colours into a pattern of the data file.
// At time-up the specials left fire one by one (rainbows, then 5 x 5 squares) before the end.
//
// Files: LPGameLayer.cpp (round, scoring, fever clock, finish bonus), LPGameLayerBoard.cpp
// (the link gesture, loops, clearing, falls, refill, the specials).
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/boardshell/cBoardGameLayer.h"
#include "Classes/games/stones/LPStoneMgr.h"

#include <vector>

class LPEffect;
class LPGuide;
class LPPlayer;
class LPScore;
class LPStone;

class LPGameLayer : public cBoardGameLayer {
public:
    static constexpr int kGameType = 20;
    static constexpr int kColumns = 6;
    static constexpr int kRows = 7;
    static constexpr int kCellFillStep = 7;   // cells a fillCellStep makes at most
    static constexpr float kCellSize = 80.0f;
    static constexpr float kTouchBottom = 84.0f;
    static constexpr float kTouchTop = 644.0f;
    static constexpr float kDropStart = 690.0f;
    static constexpr int kNoLink = 7;
    static constexpr int kAlignItemEffect = 35;
    static constexpr int kBonusSquare = 5;

    enum Sound {
        kSndLink00 = 0, kSndPang01 = 8, kSndPang02, kSndPang03, kSndPang04, kSndFever, kSndSuperFever,
        kSndHyperFever, kSndBomb, kSndAlign, kSndBonus, kSndMiss, kSndReady, kSndGo, kSndGameOver, kSndLastCount,
        kSoundCount
    };
    // Marks of a cell while a link is in progress.
    enum { kUnmarked = 0, kLinked = 1, kLoopCloser = 2, kEnclosed = 3 };

    struct sAlignData {
        int type[kColumns][kRows] = {};
    };
    typedef std::vector<LPStone*> StoneList;

    static LPGameLayer* create();
    // Whether the bytes are a data file the round can play by: a JSON object whose times are not
    // negative and whose align patterns hold at most 42 stone types.
    static bool isUsableScript(const unsigned char* bytes, size_t size);
    // The link bonus of a link of count stones: a term per stone beyond two, each capped, the
    // sum capped.
    static int64_t linkBonus(int count, int start, int step, int max, int limit);
    LPGameLayer();
    ~LPGameLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    const char* getClassName() const override { return "LPGameLayer"; }
    // Names, when the host asks (LPGameLayerHostAim.cpp; the round never does), the board's
    // stones by what a player sees: one with a same-coloured neighbour "lp_<colour>_link", a lone
    // one "lp_<colour>", a special one "lp_rainbow" or "lp_align"; one playing its disappearance
    // "lp_gone".
    bool aimForHost();

    // --- the round (LPGameLayer.cpp) ---
    void resetStage();
    void onStartReady() override;
    void Update(float dt) override;
    void updateTime(float dt) override;
    void onTimeUp(float dt) override;
    void onShowTimePopup() override;
    void onGameExtended() override;
    void calcScore(int count, int enclosed);
    void getSpecialList();
    void frameFinishBonus(float dt);

    // --- the board (LPGameLayerBoard.cpp) ---
    void processTouch(eng::Touch* touch) override;
    void processTouch(eng::Touch* touch, int phase);
    void processPoint(const eng::Point& at, int phase);
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void beginLink(const eng::Point& at);
    void checkLink(const eng::Point& at);
    void finishLink(const eng::Point& at);
    static eng::Point cellOf(const eng::Point& at);
    bool canSelect(int x, int y) const;
    bool isEmpty(int x, int y) const;
    bool checkColor(int x, int y, int type) const;
    bool checkIsolation(int x, int y) const;
    static bool IsNear(int x, int y, const eng::Point& cell);
    void selectStone(int x, int y);
    void checkLoops();
    bool IsStuck(int x, int y) const;
    void setListToDetonate();
    void setListToGrey();
    void clearLink();
    void clearSelect();
    void frameDetonate();
    void frameBoard();
    void fillLine(int x, int n);
    void changeStoneType(const eng::Point& cell, int type);
    void detonateMostColor();
    void createAlignBoard();
    void detonateSquare(int x, int y, int size);
    void createBoard();
    void clearBoard();
    void destroyStone(LPStone* stone);
    void pushStonesToMgr();
    void pushStonesToMgr_Color();
    void createBase();
    // One cell's effect and score label, unless made; false when there was nothing to make.
    bool createCell(int x, int y);
    // Up to kCellFillStep cells made behind the ready screen; false once every cell is made.
    bool fillCellStep();
    // The cell's effect or label, made at its first use when the fill has not reached it.
    LPEffect* cellEffect(int x, int y);
    LPScore* cellScore(int x, int y);
    // Takes the cells' effects and labels off the board; `later` (the round's exit) ends them a
    // few a frame from this frame's end on (cPoolRelease), otherwise at once.
    void destroyBase(bool later);
    void createCache();
    // One step of the pool's fill (scheduled by createCache until the pool is full).
    void fillCache(float dt);
    void destroyCache();
    void addAlignData(const Json::Value& entry);
    static eng::Point cellCentre(int x, int y) { return eng::Point(kCellSize * x + 40, kCellSize * y + 130); }

    // --- state, for the tests ---
    LPStone* getStone(int x, int y) const { return onBoard(x, y) ? m_board[x][y] : nullptr; }
    int getMark(int x, int y) const { return onBoard(x, y) ? m_selectMarks[x][y] : -1; }
    const std::vector<eng::Point>& getLink() const { return m_link; }
    int getLinkType() const { return m_linkType; }
    bool isLoopClosed() const { return m_isLoopClosed; }
    const StoneList& getDetonateList() const { return m_detonateList; }
    const StoneList& getEnclosedList() const { return m_enclosedList; }
    const StoneList& getSpecialStones() const { return m_specialList; }
    LPScore* getCellScore(int x, int y) const { return onBoard(x, y) ? m_cellScores[x][y] : nullptr; }
    LPEffect* getCellEffect(int x, int y) const { return onBoard(x, y) ? m_cellEffects[x][y] : nullptr; }
    LPScore* getLoopScoreLabel() const { return m_loopScoreLabel; }
    LPGuide* getGuide() const { return m_guide; }
    LPPlayer* getPlayer() const { return m_player; }
    LPStoneMgr& pool() { return m_stoneMgr; }
    std::vector<sAlignData>& alignPatterns() { return m_alignList; }
    bool isFinishBonus() const { return m_isFinishBonus; }
    bool isSpecialPending() const { return m_specialPending; }
    int getNextSpecialType() const { return m_nextSpecialType; }
    int getLinkToneIndex() const { return m_linkToneIndex; }
    float getFallingTime() const { return m_fallingTime; }
    float getBonusDelay() const { return m_bonusDelay; }
    float getBonusAppearDelay() const { return m_bonusAppearDelay; }
    const eng::Point& getLastCell() const { return m_lastCell; }
    int getLinkBonusStart() const { return m_linkBonusStart; }
    int getLinkBonusStep() const { return m_linkBonusStep; }
    int getLinkBonusMax() const { return m_linkBonusMax; }
    int getLinkBonusLimit() const { return m_linkBonusLimit; }
    int getLoopScore() const { return m_loopScore; }
    // Tests lay their own board: every cell of types[x][y] (a type above 6 leaves it empty).
    void layBoard(const int types[kColumns][kRows]);
    void setLinkTuning(int start, int step, int max, int limit, int loop) {
        m_linkBonusStart = start, m_linkBonusStep = step, m_linkBonusMax = max, m_linkBonusLimit = limit, m_loopScore = loop;
    }
    void setShields(int shields) { m_shieldCount = shields; }
    void setStartBonus(int bonus) { m_startBonus = bonus; }
    void setLastCell(int x, int y) { m_lastCell = eng::Point(static_cast<float>(x), static_cast<float>(y)); }

protected:
    void loadGameKeys(const Json::Value& root) override;
    void loadGameBalance(const Json::Value& root, const cBalanceTable::sBalanceData* row) override;
    void onFeverLevelChanged(int level) override;

private:
    static bool onBoard(int x, int y) { return x >= 0 && x < kColumns && y >= 0 && y < kRows; }
    LPStone* putStone(int x, int y, int type, const eng::Point* from);
    void takeOff(int x, int y, StoneList& list);

    bool m_alignStart = false;
    int m_linkBonusStart = 0;
    int m_linkBonusStep = 0;
    int m_linkBonusMax = 0;
    int m_linkBonusLimit = 0;
    int m_loopScore = 0;
    sCCBINode m_bgNode;        // nodes: children; managers: retained until the exit
    sCCBINode m_bonusBanner;
    float m_fallingTime = 0;
    float m_bonusAppearDelay = 0;
    float m_bonusDelay = 0;
    float m_bonusTimer = 0;
    bool m_specialPending = false;
    int m_nextSpecialType = 6;
    int m_linkToneIndex = 0;
    bool m_isFinishBonus = false;
    std::vector<sAlignData> m_alignList;
    LPPlayer* m_player = nullptr;   // a child
    LPGuide* m_guide = nullptr;     // a child
    LPStoneMgr m_stoneMgr;
    LPStone* m_board[kColumns][kRows] = {};
    LPScore* m_cellScores[kColumns][kRows] = {};    // retained
    LPEffect* m_cellEffects[kColumns][kRows] = {};  // retained
    LPScore* m_loopScoreLabel = nullptr;            // retained
    int m_selectMarks[kColumns][kRows] = {};
    StoneList m_detonateList;
    StoneList m_enclosedList;
    StoneList m_detonating;   // off the board, playing their disappearance until they go back to the pool
    StoneList m_specialList;
    std::vector<eng::Point> m_link;
    int m_linkType = kNoLink;
    bool m_isLoopClosed = false;
    eng::Point m_lastCell;
    bool m_built = false;
};
