// The logs a scripted player's cat may jump on, named only when the host asks for them
// (eng::HostAim): the round never runs any of this. The logs of the waiting cat's colour on the
// line it jumps to next are "cr_target" while the board takes touches, the others "cr_log"; the
// cats and the cat count are named by what they are.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/crossZunk/CRButton.h"
#include "Classes/crossZunk/CRCat.h"
#include "Classes/crossZunk/CRFlyCat.h"
#include "Classes/crossZunk/CRGameLayer.h"

#include "host/native/engine/platform/HostAim.h"

bool CRGameLayer::aimForHost() {
    if (m_catCountNode.node) m_catCountNode.node->setName("cr_catcount");
    if (m_nextCat) m_nextCat->setName("cr_next_cat");
    if (m_bankCat) m_bankCat->setName("cr_bank_cat");
    if (m_ridingCat) m_ridingCat->setName("cr_riding_cat");
    for (CRFlyCat* cat : m_flyCats)
        if (cat) cat->setName("cr_far_cat");
    // Once the round is over the logs keep the names the last ask before gave them.
    if (m_gameState == CR_GAME_STATE_OVER) return true;
    const int colour = jumperColour();
    for (int line = 0; line < kLines; ++line)
        for (int slot = 0; slot < kSlots; ++slot) {
            CRButton* log = m_buttons[slot][line];
            const bool target = !m_touchLocked && line == m_curLine && log->GetButtonType() == colour;
            const char* name = target ? "cr_target" : "cr_log";
            if (log->getName() != name) log->setName(name);
        }
    return true;
}

void registerCrossHostAim() {
    eng::addRoundAim<CRGameLayer>("CRScene");
}
