/*
 * Loads the shared sprite sheet, swaps a sprite's picture and picks the message for a machine that
 * is not open. That message goes on the current main layer, so without one the tap gets no box.
 */
#include "Classes/gacha-shop/cGachaParts.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/popup/cPopupOk.h"

#include "engine/node/Layer.h"
#include "engine/sprites/Sprite.h"

namespace gachashop {

namespace {
enum { kTextClosed = 586, kTextNotOpenYet = 651, kTextAllDrawn = 652 };
}

void loadSpriteSheet() { addOptSpriteFramesWithFile(kSpriteSheet); }

void showFrame(eng::Sprite* sprite, eng::SpriteFrame* frame) {
    if (sprite && frame) sprite->setDisplayFrame(frame);
}

void showClosedBox(const cGachaData::sGachaInfo& info) {
    eng::Layer* main = getCurrentMainLayer();
    if (!main) return;
    // The remaining count is looked at for anniversary machines alone.
    const int text = !info.isAnniversary() ? kTextClosed : info.leftNumber != 0 ? kTextNotOpenYet : kTextAllDrawn;
    cPopupOk::show(main, VUMPString::Get(text));
}

} // namespace gachashop
