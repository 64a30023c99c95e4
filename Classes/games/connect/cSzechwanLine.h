#pragma once
// One dotted segment of a route, sitting on the border between two cells of the route.
#include "games/connect/cSzechwanTypes.h"

#include "engine/node/Layer.h"

namespace eng {
class Sprite;
}

class cSzechwanLine : public eng::Layer {
public:
    static cSzechwanLine* create();
    void onEnter() override;
    void SetLineType(eSZECHWAN_LINE_TYPE type, int boardSize, bool hint);
    void SetSprPosition(const eng::Point& point);
    eng::Sprite* getSprite() const { return m_sprite; }
    const char* getClassName() const override { return "cSzechwanLine"; }
    // "block_dot" + suffix by orientation and board size + ".png".
    static const char* frameName(eSZECHWAN_LINE_TYPE type, int boardSize);

private:
    void setFrame(const char* frame);
    eng::Sprite* m_sprite = nullptr;
};
