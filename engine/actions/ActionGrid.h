#pragma once
// Grid effects: a shake over a grid laid over the node's picture, and the action that takes the
// grid away. Nothing is drawn, so the grid is the node's state (Node::getGrid(), shown in the
// scene dump); each step still draws its vertex offsets from the random seam, as the drawn
// effect does, so the game's later numbers are the same as on a phone.
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

namespace eng {

// Every vertex of a columns x rows grid moved by up to range points in x and y (and z when
// shakeZ) in every step, for the duration. The grid stays when it ends, until StopGrid or
// Node::removeGrid().
class Shaky3D : public ActionInterval {
public:
    static Shaky3D* create(float duration, int columns, int rows, int range, bool shakeZ);
    Shaky3D* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    int m_columns = 0, m_rows = 0, m_range = 0;
    bool m_shakeZ = false;
};

// Takes the node's grid away (no effect shows any more).
class StopGrid : public ActionInstant {
public:
    static StopGrid* create();
    StopGrid* clone() const override;

protected:
    void execute() override;
};

} // namespace eng
