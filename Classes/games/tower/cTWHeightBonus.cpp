/*
 * Keeps two markers moving in step with the tower. Each landing adds a floor to m_dropLeft through
 * UpdatePositionY, and Update spends that distance frame by frame on both markers, so quick
 * landings add up instead of being lost. The label pointers belong to the loaded scenes and may be
 * null.
 */
#include "Classes/games/tower/cTWHeightBonus.h"

#include "engine/label/LabelBMFont.h"

#include <algorithm>
#include <cstdio>

namespace {
void showNumber(eng::LabelBMFont* label, int value) {
    if (!label) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}
} // namespace

cTWHeightBonus* cTWHeightBonus::create() {
    auto* bonus = new cTWHeightBonus();
    if (!bonus->init()) {
        delete bonus;
        return nullptr;
    }
    bonus->autorelease();
    return bonus;
}

cTWHeightBonus::~cTWHeightBonus() {
    for (sCCBINode& m : m_markers) m.ReleaseManager();
}

void cTWHeightBonus::onEnter() {
    eng::Layer::onEnter();
    load();
}

// The markers are built on the first use, which may come before the node enters (the round
// places them while it sets itself up).
void cTWHeightBonus::load() {
    if (m_loaded) return;
    // Set before loading, so a scene that fails to load is not tried again.
    m_loaded = true;
    for (int i = 0; i < 2; ++i) {
        sCCBINode& m = m_markers[i];
        m.node = g_CCBIDataManager.loadbyCache("game_ccb/tower_guide.ccbi", this, &m.animationManager);
        if (!m.node) continue;
        addChild(m.node);
        m_bonusLabels[i] = dynamic_cast<eng::LabelBMFont*>(m.node->findDescendantByTag(1000));
        m_heightLabels[i] = dynamic_cast<eng::LabelBMFont*>(m.node->findDescendantByTag(1001));
    }
}

void cTWHeightBonus::onExit() {
    eng::Layer::onExit();
    for (sCCBINode& m : m_markers) m.ReleaseManager();
}

float cTWHeightBonus::getMarkerY(int i) const {
    return m_markers[i].node ? m_markers[i].node->getPositionY() : 0;
}

void cTWHeightBonus::InitPosition(int bonusValue) {
    load();
    m_markerHeights[0] = 10;
    m_markerHeights[1] = 20;
    for (int i = 0; i < 2; ++i) {
        // Floor 10 is placed at 10 * 50 + 70 = 570 and floor 20 at 1070.
        if (m_markers[i].node) m_markers[i].node->setPositionY(m_markerHeights[i] * kFloor + kBase);
        SetNextBonus(i, bonusValue);
        SetHeight(i, m_markerHeights[i]);
    }
    // Drops any glide left from the last round, which would pull the fresh markers down.
    m_dropLeft = 0;
}

void cTWHeightBonus::Reset(int bonusValue) {
    InitPosition(bonusValue);
    for (sCCBINode& m : m_markers) m.SetAni("Default Timeline", false);
}

void cTWHeightBonus::SetNextBonus(int i, int value) { showNumber(m_bonusLabels[i], value); }

void cTWHeightBonus::SetHeight(int i, int value) { showNumber(m_heightLabels[i], value); }

void cTWHeightBonus::UpdatePositionY(int height) {
    if (height <= 3) return;
    m_dropLeft += kFloor;
    for (int i = 0; i < 2; ++i) {
        eng::Node* node = m_markers[i].node;
        // This test runs on landings, so a marker that glides below zero waits there until the
        // next one.
        if (!node || node->getPositionY() >= 0) continue;
        // Going from floor 10 to 30 with 1000 points added keeps the two markers ten floors apart.
        // The bonus label is not touched.
        m_markerHeights[i] += kRecycleFloors;
        SetHeight(i, m_markerHeights[i]);
        node->setPositionY(node->getPositionY() + kRecycleFloors * kFloor);
        m_markers[i].SetAni("Default Timeline", false);
    }
}

void cTWHeightBonus::Update(float dt) {
    // The last step is cut to what is left, so the glide never overshoots. At 60 frames a second a
    // step is about 4.7 points and one floor takes eleven frames.
    const float step = std::min(m_dropLeft, kGlideSpeed * dt);
    m_dropLeft -= step;
    for (sCCBINode& m : m_markers)
        if (m.node) m.node->setPositionY(m.node->getPositionY() - step);
}

void cTWHeightBonus::ShowEffect(int height) {
    for (int i = 0; i < 2; ++i) {
        // Heights that match neither marker start nothing.
        if (m_markerHeights[i] != height) continue;
        m_markers[i].SetAni("guide_ani", false);
        return;
    }
}
