// The button a careful player would press now, named only when the host asks for it
// (eng::HostAim): the round never runs any of this. "ld_go_1step" or "ld_go_2step" for that
// button (the other "ld_btn_..."), and the cat "ld_cat_waiting" while it must wait for the high
// ladder ("ld_cat" otherwise); the ladders, their rung bubbles and the flying bubbles are named
// by what they are.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/ladderZunk/LDBubble.h"
#include "Classes/ladderZunk/LDButton.h"
#include "Classes/ladderZunk/LDGameLayer.h"
#include "Classes/ladderZunk/LDLadder.h"
#include "Classes/ladderZunk/LDPlayer.h"

#include "host/native/engine/platform/HostAim.h"

bool LDGameLayer::aimForHost() {
    for (int k = 0; k < kSlots; ++k) {
        if (m_ladders[k]) m_ladders[k]->setName("ld_ladder");
        if (m_rungBubbles[k]) m_rungBubbles[k]->setName("ld_rung");
        if (m_flyBubbles[k]) m_flyBubbles[k]->setName("ld_fly_bubble");
    }
    int go = -1;
    bool waiting = false;
    if (m_gameState == kStatePlay && touchGateOpen() && !m_isFalling) {
        const int i = m_nowLadderIndex;
        const int t1 = m_rungBubbles[i + 1]->GetBoubleType();
        const int t2 = m_rungBubbles[i + 2]->GetBoubleType();
        if (m_isOnHighLadder || t1 == kHigh || t2 == kHigh) {
            if (m_highJumpResult == 0) go = t2 == kHigh && !m_isOnHighLadder && i >= 1 ? 1 : 0;
            else waiting = true;
        } else {
            go = t1 == kTrap ? 1 : 0;
        }
    }
    if (m_buttons[0]) m_buttons[0]->setName(go == 0 ? "ld_go_1step" : "ld_btn_1step");
    if (m_buttons[1]) m_buttons[1]->setName(go == 1 ? "ld_go_2step" : "ld_btn_2step");
    if (m_player) m_player->setName(waiting ? "ld_cat_waiting" : "ld_cat");
    return true;
}

void registerLadderHostAim() {
    eng::addRoundAim<LDGameLayer>("LDScene");
}
