#pragma once
// The guide pages of a new player, drawn wholly by its layout: next plays the layout's second
// page again and again (the popup keeps no page number), close plays the exit timeline, at
// whose end the popup closes. It leaves touch dispatch alone.
#include "Classes/popup/cSequencePopup.h"

class cFreshmanTutorialLayer : public cSequencePopup {
public:
    static constexpr const char* kLayout = "lb_ccb/freshtutorial.ccbi";
    static constexpr const char* kLoaderName = "cFreshmanTutorialLayer";
    static constexpr const char* kNextPage = "2";

    static cFreshmanTutorialLayer* show(eng::Ref* owner);
    static cFreshmanTutorialLayer* create() { return make<cFreshmanTutorialLayer>(); }
    cFreshmanTutorialLayer() : cSequencePopup("exit", eTouch::kUntouched) {}

    void onNext(eng::Ref* sender, unsigned int event);
    void onClose(eng::Ref* sender, unsigned int event);
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    const char* getClassName() const override { return "cFreshmanTutorialLayer"; }
};

using cFreshmanTutorialLayerLoader = eng::CustomLayerLoader<cFreshmanTutorialLayer>;
