/*
 * Runs a cat's animations by number and reports their end through a flag. SetAniMgr has to come
 * before SetDelegate, which does nothing without a manager. The flag stays set until
 * SetAniFinish(false), so it is cleared by hand before waiting for another sequence.
 */
#include "Classes/crossZunk/CRCat.h"

#include "Classes/GameUI/cHudBind.h"
#include "Classes/crossZunk/CRFlyCat.h"

#include "engine/sprites/Sprite.h"

#include <cstring>

namespace {
const char* const kNames[CRCat::kSequences] = {"red_idle",  "yellow_idle", "green_idle", "red_jump", "yellow_jump",
                                                "green_jump", "red_miss",   "yellow_miss", "green_miss"};
} // namespace

const char* CRCat::sequenceName(int n) { return n >= 0 && n < kSequences ? kNames[n] : nullptr; }

CRCat* CRCat::create() {
    auto* node = new CRCat();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CRCat::~CRCat() { releaseAll(); }

void CRCat::releaseAll() {
    // The manager is reference counted and may outlive the cat, so it must not keep a pointer to
    // it; another listener is left in place.
    if (m_aniMgr && m_aniMgr->getDelegate() == this) m_aniMgr->setDelegate(nullptr);
    eng::safeRelease(m_aniMgr);
    eng::safeRelease(m_jump);
}

void CRCat::onExit() {
    eng::Node::onExit();
    releaseAll();
}

bool CRCat::onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) {
    if (target != this || std::strcmp(name, "m_jump") != 0) return false;
    return bindHudMember(m_jump, node, "Classes/crossZunk/CRCat", 99);
}

void CRCat::SetAniMgr(eng::CCBAnimationManager* manager) { eng::assignRetained(m_aniMgr, manager); }

void CRCat::SetDelegate() {
    if (m_aniMgr) m_aniMgr->setDelegate(this);
}

void CRCat::SetAni(int n) {
    const char* name = sequenceName(n);
    if (!name) return;
    // Recorded even without a manager, so a bare cat still reports what it was asked to run.
    m_lastSequence = n;
    if (m_aniMgr) m_aniMgr->runAnimationsForSequenceNamed(name);
}

std::string CRCat::describe() const { return std::string(" colour=") + crColourName(m_catType); }
