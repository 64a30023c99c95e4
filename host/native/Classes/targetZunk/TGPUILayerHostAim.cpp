// The clays, the reticles and the fire buttons named for a scripted shooter, only when the host
// asks (eng::HostAim): the round never runs any of this.
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/targetZunk/TGPAmingLayer.h"
#include "Classes/targetZunk/TGPTargetLayer.h"
#include "Classes/targetZunk/TGPTargetNode.h"
#include "Classes/targetZunk/TGPUILayer.h"

#include "engine/sprites/Sprite.h"
#include "host/native/engine/platform/HostAim.h"

void TGPTargetLayer::aimForHost() {
    if (!m_node) return;
    // m_shown gates both tests, so a hidden clay gets the plain "tgp_target" even while it lies in
    // a reticle.
    const bool left = m_shown && IsTargetIn(kLeft), right = m_shown && IsTargetIn(kRight);
    const char* name = left && right ? "tgp_in_both" : left ? "tgp_in_left" : right ? "tgp_in_right" : "tgp_target";
    if (m_node->getName() != name) m_node->setName(name);
}

void TGPUILayer::aimForHost() {
    // Indexed like m_buttons: side first (0 left, 1 right), then look (0 pressed, 1 released).
    static const char* const kButtons[2][2] = {{"tgp_left_pressed", "tgp_left_button"},
                                               {"tgp_right_pressed", "tgp_right_button"}};
    for (int side = 0; side < 2; ++side)
        for (int look = 0; look < 2; ++look)
            if (m_buttons[side][look]) m_buttons[side][look]->setName(kButtons[side][look]);
    if (m_aming[0]) m_aming[0]->setName("tgp_aim_left");
    // Done before the return below, so the clays get their names even without a right reticle.
    for (TGPTargetLayer* t : m_pool) t->aimForHost();
    if (!m_aming[1]) return;
    // Gathered over the whole pool: one clay in the left reticle and another in the right set both
    // flags, and the right reticle becomes "tgp_aim_both" though neither clay is "tgp_in_both".
    bool left = false, right = false;
    for (TGPTargetLayer* t : m_pool) {
        if (!t->isShow()) continue;
        left = left || t->IsTargetIn(TGPTargetLayer::kLeft);
        right = right || t->IsTargetIn(TGPTargetLayer::kRight);
    }
    const char* name = left && right ? "tgp_aim_both" : "tgp_aim_right";
    if (m_aming[1]->getName() != name) m_aming[1]->setName(name);
}

void registerClayHostAim() {
    eng::HostAim::add("TGPScene", [](eng::Node* scene) {
        TGPUILayer* ui = eng::findFirst<TGPUILayer>(scene);
        // False tells the caller that nothing was named, as the scene holds no such layer.
        if (!ui) return false;
        ui->aimForHost();
        return true;
    });
}
