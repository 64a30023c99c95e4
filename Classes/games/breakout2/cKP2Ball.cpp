/*
 * Moves one ball and works out its bounces off walls, paddle, blocks and assist segments. Each
 * frame's move stores the previous position, which the assist test needs, so collisions are
 * checked after it. The last thing touched is remembered so that one contact does not bounce the
 * ball twice. A black hole swaps normal flight for a timed spiral, after which the ball grows back
 * at the white hole and is aimed at a block.
 */
#include "games/breakout2/cKP2Ball.h"

#include "games/breakout2/BreakoutGlobals.h"
#include "games/breakout2/KP2HelloWorld.h"
#include "games/breakout2/cKP2Block.h"
#include "games/breakout2/cKP2NoteMaker.h"
#include "games/breakout2/cKP2Player.h"
#include "games/breakout2/cKP2Sound.h"

#include "Classes/GameUI/cRoundWatch.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"

#include <cmath>

namespace {

// A zero vector stays zero instead of dividing by zero.
eng::Point unit(const eng::Point& v) {
    const float len = v.length();
    return len > 0 ? v * (1.0f / len) : eng::Point(0, 0);
}

constexpr float kPi = 3.14159265358979f;
float degrees(float d) { return d * kPi / 180.0f; }

// The paddle's bands, left to right: the first bound that s does not exceed gives the angle.
struct sBand {
    float upTo;
    float angle;
};
// Angles are in degrees, counted from the right: above 90 sends the ball up and left, below 90 up
// and right.
const sBand kBands[] = {{9, 160}, {26, 150}, {43, 135}, {60, 120}, {77, 108}, {94, 95}, {100, 90},
                        {117, 85}, {134, 72}, {151, 60}, {168, 45}, {185, 30}};

// Whether segments ab and cd cross (touching counts).
bool segmentsCross(const eng::Point& a, const eng::Point& b, const eng::Point& c, const eng::Point& d) {
    const eng::Point r = b - a, s = d - c;
    const float denom = r.cross(s);
    const eng::Point ca = c - a;
    if (denom == 0) return false;   // parallel: the ball slides along, no bounce
    // t and u are the crossing's places along ab and cd, and both must lie within 0 to 1. For
    // (0,0)-(2,2) and (0,2)-(2,0) both come out as 0.5, so they cross.
    const float t = ca.cross(s) / denom;
    const float u = ca.cross(r) / denom;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

} // namespace

bool cKP2Ball::gameIn(int state) const { return game() && game()->IsGameState(state); }
bool cKP2Ball::fever() const { return game() && game()->IsFevermode(); }

cKP2Ball* cKP2Ball::ballWithFile(const char* frameName) {
    cKP2Ball* ball = breakoutCreate<cKP2Ball>();
    if (ball) ball->setImage(frameName);
    return ball;
}

void cKP2Ball::setImage(const char* frameName) {
    m_image = eng::Sprite::createWithSpriteFrameName(frameName ? frameName : "");
    // An empty sprite stands in when no frame sprite can be made, so the lines below have one to
    // place.
    if (!m_image) m_image = eng::Sprite::create();
    m_image->setPosition(eng::Point(0, 0));
    addChild(m_image);
    // Layers ignore their anchor; the ball's position is its centre.
    setContentSize(eng::Size(0, 0));
}

float cKP2Ball::radius() { return g_ballRadius; }

// Clears all state flags as well as the motion, and forgets the last touch so that the next
// contact counts whatever it is.
void cKP2Ball::stopBall() {
    m_state = 0;
    m_lastTouch = kTouchNone;
    m_velocity = eng::Point(0, 0);
    m_speed = kStopSpeed;
}

void cKP2Ball::reset(const eng::Point& p) {
    stopBall();
    setPos(p);
}

void cKP2Ball::GameStart() {
    m_velocity = m_startVelocity;
    RevisionVelY();
}

void cKP2Ball::setDivBall(const eng::Point& p, const eng::Point& v, float speed, bool feverOn) {
    // reset must come first, since it overwrites the speed; the start velocity must be set before
    // GameStart copies it.
    reset(p);
    m_startVelocity = v;
    m_speed = speed;
    GameStart();
    SetFevermode(feverOn);
}

void cKP2Ball::CmdEvent(int command) {
    switch (command) {
    case 1: GameStart(); break;
    case 2:
        if (cKP2Player* player = m_rules->player()) setPosition(player->getstartballpos());
        break;
    case 12:
    case 13:
    case 14:
    case 15:
        // Commands 12 to 15 pick speeds 0 to 3. The heading is kept, and a ball at rest stays at
        // rest but remembers the new speed.
        m_speed = m_rules->noteMaker->getBallSpeed(command - 12);
        m_velocity = unit(m_velocity) * m_speed;
        break;
    default: break;
    }
}

void cKP2Ball::disappear() {
    runAction(eng::FadeOut::create(0.5f));
    runAction(eng::ScaleTo::create(0.5f, 0.0f));
}

void cKP2Ball::LastTouchTypeBlock(const cKP2Block* block) {
    if (block) m_lastTouch = block->getId();
}

void cKP2Ball::playSound(int index) {
    if (IsDead() || gameIn(GAME_STATE_OVER) || !game()) return;
    game()->playsoundeffect(index, false, 1);
}

void cKP2Ball::playEffect(int kind, const eng::Point& at) {
    if (IsDead() || gameIn(GAME_STATE_OVER) || !game()) return;
    if (kind == 1) game()->onTossWall(at);
}

// Keeps the ball from flying almost level, which could leave it going from wall to wall. A
// vertical speed of exactly 0 takes the first branch and becomes upward.
void cKP2Ball::RevisionVelY() {
    if (m_velocity.y >= 0 && m_velocity.y <= kMinVelY) m_velocity.y = kMinVelY;
    else if (m_velocity.y >= -kMinVelY && m_velocity.y <= 0) m_velocity.y = -kMinVelY;
}

// Returns true only after a frame of normal flight; a held, swallowed or emerging ball gives
// false.
bool cKP2Ball::move(float dt) {
    if (!game() || !game()->isEnableBallMove()) return false;
    if (IsState(kSwallowed)) {
        // With h at twice the time, the spiral lasts half a second: h adds up to 1, so the ball
        // makes two turns and shrinks from 1 to 0.2.
        const float h = 2 * dt;
        setPosition(m_holeCentre + eng::Point(std::cos(m_spin), std::sin(m_spin)) * m_spiralRadius);
        m_spin = static_cast<float>(static_cast<double>(m_spin) - static_cast<double>(h) * 3.141592653589793 * 4);
        m_scale -= 0.8f * h;
        setScale(m_scale);
        if (m_image) m_image->setRotation(m_spin);
        // The step equals the starting radius, so the ball reaches the centre in the same time
        // from any distance.
        m_spiralRadius -= m_spiralStep * h;
        if (m_spiralRadius <= 0) EnterWhiteHall(game()->findWhiteHallBlock());
        return false;
    }
    if (IsState(kEmerging)) {
        m_scale += 2 * dt;
        if (m_scale >= 1.0f) {
            m_scale = 1.0f;
            RemoveState(kEmerging);
        }
        setScale(m_scale);
        return false;
    }
    // Restores full size when the spiral ended without a white hole to emerge from.
    if (m_scale != 1.0f) {
        m_scale = 1.0f;
        setScale(1.0f);
    }
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float r = g_ballRadius;
    m_previous = getPosition();
    eng::Point p = m_previous + m_velocity * dt;
    m_spin += m_velocity.x * dt;
    if (m_image) m_image->setRotation(m_spin);
    const int wallSound = fever() ? cKP2Sound::E_BOUND_WALL_FEVER : cKP2Sound::E_BOUND_WALL;
    const bool over = gameIn(GAME_STATE_OVER);
    if (p.x > win.width - r) {
        LastTouchTypeWindowRectSideWall();
        p.x = win.width - r;
        // Turned round only when heading into the wall, so a ball already leaving it is not sent
        // back.
        if (m_velocity.x > 0) m_velocity.x = -m_velocity.x;
        setPosition(p);
        playSound(wallSound);
        if (!over) playEffect(1, eng::Point(win.width, p.y));
    } else if (p.x < r) {
        LastTouchTypeWindowRectSideWall();
        p.x = r;
        if (m_velocity.x < 0) m_velocity.x = -m_velocity.x;
        setPosition(p);
        playSound(wallSound);
        if (!over) playEffect(1, eng::Point(0, p.y));
    }
    // Tested apart from the side walls, so a ball in a corner bounces off both in one frame.
    const float top = win.height - g_toupui_height - r;
    if (p.y > top) {
        LastTouchTypeWindowRectTop();
        p.y = top;
        if (m_velocity.y > 0) m_velocity.y = -m_velocity.y;
        setPosition(p);
        playSound(wallSound);
        if (!over) playEffect(1, eng::Point(p.x, top));
    }
    setPosition(p);
    if (gameIn(GAME_STATE_PLAY) && p.y < kFallLine) {
        // The ball marks itself before the game's count is read. A positive count lets it die;
        // otherwise it goes back up from y -39 and the miss is charged to the deadline and the
        // combo.
        setWillDead();
        if (game()->GetWillDeadBallCount() > 0) {
            SetStateDead();
        } else {
            resetWillDead();
            setPosition(eng::Point(p.x, -39.0f));
            setMoveDir(eng::Point(0, 1));
            game()->onPaddleDeadline();
            game()->ResetCombo();
        }
    }
    return true;
}

float cKP2Ball::getReflectAngle(int left, int, const eng::Point& position, float paddleWidth) {
    // Scales the distance from the left edge to the bands. When paddle and ball widths add up to
    // 194 the factor is 1, so a hit at 97 falls in the band up to 100 and goes straight up at 90
    // degrees.
    const float s = (position.x - static_cast<float>(left)) * (2.0f - (paddleWidth + g_ballwidth) / 194.0f);
    for (const sBand& band : kBands)
        if (s <= band.upTo) return degrees(band.angle);
    return degrees(20);
}

bool cKP2Ball::collideWithPlayerPaddle(cKP2Player* player) {
    // After a catch the paddle is ignored until the ball touches something else.
    if (!player || m_lastTouch == kTouchPaddle || !gameIn(GAME_STATE_PLAY) || !IsEnableCollide()) return false;
    eng::Rect box = player->rect();
    box.origin = box.origin + player->getPosition();
    const float left = box.getMinX() - g_ballRadius;
    const float right = box.getMaxX() + g_ballRadius;
    const eng::Point p = getPosition();
    // The box is widened by the ball's radius at the left, right and top but not below.
    if (!(left < p.x && p.x < right && box.getMinY() < p.y && p.y <= box.getMaxY() + g_ballRadius)) return false;
    LastTouchTypePaddle();
    // The player's shots in breakout are the balls the paddle sends back.
    cRoundWatch::shot();
    game()->playsoundeffect(fever() ? cKP2Sound::E_BOUND_NEST_FEVER : cKP2Sound::E_BOUND_NEST, false, 1);
    const float angle = getReflectAngle(static_cast<int>(left), static_cast<int>(right), p,
                                        player->getPaddleWidthByNoItem());
    m_velocity = eng::Point(std::cos(angle), std::sin(angle)) * m_speed;
    player->OnTouchBall();
    playEffect(0);
    game()->DecFeverCombo();
    if (m_rules->items) game()->setDivAliveBall(this);
    return true;
}

bool cKP2Ball::collideWithBlock(cKP2Block* block) {
    if (!block || IsDead() || block->getId() == m_lastTouch) return false;
    // A black hole swallows nothing while its row is still moving down.
    if (block->IsBlackHall() && block->IsMoveDown()) return false;
    const eng::Point p = getPosition();
    if (p.distance(block->getPosition()) >= g_ballRadius + cKP2Block::radius()) return false;
    // The return that sent this ball reached a brick.
    cRoundWatch::hit();
    if (block->IsStone()) playSound(cKP2Sound::E_STONE);
    if (block->IsBlackHall()) {
        // The last touch is left unchanged here, unlike in a bounce.
        EnterBlackHall(block);
        return true;
    }
    LastTouchTypeBlock(block);
    // The ball leaves along the line from the block's centre to its own, whatever its incoming
    // angle. If the centres coincide the direction is zero, and RevisionVelY still gives it an
    // upward push.
    m_velocity = unit(p - block->getPosition()) * m_speed;
    RevisionVelY();
    return true;
}

bool cKP2Ball::collideWithBlockAssist(cKP2Block* block) {
    if (!block || block->getId() == m_lastTouch) return false;
    // Tests the path since the last frame, not just the end point, so a fast ball cannot jump over
    // the segment.
    if (!segmentsCross(m_previous, getPosition(), block->GetAssistPoint1(), block->GetAssistPoint2())) return false;
    LastTouchTypeBlock(block);
    // Cells up to 5 send the ball down and right, higher ones down and left.
    setMoveDir(unit(block->GetIndex() <= 5 ? eng::Point(1, -1) : eng::Point(-1, -1)));
    RevisionVelY();
    playSound(fever() ? cKP2Sound::E_BOUND_NEST_FEVER : cKP2Sound::E_BOUND_NEST);
    return true;
}

void cKP2Ball::EnterBlackHall(cKP2Block* block) {
    RemoveState(kSwallowed | kEmerging);
    if (!block) return;
    playSound(cKP2Sound::E_BLACKHOLE);
    AddState(kSwallowed);
    m_holeCentre = block->getPosition();
    // Radius and step start equal, which fixes the spiral's duration in move.
    m_spiralRadius = m_spiralStep = m_holeCentre.distance(getPosition());
    m_scale = 1.0f;
    m_spin = (getPosition() - m_holeCentre).getAngle();
}

void cKP2Ball::EnterWhiteHall(cKP2Block* block) {
    // The flags go before the null check, so without a white hole the ball resumes flight with its
    // old velocity instead of staying swallowed.
    RemoveState(kSwallowed | kEmerging);
    if (!block) return;
    playSound(cKP2Sound::E_WHITEHOLE);
    m_scale = 0.1f;
    setScale(m_scale);
    AddState(kEmerging);
    setPosition(block->getPosition());
    // A bomb is the preferred target, then the front block; with neither, the ball keeps its
    // velocity with x mirrored.
    cKP2Block* target = game() ? game()->findBombBlock() : nullptr;
    if (!target && game()) target = game()->getfrontBlock();
    if (!target) {
        m_velocity.x = -m_velocity.x;
        return;
    }
    const eng::Point to = target->getPosition();
    // Aims half a block width above the target's centre.
    setMoveDir(unit(eng::Point(to.x - getPositionX(), to.y + g_blockwidth / 2 - getPositionY())));
}
