// The mark a scripted player steers the catcher to, placed only when the host asks for it
// (eng::HostAim): the round never runs any of this. A person watching the ball come down moves
// the catcher so that the ball meets the paddle where it is sent back towards the bubbles still
// standing; the mark is that place, worked out from how the ball moves: where the ball comes
// down to the paddle (the side walls turning it), the angle each part of the paddle gives it,
// and, for each angle, how far the ball then flies (walls and top turning it) before it meets a
// bubble. The shortest flight to a bubble that breaks wins; a stone, which only throws the ball
// back, stands in the way. When no angle reaches such a bubble, the shortest flight to a stone
// (the bounce may reach more); when none reaches anything, the straightest return. The mark
// draws nothing: a node at the catcher's height, named "kp_move" while the catcher stands off it
// and "kp_return" once it is under it.
#include "games/breakout2/KP2HelloWorld.h"

#include "host/native/Classes/core/cHostAims.h"

#include "games/breakout2/BreakoutGlobals.h"
#include "games/breakout2/cKP2Ball.h"
#include "games/breakout2/cKP2Block.h"
#include "games/breakout2/cKP2Player.h"

#include "engine/director/Director.h"
#include "host/native/engine/platform/HostAim.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float kMarkSlack = 3.0f;      // the catcher is under the mark within this much
constexpr int kMaxLegs = 12;            // straight runs of one flight, wall to wall
constexpr float kMaxFlight = 4000.0f;   // points flown before a flight is given up
constexpr float kStraightUp = 1.5707964f;
constexpr int kMarkTag = 0x4b504d;      // the mark among the layer's children

// Where the ball's centre may go: between the side walls, under the top, above the catcher.
struct sField {
    float left, right, top, bottom;
};

struct sSegment {
    eng::Point a, b;
};

// A bubble the ball can meet, by its centre.
struct sBubble {
    eng::Point centre;
    bool stone;
};

bool crosses(const eng::Point& a, const eng::Point& b, const eng::Point& c, const eng::Point& d) {
    const eng::Point r = b - a, s = d - c, ca = c - a;
    const float denom = r.cross(s);
    if (denom == 0) return false;
    const float t = ca.cross(s) / denom, u = ca.cross(r) / denom;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

// How far the ball flies from `from` along the unit vector `dir` before its circle first meets
// one of the bubbles (centres, meeting within `reach`); -1 when it comes back down to the
// catcher first, crosses an assist line (which throws it downwards), flies too long, or meets a
// stone first while `stones` is false.
float flightToBubble(eng::Point from, eng::Point dir, const sField& field, const std::vector<sBubble>& bubbles,
                     float reach, const std::vector<sSegment>& assists, bool stones) {
    float flown = 0;
    for (int leg = 0; leg < kMaxLegs && flown < kMaxFlight; ++leg) {
        const float inf = std::numeric_limits<float>::max();
        const float toSide = dir.x > 0 ? (field.right - from.x) / dir.x : dir.x < 0 ? (field.left - from.x) / dir.x : inf;
        const float toEnd = dir.y > 0 ? (field.top - from.y) / dir.y : dir.y < 0 ? (field.bottom - from.y) / dir.y : inf;
        const float run = std::max(0.0f, std::min(toSide, toEnd));
        float hit = -1;
        bool stone = false;
        for (const sBubble& b : bubbles) {
            const eng::Point f = b.centre - from;
            const float along = f.dot(dir);
            const float d2 = f.lengthSquared() - along * along;
            if (d2 >= reach * reach) continue;
            const float t = along - std::sqrt(reach * reach - d2);
            if (t >= 0 && t <= run && (hit < 0 || t < hit)) {
                hit = t;
                stone = b.stone;
            }
        }
        const eng::Point to = from + dir * (hit >= 0 ? hit : run);
        for (const sSegment& s : assists)
            if (crosses(from, to, s.a, s.b)) return -1;
        if (hit >= 0) return stone && !stones ? -1 : flown + hit;
        flown += run;
        from = to;
        if (toEnd <= toSide && dir.y < 0) return -1;   // back down at the catcher
        if (toSide <= toEnd) dir.x = -dir.x;
        if (toEnd <= toSide) dir.y = -dir.y;
    }
    return -1;
}

// Where a ball at p flying along v reaches the height y, the side walls between left and right
// turning it.
float xAtHeight(const eng::Point& p, const eng::Point& v, float y, float left, float right) {
    const float span = right - left;
    if (span <= 0) return left;
    float u = std::fmod(p.x + v.x * (y - p.y) / v.y - left, 2 * span);
    if (u < 0) u += 2 * span;
    return left + (u <= span ? u : 2 * span - u);
}

} // namespace

eng::Node* KP2HelloWorld::aimForHost() {
    cKP2Player* catcher = player();
    if (!catcher) return nullptr;
    eng::Node* mark = getChildByTag(kMarkTag);
    if (!mark) {
        mark = eng::Node::create();
        mark->setContentSize(eng::Size(20, 20));
        mark->setAnchorPoint(eng::Point(0.5f, 0.5f));
        addChild(mark, 0, kMarkTag);
    }
    const float width = eng::Director::getInstance()->getWinSize().width;
    const float height = eng::Director::getInstance()->getWinSize().height;
    const float r = g_ballRadius;
    eng::Rect paddle = catcher->rect();
    paddle.origin = paddle.origin + catcher->getPosition();
    const float paddleWidth = catcher->getPaddleWidthByNoItem();
    float x = catcher->getPositionX();

    // The ball that meets the paddle next: one coming down onto it, or one sent back up from
    // below the field after a miss.
    const cKP2Ball* next = nullptr;
    float soonest = std::numeric_limits<float>::max(), contactY = 0;
    for (const cKP2Ball* b : m_balls) {
        if (b->IsDead() || !b->IsEnableCollide()) continue;
        const eng::Point p = b->getPosition(), v = b->getVelocity();
        float t = -1, y = 0;
        if (v.y < 0 && p.y > paddle.getMaxY() + r) {
            y = paddle.getMaxY() + r;
            t = (p.y - y) / -v.y;
        } else if (v.y > 0 && p.y < paddle.getMinY()) {
            y = paddle.getMinY();
            t = (y - p.y) / v.y;
        }
        if (t >= 0 && t < soonest) {
            soonest = t;
            next = b;
            contactY = y;
        }
    }
    if (m_state == GAME_STATE_PLAY && next) {
        const eng::Point contact(xAtHeight(next->getPosition(), next->getVelocity(), contactY, r, width - r), contactY);
        std::vector<sBubble> bubbles;
        std::vector<sSegment> assists;
        for (const cKP2Blockline& line : m_lines)
            for (int i = 0; i < cKP2Blockline::kCells; ++i) {
                const cKP2Block* b = line.GetBlock(i);
                if (!b || b->IsDead() || !b->IsEnableCollide()) continue;
                if (b->IsAssistLine()) assists.push_back({b->GetAssistPoint1(), b->GetAssistPoint2()});
                else bubbles.push_back({b->getPosition(), b->IsStone()});
            }
        const sField field = {r, width - r, height - g_toupui_height - r, contactY};
        // The paddle's parts, by where the ball meets it (its left edge widened by the ball),
        // one try per run of one angle, at the run's middle.
        const float across = paddleWidth + 2 * r;
        float bestFlight = -1, bestX = x, stoneFlight = -1, stoneX = x;
        float straightX = x, straightness = std::numeric_limits<float>::max();
        float runFrom = -1, runAngle = 0;
        const auto tryRun = [&](float from, float to, float angle) {
            const float offset = (from + to) / 2;
            const float at = contact.x - offset + paddleWidth / 2 + r;
            const eng::Point dir(std::cos(angle), std::sin(angle));
            const float reach = r + cKP2Block::radius();
            const float flight = flightToBubble(contact, dir, field, bubbles, reach, assists, false);
            if (flight >= 0 && (bestFlight < 0 || flight < bestFlight)) {
                bestFlight = flight;
                bestX = at;
            }
            const float toStone = flight >= 0 ? -1 : flightToBubble(contact, dir, field, bubbles, reach, assists, true);
            if (toStone >= 0 && (stoneFlight < 0 || toStone < stoneFlight)) {
                stoneFlight = toStone;
                stoneX = at;
            }
            if (std::fabs(angle - kStraightUp) < straightness) {
                straightness = std::fabs(angle - kStraightUp);
                straightX = at;
            }
        };
        for (float offset = 0; offset <= across; offset += 1) {
            const float at = contact.x - offset + paddleWidth / 2 + r;
            const bool reachable = at >= 0 && at <= width;
            const float angle = reachable ? cKP2Ball::getReflectAngle(static_cast<int>(at - paddleWidth / 2 - r), 0,
                                                                      contact, paddleWidth)
                                          : 0;
            if (runFrom >= 0 && (!reachable || angle != runAngle)) {
                tryRun(runFrom, offset - 1, runAngle);
                runFrom = -1;
            }
            if (reachable && runFrom < 0) {
                runFrom = offset;
                runAngle = angle;
            }
        }
        if (runFrom >= 0) tryRun(runFrom, across, runAngle);
        x = bestFlight >= 0 ? bestX : stoneFlight >= 0 ? stoneX : straightX;
    } else if (m_state == GAME_STATE_PLAY) {
        // The ball is on its way up: the catcher keeps under it.
        if (const cKP2Ball* ball = GetAliveBall()) x = ball->getPositionX();
    }
    x = std::min(std::max(x, 0.0f), width);
    mark->setPosition(eng::Point(x, catcher->getPositionY()));
    mark->setName(std::fabs(x - catcher->getPositionX()) > kMarkSlack ? "kp_move" : "kp_return");
    return mark;
}

void registerBreakoutHostAim() {
    const auto aim = [](eng::Node* scene) {
        KP2HelloWorld* game = eng::findFirst<KP2HelloWorld>(scene);
        return game && game->aimForHost();
    };
    eng::HostAim::add("KP2HelloWorldScene", aim);   // type 29
    eng::HostAim::add("HelloWorldScene", aim);      // type 3 runs the same round under its rules
}
