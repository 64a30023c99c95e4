// The bubbles still to cut, named only when the host asks for them (eng::HostAim): the round
// never runs any of this.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/cuttingZunk/CUTBubble.h"

#include "host/native/engine/platform/HostAim.h"

void CUTBubble::aimForHost() {
    if (!m_bubble.node) return;
    const char* name = m_cut ? "cut_done" : !m_released ? "cut_waiting" : m_path.kind == kBig ? "cut_big"
                     : m_path.kind == kPoo ? "cut_poo" : "cut_open";
    m_bubble.node->setName(name);
}

void registerBubbleCutHostAim() {
    // A swipe cuts a bubble at once: named anew at every ask.
    eng::HostAim::add("CUTScene", [](eng::Node* scene) {
        eng::aimEvery<CUTBubble>(scene);
        return true;
    }, eng::HostAim::Follows::Touches);
}
