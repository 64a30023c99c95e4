#pragma once
// The shop popup (tab 0 coins, 1 rubies, 2 hearts). Its screen comes with the shop; until then none is made.
#include "Classes/popup/cPopupLayer.h"

class cShopLayer : public cPopupLayer {
public:
    static cShopLayer* show(eng::Ref* /*owner*/, int /*tab*/, eng::Node* /*root*/) { return nullptr; }
    const char* getClassName() const override { return "cShopLayer"; }
};
