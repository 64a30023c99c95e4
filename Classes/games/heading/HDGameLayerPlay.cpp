// The heading game's main ball, heading, miss, drag, bird and bonus balls (see HDGameLayer.h).
#include "Classes/games/heading/HDBall.h"
#include "Classes/games/heading/HDGameLayer.h"
#include "Classes/games/heading/HDPlayer.h"

#include "Classes/GameUI/cGameUILayer.h"

#include "engine/actions/ActionSpline.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Random.h"
#include "engine/touch/Touch.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
eng::Size win() { return eng::Director::getInstance()->getWinSize(); }
const eng::Point kStartWay(0.5f, -0.85f);
constexpr float kSideHit = 40;          // a contact lower than this above the feet only turns the ball
constexpr float kReboundClamp = 0.4f;
// Goes with the 0.4 clamp so that the way keeps a length close to 1: 0.4 squared plus 0.92 squared
// is about 1.006.
constexpr float kClampedUp = 0.92f;
constexpr float kBirdTime = 2;
constexpr float kBirdRise = 200;
constexpr int kBirdLookAhead = 12;
} // namespace

// --- the throw-in ---

void HDGameLayer::MakeBall() {
    m_isBallReady = false;
    if (!m_ball) return;
    m_ball->setPosition(eng::Point(-50, 300));
    playSound(kSndThrow, 1);
    // An earlier throw still under way is dropped here, callback included, so that ReadyBall
    // answers only the newest throw.
    m_ball->stopAllActions();
    const eng::Size w = win();
    m_ball->runAction(eng::Sequence::create(eng::JumpTo::create(1, eng::Point(w.width / 2 + 20, -50), 400, 1),
                                            eng::CallFunc::create(this, static_cast<eng::SEL_CallFunc>(&HDGameLayer::ReadyBall)),
                                            nullptr));
}

void HDGameLayer::ReadyBall() { m_isBallReady = true; }

// --- the main ball ---

void HDGameLayer::UpdateBall() {
    if (!m_ball) return;
    const int level = GetFeverState();
    const float g = m_patternMaker.GetSpecialGravity(level);
    const float cap = m_patternMaker.GetMaxSpecialGravity(level);
    const eng::Size w = win();
    m_ball->SetRot(m_ball->GetWay().x);
    eng::Point p = m_ball->getPosition();
    const eng::Point way = m_ball->GetWay();
    if (!m_isBallFall) {
        // The turn from rise to fall is seen one frame late. With a gravity of 1 and a speed of 2,
        // the rise steps are 1, 0 and -1 times way.y. The next frame finds the speed below zero,
        // sets the fall flag, and still makes one more step of -1 before the falling branch takes
        // over.
        if (m_ballSpeed.y < 0) {
            m_isBallFall = true;
            m_fallSpeed = 0;
        } else if (!m_isSpecialNext) {
            // The special heading skips gravity, so its ball keeps its speed until it is out
            // through the top.
            m_ballSpeed.y -= g;
        }
        p = eng::Point(p.x + way.x * m_ballSpeed.x, p.y + way.y * m_ballSpeed.y);
        m_ball->setPosition(p);
        // Height alone starts the wave. MakeSpecialBall raises the wait flag that fits its
        // pattern, and the flag becomes the running mode in the same frame. If it finds no
        // pattern, it sets neither flag and no wave begins.
        if (p.y > w.height) {
            MakeSpecialBall();
            if (m_isSpecialWait) {
                m_isSpecialWait = false;
                m_isSpecialMode = true;
            } else if (m_isCurveWait) {
                m_isCurveWait = false;
                m_isCurveMode = true;
            }
        }
    } else {
        // The cap is tested before the step is added, so the speed can end up to one step above
        // it: with a cap of 10 and a gravity of 0.5, 9.8 still becomes 10.3.
        if (m_fallSpeed < cap) m_fallSpeed += g;
        p = eng::Point(p.x + way.x * m_ballSpeed.x, p.y - m_fallSpeed);
        m_ball->setPosition(p);
        if (p.y <= 0) {
            Miss();
            // A miss can end the game, and then the wall check below must not touch the ball any
            // more.
            if (m_gameState == HD_GAME_STATE_OVER) return;
        } else if (m_player && m_player->IsColCircleToCircle(p, kBallHalf)) {
            // Contact with the head counts only in the falling branch, so a ball that has just
            // been headed and still overlaps the head is not headed again on its way up.
            Heading();
        }
    }
    // The walls turn the ball's way only; the position stays where the move put it.
    const float x = m_ball->getPositionX();
    // Read afresh, because Heading may have set a new way in this frame; writing back the copy
    // taken at the top would undo the rebound.
    eng::Point now = m_ball->GetWay();
    if (x <= kBallHalf) {
        // Only an outward way is turned. A ball at x 30 with a way of -0.4 gets 0.4, and if it is
        // still left of 38 in the next frame it is left alone instead of being flipped back into
        // the wall.
        if (now.x < 0) {
            now.x = -now.x;
            playSound(kSndWall, 1);
        }
    } else if (x > w.width - kBallHalf) {
        if (now.x >= 0) {
            now.x = -now.x;
            playSound(kSndWall, 1);
        }
    }
    m_ball->SetWay(now);
}

void HDGameLayer::playHeadingAni(int outside) {
    if (m_player) m_player->SetAni(IsFever() ? outside + 3 : outside);
}

void HDGameLayer::Heading() {
    if (!m_ball || !m_player) return;
    const eng::Point b = m_ball->getPosition();
    const eng::Point c = m_player->getPosition();
    eng::Point way = m_ball->GetWay();
    // With the feet at 80, a ball centre below 120 is a side hit. The ball is turned away from the
    // character and goes on falling, with no combo, no score and no new upward speed.
    if (b.y < c.y + kSideHit) {
        if (b.x >= c.x) {
            if (way.x < 0) way.x = -way.x;
        } else if (way.x >= 0) {
            way.x = -way.x;
        }
        m_ball->SetWay(way);
        return;
    }
    m_isBallFall = false;
    m_fallSpeed = 0;
    // Serves as the distance from the head centre to the ball, so it has to match their current
    // positions for the division to give a way of length 1.
    const float h = m_player->GetHypo();
    // A ball exactly on the head centre has no direction away from it: it goes straight up.
    way = h > 0 ? eng::Point((b.x - c.x) / h, (b.y - (c.y + HDPlayer::kHeadRise)) / h) : eng::Point(0, 1);
    // Limits how flat a rebound can be: a way of (0.6, 0.8) becomes (0.4, 0.92).
    if (way.x > kReboundClamp) way = eng::Point(kReboundClamp, kClampedUp);
    else if (way.x < -kReboundClamp) way = eng::Point(-kReboundClamp, kClampedUp);
    m_ball->SetWay(way);
    if (m_dustNode.node) m_dustNode.node->setPosition(b);
    m_dustNode.SetAni("Default Timeline", false);
    // Has to come before the choices below. It raises m_combo, which picks the up power, and it
    // may set m_isSpecialNext, so the 13th heading is itself the special one.
    Correct();
    if (m_isSpecialNext) {
        m_ballSpeed = eng::Point(m_upPower[3], m_upPower[3]);
        if (m_bonusNode.node) m_bonusNode.node->setPosition(eng::Point(0, 0));
        m_bonusNode.SetVisible(true);
        m_bonusNode.SetAni("Default Timeline", false);
        playSound(eng::Random::lrand48() % 2 == 0 ? kSndSpecialA : kSndSpecialB, 1);
        playSound(kSndHeading, 1);
        playHeadingAni(HDPlayer::kNice);
        return;
    }
    // Combos 1, 2 and 3 use up powers 0, 1 and 2, then combo 4 starts again at 0.
    switch (m_combo % 3) {
    case 1:
        m_ballSpeed = eng::Point(m_upPower[0], m_upPower[0]);
        playSound(kSndHeading, 1);
        playHeadingAni(HDPlayer::kGood);
        break;
    case 2:
        m_ballSpeed = eng::Point(m_upPower[1], m_upPower[1]);
        playSound(kSndHeading, 1);
        playHeadingAni(HDPlayer::kGood);
        break;
    default:
        m_ballSpeed = eng::Point(m_upPower[2], m_upPower[2]);
        playSound(kSndHeading, 1);
        playHeadingAni(HDPlayer::kNice);
        if (IsFever()) {
            // Arms UpdateMissBall. The ball's way and speed must already be set, since
            // MakeMissBall aims the bird with them.
            m_isMissBall = true;
            MakeMissBall();
        }
        break;
    }
}

void HDGameLayer::Correct() {
    m_catNode.SetAni("success", false);
    m_dogNode.SetAni("success", false);
    AddCombo();
}

void HDGameLayer::AddCombo() {
    ++m_headingCount;
    ++m_combo;
    ++m_feverCount;
    if (g_GameUILayer) g_GameUILayer->increaseCombo(m_rules.comboPoint);
    if (m_feverState != 3) m_feverTime = 0;
    // Stays set until EndSpecial clears it, which keeps gravity off for the whole climb.
    if (m_headingCount % kSpecialEvery == 0) m_isSpecialNext = true;
    // Bonus balls are laid out by the first heading after bonus mode was cleared, as EndSpecial
    // does after each wave. The item's six balls go before the extension's three, and if both are
    // due the extension's flag waits for the next layout. With neither, one random ball appears.
    if (!m_isBonusMode) {
        m_isBonusMode = true;
        if (m_isItemBonus) {
            MakeRandBonus(kBonusBalls, -1);
            m_isItemBonus = false;
        } else if (m_isExtendBonus) {
            m_isExtendBonus = false;
            m_isFeverBonus = false;
            MakeRandBonus(3, -1);
        } else if (HDBall* b = m_bonusBalls[eng::Random::lrand48() % kBonusBalls]) {
            b->SetIsLive(true);
            b->setVisible(true);
            b->SetAni(15);
        }
    }
    AddScore();
    updateFeverGage();
}

void HDGameLayer::Miss() {
    // With no combo there is nothing to break, so the ball is just thrown in again.
    if (m_combo == 0) {
        throwInAgain();
        return;
    }
    resetCombo();
}

// --- the drag ---

bool HDGameLayer::CheckTouch(const eng::Point& point) {
    m_isTouch = true;
    m_touchPos = point;
    return true;
}

void HDGameLayer::ccTouchMoved(eng::Touch* touch, eng::Event*) {
    if (g_GameUILayer && (g_GameUILayer->isShowTutorialForce() || g_GameUILayer->isPauseTutorial())) return;
    if (!m_isTouch || !m_player || !touch) return;
    const eng::Point at = touch->getLocation();
    const float w = win().width;
    // The character moves by the finger's travel, not to the finger: a drag from 100 to 130 takes
    // it from 200 to 230, wherever the touch began.
    float x = m_player->getPositionX() + (at.x - m_touchPos.x);
    if (x <= kPlayerHalf) x = kPlayerHalf;
    else if (x >= w - kPlayerHalf) x = w - kPlayerHalf;
    m_player->setPositionX(x);
    // Updated even when the character is held at the edge, so dragging back moves it at once.
    m_touchPos = at;
}

void HDGameLayer::ccTouchEnded(eng::Touch*, eng::Event*) {
    if (m_gameState != HD_GAME_STATE_PLAY) return;
    if (g_GameUILayer && (g_GameUILayer->isShowTutorialForce() || g_GameUILayer->isPauseTutorial())) return;
    m_isTouch = false;
}

// --- the bird ---

void HDGameLayer::MakeMissBall() {
    if (!m_missBall || !m_ball) return;
    const eng::Size w = win();
    const eng::Point left(-100, w.height / 2 + kBirdRise);
    const eng::Point right(w.width + 100, w.height / 2 + kBirdRise);
    m_missBall->setVisible(true);
    m_missBall->SetIsLive(true);
    eng::Point from, to;
    if (eng::Random::lrand48() % 2 == 0) {
        // The side is kept because UpdateMissBall needs it to pick the hit animation that belongs
        // to this flight: 14 from the left, 12 from the right.
        m_missBallSide = 1;
        from = left;
        to = right;
        m_missBall->SetAni(13);
    } else {
        m_missBallSide = 0;
        from = right;
        to = left;
        m_missBall->SetAni(11);
    }
    m_missBall->stopAllActions();
    m_missBall->setPosition(from);
    const eng::Point b = m_ball->getPosition();
    const eng::Point way = m_ball->GetWay();
    const float ahead = static_cast<float>(kBirdLookAhead);
    // Where the ball would be 12 frames on at its present speed, leaving gravity out. From (300,
    // 160) with a way of (0.4, 0.92) and a speed of 20, that is about (396, 381).
    const eng::Point target(b.x + way.x * m_ballSpeed.x * ahead, b.y + way.y * m_ballSpeed.y * ahead);
    if (eng::CardinalSplineTo* path = eng::CardinalSplineTo::create(kBirdTime, {from, target, to}, 0.5f))
        m_missBall->runAction(path);
}

void HDGameLayer::UpdateMissBall() {
    if (!m_isMissBall || !m_missBall || !m_ball) return;
    if (!m_ball->IsColCircleToCircle(m_missBall->getPosition(), m_missBall->getContentSize().width / 2)) return;
    const float d = m_ball->GetHypo();
    const eng::Point b = m_ball->getPosition();
    const eng::Point m = m_missBall->getPosition();
    // A bird exactly on the ball sends it straight up.
    m_ball->SetWay(d > 0 ? eng::Point((b.x - m.x) / d, (b.y - m.y) / d) : eng::Point(0, 1));
    // Only the sideways speed is cut, for example from 20 to 8; the upward speed stays.
    m_ballSpeed.x /= 2.5f;
    // Puts the ball back on m_ballSpeed. If that speed is already negative, the next UpdateBall
    // returns it to falling, with the fall speed starting again from zero.
    m_isBallFall = false;
    // One hit per flight: the bird cannot strike again until a heading arms it.
    m_isMissBall = false;
    playSound(kSndBird, 1);
    m_missBall->stopAllActions();
    m_missBall->SetAni(m_missBallSide == 0 ? 12 : 14);
}

// --- the bonus balls ---

void HDGameLayer::MakeRandBonus(int count, int keep) {
    for (int i = 0; i < kBonusBalls; ++i) {
        // The ball at keep is not hidden, so one that has just popped can still show its
        // animation; -1 matches no ball and clears them all.
        if (i == keep || !m_bonusBalls[i]) continue;
        m_bonusBalls[i]->setVisible(false);
        m_bonusBalls[i]->SetIsLive(false);
    }
    int order[kBonusBalls] = {0, 1, 2, 3, 4, 5};
    // Shuffles the indices so that the first count entries are all different and no ball is picked
    // twice.
    for (int i = kBonusBalls - 1; i > 0; --i) std::swap(order[i], order[eng::Random::lrand48() % (i + 1)]);
    for (int i = 0; i < count && i < kBonusBalls; ++i) {
        HDBall* b = m_bonusBalls[order[i]];
        if (!b) continue;
        b->setVisible(true);
        b->SetIsLive(true);
        b->SetAni(15);
    }
}

bool HDGameLayer::CheckNoBonus() const {
    for (HDBall* b : m_bonusBalls)
        if (b && b->GetIsLive()) return false;
    return true;
}

void HDGameLayer::UpdateBonusBall() {
    if (!m_isBonusMode || !m_ball) return;
    for (int i = 0; i < kBonusBalls; ++i) {
        HDBall* b = m_bonusBalls[i];
        if (!b || !b->GetIsLive()) continue;
        if (!b->IsColCircleToCircle(m_ball->getPosition(), m_ball->getContentSize().width / 2)) continue;
        // Must be cleared before CheckNoBonus below, or the last ball would count itself as still
        // in play.
        b->SetIsLive(false);
        b->SetIsFall(false);
        b->SetAni(10);
        playSound(kSndPop, 1);
        if (m_bonusScoreLabel) m_bonusScoreLabel->setString(std::to_string(m_bonusScore));
        // A negative bonus is held at 0, since the cast to unsigned would turn it into a huge
        // score.
        m_score += static_cast<unsigned>(std::max(m_bonusScore, 0));
        if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
        if (m_bonusScoreNode.node) m_bonusScoreNode.node->setPosition(eng::Point(b->getPositionX(), b->getPositionY() + 80));
        m_bonusScoreNode.SetAni("Default Timeline", false);
        if (!CheckNoBonus()) continue;
        // Refilling waits until the last live ball is hit. Normally one ball follows, at a
        // different place from the one just popped. A pending fever bonus is spent instead, once,
        // on two balls at level 1 or 2 and three at level 3.
        if (!m_isFeverBonus) {
            int next = i;
            while (next == i) next = static_cast<int>(eng::Random::lrand48() % kBonusBalls);
            HDBall* n = m_bonusBalls[next];
            if (n) {
                n->SetIsLive(true);
                n->setVisible(true);
                n->SetIsFall(true);
                n->SetAni(15);
            }
        } else {
            m_isFeverBonus = false;
            const int level = GetFeverState();
            if (level == 1 || level == 2) MakeRandBonus(2, i);
            else if (level == 3) MakeRandBonus(3, i);
        }
    }
}
