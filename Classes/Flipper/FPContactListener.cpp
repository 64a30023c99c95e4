/*
 * Rules on the character's contacts while the world steps, telling what was touched by the node
 * stored in a body's user data. The character and the walls carry no node: a pair with two owners
 * is switched off, a pair with none collides as usual, and a pair with one is a pad or a ball
 * meeting the character.
 */
#include "Classes/Flipper/FPContactListener.h"

#include "Classes/Flipper/FPGameMain.h"
#include "Classes/Flipper/FPLaunch.h"
#include "Classes/Flipper/FPObstacle.h"
#include "Classes/Flipper/FPPlayer.h"

#include <cmath>

namespace {
eng::Node* ownerOf(b2Body* body) { return reinterpret_cast<eng::Node*>(body->GetUserData().pointer); }
} // namespace

void FPContactListener::PreSolve(b2Contact* contact, const b2Manifold*) {
    if (!m_isEnabled) {
        // Box2D keeps this setting for the current step only, so it has to be made again in each
        // pre-solve.
        contact->SetEnabled(false);
        return;
    }
    eng::Node* a = ownerOf(contact->GetFixtureA()->GetBody());
    eng::Node* b = ownerOf(contact->GetFixtureB()->GetBody());
    if (a && b) {
        contact->SetEnabled(false);
        return;
    }
    if (!a && !b) return;   // the character and a wall
    eng::Node* other = a ? a : b;
    if (!m_player) return;
    if (auto* pad = dynamic_cast<FPLaunch*>(other)) {
        if (m_player->getVelocity().y < 0) {
            m_player->collision();
            pad->setAnimation(FPLaunch::kAniTouch);
        } else {
            contact->SetEnabled(false);   // rising through the pad from below
        }
        return;
    }
    auto* ball = dynamic_cast<FPObstacle*>(other);
    if (!ball || !ball->isEnable()) return;
    const eng::Point bp = ball->getPosition();
    const eng::Point pp = m_player->getPosition();
    // Degrees from the character to the ball: 0 when the ball is straight to the right, about 90
    // when it is right above.
    const float angle = std::atan2(bp.y - pp.y, bp.x - pp.x) * 180 / 3.14f;
    ball->collision();
    m_player->collision(ball);
    if (g_fpGameMain) g_fpGameMain->collisionObstacle(eng::Point((bp.x + pp.x) / 2, (bp.y + pp.y) / 2), angle);
}
