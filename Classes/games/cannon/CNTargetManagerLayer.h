#pragma once
// The cannon shooter's spawner: it owns the pattern lists, the pools of groups and bubbles
// and two repeating timers, one sending the next group of the current pattern and one giving
// a balloon its chance. The game layer switches its mode: 0 base play (repeats), 1 to 3 the
// fever levels (play once), 4 the final seconds (repeats, locked until bought time).
#include "games/cannon/CNPatternManager.h"

#include "engine/node/Layer.h"

#include <cstdint>
#include <vector>

class CNBubbleLayer;
class CNTargetLayer;

class CNTargetManagerLayer : public eng::Layer {
public:
    enum eMode : int { kBase = 0, kFever1 = 1, kFever2 = 2, kUltra = 3, kFinal = 4 };

    // Null when the pattern file is missing or refused.
    static CNTargetManagerLayer* create();
    ~CNTargetManagerLayer() override;
    void onEnter() override;
    void onExit() override;

    void setMode(int mode, bool resetIndex, bool sendNow);
    void onAdd(float dt);
    void onAddBalloon(float dt);
    CNTargetLayer* add(float duration, const uint8_t* cells, int colour);
    void remove(CNTargetLayer* group);
    bool isTargetEnd() const;
    int getPentCount() const;
    int getNextCatType();

    CNTargetLayer* popTarget();
    void pushTarget(CNTargetLayer* group);
    void loadTarget();
    CNBubbleLayer* popBubble(int type);
    void pushBubble(CNBubbleLayer* bubble);
    void loadBubble(int type);
    CNBubbleLayer* getBubble(int type);
    // Builds the pools' next item; false once they are full.
    bool fillPool();
    static constexpr int kPoolTargets = 5, kPoolCats = 9, kPoolOthers = 3;
    void destroyPool();
    void clearChild();

    void bomb(const eng::Point& point, float area);
    void setFinalPattern();
    bool isFinalPattern() const { return m_final; }
    void resetExtendTime();
    void setExtendTimePattern();
    // The round's own seconds, with the fraction: the frames' time since the spawner entered
    // the scene (it stands still while the director is paused). Only differences are used.
    double getCurrentSecond() const { return m_clock; }
    void update(float dt) override;

    int getMode() const { return m_mode; }
    int getIndex() const { return m_index; }
    CNTargetLayer* getCarrier() const { return m_carrier; }
    const sPattern* getCurrentPattern() const { return m_pattern; }
    const CNPatternManager& getPatterns() const { return m_patterns; }
    size_t getTargetPoolSize() const { return m_targetPool.size(); }
    size_t getBubblePoolSize() const { return m_bubblePool.size(); }

    const char* getClassName() const override { return "CNTargetManagerLayer"; }

private:
    CNTargetManagerLayer() = default;
    bool init() override;
    void takeCarrier();

    int m_catType = 0;
    int m_mode = kBase;
    int m_index = 0;
    CNTargetLayer* m_carrier = nullptr;            // a child
    std::vector<CNTargetLayer*> m_targetPool;      // retained
    std::vector<CNBubbleLayer*> m_bubblePool;      // retained
    bool m_final = false;
    int m_fillStep = 0;
    int m_targetsMade = 0;
    double m_clock = 0;
    double m_lastTime = 0;
    const sPatternList* m_list = nullptr;
    const sPattern* m_pattern = nullptr;
    CNPatternManager m_patterns;
};
