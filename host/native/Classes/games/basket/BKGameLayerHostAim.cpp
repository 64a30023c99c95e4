// The baskets a throw down the centre line would meet, and the balls in flight, named only when
// the host asks for them (eng::HostAim): the round never runs any of this.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/basket/BKBasket.h"
#include "Classes/games/basket/BKGameLayer.h"

#include "host/native/engine/platform/HostAim.h"

bool BKGameLayer::aimForHost() {
    for (const sBall& ball : m_ballNodes)
        if (ball.node.node) ball.node.node->setName("bk_ball");
    for (int line = 0; line < kLines; ++line)
        for (int slot = 0; slot < kSlots; ++slot)
            if (m_basketFronts[line][slot]) m_basketFronts[line][slot]->setName("bk_basket_front");
    // Once the round is over the back halves keep the names the last ask before gave them.
    if (m_gameState == BK_GAME_STATE_OVER) return true;
    // Only while a ball is ready. A throw lands about 43 frames after the touch (0.5 s of arc, then the drop to the rim).
    constexpr float kFramesToRim = 43;
    constexpr float kCentre = 8;
    for (int line = 0; line < kLines; ++line) {
        const float s = lineSpeed(line);
        for (int slot = 0; slot < kSlots; ++slot) {
            BKBasket* back = m_baskets[line][slot];
            const float dir = back->GetWay() == 1 ? 1.0f : -1.0f;
            const float at = back->getPosition().x + dir * s * kFramesToRim;
            const bool open = m_gameState == BK_GAME_STATE_PLAY && !m_isShot && back->GetBasketType() != BKBasket::kMiss &&
                              at > kCentre - 0.5f && at < kCentre + 0.5f;
            back->setName(open ? "bk_open" : "bk_basket");
        }
    }
    return true;
}

void registerBasketHostAim() {
    eng::addRoundAim<BKGameLayer>("BKScene");
}
