#pragma once
// One link segment: a sprite that reaches from a cell's centre toward one neighbour (pointing
// right at rotation 0), in a colour's frame for the board size, solid or dotted for the hint.
#include "engine/node/Layer.h"

#include <string>

namespace eng {
class Sprite;
}

class cFlowLine : public eng::Layer {
public:
    static cFlowLine* create();
    void onEnter() override;
    void SetColor(int type);
    void SetColorHint(int type);
    void SetRotate(float degrees);

    // "flow_line_" or the hint's "flow_dot_" + colour + "", "02" or "03" by column count + ".png";
    // empty for a type outside 0-6.
    static std::string frameName(int type, bool hint, int columns);
    eng::Sprite* getSprite() const { return m_sprite; }
    const char* getClassName() const override { return "cFlowLine"; }

private:
    void setFrame(const std::string& frame);
    eng::Sprite* m_sprite = nullptr;   // a child
};
