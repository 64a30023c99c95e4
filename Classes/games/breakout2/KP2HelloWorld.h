#pragma once
// The catch-and-toss breakout round of game type 29. The catcher tosses the ball into rows of
// bubbles that drop in from the top, a level at a time; hits score by the combo times the fever
// level's factor, a full gauge raises the fever, and the last ball never dies: a miss sends it
// back up and breaks the combo. A caught split item makes three balls for 5 s. The round runs
// the shared clock (60 s plus the items' time, plus bought time) and ends only at time-up.
//
// States: 0 not started, 1 ready banner, 2 go banner, 3 start, 4 playing, 5 round over. The
// clock and every collision run in state 4 only; rows drop in and the score display catches up
// in every state. Blocks live in per-type pools and the lines hold them by pointer; the lines
// are values in a std::list, whose elements never move, so a block can point to its line.
//
// --- sections of KP2HelloWorld.cpp: construction, entering, states, frame, balls and items;
//     KP2HelloWorldScore.cpp: combo, fever, score; KP2HelloWorldSupply.cpp: pools, levels, rows;
//     KP2HelloWorldHostAim.cpp: the host's mark, which the round never places itself ---
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cBalanceTable.h"
#include "games/breakout2/BreakoutRules.h"
#include "games/breakout2/cKP2Blockline.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <list>
#include <vector>

namespace eng {
class Sprite;
class Touch;
class Event;
} // namespace eng

class cKP2Ball;
class cKP2Block;
class cKP2Item;
class cKP2Player;
class cKP2Sound;
struct sKP2NoteSet;

enum eGameState : int {
    GAME_STATE_NONE = 0,
    GAME_STATE_READY = 1,
    GAME_STATE_GO = 2,
    GAME_STATE_START = 3,
    GAME_STATE_PLAY = 4,
    GAME_STATE_OVER = 5,
};

class KP2HelloWorld : public eng::Layer, public cGameTimer {
public:
    static constexpr int kGameType = 29;
    static constexpr int kTouchPriority = 128;
    static constexpr int kSplitItem = 11;
    static constexpr float kSplitTime = 5.0f;
    static constexpr float kRowInterval = 0.1f;
    static constexpr float kRowTimerEpsilon = 1e-4f;
    static constexpr int kPointsCap = 3000;
    static constexpr unsigned kHideTutorialScore = 200000;
    enum eBallCmd { CMD_START = 1, CMD_ON_PADDLE = 2, CMD_SPEED0 = 12, CMD_SPEED3 = 15 };

    static KP2HelloWorld* create();
    explicit KP2HelloWorld(const sBreakoutRules& rules = kBreakoutRules29);
    const sBreakoutRules& getRules() const { return m_rules; }
    ~KP2HelloWorld() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch*, eng::Event*) override {}
    void registerWithTouchDispatcher() override;
    bool init() override;
    void keyBackClicked() override;
    void Release();

    // --- cGameTimer ---
    void onStartReady() override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;

    // --- states ---
    void StageReset();
    void SetGameState(eGameState s);
    bool IsGameState(eGameState s) const { return m_state == s; }
    bool IsGameState(int s) const { return m_state == s; }
    eGameState GetGameState() const { return m_state; }
    void SetGameStateBySender(eng::Node* node, void* data);
    void GameStart();
    void GameOver();
    void onLastShotEnd(float dt);
    void setGameResult();
    bool isEnablePlayerMove() const;
    bool isEnableBallMove() const { return m_state == GAME_STATE_PLAY || m_state == GAME_STATE_OVER; }
    bool IsBallPosUpate() const {
        return m_state >= (m_rules.startOnTouch ? GAME_STATE_READY : GAME_STATE_NONE) && m_state <= GAME_STATE_START;
    }
    void ballPosUpdateByPlayer() { cmdToBalls(CMD_ON_PADDLE); }
    void ready() { readySchedule(0); }
    void readySchedule(float dt);
    void setTutorialClose();
    void Update(float dt);

    // --- balls and items ---
    cKP2Ball* createBall();
    cKP2Ball* createBallByFile(const eng::Point& at, const char* frame);
    const eng::Point& getBallVelocitySrc() const { return m_launchVelocity; }
    void cmdToBalls(int cmd);
    void RemoveBallAll();
    cKP2Ball* GetAliveBall() const;
    int GetAliveBallCount() const;
    int GetWillDeadBallCount() const;
    void CreateBallFromItem();
    void setDivAliveBall(cKP2Ball* ball);
    bool IsEndDiv() const { return m_splitEnded; }
    void endDiv(float dt);
    void AddItem(const eng::Point& at, int type);
    void onTossWall(const eng::Point& at);
    unsigned playsoundeffect(int index, bool loop, int extra);
    const std::list<cKP2Ball*>& getBalls() const { return m_balls; }
    const std::list<cKP2Item*>& getItems() const { return m_items; }

    // --- score, combo and fever ---
    int AddCombo(cKP2Block* block, int& points, int& factor);
    void addScore(int value);
    void updateScoreString(float dt);
    bool isZunkBonus() const { return m_bonusPending; }
    void AddZunkEffect(int points, int factor, const eng::Point& at);
    int GetCombo() const { return static_cast<int>(m_combo); }
    bool IsFeverState(int level) const { return m_fever == level; }
    bool IsFevermode() const { return m_fever != 0; }
    int GetFeverState() const { return m_fever; }
    void SetFeverState(int level, bool showBanner);
    void DecFeverCombo();
    void ResetCombo();
    void onPaddleDeadline() {}
    unsigned getScore() const { return m_score; }
    unsigned getShownScore() const { return m_shownScore; }
    float getFeverGauge() const { return m_gauge; }
    int getShieldCount() const { return m_shields; }
    bool isLevel2ItemFlag() const { return m_level2Item; }
    int getItemAllowance() const { return m_itemAllowance; }
    const cBalanceTable::sBalanceData& getBalance() const { return m_balance; }
    void setBalanceForTest(const cBalanceTable::sBalanceData& row) { m_balance = row; }

    // --- block supply ---
    // The pools are made over the ready screen's frames (fillPool one block a call, false once
    // full); the round's start makes the rest.
    void makePool();
    bool fillPool();
    cKP2Block* createBlock(int type, int item);
    cKP2Block* popBlockPool(int type, int item);
    void pushBlockPool(cKP2Block* block);
    void BlockDestroyByDamage(cKP2Block* block);
    void releasePool();
    void addBlockByLevel();
    bool addBlockByLevelRow(float dt);
    void moveDownBlockline();
    void RemoveBlockAll();
    bool IsBlocklineEmpty() const { return m_lines.empty(); }
    bool IsBlockAllDead() const;
    cKP2Blockline* GetBlockline(int line);
    void CheckGroup();
    void NoGroup();
    cKP2Block* findWhiteHallBlock() const;
    cKP2Block* findBombBlock() const;
    cKP2Block* getfrontBlock() const;
    std::list<cKP2Blockline>& getLines() { return m_lines; }
    const cKP2Blockline* getReferenceLine() const { return m_referenceLine; }
    bool isLevelPlaced() const { return m_levelPlaced; }
    int getLevelIndex() const { return m_levelIndex; }
    size_t getPoolCount(int type) const { return type >= 0 && type < 9 ? m_pools[type].size() : 0; }

    // --- the host's mark (KP2HelloWorldHostAim.cpp) ---
    // Places, when the host asks, the mark a scripted player drags the catcher to: where the
    // ball coming down is sent back at the nearest bubble it can reach ("kp_move" while the
    // catcher stands off it, "kp_return" once under it); under the ball while it rises. The mark
    // is a child that draws nothing, made at the first ask; the round never runs this.
    eng::Node* aimForHost();

    const char* getClassName() const override { return "KP2HelloWorld"; }
    cKP2Sound* getSound() const { return m_sound; }

private:
    cKP2Player* player() const { return m_rules.player(); }
    cKP2NoteMaker& notes() const { return *m_rules.noteMaker; }
    eng::Sprite* makeBanner(const char* frame);
    void runBanner(eng::Sprite* banner, float wait, eGameState next);
    void readyforgameOnce(float dt) { readyforgame(dt); }
    void loadSoundsLater(float dt);
    // The tutorial when it is due (state 1 once it closes), else state 1 at once.
    void showTutorialOrReady();
    void rebuildLinks();
    void collideLines(float dt);

    const sBreakoutRules& m_rules;
    cKP2Sound* m_sound = nullptr;   // owned
    eng::Point m_launchVelocity;
    std::list<cKP2Ball*> m_balls;    // children of the layer
    std::list<cKP2Item*> m_items;    // children of the layer
    eGameState m_state = GAME_STATE_NONE;
    eng::Sprite* m_ready = nullptr;   // children, not owned
    eng::Sprite* m_go = nullptr;
    bool m_splitEnded = true;
    sCCBINode m_tossWall[3];
    cKP2Player* m_player = nullptr;   // a child
    bool m_entered = false;

    // scoring
    int m_fever = 0;
    float m_gauge = 0;
    unsigned m_combo = 0;
    unsigned m_score = 0;
    unsigned m_shownScore = 0;
    int m_shields = 0;
    bool m_bonusPending = false;
    cBalanceTable::sBalanceData m_balance;

    // supply
    std::vector<cKP2Block*> m_pools[9];   // one reference each
    int m_poolMade[9] = {};               // blocks made for the pools, by type
    std::list<cKP2Blockline> m_lines;
    int m_levelIndex = 0;
    const sKP2NoteSet* m_noteSet = nullptr;
    int m_rowsLeft = 0;
    float m_rowTimer = 0;
    bool m_levelPlaced = false;
    cKP2Blockline* m_referenceLine = nullptr;
    bool m_level2Item = false;
    int m_itemAllowance = 2;
};

extern KP2HelloWorld* g_pKP2HellowScene;
