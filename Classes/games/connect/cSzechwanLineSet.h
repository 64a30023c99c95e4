#pragma once
// The dotted line of a route, one cell per tick: the pair line (its own run flag) and the hint
// line (whose run flag is the game layer's hint-shown flag). A route handed over while a line
// runs is ignored.
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <deque>
#include <vector>

class cSzechwanLine;

class cSzechwanLineSet : public eng::Layer {
public:
    static cSzechwanLineSet* create();
    ~cSzechwanLineSet() override;
    void onEnter() override;
    void onExit() override;

    void AddLine(int cell, float x, float y);
    void SetHint(bool isHint) { m_isHint = isHint; }
    void SetWalking(bool on);
    bool GetWalking() const { return m_walking && *m_walking; }
    void SetWalkingPoint(bool* flag);
    void SetPath(const std::vector<int>& path, int boardSize, const eng::Size& cellSize);
    void Update(float dt);
    void onDraw();
    void SetLine(int cell, int next, bool hint);
    void onClose(float delay);
    void AllReleaseLine(float dt);
    void ReleaseLine(int cell);

    int shownCount() const;
    size_t pendingCells() const { return m_path.size(); }
    const char* getClassName() const override { return "cSzechwanLineSet"; }

private:
    int m_boardSize = 0;
    bool* m_walking = nullptr;
    bool m_ownFlag = false;
    bool m_isHint = false;
    std::deque<int> m_path;
    cSzechwanLine* m_lines[49] = {};
    eng::Size m_cellSize;
};
