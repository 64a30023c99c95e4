/*
 * Makes a falling three-ball item and moves it until the paddle catches it or it drops below y =
 * 0. In both cases onUpdate returns true, telling the caller that the item is finished.
 */
#include "games/breakout2/cKP2Item.h"

#include "games/breakout2/cKP2Player.h"

#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>

cKP2Item* cKP2Item::create() {
    auto* item = new cKP2Item();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

cKP2Item* cKP2Item::create(int kind, const eng::Point& at) {
    // Other kinds give null, so callers must test the result.
    if (kind != kThreeBall) return nullptr;
    cKP2Item* item = create();
    if (!item) return nullptr;
    item->loadImage("catch2_threeball.png");
    item->setPosition(at);
    item->setType(kind);
    item->randomVelocity();
    return item;
}

void cKP2Item::loadImage(const char* frameName) {
    m_image = eng::Sprite::createWithSpriteFrameName(frameName);
    if (!m_image) m_image = eng::Sprite::create();
    m_image->setPosition(eng::Point(0, 0));
    addChild(m_image);
}

void cKP2Item::randomVelocity() {
    const long r1 = eng::Random::lrand48();
    const long r2 = eng::Random::lrand48();
    // Gives x from -5 to 4 and y from 5 to 14: remainders 7 and 7 make (2, 12), always upward at
    // first.
    m_velocity = eng::Point(static_cast<float>(r1 % 10 - 5), static_cast<float>(r2 % 10 + 5));
}

bool cKP2Item::onUpdate(float dt) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // Velocity is in points per call, and only gravity scales with dt: at 60 frames per second y
    // loses 0.4 each frame.
    m_velocity.y -= 2 * (12 * dt);
    eng::Point p = getPosition() + m_velocity;
    p.x = std::max(kSideMargin, std::min(p.x, win.width - kSideMargin));
    setPosition(p);
    if (p.y < 0) return true;
    // The item's box is the node itself: a screen-sized layer from its position up and right.
    const eng::Rect box(p.x, p.y, win.width, win.height);
    if (g_KP2Player && g_KP2Player->isInBody(box)) {
        g_KP2Player->addItem(m_kind);
        return true;
    }
    return false;
}
