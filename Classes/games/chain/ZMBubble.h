#pragma once
// One ball of the path-chain shooter: a colour bubble of the rolling line, a special bubble
// (bomb, rainbow bomb, paint bubble) or the character's bullet. Its place on the path is a
// distance; the pushes still to be applied to it are two stores that moveStore() works off
// once a frame, in whole pixels per frame rather than per second, so a push always plays out
// over the same number of frames whatever the frame time. The links are plain pointers into
// the line that the game main keeps; a bubble owns none of its neighbours.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

class cScoreFont;

class ZMBubble : public eng::Layer, public eng::CCBAnimationManagerDelegate {
public:
    enum : int {
        kBlue = 1,
        kPink = 2,
        kYellow = 3,
        kGreen = 4,
        kBomb = 5,
        kRainbow = 6,
        kPaint = 7,
    };
    static constexpr int kFirstType = 1;
    static constexpr int kLastType = 7;
    static constexpr float kShowDistance = 50.0f;
    static constexpr float kStoreStep = 10.0f;
    static constexpr float kVelocityDecay = 2.0f;
    static constexpr float kDetonateTime = 0.5f;

    static bool isColour(int type) { return type >= kBlue && type <= kGreen; }
    static bool isSpecial(int type) { return type >= kBomb && type <= kPaint; }
    // How many of the kind the pool makes ahead.
    static int prewarmCount(int type);

    static ZMBubble* create();
    ~ZMBubble() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char*) override {}

    // Loads the kind's nodes; called once, right after create().
    void setType(int type);
    int getType() const { return m_type; }
    // Ready for a new use: timers off, pushes, flags and links cleared, main node shown.
    void reset();

    void setDistance(float d) { m_distance = d; }
    float getDistance() const { return m_distance; }
    void setDistanceStore(float s) { m_distanceStore = s; }
    float getDistanceStore() const { return m_distanceStore; }
    float addDistanceStore(float delta) { return m_distanceStore += delta; }
    void addVelocityStore(float delta) { m_velocityStore += delta; }
    void setVelocityStore(float v) { m_velocityStore = v; }
    float getVelocityStore() const { return m_velocityStore; }

    void setStacking(bool on) { m_stacking = on; }
    bool getStacking() const { return m_stacking; }
    void setExplodable(bool on) { m_explodable = on; }
    bool getExplodable() const { return m_explodable; }
    void setForcedExplode(bool on) { m_forced = on; }
    bool getForcedExplode() const { return m_forced; }
    void setRainbowExplode(bool on) { m_rainbow = on; }
    bool getRainbowExplode() const { return m_rainbow; }
    void setActive(bool on) { m_active = on; }
    bool getActive() const { return m_active; }
    void setReverse(bool on) { m_reverse = on; }
    bool getReverse() const { return m_reverse; }

    void setPrev(ZMBubble* b) { m_prev = b; }
    ZMBubble* getPrev() const { return m_prev; }
    void setNext(ZMBubble* b) { m_next = b; }
    ZMBubble* getNext() const { return m_next; }
    void setBindPrev(ZMBubble* b) { m_bindPrev = b; }
    ZMBubble* getBindPrev() const { return m_bindPrev; }
    void setBindNext(ZMBubble* b) { m_bindNext = b; }
    ZMBubble* getBindNext() const { return m_bindNext; }

    void setZunkPoint(int points, int multiplier) {
        m_zunkPoints = points;
        m_multiplier = multiplier;
    }
    int getZunkPoint() const { return m_zunkPoints; }
    int getMultiplier() const { return m_multiplier; }

    void setAni(const char* name);
    // Out of the path's entry: only shown bubbles can be hit, counted or caught by a rainbow.
    bool isShow() const { return m_distance > kShowDistance; }
    // The chain's push: only an active bubble moves.
    bool moveBasic(float delta);
    void moveStore();
    // The explosion now, and the way back to the pool half a second later.
    void Detonate();
    void setSaveAniPlay(int unused);
    void destroyByParent(float dt);
    // Pool tear-down only: frees the loaded nodes and their managers.
    void destroy();

    eng::Node* getMainNode() const { return m_main.node; }
    eng::Node* getEffectNode() const { return m_effect.node; }
    cScoreFont* getScoreLabel() const { return m_score; }
    const char* getClassName() const override { return "ZMBubble"; }

private:
    ZMBubble() = default;

    sCCBINode m_main;
    sCCBINode m_effect;
    cScoreFont* m_score = nullptr;   // child
    int m_type = 0;
    int m_zunkPoints = 0;
    int m_multiplier = 0;
    float m_distance = 0;
    float m_storeStep = kStoreStep;
    float m_distanceStore = 0;
    float m_velocityStore = 0;
    bool m_stacking = false;
    bool m_explodable = false;
    bool m_forced = false;
    bool m_rainbow = false;
    bool m_active = false;
    bool m_reverse = false;
    ZMBubble* m_prev = nullptr;
    ZMBubble* m_next = nullptr;
    ZMBubble* m_bindPrev = nullptr;
    ZMBubble* m_bindNext = nullptr;
};
