#pragma once
// The cannon with the player's character riding in it. A press fires one ball at once; the
// cannon re-arms 0.2 s later and a press in between is lost, never fired late.
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

namespace eng {
class Touch;
class Event;
} // namespace eng

class CNPlayerLayer : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static constexpr float MAX_Y = 450.0f;
    static constexpr float SCALE = 0.9f;
    static constexpr float SHOOT_DELAY = 0.2f;

    static CNPlayerLayer* create();
    ~CNPlayerLayer() override;
    bool init() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char*) override {}

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch*, eng::Event*) {}
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void move(float) {}
    void onShotEnable(float dt);
    void onShotEnable() { m_shotReady = true; }
    void shoot();
    bool isShotReady() const { return m_shotReady; }

    const char* getClassName() const override { return "CNPlayerLayer"; }

private:
    CNPlayerLayer() = default;
    void releaseManagers();

    eng::Node* m_cannon = nullptr;      // retained
    eng::CCBAnimationManager* m_cannonManager = nullptr;
    eng::Node* m_character = nullptr;   // retained
    eng::CCBAnimationManager* m_characterManager = nullptr;
    bool m_shotReady = false;
    bool m_released = true;
    bool m_fired = true;   // no press yet: a release alone fires nothing
};
