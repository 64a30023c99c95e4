/*
 * Creates the guide's sprite when the node enters; the position of the node itself is left to its
 * owner.
 */
#include "Classes/games/tower/cTWGuide.h"

#include "engine/sprites/Sprite.h"

cTWGuide* cTWGuide::create() {
    auto* guide = new cTWGuide();
    if (!guide->init()) {
        delete guide;
        return nullptr;
    }
    guide->autorelease();
    return guide;
}

void cTWGuide::onEnter() {
    eng::Layer::onEnter();
    // Entering again keeps the sprite already made.
    if (m_sprite) return;
    m_sprite = eng::Sprite::createWithSpriteFrameName("tower_guide.png");
    if (!m_sprite) return;
    m_sprite->setPositionY(7);
    addChild(m_sprite);
}
