// The next move of a shortest way out, named only when the host asks for it (eng::HostAim): the
// round never searches for a solution itself.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/escape/ESBlock.h"
#include "Classes/games/escape/ESGameLayer.h"
#include "host/native/Classes/games/escape/ESSolver.h"

#include "host/native/engine/platform/HostAim.h"

#include <cstdio>
#include <string>
#include <vector>

bool ESGameLayer::aimForHost() {
    // The next block of a shortest way out is named by the way and the cells it slides
    // ("es_right_220", the travel in points), the red block "es_exit" once its way is clear; the
    // others have their plain names ("es_block", "es_single", "es_hint"), the copies of the last
    // board "es_old" and the exit arrow "es_arrow". A scripted player drags what it sees named, as
    // a player follows a solution.
    for (ESBlock* copy : m_dummyList) copy->setName("es_old");
    if (m_arrowNode.node) m_arrowNode.node->setName("es_arrow");
    std::vector<ESIndex> cells;
    for (ESBlock* b : m_blockList) {
        const int t = b->GetBlockType();
        b->setName(t == ESBlock::kSingle ? (b->GetCCBI().find("rainbow") != std::string::npos ? "es_hint" : "es_single")
                                         : "es_block");
        cells.push_back(ESIndex{t, b->GetWidthIndex(), b->GetHeightIndex()});
    }
    std::vector<ESMove> moves;
    if (!essolver::solve(cells, side(), moves)) {
        // Only a one-cell block in the way is left: the way out is through the hint.
        for (ESBlock* b : m_blockList)
            if (b->GetBlockType() == ESBlock::kSingle) {
                b->setName("es_use_hint");
                break;
            }
        return true;
    }
    if (moves.empty()) {
        if (ESBlock* red = redBlock()) red->setName("es_exit");
        return true;
    }
    ESBlock* b = m_blockList[static_cast<size_t>(moves[0].block)];
    const int k = moves[0].cells;
    const char* way = b->GetWide() ? (k > 0 ? "right" : "left") : (k > 0 ? "down" : "up");
    const int pitch = side() == kSmall ? 110 : 88;
    char name[32];
    std::snprintf(name, sizeof name, "es_%s_%d", way, (k > 0 ? k : -k) * pitch);
    b->setName(name);
    return true;
}

void registerEscapeHostAim() {
    eng::addRoundAim<ESGameLayer>("ESScene");
}
