#pragma once
// The mobile-data popup of the settings: the bytes used on each of the last seven days (day 7
// is today) as bars with a value and a day number, and the total, read from the device
// settings' per-day usage map when the popup enters.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

namespace eng {
class LabelTTF;
}

class cDataUsageLayer : public cPopupLayer,
                        public eng::CCBMemberVariableAssigner,
                        public eng::CCBSelectorResolver,
                        public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kDayCount = 7;
    // The bar's vertical scale never exceeds this many megabytes.
    static constexpr float kMaxBarScale = 9.0f;

    // The three bound nodes of one day; each retained while bound.
    struct sDayUI {
        eng::Node* bar = nullptr;
        eng::LabelTTF* day = nullptr;
        eng::LabelTTF* value = nullptr;
        void Destroy();
    };

    static cDataUsageLayer* create();
    // Built unattached from "lb_ccb/data_info.ccbi" through the scene-file cache's direct load,
    // with parent as owner; nullptr when the file does not give the popup. The caller adds it.
    static cDataUsageLayer* show(eng::Node* parent);

    cDataUsageLayer();
    ~cDataUsageLayer() override;
    bool init() override;

    // The megabytes texts: "%.3f" under 10, "%.2f" under 100, "%.1f" under 1000, else "%.f";
    // the total adds "MB".
    static std::string formatMegabytes(float megabytes);
    static std::string formatTotal(float megabytes);

    const sDayUI& getDay(int index) const { return m_days[index]; }   // 0 oldest .. 6 today
    eng::LabelTTF* getTotalLabel() const { return mTotalSizeTxt; }

    void onOk(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;

    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    const char* getClassName() const override { return "cDataUsageLayer"; }

private:
    void showUsage();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    sDayUI m_days[kDayCount];
    eng::LabelTTF* mTotalSizeTxt = nullptr;                    // retained
};

class cDataUsageLayerBuilderLoader : public eng::CustomLayerLoader<cDataUsageLayer> {
public:
    static cDataUsageLayerBuilderLoader* loader();
};
