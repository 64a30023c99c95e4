#pragma once
// The drop guide: a mark the round keeps over the tower's top point at the helicopter's height.
#include "engine/node/Layer.h"

namespace eng {
class Sprite;
}

class cTWGuide : public eng::Layer {
public:
    static cTWGuide* create();
    void onEnter() override;
    eng::Sprite* getSprite() const { return m_sprite; }
    const char* getClassName() const override { return "cTWGuide"; }

private:
    cTWGuide() = default;
    eng::Sprite* m_sprite = nullptr;   // a child
};
