#include "Classes/Flyzunk/FLYGamePlatform.h"

#include "Classes/Flyzunk/FLYGameLayer.h"
#include "Classes/Flyzunk/FLYGameMain.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/director/Director.h"

#include <cstdio>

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
    for (eng::Node* n : {m_obstacleNode, m_bigNode, m_bonusNode, m_superNode})
        if (n) {
            n->removeFromParent();
            n->release();
        }
    for (eng::CCBAnimationManager* a : {m_obstacleAnim, m_bigAnim, m_bonusAnim, m_superAnim})
        if (a) a->release();
}

bool FLYGamePlatform::init() {
    if (!eng::Layer::init()) return false;
    const struct {
        const char* file;
        eng::Node** node;
        eng::CCBAnimationManager** anim;
    } parts[4] = {{"game_ccb/fly_obstacle.ccbi", &m_obstacleNode, &m_obstacleAnim},
                  {"game_ccb/fly_obstacle_big.ccbi", &m_bigNode, &m_bigAnim},
                  {"game_ccb/fly_bonus.ccbi", &m_bonusNode, &m_bonusAnim},
                  {"game_ccb/fly_superpower.ccbi", &m_superNode, &m_superAnim}};
    for (const auto& p : parts) {
        eng::Node* n = g_CCBIDataManager.loadbyCache(p.file, this, p.anim);
        // A file that cannot be read leaves an empty node: the object still plays its part.
        if (!n) n = eng::Node::create();
        n->retain();
        *p.node = n;
    }
    m_lastVariant = 0;
    return true;
}

int FLYGamePlatform::laneX(int lane) {
    const float w = eng::Director::getInstance()->getWinSize().width;
    return static_cast<int>(w / 5 * (lane + 0.5f));
}

FLYGameMain* FLYGamePlatform::GetGameMain() const {
    return getParent() ? dynamic_cast<FLYGameMain*>(getParent()->getParent()) : nullptr;
}

void FLYGamePlatform::run(eng::CCBAnimationManager* anim, const char* name) {
    if (anim) anim->runAnimationsForSequenceNamed(name);
}

void FLYGamePlatform::attach(eng::Node* node) {
    if (node && !node->getParent()) addChild(node);
}

void FLYGamePlatform::Create(int lane, int y, int type, bool isSuperBonus) {
    m_lane = lane;
    m_isHit = m_isRushing = m_isSuperBonus = false;
    const eng::Point at(static_cast<float>(laneX(lane)), static_cast<float>(y));
    for (eng::Node* n : {m_obstacleNode, m_bigNode, m_bonusNode, m_superNode}) n->setPosition(at);
    m_type = type;
    switch (type) {
    case kBigObstacle:
        attach(m_bigNode);
        run(m_bigAnim, "obstacle_big");
        break;
    case kObstacle: {
        attach(m_obstacleNode);
        m_variant = RandomIntRange(1, 4);
        if (m_variant == m_lastVariant) ++m_variant;
        if (m_variant == 5) m_variant = 1;
        m_lastVariant = m_variant;
        char name[24];
        std::snprintf(name, sizeof name, "obstacle_%d", m_variant);
        run(m_obstacleAnim, name);
        // Never set back: a mirrored object stays mirrored in its later lives.
        if (RandomIntRange(0, 1) != 0) m_obstacleNode->setScaleX(-1);
        break;
    }
    case kBonus:
        attach(m_bonusNode);
        m_isSuperBonus = isSuperBonus;
        run(m_bonusAnim, isSuperBonus ? "bonus_superpower" : "bonus");
        break;
    case kSuperPower:
        attach(m_superNode);
        run(m_superAnim, "superpower");
        break;
    case kAlphaBonus:
        attach(m_bonusNode);
        run(m_bonusAnim, "bonus_alpha");
        break;
    default:   // the warning marker and the start trigger are not seen
        break;
    }
}

void FLYGamePlatform::Destroy() {
    for (eng::Node* n : {m_obstacleNode, m_bigNode, m_bonusNode, m_superNode})
        if (n->getParent()) n->removeFromParentAndCleanup(true);
}

float FLYGamePlatform::GetX() const { return m_obstacleNode->getPositionX(); }

float FLYGamePlatform::GetY() const {
    return m_type == kBigObstacle ? m_bigNode->getPositionY() : m_obstacleNode->getPositionY();
}

void FLYGamePlatform::Collision() {
    if (m_isHit) return;
    m_isHit = true;
    FLYGameMain* world = GetGameMain();
    const bool ghost = world && world->GetGhost();
    // While the character cannot be hurt, an obstacle is met anew on every frame of overlap.
    if (ghost && (m_type == kObstacle || m_type == kBigObstacle)) m_isHit = false;
    switch (m_type) {
    case kObstacle:
        if (!ghost) {
            char name[32];
            std::snprintf(name, sizeof name, "obstacle_%d_crash", m_variant);
            run(m_obstacleAnim, name);
        }
        if (world) world->Miss(kObstacle, m_obstacleNode->getPosition());
        break;
    case kBigObstacle:
        if (!ghost && m_bigNode->getParent()) m_bigNode->removeFromParentAndCleanup(true);
        if (world) world->Miss(kBigObstacle, m_bigNode->getPosition());
        break;
    case kBonus: {
        const int x = static_cast<int>(m_bonusNode->getPositionX());
        const int y = static_cast<int>(m_bonusNode->getPositionY());
        if (world) {
            world->AddScore(m_isSuperBonus, x, y + 100);
            if (!m_isSuperBonus) world->AddCombo();
        }
        if (m_bonusNode->getParent()) m_bonusNode->removeFromParentAndCleanup(true);
        break;
    }
    case kSuperPower:
        run(m_superAnim, "superpower_eff");
        if (world) world->StartSuperPower(false);
        break;
    case kAlphaBonus:
        if (world) {
            world->AddBonusScore(static_cast<int>(m_bonusNode->getPositionX()),
                                 static_cast<int>(m_bonusNode->getPositionY()));
            world->AddCombo();
        }
        if (m_bonusNode->getParent()) m_bonusNode->removeFromParentAndCleanup(true);
        break;
    case kStartTrigger:
        if (world) world->StartSuperPower(false);
        break;
    default:
        break;
    }
}

void FLYGamePlatform::SpeedUp(float step) {
    const double y = static_cast<double>(m_bigNode->getPositionY()) - static_cast<double>(step) * 0.8;
    m_bigNode->setPositionY(static_cast<float>(y));
    if (m_isRushing) return;
    m_isRushing = true;
    run(m_bigAnim, "obstacle_big_mouth");
    if (FLYGameMain* world = GetGameMain()) world->PlaySFX(FLYGameLayer::kSfxRush);
}

void FLYGamePlatform::ChangeSuperPower() {
    m_type = kSuperPower;
    if (m_obstacleNode->getParent()) m_obstacleNode->removeFromParentAndCleanup(true);
    attach(m_superNode);
    run(m_superAnim, "superpower");
}
