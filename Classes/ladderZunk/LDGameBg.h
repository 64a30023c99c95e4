#pragma once
// The ladder game's sky: the start map "bg/sky_bg_start.tmx" (drawn with the tile seam fix) under
// two loop maps "bg/sky_bg_loop.tmx" that take turns once the start map has scrolled away.
#include "engine/node/Layer.h"

namespace eng {
class TMXTiledMap;
}

class LDGameBg : public eng::Layer {
public:
    static LDGameBg* create();
    bool init() override;
    // Places the maps for a scroll counter (the sky moves three quarters of it) and gives back
    // the counter to keep: 0 once the start map and one loop map have passed, when the sky
    // turns to the loop maps alone.
    int ScrollXY(int offset);
    // The sizes as the maps give them; set by hand where no map is loaded.
    void setHeights(int start, int loop) {
        m_startHeight = start;
        m_loopHeight = loop;
    }
    bool isLoop() const { return m_isLoop; }
    eng::TMXTiledMap* startMap() const { return m_startMap; }
    eng::TMXTiledMap* loopMap(int i) const { return m_loopMaps[i]; }
    float startY() const;
    float loopY(int i) const;
    const char* getClassName() const override { return "LDGameBg"; }

private:
    eng::TMXTiledMap* m_startMap = nullptr;   // children
    eng::TMXTiledMap* m_loopMaps[2] = {};
    int m_startHeight = 0, m_startWidth = 0;
    int m_loopHeight = 0, m_loopWidth = 0;
    float m_y[3] = {0, 0, 0};   // start, loop 0, loop 1, kept where a map is missing
    bool m_isLoop = false;
};
