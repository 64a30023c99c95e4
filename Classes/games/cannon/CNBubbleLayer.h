#pragma once
// One cannon-shooter bubble: a cat bubble of three colours (0 blue, 1 yellow, 2 pink), a
// balloon (3, 5) or a bomb (4). Pooled by the spawner: made once with load(type), reset when
// taken, escaped when a ball hits it, given back when its group ends or, for a balloon or a
// bomb, a second after it burst.
#include "engine/node/Layer.h"

#include <string>

namespace eng {
class CCBAnimationManager;
}

class CNBubbleLayer : public eng::Layer {
public:
    enum eType : int { kBlue = 0, kYellow = 1, kPink = 2, kBalloon = 3, kBomb = 4, kBalloonB = 5, kTypes = 6 };
    static constexpr float RADIUS = 27.0f;
    static constexpr float BOMB_AREA = 200.0f;

    static CNBubbleLayer* create();
    ~CNBubbleLayer() override;
    // Pre-reads every look's scene file into the cache.
    static void cacheData();

    void load(int type);
    virtual void reset(const eng::Point& position);
    // True when the bubble escaped now, false when it had escaped already.
    bool setEscape();
    bool collision(const eng::Point& point, float radius) const;
    int getType() const { return m_type; }
    bool isBalloon() const { return m_type == kBalloon || m_type == kBalloonB; }
    bool isEscaped() const { return m_escaped != 0; }
    float getRadius() const { return RADIUS; }
    void remove(float dt);
    void releaseAnimationManager();

    std::string describe() const override;
    const char* getClassName() const override { return "CNBubbleLayer"; }

private:
    CNBubbleLayer() = default;
    eng::Node* loadPart(const char* file, eng::CCBAnimationManager** manager, bool cat);
    static void runFirst(eng::CCBAnimationManager* manager);

    int m_escaped = 0;
    int m_type = -1;
    eng::Node* m_main = nullptr;   // children
    eng::Node* m_escape = nullptr;
    eng::Node* m_burst = nullptr;
    eng::CCBAnimationManager* m_mainManager = nullptr;   // retained
    eng::CCBAnimationManager* m_escapeManager = nullptr;
    eng::CCBAnimationManager* m_burstManager = nullptr;
};
