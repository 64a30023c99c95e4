/*
 * Keeps one lazily created object and tells the Java side to show or remove the loading picture,
 * recomputing its rectangles from the current view at each show.
 */
#include "Classes/core/cAsynLoad.h"

#include "Classes/core/VUMPUtil.h"
#include "jni/VUMPJniFunHelper.h"

namespace {

cAsynLoad* s_shared = nullptr;

// Design coordinates (480 x 800, origin bottom left): the picture, its animation, its text.
const eng::Rect kLoadingRects[3] = {
    eng::Rect(170, 335, 143, 124),
    eng::Rect(182, 384, 118, 61),
    eng::Rect(186, 348, 112, 30),
};

} // namespace

cAsynLoad* cAsynLoad::sharedAsynLoad() {
    // The reference from new belongs to s_shared until the purge releases it; a later call creates
    // a new object.
    if (!s_shared) s_shared = new cAsynLoad();
    return s_shared;
}

void cAsynLoad::purgeSharedAsynLoad() {
    cAsynLoad* old = s_shared;
    s_shared = nullptr;
    if (old) old->release();
}

void cAsynLoad::getLoadingRects(int out[12]) {
    for (int i = 0; i < 3; ++i) {
        eng::Rect r = getOriginalCoord(kLoadingRects[i]);
        // At scale 1 with no viewport offset, the first rectangle gives 170, 341, 143, 124, its y
        // being 800 - 335 - 124.
        out[i * 4 + 0] = static_cast<int>(r.origin.x);
        out[i * 4 + 1] = static_cast<int>(r.origin.y);
        out[i * 4 + 2] = static_cast<int>(r.size.width);
        out[i * 4 + 3] = static_cast<int>(r.size.height);
    }
}

void cAsynLoad::showLoadingImage() {
    int v[12];
    getLoadingRects(v);
    VUMPJniFunHelper::Call("addLoading", v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
}

void cAsynLoad::hideLoadingImage() { VUMPJniFunHelper::Call("removeLoading"); }
