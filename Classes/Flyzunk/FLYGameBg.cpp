/*
 * Builds a scrolling background from one or two copies of a tile map. Create remembers the kind so
 * that AddUpperCopy can load the same file later, and ScrollY moves nothing until both copies
 * exist.
 */
#include "Classes/Flyzunk/FLYGameBg.h"

#include "engine/platform/Log.h"
#include "engine/tilemap/TMXTiledMap.h"

FLYGameBg* FLYGameBg::create() {
    auto* bg = new FLYGameBg();
    if (!bg->init()) {
        delete bg;
        return nullptr;
    }
    bg->autorelease();
    return bg;
}

bool FLYGameBg::init() { return eng::Layer::init(); }

const char* FLYGameBg::fileOf(int kind) {
    if (kind == 0) return "bg/fly_bg_rock.tmx";
    if (kind == 1) return "bg/fly_bg_depth.tmx";
    return "bg/fly_spray.tmx";
}

bool FLYGameBg::Create(int kind, bool bothCopies) {
    m_kind = kind;
    if (!makeCopy(0)) return false;
    return !bothCopies || makeCopy(1);
}

bool FLYGameBg::AddUpperCopy() {
    if (m_maps[1]) return true;
    return m_maps[0] && makeCopy(1);
}

bool FLYGameBg::makeCopy(int i) {
    const char* file = fileOf(m_kind);
    m_maps[i] = eng::TMXTiledMap::create(file);
    if (!m_maps[i]) {
        eng::log("[W] FLYGameBg - %s cannot be read; the background stays empty", file);
        // A failed upper copy takes the lower one down too, and the zero height below keeps
        // ScrollY from dividing by zero.
        if (i == 1 && m_maps[0]) m_maps[0]->removeFromParent();
        m_maps[0] = m_maps[1] = nullptr;
        m_mapHeight = 0;
        return false;
    }
    m_maps[i]->setAnchorPoint(eng::Point(0, 0));
    m_mapHeight = static_cast<int>(m_maps[i]->getContentSize().height);
    m_maps[i]->setPosition(eng::Point(0, static_cast<float>(m_mapHeight * i)));
    addChild(m_maps[i]);
    return true;
}

void FLYGameBg::ScrollY(int y, bool up) {
    const int h = m_mapHeight;
    if (h <= 0 || !m_maps[0] || !m_maps[1]) return;
    if (up) {
        // With h 1000 and y -100 this gives 900: the copies stand at 900 and -100. Adding h first
        // keeps the remainder from going negative for y down to -h.
        y = (y + h) % h;
        m_maps[0]->setPosition(eng::Point(0, static_cast<float>(y)));
        m_maps[1]->setPosition(eng::Point(0, static_cast<float>(y - h)));
    } else {
        // The remainder keeps the sign of y - h: with h 1000 and y 300 it is -700, placing the
        // copies at -700 and 300.
        y = (y - h) % h;
        m_maps[0]->setPosition(eng::Point(0, static_cast<float>(y)));
        m_maps[1]->setPosition(eng::Point(0, static_cast<float>(y + h)));
    }
}
