/*
 * Builds and moves the scenery behind the tower. ScrollY sets maps, ground and clouds from the
 * absolute scroll offset, which is zero or negative as the tower rises, while Update moves the
 * clouds sideways by elapsed time. The two meet in the clouds: one sets their y, the other their
 * x. Reset restores the vertical positions for a new round and leaves the clouds' x alone.
 */
#include "Classes/games/tower/TWGameBg.h"

#include "engine/director/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {
constexpr float kCloudStartX[TWGameBg::kCloudCount] = {100, 300, 200, 400, 450, 250};
constexpr float kCloudSpeed[TWGameBg::kCloudCount] = {10, 5, 20, 8, 15, 18};
constexpr int kGroundHideBelow = -450;
constexpr float kCloudFloor = 50;

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
} // namespace

TWGameBg* TWGameBg::create() {
    auto* bg = new TWGameBg();
    if (!bg->initBg()) {
        delete bg;
        return nullptr;
    }
    bg->autorelease();
    return bg;
}

TWGameBg::~TWGameBg() { m_node.ReleaseManager(); }

bool TWGameBg::initBg() {
    if (!eng::Layer::init()) return false;
    for (int i = 0; i < 2; ++i) {
        m_maps[i] = eng::TMXTiledMap::create("bg/towerzunk_bg.tmx");
        if (!m_maps[i]) continue;
        m_maps[i]->setPosition(eng::Point(0, 0));
        m_mapHeight = static_cast<int>(m_maps[i]->getContentSize().height);
        // The second copy starts on top of the first, so together they cover two map heights.
        m_maps[i]->setPositionY(static_cast<float>(m_mapHeight * i));
        addChild(m_maps[i]);
    }
    // The sheet first: the ground scene draws from it.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/tower.plist");
    m_node.node = g_CCBIDataManager.loadbyCache("game_ccb/towerzunk_bg.ccbi", this, &m_node.animationManager);
    if (m_node.node) addChild(m_node.node);
    const float h = winSize().height;
    for (int i = 0; i < kCloudCount; ++i) {
        sCloud& c = m_clouds[i];
        c.sprite = eng::Sprite::createWithSpriteFrameName(i % 2 == 0 ? "tower_cloud01.png" : "tower_cloud02.png");
        // An empty sprite stands in for a missing frame, so the lines below can use the pointer
        // unchecked.
        if (!c.sprite) c.sprite = eng::Sprite::create();
        c.width = c.sprite->getContentSize().width;
        // Clouds are spaced 80 points apart upward from mid-screen; the sixth starts 400 above it.
        c.baseHeight = h / 2 + 80 * i;
        c.speed = kCloudSpeed[i];
        c.sprite->setPosition(eng::Point(kCloudStartX[i], c.baseHeight));
        addChild(c.sprite);
    }
    return true;
}

void TWGameBg::onEnter() {
    eng::Layer::onEnter();
    // Removing the selector first keeps a repeated entry from scheduling it twice.
    unschedule(schedule_selector(TWGameBg::Update));
    schedule(schedule_selector(TWGameBg::Update));
}

void TWGameBg::onExit() {
    eng::Layer::onExit();
    // The destructor releases the manager again, so ReleaseManager must stay harmless when
    // repeated.
    m_node.ReleaseManager();
}

void TWGameBg::Reset() {
    if (m_maps[0]) m_maps[0]->setPositionY(0);
    if (m_maps[1]) m_maps[1]->setPositionY(static_cast<float>(m_mapHeight));
    if (m_node.node) {
        m_node.node->setVisible(true);
        m_node.node->setPositionY(0);
    }
    const float h = winSize().height;
    for (int i = 0; i < kCloudCount; ++i) {
        sCloud& c = m_clouds[i];
        c.baseHeight = h / 2 + 80 * i;
        if (c.sprite) c.sprite->setPositionY(c.baseHeight);
    }
}

void TWGameBg::ScrollY(int offset) {
    // Integer division drops the fraction toward zero. An offset of -721 gives -450 and the ground
    // still shows; -722 gives -451 and hides it.
    const int p = offset * 5 / 8;
    if (m_node.node) {
        if (p < kGroundHideBelow) {
            m_node.node->setVisible(false);
        } else {
            m_node.node->setVisible(true);
            m_node.node->setPositionY(static_cast<float>(offset));
        }
    }
    // A map of no height cannot tile: the maps then stay where they are.
    const int q = m_mapHeight > 0 ? p % m_mapHeight : 0;
    if (m_mapHeight > 0) {
        if (m_maps[0]) m_maps[0]->setPositionY(static_cast<float>(q));
        if (m_maps[1]) m_maps[1]->setPositionY(static_cast<float>(m_mapHeight + q));
    }
    for (sCloud& c : m_clouds) {
        if (!c.sprite) continue;
        const float y = c.baseHeight + q;
        c.sprite->setPositionY(y);
        // Lifts a cloud that sank too low, with effect from the next call. With base 240 and q
        // -200 it is drawn at 40 and its base becomes 440; at q -201 it is then drawn at 239.
        if (y < kCloudFloor) c.baseHeight += static_cast<float>(-q);
    }
}

void TWGameBg::Update(float dt) {
    const float w = winSize().width;
    for (sCloud& c : m_clouds) {
        if (!c.sprite) continue;
        float x = c.sprite->getPositionX() - c.speed * dt;
        // Wraps once the whole cloud is past the left edge, and brings it back just outside the
        // right one.
        if (x < -c.width / 2) x = w + c.width / 2;
        c.sprite->setPositionX(x);
    }
}
