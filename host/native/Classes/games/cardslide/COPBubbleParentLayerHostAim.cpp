// The two cards of the next swap towards the solved board, named only when the host asks for
// them (eng::HostAim): the round never searches for a swap itself.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/cardslide/COPBubbleLayer.h"
#include "Classes/games/cardslide/COPBubbleParentLayer.h"

#include "host/native/engine/platform/HostAim.h"

bool COPBubbleParentLayer::aimForHost() {
    const int n = getTbSize();
    for (int i = 0; i < kSlots; ++i)
        if (m_cards[i]) m_cards[i]->setName(m_cards[i]->getIsPaintBlock() ? "cop_paint" : "cop_card");
    if (n <= 0 || m_cleared || gathered(m_grid, m_rows, m_columns, m_colours, m_counts)) return true;
    const std::pair<int, int> hint = hintSwap();
    if (hint.first < 0) return true;
    if (m_cards[hint.first]) m_cards[hint.first]->setName("cop_from");
    if (m_cards[hint.second]) m_cards[hint.second]->setName("cop_to");
    return true;
}

void registerCardSlideHostAim() {
    eng::addRoundAim<COPBubbleParentLayer>("COPScene");
}
