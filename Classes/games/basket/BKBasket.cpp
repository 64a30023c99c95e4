/*
 * Keeps a basket's two static Box2D rim circles in step with its node and judges goals against the
 * stored rim centres. The world, the kind and the position have to be set before MakeRing, and
 * UpdateRingPos has to follow each later move, or goals are judged at the old place. RingHit and
 * IsGoalCheck note ball indexes that count until ResetBasketState clears them.
 */
#include "Classes/games/basket/BKBasket.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace {
// Laid out as kind + 6 * state, with state 0 resting, 1 shine and 2 bounce: 8 = 2 + 6 is
// "large_shine" and 16 = 4 + 12 is "magnetic_bounce". The order must follow the Kind enum.
const char* const kNames[BKBasket::kSequences] = {
    "base",        "x2",        "large",        "slow",        "magnetic",        "miss",
    "base_shine",  "x2_shine",  "large_shine",  "slow_shine",  "magnetic_shine",  "miss_shine",
    "base_bounce", "x2_bounce", "large_bounce", "slow_bounce", "magnetic_bounce", "miss_bounce"};
const char* const kKindNames[BKBasket::kKinds] = {"base", "x2", "large", "slow", "magnetic", "miss"};

bool holds(const std::vector<int>& list, int n) { return std::find(list.begin(), list.end(), n) != list.end(); }
} // namespace

const char* BKBasket::sequenceName(int n) { return n >= 0 && n < kSequences ? kNames[n] : nullptr; }

BKBasket* BKBasket::create() {
    auto* node = new BKBasket();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// The rims and their records live as long as the basket: a round scene pushed under a popup
// leaves and re-enters its nodes, and the world keeps stepping the rims after that.
BKBasket::~BKBasket() {
    releaseRims();
    eng::safeRelease(m_aniMgr);
}

bool BKBasket::init() {
    if (!eng::Node::init()) return false;
    m_basketType = kBase;
    m_way = 0;
    return true;
}

void BKBasket::onExit() { eng::Node::onExit(); }

// The records are deleted only after the bodies have stopped pointing at them.
void BKBasket::releaseRims() {
    // The world goes before the baskets when the layer is destroyed; bodies still in a world
    // lose their record here so no contact reads a freed one.
    for (b2Body* body : {m_leftRing, m_rightRing})
        if (body && m_world) body->GetUserData().pointer = 0;
    for (BK_UserData* record : m_userDataList) delete record;
    m_userDataList.clear();
    m_leftRing = m_rightRing = nullptr;
}

void BKBasket::SetWorld(b2World* world) {
    // The bodies die with their world, so the pointers are dropped without touching them;
    // UpdateRingPos and releaseRims then skip them. The records stay in the list until the
    // destructor.
    if (!world) m_leftRing = m_rightRing = nullptr;
    m_world = world;
}

void BKBasket::SetAniMgr(eng::CCBAnimationManager* manager) { eng::assignRetained(m_aniMgr, manager); }

void BKBasket::SetAni(int n) {
    const char* name = sequenceName(n);
    if (!name) return;
    // Noted even when no animation manager is set.
    m_lastSequence = n;
    if (m_aniMgr) m_aniMgr->runAnimationsForSequenceNamed(name);
}

// Needs a world, which MakeRing checks. The record passes to m_userDataList, which frees it later;
// the body only carries its address. Box2D copies the shape, so the local circle may go out of
// scope.
b2Body* BKBasket::makeRim(const eng::Point& at, BK_UserData* record) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(at.x, at.y);
    b2Body* body = m_world->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = kRimRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 0;
    body->CreateFixture(&fixture);
    m_userDataList.push_back(record);
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(record);
    return body;
}

void BKBasket::MakeRing(int line, int slot) {
    // A second call does nothing while the rims exist.
    if (!m_world || m_leftRing) return;
    const float h = halfWidthOf(m_basketType);
    const eng::Point p = getPosition();
    // A base basket at (5, 10) gets its rims at (3.5, 8.7) and (6.5, 8.7).
    m_leftRingPos = eng::Point(p.x - h, p.y - kRimDrop);
    m_rightRingPos = eng::Point(p.x + h, p.y - kRimDrop);
    auto* left = new BK_UserData();
    left->m_line = line;
    left->m_index = slot;
    left->m_type = BK_UserData::kLeftRim;
    m_leftRing = makeRim(m_leftRingPos, left);
    auto* right = new BK_UserData(*left);
    right->m_type = BK_UserData::kRightRim;
    m_rightRing = makeRim(m_rightRingPos, right);
}

// The step does not move static bodies, so they are placed by hand. The half width is read again,
// so a change of kind also takes effect here.
void BKBasket::UpdateRingPos() {
    const float h = halfWidthOf(m_basketType);
    const eng::Point p = getPosition();
    m_leftRingPos = eng::Point(p.x - h, p.y - kRimDrop);
    m_rightRingPos = eng::Point(p.x + h, p.y - kRimDrop);
    if (m_leftRing) m_leftRing->SetTransform(b2Vec2(m_leftRingPos.x, m_leftRingPos.y), 0);
    if (m_rightRing) m_rightRing->SetTransform(b2Vec2(m_rightRingPos.x, m_rightRingPos.y), 0);
}

// Not a plain query: a hit is recorded, so the same ball gets false until the next reset. With
// rims at (3.5, 8.7) and (6.5, 8.7), a ball at (5, 8.5) scores and one at (5, 9) is still too
// high.
bool BKBasket::IsGoalCheck(const eng::Point& p, int ballIndex) {
    if (!isVisible()) return false;
    if (holds(m_goalList, ballIndex)) return false;
    const eng::Point& l = m_leftRingPos;
    const eng::Point& r = m_rightRingPos;
    if (p.x > r.x || p.x < l.x) return false;
    if (p.y < r.y - kGoalBelow || p.y > r.y + kGoalAbove) return false;
    m_goalList.push_back(ballIndex);
    return true;
}

bool BKBasket::IsPerfectCheck(int ballIndex) const { return !holds(m_ringHitList, ballIndex); }

// The same ball may be listed several times; IsPerfectCheck only asks whether it is there at all.
void BKBasket::RingHit(int ballIndex) { m_ringHitList.push_back(ballIndex); }

void BKBasket::ResetBasketState() {
    m_goalList.clear();
    m_ringHitList.clear();
}

std::string BKBasket::describe() const {
    // SetBasketType takes any number, so a kind out of range is printed as "base" instead of
    // reading past the table.
    const int k = m_basketType >= 0 && m_basketType < kKinds ? m_basketType : 0;
    return std::string(" kind=") + kKindNames[k] + (m_way == 1 ? " way=right" : " way=left");
}
