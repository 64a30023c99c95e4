#pragma once
// The line of a link in progress: one stretched, rotated sprite per segment from the centre of
// each linked stone to the next, then on to the finger. Drawn by hand inside a pushed matrix
// from five retained sprites (one per colour); no children, nothing made while drawing.
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <vector>

namespace eng {
class Sprite;
}

class LPGuide : public eng::Layer {
public:
    static constexpr int kColours = 5;
    LPGuide() = default;
    ~LPGuide() override;
    void onEnter() override;
    void setType(int type) { m_type = type; }
    int getType() const { return m_type; }
    void setList(const std::vector<eng::Point>& cells) { m_cells = cells; }
    const std::vector<eng::Point>& getList() const { return m_cells; }
    void setTouch(const eng::Point& at) { m_touchPoint = at; }
    const eng::Point& getTouch() const { return m_touchPoint; }
    void clearList() { m_cells.clear(); }
    void draw() override;
    void drawLine(const eng::Point& p, const eng::Point& q);
    static eng::Point cellCentre(const eng::Point& cell) { return eng::Point(80 * cell.x + 40, 80 * cell.y + 130); }
    const char* getClassName() const override { return "LPGuide"; }

private:
    std::vector<eng::Point> m_cells;
    eng::Point m_touchPoint;
    int m_type = 0;
    eng::Sprite* m_lineSprites[kColours] = {};   // retained, not children
};
