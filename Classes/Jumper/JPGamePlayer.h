#pragma once
// The jumper's character: a dynamic box whose height the physics gives and whose lane the
// player's held side moves, one lane at a time in a fixed lane time. It bounces by the jump
// level, super-jumps by the fever phase it leaves and re-enters at the bottom of the screen
// after a fall.
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

#include <box2d/box2d.h>

class JPGameMain;

class JPGamePlayer : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    enum { kAniDown = 0, kAniUp, kAniFever, kAniTop };
    static constexpr float kPtm = 64.0f;
    static constexpr float kTopSpeed = 2.5f;      // m/s: below it the climb has topped out
    static constexpr float kReviveImpulse = 5.8f;

    static JPGamePlayer* create();
    void Create();
    void onExit() override;
    // Destroys the body in its world, which must still exist.
    void DropBody();
    void Update(float dt);
    void MoveLeft();
    void MoveRight();
    void Collision();
    void SuperJump(int fromPhase);
    void Revive(int lane);
    void Die();
    void TimeOut() {}
    bool CheckBoostJumping() const { return bBoostJumping_; }
    float GetX() const;
    float GetY() const;
    float GetVelocityY() const;
    void RunAnimations(int index);
    void completedAnimationSequenceNamed(const char* name) override;
    JPGameMain* GetGameMain() const;

    b2Body* GetBody() const { return pBody_; }
    eng::Node* GetNode() const { return pNode_; }
    int GetXLayer() const { return nXLayer_; }
    int GetTargetXLayer() const { return nTargetXLayer_; }
    bool IsMoving() const { return nXLayer_ != nTargetXLayer_; }
    int GetAnimation() const { return nAnimation_; }
    const char* getClassName() const override { return "JPGamePlayer"; }

private:
    void AnimationDown(float dt);
    void OnMoveEnded() { nXLayer_ = nTargetXLayer_; }
    void startMove(int target, float distance);
    void launch(float gravityScale, float impulse);

    eng::Node* pNode_ = nullptr;                              // a child
    eng::CCBAnimationManager* pAnimationManager_ = nullptr;   // retained
    int nAnimation_ = kAniDown;
    bool bBoostJumping_ = false;
    b2Body* pBody_ = nullptr;
    int nXLayer_ = 2;
    int nTargetXLayer_ = 2;
    float fMoveStartX_ = 0;
    float fMoveTime_ = 0;
    float fMoveDistance_ = 0;
};
