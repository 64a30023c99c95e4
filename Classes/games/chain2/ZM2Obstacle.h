#pragma once
// An obstacle of the second chain shooter: it comes up in a wave during a fever, blocks shots
// for three seconds once its appearance has finished, and goes when a shot hits it, its time is
// up or the game hides them all. It is its timeline manager's delegate only while on stage.
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

// Kept apart from the first shooter's ZMObstacle: its own bases (layer, then delegate) and file.
class ZM2Obstacle : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    enum : int { kIdle = 0, kAppear = 1, kDisappear = 2, kHide = 3 };
    static constexpr float kBlockTime = 3.0f;

    static ZM2Obstacle* create();
    ~ZM2Obstacle() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;

    void setAni(int n);
    void setAppear();
    void setDisappear();
    void setHide();
    void frame(float dt);
    bool getValid() const { return m_valid; }
    void setValid(bool on) { m_valid = on; }
    float getTimeLeft() const { return m_timeLeft; }
    eng::Node* getArt() const { return m_art; }
    const char* getClassName() const override { return "ZM2Obstacle"; }

private:
    ZM2Obstacle() = default;
    void releaseManager();

    eng::Node* m_art = nullptr;   // a child
    eng::CCBAnimationManager* m_manager = nullptr;   // one reference until the obstacle leaves
    bool m_valid = false;
    float m_timeLeft = 0;
};
