#include "Classes/games/heading/HDBall.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <cmath>

HDBall* HDBall::create() {
    auto* ball = new HDBall();
    if (!ball->init()) {
        delete ball;
        return nullptr;
    }
    ball->autorelease();
    return ball;
}

HDBall::~HDBall() {
    if (m_ccbiNode.animationManager && m_ccbiNode.animationManager->getDelegate() == this)
        m_ccbiNode.animationManager->setDelegate(nullptr);
    eng::safeRelease(m_ccbiNode.animationManager);
}

bool HDBall::init() {
    if (!eng::Node::init()) return false;
    eng::Random::seedFromClock();
    m_ballType = 0;
    m_rot = 0;
    return true;
}

// The manager is kept to the ball's end, not let go on exit: a popup scene pushed over the round
// and popped again leaves the ball on stage with its sequences still playable. The ball is never
// the manager's delegate, so nothing holds the ball through it.
void HDBall::onExit() { eng::Node::onExit(); }

void HDBall::SetCCBI(const std::string& name) {
    m_ccbiName = name;
    eng::safeRelease(m_ccbiNode.animationManager);
    if (m_ccbiNode.node) m_ccbiNode.node->removeFromParent();
    m_ccbiNode.node = g_CCBIDataManager.loadbyCache(name.c_str(), this, &m_ccbiNode.animationManager);
    if (m_ccbiNode.node) addChild(m_ccbiNode.node);
    else eng::log("[W] HDBall - %s cannot be read; the ball moves unseen", name.c_str());
}

const char* HDBall::sequenceName(int n) {
    static const char* const kNames[kAniCount] = {
        "normal",       "Default Timeline", "fever",       "sfever",      "hfever",
        "Default Timeline", "normal_hide",  "fever_hide",  "sfever_hide", "hfever_hide",
        "rainbow_touch", "Default Timeline", "hit",        "Default Timeline_mirror", "hit_mirror",
        "rainbow_start"};
    return n >= 0 && n < kAniCount ? kNames[n] : nullptr;
}

void HDBall::SetAni(int n) {
    m_ani = n;
    if (const char* name = sequenceName(n)) m_ccbiNode.SetAni(name, false);
}

void HDBall::SetRot(float value) {
    const double turn = static_cast<double>(value * 180.0f / 3.14f) / 4;
    m_rot = static_cast<float>(static_cast<double>(m_rot) + turn);
    if (m_ccbiNode.node) m_ccbiNode.node->setRotation(m_rot);
}

void HDBall::ResetRot() {
    m_rot = 0;
    if (m_ccbiNode.node) m_ccbiNode.node->setRotation(0);
}

bool HDBall::IsColCircleToCircle(const eng::Point& p, float r) {
    const eng::Point at = getPosition();
    const float dx = at.x - p.x;
    const float dy = at.y - p.y;
    m_hypo = std::sqrt(dx * dx + dy * dy);
    return m_hypo <= getContentSize().width / 2 + r;
}
