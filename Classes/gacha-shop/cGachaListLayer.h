#pragma once
// The capsule gacha shop's machine list. The screen comes with the gacha screens; until then no
// list is built, and its callers fall back to their closed-gacha box.
#include "Classes/popup/cPopupLayer.h"

class cGachaListLayer : public cPopupLayer {
public:
    static cGachaListLayer* show(eng::Node* /*parent*/) { return nullptr; }
    const char* getClassName() const override { return "cGachaListLayer"; }
};
