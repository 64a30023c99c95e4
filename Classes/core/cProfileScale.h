#pragma once
// Profile pictures come in every size; each is shown 110 points wide times a factor.
namespace eng {
class Sprite;
}

// scale = factor x 110 / content width; a null sprite or one without width is left as it is.
void updateProfileScale(eng::Sprite* sprite, float factor);
