#pragma once
// The 36 link segments of one board, one per cell index: the segment of cell b points back to
// the cell a before it in a path.
#include "engine/node/Layer.h"

class cFlowLine;

class cFlowLineSet : public eng::Layer {
public:
    static constexpr int kCells = 36;
    static cFlowLineSet* create();

    // A hidden segment at (x, y) for the cell index (0-35; others are ignored).
    void AddLine(int index, float x, float y);
    // Draws the segment of b, which follows a in a path, pointing back to a.
    void setLine(int a, int b, int type, bool isHint);
    // Direction 0 (a below), 1 (a above), 2 (a left), 3 (a right) shows the segment turned
    // 90, 270, 180 or 0 degrees; 4 changes nothing.
    void SetRotate(int index, int direction);
    void ReleaseLine(int index);

    cFlowLine* getLine(int index) const { return index >= 0 && index < kCells ? m_lines[index] : nullptr; }
    // Segments shown now.
    int shownCount() const;
    const char* getClassName() const override { return "cFlowLineSet"; }

private:
    cFlowLine* m_lines[kCells] = {};   // children
};
