/*
 * A grid shake kept as a record on the target node: starting it resets and fills the record, each
 * update draws the vertex offsets and stores only the largest, and StopGrid removes the record.
 */
#include "engine/actions/ActionGrid.h"

#include "engine/node/Node.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <cstdlib>

namespace eng {

Shaky3D* Shaky3D::create(float duration, int columns, int rows, int range, bool shakeZ) {
    if (columns <= 0 || rows <= 0) return nullptr;
    auto* a = new Shaky3D();
    if (!a->initWithDuration(duration)) {
        delete a;
        return nullptr;
    }
    a->m_columns = columns;
    a->m_rows = rows;
    a->m_range = std::max(0, range);
    a->m_shakeZ = shakeZ;
    a->autorelease();
    return a;
}

Shaky3D* Shaky3D::clone() const { return create(m_duration, m_columns, m_rows, m_range, m_shakeZ); }

void Shaky3D::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    Node::Grid& g = target->grid();
    // Clears the step count and last offset that an earlier effect may have left.
    g = Node::Grid();
    g.active = true;
    g.effect = "Shaky3D";
    g.columns = m_columns;
    g.rows = m_rows;
}

void Shaky3D::update(float) {
    if (!m_target) return;
    Node::Grid& g = m_target->grid();
    float largest = 0;
    // A range of 0 moves nothing (and takes no numbers: there is no span to draw from).
    if (m_range > 0) {
        // A 15 x 10 grid has 16 * 11 = 176 vertices, so x and y take 352 draws per update.
        const int vertices = (m_columns + 1) * (m_rows + 1);
        const int axes = m_shakeZ ? 3 : 2;
        for (int v = 0; v < vertices * axes; ++v) {
            // With range 10, a draw of 25 gives 25 % 20 - 10 = -5; the highest possible offset is
            // range - 1.
            const int offset = Random::rand() % (m_range * 2) - m_range;
            largest = std::max(largest, static_cast<float>(std::abs(offset)));
        }
    }
    g.lastOffset = largest;
    ++g.steps;
}

StopGrid* StopGrid::create() {
    auto* a = new StopGrid();
    a->autorelease();
    return a;
}

StopGrid* StopGrid::clone() const { return create(); }

void StopGrid::execute() { m_target->removeGrid(); }

} // namespace eng
