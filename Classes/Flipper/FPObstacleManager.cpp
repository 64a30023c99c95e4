/*
 * Chooses an obstacle kind for a jump, waits, and spawns the ball so that it reaches the apex with
 * the character. The order of m_kinds carries the choice: select moves the chosen kind to the
 * front, and createObstacle takes the front and sends it to the back, so kinds take turns. load
 * must run first, since an empty list yields no obstacle.
 */
#include "Classes/Flipper/FPObstacleManager.h"

#include "Classes/Flipper/FPTuning.h"

#include "engine/base/JsonRead.h"

#include <algorithm>

namespace jr = eng::jsonread;

FPObstacleManager* FPObstacleManager::create() {
    auto* manager = new FPObstacleManager();
    if (!manager->init()) {
        delete manager;
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

FPObstacleManager::~FPObstacleManager() {
    // The list holds its own reference to each ball, separate from the parent's. Balls go first
    // because they point into the kinds.
    for (FPObstacle* ball : m_obstacles) ball->release();
    for (sFPObstacle* kind : m_kinds) delete kind;
    m_kinds.clear();
}

void FPObstacleManager::load(const Json::Value& root) {
    for (sFPObstacle* kind : m_kinds) delete kind;
    m_kinds.clear();
    for (const Json::Value& entry : jr::field(root, "obstacle")) {
        auto* kind = new sFPObstacle();
        float v[2];
        kind->duration = jr::F(entry, "duration");
        fptuning::readFloats(entry, "vel", v, 2);
        kind->vel.Set(v[0], v[1]);
        fptuning::readFloats(entry, "impulseVel", v, 2);
        kind->impulseVel.Set(v[0], v[1]);
        kind->playerVelY = jr::F(entry, "playerVelY");
        kind->playerDest = jr::I(entry, "playerDest");
        m_kinds.push_back(kind);
    }
}

const sFPObstacle* FPObstacleManager::select(const b2Vec2& apex, float time, const b2Vec2& velocity) {
    // 0.9375 m is one 60-point step, and pad centres are steps 1, 3, 5 and 7. An apex at x 2.8
    // rounds to step 3; a playerDest of 2 leads to step 5, the third pad, while 1 leads to step 4
    // and is refused.
    const int k = static_cast<int>(apex.x / 0.9375f + 0.5f);
    for (size_t i = 0; i < m_kinds.size(); ++i) {
        sFPObstacle* kind = m_kinds[i];
        // The flight must be shorter than the time to the apex, or the spawn delay in add would
        // not be positive.
        if (kind->duration >= time) continue;
        // The knocked character must land on a pad centre (an odd step from 1 to 7).
        const int a = kind->playerDest + k;
        if (a < 0 || a > 8 || a % 2 == 0) continue;
        // Never push the character further the way it already moves.
        if (velocity.x < 0 && kind->playerDest < 0) continue;
        if (velocity.x > 0 && kind->playerDest > 0) continue;
        // To the front, where createObstacle will look for it.
        m_kinds.erase(m_kinds.begin() + static_cast<long>(i));
        m_kinds.insert(m_kinds.begin(), kind);
        return kind;
    }
    return nullptr;
}

void FPObstacleManager::add(const b2Vec2& apex, float time, const b2Vec2& velocity) {
    m_spawnPoint = apex;
    const sFPObstacle* kind = select(apex, time, velocity);
    if (!kind) return;
    // One spawn waits at a time; a new one replaces it. With 1.2 s to the apex and a flight of 0.8
    // s, the ball spawns after 0.4 s.
    unschedule(static_cast<eng::SEL_SCHEDULE>(&FPObstacleManager::createObstacle));
    m_spawnPending = true;
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&FPObstacleManager::createObstacle), time - kind->duration);
}

void FPObstacleManager::createObstacle(float) {
    m_spawnPending = false;
    if (m_kinds.empty()) return;
    sFPObstacle* kind = m_kinds.front();
    m_kinds.erase(m_kinds.begin());
    m_kinds.push_back(kind);
    FPObstacle* ball = FPObstacle::create();
    if (!ball) return;
    ball->retain();
    m_obstacles.push_back(ball);
    // Position and body are set before the ball joins the scene.
    ball->reset(kind, m_spawnPoint);
    addChild(ball);
}

void FPObstacleManager::frameMove(float dt) {
    // A ball may leave the list while the others move: walk a copy.
    const std::vector<FPObstacle*> balls = m_obstacles;
    for (FPObstacle* ball : balls) ball->frameMove(dt);
}

void FPObstacleManager::remove(FPObstacle* ball) {
    // A ball that is not in the list is ignored, so a second call does not release it twice. Our
    // reference goes last and keeps the ball alive while it leaves its parent.
    auto it = std::find(m_obstacles.begin(), m_obstacles.end(), ball);
    if (it == m_obstacles.end()) return;
    m_obstacles.erase(it);
    ball->removeFromParentAndCleanup(true);
    ball->release();
}
