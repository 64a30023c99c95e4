#pragma once
// Free helpers shared by the whole game: random numbers in a range (all drawn from the engine's
// one random seam, so a pinned seed replays a round), design rectangles turned into view pixels
// for native views laid over the game, and the seconds left until a device-clock deadline.
#include "engine/base/Geometry.h"

// lrand48's 31-bit output as a float divided by 2^31; float rounding lets 1.0 come out.
float RandomFloat();
// (hi - lo) * RandomFloat() + lo, in single precision: within [lo, hi].
float RandomFloatRange(float lo, float hi);
// (hi - lo + 1) * RandomFloat() + lo truncated toward zero and limited to at most hi.
int RandomIntRange(int lo, int hi);

// A rectangle in design coordinates (480 x 800, origin bottom left) in the view's pixels with
// the origin top left, as the Java side places its views.
eng::Rect getOriginalCoord(const eng::Rect& rect);

// Seconds from the device clock's now until deadline; 0 for 0 or a deadline not later than now.
unsigned getRemainSec(unsigned deadline);

// Whether a length is too small to draw: its square below 0.00001.
inline bool IsZero(float d) { return d * d < 0.00001f; }
