/*
 * Ties a bubble's Box2D body to its picture and carries out its pop. The body is built once in the
 * constructor, switched on and off as the bubble enters and leaves the stage, and drives the
 * node's position in frameMove. reset starts a new placement and explode ends it; between the two,
 * isPent is the test that touches, movement and pops rely on. Pops leave through PDBubbleManager
 * when that is the parent, so its list and the pool stay in step.
 */
#include "Classes/games/bubblepit/PDBubble.h"

#include "Classes/core/cCCBIDataManager.h"
#include "Classes/games/bubblepit/PDBubbleGroup.h"
#include "Classes/games/bubblepit/PDBubbleManager.h"
#include "Classes/games/bubblepit/PDConfig.h"
#include "Classes/games/bubblepit/PDEffect.h"
#include "Classes/games/bubblepit/PDGameMain.h"

#include "engine/ccb/AnimationManager.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace {
const char* const kArt[PDBubble::kTypeCount] = {
    "game_ccb/zunkdang_bubble_blue.ccbi",   "game_ccb/zunkdang_bubble_yellow.ccbi",
    "game_ccb/zunkdang_bubble_red.ccbi",    "game_ccb/zunkdang_bubble_green.ccbi",
    "game_ccb/zunkdang_bubble_purple.ccbi", "game_ccb/zunkdang_bubble_white.ccbi",
    "game_ccb/zunkdang_bubble_100ton.ccbi", "game_ccb/zunkdang_bubble_rainbow.ccbi"};
} // namespace

const char* PDBubble::getArtFile(int type) { return type >= 0 && type < kTypeCount ? kArt[type] : nullptr; }

namespace {
unsigned s_serial = 0;
}

PDBubble::PDBubble() : m_serial(++s_serial) {
    eng::Layer::init();
    addPhysics();
}

PDBubble::~PDBubble() {
    releaseNode();
    eng::safeRelease(m_animationManager);
}

// Needs the round and its world to exist already; without them the bubble has no body, which is
// why the other methods test m_body. A second call does nothing once the body is made.
void PDBubble::addPhysics() {
    if (m_body || !g_pdGameMain || !g_pdGameMain->getWorld()) return;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.fixedRotation = true;
    // The pointer is stored as an eng::Node*, so whoever reads it back must cast to that type
    // first and only then down to the bubble.
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<eng::Node*>(this));
    def.gravityScale = m_gravityScale;
    def.enabled = false;
    m_body = g_pdGameMain->getWorld()->CreateBody(&def);
    const float w = kHalfWidth, h = kHalfHeight;
    // The flat sides lie 0.46875 from the centre, so two bubbles resting side by side have centres
    // 0.9375 apart, the same as PDBubbleGroup::kJointLength.
    const b2Vec2 corners[6] = {b2Vec2(0, -2 * h), b2Vec2(w, -h), b2Vec2(w, h), b2Vec2(0, 2 * h), b2Vec2(-w, h), b2Vec2(-w, -h)};
    b2PolygonShape hexagon;
    hexagon.Set(corners, 6);
    b2FixtureDef fixture;
    fixture.shape = &hexagon;
    const PDConfig* config = g_pdGameMain->getConfig();
    fixture.friction = config ? config->getFriction() : 0;
    fixture.density = config ? config->getDensity() : 0;
    fixture.restitution = 0;
    fixture.filter.categoryBits = kCategory;
    fixture.filter.maskBits = kMask;
    m_body->CreateFixture(&fixture);
}

// The art is loaded once. A later call with another type changes the number but keeps the picture,
// so a bubble should be reused for the type it was first loaded with.
void PDBubble::load(int type) {
    setType(type);
    const char* file = getArtFile(type);
    if (!file || m_node) return;
    m_node = g_CCBIDataManager.loadbyCache(file, this, &m_animationManager);
    if (!m_node) return;
    m_node->setAnchorPoint(eng::Point(0.5f, 0.5f));
    addChild(m_node);
    // This reference is the one releaseNode gives back, apart from the one held by the parent.
    m_node->retain();
    m_hintNode = m_node->getChildByTagByChildren(0);
}

void PDBubble::onEnter() {
    eng::Layer::onEnter();
    if (m_body) {
        m_body->SetEnabled(true);
        m_body->SetAwake(true);
    }
}

void PDBubble::onExit() {
    if (m_body) {
        m_body->SetEnabled(false);
        m_body->SetAwake(false);
    }
    eng::Layer::onExit();
}

void PDBubble::reset(const eng::Point& p) {
    // A placed bubble falls as heavily as its spawn record says: the tuning file gives the
    // starting pit, refills and each row element their own scale.
    if (m_body) {
        // setGravityScale only stores the number and this line hands it to the body, so the scale
        // must be set before reset. The velocity is cleared too, or a reused bubble would start
        // with the speed it had when it popped.
        m_body->SetGravityScale(m_gravityScale);
        m_body->SetLinearVelocity(b2Vec2(0, 0));
    }
    setPos(p);
    m_isExploded = 0;
    m_group = nullptr;
    m_explodeType = 0;
    setAni(kAniDefault);
}

void PDBubble::setPos(const eng::Point& p) {
    setPosition(p);
    // The body works in metres and the node in pixels, so both are moved together; the angle is
    // put back to 0.
    if (m_body) m_body->SetTransform(b2Vec2(p.x / PDGameMain::kPtm, p.y / PDGameMain::kPtm), 0);
}

void PDBubble::frameMove(float) {
    if (!isPent() || !m_body) return;
    const b2Vec2 p = m_body->GetPosition();
    setPosition(eng::Point(p.x * PDGameMain::kPtm, p.y * PDGameMain::kPtm));
}

bool PDBubble::isIn(const eng::Point& p) const {
    if (!isPent()) return false;
    const eng::Point c = getPosition();
    const float dx = c.x - p.x, dy = c.y - p.y;
    // The reach is 30 + 20 = 50 pixels: a tap 30 across and 40 up from the centre lies exactly 50
    // away and still hits.
    return std::sqrt(dx * dx + dy * dy) <= getRadius() + kTouchSlack;
}

void PDBubble::setAni(int ani) {
    if (!m_animationManager) return;
    switch (ani) {
    case kAniDefault:
        m_animationManager->runAnimationsForSequenceNamed("Default Timeline");
        if (m_hintNode) m_hintNode->setVisible(false);
        break;
    case kAniHint:
        m_animationManager->runAnimationsForSequenceNamed("hint");
        if (m_hintNode) m_hintNode->setVisible(true);
        break;
    case kAniMiss:
        m_animationManager->runAnimationsForSequenceNamed("miss");
        break;
    default:
        break;
    }
}

bool PDBubble::explode() {
    if (!isPent()) return false;
    // Marked before anything else runs, so a repeated call during the pop returns false at the
    // test above.
    m_isExploded = 1;
    ++m_popCount;
    stopAllActions();
    // Both item types are capped to the white effect: min(7, 5) gives 5.
    if (g_pdGameMain) g_pdGameMain->pushEffect(std::min(m_type, static_cast<int>(kWhite)), getPosition(), nullptr);
    // Comes last because it takes the bubble off the field and into the pool.
    remove(0);
    return true;
}

bool PDBubble::explodeGroup() {
    if (!isPent()) return false;
    if (!m_group) return explode();
    PDBubbleGroup* group = m_group;
    const eng::Point at = getPosition();
    retain();   // the group's pops may hand this bubble back to the pool
    // The size is read before the pop, since the field deletes the group while exploding it. The
    // position was copied above for the same reason: the bubble has left the field by the time the
    // group effect is shown.
    if (g_pdGameMain) g_pdGameMain->addScore(at, m_explodeType, static_cast<unsigned>(group->size()));
    if (auto* field = dynamic_cast<PDBubbleManager*>(getParent())) field->explodeGroup(group);
    else explode();
    if (g_pdGameMain) g_pdGameMain->pushEffect(PDEffect::kGroupEffect, at, nullptr);
    release();
    return true;
}

void PDBubble::remove(float) {
    if (auto* field = dynamic_cast<PDBubbleManager*>(getParent())) field->remove(this);
    else if (getParent()) removeFromParentAndCleanup(true);
}

void PDBubble::releaseNode() {
    eng::safeRelease(m_node);
    m_hintNode = nullptr;
}

void PDBubble::releaseAni() { eng::safeRelease(m_animationManager); }
