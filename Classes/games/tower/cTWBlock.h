#pragma once
// One cat block of the tower: it hangs under the helicopter, falls straight down at a fixed speed
// when dropped and judges its own landing on the tower's top point by the horizontal distance:
// stacked, sliding off the edge or falling past. A missile hit blows it away. The round removes
// it once it reports itself finished (state 6). Positions are screen points, y upward.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

class cTWBlock : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    enum { kHanging = 0, kDropping, kLanded, kSettled, kSlideOff, kFallPast, kFinished, kBlownAway = 8 };
    enum {
        kAniIdle = 1, kAniPile, kAniDrop, kAniMissLeft, kAniMissRight, kAniMissLeftGround, kAniMissRightGround,
        kAniFall, kAniFlying, kAniFever
    };
    // What Update reports.
    enum { kNothing = 0, kLandedOnTower, kMissed, kFallEnded };
    static constexpr int kTypeCount = 3;
    static constexpr float kNodeY = 40;        // the cat's scene inside the block
    static constexpr float kHeight = 50;       // one floor
    static constexpr float kLandSpan = 45;     // closer than this to the top point: stacked
    static constexpr float kSlideSpan = 70;    // closer than this: slides off the edge
    static constexpr float kSettleTime = 0.22f;
    static constexpr float kGroundHeight = 140;

    static cTWBlock* create();
    ~cTWBlock() override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;

    void InitData(int type);
    void SetAni(int index);
    void Drop(float speed, int animation);
    int Update(float dt, float landX, float landY, float groundScroll);
    void UpdateLanding(float dt);
    void Explore(float angle);
    // The landing point of the next block: 50 above this one, turned with its tilt, x kept over
    // the helicopter's sweep.
    eng::Point GetTopPosition() const;
    eng::Rect GetBox() const;
    bool IsInView() const;
    bool IsInGround(float groundScroll) const;
    bool IsSuccess() const { return m_state == kLanded || m_state == kSettled; }
    float GetHeight() const { return kHeight; }

    void SetPullByMagnet() { m_pulledByMagnet = true; }
    bool IsPullMagnet() const { return m_pulledByMagnet; }
    float GetMagnetTime() const { return m_pullProgress; }
    void SetMagnetTime(float value) { m_pullProgress = value; }
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    int GetType() const { return m_type; }
    float GetDropSpeed() const { return m_dropSpeed; }
    static float getDropBaseSpeed() { return m_dropBaseSpeed; }
    const sCCBINode& getNode() const { return m_node; }
    const char* getClassName() const override { return "cTWBlock"; }

private:
    cTWBlock() = default;

    sCCBINode m_node;   // node: a child; manager: retained
    int m_type = 0;
    int m_state = kHanging;
    float m_dropSpeed = 0;
    bool m_pulledByMagnet = false;
    float m_pullProgress = 0;
    float m_landingTime = 0;
    static const float m_dropBaseSpeed;
};
