#pragma once
// The four trampoline pads side by side, the queues of target pads per fever level that decide
// where each counted tap sends the character, the blinking hint on the next landing pad and the
// press effects.
#include "Classes/core/cCCBIDataManager.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <json/value.h>

#include <deque>

class FPLaunch;

class FPLaunchManager : public eng::Layer {
public:
    static constexpr int kPads = 4;
    static constexpr float kHintLead = 0.4f;
    static constexpr int kBlock = 8;

    static FPLaunchManager* create();
    ~FPLaunchManager() override;
    void onEnter() override;
    void onExit() override;

    void load(const Json::Value& root);
    // The next target pad of the level's queue (which repeats); 0-3 always.
    int popPos(int level);
    void hint(float fallingTime, int padIndex);
    void showHint(float dt);
    void onClick(FPLaunch* pad, bool good);
    bool isInCollisionBox(const eng::Point& worldPoint) const;
    void setEnable(bool on);
    bool isEnable() const { return m_isEnabled; }

    FPLaunch* getPad(int i) const { return i >= 0 && i < kPads ? m_pads[i] : nullptr; }
    const std::deque<int>& getPattern(int level) const { return m_patterns[level < 0 ? 0 : level > 3 ? 3 : level]; }
    int getHintIndex() const { return m_hintIndex; }
    bool isHintPending() const { return m_hintPending; }
    const sCCBINode& getBaseEffect() const { return m_baseEffect; }
    const sCCBINode& getGoodEffect() const { return m_goodEffect; }
    const char* getClassName() const override { return "FPLaunchManager"; }

private:
    int m_hintIndex = 0;
    FPLaunch* m_pads[kPads] = {nullptr, nullptr, nullptr, nullptr};   // children
    std::deque<int> m_patterns[4];
    bool m_isEnabled = false;
    bool m_hintPending = false;
    bool m_built = false;
    sCCBINode m_baseEffect;   // node: a child; manager: retained
    sCCBINode m_goodEffect;
};
