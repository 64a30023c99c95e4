#pragma once
// The helicopter of the tower: it carries the player's character, sweeps left and right over the
// tower while a block hangs under it (easing near the edge it heads for), hovers while a dropped
// block falls, and climbs to keep 300 points above the tower's top (between y 370 and 480).
// Each fever level-up shortens the 260-point sweep from 0.8 s by 0.07 s, down to 0.6 s.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

class cTWPlayer : public eng::Layer {
public:
    enum { kStopped = 0, kSweeping };
    static constexpr float kSweepHalf = 130;
    static constexpr float kSweepLength = 260;
    static constexpr float kBaseCrossTime = 0.8f;
    static constexpr float kMinCrossTime = 0.6f;
    static constexpr float kCrossTimeStep = 0.07f;
    static constexpr float kEaseZone = 25;
    static constexpr float kEaseFactor = 0.82f;
    static constexpr float kMinEaseSpeed = 64;
    static constexpr float kClearance = 300;
    static constexpr float kLowY = 370;
    static constexpr float kHighY = 480;
    static constexpr float kRiseSpeed = 75;

    static cTWPlayer* create();
    ~cTWPlayer() override;
    bool init() override;
    void onExit() override;

    void Reset();
    void SetAni(int index);
    void MoveStop() { m_state = kStopped; }
    void Move() { m_state = kSweeping; }
    void onDropEnd() { Move(); }
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    float GetSpeed() const { return m_speed; }
    float GetVelocity() const { return m_velocity; }
    float GetCrossTime() const { return m_crossTime; }
    void SetVelocity(float v) { m_velocity = v; }
    void SpeedUp();
    void ResetSpeed();
    void Update(float dt, float topY);
    const char* getClassName() const override { return "cTWPlayer"; }

private:
    cTWPlayer() = default;
    void keepSign();

    sCCBINode m_characterNode;   // nodes: children; managers: retained
    sCCBINode m_heliNode;
    float m_speed = 0;
    float m_crossTime = kBaseCrossTime;
    float m_velocity = 1;   // the first sweep heads right
    int m_state = kStopped;
    float m_riseLeft = 0;
    float m_riseSpeed = kRiseSpeed;
};
