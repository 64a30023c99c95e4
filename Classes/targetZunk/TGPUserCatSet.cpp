/*
 * Binds the head sprite named by the scene file and turns a pose number into a timeline, where
 * numbers outside 0 to 4 leave the running one alone.
 */
#include "Classes/targetZunk/TGPUserCatSet.h"

#include "Classes/GameUI/cHudBind.h"

#include "engine/sprites/Sprite.h"

#include <cstring>

TGPUserCatSet::~TGPUserCatSet() { eng::safeRelease(m_head); }

// False means the name was not taken here.
bool TGPUserCatSet::onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) {
    if (target != this || std::strcmp(name, "mHead") != 0) return false;
    return bindHudMember(m_head, node, "Classes/targetZunk/TGPUserCatSet", __LINE__);
}

void TGPUserCatSet::SetAni(int n) {
    static const char* const kNames[] = {"shoot_ready", "shoot_left", "shoot_right", "shoot_fail", "shoot_left"};
    if (n >= 0 && n < 5) runTimeline(kNames[n]);
}
