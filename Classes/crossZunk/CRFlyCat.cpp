/*
 * Plays a far-bank cat's sequences by number and holds the colour names that the logs and the cats
 * share in their descriptions. A number outside the table leaves both the running sequence and the
 * recorded one unchanged.
 */
#include "Classes/crossZunk/CRFlyCat.h"

namespace {
// Grouped by action, then colour: flySequence(2) is 3 + 2 = 5, "bottom_green_fly".
const char* const kNames[CRFlyCat::kSequences] = {
    "bottom_red_idle", "bottom_yellow_idle", "bottom_green_idle",  "bottom_red_fly",  "bottom_yellow_fly",
    "bottom_green_fly", "bottom_red_reach",  "bottom_yellow_reach", "bottom_green_reach"};
} // namespace

const char* crColourName(int colour) {
    static const char* const kColours[] = {"red", "yellow", "green"};
    return colour >= 0 && colour <= 2 ? kColours[colour] : "none";
}

const char* CRFlyCat::sequenceName(int n) { return n >= 0 && n < kSequences ? kNames[n] : nullptr; }

CRFlyCat* CRFlyCat::create() {
    auto* node = new CRFlyCat();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CRFlyCat::~CRFlyCat() { eng::safeRelease(m_aniMgr); }

void CRFlyCat::onExit() {
    eng::Node::onExit();
    // The destructor releases again, which is harmless only while safeRelease clears the pointer.
    eng::safeRelease(m_aniMgr);
}

void CRFlyCat::SetAniMgr(eng::CCBAnimationManager* manager) { eng::assignRetained(m_aniMgr, manager); }

void CRFlyCat::SetAni(int n) {
    const char* name = sequenceName(n);
    if (!name) return;
    m_lastSequence = n;
    if (m_aniMgr) m_aniMgr->runAnimationsForSequenceNamed(name);
}
