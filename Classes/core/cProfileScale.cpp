#include "Classes/core/cProfileScale.h"

#include "engine/sprites/Sprite.h"

void updateProfileScale(eng::Sprite* sprite, float factor) {
    if (!sprite) return;
    const float width = sprite->getContentSize().width;
    if (width <= 0) return;   // nothing to measure yet; a scale from it would be infinite
    sprite->setScale(factor * 110.0f / width);
}
