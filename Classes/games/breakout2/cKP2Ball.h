#pragma once
// The breakout ball. It moves itself, bounces off the side walls and the top edge under the HUD,
// off the catcher by a fixed table of angles, off round blocks along the line through their
// centres and diagonally off assist lines; a black hole swallows it in a 0.5 s spiral and the
// white hole throws it out toward a bomb or the front block. Bounces never change its speed;
// only the speed commands do. Below the field it dies while another ball plays; the last ball is
// sent straight back up as a miss.
#include "games/breakout2/BreakoutRules.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

namespace eng {
class Sprite;
}
class KP2HelloWorld;
class cKP2Block;
class cKP2Player;

class cKP2Ball : public eng::Layer {
public:
    enum eState { kDead = 1, kSwallowed = 4, kEmerging = 8 };
    enum eTouch { kTouchNone = 0, kTouchPaddle = 1, kTouchTop = 2, kTouchSide = 4 };
    static constexpr float kStopSpeed = 550.0f;
    static constexpr float kMinVelY = 250.0f;
    static constexpr float kFallLine = -40.0f;

    static cKP2Ball* ballWithFile(const char* frameName);
    cKP2Ball() : cKP2Ball(kBreakoutRules29) {}
    ~cKP2Ball() override = default;
    const sBreakoutRules& getRules() const { return *m_rules; }

    void setVelocity(const eng::Point& v) { m_startVelocity = v; }
    const eng::Point& getVelocity() const { return m_velocity; }
    void setCurrentVelocity(const eng::Point& v) { m_velocity = v; }
    void setScalarVel(float s) { m_speed = s; }
    float getScalarVel() const { return m_speed; }
    void setMoveDir(const eng::Point& dir) { m_velocity = dir * m_speed; }
    void stopBall();
    void setPos(const eng::Point& p) { setPosition(p); }
    void reset(const eng::Point& p);
    void GameStart();
    void setDivBall(const eng::Point& p, const eng::Point& v, float speed, bool fever);
    void CmdEvent(int command);
    void SetFevermode(bool) {}
    void disappear();

    // True when the ball made a normal move this frame.
    bool move(float dt);
    void RevisionVelY();
    bool collideWithPlayerPaddle(cKP2Player* player);
    // The angle in radians for a paddle contact: the table over s = (x - left) * (2 - (W + 35) / 194).
    static float getReflectAngle(int left, int right, const eng::Point& position, float paddleWidth);
    bool collideWithBlock(cKP2Block* block);
    bool collideWithBlockAssist(cKP2Block* block);
    void EnterBlackHall(cKP2Block* block);
    void EnterWhiteHall(cKP2Block* block);

    void AddState(int bits) { m_state |= bits; }
    void RemoveState(int bits) { m_state &= ~bits; }
    bool IsState(int bits) const { return (m_state & bits) != 0; }
    bool IsEnableCollide() const { return !IsState(kSwallowed | kEmerging); }
    void SetStateDead() { m_state |= kDead; }
    void SetStateDeadNoSound() { m_state |= kDead; }
    // Where balls never die (a single ball), no ball is ever dead.
    bool IsDead() const { return m_rules->ballsDie && IsState(kDead); }
    void setWillDead() { m_willDie = true; }
    void resetWillDead() { m_willDie = false; }
    bool isWillDead() const { return m_willDie; }
    void SetCollisionCheck(bool on) { m_collisionCheck = on; }
    bool IsCollisionCheck() const { return m_collisionCheck; }

    void LastTouchTypePaddle() { m_lastTouch = kTouchPaddle; }
    void LastTouchTypeWindowRectTop() { m_lastTouch = kTouchTop; }
    void LastTouchTypeWindowRectSideWall() { m_lastTouch = kTouchSide; }
    void LastTouchTypeBlock(const cKP2Block* block);
    int getLastTouch() const { return m_lastTouch; }

    void playSound(int index);
    void playEffect(int kind) { playEffect(kind, getPosition()); }
    void playEffect(int kind, const eng::Point& at);

    static float radius();
    float getSpin() const { return m_spin; }
    float getBallScale() const { return m_scale; }
    eng::Sprite* getImage() const { return m_image; }

    const char* getClassName() const override { return "cKP2Ball"; }

protected:
    explicit cKP2Ball(const sBreakoutRules& rules) : m_rules(&rules) {}

    // The ball image, the sprite frame of that name, as its child at (0, 0).
    void setImage(const char* frameName);

private:
    KP2HelloWorld* game() const { return m_rules->layer(); }
    bool gameIn(int state) const;
    bool fever() const;

    const sBreakoutRules* m_rules;

    float m_speed = 0;
    eng::Point m_velocity;
    eng::Point m_startVelocity;
    float m_spin = 0;
    int m_lastTouch = kTouchNone;
    bool m_collisionCheck = false;
    int m_state = 0;
    bool m_willDie = false;
    eng::Point m_holeCentre;
    float m_spiralRadius = 0;
    float m_spiralStep = 0;
    float m_scale = 1.0f;
    eng::Sprite* m_image = nullptr;   // a child
    eng::Point m_previous;
};
