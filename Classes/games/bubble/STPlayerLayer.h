#pragma once
// The bubble shooter's thrower: the player's character at the foot of the screen, its idle,
// fever and one-shot sequences, and the aim guide it shows while a finger aims a loaded shot.
#include "engine/base/Geometry.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

namespace eng {
class Touch;
class Event;
} // namespace eng

class STGameMain;
class STLine;

class STPlayerLayer : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    static STPlayerLayer* create();
    ~STPlayerLayer() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;
    void completedAnimationSequenceNamed(const char* name) override;

    // 0 idle or fever loop, 1 throw, 2 miss, 3 smile, 4 clear.
    void setAni(int n);
    bool SetReflectLine();
    void resetLine();
    STGameMain* getMain() const;
    // The board the thrower aims on when it stands outside a round's shell (tests).
    void setMain(STGameMain* main) { m_main = main; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void setLine(const eng::Point& target);

    STLine* getLine() const { return m_line; }
    eng::Node* getCharacter() const { return m_character; }
    static eng::Point launcher();

    const char* getClassName() const override { return "STPlayerLayer"; }

private:
    STPlayerLayer() = default;
    eng::Point boardPoint(eng::Touch* touch) const;
    void aim(eng::Touch* touch);

    eng::Node* m_character = nullptr;                    // a child
    eng::CCBAnimationManager* m_manager = nullptr;       // retained
    STLine* m_line = nullptr;                            // a child
    STGameMain* m_main = nullptr;
};
