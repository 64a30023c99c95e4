#pragma once
// The shop bonus event popup. It comes with the shop; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cShopEventPopupLayer : public cPopupLayer {
public:
    static cShopEventPopupLayer* show(eng::Node* /*parent*/) { return nullptr; }
    const char* getClassName() const override { return "cShopEventPopupLayer"; }
};
