/*
 * Turns sequence numbers into named animations for a log and tests taps against its box. SetAni
 * looks its number up through sequenceName and passes the name to the retained manager. The hit
 * test works from position and content size, so both must be set before taps are tested.
 */
#include "Classes/crossZunk/CRButton.h"

#include "Classes/GameUI/cHudBind.h"
#include "Classes/crossZunk/CRFlyCat.h"

#include "engine/sprites/Sprite.h"

#include <cstring>

namespace {
// The order must match the header's index helpers: waveLeftSequence(1) is 4 + 3 = 7, "yellow_wave
// left".
const char* const kNames[CRButton::kSequences] = {
    "red_idle",         "yellow_idle",     "green_idle",   "red_wave right",  "red_wave left",
    "red_touch",        "yellow_wave right", "yellow_wave left", "yellow_touch", "green_wave right",
    "green_wave left",  "green_touch",     "red_hint",     "yellow_hint",     "green_hint"};
} // namespace

const char* CRButton::sequenceName(int n) { return n >= 0 && n < kSequences ? kNames[n] : nullptr; }

CRButton* CRButton::create() {
    auto* node = new CRButton();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CRButton::~CRButton() { releaseAll(); }

// Can run twice for one log, from onExit and then the destructor, so the first run has to leave
// the pointers null.
void CRButton::releaseAll() {
    eng::safeRelease(m_aniMgr);
    eng::safeRelease(m_Gabege);
}

void CRButton::onExit() {
    eng::Node::onExit();
    releaseAll();
}

bool CRButton::onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) {
    if (target != this || std::strcmp(name, "m_Gabege") != 0) return false;
    return bindHudMember(m_Gabege, node, "Classes/crossZunk/CRButton", 164);
}

void CRButton::SetAniMgr(eng::CCBAnimationManager* manager) { eng::assignRetained(m_aniMgr, manager); }

void CRButton::SetAni(int n) {
    const char* name = sequenceName(n);
    if (!name) return;
    m_lastSequence = n;
    if (m_aniMgr) m_aniMgr->runAnimationsForSequenceNamed(name);
}

bool CRButton::IsTouchIn(const eng::Point& point, int curLine, int bankCatType, int ridingCatType) const {
    const int active = curLine == 0 ? bankCatType : ridingCatType;
    const eng::Point& p = getPosition();
    const eng::Size& s = getContentSize();
    float halfW = s.width / 2, halfH = s.height / 2;
    // A 137 by 80 log normally reaches 68.5 and 40 from its centre; in the active colour it
    // reaches 102.75 and 60.
    if (m_buttonType == active) {
        halfW += s.width / 4;
        halfH += s.height / 4;
    }
    const float cx = p.x, cy = p.y - 20;
    return point.x >= cx - halfW && point.x <= cx + halfW && point.y >= cy - halfH && point.y <= cy + halfH;
}

std::string CRButton::describe() const {
    return std::string(" colour=") + crColourName(m_buttonType) + (m_way == 1 ? " way=right" : " way=left");
}
