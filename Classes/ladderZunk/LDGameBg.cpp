/*
 * Scrolls a tiled sky downwards from a counter that the caller keeps. init stacks the maps and
 * records their heights, and ScrollXY derives every position from the counter and those heights.
 * The caller must store the value ScrollXY returns, because the counter restarts when the loop
 * maps take over.
 */
#include "Classes/ladderZunk/LDGameBg.h"

#include "engine/tilemap/TMXTiledMap.h"

LDGameBg* LDGameBg::create() {
    auto* node = new LDGameBg();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool LDGameBg::init() {
    if (!eng::Layer::init()) return false;
    m_startMap = eng::TMXTiledMap::create("bg/sky_bg_start.tmx");
    if (m_startMap) {
        m_startMap->setSeamFix(true, 2);
        m_startMap->setPosition(eng::Point(0, 0));
        addChild(m_startMap);
        m_startWidth = static_cast<int>(m_startMap->getContentSize().width);
        m_startHeight = static_cast<int>(m_startMap->getContentSize().height);
    }
    for (int i = 0; i < 2; ++i) {
        m_loopMaps[i] = eng::TMXTiledMap::create("bg/sky_bg_loop.tmx");
        if (!m_loopMaps[i]) continue;
        m_loopMaps[i]->setSeamFix(false);
        m_loopHeight = static_cast<int>(m_loopMaps[i]->getContentSize().height);
        m_loopWidth = static_cast<int>(m_loopMaps[i]->getContentSize().width);
        // With a start height of 960 and a loop height of 800, the loop maps begin at 960 and
        // 1760.
        m_y[1 + i] = static_cast<float>(i * m_loopHeight + m_startHeight);
        m_loopMaps[i]->setPosition(eng::Point(0, m_y[1 + i]));
        addChild(m_loopMaps[i]);
    }
    m_isLoop = false;
    return true;
}

float LDGameBg::startY() const { return m_y[0]; }
float LDGameBg::loopY(int i) const { return m_y[1 + i]; }

int LDGameBg::ScrollXY(int offset) {
    int d = offset * 6 / 8;
    // With those heights the switch comes at d = 1760, where the second loop map has just reached
    // 0. Restarting at d = 0 puts the first one there instead, and since both show the same
    // picture the change is not seen.
    if (!m_isLoop && d >= m_startHeight + m_loopHeight) {
        m_isLoop = true;
        offset = 0;
        d = 0;
    }
    // A sky without its maps has nothing to wrap over.
    if (m_loopHeight <= 0) return offset;
    if (m_isLoop) {
        // For d = 900 and a loop height of 800, r is 100 and the maps stand at -100 and 700.
        const int r = d % m_loopHeight;
        m_y[1] = static_cast<float>(-r);
        m_y[2] = static_cast<float>(m_loopHeight - r);
    } else {
        const int r = d % (m_loopHeight + m_startHeight);
        m_y[0] = static_cast<float>(-r);
        m_y[1] = static_cast<float>(m_startHeight - r);
        m_y[2] = static_cast<float>(m_loopHeight - r + m_startHeight);
    }
    if (m_startMap) m_startMap->setPositionY(m_y[0]);
    for (int i = 0; i < 2; ++i)
        if (m_loopMaps[i]) m_loopMaps[i]->setPositionY(m_y[1 + i]);
    return offset;
}
