#pragma once
// The trampoline world's contact listener. In the pre-solve step it decides which of the
// character's contacts count: a landing on a pad while falling bounces it, a hit by a ball
// still in play knocks it aside; pads and balls never touch each other, and after time-up every
// contact is ignored so the character falls through. Nothing is created or destroyed here.
#include <box2d/box2d.h>

class FPPlayer;

class FPContactListener : public b2ContactListener {
public:
    void setPlayer(FPPlayer* player) { m_player = player; }
    void enbale() { m_isEnabled = true; }
    void disAble() { m_isEnabled = false; }
    bool isEnabled() const { return m_isEnabled; }
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

private:
    FPPlayer* m_player = nullptr;
    bool m_isEnabled = true;
};
