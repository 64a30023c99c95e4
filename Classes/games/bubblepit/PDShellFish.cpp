/*
 * Moves a sprite by means of a Box2D body that exists only while the node is in a scene. Entering
 * creates the body and restarts the life timer, reset then places it and sets it moving, and
 * frameMove copies the body's position to the node until time runs out. Leaving the scene destroys
 * the body, but the art stays loaded for the next use.
 */
#include "Classes/games/bubblepit/PDShellFish.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/bubblepit/PDGameMain.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"

#include <box2d/box2d.h>

#include <algorithm>

PDShellFish::PDShellFish() { eng::Layer::init(); }

PDShellFish::~PDShellFish() {
    eng::safeRelease(m_node);
    eng::safeRelease(m_animationManager);
}

void PDShellFish::load() {
    if (m_node) return;
    m_node = g_CCBIDataManager.loadbyCache("game_ccb/zunkdang_cat.ccbi", this, &m_animationManager);
    if (!m_node) return;
    m_node->setAnchorPoint(eng::Point(0.5f, 0.5f));
    addChild(m_node);
    // A second reference besides the parent's, released in the destructor.
    m_node->retain();
}

void PDShellFish::onEnter() {
    eng::Layer::onEnter();
    addPhysics();
    // Restarted on each entry, so a pooled shell gets its full life again.
    m_remainTime = kLife;
}

void PDShellFish::onExit() {
    eng::Layer::onExit();
    removePhysics();
}

void PDShellFish::addPhysics() {
    // An existing body is kept, and without a running round there is none; the other methods test
    // for that.
    if (m_body || !g_pdGameMain || !g_pdGameMain->getWorld()) return;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // Stored as an eng::Node address, so whoever reads it must cast back to eng::Node* first, not
    // straight to PDShellFish*.
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<eng::Node*>(this));
    def.gravityScale = 0;
    def.fixedRotation = true;
    m_world = g_pdGameMain->getWorld();
    m_body = m_world->CreateBody(&def);
    b2EdgeShape edge;
    // One slanted line, 85 px wide and 50 px high around the centre, converted to metres.
    edge.SetTwoSided(b2Vec2(-42.5f / PDGameMain::kPtm, -25 / PDGameMain::kPtm),
                     b2Vec2(42.5f / PDGameMain::kPtm, 25 / PDGameMain::kPtm));
    b2FixtureDef fixture;
    fixture.shape = &edge;
    fixture.density = 1.0f;
    fixture.friction = 0.1f;
    fixture.filter.categoryBits = kCategory;
    fixture.filter.maskBits = kMask;
    m_body->CreateFixture(&fixture);
}

void PDShellFish::removePhysics() {
    // Given back to its own round's world: a replay builds the next round (and moves
    // g_pdGameMain on) before this one leaves the scene.
    if (m_body && m_world) m_world->DestroyBody(m_body);
    m_body = nullptr;
    m_world = nullptr;
}

// Call it after the node has entered the scene: before that there is no body to take the position
// and speed, and the shell would stay where it is put.
void PDShellFish::reset(const eng::Point& point, bool fromLeft) {
    if (m_animationManager) m_animationManager->runAnimationsForSequenceIdTweenDuration(0, 0);
    // 60 px below the given point, but not under kLowest: y 300 gives 240, y 100 gives 60 instead
    // of 40.
    const float y = std::max(point.y - 60, kLowest);
    const float winW = eng::Director::getInstance()->getWinSize().width;
    if (fromLeft) {
        setPos(eng::Point(-kStartOutside, y));
        // Only the node is turned to face its flight; the body stays at angle 0.
        setRotation(180);
    } else {
        setPos(eng::Point(winW + kStartOutside, y));
        setRotation(0);
    }
    if (m_body) m_body->SetLinearVelocity(b2Vec2(fromLeft ? kSpeed : -kSpeed, 0));
}

void PDShellFish::setPos(const eng::Point& point) {
    setPosition(point);
    // Node and body are moved together, or the next frameMove would pull the node back to the
    // body's old place.
    if (m_body) m_body->SetTransform(b2Vec2(point.x / PDGameMain::kPtm, point.y / PDGameMain::kPtm), 0);
}

bool PDShellFish::frameMove(float dt) {
    m_remainTime -= dt;
    // On the frame where time runs out the node is not moved any more.
    if (m_remainTime <= 0) return false;
    if (m_body) {
        const b2Vec2 p = m_body->GetPosition();
        setPosition(eng::Point(p.x * PDGameMain::kPtm, p.y * PDGameMain::kPtm));
    }
    return true;
}

void PDShellFish::releaseAni() { eng::safeRelease(m_animationManager); }
