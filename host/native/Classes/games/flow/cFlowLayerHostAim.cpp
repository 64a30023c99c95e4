// The scripted player's aims on the flow board, placed only when the host asks for them
// (eng::HostAim): the round never runs any of this. Empty nodes on the board, shown while a
// board is in play and no drag runs: "flow_route_00" onwards on the stored route of the first
// pair not yet linked (its last cell also "flow_route_end"), and "flow_miss_0" to "flow_miss_2",
// a drag from an end through one cell onto an end of another colour. Made at the first ask. The
// board's cells are named "flow_cat" where a cat sits, "flow_cell" where none does.
#include "host/native/Classes/core/cHostAims.h"
#include "games/flow/cFlowLayer.h"
#include "games/flow/cFlowNoteMaker.h"
#include "games/flow/cFlowSlot.h"

#include "host/native/engine/platform/HostAim.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
constexpr int kRouteTag = 0x464c00;   // the marks among the layer's children
constexpr int kRouteEndTag = 0x464c40;
constexpr int kMissTag = 0x464c50;

// The mark of that tag, made (hidden) when the layer has none yet.
eng::Node* mark(eng::Node* layer, int tag, const char* name) {
    eng::Node* node = layer->getChildByTag(tag);
    if (!node) {
        node = eng::Node::create();
        node->setName(name);
        layer->addChild(node, 20, tag);
    }
    node->setVisible(false);
    return node;
}
} // namespace

bool cFlowLayer::aimForHost() {
    for (cFlowSlot* const* slots : {m_slots, m_outSlots})
        for (int i = 0; i < kCells; ++i)
            if (cFlowSlot* slot = slots[i]) slot->setName(slot->GetKind() < 0 ? "flow_cell" : "flow_cat");
    eng::Node* routeMarks[kRouteMarkers];
    eng::Node* missMarks[3];
    char name[24];
    for (int i = 0; i < kRouteMarkers; ++i) {
        std::snprintf(name, sizeof name, "flow_route_%02d", i);
        routeMarks[i] = mark(this, kRouteTag + i, name);
    }
    eng::Node* routeEnd = mark(this, kRouteEndTag, "flow_route_end");
    for (int i = 0; i < 3; ++i) {
        std::snprintf(name, sizeof name, "flow_miss_%d", i);
        missMarks[i] = mark(this, kMissTag + i, name);
    }
    if (m_phraseState != 1 || m_gameState != FLOW_STATE_PLAY || m_touch.getNoteType() != -1 || !m_noteSet) return true;
    auto at = [this](eng::Node* mark, int index) {
        mark->setPosition(m_slots[index]->getPosition());
        mark->setVisible(true);
    };
    for (int t = 0; t < kTypes; ++t) {
        if (!m_noteSet->IsExistType(t) || isFinished(t)) continue;
        std::vector<int> route;
        m_noteSet->GetLink(t, route);
        if (route.size() < 3 || route.size() > static_cast<size_t>(kRouteMarkers) || typeAt(route.back()) != t) continue;
        bool placed = true;
        for (int index : route) placed = placed && IsVaildIndex(index);
        if (!placed) continue;
        for (size_t i = 0; i < route.size(); ++i) at(routeMarks[i], route[i]);
        at(routeEnd, route.back());
        break;
    }
    // A wrong link: an end, a free neighbour that is no end, and beyond it an end of another colour.
    for (int a = 0; a < kCells; ++a) {
        const int ta = typeAt(a);
        if (ta < 0) continue;
        for (int p : {a - 1, a + 1, a - 6, a + 6}) {
            if (!IsVaildIndex(p) || typeAt(p) >= 0 || (std::abs(p - a) == 1 && !IsSameRow(a, p))) continue;
            for (int q : {p - 1, p + 1, p - 6, p + 6}) {
                if (q == a || !IsVaildIndex(q) || (std::abs(q - p) == 1 && !IsSameRow(p, q))) continue;
                const int tq = typeAt(q);
                if (tq < 0 || tq == ta) continue;
                at(missMarks[0], a);
                at(missMarks[1], p);
                at(missMarks[2], q);
                return true;
            }
        }
    }
    return true;
}

void registerFlowHostAim() {
    eng::addRoundAim<cFlowLayer>("cFlowScene");
}
