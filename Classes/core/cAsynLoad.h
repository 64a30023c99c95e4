#pragma once
// The native loading picture the Java side draws over the game while a scene is built. The
// picture is placed in three design rectangles turned into view pixels.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class cAsynLoad : public eng::Ref {
public:
    // The shared instance, created on the first call (at launch).
    static cAsynLoad* sharedAsynLoad();
    // Releases the shared instance and forgets it.
    static void purgeSharedAsynLoad();

    // "addLoading" with the three rectangles in view pixels (twelve integers).
    void showLoadingImage();
    // "removeLoading".
    void hideLoadingImage();

    // The twelve integers showLoadingImage sends for the current view: x, y, width, height of
    // each rectangle, each truncated toward zero.
    static void getLoadingRects(int out[12]);

private:
    cAsynLoad() = default;
};
