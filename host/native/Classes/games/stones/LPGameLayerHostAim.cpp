// The stones named for a scripted player, only when the host asks (eng::HostAim): the round
// never runs any of this. A stone on the board with a same-coloured neighbour is
// "lp_<colour>_link", a lone one "lp_<colour>", a special one "lp_rainbow" or "lp_align"; a
// stone playing its disappearance off the board is "lp_gone".
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/stones/LPGameLayer.h"
#include "Classes/games/stones/LPNodes.h"
#include "Classes/games/stones/LPStone.h"

#include "host/native/engine/platform/HostAim.h"

namespace {
const char* const kLinkNames[5] = {"lp_blue_link", "lp_green_link", "lp_red_link", "lp_yellow_link", "lp_purple_link"};
const char* const kLoneNames[5] = {"lp_blue", "lp_green", "lp_red", "lp_yellow", "lp_purple"};
const char* specialName(int type) {
    return type == LPStone::kRainbow ? "lp_rainbow" : type == LPStone::kAlign ? "lp_align" : nullptr;
}
} // namespace

bool LPGameLayer::aimForHost() {
    for (LPStone* stone : m_detonating) stone->setName("lp_gone");
    // Once the round is over the stones keep the names the last ask before gave them.
    if (m_roundOver) return true;
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y) {
            LPStone* stone = m_board[x][y];
            if (!stone) continue;
            if (stone->IsColorStone())
                stone->setName(checkIsolation(x, y) ? kLoneNames[stone->getType()] : kLinkNames[stone->getType()]);
            else if (const char* name = specialName(stone->getType()))
                stone->setName(name);
        }
    return true;
}

void registerStonesHostAim() {
    eng::addRoundAim<LPGameLayer>("LPGameScene");
}
