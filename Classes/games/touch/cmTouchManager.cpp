/*
 * Creates a marker per touch, adds it as a child and passes it to the parent's frameCollision when
 * that parent is a cmGameLayer.
 */
#include "games/touch/cmTouchManager.h"

#include "games/touch/cmGameLayer.h"
#include "games/touch/cmTouchImg.h"

cmTouchManager* cmTouchManager::create() {
    auto* m = new cmTouchManager();
    if (!m->init()) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

void cmTouchManager::add(const eng::Point& point) {
    auto* marker = new cmTouchImg();
    // Autoreleased before init, so a failed init can just return.
    marker->autorelease();
    if (!marker->init(point)) return;
    addChild(marker);
    if (auto* game = dynamic_cast<cmGameLayer*>(getParent())) game->frameCollision(marker);
}

void cmTouchManager::remove(cmTouchImg* marker) { removeChild(marker, true); }
