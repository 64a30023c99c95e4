// The ladder game's wing item and flight (see LDGameLayer.h).
#include "Classes/ladderZunk/LDGameLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/ladderZunk/LDBubble.h"
#include "Classes/ladderZunk/LDLadder.h"
#include "Classes/ladderZunk/LDPlayer.h"

#include "engine/actions/Actions.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Random.h"

#include <cstdio>
#include <vector>

namespace {
constexpr float kStep = 0.1f;
constexpr int kFlightSlots = 10;

// The layer is captured as a bare pointer, so it must outlive any sequence that holds the step.
eng::FiniteTimeAction* call(LDGameLayer* layer, void (LDGameLayer::*step)()) {
    return eng::CallFunc::create([layer, step] { (layer->*step)(); });
}
} // namespace

// Puts the wing on slot 1 and colours flight bubbles 1 to 7, so m_bonusRunCount is 7 on return,
// three short of the ten slots a flight pays.
void LDGameLayer::useGameItem() {
    setRung(1, kWing);
    m_isBonusRun = true;
    m_bonusRunCount = 0;
    for (int k = 1; k < kSlots; ++k) {
        m_flyBubbles[k]->SetBoubleType(kColour);
        ++m_bonusRunCount;
    }
    ResetPosition();
}

// Queues the whole flight as one sequence on the cat. FlyCorrect runs once before the loop and
// nine times in it, ten payments in all, and each ObjectMove is followed by its ObjectDataUpdate,
// the last one after the loop.
void LDGameLayer::Fly() {
    if (!m_player) return;
    const eng::Point at = m_ladders[m_nowLadderIndex]->getPosition();
    // The first delay lasts as long as a jump, so the jump that reached the wing can end before
    // the cat rises.
    std::vector<eng::FiniteTimeAction*> steps = {
        eng::DelayTime::create(kStep),
        call(this, &LDGameLayer::FlyAni),
        call(this, &LDGameLayer::FlyCorrect),
        call(this, &LDGameLayer::FlyCorrectSound),
        eng::MoveTo::create(kStep, at + eng::Point(0, 180)),
        eng::DelayTime::create(kStep),
        call(this, &LDGameLayer::ObjectMove),
        eng::DelayTime::create(kStep)};
    for (int n = 1; n < kFlightSlots; ++n) {
        steps.push_back(call(this, &LDGameLayer::ObjectDataUpdate));
        steps.push_back(call(this, &LDGameLayer::FlyCorrect));
        steps.push_back(call(this, &LDGameLayer::ResetPosition));
        steps.push_back(call(this, &LDGameLayer::ObjectMove));
        steps.push_back(eng::DelayTime::create(kStep));
    }
    steps.push_back(call(this, &LDGameLayer::ObjectDataUpdate));
    steps.push_back(call(this, &LDGameLayer::FlyEndAni));
    steps.push_back(eng::MoveTo::create(kStep, at));
    steps.push_back(call(this, &LDGameLayer::FlyFinishAni));
    steps.push_back(call(this, &LDGameLayer::ResetPosition));
    m_player->runAction(eng::Sequence::create(steps));
}

void LDGameLayer::FlyAni() {
    if (m_flyEffect.node) m_flyEffect.node->setPosition(m_player->getPosition() + eng::Point(0, 180));
    m_flyEffect.SetVisible(true);
    m_flyEffect.SetAni("touch", false);
    m_player->SetAni(LDPlayer::kFly);
}

// Pays straight into m_score without AddCombo, so a flight slot adds nothing to the combo.
void LDGameLayer::FlyCorrect() {
    LDBubble* fly = m_flyBubbles[m_nowLadderIndex];
    fly->SetBoubleType(kEmpty);
    fly->setVisible(false);
    // The cursor is shared with the bonus rungs and wraps from 4 to 0 for the five bursts.
    if (++m_bonusEffectIndex > 4) m_bonusEffectIndex = 0;
    const int value = m_bonusValue[1];
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    if (m_bonusScoreLabel) m_bonusScoreLabel->setString(text);
    m_score += static_cast<unsigned>(value);
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, false);
    if (m_bonusScore.node && m_player) m_bonusScore.node->setPosition(m_player->getPosition() + eng::Point(100, 0));
    m_bonusScore.SetVisible(true);
    m_bonusScore.SetAni("touch", false);
}

// Queued once per flight, at the first slot; the nine later slots are silent here.
void LDGameLayer::FlyCorrectSound() {
    playSound(eng::Random::lrand48() % 2 == 0 ? kSndGoodJump01 : kSndGoodJump03, 1);
    playSound(kSndBonusFly, 1);
}

void LDGameLayer::FlyEndAni() { m_player->SetAni(LDPlayer::kJumpDown); }

void LDGameLayer::FlyFinishAni() {
    m_player->SetAni(LDPlayer::kNor);
    // From here touchGateOpen no longer holds touches back for the flight.
    m_isFlying = false;
    m_flyEffect.SetVisible(false);
}
