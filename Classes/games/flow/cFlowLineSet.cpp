/*
 * Keeps one reusable segment per cell and turns it towards the preceding cell when a path is
 * drawn. AddLine has to come first, since setLine does nothing for a cell without a segment;
 * ReleaseLine merely hides one until it is needed again.
 */
#include "games/flow/cFlowLineSet.h"

#include "games/flow/cFlowLine.h"

cFlowLineSet* cFlowLineSet::create() {
    auto* set = new cFlowLineSet();
    if (!set->init()) {
        delete set;
        return nullptr;
    }
    set->autorelease();
    return set;
}

void cFlowLineSet::AddLine(int index, float x, float y) {
    if (index < 0 || index >= kCells || m_lines[index]) return;
    cFlowLine* line = cFlowLine::create();
    if (!line) return;
    line->setPosition(eng::Point(x, y));
    line->setVisible(false);
    addChild(line);
    m_lines[index] = line;
}

void cFlowLineSet::setLine(int a, int b, int type, bool isHint) {
    // For a = 7 and b = 8 the result is 2, which SetRotate turns into 180 degrees, pointing left
    // to 7. Cells that aren't neighbours give 4.
    const int direction = b == a - 1 ? 3 : b == a + 1 ? 2 : b == a - 6 ? 0 : b == a + 6 ? 1 : 4;
    SetRotate(b, direction);
    cFlowLine* line = getLine(b);
    if (!line) return;
    if (isHint) line->SetColorHint(type);
    else line->SetColor(type);
}

void cFlowLineSet::SetRotate(int index, int direction) {
    static const float kDegrees[4] = {90, 270, 180, 0};
    cFlowLine* line = getLine(index);
    if (!line || direction < 0 || direction > 3) return;
    line->SetRotate(kDegrees[direction]);
    line->setVisible(true);
}

void cFlowLineSet::ReleaseLine(int index) {
    if (cFlowLine* line = getLine(index)) line->setVisible(false);
}

int cFlowLineSet::shownCount() const {
    int n = 0;
    for (const cFlowLine* line : m_lines) n += line && line->isVisible();
    return n;
}
