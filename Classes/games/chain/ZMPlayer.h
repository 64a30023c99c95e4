#pragma once
// The path-chain shooter's character: it stands at the board's centre, turns toward the finger
// while the player drags, shows the aim line, and on release asks the game main to shoot the
// loaded bullet that way. Its pivot holds the character and the toss effect, so both turn with
// the aim.
#include "engine/base/Geometry.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

namespace eng {
class Touch;
class Event;
} // namespace eng

class ZMGameMain;
class ZMGuide;

class ZMPlayer : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    enum : int { kIdle = 0, kShoot = 1, kMiss = 2, kReload = 3 };
    static constexpr float kCharacterY = 355.0f;
    static constexpr float kTossY = -35.0f;

    static ZMPlayer* create();
    ~ZMPlayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    // Aims at a point of the HUD's main layer.
    void aimAt(const eng::Point& p);
    void setLine(const eng::Point& p);
    void setAngle(float angle);
    void setAni(int n);
    ZMGameMain* getMain() const;
    eng::Point getCharacterPosition() const { return m_position; }
    float getAngle() const { return m_angle; }
    // The aim angle in degrees for a vector from the character: 0 straight down, -90 right.
    static float angleOf(const eng::Point& v);

    ZMGuide* getGuide() const { return m_guide; }
    eng::Node* getPivot() const { return m_pivot; }
    eng::Node* getCharacter() const { return m_character; }
    eng::Node* getToss() const { return m_toss; }
    const char* getClassName() const override { return "ZMPlayer"; }

private:
    ZMPlayer() = default;
    eng::Point touchPoint(eng::Touch* touch) const;
    void releaseManagers();

    eng::Node* m_toss = nullptr;   // child of the pivot
    eng::CCBAnimationManager* m_tossManager = nullptr;
    eng::Node* m_pivot = nullptr;   // child
    eng::Node* m_character = nullptr;   // child of the pivot
    eng::CCBAnimationManager* m_characterManager = nullptr;
    ZMGuide* m_guide = nullptr;   // child
    float m_angle = 0;
    eng::Point m_position;
};
