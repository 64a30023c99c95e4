#pragma once
// The trampoline's obstacle field: the obstacle kinds of the tuning file, the choice of a kind
// that suits a jump, the delayed spawn that makes the ball meet the character at the top, and
// the live balls.
#include "Classes/Flipper/FPObstacle.h"

#include "engine/node/Layer.h"

#include <box2d/box2d.h>
#include <json/value.h>

#include <memory>
#include <vector>

class FPObstacleManager : public eng::Layer {
public:
    static FPObstacleManager* create();
    ~FPObstacleManager() override;

    void load(const Json::Value& root);
    void add(const b2Vec2& apex, float time, const b2Vec2& velocity);
    const sFPObstacle* select(const b2Vec2& apex, float time, const b2Vec2& velocity);
    void createObstacle(float dt);
    void frameMove(float dt);
    void remove(FPObstacle* ball);

    const std::vector<FPObstacle*>& getObstacles() const { return m_obstacles; }
    const std::vector<sFPObstacle*>& getKinds() const { return m_kinds; }
    const b2Vec2& getSpawnPoint() const { return m_spawnPoint; }
    bool isSpawnPending() const { return m_spawnPending; }
    const char* getClassName() const override { return "FPObstacleManager"; }

private:
    std::vector<FPObstacle*> m_obstacles;   // children, each retained once
    std::vector<sFPObstacle*> m_kinds;      // owned
    b2Vec2 m_spawnPoint{0, 0};
    bool m_spawnPending = false;
};
