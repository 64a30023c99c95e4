#pragma once
// The lane flyer's character: the player's chosen figure at a fixed height near the bottom,
// moved sideways only by the world; it plays its idle, crash, superpower and time-up looks.
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

class FLYEffect;
class FLYGameMain;

class FLYGamePlayer : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kLookStart = 0, kLookTimeUp = 3, kLookSuperPower = 4;

    static FLYGamePlayer* create();
    ~FLYGamePlayer() override;
    bool init() override;
    void Create();
    // "pc_ccb/pc_fly_%03d.ccbi" of the character number.
    static std::string fileOf(unsigned character);
    static const char* lookOf(int index);

    float GetX() const;
    float GetY() const;
    void SetX(float x);
    void Update(float dt);
    void RunAnimations(int index);
    void RunAnimations(const char* name);
    void Collision(int type);
    void StartSuperPower();
    void EndSuperPower(bool maxSpeed);
    void TimeOut();
    void onExit() override;
    void completedAnimationSequenceNamed(const char*) override {}

    eng::Node* getCharNode() const { return m_charNode; }
    eng::CCBAnimationManager* getCharAnim() const { return m_charAnim; }
    eng::Node* getPowerEffNode() const { return m_powerEffNode; }
    FLYEffect* getBoomEffect() const { return m_boomEffect; }
    const char* getClassName() const override { return "FLYGamePlayer"; }

private:
    FLYGameMain* world() const;
    void releaseManagers();

    eng::Node* m_charNode = nullptr;   // child
    eng::CCBAnimationManager* m_charAnim = nullptr;
    FLYEffect* m_boomEffect = nullptr;   // child of the character node
    eng::Node* m_powerEffNode = nullptr;
    eng::CCBAnimationManager* m_powerEffAnim = nullptr;
};
