#pragma once
// The dodgeball game's controller and field: background, the player's cat with the ball, the
// support cat walking along the top, the aiming guide, the dogs of the turn, the hit, fire and
// next-turn effects, the HUD and the ready and go signs. The round layer (FGGameLayer) calls
// updateUISchedule every frame; this layer flies the ball, tests it against the dogs, bounces
// it, lets the support cat catch and pass it, reloads it and says when a turn is cleared.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/dodgeball/FGPatternLoadLayer.h"

#include "engine/node/Layer.h"

#include <vector>

class FGBallNodeLayer;
class FGDogObjectLayer;
class FGGameLayer;
class FGGuide;
class FGSupportObjectLayer;
class cGameUILayer;

namespace eng {
class Sprite;
}

enum eGameState { kFGReady = 0, kFGGo, kFGStart, kFGPlay, kFGOver };

class FGUILayer : public eng::Layer {
public:
    static constexpr int kSoundCount = 15;
    enum {
        kSndReady = 0, kSndGo, kSndLastCount, kSndGameOver, kSndMiss, kSndHit, kSndCatch, kSndGood, kSndShot,
        kSndFireShot, kSndFever1, kSndFever2, kSndFever3, kSndBonus, kSndTurnClear
    };
    static constexpr int kHitEffects = 10;
    static constexpr int kNoTarget = 99;
    static constexpr float kBallSpeed = 1200;
    static constexpr float kPassSpeed = 1400;
    static const eng::Point kReadyPoint;   // (240, 120)

    struct sRemove {
        int index = 99;
        bool active = false;
        bool visible = true;
        float delay = 0.3f;
    };
    struct sTime {
        float unused = 0, passDelay = 0, hitDelay = 0, shootCooldown = 0;
    };

    static float scaleSet(float y);
    static float getCatXPosition(int i);

    FGUILayer();
    ~FGUILayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    void setGameLayer(FGGameLayer* layer) { m_gameLayer = layer; }
    void updateUISchedule(float dt);
    void setGameState(int state);
    int getGameState() const { return m_gameState; }
    void setIsGameOver(bool flag) { m_gameOver = flag; }
    void resetStageInit();
    int getFeverState() const { return m_fever; }
    void setFeverState(int level);
    void setFeverExtended() { m_fever = 3; }
    void setIsFireBall(bool flag);
    bool getIsFireBall() const { return m_fireBall; }
    void turnCreate(const FGPatternLoadLayer::turn_info& pattern);
    void missCreate(const FGPatternLoadLayer::miss_moving& path);
    void clearDogList();
    void removeDogNode(FGDogObjectLayer* dog);
    void removeIndexCheck(int index);
    void removeVisibleCheck(float dt);
    static bool isSamePos(const eng::Point& a, const eng::Point& b) { return a.x == b.x && a.y == b.y; }
    void setGuideLine(const eng::Point& point);
    void setGuideLineVisible(bool flag);
    void moveToBall();
    void playSound(int index, int n);
    void playSoundCount();
    void PlayBGM();

    // Support cat.
    void setCatPosition(int index, const eng::Point& point, bool create);
    void setCatAni(int index, int i);
    void moveCat(float dt);

    // Parts of the frame, public for the tests.
    bool isTopBall(float dt, const eng::Point& b);
    bool isHitDogCheck(int index, const eng::Point& ball, const eng::Point& dog) const;
    bool isNearMoveBall(float dt, const eng::Point& b);
    void hitDog(int index, bool side, int throwNumber);
    void ballReadySet();
    void reLoadToBall();
    void rePassBallSet();
    void clearTurnChecker();
    bool catJumping(const eng::Point& b);
    void jumpingCatNearSet(const eng::Point& b);

    // --- state, for the tests and the bench ---
    const std::vector<FGDogObjectLayer*>& getDogs() const { return m_dogs; }
    const std::vector<sRemove>& getRemovals() const { return m_removals; }
    int getRemovedCount() const { return m_removedCount; }
    FGBallNodeLayer* getBall() const { return m_ball; }
    FGSupportObjectLayer* getCat() const { return m_cat; }
    FGGuide* getGuide() const { return m_guide; }
    const eng::Point& getDirection() const { return m_direction; }
    void setDirection(const eng::Point& d) { m_direction = d; }
    float getBallSpeed() const { return m_ballSpeed; }
    int getThrowNumber() const { return m_throwNumber; }
    int getThrowHits() const { return m_throwHits; }
    int getTargetDog() const { return m_targetDog; }
    int getHitEffectIndex() const { return m_hitEffectIndex; }
    const sCCBINode& getHitEffect(int i) const { return m_hitEffects[i]; }
    const sCCBINode& getFireEffect() const { return m_fireEffect; }
    const sCCBINode& getNextEffect() const { return m_nextEffect; }
    const sCCBINode& getPlayerCat() const { return m_playerCat; }
    const sCCBINode& getBackground() const { return m_bg; }
    float getBallWidth() const { return m_ballWidth; }
    float getDogRadius() const { return m_dogRadius; }
    float getBigDogRadius() const { return m_bigDogRadius; }
    bool isThrown() const { return m_thrown; }
    bool isCaught() const { return m_caught; }
    bool isMissed() const { return m_missed; }
    bool isFirstFlight() const { return m_firstFlight; }
    void setFirstFlight(bool f) { m_firstFlight = f; }
    void setAimLeft(bool f) { m_aimLeft = f; }
    bool isSupportFrozen() const { return m_supportFrozen; }
    bool isSupportAiming() const { return m_supportAiming; }
    bool walksRight() const { return m_walksRight; }
    const sTime& getTimes() const { return m_times; }
    const char* getClassName() const override { return "FGUILayer"; }
    // Names, when the host asks (FGUILayerHostAim.cpp; the round never does), the ball
    // "fg_ball_ready" while it is in the hand and a throw is allowed ("fg_ball" otherwise), for
    // a scripted player; once the round is over it keeps its name.
    void aimForHost();

private:
    void createGameControll();
    void setGameStateBySender(eng::Node* node, void* state);
    void nextTurn(float dt);
    void catRePassSet();
    void setFireBallEffect(const eng::Point& n, const eng::Point& b);
    bool isShootReady() const;
    void placeBall(const eng::Point& p);

    std::vector<FGDogObjectLayer*> m_dogs;   // retained, children
    std::vector<sRemove> m_removals;
    int m_removedCount = 0;
    int m_fever = 0;
    int m_gameState = kFGReady;
    FGGameLayer* m_gameLayer = nullptr;
    FGBallNodeLayer* m_ball = nullptr;       // a child
    eng::Sprite* m_readySign = nullptr;      // children
    eng::Sprite* m_goSign = nullptr;
    sCCBINode m_bg, m_playerCat, m_fireEffect, m_nextEffect;
    sCCBINode m_hitEffects[kHitEffects];
    FGSupportObjectLayer* m_cat = nullptr;   // a child
    FGGuide* m_guide = nullptr;              // a child
    cGameUILayer* m_hud = nullptr;           // a child
    eng::Point m_direction, m_lastAim, m_supportTarget;
    int m_hitEffectIndex = 0;
    int m_throwNumber = 0;
    int m_targetDog = kNoTarget;
    int m_throwHits = 0;
    bool m_supportFrozen = true, m_walksRight = true, m_thrown = false, m_flightOver = false, m_caught = false,
         m_supportAiming = false, m_supportHitDelay = false, m_gameOver = false, m_fireShown = false,
         m_aimLeft = false, m_firstFlight = false, m_fireBall = false, m_missed = false, m_countPlayed = false;
    float m_ballWidth = 0, m_dogRadius = 0, m_bigDogRadius = 0;
    float m_ballSpeed = kBallSpeed;
    sTime m_times;
    bool m_built = false;
};
