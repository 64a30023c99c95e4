#pragma once
// The model-view matrix stack of custom draw hooks (guide lines of dots or segments drawn from
// one retained sprite): push, move, scale, rotate, draw, pop. Nothing is drawn; each draw is
// recorded with the transform it would have been drawn under, in design points, so tests and
// the scene dump can see the guide. The running scene's visit starts each frame afresh
// (Director::mainLoop calls beginFrame). Main thread.
#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace eng {
class Node;

class MatrixStack {
public:
    struct Draw {
        std::string what;            // the node's class and, when it has one, its frame or name
        AffineTransform transform;   // node space to design points
        Point origin() const { return transform.apply(Point()); }
    };

    static MatrixStack* getInstance();

    void push();
    // Popping the last matrix is a fault of the draw hook: logged, the stack stays.
    void pop();
    size_t depth() const { return m_stack.size(); }
    const AffineTransform& top() const { return m_stack.back(); }
    void translate(float x, float y);
    void scale(float sx, float sy);
    // Degrees clockwise, as node rotations.
    void rotate(float degrees);
    void multiply(const AffineTransform& t);

    // Records a draw of the node under the current matrix with the node's own transform
    // applied, as a retained sprite that is not in the tree is drawn.
    void drawNode(const Node& node);
    void record(const std::string& what);
    const std::vector<Draw>& draws() const { return m_draws; }

    // Identity, depth 1, no draws: the start of a frame's visit.
    void beginFrame();

private:
    MatrixStack();
    std::vector<AffineTransform> m_stack;
    std::vector<Draw> m_draws;
};

} // namespace eng
