/*
 * Keeps a stack of transforms and stores each draw with the matrix on top at that moment. Moves,
 * scales and rotations all go through multiply and change only the top, so a push and a matching
 * pop bracket a local change. The stack holds at least one matrix, which top and multiply rely on.
 */
#include "engine/draw/MatrixStack.h"

#include "engine/node/Node.h"
#include "engine/platform/Log.h"

#include <cmath>

namespace eng {
MatrixStack* MatrixStack::getInstance() {
    static MatrixStack instance;
    return &instance;
}

MatrixStack::MatrixStack() { beginFrame(); }

void MatrixStack::beginFrame() {
    m_stack.assign(1, AffineTransform::identity());
    m_draws.clear();
}

void MatrixStack::push() { m_stack.push_back(m_stack.back()); }

void MatrixStack::pop() {
    if (m_stack.size() <= 1) {
        eng::log("MatrixStack: pop without a push");
        return;
    }
    m_stack.pop_back();
}

// The new transform acts in the current local space: after scale(2, 2), translate(10, 0) moves by
// 20 design points.
void MatrixStack::multiply(const AffineTransform& t) { m_stack.back() = m_stack.back().concat(t); }

void MatrixStack::translate(float x, float y) {
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    multiply(t);
}

void MatrixStack::scale(float sx, float sy) {
    AffineTransform t;
    t.a = sx;
    t.d = sy;
    multiply(t);
}

void MatrixStack::rotate(float degrees) {
    // Clockwise on screen, y up: the usual rotation by minus the angle.
    const float r = -degrees * 3.14159265358979f / 180.0f;
    // For 90 degrees a and d are about 0, b is -1 and c is 1, which turns the x axis downwards.
    AffineTransform t;
    t.a = std::cos(r);
    t.b = std::sin(r);
    t.c = -t.b;
    t.d = t.a;
    multiply(t);
}

void MatrixStack::drawNode(const Node& node) {
    std::string what = node.getClassName();
    std::string detail = node.describe();
    if (detail.empty()) detail = node.getName();
    if (!detail.empty()) what += " " + detail;
    m_draws.push_back({what, m_stack.back().concat(node.nodeToParentTransform())});
}

void MatrixStack::record(const std::string& what) { m_draws.push_back({what, m_stack.back()}); }

} // namespace eng
