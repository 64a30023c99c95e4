#pragma once
// The catcher at the bottom of the breakout field: the player's character holding a paddle,
// dragged sideways by the finger's travel times a rate from the speed setting (relative, so the
// finger may be anywhere). It owns the paddle box the ball bounces on, the start position of a
// waiting ball and the body box that catches falling items.
#include "games/breakout2/BreakoutRules.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

namespace eng {
class CCBAnimationManager;
class Touch;
class Event;
} // namespace eng

class cKP2Player : public eng::Layer {
public:
    static constexpr float kPaddleWidth = 140.0f;
    static constexpr float kPaddleHeight = 49.0f;
    static constexpr float kCatcherY = 169.0f;
    static constexpr float kBodyDrop = 124.0f;
    static const float PADDLE_MOVE_RATE[5];

    static cKP2Player* create();
    cKP2Player() : cKP2Player(kBreakoutRules29) {}
    ~cKP2Player() override;
    const sBreakoutRules& getRules() const { return *m_rules; }
    bool init() override;
    void onExit() override;

    eng::Rect rect() const { return m_paddleBox; }
    eng::Rect rectBody() const;
    bool isInBody(const eng::Rect& r) const;
    float getPaddleWidthByNoItem() const { return m_paddleWidth; }
    eng::Point getstartballpos() const { return getBallPos(getPosition()); }
    static eng::Point getBallPos(const eng::Point& at);
    eng::Point getCenterPos() const;
    void setCenterPos() { setPosition(getCenterPos()); }
    bool touchBegan(eng::Touch* touch, eng::Event* event);
    void touchMoved(eng::Touch* touch, eng::Event* event);
    void OnTouchBall();
    void tossAni();
    void SetAni(int n);
    void SetAniIdle() { SetAni(0); }
    void ExtandPaddle();
    void NormalSizePaddle() {}
    void reset();
    void addItem(int kind);
    void UpdatePaddleRect();
    float getMoveRate() const { return m_moveRate; }
    // The move rate of a speed setting (1.25 for a setting outside 0 to 4).
    static float moveRateFor(int speed);
    eng::Node* getCharacterNode() const { return m_character; }
    eng::Node* getPaddleNode() const { return m_paddle; }
    eng::Node* getTossNode() const { return m_toss; }

    const char* getClassName() const override { return "cKP2Player"; }

protected:
    explicit cKP2Player(const sBreakoutRules& rules) : m_rules(&rules) {}

private:
    KP2HelloWorld* game() const { return m_rules->layer(); }

    const sBreakoutRules* m_rules;
    eng::Node* loadPart(const char* file, eng::CCBAnimationManager** manager);
    void releaseManagers();

    eng::Point m_anchor;
    eng::Rect m_paddleBox;
    eng::Node* m_toss = nullptr;   // retained
    eng::CCBAnimationManager* m_tossAni = nullptr;
    eng::Node* m_character = nullptr;   // retained
    eng::CCBAnimationManager* m_characterAni = nullptr;
    eng::Node* m_paddle = nullptr;   // retained
    eng::CCBAnimationManager* m_paddleAni = nullptr;
    float m_paddleRadius = 0;
    float m_paddleWidth = kPaddleWidth;
    float m_moveRate = 1.25f;
};

extern cKP2Player* g_KP2Player;
