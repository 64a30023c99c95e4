/*
 * Flies one ball on a Box2D body and copies the body's position to the node on each frameMove. The
 * manager calls reset before adding the ball as a child; without a world there is no body and the
 * ball stays still. A hit swaps the velocity, and dropping below y 0 starts a delayed removal
 * through the parent manager.
 */
#include "Classes/Flipper/FPObstacle.h"

#include "Classes/Flipper/FPGameMain.h"
#include "Classes/Flipper/FPObstacleManager.h"
#include "Classes/Flipper/FPTuning.h"

#include "engine/sprites/Sprite.h"

namespace {
constexpr float kPtm = fptuning::kPtm;
}

FPObstacle* FPObstacle::create() {
    auto* ball = new FPObstacle();
    if (!ball->init()) {
        delete ball;
        return nullptr;
    }
    ball->autorelease();
    return ball;
}

b2Vec2 FPObstacle::startPoint(const sFPObstacle& kind, const b2Vec2& apex) {
    // Back along the flight under gravity (0, -20): the ball rises with vel.y and falls 10·d²
    // over d seconds, so it starts below the apex by d·vel.y - 10·d².
    const float d = kind.duration;
    // With duration 0.5, vel (4, 10) and apex (5, 12), the ball starts at x = 5 - 2 = 3 and y = 12
    // - (5 - 2.5) = 9.5.
    return b2Vec2(apex.x - d * kind.vel.x, apex.y - (d * kind.vel.y - 10 * d * d));
}

// The kind is kept by pointer, so it must outlive the ball.
void FPObstacle::reset(const sFPObstacle* kind, const b2Vec2& apex) {
    m_isEnabled = true;
    m_kind = kind;
    if (!kind || !g_fpGameMain || !g_fpGameMain->getWorld()) return;
    const b2Vec2 start = startPoint(*kind, apex);
    setPosition(eng::Point(start.x * kPtm, start.y * kPtm));
    m_body = g_fpGameMain->createDisc(start, kRadius, 0, 4, 2, this);
    m_body->SetLinearVelocity(kind->vel);
}

void FPObstacle::onEnter() {
    eng::Layer::onEnter();
    // The sprite stays a child, so entering again must not add another.
    if (m_spriteAdded) return;
    m_spriteAdded = true;
    if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("ball_01.png")) {
        sprite->setScale(kScale);
        addChild(sprite);
    }
}

void FPObstacle::onExit() {
    if (FPGameMain* round = FPGameMain::of(this)) round->destroyBody(m_body);
    eng::Layer::onExit();
}

void FPObstacle::frameMove(float) {
    if (!m_body) return;
    const b2Vec2 p = m_body->GetPosition();
    setPosition(eng::Point(p.x * kPtm, p.y * kPtm));
    if (getPositionY() < 0) onDead();
}

void FPObstacle::onDead() {
    // frameMove keeps reporting a ball below the edge until it is gone; the status lets just the
    // first report schedule the removal.
    if (m_status != 0) return;
    m_status = 1;
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&FPObstacle::removeLater), kRemoveDelay);
}

void FPObstacle::removeLater(float) {
    // Removal drops the manager's reference and may delete this ball, so nothing may follow the
    // call.
    if (auto* manager = dynamic_cast<FPObstacleManager*>(getParent())) manager->remove(this);
}

void FPObstacle::collision() {
    m_isEnabled = false;
    if (m_body && m_kind) m_body->SetLinearVelocity(m_kind->impulseVel);
}
