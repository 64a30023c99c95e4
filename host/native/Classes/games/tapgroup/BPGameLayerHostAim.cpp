// The board's cats named for a scripted player, only when the host asks (eng::HostAim): the
// round never runs any of this, its group search included. Taken cats, off the board and still
// seen while they go, are "bp_gone".
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/tapgroup/BPGameLayer.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/games/tapgroup/BPBlock.h"
#include "engine/platform/Log.h"
#include <algorithm>
#include <initializer_list>
#include "host/native/engine/platform/HostAim.h"

bool BPGameLayer::aimForHost() {
    for (const BlockList* gone : {&m_detonateList, &m_detonating})
        for (BPBlock* block : *gone) block->setName("bp_gone");
    // Once the round is over the cats keep the names the last ask before gave them.
    if (m_roundOver) return true;
    // A separate mark table: the names must not disturb a search's marks.
    bool seen[kColumns][kRows] = {};
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y) {
            BPBlock* start = m_board[x][y];
            if (!start || seen[x][y]) continue;
            if (start->IsSpecialBlock() || start->getFalling()) {
                start->setName(start->IsRainbow() ? "bp_rainbow" : start->IsAlign() ? "bp_align" : "bp_falling");
                seen[x][y] = true;
                continue;
            }
            // The resting group a tap here would take.
            CellList group{eng::Point(static_cast<float>(x), static_cast<float>(y))};
            seen[x][y] = true;
            for (size_t i = 0; i < group.size(); ++i) {
                const int gx = static_cast<int>(group[i].x), gy = static_cast<int>(group[i].y);
                const int dx[4] = {-1, 0, 1, 0}, dy[4] = {0, -1, 0, 1};
                for (int k = 0; k < 4; ++k) {
                    const int nx = gx + dx[k], ny = gy + dy[k];
                    if (!onBoard(nx, ny) || seen[nx][ny]) continue;
                    const BPBlock* next = m_board[nx][ny];
                    if (!next || next->getFalling() || next->getType() != start->getType()) continue;
                    seen[nx][ny] = true;
                    group.push_back(eng::Point(static_cast<float>(nx), static_cast<float>(ny)));
                }
            }
            const char* name = group.size() >= 3 ? "bp_take" : "bp_cat";
            for (const eng::Point& c : group) m_board[static_cast<int>(c.x)][static_cast<int>(c.y)]->setName(name);
        }
    return true;
}

void registerTapGroupHostAim() {
    eng::addRoundAim<BPGameLayer>("BPGameScene");
}
