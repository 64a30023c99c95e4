#pragma once
// The help page of the recommend mission. It closes through its exit timeline and never
// switches touch dispatch: it opens over popups that manage the dispatcher themselves.
#include "Classes/popup/cSequencePopup.h"

class cRecomTipLayer : public cSequencePopup {
public:
    static constexpr const char* kLayout = "lb_ccb/recommend_tip.ccbi";
    static constexpr const char* kLoaderName = "cRecomTipLayer";

    // Built unattached with the owner; nullptr when the layout does not give the page.
    static cRecomTipLayer* show(eng::Ref* owner);
    static cRecomTipLayer* create() { return make<cRecomTipLayer>(); }
    cRecomTipLayer() : cSequencePopup("exit", eTouch::kUntouched) {}

    void onOk(eng::Ref* sender, unsigned int event);
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    const char* getClassName() const override { return "cRecomTipLayer"; }
};

using cRecomTipLayerBuilderLoader = eng::CustomLayerLoader<cRecomTipLayer>;
