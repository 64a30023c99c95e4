/*
 * Reveals a route segment by segment, using one hidden cSzechwanLine per cell that AddLine makes
 * beforehand. SetPath stores the route, each Update call takes one cell off its front through
 * onDraw, and SetLine turns the step to the next cell into a visible segment. onClose ends the
 * run, empties the route and hides the segments. The run flag behind m_walking is either owned or
 * borrowed, and m_ownFlag decides whether it is deleted here.
 */
#include "games/connect/cSzechwanLineSet.h"

#include "games/connect/cSzechwanLine.h"

cSzechwanLineSet* cSzechwanLineSet::create() {
    auto* set = new cSzechwanLineSet();
    if (!set->init()) {
        delete set;
        return nullptr;
    }
    set->autorelease();
    return set;
}

cSzechwanLineSet::~cSzechwanLineSet() { SetWalkingPoint(nullptr); }

void cSzechwanLineSet::onEnter() {
    eng::Layer::onEnter();
    // Entering the stage drops hint mode, so SetHint has to be called after this.
    m_isHint = false;
}

void cSzechwanLineSet::onExit() {
    eng::Layer::onExit();
    SetWalkingPoint(nullptr);
}

void cSzechwanLineSet::AddLine(int cell, float x, float y) {
    if (cell < 0 || cell >= 49 || m_lines[cell]) return;
    cSzechwanLine* line = cSzechwanLine::create();
    if (!line) return;
    line->setPosition(eng::Point(x, y));
    line->setVisible(false);
    addChild(line);
    m_lines[cell] = line;
}

void cSzechwanLineSet::SetWalking(bool on) {
    // The pair line makes its own flag on first use; a hint line without a borrowed flag has
    // nothing to write to.
    if (!m_isHint && !m_walking) {
        m_walking = new bool(false);
        m_ownFlag = true;
    }
    if (m_walking) *m_walking = on;
}

void cSzechwanLineSet::SetWalkingPoint(bool* flag) {
    if (m_ownFlag) delete m_walking;
    m_ownFlag = false;
    m_walking = flag;
}

void cSzechwanLineSet::SetPath(const std::vector<int>& path, int boardSize, const eng::Size& cellSize) {
    if (GetWalking()) return;
    m_cellSize = cellSize;
    m_boardSize = boardSize;
    m_path.assign(path.begin(), path.end());
}

void cSzechwanLineSet::Update(float) {
    if (m_isHint) {
        // A hint stays drawn after its route runs out and closes only when its flag is cleared;
        // the pair line below closes itself.
        if (!GetWalking()) onClose(0);
        else if (m_path.size() >= 2) onDraw();
        return;
    }
    if (m_path.size() >= 2 && GetWalking()) onDraw();
    else onClose(0.12f);
}

void cSzechwanLineSet::onDraw() {
    const int a = m_path.front();
    // The new front is only read, as it starts the next segment: route 3, 4, 9 draws 3 to 4, then
    // 4 to 9, and leaves 9 behind.
    m_path.pop_front();
    SetLine(a, m_path.front(), m_isHint);
}

void cSzechwanLineSet::SetLine(int a, int b, bool hint) {
    const float w = m_cellSize.width, h = m_cellSize.height;
    const int n = m_boardSize;
    eSZECHWAN_LINE_TYPE type = SZECHWAN_LINE_NONE;
    eng::Point offset(0, 0);
    if (b == a - 1) type = SZECHWAN_LINE_HORIZONTAL, offset = eng::Point(-w / 2, 0);
    else if (b == a + 1) type = SZECHWAN_LINE_HORIZONTAL, offset = eng::Point(w / 2, 0);
    else if (b == a - n) type = SZECHWAN_LINE_VERTICAL, offset = eng::Point(0, h / 2);
    else if (b == a + n) type = SZECHWAN_LINE_VERTICAL, offset = eng::Point(0, -h / 2);
    if (a < 0 || a >= 49 || !m_lines[a]) return;
    m_lines[a]->SetSprPosition(offset);
    m_lines[a]->SetLineType(type, n, hint);
    m_lines[a]->setVisible(true);
}

void cSzechwanLineSet::onClose(float delay) {
    SetWalking(false);
    m_path.clear();
    if (delay > 0) scheduleOnce(schedule_selector(cSzechwanLineSet::AllReleaseLine), delay);
    else AllReleaseLine(0);
    unschedule(schedule_selector(cSzechwanLineSet::Update));
}

void cSzechwanLineSet::AllReleaseLine(float) {
    const int cells = m_boardSize * m_boardSize;
    for (int i = 0; i < cells && i < 49; ++i) ReleaseLine(i);
}

void cSzechwanLineSet::ReleaseLine(int cell) {
    if (cell >= 0 && cell < 49 && m_lines[cell]) m_lines[cell]->setVisible(false);
}

int cSzechwanLineSet::shownCount() const {
    int n = 0;
    for (cSzechwanLine* line : m_lines)
        if (line && line->isVisible()) ++n;
    return n;
}
