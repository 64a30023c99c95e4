/*
 * Shows a segment as one sprite whose frame depends on colour, look and board size. SetColor and
 * SetColorHint build a frame name and pass it to setFrame, which makes the sprite at first use and
 * afterwards only swaps its frame. The column count is cFlowLayer's static one, so the board's
 * size must be set before a segment is coloured.
 */
#include "games/flow/cFlowLine.h"

#include "games/flow/cFlowLayer.h"

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {
const char* const kColours[7] = {"yellow", "blue", "green", "purple", "red", "white", "yellow"};
} // namespace

cFlowLine* cFlowLine::create() {
    auto* line = new cFlowLine();
    if (!line->init()) {
        delete line;
        return nullptr;
    }
    line->autorelease();
    return line;
}

std::string cFlowLine::frameName(int type, bool hint, int columns) {
    if (type < 0 || type > 6) return std::string();
    // Only type 1 has "line" in its dotted name: on 5 columns it gives "flow_dot_line_blue02.png",
    // while type 2 gives "flow_dot_green02.png".
    std::string name = hint ? (type == 1 ? "flow_dot_line_" : "flow_dot_") : "flow_line_";
    name += kColours[type];
    if (columns == 5) name += "02";
    else if (columns == 6) name += "03";
    return name + ".png";
}

void cFlowLine::setFrame(const std::string& frame) {
    if (m_sprite) {
        m_sprite->setDisplayFrameName(frame);
        return;
    }
    m_sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!m_sprite) m_sprite = eng::Sprite::create();   // without the sheet the segment keeps its state
    if (!m_sprite) return;
    // Anchored near its left end, so rotation swings the segment around the cell's centre.
    m_sprite->setAnchorPoint(eng::Point(0.06f, 0.5f));
    addChild(m_sprite, 1);
}

void cFlowLine::onEnter() {
    eng::Layer::onEnter();
    if (!m_sprite) setFrame("flow_line_blue.png");
}

void cFlowLine::SetColor(int type) {
    if (type >= 0 && type <= 6) setFrame(frameName(type, false, cFlowLayer::GetColumnCount()));
}

void cFlowLine::SetColorHint(int type) {
    if (type >= 0 && type <= 6) setFrame(frameName(type, true, cFlowLayer::GetColumnCount()));
}

void cFlowLine::SetRotate(float degrees) {
    if (m_sprite) m_sprite->setRotation(degrees);
}
