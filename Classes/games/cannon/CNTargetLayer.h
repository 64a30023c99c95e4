#pragma once
// One target group of the cannon shooter: the bubbles of one 4 x 5 pattern grid rising
// together, which all escape at once when a ball touches any cat bubble of the group. The
// spawner keeps one more group, the carrier, that never rises and holds the balloons.
#include "engine/node/Layer.h"

#include <cstdint>

class CNBallLayer;
class CNBubbleLayer;
class CNTargetManagerLayer;

class CNTargetLayer : public eng::Layer {
public:
    static constexpr float TARGET_CELL_START_X = -135.0f;
    static constexpr float TARGET_CELL_START_Y = -108.0f;
    static const eng::Point TARGET_START_POS;
    static const eng::Point BALLOON_START_POS;
    static const eng::Point BALLOON_START_POS_2;
    static const eng::Point RISE;   // the whole travel of a group's bubble or a balloon

    static CNTargetLayer* create();
    ~CNTargetLayer() override;
    void onExit() override;

    virtual bool reset() { return true; }
    // Lays out the group's cells and sends its bubbles up over `duration`; the group ends
    // 1.1 times that later.
    virtual void reset(float duration, const uint8_t* cells, int colour);
    bool collisionWithBall(CNBallLayer* ball);
    // 0 when already escaped, else how many cat bubbles escaped (at least 1).
    int setEscape();
    void addBalloon(float riseTime, int type);
    void onReomveBalloon(CNBubbleLayer* bubble);
    void bomb(const eng::Point& point, float area);
    CNBubbleLayer* popBubble(int type);
    void pushBubble(CNBubbleLayer* bubble);
    void onDead(float dt = 0);
    void clearChild();
    int getStatus() const { return m_status; }

    static void setTargetManager(CNTargetManagerLayer* spawner) { TARGET_MANAGER = spawner; }
    static CNTargetManagerLayer* getTargetManager() { return TARGET_MANAGER; }

    const char* getClassName() const override { return "CNTargetLayer"; }

private:
    CNTargetLayer() = default;
    static CNTargetManagerLayer* TARGET_MANAGER;
    int m_status = 0;
};
