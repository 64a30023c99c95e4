/*
 * Draws a line through a list of cells and on to the touch point, stretching one sprite over each
 * segment. Entering the scene retains the sprites. After that the type, the cells and the touch
 * point are plain state that the next draw reads, and clearing the list stops the drawing.
 */
#include "Classes/games/stones/LPGuide.h"

#include "Classes/core/VUMPUtil.h"

#include "engine/draw/MatrixStack.h"
#include "engine/sprites/Sprite.h"

#include <cmath>

namespace {
const char* const kFrames[LPGuide::kColours] = {"dots_dot_blue02.png", "dots_dot_green02.png", "dots_dot_red02.png",
                                                "dots_dot_yellow02.png", "dots_dot_purple02.png"};
}

LPGuide::~LPGuide() {
    m_cells.clear();
    for (eng::Sprite*& sprite : m_lineSprites)
        if (sprite) {
            sprite->release();
            sprite = nullptr;
        }
}

void LPGuide::onEnter() {
    eng::Layer::onEnter();
    for (int i = 0; i < kColours; ++i) {
        // A second entry keeps the sprites already held, so no reference is taken twice.
        if (m_lineSprites[i]) continue;
        m_lineSprites[i] = eng::Sprite::createWithSpriteFrameName(kFrames[i]);
        if (m_lineSprites[i]) m_lineSprites[i]->retain();
    }
    setType(0);
}

void LPGuide::draw() {
    if (m_cells.empty()) return;
    // The segments are in the layer's space: the guide's own place on the screen goes first.
    eng::MatrixStack* stack = eng::MatrixStack::getInstance();
    stack->push();
    stack->multiply(nodeToWorldTransform());
    // One cell gives no pass here, only the line to the finger; three cells give two segments and
    // that line.
    for (size_t i = 0; i + 1 < m_cells.size(); ++i) drawLine(cellCentre(m_cells[i]), cellCentre(m_cells[i + 1]));
    drawLine(cellCentre(m_cells.back()), m_touchPoint);
    stack->pop();
}

void LPGuide::drawLine(const eng::Point& p, const eng::Point& q) {
    const float dx = q.x - p.x, dy = q.y - p.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // The position below divides by d, so a segment without length is dropped.
    if (IsZero(d)) return;
    eng::Sprite* sprite = m_type >= 0 && m_type < kColours ? m_lineSprites[m_type] : nullptr;
    if (!sprite) return;
    const float a = std::atan2(dy, dx);
    eng::MatrixStack* stack = eng::MatrixStack::getInstance();
    stack->push();
    const float width = sprite->getContentSize().width;
    sprite->setScaleX(width > 0 ? d / width : 1.0f);
    // 57.3 is about 180 / pi. From cell (0, 0) to (1, 1) the centres are (40, 130) and (120, 210):
    // d is 113.1, the rotation -45 and the middle (80, 170).
    sprite->setRotation(-a * 57.3f);
    sprite->setPosition(eng::Point(p.x + dx / d * (d / 2), p.y + dy / d * (d / 2)));
    stack->drawNode(*sprite);
    stack->pop();
}
