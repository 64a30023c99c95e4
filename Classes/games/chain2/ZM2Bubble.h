#pragma once
// One bubble of the second path-chain shooter: a chain bubble, the loaded or flying shot, or a
// special bubble. Its place on the path is a distance; pending slides are two stores worked off
// once a frame in path units per frame (not per second), so a push always plays out over the same
// number of frames. Its four links are plain pointers kept by the game layer; it owns none.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/node/Layer.h"

class cScoreFont;

class ZM2Bubble : public eng::Layer {
public:
    enum : int { kBlue = 1, kPink = 2, kYellow = 3, kGreen = 4, kBomb = 5, kRainbow = 6, kPaint = 7, kReturn = 8 };
    static constexpr int kLastType = 8;
    static constexpr float kShowDistance = 50.0f;
    static constexpr float kStoreStep = 10.0f;
    static constexpr float kVelocityDecay = 2.0f;
    static constexpr float kBurstTime = 0.5f;

    static bool isValidType(int type) { return type >= kBlue && type <= kLastType; }
    static bool isSpecialType(int type) { return type >= kBomb && type <= kLastType; }
    static const char* bodyFile(int type);
    static const char* burstFile(int type);

    static ZM2Bubble* create();
    ~ZM2Bubble() override;
    void onEnter() override { eng::Layer::onEnter(); }
    void onExit() override { eng::Layer::onExit(); }

    // Loads the type's art; once per bubble, right after create().
    void setType(int type);
    int getType() const { return m_type; }
    bool isSpecialBubble() const { return isSpecialType(m_type); }
    bool isColorBubble() const { return !isSpecialBubble(); }
    // Ready for a new use: no schedules or actions, no stores, flags or links; body shown.
    void reset();
    // The burst now, the way back to the pool half a second later (asked once).
    void Detonate();
    void setSaveAniPlay(float);
    void destroyByParent(float);
    // Pool tear-down: the art and its managers go.
    void destroy();
    void setZunkPoint(int points, int multiplier) {
        m_points = points;
        m_multiplier = multiplier;
    }
    int getZunkPoint() const { return m_points; }
    int getMultiplier() const { return m_multiplier; }
    void setAni(const char* name);
    void moveBasic(float d) { m_distance += d; }
    void moveStore();
    bool isShow() const { return m_distance > kShowDistance; }

    void setDistance(float d) { m_distance = d; }
    float getDistance() const { return m_distance; }
    void setDistanceStore(float s) { m_distanceStore = s; }
    void addDistanceStore(float s) { m_distanceStore += s; }
    float getDistanceStore() const { return m_distanceStore; }
    void setVelocityStore(float v) { m_velocityStore = v; }
    void addVelocityStore(float v) { m_velocityStore += v; }
    float getVelocityStore() const { return m_velocityStore; }
    void setPrev(ZM2Bubble* b) { m_prev = b; }
    ZM2Bubble* getPrev() const { return m_prev; }
    void setNext(ZM2Bubble* b) { m_next = b; }
    ZM2Bubble* getNext() const { return m_next; }
    void setBindPrev(ZM2Bubble* b) { m_bindPrev = b; }
    ZM2Bubble* getBindPrev() const { return m_bindPrev; }
    void setBindNext(ZM2Bubble* b) { m_bindNext = b; }
    ZM2Bubble* getBindNext() const { return m_bindNext; }
    void setStacking(bool on) { m_stacking = on; }
    bool getStacking() const { return m_stacking; }
    void setExplodable(bool on) { m_explodable = on; }
    bool getExplodable() const { return m_explodable; }
    void setForcedExplode(bool on) { m_forced = on; }
    bool getForcedExplode() const { return m_forced; }
    void setRainbowExplode() { m_rainbow = true; }
    bool getRainbowExplode() const { return m_rainbow; }
    void setReverse(bool on) { m_reverse = on; }
    bool getReverse() const { return m_reverse; }
    void setBindBonus(bool on) { m_bindBonus = on; }
    bool getBindBonus() const { return m_bindBonus; }

    eng::Node* getBody() const { return m_body.node; }
    eng::Node* getBurst() const { return m_burst.node; }
    cScoreFont* getScoreLabel() const { return m_score; }
    bool isBurstPending() const { return m_burstPending; }
    const char* getClassName() const override { return "ZM2Bubble"; }

private:
    ZM2Bubble() = default;

    sCCBINode m_body;
    sCCBINode m_burst;
    cScoreFont* m_score = nullptr;   // a child
    int m_type = 0;
    int m_points = 0;
    int m_multiplier = 0;
    float m_distance = 0;
    float m_storeStep = kStoreStep;
    float m_distanceStore = 0;
    float m_velocityStore = 0;
    bool m_stacking = false;
    bool m_explodable = false;
    bool m_forced = false;
    bool m_rainbow = false;
    ZM2Bubble* m_prev = nullptr;
    ZM2Bubble* m_next = nullptr;
    ZM2Bubble* m_bindPrev = nullptr;
    ZM2Bubble* m_bindNext = nullptr;
    bool m_reverse = false;
    bool m_bindBonus = false;
    bool m_burstPending = false;
};
