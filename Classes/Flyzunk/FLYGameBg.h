#pragma once
// A background of the lane flyer: two copies of one tile map stacked, scrolled endlessly.
#include "engine/node/Layer.h"

namespace eng {
class TMXTiledMap;
}

class FLYGameBg : public eng::Layer {
public:
    static FLYGameBg* create();
    bool init() override;
    // 0 the rocks, 1 the depths, anything else the spray. False (logged) without the map. With
    // `bothCopies` false only the lower copy is made (the upper one lies above the screen until
    // the course scrolls): AddUpperCopy makes it later.
    bool Create(int kind, bool bothCopies = true);
    // Makes the upper copy of a background made with its lower one only; false (logged, the
    // background left empty) when the map cannot be read, true when both copies stand.
    bool AddUpperCopy();
    // Places the two copies for a course position; a map of no height stays where it is.
    void ScrollY(int y, bool up);
    static const char* fileOf(int kind);

    int getMapHeight() const { return m_mapHeight; }
    eng::TMXTiledMap* getMap(int i) const { return (i == 0 || i == 1) ? m_maps[i] : nullptr; }
    const char* getClassName() const override { return "FLYGameBg"; }

private:
    eng::TMXTiledMap* m_maps[2] = {nullptr, nullptr};   // children
    int m_mapHeight = 0;
    int m_kind = 0;
    bool makeCopy(int i);
};
