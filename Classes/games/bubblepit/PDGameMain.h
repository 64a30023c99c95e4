#pragma once
// The bubble pit round (game type 23): coloured bubbles fall into an open-topped pit under
// Box2D gravity, touching bubbles of one colour join into groups, and the player taps groups of
// three or more to pop them within the minute. This layer owns the world and its contact
// listener, the tuning, the pool and the balance row, and holds the field, the effects, the cat,
// the last-bubble bonus and the ready/go sprites as children. The shell (PDGameLayer) creates it
// inside the HUD's main layer and drives its frame and touches.
//
// The world steps once per frame with the frame's dt (iterations raised with the frame's
// length) up to 1/30 s; a longer frame is cut into max(2, integer part of dt x 30) equal
// sub-steps (0.09 s: two of 0.045 s); the field then carries out what the step queued (joints,
// pops), since nothing may be made or destroyed inside a step.
//
// States: 0 Ready (nothing moves), 1 Playing (clock, rows, hint, touches), 2 Extended (bought
// time: the pit moves, the ready/go opening runs again), 3 Ending (time is up: the pit moves,
// the last items fire, then the game over). The scoring rules live in PDGameMainScore.cpp.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <box2d/box2d.h>

class cScoreFont;
class PDBubble;
class PDBubbleGroup;
class PDBubbleManager;
class PDConfig;
class PDContactListener;
class PDEffectManager;
class PDGameLayer;
class PDPlayer;
class PDPool;

namespace eng {
class Sprite;
}

class PDGameMain : public eng::Layer, public cGameTimer {
public:
    static constexpr int kGameType = 23;
    static constexpr float kPtm = 64;
    static constexpr float kGravity = -20;
    static constexpr float kWallExtra = 360;
    static constexpr uint16_t kWallCategory = 2;
    static constexpr uint16_t kWallMask = 4;
    static constexpr float kFirstRow = 1.0f;
    static constexpr float kHintDelay = 2.0f;
    static constexpr float kLastBubbleDelay = 1.5f;
    static constexpr int kItemEffectShellFish = 40;
    // Scoring
    static constexpr float kGaugeFull = 0.99f;
    static constexpr float kRunDown = 0.25f;
    static constexpr float kRunDownInterval = 1.0f;
    static constexpr int kMaxComboSteps = 30;

    enum { kReady = 0, kPlaying = 1, kExtended = 2, kEnding = 3 };
    // The sound table's entries the round plays (PDGameLayer's table).
    enum {
        kSndMiss = 0, kSndPang = 1, kSndPangFever = 9, kSndReady = 12, kSndGo = 13, kSndHint = 16,
        kSndRainbow = 18, kSndShellFish = 19, kSndBonus = 20
    };

    // One physics step plan for a frame of dt seconds: `steps` steps of `stepDt` with the given
    // iteration counts.
    struct StepPlan {
        int steps;
        float stepDt;
        int velocityIterations;
        int positionIterations;
    };
    static StepPlan planSteps(float dt);

    static PDGameMain* create();
    PDGameMain();
    ~PDGameMain() override;
    bool init() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch*, eng::Event*) override {}

    // --- building ---
    bool Create();
    void CreateCache();
    void Reset();

    b2World* getWorld() const { return m_world; }
    // The tuning, read at its first use (the frame after entry: the pool's first bubbles or the
    // opening field), not in the entry frame; never null.
    PDConfig* getConfig();
    bool isConfigRead() const { return m_config != nullptr; }
    PDPool* getPool() const { return m_pool; }
    PDBubbleManager* getBubbleManger() const { return m_bubbleManager; }
    PDEffectManager* getEffectManager() const { return m_effectManager; }
    int getFeverCount() const { return m_feverCount; }
    bool isPlaying() const { return m_gameState == kPlaying || m_gameState == kExtended; }

    // --- the round ---
    void onStartReady() override;
    void ReadyGame(float dt);
    void ReadyGame() { ReadyGame(0); }
    void setGameStateReady(float) { Ready(); }
    void Ready();
    void StartGame(eng::Node* sender);
    void FrameMove(float dt);
    void Update(float dt);
    void updateTime(float dt) override;
    void onTimeUp(float dt) override;
    void setLastBubble();
    void updateLastBubble(float dt);
    void delayGameOver(float dt);
    void onShowTimePopup() override;
    void onGameExtended() override;

    // --- rows and hint ---
    void addRow(float dt);
    void delayRow(float seconds);
    void updateHint();
    void setHintTimer();
    void onHint(float dt);

    // --- services of the field, the bubbles and the effects ---
    void PlaySFX(int index, int value);
    void pushEffect(int type, const eng::Point& point, const char* animation);
    PDGameLayer* GetGameLayer() const;
    eng::Rect GetRect() const;
    int GetExtendTime() const;
    int GetShieldCount() const;
    int GetInitialZunkCount() const;

    // --- scoring and fever (PDGameMainScore.cpp) ---
    void AddCombo(PDBubbleGroup* group);
    void addScore(const eng::Point& point, int explodeType, unsigned groupSize);
    void ResetCombo();
    void PlayPang(PDBubble* first);
    void increateFever();
    void excuteFever();
    void endFever();
    void decreaseFever();
    void updateFeverGage();
    void updateFeverDecreaseTime();
    void updateFeverDecrease(float dt);
    int getMagPoint(int level) const;
    float getFeverPercent(int level) const;
    bool IsFever() const { return m_feverCount > 0; }
    static int getSizeBonus(unsigned groupSize);
    static int getComboPoints(int combo);

    // --- state, for the tests and the bench ---
    int getState() const { return m_gameState; }
    unsigned getScore() const { return m_score; }
    int getCombo() const { return m_combo; }
    int getShields() const { return m_shieldCount; }
    int getPendingBonus() const { return m_initialZunkCount; }
    float getGauge() const { return m_feverGage; }
    float getFeverDecreaseTime() const { return m_feverDecreaseTime; }
    bool isNextFeverItemShell() const { return m_nextFeverItemShell; }
    const cBalanceTable::sBalanceData& getBalance() const { return m_balance; }
    PDPlayer* getPlayer() const { return m_player; }
    const sCCBINode& getBonusNode() const { return m_bonusNode; }
    cScoreFont* getBonusFont() const { return m_bonusFont; }
    eng::Sprite* getReadySprite() const { return m_readySprite; }
    eng::Sprite* getGoSprite() const { return m_goSprite; }
    PDContactListener* getContactListener() const { return m_contactListener; }
    int getStepsRun() const { return m_stepsRun; }
    const StepPlan& getLastPlan() const { return m_lastPlan; }
    int getHintsShown() const { return m_hintsShown; }
    void setShieldsForTest(int n) { m_shieldCount = n; }
    void setStateForTest(int state) { m_gameState = state; }
    void setComboForTest(int n) { m_combo = n; }
    void setFeverForTest(int level, float gauge) { m_feverCount = level; m_feverGage = gauge; }
    const char* getClassName() const override { return "PDGameMain"; }

private:
    void readyforgameLater(float dt) { readyforgame(dt); }
    void timeOut();

    int m_gameState = kReady;
    int m_combo = 0;
    int m_initialZunkCount = 0;
    int m_feverCount = 0;
    int m_shieldCount = 0;
    unsigned m_score = 0;
    float m_feverGage = 0;
    eng::Sprite* m_readySprite = nullptr;   // children
    eng::Sprite* m_goSprite = nullptr;
    PDPlayer* m_player = nullptr;           // a child, retained
    sCCBINode m_bonusNode;                  // node: a child; manager: retained
    float m_feverDecreaseTime = 0;
    b2World* m_world = nullptr;             // owned
    PDContactListener* m_contactListener = nullptr;   // owned
    PDBubbleManager* m_bubbleManager = nullptr;       // children
    PDEffectManager* m_effectManager = nullptr;
    PDPool* m_pool = nullptr;               // owned
    PDConfig* m_config = nullptr;           // owned
    bool m_nextFeverItemShell = true;
    cScoreFont* m_bonusFont = nullptr;      // a child, only with a start bonus
    cBalanceTable::sBalanceData m_balance;  // a copy of row 23 (empty without one)
    bool m_timedOut = false;
    int m_stepsRun = 0;
    StepPlan m_lastPlan{0, 0, 0, 0};
    int m_hintsShown = 0;
};

// The running round, for its field, bubbles, shellfish and effects; null without one.
extern PDGameMain* g_pdGameMain;
