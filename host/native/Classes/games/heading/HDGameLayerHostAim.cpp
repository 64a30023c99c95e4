// The mark a scripted player drags the character to, placed only when the host asks for it
// (eng::HostAim): the round never runs any of this. It draws nothing; its box is where the head
// should go: under the ball where the ball's own rules bring it down to head height (a little
// to its outer side, so the heading sends it back inwards), where the throw-in comes down, or
// in a wave where the first special ball reaches the head. Named "hd_move" while the
// character stands off it, "hd_landing" once under it (or when nothing is coming down). The
// character is "hd_player".
#include "host/native/Classes/core/cHostAims.h"
#include "Classes/games/heading/HDBall.h"
#include "Classes/games/heading/HDGameLayer.h"
#include "Classes/games/heading/HDPlayer.h"

#include "engine/director/Director.h"
#include "host/native/engine/platform/HostAim.h"

#include <algorithm>
#include <cmath>

namespace {
eng::Size win() { return eng::Director::getInstance()->getWinSize(); }
constexpr int kMarkTag = 0x48444d;   // the mark among the layer's children
} // namespace

eng::Node* HDGameLayer::aimForHost() {
    if (!m_player || !m_ball) return nullptr;
    m_player->setName("hd_player");
    eng::Node* mark = getChildByTag(kMarkTag);
    // Once the round is over the mark stays where the last ask before put it.
    if (mark && m_gameState == HD_GAME_STATE_OVER) return mark;
    if (!mark) {
        mark = eng::Node::create();
        mark->setContentSize(eng::Size(20, 20));
        mark->setAnchorPoint(eng::Point(0.5f, 0.5f));
        addChild(mark, 0, kMarkTag);
    }
    const eng::Size w = win();
    const float headY = kPlayerY + HDPlayer::kHeadRise;
    float x = m_player->getPositionX();
    bool known = false;
    if (m_gameState == HD_GAME_STATE_PLAY && inWave()) {
        // The special ball that comes down to the head first, where it meets it.
        float soonest = 0;
        for (size_t i = 0; i < m_specialBalls.size(); ++i) {
            float at = 0, frames = 0;
            if (!specialLanding(i, headY, at, frames) || (known && frames >= soonest)) continue;
            soonest = frames;
            x = at;
            known = true;
        }
    } else if (m_gameState == HD_GAME_STATE_PLAY && !m_isBallReady) {
        x = w.width / 2 - 5;   // where the throw-in arc comes down past the head
        known = true;
    } else if (m_gameState == HD_GAME_STATE_PLAY) {
        // The ball's own rules run forward without the head until it comes down to head height.
        const int level = GetFeverState();
        const float g = m_patternMaker.GetSpecialGravity(level);
        const float cap = m_patternMaker.GetMaxSpecialGravity(level);
        eng::Point p = m_ball->getPosition();
        eng::Point way = m_ball->GetWay();
        eng::Point speed = m_ballSpeed;
        bool fall = m_isBallFall;
        float fallSpeed = m_fallSpeed;
        for (int i = 0; i < 400 && !m_isSpecialNext; ++i) {
            if (!fall) {
                if (speed.y < 0) {
                    fall = true;
                    fallSpeed = 0;
                } else {
                    speed.y -= g;
                }
                p = eng::Point(p.x + way.x * speed.x, p.y + way.y * speed.y);
            } else {
                if (fallSpeed < cap) fallSpeed += g;
                p = eng::Point(p.x + way.x * speed.x, p.y - fallSpeed);
                if (p.y <= headY + 60) {
                    known = true;
                    break;
                }
            }
            if (p.x <= kBallHalf && way.x < 0) way.x = -way.x;
            else if (p.x > w.width - kBallHalf && way.x >= 0) way.x = -way.x;
        }
        if (known) {
            // Under the ball, a little to its outer side, so the heading sends it back inwards.
            x = p.x + (p.x > w.width / 2 ? 12.0f : -12.0f);
        }
    }
    x = std::min(std::max(x, kPlayerHalf), w.width - kPlayerHalf);
    mark->setPosition(eng::Point(x, kPlayerY + HDPlayer::kHeadRise));
    const bool off = known && std::fabs(x - m_player->getPositionX()) > 24;
    mark->setName(off ? "hd_move" : "hd_landing");
    return mark;
}

void registerHeadingHostAim() {
    eng::addRoundAim<HDGameLayer>("HDScene");
}
