/*
 * The random helpers each scale a single lrand48 draw, while the rectangle and deadline helpers
 * read the view or clock afresh on every call.
 */
#include "Classes/core/VUMPUtil.h"

#include "engine/director/GLView.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"

float RandomFloat() {
    return static_cast<float>(eng::Random::lrand48()) / 2147483648.0f;
}

float RandomFloatRange(float lo, float hi) {
    return (hi - lo) * RandomFloat() + lo;
}

int RandomIntRange(int lo, int hi) {
    // The span is taken in 64 bits so that a range as wide as int itself does not overflow.
    float span = static_cast<float>(static_cast<long long>(hi) - lo + 1);
    float f = span * RandomFloat() + static_cast<float>(lo);
    // Converting a float outside int's range is undefined, so both ends are tested before the
    // cast.
    if (!(f < 2147483648.0f)) return hi;
    if (f < -2147483648.0f) return lo;
    int v = static_cast<int>(f);
    // A draw of exactly 1.0 overshoots: for 1 to 6 it gives 6 * 1.0 + 1 = 7, which becomes 6.
    return v > hi ? hi : v;
}

eng::Rect getOriginalCoord(const eng::Rect& rect) {
    eng::GLView* view = eng::GLView::getInstance();
    float c = view->getContentScaleFactor();
    if (c == 0) c = 1;
    float sx = view->getScaleX() / c;
    float sy = view->getScaleY() / c;
    const eng::Rect& vp = view->getViewPortRect();
    return eng::Rect(rect.origin.x * sx + vp.origin.x / c,
                     (800.0f - rect.origin.y - rect.size.height) * sy + vp.origin.y / c,
                     rect.size.width * sx, rect.size.height * sy);
}

unsigned getRemainSec(unsigned deadline) {
    unsigned now = static_cast<unsigned>(eng::Clock::now());
    // Without this test a past deadline would wrap to a huge unsigned count.
    if (deadline == 0 || deadline <= now) return 0;
    return deadline - now;
}
