#pragma once
// The bubble shooter's board and round (game type 6). A hexagonal grid of 10 rows by 9 columns
// hangs from the top; rows alternate between full lines (9 cells) and short lines (8 cells,
// half a cell to the right). The player throws one bubble at a time from the launcher; it
// rebounds off the side walls, sticks where it meets the board, bursts a group of three or
// more of its colour (a bomb blasts its neighbours) and drops what no longer hangs from the
// top. Every fifth shot a row of beads pushes the board down. The round runs the shared clock.
//
// Bubble nodes are pooled: all are made when the layer is initialised and recycled, so play
// allocates no nodes while the pools last. The map is a fixed array; every neighbour search
// visits the directions 0 (right) to 5 (lower right) in order.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cBalanceTable.h"
#include "games/bubble/STBubbleLayer.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <vector>

class STGameLayer;
class STPlayerLayer;

class STGameMain : public eng::Layer, public cGameTimer {
public:
    static constexpr int kGameType = 6;
    static constexpr int kRows = 10;
    static constexpr int kColumns = 9;
    static constexpr int kCells = kRows * kColumns;
    static constexpr float kCellWidth = 53.0f;
    static constexpr float kRowHeight = 45.0f;
    static constexpr float kRadius = 26.5f;        // half a cell; also the wall inset
    static constexpr float kTouch = 42.4f;          // centres this close touch
    static constexpr float kTopMargin = 170.0f;     // from the window top to the top line
    static constexpr float kShotSpeed = 1800.0f;
    static constexpr float kSlideSpeed = 800.0f;
    static constexpr float kRiseSpeed = 400.0f;
    static constexpr int kComboCap = 30;
    static constexpr int kPointsCap = 3000;
    static constexpr int kClearBonus = 20000;
    static constexpr int kReflectEffect = 19;

    // The sprite sheets of the bubbles, the rocks, the beads and the guide's dot.
    static void loadSheets();
    static STGameMain* create();
    ~STGameMain() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- the grid ---
    eng::Point getPosByCoord(const STPoint& coord, bool fullLine) const;
    static bool isValidCoord(const STPoint& coord, bool fullLine);
    void setMap(const STPoint& coord, STBubbleLayer* bubble);
    STBubbleLayer* getBubbleByCoord(const STPoint& coord) const;
    static STPoint getAdjacencyCoord(const STBubbleLayer* bubble, int direction);
    static STPoint getAdjacencyCoord(const STPoint& at, bool fullLine, int direction);
    bool isOverLimit() const;
    STBubbleLayer* getNewBubble(int kind);
    void destroyBubble(STBubbleLayer* bubble);
    // Over the ready screen's frames fillCache makes, one bubble a call (false once done), the
    // effects of the bubbles made before it (the first board's) and then the pools, their
    // bubbles whole; the round's start makes the rest.
    void createCache();
    bool fillCache();
    // Every bubble made leaves play; `later`: they are let go a few a frame from the end of this
    // frame on (a round's exit), otherwise at once.
    void destroyCache(bool later);
    void buildMap();
    void buildMapRowStone();
    void updateY(float dt);

    // --- shots ---
    void readyBullet();
    int getBulletType();
    void loadedBullet();
    bool isBulletLoaded() const { return !m_clearing && m_loaded; }
    void shootBullet(const eng::Point& direction);
    void update(float dt) override;
    bool move(float dt, float step);
    STBubbleLayer* checkColllision();
    bool stackBullet(STBubbleLayer* hit);
    bool attachToTop();
    bool isTopFullline() const;
    void removeOverLimitRowBubbles();
    void getBubbleCount(int row, int* counts) const;

    // --- matching, score and fever ---
    bool checkExplode();
    int checkExplodeBubble(STBubbleLayer* bubble, std::vector<STBubbleLayer*>& list, float delay);
    void caculateScore(std::vector<STBubbleLayer*> set, int matchKind);
    void updateFeverState(bool force, bool withText);
    int getFeverModeByFeverCount() const;
    float getFeverModePercent() const;
    int getMagPoint() const;
    void resetFever();
    void resetCombo();
    bool isAllExploded() const;
    void showClearBonus();
    void dummyExplode();
    void setSaveCatAni(float dt);

    // --- the aim guide's preview ---
    int getPreViewEnd(const eng::Point& a, eng::Point b, eng::Point& end) const;
    static int findLineCircleIntersections(const eng::Point& centre, float radius, const eng::Point& p1,
                                           const eng::Point& p2, eng::Point& out1, eng::Point& out2);

    // --- the round ---
    void start() { m_started = true; }
    void setPlayer(STPlayerLayer* player) { m_player = player; }
    void setGameLayer(STGameLayer* shell) { m_shell = shell; }
    void setPlayerAni(int n);
    void playEffect(int index, bool flag);
    void updateTime(float dt) override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;
    void onStartReady() override;
    static int GetExtendTime();
    static int GetInitialZunkCount();
    static int GetShieldCount();

    // --- state, for the shell, the guide and the tests ---
    STBubbleLayer* getBullet() const { return m_bullet; }
    const eng::Point& getDirection() const { return m_direction; }
    const std::vector<STBubbleLayer*>& getBoardList() const { return m_board; }
    const std::vector<STBubbleLayer*>& getPending() const { return m_pending; }
    size_t getPoolSize(int kind) const { return STBubbleLayer::isKind(kind) ? m_pools[kind].size() : 0; }
    float getOffsetY() const { return m_offsetY; }
    void setOffsetY(float y) { m_offsetY = y; }
    int getRowCount() const { return m_rowCount; }
    int getLevel() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    bool isClearing() const { return m_clearing; }
    int getBombCountdown() const { return m_bombCountdown; }
    void setBombCountdown(int n) { m_bombCountdown = n; }
    int getShotCount() const { return m_shots; }
    static bool isRescueBombAllowed() { return s_rescueBombAllowed; }
    static void setRescueBombAllowed(bool on) { s_rescueBombAllowed = on; }
    unsigned getScore() const { return m_score; }
    int getCombo() const { return m_combo; }
    void setCombo(int combo) { m_combo = combo; }
    int getZunkCount() const { return m_zunk; }
    void setZunkCount(int n) { m_zunk = n; }
    int getShields() const { return m_shields; }
    void setShields(int n) { m_shields = n; }
    int getFeverCount() const { return m_feverCount; }
    void setFeverCount(int n) { m_feverCount = n; }
    int getFeverLevel() const { return m_feverLevel; }
    float getFeverTime() const { return m_feverTime; }
    bool isStarted() const { return m_started; }
    bool isTimeUp() const { return m_timeUp; }
    const cBalanceTable::sBalanceData& getBalance() const { return m_balance; }
    int getFeverThreshold(int i) const { return m_threshold[i]; }
    // The round's row when the balance table has none for the game.
    static const cBalanceTable::sBalanceData& builtInBalance();
    eng::Node* getDogNode() const { return m_dog.node; }
    eng::Node* getClearNode() const { return m_clear.node; }
    eng::Node* getBonusNode() const { return m_bonus.node; }
    // Puts a bubble of the kind into a cell, as a board would hold it (for set-ups).
    STBubbleLayer* placeBubble(int kind, const STPoint& cell);
    // Puts a loaded shot of the kind in hand at the launcher, in place of any shot there.
    STBubbleLayer* loadBullet(int kind);
    // The shot in hand takes the cell as a snap would, in its row's form.
    void landBullet(const STPoint& cell);
    // Takes every bubble off the board and empties the map.
    void clearBoard();

    const char* getClassName() const override { return "STGameMain"; }
    // Names, when the host asks (STGameMainHostAim.cpp; the round never does), the bubbles a
    // player would aim the shot in hand at (its colour; anything but a bead for a bomb)
    // "st_target", the other board bubbles "st_bubble" and the shot in hand "st_shot", for a
    // scripted player.
    bool aimForHost();

private:
    STGameMain() = default;
    void takeCell(STBubbleLayer* shot, const STPoint& cell, bool fullLine);
    void vanish(STBubbleLayer* shot);
    void afterLanding(bool scored);
    void readyforgameOnce(float dt);
    void buildMapOnce(float dt);
    void buildMapRowStoneOnce(float dt);
    void cancelBoardSchedules();
    void copyBalance();
    eng::Size winSize() const;
    static void releaseCcb(sCCBINode& ccb);

    STBubbleLayer* m_map[kCells] = {};
    std::vector<STBubbleLayer*> m_board;
    std::vector<STBubbleLayer*> m_pools[STBubbleLayer::kKinds + 1];
    std::vector<STBubbleLayer*> m_owned;   // one reference each, every node made
    int m_poolMade[STBubbleLayer::kKinds + 1] = {};   // bubbles made for the pools, by kind
    size_t m_effectsFilled = 0;                        // m_owned's bubbles the fill has seen
    float m_offsetY = 0;
    int m_rowCount = 0;
    int m_level = 0;
    bool m_clearing = false;

    STBubbleLayer* m_bullet = nullptr;
    bool m_loaded = false;
    eng::Point m_direction;
    int m_bombCountdown = 0;
    int m_shots = 0;
    static bool s_rescueBombAllowed;

    unsigned m_score = 0;
    int m_combo = 0;
    int m_zunk = 0;
    int m_shields = 0;
    int m_feverCount = 0;
    int m_feverLevel = -1;
    float m_feverTime = 0;
    std::vector<STBubbleLayer*> m_pending;
    cBalanceTable::sBalanceData m_balance;
    int m_threshold[4] = {0, 0, 0, 0};   // cumulative group counts of the fever levels
    float m_gaugeSteps[4] = {0, 0, 0, 0};

    bool m_started = false;
    bool m_timeUp = false;
    STPlayerLayer* m_player = nullptr;
    STGameLayer* m_shell = nullptr;
    sCCBINode m_dog;
    sCCBINode m_clear;
    sCCBINode m_bonus;
};
