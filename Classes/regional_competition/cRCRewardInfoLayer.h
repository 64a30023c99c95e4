#pragma once
// The regional ranking's explanation of the rank rewards, as its scene file holds it.
#include "Classes/regional_competition/cRCStaticPopup.h"

class cRCRewardInfoLayer : public cRCStaticPopup {
public:
    static constexpr const char* kLayout = "lb_ccb/town_rewardpopup.ccbi";
    static cRCRewardInfoLayer* create();
    // Built unattached; null when the layout does not give it.
    static cRCRewardInfoLayer* show(eng::Node* owner);
    const char* getClassName() const override { return "cRCRewardInfoLayer"; }
};

class cRCRewardInfoLayerLoader : public eng::CustomLayerLoader<cRCRewardInfoLayer> {
public:
    static cRCRewardInfoLayerLoader* loader();
};
