#pragma once
// An obstacle of the path-chain shooter's fevers: it pops up, blocks shots for three seconds
// once its appearance has finished, and goes when it is hit, its time is up or the game hides
// them all. The countdown runs only while it blocks, so the three seconds start at the end of
// "obt_appear".
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

// Kept apart from the second shooter's ZM2Obstacle: it also carries the fever tag it may rise in.
class ZMObstacle : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    enum : int { kIdle = 0, kAppear = 1, kDisappear = 2, kHide = 3 };
    static constexpr float kLife = 3.0f;
    static constexpr const char* kFile = "game_ccb/line_obt.ccbi";

    static ZMObstacle* create();
    ~ZMObstacle() override;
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
    int getFever() const { return m_fever; }
    void setFever(int tag) { m_fever = tag; }
    float getLife() const { return m_life; }
    eng::Node* getArt() const { return m_art; }
    const char* getClassName() const override { return "ZMObstacle"; }

private:
    ZMObstacle() = default;
    void releaseManager();

    eng::Node* m_art = nullptr;   // child
    eng::CCBAnimationManager* m_manager = nullptr;   // one reference until the obstacle leaves
    bool m_valid = false;
    float m_life = 0;
    int m_fever = 0;
};
