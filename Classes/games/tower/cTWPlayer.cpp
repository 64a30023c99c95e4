/*
 * Moves and draws the tower's helicopter with the player's character seated in it. init loads both
 * scenes and ends in Reset, which stops the sweep; Move starts it, and Update, given the frame
 * time and the tower's top, first climbs and then sweeps. Speed is worked out from the crossing
 * time, and m_velocity carries the direction as its sign.
 */
#include "Classes/games/tower/cTWPlayer.h"

#include "Classes/data/cAccount.h"

#include "engine/director/Director.h"

#include <algorithm>
#include <cstdio>

cTWPlayer* cTWPlayer::create() {
    auto* player = new cTWPlayer();
    if (!player->init()) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

cTWPlayer::~cTWPlayer() {
    m_characterNode.ReleaseManager();
    m_heliNode.ReleaseManager();
}

bool cTWPlayer::init() {
    if (!eng::Layer::init()) return false;
    m_heliNode.node = g_CCBIDataManager.loadbyCache("game_ccb/tower_helicopter.ccbi", this, &m_heliNode.animationManager);
    // The helicopter is loaded first because the character hangs from its node with tag 1000 and
    // so moves with it.
    eng::Node* seat = nullptr;
    if (m_heliNode.node) {
        m_heliNode.node->setPositionY(77);
        addChild(m_heliNode.node);
        m_heliNode.SetAni("helicopter_idle", false);
        seat = m_heliNode.node->findDescendantByTag(1000);
    }
    char file[64];
    // Character 7 gives "pc_ccb/pc_007.ccbi".
    std::snprintf(file, sizeof file, "pc_ccb/pc_%03u.ccbi", static_cast<unsigned>(g_Account.getCurrentCharacter(true)));
    m_characterNode.node = g_CCBIDataManager.loadbyCache(file, this, &m_characterNode.animationManager);
    if (m_characterNode.node) {
        m_characterNode.node->setScale(0.5f);
        m_characterNode.node->setPosition(eng::Point(-120, -219));
        m_characterNode.SetAni("rhythm_default", false);
        if (seat) seat->addChild(m_characterNode.node);
    }
    Reset();
    return true;
}

void cTWPlayer::onExit() {
    eng::Layer::onExit();
    m_characterNode.ReleaseManager();
    m_heliNode.ReleaseManager();
}

void cTWPlayer::Reset() {
    m_riseLeft = 0;
    m_riseSpeed = kRiseSpeed;
    m_state = kStopped;
    ResetSpeed();
}

void cTWPlayer::SetAni(int index) {
    if (index == 2) m_heliNode.SetAni("helicopter_start", false);
}

// Restores full speed after easing without turning round; a velocity of 0 counts as leftward.
void cTWPlayer::keepSign() { m_velocity = m_velocity > 0 ? m_speed : -m_speed; }

void cTWPlayer::SpeedUp() {
    // From 0.8 s the steps are 0.73, 0.66 and then 0.6, where the limit holds: 260 / 0.8 = 325
    // points a second grows to about 433.
    m_crossTime = std::max(kMinCrossTime, m_crossTime - kCrossTimeStep);
    m_speed = kSweepLength / m_crossTime;
    keepSign();
}

void cTWPlayer::ResetSpeed() {
    m_crossTime = kBaseCrossTime;
    m_speed = kSweepLength / m_crossTime;
    keepSign();
}

void cTWPlayer::Update(float dt, float topY) {
    const float gap = getPositionY() - topY;
    // At y 370 over a top at 100 the gap is 270, so 30 points are left to climb; at 75 a second
    // that takes 0.4 s.
    if (gap < kClearance) m_riseLeft = kClearance - gap;
    if (m_riseLeft != 0) {
        float step = m_riseSpeed * dt;
        if (m_riseLeft <= step) {
            step = m_riseLeft;
            m_riseLeft = 0;
        } else {
            m_riseLeft -= step;
        }
        setPositionY(std::min(kHighY, std::max(kLowY, getPositionY() + step)));
    }
    if (m_state != kSweeping) return;
    const float mid = eng::Director::getInstance()->getWinSize().width / 2;
    const float left = mid - kSweepHalf, right = mid + kSweepHalf;
    const float x = getPositionX();
    // The clamp below lands the helicopter exactly on an edge, so this test catches it in the next
    // frame and turns it.
    if (x <= left) m_velocity = m_speed;
    else if (x >= right) m_velocity = -m_speed;
    // Once a frame, so the easing follows the frame rate; the turn itself is at full speed.
    if (m_velocity < 0 && x < left + kEaseZone) m_velocity = std::min(-kMinEaseSpeed, m_velocity * kEaseFactor);
    else if (m_velocity > 0 && x > right - kEaseZone) m_velocity = std::max(kMinEaseSpeed, m_velocity * kEaseFactor);
    setPositionX(std::min(right, std::max(left, x + m_velocity * dt)));
}
