/*
 * Starts a gacha popup's way out with a sound and, on exit, undoes its animation and touch setup.
 */
#include "Classes/gacha-shop/cGachaPopupLayer.h"

#include "Classes/core/cSoundLobby.h"

void cGachaPopupLayer::closeByButton() {
    g_SoundLobby.playBtn();
    closeThroughExit(m_animationManager, m_closing);
}

void cGachaPopupLayer::leave() {
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}
