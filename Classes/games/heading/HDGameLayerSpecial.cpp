// The heading game's special waves (see HDGameLayer.h). A wave's balls come from the pool in a
// fixed order (pattern ball i is pool ball i). A ball that is not headed falls away without cost;
// one headed scores and flies out. Every ball leaves play on its own: below the ground, past a side
// or the top once headed, or at the end of its jump, so every wave, and with it every round, ends.
#include "Classes/games/heading/HDBall.h"
#include "Classes/games/heading/HDGameLayer.h"
#include "Classes/games/heading/HDPlayer.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>

namespace {
eng::Size win() { return eng::Director::getInstance()->getWinSize(); }
constexpr float kStraightStart = 700;
constexpr float kHeadAbove = 20;       // a special ball lower than this above the feet is not headed
constexpr float kJumpTime = 1;
constexpr float kJumpHeight = 450;
constexpr float kDustRise = 110;
constexpr int kLookAhead = 600;        // frames a straight ball is followed ahead at most
constexpr float kFramesPerSecond = 60;
} // namespace

void HDGameLayer::MakeSpecialBall() {
    m_curPattern = m_patternMaker.GetPattern(3);
    if (!m_curPattern) return;
    const bool straight = !m_curPattern->m_isCurve;
    if (!straight) {
        m_isCurveWait = true;
        m_curveIndex = 0;
    }
    const size_t n = std::min(m_curPattern->m_balls.size(), m_specialBalls.size());
    for (size_t i = 0; i < n; ++i) {
        const HDBallIndex& src = m_curPattern->m_balls[i];
        HDBall* b = m_specialBalls[i];
        if (straight) m_isSpecialWait = true;
        b->stopAllActions();
        b->SetWay(src.m_way);
        if (src.m_ballType == 0) {
            b->SetBallType(HDBall::kSpecial);
            b->SetAni(3);
        }
        b->setPosition(straight ? eng::Point(src.m_index.x, src.m_index.y + kStraightStart) : src.m_index);
        b->setVisible(true);
        b->SetIsLive(straight);
        b->SetIsFall(straight);
    }
    for (HDBall* b : m_bonusBalls) {
        if (!b) continue;
        b->setVisible(false);
        b->SetIsLive(false);
        b->SetIsFall(false);
    }
}

void HDGameLayer::leavePlay(HDBall* b) {
    b->stopAllActions();
    b->setVisible(false);
    b->SetIsLive(false);
    b->SetIsFall(false);
}

void HDGameLayer::headSpecialBall(HDBall* b) {
    const eng::Point p = b->getPosition();
    const eng::Point c = m_player->getPosition();
    const float h = m_player->GetHypo();
    b->stopAllActions();
    b->SetIsFall(false);
    // Measured from the feet, not the head centre: the ball leaves faster upwards than sideways.
    b->SetWay(h > 0 ? eng::Point((p.x - c.x) / h, (p.y - c.y) / h) : eng::Point(0, 1));
    b->ResetRot();
    const int ani = b->GetAni();
    if (ani >= 2 && ani <= 4) b->SetAni(ani + 5);
    if (m_dustNode.node) m_dustNode.node->setPosition(eng::Point(c.x, c.y + kDustRise));
    m_dustNode.SetAni("Default Timeline", false);
    m_player->SetAni(IsFever() ? HDPlayer::kFeverGood : HDPlayer::kGood);
    playSound(kSndHeading, 1);
    AddScore();
}

void HDGameLayer::moveHeaded(HDBall* b) {
    const eng::Size w = win();
    const float s = m_patternMaker.GetSpecialSpeed();
    const eng::Point way = b->GetWay();
    const eng::Point p(b->getPositionX() + way.x * s, b->getPositionY() + way.y * s);
    b->setPosition(p);
    if (p.y >= w.height || p.x <= 0 || p.x >= w.width) leavePlay(b);
}

void HDGameLayer::stepSpecialBall(HDBall* b, bool straight) {
    if (!b->GetIsFall()) {
        moveHeaded(b);
        return;
    }
    const eng::Size w = win();
    if (straight) {
        const float s = m_patternMaker.GetSpecialSpeed();
        eng::Point way = b->GetWay();
        b->SetRot(way.x);
        float x = std::trunc(b->getPositionX() + way.x * s);
        const float y = std::trunc(b->getPositionY() - way.y * s);
        const float half = std::trunc(kBallHalf);
        if (x <= half) {
            if (way.x < 0) {
                way.x = -way.x;
                x = half;
            }
        } else if (x >= w.width - half) {
            if (way.x >= 0) {
                way.x = -way.x;
                x = w.width - half;
            }
        }
        b->SetWay(way);
        b->setPosition(eng::Point(x, y));
    } else if (b->numberOfRunningActions() == 0) {
        // Its jump is over: it is out of play wherever the arc left it.
        leavePlay(b);
        return;
    }
    if (b->getPositionY() <= 0) {
        leavePlay(b);
        return;
    }
    if (!m_player || !m_player->IsColCircleToCircle(b->getPosition(), kBallHalf)) return;
    if (b->getPositionY() >= m_player->getPositionY() + kHeadAbove && b->GetBallType() == HDBall::kSpecial)
        headSpecialBall(b);
}

bool HDGameLayer::specialLanding(size_t i, float y, float& x, float& frames) const {
    if (i >= m_specialBalls.size()) return false;
    const HDBall* b = m_specialBalls[i];
    if (!b->GetIsLive() || !b->GetIsFall() || b->GetBallType() != HDBall::kSpecial) return false;
    const eng::Point p = b->getPosition();
    if (p.y <= y) return false;
    if (!m_curPattern || !m_curPattern->m_isCurve) {
        // A straight ball's own steps, walls included, until it is down at that height.
        const float s = m_patternMaker.GetSpecialSpeed();
        const float w = win().width, half = std::trunc(kBallHalf);
        eng::Point way = b->GetWay();
        float px = p.x, py = p.y;
        int n = 0;
        for (; py > y && n < kLookAhead; ++n) {
            px = std::trunc(px + way.x * s);
            py = std::trunc(py - way.y * s);
            if (px <= half && way.x < 0) {
                way.x = -way.x;
                px = half;
            } else if (px >= w - half && way.x >= 0) {
                way.x = -way.x;
                px = w - half;
            }
        }
        if (py > y) return false;
        x = px;
        frames = static_cast<float>(n);
        return true;
    }
    // A curve ball's jump from its start to its end: the sideways move is even in time, the
    // height a parabola over it; the later of the two times it is at that height is on the way down.
    if (i >= m_curPattern->m_balls.size()) return false;
    const eng::Point from = m_curPattern->m_balls[i].m_index, to = m_curPattern->m_balls[i].m_dest;
    const float dx = to.x - from.x;
    if (std::fabs(dx) < 1) return false;
    const float now = std::clamp((p.x - from.x) / dx, 0.0f, 1.0f);
    const float a = 4 * kJumpHeight, rise = to.y - from.y + a;
    const float disc = rise * rise - 4 * a * (y - from.y);
    if (disc < 0) return false;
    const float t = (rise + std::sqrt(disc)) / (2 * a);
    if (t < now || t > 1) return false;
    x = from.x + dx * t;
    frames = (t - now) * kJumpTime * kFramesPerSecond;
    return true;
}

bool HDGameLayer::anySpecialLive() const {
    for (const HDBall* b : m_specialBalls)
        if (b->GetIsLive()) return true;
    return false;
}

void HDGameLayer::UpdateSpecialMode() {
    for (HDBall* b : m_specialBalls)
        if (b->GetIsLive()) stepSpecialBall(b, true);
    if (!anySpecialLive()) EndSpecial();
}

void HDGameLayer::UpdateSpecialCurveMode(float dt) {
    const int count = m_curPattern ? static_cast<int>(std::min(m_curPattern->m_balls.size(), m_specialBalls.size())) : 0;
    m_curveTime += dt;
    if (m_curPattern && m_curveTime >= m_curPattern->m_fireTime) {
        m_curveTime = 0;
        for (int i = m_curveIndex; i < count; ++i) {
            HDBall* b = m_specialBalls[static_cast<size_t>(i)];
            if (b->GetIsLive()) continue;
            b->stopAllActions();
            b->SetIsLive(true);
            b->SetIsFall(true);
            b->runAction(eng::JumpTo::create(kJumpTime, m_curPattern->m_balls[static_cast<size_t>(i)].m_dest, kJumpHeight, 1));
            break;
        }
        ++m_curveIndex;
    }
    for (HDBall* b : m_specialBalls)
        if (b->GetIsLive()) stepSpecialBall(b, false);
    if (m_curveIndex >= count && !anySpecialLive()) EndSpecial();
}

void HDGameLayer::EndSpecial() {
    m_isSpecialMode = false;
    m_isCurveMode = false;
    m_isSpecialNext = false;
    m_fallSpeed = 0;
    if (m_ball) {
        m_ball->SetWay(eng::Point(0, 0));
        m_ball->ResetRot();
        m_ball->SetAni(0);
    }
    for (HDBall* b : m_specialBalls) leavePlay(b);
    m_isBonusMode = false;
    m_isBallReady = false;
    m_isFeverBonus = false;
    MakeBall();
}
