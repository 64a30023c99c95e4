// The cats a scripted player toggles, named only when the host asks for them (eng::HostAim):
// the round never runs any of this.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/tfoZunk/TFOBubbleLayer.h"
#include "Classes/tfoZunk/TFOBubbleParentLayer.h"

#include "host/native/engine/platform/HostAim.h"

bool TFOBubbleParentLayer::aimForHost() {
    const int n = m_rows * m_columns;
    bool iced = false;
    int iceIdx = 0;
    for (int i = 0; i < n; ++i)
        if (m_cells[i] && m_cells[i]->getisIceBubble()) {
            iced = true;
            iceIdx = m_cells[i]->getColorIdx();
        }
    const int keep = iced ? iceIdx : (m_count[1] > m_count[0] ? 1 : 0);
    for (int i = 0; i < kCells; ++i) {
        TFOBubbleLayer* c = m_cells[i];
        if (!c) continue;
        // A cell the board's size leaves out is hidden: a plain cat.
        const char* name = "tfo_cat";
        if (i < n && c->getIsPaintBlock()) name = "tfo_paint";
        else if (i < n && !getTurnCleared() && !c->getisIceBubble() && c->getColorIdx() != keep) name = "tfo_flip";
        c->setName(name);
    }
    return true;
}

void registerColorFlipHostAim() {
    eng::addRoundAim<TFOBubbleParentLayer>("TFOScene", eng::HostAim::Follows::Touches);   // a touch turns a cat at once
}
