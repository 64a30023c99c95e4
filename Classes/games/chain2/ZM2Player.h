#pragma once
// The second chain shooter's shooter: the player's current character, turned toward the aim,
// with a muzzle flash 35 units below it where a loaded bubble waits. It is its character
// timeline manager's delegate only while on stage (a retained delegate off stage is a cycle).
#include "engine/base/Geometry.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

class ZM2Player : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    enum : int { kIdle = 0, kShoot = 1, kMiss = 2, kReload = 3, kFever = 4 };
    static constexpr float kMuzzleY = -35.0f;

    static ZM2Player* create();
    ~ZM2Player() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;

    void setAnimation(int n);
    void idleAnimation(float) { setAnimation(kIdle); }
    void setFeverAnimation(bool on);
    void setAngle(float degrees);
    void setCharacterPosition(const eng::Point& p);
    // The muzzle's place summed over its ancestors (no rotation or scale applied).
    eng::Point getBulletPosition() const;
    void showEffect();
    bool isFever() const { return m_fever; }
    eng::Node* getCharacterNode() const { return m_characterNode; }
    eng::Node* getMuzzle() const { return m_muzzle; }
    const char* getClassName() const override { return "ZM2Player"; }

private:
    ZM2Player() = default;
    void releaseManagers();

    eng::Node* m_characterNode = nullptr;   // a child
    eng::Node* m_character = nullptr;       // child of the character node
    eng::CCBAnimationManager* m_characterManager = nullptr;
    eng::Node* m_muzzle = nullptr;          // child of the character node
    eng::CCBAnimationManager* m_muzzleManager = nullptr;
    bool m_fever = false;
};
