#pragma once
// The trampoline round (game type 10): four pads at the bottom of the screen and a character
// bouncing on them under Box2D physics. The player taps the column of the pad the character is
// about to land on; the deeper its feet are in the pad's sensitive box at the tap, the better the
// jump. A counted tap keeps the combo and sends the character to the next pad of the fever
// level's pattern; a good tap (feet deep enough) scores the good bonus, fills the gauge twice as
// fast and may bring an obstacle ball to the top of the jump. A late, early or missing tap
// breaks the combo unless a shield takes it.
//
// The layer owns the world and its contact listener and holds the character, the pads and the
// obstacles as children; the shell (FPGameLayer) creates it inside the HUD's main layer and
// drives its frame. The scoring rules live in FPGameMainScore.cpp.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

class FPContactListener;
class FPGameLayer;
class FPLaunch;
class FPLaunchManager;
class FPObstacleManager;
class FPPlayer;

namespace eng {
class Sprite;
}

class FPGameMain : public eng::Layer, public cGameTimer {
public:
    static constexpr int kGameType = 10;
    static constexpr float kStep = 1.0f / 60;
    static constexpr float kGravity = -20;
    static constexpr float kFeverHyperTime = 5;
    static constexpr float kShieldCooldown = 0.5f;
    static constexpr float kGaugeFull = 0.99f;
    static constexpr int kMaxBasePoints = 3000;
    static constexpr int kGoodJumpTag = 1000;

    // The sound table's entries the round plays (FPGameLayer's table).
    enum {
        kSndMiss = 0, kSndTap = 1, kSndFever = 9, kSndReady = 13, kSndGo = 14, kSndObstacle = 17,
        kSndGoodJump = 18, kSndBad = 21
    };

    static FPGameMain* create();
    FPGameMain();
    ~FPGameMain() override;
    bool init() override;
    void onExit() override;

    bool Create();
    void FrameMove(float dt);
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // --- the taps ---
    bool onClick(FPLaunch* pad);
    void addCombo(FPLaunch* pad, float accuracy);
    bool isInCollisionBox(const eng::Point& worldPoint) const;
    void showHint(float fallingTime, int padIndex);
    void addObstacle(float time, const b2Vec2& apex, const b2Vec2& velocity);
    void collisionObstacle(const eng::Point& point, float angle);
    void PlaySFX(int index, int flag);

    b2World* getWorld() const { return m_world.get(); }
    // A dynamic disc of the world (radius in points, density 1, no restitution), owned by `owner`
    // when one is given (the contact listener tells the balls by it); null without a world.
    b2Body* createDisc(const b2Vec2& position, float radius, float friction, uint16_t category, uint16_t mask,
                       eng::Node* owner);
    // Gives a body back to the world and clears the pointer.
    void destroyBody(b2Body*& body);
    // The round a node belongs to (its nearest FPGameMain ancestor), null outside one. A scene
    // made to replace the running one has its own round, so bodies go back to their own world.
    static FPGameMain* of(const eng::Node* node);
    bool isExclusiveItem() const { return m_exclusiveItem; }
    eng::Rect GetRect() const;
    FPGameLayer* GetGameLayer() const;

    // --- the ready sequence ---
    void ready();
    void ReadyGame();
    void StartGame();

    // --- cGameTimer ---
    void onStartReady() override;
    void updateTime(float dt) override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;

    // --- scoring and fever (FPGameMainScore.cpp) ---
    void CreateCache();
    void AddCombo(const eng::Point& point, bool good);
    bool increateFever(float p);
    void excuteFever();
    void endFever();
    void updateFeverGage();
    void ResetCombo();
    void resetObstacle(int level);
    int popObstacle(bool good);
    int getFever() const { return m_feverLevel; }
    int getMagPoint(int level) const;
    int getFeverCombo(int level) const;
    float getFeverPercent(int level) const { return 1.0f / static_cast<float>(getFeverCombo(level)); }
    int GetInitialZunkCount() const;
    int GetShieldCount() const;

    // --- state, for the tests and the bench ---
    int getState() const { return m_state; }
    unsigned getScore() const { return m_score; }
    int getCombo() const { return m_combo; }
    int getHitCount() const { return m_hitCount; }
    int getShields() const { return m_shieldCount; }
    int getPendingBonus() const { return m_pendingBonus; }
    float getGauge() const { return m_feverGauge; }
    float getFeverTimeLeft() const { return m_feverTimeLeft; }
    float getShieldCooldownLeft() const { return m_shieldCooldown; }
    float getStepAccumulator() const { return m_stepAccumulator; }
    int getStepsRun() const { return m_stepsRun; }
    const std::vector<int>& getObstaclePlan() const { return m_obstaclePlan; }
    float getObstacleCount(int level) const { return level >= 0 && level < 4 ? m_obstacleCount[level] : 0; }
    const cBalanceTable::sBalanceData& getBalance() const { return m_balance; }
    FPPlayer* getPlayer() const { return m_player; }
    FPLaunchManager* getLaunchManager() const { return m_launchManager; }
    FPObstacleManager* getObstacleManager() const { return m_obstacleManager; }
    FPContactListener* getContactListener() const { return m_contactListener.get(); }
    eng::Sprite* getReadySprite() const { return m_readySprite; }
    eng::Sprite* getGoSprite() const { return m_goSprite; }
    const sCCBINode& getGoodJumpBanner() const { return m_goodJump; }
    const sCCBINode& getHitEffect() const { return m_hitEffect; }
    // The banner and the hit effect follow behind the ready screen; the start or their first
    // show makes any left.
    void ensureEffects();
    int effectsMade() const { return m_effectsMade; }
    static constexpr int kEffects = 2;
    void setShieldsForTest(int n) { m_shieldCount = n; }
    void setPendingBonusForTest(int n) { m_pendingBonus = n; }
    const char* getClassName() const override { return "FPGameMain"; }

private:
    bool makeNextEffect();
    void Reset();
    void Update(float dt);
    void readyforgameLater(float dt) { readyforgame(dt); }
    void ReadyGameLater(float dt);
    void StartGameBySender(eng::Node*) { StartGame(); }

    int m_state = 0;
    eng::Sprite* m_readySprite = nullptr;   // children
    eng::Sprite* m_goSprite = nullptr;
    sCCBINode m_goodJump;                   // node: a child; manager: retained
    sCCBINode m_hitEffect;
    int m_effectsMade = 0;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<FPContactListener> m_contactListener;
    FPPlayer* m_player = nullptr;                      // children
    FPLaunchManager* m_launchManager = nullptr;
    FPObstacleManager* m_obstacleManager = nullptr;
    float m_stepAccumulator = 0;
    int m_stepsRun = 0;
    bool m_exclusiveItem = false;

    // scoring
    int m_combo = 0;
    int m_pendingBonus = 0;
    int m_feverLevel = 0;
    int m_shieldCount = 0;
    unsigned m_score = 0;
    float m_feverGauge = 0;
    float m_feverTimeLeft = 0;
    std::vector<int> m_obstaclePlan;
    int m_goodJumpSound = 0;
    float m_shieldCooldown = 0;
    int m_hitCount = 0;
    cBalanceTable::sBalanceData m_balance;   // a copy of row 10 (empty without one)
    float m_obstacleCount[4] = {0, 1, 2, 2};
};

// The running round, for its character, pads, obstacles and contact listener; null without one.
extern FPGameMain* g_fpGameMain;
