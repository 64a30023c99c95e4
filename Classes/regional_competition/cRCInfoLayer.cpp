/*
 * Builds the rules popup from its scene file through the inherited build template, handing out
 * autoreleased objects that last only if attached or retained.
 */
#include "Classes/regional_competition/cRCInfoLayer.h"

cRCInfoLayer* cRCInfoLayer::create() {
    auto* p = new cRCInfoLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cRCInfoLayerLoader* cRCInfoLayerLoader::loader() {
    auto* l = new cRCInfoLayerLoader();
    l->autorelease();
    return l;
}

cRCInfoLayer* cRCInfoLayer::show(eng::Node* owner) { return build<cRCInfoLayer, cRCInfoLayerLoader>(kLayout, owner, "cRCInfoLayer"); }
