/*
 * Plays one object of the course through many lives. Create places it and attaches the picture for
 * its type, Collision tells the world what was met, and Destroy takes the pictures off but keeps
 * them loaded. Pictures are loaded on first use and retained, so a later life attaches them
 * without loading. The type decides whether a hit means a miss, points, combo or a superpower.
 */
#include "Classes/Flyzunk/FLYGamePlatform.h"

#include "Classes/Flyzunk/FLYGameLayer.h"
#include "Classes/Flyzunk/FLYGameMain.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/director/Director.h"

#include <cstdio>

namespace {
// Indexed by the kPart constants, so the order must match them. Both bonus types share the bonus
// file and differ only in the animation run.
const char* const kFiles[4] = {"game_ccb/fly_obstacle.ccbi", "game_ccb/fly_obstacle_big.ccbi", "game_ccb/fly_bonus.ccbi",
                               "game_ccb/fly_superpower.ccbi"};
}

FLYGamePlatform* FLYGamePlatform::create() {
    auto* p = new FLYGamePlatform();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

FLYGamePlatform::~FLYGamePlatform() {
    for (int i = 0; i < kParts; ++i) {
        // Undoes the retain made in part(); the managers hold their own reference and are released
        // separately.
        if (m_nodes[i]) {
            m_nodes[i]->removeFromParent();
            m_nodes[i]->release();
        }
        if (m_anims[i]) m_anims[i]->release();
    }
}

bool FLYGamePlatform::init() {
    if (!eng::Layer::init()) return false;
    // Lies outside the variants 1 to 4, so the first obstacle keeps whatever it draws.
    m_lastVariant = 0;
    return true;
}

// Centre of one of five equal lanes: on a 640 px wide screen lane 0 is at 64 and lane 4 at 576.
int FLYGamePlatform::laneX(int lane) {
    const float w = eng::Director::getInstance()->getWinSize().width;
    return static_cast<int>(w / 5 * (lane + 0.5f));
}

FLYGameMain* FLYGamePlatform::GetGameMain() const {
    // The direct parent is the course manager and the world is one above it. Null while the object
    // is not attached that deep.
    return getParent() ? dynamic_cast<FLYGameMain*>(getParent()->getParent()) : nullptr;
}

void FLYGamePlatform::run(eng::CCBAnimationManager* anim, const char* name) {
    if (anim) anim->runAnimationsForSequenceNamed(name);
}

eng::Node* FLYGamePlatform::part(int which) {
    eng::Node*& n = m_nodes[which];
    // n refers to the slot itself, so the assignment below fills the cache.
    if (!n) {
        n = g_CCBIDataManager.loadbyCache(kFiles[which], this, &m_anims[which]);
        // A file that cannot be read leaves an empty node: the object still plays its part.
        if (!n) n = eng::Node::create();
        // Keeps the node alive while detached; without it detach would destroy a node the slot
        // still points to.
        n->retain();
        // A node loaded now missed the loop in Create that moves existing ones, so it is placed
        // here.
        n->setPosition(which == kPartBig ? eng::Point(m_at.x, m_bigY) : m_at);
    }
    return n;
}

void FLYGamePlatform::attach(int which) {
    eng::Node* n = part(which);
    if (!n->getParent()) addChild(n);
}

void FLYGamePlatform::detach(int which) {
    // Cleanup stops whatever still runs on the node; the slot keeps it for the next attach.
    if (m_nodes[which] && m_nodes[which]->getParent()) m_nodes[which]->removeFromParentAndCleanup(true);
}

void FLYGamePlatform::Create(int lane, int y, int type, bool isSuperBonus) {
    m_lane = lane;
    // Clears what an earlier life left behind, or a reused object would ignore hits and rush
    // without its sound.
    m_isHit = m_isRushing = m_isSuperBonus = false;
    m_at = eng::Point(static_cast<float>(laneX(lane)), static_cast<float>(y));
    m_bigY = m_at.y;
    for (eng::Node* n : m_nodes)
        if (n) n->setPosition(m_at);
    m_type = type;
    switch (type) {
    case kBigObstacle:
        attach(kPartBig);
        run(m_anims[kPartBig], "obstacle_big");
        break;
    case kObstacle: {
        attach(kPartObstacle);
        m_variant = RandomIntRange(1, 4);
        // Prevents the same look twice running: last 2 and drawn 2 gives 3, last 4 and drawn 4
        // gives 5, which wraps to 1.
        if (m_variant == m_lastVariant) ++m_variant;
        if (m_variant == 5) m_variant = 1;
        m_lastVariant = m_variant;
        char name[24];
        std::snprintf(name, sizeof name, "obstacle_%d", m_variant);
        run(m_anims[kPartObstacle], name);
        // Never set back: a mirrored object stays mirrored in its later lives.
        if (RandomIntRange(0, 1) != 0) m_nodes[kPartObstacle]->setScaleX(-1);
        break;
    }
    case kBonus:
        attach(kPartBonus);
        m_isSuperBonus = isSuperBonus;
        run(m_anims[kPartBonus], isSuperBonus ? "bonus_superpower" : "bonus");
        break;
    case kSuperPower:
        attach(kPartSuper);
        run(m_anims[kPartSuper], "superpower");
        break;
    case kAlphaBonus:
        attach(kPartBonus);
        run(m_anims[kPartBonus], "bonus_alpha");
        break;
    default:   // the warning marker and the start trigger are not seen
        break;
    }
}

void FLYGamePlatform::Destroy() {
    for (int i = 0; i < kParts; ++i) detach(i);
}

float FLYGamePlatform::GetX() const { return m_at.x; }

// A big obstacle moves on its own in SpeedUp, so its height is kept apart from m_at.
float FLYGamePlatform::GetY() const { return m_type == kBigObstacle ? m_bigY : m_at.y; }

void FLYGamePlatform::Collision() {
    if (m_isHit) return;
    m_isHit = true;
    FLYGameMain* world = GetGameMain();
    // Read before Miss, which may itself start the spell; the choices below must follow the state
    // at the moment of contact.
    const bool ghost = world && world->GetGhost();
    // While the character cannot be hurt, an obstacle is met anew on every frame of overlap.
    if (ghost && (m_type == kObstacle || m_type == kBigObstacle)) m_isHit = false;
    const int x = static_cast<int>(m_at.x), y = static_cast<int>(m_at.y);
    switch (m_type) {
    case kObstacle:
        if (!ghost) {
            char name[32];
            std::snprintf(name, sizeof name, "obstacle_%d_crash", m_variant);
            run(m_anims[kPartObstacle], name);
        }
        // Called even for a ghost, as Miss drops such hits itself. In a superpower without the
        // spell the obstacle still crashes but costs nothing.
        if (world) world->Miss(kObstacle, m_at);
        break;
    case kBigObstacle:
        // The picture goes at once, and Miss may show the world's big crash effect in its place.
        if (!ghost) detach(kPartBig);
        if (world) world->Miss(kBigObstacle, eng::Point(m_at.x, m_bigY));
        break;
    case kBonus:
        if (world) {
            world->AddScore(m_isSuperBonus, x, y + 100);
            // Super bonuses pay points but do not count toward combo or fever.
            if (!m_isSuperBonus) world->AddCombo();
        }
        detach(kPartBonus);
        break;
    case kSuperPower:
        // Left attached, unlike the bonuses, so that this animation can be seen.
        run(m_anims[kPartSuper], "superpower_eff");
        if (world) world->StartSuperPower(false);
        break;
    case kAlphaBonus:
        if (world) {
            world->AddBonusScore(x, y);
            world->AddCombo();
        }
        detach(kPartBonus);
        break;
    case kStartTrigger:
        if (world) world->StartSuperPower(false);
        break;
    default:
        break;
    }
}

void FLYGamePlatform::SpeedUp(float step) {
    // For a step of 10 the obstacle drops a further 8 px within its layer, on top of the course's
    // own scroll.
    m_bigY = static_cast<float>(static_cast<double>(m_bigY) - static_cast<double>(step) * 0.8);
    if (m_nodes[kPartBig]) m_nodes[kPartBig]->setPositionY(m_bigY);
    // The move repeats on each call, but the open mouth and the rush sound start only once per
    // life.
    if (m_isRushing) return;
    m_isRushing = true;
    run(m_anims[kPartBig], "obstacle_big_mouth");
    if (FLYGameMain* world = GetGameMain()) world->PlaySFX(FLYGameLayer::kSfxRush);
}

// Turns an obstacle into a superpower item where it stands; lane, position and hit mark are
// unchanged.
void FLYGamePlatform::ChangeSuperPower() {
    m_type = kSuperPower;
    detach(kPartObstacle);
    attach(kPartSuper);
    run(m_anims[kPartSuper], "superpower");
}
