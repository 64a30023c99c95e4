#pragma once
// One number key of the math keyboard ("game_ccb/math_result.ccbi", labels "mNum" and
// "mNumOutLine"): a state with its timeline (normal, hint, right, wrong) and the flash effect
// shown on the answer; a taken touch gives its number to the round.
#include "Classes/Keypad/KPKeyLayer.h"

class MTKeyLayer : public KPKeyLayer {
public:
    enum Status { kNormal = 0, kHint = 1, kRight = 2, kWrong = 3 };

    static MTKeyLayer* create();
    MTKeyLayer() : KPKeyLayer("mNum", "mNumOutLine") {}

    int getNum() const;
    void setStatus(int status);
    int getStatus() const { return m_status; }
    // 0 "Default", 1 "o", 2 "x", 3 "Hint".
    void setAnimation(int n);
    void onClick(eng::Ref* sender, unsigned value);
    const char* getClassName() const override { return "MTKeyLayer"; }

protected:
    void onClick() override { onClick(this, 0); }

private:
    int m_status = kNormal;
};

class MTKeyLayerBuilderLoader : public eng::CustomLayerLoader<MTKeyLayer> {
public:
    static MTKeyLayerBuilderLoader* loader();
};
