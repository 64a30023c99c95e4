// The water tank's balls and pumps: waves of balls, the fever ball, the pump push of a touch, the
// per-frame ball update with its one goal or miss a frame, the cooldowns and the contacts.
#include "Classes/games/watertank/WAPTankLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundWatch.h"
#include "Classes/games/watertank/WAPPlayer.h"

#include "engine/director/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

#include <algorithm>
#include <cmath>

namespace {
// Starting speeds in metres a second, laid out like slotPlace: columns 0-2 go left and 3-5 right,
// and the three rows of six start at -1, 2 and 5 upward. Slot 10, for example, starts at (3, 2).
const float kBallVx[WAPTankLayer::kBalls] = {-3, -3, -3, 3, 3, 3, -3, -3, -3, 3, 3, 3, -3, -3, -3, 3, 3, 3};
const float kBallVy[WAPTankLayer::kBalls] = {-1, -1, -1, -1, -1, -1, 2, 2, 2, 2, 2, 2, 5, 5, 5, 5, 5, 5};
// Box2D keeps the user data as an integer; 0 comes back as a null pointer, which callers take as a
// body the round does not track.
WAP_UserData* dataOf(b2Body* body) { return reinterpret_cast<WAP_UserData*>(body->GetUserData().pointer); }
// Slots form three rows of six, three columns at each side of the tank. Slot 10 is row 1, column
// 4, so x = 12.2 + 1.5 = 13.7 and y = 7.5 + 1.5 = 9.
b2Vec2 slotPlace(int j) {
    const int r = j / 6, c = j % 6;
    const float x = c < 3 ? 0.8f + 1.5f * c : 12.2f + 1.5f * (c - 3);
    return b2Vec2(x, 7.5f + 1.5f * r);
}
// Pulls with a force of fixed size whatever the distance. A body practically on the target is left
// alone, since dividing by its distance would blow up.
void applyToward(b2Body* b, const b2Vec2& at, float strength) {
    b2Vec2 d = at - b->GetPosition();
    const float len = d.Length();
    if (len < 1e-4f) return;
    d *= strength / len;
    b->ApplyForceToCenter(d, true);
}
} // namespace

// In the bonus game the same flag marks a ruby, which still uses the ordinary node of its slot, so
// the fever nodes are looked up in the water tank alone. The result can be null, and callers must
// check it.
eng::Node* WAPTankLayer::ballNodeOf(const WAP_UserData* u) const {
    if (!u || u->m_index < 0 || u->m_index >= kBalls) return nullptr;
    return (!m_bonus && u->m_isFeverBall) ? m_feverBalls[u->m_index].node : m_balls[u->m_index].node;
}

// Box2D angles are radians and node rotations degrees. The position needs no conversion because
// the layer's units are already metres.
void WAPTankLayer::placeNodeAtBody(eng::Node* node, b2Body* body) const {
    if (!node) return;
    node->setPosition(eng::Point(body->GetPosition().x, body->GetPosition().y));
    node->setRotation(body->GetAngle() * 180.0f / 3.141592f);
}

// Hides the node for reuse, releases the slot and destroys the body. A ball with the fever flag
// releases no slot. m_ballCount is left to the caller, and the body pointer must not be used
// afterwards.
void WAPTankLayer::freeBall(b2Body* body, WAP_UserData* u) {
    if (eng::Node* node = ballNodeOf(u)) node->setVisible(false);
    if (u && !u->m_isFeverBall && u->m_index >= 0 && u->m_index < kBalls) m_ballSlotUsed[u->m_index] = false;
    // Cleared so that a later launch cannot set the speed of a destroyed body.
    if (m_lastBall == body) m_lastBall = nullptr;
    m_world->DestroyBody(body);
}

// Fills the free slots and leaves occupied ones alone, so it serves both for a fresh wave and for
// a top-up.
void WAPTankLayer::MakeAllBall(bool withVelocity) {
    if (m_bonus) m_rubyWave = false;
    for (int j = 0; j < kBalls; ++j) {
        if (m_ballSlotUsed[j]) {
            // The index moves on for skipped slots too, in step with j. Starting from 0 it equals
            // j throughout, and after 18 steps it is back where it began; freeBall depends on this
            // match, as it releases the slot by the ball's index.
            m_nextBall = (m_nextBall + 1) % kBalls;
            continue;
        }
        m_spawnPos = slotPlace(j);
        MakeFallingBall(false);
        m_ballSlotUsed[j] = true;
        if (withVelocity && m_lastBall) {
            const WAP_UserData* u = dataOf(m_lastBall);
            const int i = u ? std::clamp(static_cast<int>(u->m_index), 0, kBalls - 1) : 0;
            m_lastBall->SetLinearVelocity(b2Vec2(kBallVx[i], kBallVy[i]));
        }
    }
}

// Makes one ball at m_spawnPos, which the caller must set first, and leaves it in m_lastBall so
// the caller can give it a speed.
void WAPTankLayer::MakeFallingBall(bool fever) {
    if (!m_world) return;
    if (m_bonus) fever = false;   // the bonus game has coins only
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(0, 4);
    // Continuous collision against other moving bodies too, so a fast ball does not pass through
    // another one between two steps.
    def.bullet = true;
    b2Body* body = m_world->CreateBody(&def);
    body->SetTransform(m_spawnPos, 0);
    b2CircleShape circle;
    // The diameter is 1.34 m, under the 1.5 m between slots, so neighbours in a new wave do not
    // overlap.
    circle.m_radius = 0.67f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.restitution = 0.3f;
    fixture.density = 1.0f;
    fixture.friction = 0.2f;
    body->CreateFixture(&fixture);
    m_lastBall = body;
    WAP_UserData* u = newUserData(WAP_UserData::kBall, fever ? m_nextFeverBall : m_nextBall);
    // Must be set before ballNodeOf below, which picks the node series by this flag.
    u->m_isFeverBall = fever;
    // Makes nodes until the one at this index exists: with index 3 and two made, it makes two
    // more. The loop also ends when no more can be made.
    while (fever && m_feverBallsMade <= m_nextFeverBall && makeNextFeverBall()) {
    }
    // Uses m_nextBall as this coin's slot, so it has to come before the index advances.
    if (m_bonus) {
        m_slotKind[m_nextBall] = m_prizeKind;
        chooseCoinLook(m_nextBall);
    }
    if (eng::Node* node = ballNodeOf(u)) {
        node->setVisible(true);
        node->setPosition(eng::Point(m_spawnPos.x, m_spawnPos.y));
    }
    if (fever) m_nextFeverBall = (m_nextFeverBall + 1) % kBalls;
    else m_nextBall = (m_nextBall + 1) % kBalls;
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(u);
    m_ballCount += 1;
}

void WAPTankLayer::LaunchFeverBall() {
    if (m_bonus) return;
    // Flipped before use, so launches alternate sides; from the initial false the first one goes
    // left.
    m_feverHoleLeft = !m_feverHoleLeft;
    if (m_feverHoleLeft) {
        m_spawnPos.Set(5.5f, 7.5f);
        m_canopyLeftHole.SetAni("open_left", false);
    } else {
        m_spawnPos.Set(10.5f, 7.5f);
        m_canopyRightHole.SetAni("open_right", false);
    }
    MakeFallingBall(true);
    // The ball leaves upward and away from the middle line at x = 8.
    if (m_lastBall) m_lastBall->SetLinearVelocity(b2Vec2(m_feverHoleLeft ? -5.0f : 5.0f, 5.0f));
}

// Takes a point in metres. Box2D clears forces after a step by default, so one call is a single
// shove, not a lasting stream.
void WAPTankLayer::CheckTouch(const eng::Point& p) {
    const bool left = p.x <= 8;
    sCCBINode& pipe = left ? m_pipeLeft : m_pipeRight;
    float& soundCooldown = left ? m_leftPumpSoundCooldown : m_rightPumpSoundCooldown;
    float& bubbleCooldown = left ? m_leftBubbleCooldown : m_rightBubbleCooldown;
    // -1 means ready. Setting 0 starts the clock that UpdateDelayTime runs, which limits how often
    // quick taps repeat the sound.
    if (soundCooldown == -1) {
        playSound(left ? kSndPumpLeft : kSndPumpRight, 1);
        soundCooldown = 0;
    }
    if (!left && pipe.node) pipe.node->setScaleX(1 / kPtm);
    pipe.SetAni("bubble", false);
    if (pipe.node)
        if (auto* particles = dynamic_cast<eng::ParticleSystem*>(pipe.node->getChildByTag(1)))
            if (bubbleCooldown == -1) {
                particles->setVisible(true);
                particles->resetSystem();
                bubbleCooldown = 0;
            }
    int pushed = 0;
    for (b2Body* b = m_world ? m_world->GetBodyList() : nullptr; b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody) continue;
        WAP_UserData* u = dataOf(b);
        // A steered ball is already on its way to the middle, so the pumps leave it alone until it
        // drops below y = 10.
        if (!u || u->m_steered) continue;
        const b2Vec2 pos = b->GetPosition();
        const b2Vec2 v = b->GetLinearVelocity();
        const float x = pos.x, y = pos.y;
        // Balls already rising at 12 or more get no further push, which limits the speed repeated
        // taps can build up.
        if (v.y < 12) {
            bool pushes = false;
            b2Vec2 force(0, 0);
            if (left) {
                // The push weakens with height: 1000 at y = 5, 750 at y = 7.5. From y = 8 to 16 a
                // wider column applies 700 with a slight inward pull, or 1000 to a slow ball above
                // 13.5.
                if (x <= 2 && y < 8) pushes = true, force.Set(0, (15 - y) * 100);
                else if (x <= 4.5f && y >= 8 && y < 16)
                    pushes = true, force.Set(5, (y > 13.5f && v.y < 5) ? 1000.0f : 700.0f);
            } else {
                if (x > 14 && y < 8) pushes = true, force.Set(0, (15 - y) * 100);
                else if (x > 11.5f && y >= 8 && y < 16)
                    pushes = true, force.Set(-5, (y > 13.5f && v.y < 5) ? 1000.0f : 700.0f);
            }
            if (pushes) {
                b->ApplyForceToCenter(force, true);
                ++pushed;
            }
        }
        placeNodeAtBody(ballNodeOf(u), b);
    }
    // A push that moves a ball is a touch that reached the board.
    if (pushed > 0) cRoundWatch::hit();
}

bool WAPTankLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return false;
    if (g_GameUILayer && !m_bonus) {
        if (g_GameUILayer->isShowTutorialForce()) {
            // The tap that closes the tutorial starts the round and is used up here, so it does
            // not work a pump as well.
            if (g_GameUILayer->closeTutorial(true)) ready();
            return true;
        }
        if (g_GameUILayer->isPauseTutorial()) return false;
    }
    if (m_gameState == WAP_PLAY && m_touchOn) {
        const eng::Point at = touch->getLocation();
        CheckTouch(eng::Point(at.x / kPtm, at.y / kPtm));
        // The same border as in CheckTouch, so the button shown pressed belongs to the pump that
        // ran.
        const bool left = at.x / kPtm <= 8;
        if (left) {
            if (m_buttonLeft) m_buttonLeft->setVisible(false);
            if (m_buttonLeftPressed) m_buttonLeftPressed->setVisible(true);
        } else {
            if (m_buttonRight) m_buttonRight->setVisible(false);
            if (m_buttonRightPressed) m_buttonRightPressed->setVisible(true);
        }
    }
    return true;
}

void WAPTankLayer::ccTouchEnded(eng::Touch*, eng::Event*) {
    if (g_GameUILayer && (g_GameUILayer->isShowTutorialForce() || g_GameUILayer->isPauseTutorial())) return;
    if (m_gameState == WAP_PLAY) setButtons(false, false);
}

// Moves each ball by rules on its height and speed, then looks for a goal or miss. It destroys and
// creates bodies, so it must run outside the world's step.
void WAPTankLayer::UpdateBallMove(float dt) {
    m_idleTime += dt;
    for (b2Body* b = m_world ? m_world->GetBodyList() : nullptr; b;) {
        b2Body* next = b->GetNext();   // taken before the body can go
        if (b->GetType() != b2_dynamicBody) {
            b = next;
            continue;
        }
        WAP_UserData* u = dataOf(b);
        if (!u) {
            b = next;
            continue;
        }
        const b2Vec2 pos = b->GetPosition();
        const float x = pos.x, y = pos.y;
        // 1. Escape: put back on the bottom of its side, its slot kept.
        if (x < -0.1f || x > 16.1f || y < 1 || y > 22.8f)
            b->SetTransform(u->m_index % 6 > 2 ? b2Vec2(15.2f, 7.5f) : b2Vec2(0.8f, 7.5f), 0);
        // 2. The node follows.
        if (eng::Node* node = ballNodeOf(u)) {
            node->setPosition(eng::Point(x, y));
            node->setRotation(b->GetAngle() * 180.0f / 3.141592f);
        }
        b2Vec2 v = b->GetLinearVelocity();
        // 3. Top turn.
        if (!u->m_topTurned && y > 18 && v.y >= 13) {
            v.x = x < 8 ? 5.0f : -5.0f;
            b->SetLinearVelocity(v);
            u->m_topTurned = true;
        } else if (u->m_topTurned && y < 15) {
            u->m_topTurned = false;
        }
        // 4. Steering toward the middle above the cup.
        v = b->GetLinearVelocity();
        // Replaces the sideways speed once and keeps the vertical one. The flag holds until y
        // falls below 10, well under the 14 that sets it.
        if (!u->m_steered && y > 14 && v.y < 13) {
            v.x = x < 8 ? 5.0f : -5.0f;
            b->SetLinearVelocity(v);
            u->m_steered = true;
        }
        if (u->m_steered && y > 18) b->ApplyForceToCenter(b2Vec2(0, -25), true);
        if (u->m_steered && y < 10) u->m_steered = false;
        // 5. Off the dome's top.
        v = b->GetLinearVelocity();
        if (x > 5.5f && x <= 8 && y > 6 && y < 8) b->SetLinearVelocity(b2Vec2(-4.5f, v.y));
        else if (x > 8 && x < 10.5f && y > 6 && y < 8) b->SetLinearVelocity(b2Vec2(4.5f, v.y));
        // 6, 7. The cup draws balls in.
        v = b->GetLinearVelocity();
        // The big cup reaches wider and higher (x 4 to 12, up to y = 20) with a softer pull of 70;
        // the normal one covers x 5.5 to 10.5 up to y = 18 with 100.
        if (m_mermaidBig && !m_bonus) {
            if (y >= 20) u->m_highInBigCup = true;
            if (u->m_highInBigCup && y < 17) u->m_highInBigCup = false;
            if ((u->m_highInBigCup && y > 16.5f && v.x < 15) || (x >= 4 && x <= 12 && y > 14.5f && y <= 20))
                applyToward(b, b2Vec2(8, 14), 70);
        } else if (x >= 5.5f && x <= 10.5f && y > 14.5f && y <= 18) {
            applyToward(b, b2Vec2(8, 14), 100);
        }
        // 8. Idle refill.
        if (m_idleTime >= 3) {
            // Balls still in the tank are taken off the fever count, so this must come before
            // MakeAllBall raises m_ballCount. A count of 5 with 8 balls left becomes 0.
            m_feverCount = std::max(0, m_feverCount - m_ballCount);
            updateFeverGage();
            MakeAllBall(true);
            // Reset at once, so the remaining balls in this loop do not trigger the refill again.
            m_idleTime = 0;
        }
        // 9. Goal or miss: one a frame.
        const int g = CheckGoal(b2Vec2(x, y), u->m_isFeverBall);
        if (g > 0) {
            if (m_bonus) {
                m_goalEffect.SetVisible(true);
                m_goalEffect.SetAni("eff", false);
                AddCombo(g);
            } else if (g == 1) {
                AddCombo(1);
            } else {
                Miss();
                // A miss with no time left ended the round: every body has gone already.
                if (m_gameState == WAP_GAMEOVER) return;
            }
            m_idleTime = 0;
            freeBall(b, u);
            m_ballCount -= 1;
            // A lone ball in fever state 2 with no fever count left also brings the next wave,
            // without waiting for the tank to empty.
            const bool onlyFeverBall = m_ballCount == 1 && m_feverCount == 0 && m_feverState == 2;
            if (m_ballCount == 0 || (!m_bonus && onlyFeverBall)) {
                if (m_player) m_player->SetAni(1);
                MakeAllBall(true);
                m_idleTime = 0;
            }
            return;
        }
        b = next;
    }
}

// Timers and limits are paired by position, so both arrays must keep the same order. With frames
// of 0.1 s, a 0.25 s cooldown ends on the third.
void WAPTankLayer::UpdateDelayTime(float dt) {
    float* timers[5] = {&m_leftPumpSoundCooldown, &m_rightPumpSoundCooldown, &m_leftBubbleCooldown,
                        &m_rightBubbleCooldown, &m_crabSoundCooldown};
    const float limits[5] = {0.25f, 0.25f, 0.6f, 0.6f, 0.25f};
    for (int i = 0; i < 5; ++i) {
        if (*timers[i] < 0) continue;
        *timers[i] += dt;
        // Exactly -1 is stored because CheckTouch compares with ==.
        if (*timers[i] >= limits[i]) *timers[i] = -1;
    }
}

// Box2D calls this during the step while the world is locked, so the handlers called here must not
// create or destroy bodies.
void WAPContactListener::BeginContact(b2Contact* contact) {
    auto* a = reinterpret_cast<WAP_UserData*>(contact->GetFixtureA()->GetBody()->GetUserData().pointer);
    auto* b = reinterpret_cast<WAP_UserData*>(contact->GetFixtureB()->GetBody()->GetUserData().pointer);
    if (!m_layer || (!a && !b)) return;
    // Either fixture may be the target, so both sides are checked; a ball's own kind falls through
    // to default.
    for (WAP_UserData* u : {a, b}) {
        if (!u) continue;
        switch (u->m_kind) {
        case WAP_UserData::kBonus:
            m_hitCount += 1;
            m_layer->HitBonus(m_hitCount);
            if (u == a) return;   // B is not looked at
            break;
        case WAP_UserData::kCup: m_layer->HitMermaid(); break;
        case WAP_UserData::kCrab: m_layer->HitCrab(); break;
        case WAP_UserData::kItem: m_layer->HitItem(u->m_index); break;
        default: break;
        }
    }
}
