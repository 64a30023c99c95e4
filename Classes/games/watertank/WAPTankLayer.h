#pragma once
// The water tank's round, shared by the water tank (game type 36, WAPGameLayer) and the hidden
// bonus game (HIGameLayer): the Box2D tank at 30 points a metre (the layer itself is scaled by
// 30, so its units are metres), the two pumps the halves of the screen work, the eighteen balls
// (the bonus game's coins), the mermaid's cup, and in the water tank the crab, the bonus star,
// the star items, scoring and fever. The bonus game is this code with its variant flag set: it
// counts coins instead of points, runs 30 s without items, offer or tutorial, and leaves out the
// crab, the stars, the big cup and fever. Bodies are made and destroyed only outside the step.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <box2d/box2d.h>

#include <vector>

class cScoreFont;
class WAPPlayer;
class WAPTankLayer;

namespace eng {
class LabelBMFont;
class ProgressTimer;
class Sprite;
} // namespace eng

enum eWAP_GAME_STATE { WAP_READY = 0, WAP_GO = 1, WAP_START = 2, WAP_PLAY = 3, WAP_GAMEOVER = 4 };

// The user data of every body the round recognises; kept in the layer's list until it goes.
struct WAP_UserData {
    enum Kind { kBall = 0, kBonus = 1, kCup = 2, kCrab = 3, kItem = 4 };
    int32_t m_kind = 0;
    int32_t m_index = 0;
    bool m_topTurned = false;
    bool m_steered = false;
    bool m_highInBigCup = false;
    bool m_isFeverBall = false;   // the bonus game's ruby flag
};

class WAPContactListener : public b2ContactListener {
public:
    explicit WAPContactListener(WAPTankLayer* layer) : m_layer(layer) {}
    ~WAPContactListener() override = default;
    void BeginContact(b2Contact* contact) override;
    int GetHitCount() const { return m_hitCount; }
    void SetHitCount(int n) { m_hitCount = n; }

private:
    WAPTankLayer* m_layer;   // the owner
    int m_hitCount = 0;
};

// The water tank's tuning from its balance row (shared by the bonus game): a gauge of 0 goals or
// fewer counts as 1, so the gauge never divides by zero.
struct sWAPTuning {
    int scoreUnit = 0;
    int feverMag[4] = {0, 0, 0, 0};
    int feverCombo[4] = {1, 1, 1, 1};
    float feverTime[4] = {0, 0, 0, 0};
    int bonusValue = 0;
    static sWAPTuning fromRow(const cBalanceTable::sBalanceData& row);
    // The balance file's bytes give a row 36 a round can score with (a positive score unit and
    // multipliers, fever times of 0 s or more).
    static bool isPlayable(const unsigned char* bytes, size_t size);
};

class WAPTankLayer : public eng::Layer, public cGameTimer {
public:
    static constexpr int kGameType = 36;
    static constexpr float kPtm = 30.0f;
    static constexpr int kBalls = 18;
    static constexpr int kItems = 4;
    static constexpr int kScoreFonts = 8;
    static constexpr int kPointEffects = 8;
    static constexpr int kItemEffectStars = 54;
    static constexpr int kMaxGoalValue = 3000;
    // Sound indexes of the water tank's table (the bonus game's differ from 9 on).
    enum Sound {
        kSndReady = 0, kSndGo, kSndLastCount, kSndGameOver, kSndPumpLeft, kSndPumpRight, kSndCrabAppear,
        kSndCup, kSndCrab, kSndGoal, kSndGoalFever1, kSndGoalFever2, kSndGoalFever3, kSndGrowth, kSndBonus,
        kSndMiss, kSndMissNoCombo, kWapEffectCount
    };
    static constexpr int kSndCoin = 9;       // the bonus game's catch
    static constexpr int kHiEffectCount = 15;
    static const char* getSoundName(bool bonus, int index);   // the music after the effects
    static const char* getMusicName(bool bonus) { return bonus ? "BGM_Match" : "BGM_Rush"; }

    ~WAPTankLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void draw() override {}
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch*, eng::Event*) override {}
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void registerWithTouchDispatcher() override;

    // --- the round (clock hooks) ---
    void onShowTimePopup() override {}
    void onStartReady() override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;
    virtual bool lessGameTime(int) { onLessTime(); return true; }

    void ResetStage();
    void GoLobby() { ResetStage(); }
    void loadScript();
    void ready();
    void setGameStateReady(float) { setGameState(WAP_READY); }
    void setGameStateBySender(eng::Node* node, void* state);
    void setGameState(eWAP_GAME_STATE state);
    void GameOver() { setGameState(WAP_GAMEOVER); }
    void UpdateTimer(float dt);
    void readyforgameOnce(float dt) { readyforgame(dt); }

    void AddCombo(int n);
    void AddScore(int n);
    void Miss();
    void setFeverState(int level);
    void setNextFever();
    void updateFeverGage();
    void UpdateFeverTime(float dt);
    int GetFeverState() const { return m_feverState; }
    bool IsFever() const { return m_feverState != 0; }
    bool IsTimeOver() const { return getGameTime() <= 0; }
    void PlayBGM();
    void playSound(int index, int flag);
    // The round's sound table is looked up two frames after the entry, behind the item offer;
    // any sound asked for before makes sure of it first.
    void ensureSounds();
    bool areSoundsLoaded() const { return m_soundsLoaded; }

    // --- tank and balls ---
    void MakeAllBall(bool withVelocity);
    void MakeFallingBall(bool fever);
    void LaunchFeverBall();
    void CheckTouch(const eng::Point& p);
    void UpdateBallMove(float dt);
    void UpdateDelayTime(float dt);

    // --- targets ---
    int CheckGoal(const b2Vec2& position, bool feverBall);
    void ChangeMermaid();
    void UpdateMermaidBig(float dt);
    void UpdateTimeBar(float dt);
    void HitMermaid();
    void UpdateCrab(float dt);
    void UpdateMoveMiss(float dt);
    void HitCrab();
    void UpdateBonusMake(float dt);
    void HitBonus(int n);
    void UpdateBonusHit();
    void MakeItem();
    void HitItem(int index);

    // --- for the scene, tests and the bench ---
    bool isBonusGame() const { return m_bonus; }
    eWAP_GAME_STATE getGameState() const { return m_gameState; }
    unsigned getScore() const { return m_score; }
    unsigned getCoinCount() const { return m_coinCount; }
    unsigned getCoinTotal() const { return m_coinTotal; }
    unsigned getRubyCount() const { return m_rubyCount; }
    int getPrizeKind() const { return m_prizeKind; }
    int getCoinValue() const;
    int getGoalValue() const { return m_goalValue; }
    int getComboCount() const { return m_comboCount; }
    int getFeverCount() const { return m_feverCount; }
    int getShieldCount() const { return m_shieldCount; }
    int getStartBonus() const { return m_startBonus; }
    int getBallCount() const { return m_ballCount; }
    bool isMermaidBig() const { return m_mermaidBig; }
    bool isCrabActive() const { return m_crabActive; }
    float getCrabOffset() const { return m_crabOffset; }
    int getCrabIndex() const { return m_crabIndex; }
    bool hasBonusBody() const { return m_bonusBody != nullptr; }
    b2Body* getBonusBody() const { return m_bonusBody; }
    b2Body* getItemBody(int i) const { return i >= 0 && i < kItems ? m_itemBodies[i] : nullptr; }
    b2World* getWorld() const { return m_world; }
    WAPContactListener* getContactListener() const { return m_contactListener; }
    int getGameOverCount() const { return m_gameOvers; }
    int getPointIndex() const { return m_pointIndex; }
    const sCCBINode& getPointEffect(int i) const { return m_pointEffects[i]; }
    eng::Node* getBallNode(int i) const { return m_balls[i].node; }
    // Null for a fever ball not made yet: the fever balls show only in a fever, so they are made
    // two a frame behind the ready screen, or up to the one a fever launches at its launch.
    eng::Node* getFeverBallNode(int i) const { return m_feverBalls[i].node; }
    int feverBallsMade() const { return m_feverBallsMade; }
    // Tests: a ball body of the normal series placed at a point (slot taken), or made free.
    b2Body* placeBallForTest(const b2Vec2& at, bool fever);
    void setCrabForTest(bool active, float offset);
    void clearBallsForTest();
    void setShieldsForTest(int n) { m_shieldCount = n; }
    void setTimeLeftForTest(float seconds);

protected:
    explicit WAPTankLayer(bool bonus);

private:
    struct sBallNode {
        eng::Node* node = nullptr;
        eng::CCBAnimationManager* manager = nullptr;
    };
    sCCBINode loadNode(const char* file, int z, float scale, const eng::Point& at, const char* timeline, bool visible);
    void releaseNode(sCCBINode& n);
    void buildTank();
    void buildCup();
    void buildTargets();
    b2Body* makeStaticBox(const b2Vec2& at, float hx, float hy, WAP_UserData* data, float restitution = 0.5f);
    b2Body* makeStaticCircle(const b2Vec2& at, float r, WAP_UserData* data, float restitution);
    WAP_UserData* newUserData(int kind, int index);
    void destroyBody(b2Body*& body);
    void makeCupBodies(bool big);
    void destroyCupBodies();
    void makeCrabBodies();
    void destroyCrabBodies();
    void resetCrab();
    void removeBonusStar();
    void normalCupAgain();
    bool isNearTheEnd() const { return getLeftTime() <= 0.5f; }
    eng::Node* ballNodeOf(const WAP_UserData* u) const;
    // Makes the next fever ball's node; false once all are made.
    bool makeNextFeverBall();
    void placeNodeAtBody(eng::Node* node, b2Body* body) const;
    void freeBall(b2Body* body, WAP_UserData* u);
    void runBanner(eng::Sprite* banner, eWAP_GAME_STATE next);
    void setButtons(bool leftPressed, bool rightPressed);
    void chooseCoinLook(int slot);
    int zOf(int z) const { return m_bonus && z >= 2 && z <= 6 ? z + 1 : z; }

    const bool m_bonus;
    bool m_soundsLoaded = false;
    void loadSoundsLater(float dt);

    // Round.
    unsigned m_score = 0;
    int m_feverState = 0;
    int m_startBonus = 0;
    int m_goalValue = 0;
    int m_shieldCount = 0;
    float m_feverTime[4] = {0, 0, 0, 0};
    int m_feverCount = 0;
    int m_comboCount = 0;
    int m_feverMag[4] = {0, 0, 0, 0};
    int m_feverCombo[4] = {0, 0, 0, 0};
    int m_scoreUnit = 0;
    int m_bonusValue = 0;
    eng::Sprite* m_readySprite = nullptr;
    eng::Sprite* m_goSprite = nullptr;
    WAPPlayer* m_player = nullptr;
    eWAP_GAME_STATE m_gameState = WAP_READY;
    float m_feverElapsed = 0;
    cScoreFont* m_scoreFonts[kScoreFonts] = {};
    int m_scoreFontIndex = 0;
    float m_idleTime = 0;
    int m_gameOvers = 0;
    bool m_touchOn = false;   // the layer's own touch switch (the delegate stays registered)

    // The bonus game.
    unsigned m_coinCount = 0;
    unsigned m_coinTotal = 0;
    unsigned m_rubyCount = 0;
    int m_prizeKind = 2;
    sCCBINode m_pointEffects[kPointEffects];
    int m_pointIndex = 0;
    sCCBINode m_goalEffect;
    int m_slotKind[kBalls] = {};
    bool m_rubyWave = false;

    // Tank and balls.
    b2World* m_world = nullptr;
    WAPContactListener* m_contactListener = nullptr;
    std::vector<WAP_UserData*> m_userData;
    sCCBINode m_balls[kBalls];
    sCCBINode m_feverBalls[kBalls];
    int m_feverBallsMade = 0;
    bool m_ballSlotUsed[kBalls] = {};
    int m_nextBall = 0;
    int m_nextFeverBall = 0;
    int m_ballCount = 0;
    b2Vec2 m_spawnPos{0, 0};
    b2Body* m_lastBall = nullptr;
    bool m_feverHoleLeft = false;
    eng::Sprite* m_buttonLeft = nullptr;
    eng::Sprite* m_buttonLeftPressed = nullptr;
    eng::Sprite* m_buttonRight = nullptr;
    eng::Sprite* m_buttonRightPressed = nullptr;
    sCCBINode m_background, m_pipeLeft, m_pipeRight, m_canopy, m_canopyLeftHole, m_canopyRightHole;
    float m_leftPumpSoundCooldown = -1, m_rightPumpSoundCooldown = -1;
    float m_leftBubbleCooldown = -1, m_rightBubbleCooldown = -1, m_crabSoundCooldown = -1;

    // Targets.
    sCCBINode m_mermaid;
    b2Body* m_cupBottom = nullptr;
    b2Body* m_cupLeft = nullptr;
    b2Body* m_cupRight = nullptr;
    bool m_mermaidBig = false;
    float m_bigTimer = 0;
    float m_bigTimeLeft = 4;
    sCCBINode m_timeBar;
    eng::ProgressTimer* m_timeBarProgress = nullptr;
    sCCBINode m_crab, m_crabEffect;
    b2Body* m_crabBottom = nullptr;
    b2Body* m_crabLeft = nullptr;
    b2Body* m_crabRight = nullptr;
    float m_crabOffset = 0;
    bool m_crabMovingRight = false;
    float m_crabClock = 0;
    int m_crabSchedule[5] = {};
    int m_crabIndex = 0;
    bool m_crabDue = false, m_crabAppearing = false, m_crabActive = false;
    float m_crabAppearTimer = 0;
    float m_crabStayTime = 5;
    float m_bonusTimer = 5;
    b2Body* m_bonusBody = nullptr;
    int m_bonusSide = -1;
    sCCBINode m_bonusStar, m_bonusStarEffect, m_bonusScore;
    eng::LabelBMFont* m_bonusScoreLabel = nullptr;
    bool m_itemsMade = false;
    b2Body* m_itemBodies[kItems] = {};
    sCCBINode m_itemStars[kItems], m_itemStarEffects[kItems], m_itemScores[kItems];
    eng::LabelBMFont* m_itemScoreLabels[kItems] = {};
    bool m_itemHit[kItems] = {};
};
