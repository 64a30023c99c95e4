/*
 * Passes the end of any sequence, whatever its name, on to the current main menu.
 */
#include "Classes/lobby/cEndAniDelegate.h"

#include "Classes/lobby/cMainmenuLayer.h"

cEndAniDelegate* cEndAniDelegate::create() {
    auto* d = new cEndAniDelegate();
    d->autorelease();
    return d;
}

void cEndAniDelegate::completedAnimationSequenceNamed(const char*) {
    if (g_MainmenuLayer) g_MainmenuLayer->showLoading();
}
