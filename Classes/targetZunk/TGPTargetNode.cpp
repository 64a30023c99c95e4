/*
 * Keeps the hit points of one target and changes its picture and gauge to match. The loader binds
 * the sprites by name before InitTarget sets the kind, the points and the flags. Both sprites may
 * be missing: the counting goes on and the drawing steps are skipped.
 */
#include "Classes/targetZunk/TGPTargetNode.h"

#include "Classes/GameUI/cHudBind.h"

#include "engine/sprites/Sprite.h"

#include <cstring>

TGPTargetNode::~TGPTargetNode() {
    eng::safeRelease(m_sprite);
    eng::safeRelease(m_gage);
}

bool TGPTargetNode::onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) {
    if (target != this) return false;
    if (std::strcmp(name, "mSprite") == 0) return bindHudMember(m_sprite, node, "Classes/targetZunk/TGPTargetNode", __LINE__);
    if (std::strcmp(name, "mGage") == 0) return bindHudMember(m_gage, node, "Classes/targetZunk/TGPTargetNode", __LINE__);
    return false;
}

void TGPTargetNode::InitTarget(int kind) {
    m_shownOnce = m_damaged = false;
    m_kind = kind;
    if (kind == 2) {
        m_hitPoints = kUfoHitPoints;
        if (m_sprite) m_sprite->setDisplayFrameName("clay_ufo_1.png");
    } else {
        m_hitPoints = 1;
    }
}

void TGPTargetNode::SetAni(int n) {
    static const char* const kNames[] = {"ufo_idle", "left", "right", "up"};
    // Numbers outside 0 to 3 start no timeline.
    if (n >= 0 && n < 4) runTimeline(kNames[n]);
}

bool TGPTargetNode::IsShow() {
    const bool first = !m_shownOnce;
    m_shownOnce = true;
    return first;
}

void TGPTargetNode::setUFOgage(int hitPoints) {
    // 10 points give a scale of 1.0, 7 points 0.7 and none 0.
    if (m_gage) m_gage->setScaleX(static_cast<float>(hitPoints) * 0.1f);
}

void TGPTargetNode::showDamaged() {
    // InitTarget clears this flag, so a node that is set up again can show the damage once more.
    if (m_damaged) return;
    m_damaged = true;
    if (m_sprite) m_sprite->setDisplayFrameName("clay_ufo_2.png");
}
