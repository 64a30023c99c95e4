/*
 * Maps garbage types to numbered sequences and plays them on one piece. Callers turn a type into a
 * number with one of the byType lookups, and SetAni turns the number into a name for the animation
 * manager. SetAniMgr has to come before SetDelegate, which does nothing without a manager. From
 * then on the end of a sequence raises a flag that the owner polls and clears.
 */
#include "Classes/divideZunk/DVCat.h"

#include "engine/sprites/SpriteFrameCache.h"

namespace {
// The order has to match the enum in the header, since the number is the index: kAniRedHead is 13
// and kNames[13] is "red_head".
const char* const kNames[DVCat::kSequences] = {
    "red",        "blue",         "yellow",       "yellow_center", "red_center", "blue_center",
    "yellow_left", "yellow_right", "red_right",   "blue_right",    "red_miss",   "yellow_miss",
    "blue_miss",  "red_head",     "blue_head",    "yellow_head",   "rainbow",    "rainbow_touch"};

int byType(int type, int red, int yellow, int blue, int bonus) {
    switch (type) {
    case 1: return red;
    case 2: return yellow;
    case 3: return blue;
    case 4: return bonus;
    default: return -1;
    }
}
} // namespace

const char* DVCat::sequenceName(int n) { return n >= 0 && n < kSequences ? kNames[n] : nullptr; }
int DVCat::pileSequence(int type) { return byType(type, kAniRed, kAniYellow, kAniBlue, kAniRainbow); }
int DVCat::frontSequence(int type) { return byType(type, kAniRedHead, kAniYellowHead, kAniBlueHead, -1); }
int DVCat::missSequence(int type) { return byType(type, kAniRedMiss, kAniYellowMiss, kAniBlueMiss, -1); }
int DVCat::throwSequence(int type) {
    return byType(type, kAniRedCenter, kAniYellowCenter, kAniBlueCenter, kAniRainbowTouch);
}

DVCat* DVCat::create() {
    auto* node = new DVCat();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

DVCat::~DVCat() {
    // The manager is shared by reference count and may outlive the piece, so it must not keep a
    // pointer to it.
    if (m_aniMgr && m_aniMgr->getDelegate() == this) m_aniMgr->setDelegate(nullptr);
    eng::safeRelease(m_aniMgr);
}

bool DVCat::init() {
    if (!eng::Node::init()) return false;
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/recycle.plist");
    return true;
}

void DVCat::onExit() {
    eng::Node::onExit();
    if (m_aniMgr && m_aniMgr->getDelegate() == this) m_aniMgr->setDelegate(nullptr);
    eng::safeRelease(m_aniMgr);
}

void DVCat::completedAnimationSequenceNamed(const char*) { m_aniFinish = true; }

void DVCat::SetAniMgr(eng::CCBAnimationManager* manager) { eng::assignRetained(m_aniMgr, manager); }

void DVCat::SetDelegate() {
    if (m_aniMgr) m_aniMgr->setDelegate(this);
}

void DVCat::SetAni(int n) {
    const char* name = sequenceName(n);
    if (!name) return;
    // Recorded even without a manager, so a bare piece still reports its last valid number.
    m_lastSequence = n;
    if (m_aniMgr) m_aniMgr->runAnimationsForSequenceNamed(name);
}
