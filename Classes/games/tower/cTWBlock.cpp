/*
 * Carries one block through its states. InitData loads the cat and leaves it hanging, Drop starts
 * the fall, and Update moves it and compares it with the landing point its caller passes in. Later
 * changes come from two sides: UpdateLanding by time and completedAnimationSequenceNamed by the
 * end of a timeline. The caller reads the result from Update's return value and from GetState, and
 * moves or removes the block itself.
 */
#include "Classes/games/tower/cTWBlock.h"

#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
const char* const kBlockFiles[cTWBlock::kTypeCount] = {
    "game_ccb/tower_cat_blue.ccbi", "game_ccb/tower_cat_red.ccbi", "game_ccb/tower_cat_yellow.ccbi"};

// Indexed by the kAni values, which start at 1; the empty first entry fills slot 0, and SetAni
// refuses that index.
const char* const kTimelines[] = {"",
                                  "tower_idle",
                                  "tower_pile",
                                  "tower_drop",
                                  "tower_miss_left",
                                  "tower_miss_right",
                                  "tower_miss_left_ground",
                                  "tower_miss_right_ground",
                                  "tower_fall",
                                  "tower_flying",
                                  "tower_fever"};

constexpr float kDegToRad = 0.017453292f;
constexpr float kSweepHalf = 130;
} // namespace

// The float just below 1000: the drop speed every block falls at.
const float cTWBlock::m_dropBaseSpeed = 999.99994f;

cTWBlock* cTWBlock::create() {
    auto* block = new cTWBlock();
    if (!block->init()) {
        delete block;
        return nullptr;
    }
    block->autorelease();
    return block;
}

cTWBlock::~cTWBlock() { m_node.ReleaseManager(); }

void cTWBlock::onEnter() {
    eng::Layer::onEnter();
    // The delegate is set on entering, so InitData has to load the scene before the block is added
    // to its parent.
    if (m_node.animationManager) m_node.animationManager->setDelegate(this);
}

void cTWBlock::onExit() {
    eng::Layer::onExit();
    // Cleared before the release so that a manager kept alive elsewhere cannot call back into a
    // block that has left.
    if (m_node.animationManager) m_node.animationManager->setDelegate(nullptr);
    m_node.ReleaseManager();
}

void cTWBlock::InitData(int type) {
    m_state = kHanging;
    // An out-of-range type is clamped, so 5 becomes 2 and -1 becomes 0.
    m_type = std::min(std::max(type, 0), kTypeCount - 1);
    m_node.node = g_CCBIDataManager.loadbyCache(kBlockFiles[m_type], this, &m_node.animationManager);
    if (m_node.node) {
        addChild(m_node.node);
        m_node.node->setPositionY(kNodeY);
    }
    m_dropSpeed = getDropBaseSpeed();
    m_pullProgress = 0;
    m_pulledByMagnet = false;
    SetAni(kAniIdle);
}

void cTWBlock::SetAni(int index) {
    if (index < kAniIdle || index > kAniFever) return;
    m_node.SetAni(kTimelines[index], false);
}

void cTWBlock::Drop(float speed, int animation) {
    m_state = kDropping;
    SetAni(animation);
    m_dropSpeed = speed;
}

int cTWBlock::Update(float dt, float landX, float landY, float groundScroll) {
    const float x = getPositionX();
    switch (m_state) {
    case kDropping: {
        // The fall stops exactly at landY even if a long frame would carry the block below it, and
        // the landing is judged in that same frame.
        const float y = std::max(landY, getPositionY() - m_dropSpeed * dt);
        setPositionY(y);
        if (y > landY) return kNothing;
        const float dx = std::fabs(landX - x);
        const bool right = x > landX;
        // With landX at 240, a block at 270 is 30 off and stacks, one at 300 is 60 off and slides,
        // and one at 320 is 80 off and falls past. A distance of exactly 45 slides.
        if (dx < kLandSpan) {
            // A block the magnet brought in is settled at once, so the next drop is not held.
            m_state = m_pulledByMagnet ? kSettled : kLanded;
            m_landingTime = kSettleTime;
            SetAni(kAniPile);
            return kLandedOnTower;
        }
        if (dx < kSlideSpan) {
            m_state = kSlideOff;
            if (IsInGround(groundScroll)) SetAni(right ? kAniMissRightGround : kAniMissLeftGround);
            else SetAni(right ? kAniMissRight : kAniMissLeft);
            return kMissed;
        }
        m_state = kFallPast;
        SetAni(kAniFall);
        return kMissed;
    }
    case kFallPast:
        // A block that fell past and reaches the ground takes one more full-speed step, then plays
        // the ground miss for its side.
        if (IsInGround(groundScroll)) {
            setPositionY(getPositionY() - m_dropSpeed * dt);
            m_state = kSlideOff;
            SetAni(x > landX ? kAniMissRightGround : kAniMissLeftGround);
            return kFallEnded;
        }
        // Above the ground it sinks at a quarter of its drop speed, about 250 points a second for
        // a normal drop, until it leaves the view.
        setPositionY(getPositionY() - m_dropSpeed / 4 * dt);
        if (!IsInView()) {
            m_state = kFinished;
            return kFallEnded;
        }
        return kNothing;
    default:
        return kNothing;
    }
}

void cTWBlock::UpdateLanding(float dt) {
    if (m_state != kLanded) return;
    m_landingTime -= dt;
    // The timer and the end of the pile timeline both settle a landed block, whichever comes
    // first; the next normal drop waits for this state.
    if (m_landingTime <= 0) m_state = kSettled;
}

void cTWBlock::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (m_state == kLanded && std::strcmp(name, "tower_pile") == 0) m_state = kSettled;
    else if (m_state == kBlownAway && std::strcmp(name, "tower_fever") == 0) m_state = kFinished;
    else if (m_state == kSlideOff && (std::strcmp(name, "tower_miss_left") == 0 || std::strcmp(name, "tower_miss_right") == 0))
        m_state = kFinished;
}

void cTWBlock::Explore(float angle) {
    SetAni(kAniFever);
    // Update does nothing in this state, so the block stays where it was hit until the fever
    // timeline ends and finishes it.
    m_state = kBlownAway;
    if (m_node.node) m_node.node->setRotation(angle);
}

eng::Point cTWBlock::GetTopPosition() const {
    // Node rotation is clockwise in degrees, hence the sign change. A block turned by 15 has its
    // top about 12.9 points to the right and 48.3 up.
    const float a = -getRotation() * kDegToRad;
    const float x = getPositionX() - kHeight * std::sin(a);
    const float y = getPositionY() + kHeight * std::cos(a);
    const float mid = eng::Director::getInstance()->getWinSize().width / 2;
    return eng::Point(std::min(mid + kSweepHalf, std::max(mid - kSweepHalf, x)), y);
}

eng::Rect cTWBlock::GetBox() const {
    // The box is centred on the cat's scene, 40 above the block's origin, so it spans from 5 below
    // the origin to 85 above.
    return eng::Rect(getPositionX() - 37, getPositionY() + kNodeY - 45, 74, 90);
}

bool cTWBlock::IsInView() const {
    const int x = static_cast<int>(getPositionX());
    const int top = static_cast<int>(getPositionY() + GetHeight());
    // A block above the screen still counts as in view; leaving by the sides or the bottom ends
    // it.
    return x >= 0 && x <= static_cast<int>(eng::Director::getInstance()->getWinSize().width) && top >= 0;
}

bool cTWBlock::IsInGround(float groundScroll) const {
    // The ground is the world's lowest 140 points, in view only until the world has scrolled past it.
    if (groundScroll >= kGroundHeight) return false;
    // Unscrolled, a block below y 100 is in the ground; after 50 points of scroll the limit drops
    // to 50.
    return getPositionY() + kNodeY + groundScroll < kGroundHeight;
}
