#pragma once
// The capsule gacha machine popup of one gacha type. The screen comes with the gacha screens;
// until then no popup is built, and its callers add nothing.
#include "Classes/popup/cPopupLayer.h"

#include <string>

class cGachaShopLayer : public cPopupLayer {
public:
    static cGachaShopLayer* show(eng::Node* /*parent*/, const std::string& /*gachaType*/) { return nullptr; }
    const char* getClassName() const override { return "cGachaShopLayer"; }
};
