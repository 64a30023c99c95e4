// The ladder game's touches, jumps, rung judgement, falls and the high ladder (see LDGameLayer.h).
#include "Classes/ladderZunk/LDGameLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/ladderZunk/LDBubble.h"
#include "Classes/ladderZunk/LDButton.h"
#include "Classes/ladderZunk/LDLadder.h"
#include "Classes/ladderZunk/LDPlayer.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"

#include <cstdio>

namespace {
constexpr float kJump = 0.1f;
constexpr float kFall = 0.5f;

eng::FiniteTimeAction* call(LDGameLayer* layer, void (LDGameLayer::*step)()) {
    return eng::CallFunc::create([layer, step] { (layer->*step)(); });
}
} // namespace

// m_isJumping holds from the touch until FinishMove, FinishMove_Algin or FinishMissAni; after a
// wing landing m_isFlying keeps the gate shut until the flight ends.
bool LDGameLayer::touchGateOpen() const {
    return !m_isJumping && !m_isFlying && !(m_player && m_player->GetIsDelay());
}

// True means the right half; a touch exactly on the middle counts as right.
bool LDGameLayer::CheckButton(const eng::Point& point) {
    return point.x >= eng::Director::getInstance()->getWinSize().width / 2;
}

void LDGameLayer::ccTouchEnded(eng::Touch*, eng::Event*) {
    if (m_buttons[0]) m_buttons[0]->SetImage(0);
    if (m_buttons[1]) m_buttons[1]->SetImage(2);
}

// Chooses the move from the rungs one and two ahead, read before anything shifts. An ordinary jump
// shifts the types at once and CheckCorrect then judges the rung now at the cat's slot; a fall
// shifts them only when the cat is back, and judges nothing. m_highJumpResult 0 means within
// reach.
bool LDGameLayer::CheckTouch(const eng::Point& point) {
    if (m_player) m_player->SetAni(LDPlayer::kJumpUp);
    m_isJumping = true;
    m_jumpMark.SetVisible(false);
    ResetPosition();
    const int i = m_nowLadderIndex;
    auto L = [this](int n) { return m_ladders[n]->getPosition(); };
    const int t1 = m_rungBubbles[i + 1]->GetBoubleType();
    const int t2 = m_rungBubbles[i + 2]->GetBoubleType();
    if (!CheckButton(point)) {
        if (m_buttons[0]) m_buttons[0]->SetImage(1);
        if (t1 == kHigh && m_highJumpResult == 0) {
            jumpOntoHigh(1, false);
        } else if (t1 == kHigh) {
            // Missing a high ladder one ahead moves two slots, so the cat comes back beyond it:
            // with the cat at slot 1, the rung from slot 3 arrives under it.
            fall(eng::Point(L(i + 1).x, -100), 160, &LDGameLayer::ObjectDoubleMove_Algin,
                 &LDGameLayer::ObjectDoubleDataUpdate, &LDGameLayer::FinishLadderMiss_Algin);
        } else if (!m_isOnHighLadder && i < 1) {
            // On the first jump the cat itself goes up to slot 1, so the types stay put and
            // CheckCorrect reads the new index.
            PlayerJump(false);
            CheckCorrect(false);
        } else if (!m_isOnHighLadder) {
            m_isSingleMoving = true;
            PlayerJump(true);
            ObjectMove();
            ObjectDataUpdate();
            CheckCorrect(false);
        } else {
            m_isLeavingHighLadder = true;
            m_isOnHighLadder = m_isRaisedLayout = false;
            if (m_highJumpResult == 0) {
                m_isSingleMoving = true;
                m_player->runAction(eng::Sequence::create(eng::JumpTo::create(kJump, L(i), 80, 1),
                                                          call(this, &LDGameLayer::FinishMove), nullptr));
                ObjectMove_Algin();
                ObjectDataUpdate();
                CheckCorrect(false);
            } else {
                fall(eng::Point(L(i + 1).x, -100), 160, &LDGameLayer::ObjectMove_Algin, &LDGameLayer::ObjectDataUpdate,
                     &LDGameLayer::FinishLadderMiss);
            }
        }
        return true;
    }
    if (m_buttons[1]) m_buttons[1]->SetImage(3);
    if (i < 1) {
        // From slot 0 the cat climbs one slot and the staircase slides one under it: the rung that
        // was at slot 2 comes to slot 1 and is judged there.
        PlayerDoubleJump(false);
        ObjectMove();
        ObjectDataUpdate();
        CheckCorrect(true);
    } else if (t2 == kHigh && m_highJumpResult == 0) {
        jumpOntoHigh(2, true);
    } else if (t2 == kHigh) {
        // After missing a high ladder two ahead, a one-slot move brings the cat back on the ladder
        // just before it, so the high one is still to be climbed.
        fall(eng::Point(L(i + 3).x, -100), 240, &LDGameLayer::ObjectMove, &LDGameLayer::ObjectDataUpdate,
             &LDGameLayer::FinishLadderMiss);
    } else if (t1 == kHigh && m_highJumpResult == 0) {
        // The right button does not skip a high ladder one ahead; the cat lands on it with a
        // one-slot move.
        jumpOntoHigh(1, true);
    } else if (t1 == kHigh) {
        m_isRaisedLayout = false;
        fall(eng::Point(L(i + 2).x, -100), 240, &LDGameLayer::ObjectDoubleMove_Algin,
             &LDGameLayer::ObjectDoubleDataUpdate, &LDGameLayer::FinishLadderMiss);
    } else if (!m_isOnHighLadder) {
        m_isDoubleMoving = true;
        m_player->stopAllActions();
        m_player->setPosition(L(i));
        m_isScrollDouble = true;
        m_player->runAction(eng::Sequence::create(eng::JumpTo::create(kJump, L(i), 150, 1),
                                                  call(this, &LDGameLayer::FinishMove), nullptr));
        ObjectDoubleMove();
        ObjectDoubleDataUpdate();
        CheckCorrect(true);
    } else {
        m_isLeavingHighLadder = true;
        m_isOnHighLadder = m_isRaisedLayout = false;
        if (m_highJumpResult == 1) {
            fall(eng::Point(L(i + 1).x, -100), 160, &LDGameLayer::ObjectMove_Algin, &LDGameLayer::ObjectDataUpdate,
                 &LDGameLayer::FinishLadderMiss);
        } else {
            m_isDoubleMoving = true;
            m_player->runAction(eng::Sequence::create(eng::JumpTo::create(kJump, L(i), 150, 1),
                                                      call(this, &LDGameLayer::FinishMove_Algin), nullptr));
            ObjectDoubleMove_Algin();
            ObjectDoubleDataUpdate();
            CheckCorrect(true);
        }
    }
    return true;
}

// The cat keeps its own slot's x, because the staircase slides under it. The types must shift
// before CheckCorrect, so that the high rung is at the cat's slot when judged.
void LDGameLayer::jumpOntoHigh(int ahead, bool twoStep) {
    const int i = m_nowLadderIndex;
    const eng::Point to(m_ladders[i]->getPositionX(), m_ladders[i + ahead]->getPositionY() + m_highLadderRise);
    // Two ladders ahead is a two-slot move; one ahead a one-slot move, whichever button.
    const bool two = ahead == 2;
    (two ? m_isDoubleMoving : m_isSingleMoving) = true;
    m_player->runAction(eng::Sequence::create(eng::JumpTo::create(kJump, to, two ? 150.0f : 80.0f, 1),
                                              call(this, &LDGameLayer::FinishMoveOnLadder), nullptr));
    if (two) {
        ObjectDoubleMove();
        ObjectDoubleDataUpdate();
    } else {
        ObjectMove();
        ObjectDataUpdate();
    }
    CheckCorrect(twoStep);
}

void LDGameLayer::PlayerJump(bool inPlace) {
    m_player->stopAllActions();
    m_player->setPosition(m_ladders[m_nowLadderIndex]->getPosition());
    // Either the index goes up and the target is the next ladder, or it stays and the cat hops on
    // the spot while the caller slides the staircase.
    if (!inPlace) ++m_nowLadderIndex;
    else m_isScrollSingle = true;
    m_player->runAction(eng::Sequence::create(eng::JumpTo::create(kJump, m_ladders[m_nowLadderIndex]->getPosition(), 80, 1),
                                              call(this, &LDGameLayer::FinishMove), nullptr));
}

void LDGameLayer::PlayerDoubleJump(bool inPlace) {
    if (inPlace) return;
    m_player->stopAllActions();
    m_player->setPosition(m_ladders[m_nowLadderIndex]->getPosition());
    ++m_nowLadderIndex;
    m_isScrollDouble = true;
    m_player->runAction(eng::Sequence::create(
        eng::JumpTo::create(kJump, m_ladders[m_nowLadderIndex]->getPosition(), 150, 1),
        call(this, &LDGameLayer::FinishMove), nullptr));
}

// Runs a missed jump as one sequence of about a second. The update must precede finish, which
// empties the rung that has just come to the cat's slot, and FinishMissAni comes last because it
// reopens touches.
void LDGameLayer::fall(const eng::Point& point, float arc, void (LDGameLayer::*move)(), void (LDGameLayer::*update)(),
                       void (LDGameLayer::*finish)()) {
    m_isFalling = true;
    playSound(kSndFallDown, 1);
    m_fallPoint = point;
    const eng::Point back = m_ladders[m_nowLadderIndex]->getPosition();
    m_player->stopAllActions();
    m_player->runAction(eng::Sequence::create(eng::JumpTo::create(kFall, point, arc, 1),
                                              call(this, &LDGameLayer::Falling), call(this, move),
                                              eng::JumpTo::create(kFall, back, 350, 1), call(this, update),
                                              call(this, finish), call(this, &LDGameLayer::FinishMissAni), nullptr));
}

// --- the landing ---

void LDGameLayer::CheckCorrect(bool) {
    // The rung's type is replaced before its effect runs, so one rung cannot pay twice. Types
    // without a case, such as kEmpty and kHighTaken, neither score nor break the combo.
    const int i = m_nowLadderIndex;
    LDBubble* rung = m_rungBubbles[i];
    switch (rung->GetBoubleType()) {
    case kColour: rung->SetBoubleType(kEmpty); Correct(); break;
    // Marked kHighTaken instead of kEmpty, so HighLadderStep still finds the ladder and keeps it
    // bobbing under the cat.
    case kHigh: rung->SetBoubleType(kHighTaken); Correct(); break;
    case kTrap: rung->SetBoubleType(kEmpty); Miss(); break;
    case kBonus: {
        sCCBINode& burst = m_bonusEffects[m_bonusEffectIndex];
        if (burst.node) burst.node->setPosition(rung->getPosition());
        burst.SetAni("touch", false);
        if (++m_bonusEffectIndex > 4) m_bonusEffectIndex = 0;
        rung->SetBoubleType(kEmpty);
        rung->setVisible(false);
        CorrectBonusBubble();
        break;
    }
    case kRainbow:
        rung->SetBoubleType(kEmpty);
        Correct();
        m_alignRainbow.SetVisible(true);
        m_alignRainbow.SetAni("eff_rainbow copy", false);
        playSound(kSndRainbow, 1);
        // Five bonus bubbles are owed and each rung turned pays off one. Landing at slot 1 with
        // two traps among slots 2 to 7 turns four and leaves one owed.
        m_rainbowBonusLeft = 5;
        for (int j = i + 1; j < kSlots; ++j) {
            const int t = m_rungBubbles[j]->GetBoubleType();
            if (t == kTrap || t == kWing) continue;
            m_rungBubbles[j]->SetBoubleType(kTurning);
            --m_rainbowBonusLeft;
        }
        // Six or seven rungs above may take more than the five owed; none is owed then.
        if (m_rainbowBonusLeft < 0) m_rainbowBonusLeft = 0;
        break;
    case kWing:
        rung->SetBoubleType(kEmpty);
        // Must be set at the touch: FinishMove clears m_isJumping at the landing, which would
        // otherwise open the touch gate during the flight.
        m_isFlying = true;
        playSound(kSndBonusStar, 1);
        Fly();
        break;
    default: break;
    }
}

// Counts coloured, high and rainbow landings. The tenth sets the count back to 0 and puts a bonus
// bubble on the top slot; a wing or high ladder there stays, and that bonus lapses.
void LDGameLayer::Correct() {
    if (++m_correctCount > 9) {
        m_correctCount = 0;
        const int top = m_rungBubbles[kSlots - 1]->GetBoubleType();
        if (top != kWing && top != kHigh) setRung(kSlots - 1, kBonus);
    }
    AddCombo(noHit());
}

// Adds the value to the score directly: a bonus rung neither raises the combo nor counts toward
// the ten of Correct.
void LDGameLayer::CorrectBonusBubble() {
    const int value = m_bonusValue[0];
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    if (m_bonusScoreLabel) m_bonusScoreLabel->setString(text);
    m_score += static_cast<unsigned>(value);
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, false);
    if (m_bonusScore.node && m_player) m_bonusScore.node->setPosition(m_player->getPosition() + eng::Point(0, 180));
    m_bonusScore.SetVisible(true);
    m_bonusScore.SetAni("touch", false);
    playSound(kSndBonusStar, 1);
}

// The flag is up only during resetCombo, so code reached from there can tell a trap from a fall,
// which makes the same call with the flag down.
void LDGameLayer::Miss() {
    m_trapMiss = true;
    resetCombo();
    m_trapMiss = false;
}

void LDGameLayer::Falling() {
    if (m_dustEffect.node) m_dustEffect.node->setPosition(m_fallPoint + eng::Point(0, 200));
    m_dustEffect.SetAni("eff_dust", false);
    // A shield takes the fall as it takes a trap; without one the combo and the fever break.
    resetCombo();
}

// --- end-of-move callbacks ---

void LDGameLayer::bounce(int i) {
    // Idle and bounce sequences alternate, so colour 0, 1 or 2 gives sequence 1, 3 or 5.
    m_ladders[i]->SetAni(m_ladders[i]->GetColorType() * 2 + 1);
}

void LDGameLayer::landingPuff(int i) {
    static const char* const kPuffs[] = {"cloud_nor", "cloud_dark", "cloud_dark copy"};
    if (m_landCloud.node && m_player) m_landCloud.node->setPosition(m_player->getPosition());
    const int colour = m_ladders[i]->GetColorType();
    m_landCloud.SetAni(kPuffs[colour >= 0 && colour < 3 ? colour : 0], false);
}

void LDGameLayer::FinishMove() {
    const int i = m_nowLadderIndex;
    m_isJumping = false;
    ResetPosition();
    m_isScrollSingle = m_isScrollDouble = m_isSingleMoving = m_isDoubleMoving = false;
    if (m_player) {
        // Placed after ResetPosition, so the cat stands where its ladder has ended up.
        m_player->setPosition(m_ladders[i]->getPosition());
        const int last = m_player->GetAniState();
        if (last != LDPlayer::kMiss && last != LDPlayer::kFly) m_player->SetAni(LDPlayer::kNor);
    }
    landingPuff(i);
    bounce(i);
    // -1 drops the verdict on the old layout; HighLadderStep writes 0 or 1 again once it judges a
    // high ladder near the cat.
    m_highJumpResult = -1;
}

// The flag goes up at the landing, not at the touch: while it is set HighLadderStep dictates the
// cat's height, which would spoil the jump's arc.
void LDGameLayer::FinishMoveOnLadder() {
    m_isOnHighLadder = true;
    FinishMove();
}

void LDGameLayer::FinishMove_Algin() {
    m_isJumping = m_isRaisedLayout = false;
    ResetPosition();
    m_isScrollSingle = m_isScrollDouble = m_isSingleMoving = m_isDoubleMoving = false;
    if (m_player) {
        const int last = m_player->GetAniState();
        if (last != LDPlayer::kMiss && last != LDPlayer::kFly) m_player->SetAni(LDPlayer::kNor);
    }
    bounce(m_nowLadderIndex);
    m_highJumpResult = -1;
}

// The rung the cat comes back to is emptied unjudged, so it neither pays nor acts as a trap.
// Touches stay closed until FinishMissAni.
void LDGameLayer::FinishLadderMiss() {
    m_rungBubbles[m_nowLadderIndex]->SetBoubleType(kEmpty);
    ResetPosition();
    m_isScrollSingle = m_isScrollDouble = m_isSingleMoving = m_isDoubleMoving = false;
    bounce(m_nowLadderIndex);
    m_highJumpResult = -1;
}

void LDGameLayer::FinishLadderMiss_Algin() {
    m_isRaisedLayout = false;
    FinishLadderMiss();
}

void LDGameLayer::FinishMissAni() {
    m_isJumping = m_isFalling = false;
    if (m_player) m_player->setPosition(m_ladders[m_nowLadderIndex]->getPosition());
}

// --- the high ladder ---

void LDGameLayer::HighLadderStep() {
    int k = -1;
    // The search stops at 5 because the offset below can add 2, and slot 7 is the last.
    for (int n = 0; n <= 5; ++n) {
        const int t = m_rungBubbles[n]->GetBoubleType();
        if (t == kHigh || t == kHighTaken) {
            k = n;
            break;
        }
    }
    if (k < 0) return;
    // During a jump the types have already shifted while the ladder nodes have not, so the node
    // lies further up: type slot 1 in a two-slot move means node 3. A fall needs no offset, as its
    // types shift only at the end.
    const int s = m_isSingleMoving ? k + 1 : m_isDoubleMoving ? k + 2 : k;
    // Slot 0 has no ladder before it: its own base height is the reference there.
    const float reference = s > 0 ? m_ladders[s - 1]->getPositionY() : ladderBase(0).y;
    m_ladders[s]->setPosition(eng::Point(m_ladders[s]->getPositionX(), reference + m_highLadderRise));
    m_rungBubbles[s]->setPosition(eng::Point(m_rungBubbles[s]->getPositionX(), m_ladders[s]->getPositionY() + 20));
    // From the initial 150, in steps of 4, the rise turns at -2 and at 202, the first values past
    // 0 and 200.
    if (!m_isRising) {
        m_highLadderRise -= 4;
        if (m_highLadderRise < 0) m_isRising = true;
    } else {
        m_highLadderRise += 4;
        if (m_highLadderRise > 200) m_isRising = false;
    }
    if (m_isOnHighLadder && m_player) m_player->setPositionY(m_ladders[s]->getPositionY());
    if (m_isSingleMoving || m_isDoubleMoving || m_isFalling) return;
    const int i = m_nowLadderIndex;
    const int d = s - i;
    auto Y = [this](int n) { return m_ladders[n]->getPositionY(); };
    bool out;
    // The ladder's y already holds the rise from before this step, so both rises count: 86 falling
    // to 82 gives 168, in reach; 90 to 86 gives 176, out. With d 0 the cat stands on the ladder,
    // and the next one is out of reach when this one hangs too low.
    if (d == 2) out = Y(i + 2) + m_highLadderRise - Y(i + 1) > 170;
    else if (d == 1) out = Y(i + 1) + m_highLadderRise - Y(i) > 170;
    else if (d == 0) out = Y(i + 1) - (Y(i) + m_highLadderRise) > 68;
    else return;
    if (out) {
        m_highJumpResult = 1;
        m_jumpMark.SetVisible(false);
        return;
    }
    m_highJumpResult = 0;
    if (m_jumpMark.node) m_jumpMark.node->setPosition(m_rungBubbles[s]->getPosition() + eng::Point(0, d == 0 ? 120.0f : 80.0f));
    m_jumpMark.SetVisible(true);
}
