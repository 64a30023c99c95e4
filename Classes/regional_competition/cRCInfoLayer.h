#pragma once
// The regional ranking's explanation of the competition's rules, as its scene file holds it.
#include "Classes/regional_competition/cRCStaticPopup.h"

class cRCInfoLayer : public cRCStaticPopup {
public:
    static constexpr const char* kLayout = "lb_ccb/town_tip.ccbi";
    static cRCInfoLayer* create();
    // Built unattached; null when the layout does not give it.
    static cRCInfoLayer* show(eng::Node* owner);
    const char* getClassName() const override { return "cRCInfoLayer"; }
};

class cRCInfoLayerLoader : public eng::CustomLayerLoader<cRCInfoLayer> {
public:
    static cRCInfoLayerLoader* loader();
};
