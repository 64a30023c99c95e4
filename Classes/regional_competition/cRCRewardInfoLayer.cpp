/*
 * Creates the reward explanation popup and its loader; show() passes both types to the shared
 * build(), which loads the layout and connects the animation manager.
 */
#include "Classes/regional_competition/cRCRewardInfoLayer.h"

cRCRewardInfoLayer* cRCRewardInfoLayer::create() {
    auto* p = new cRCRewardInfoLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cRCRewardInfoLayerLoader* cRCRewardInfoLayerLoader::loader() {
    auto* l = new cRCRewardInfoLayerLoader();
    l->autorelease();
    return l;
}

cRCRewardInfoLayer* cRCRewardInfoLayer::show(eng::Node* owner) { return build<cRCRewardInfoLayer, cRCRewardInfoLayerLoader>(kLayout, owner, "cRCRewardInfoLayer"); }
