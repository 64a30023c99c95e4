// The river-crossing game's cats: the tap, the steps, the crossing, the misses and the hint (see
// CRGameLayer.h).
#include "Classes/crossZunk/CRGameLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/crossZunk/CRButton.h"
#include "Classes/crossZunk/CRCat.h"
#include "Classes/crossZunk/CRFlyCat.h"

#include "engine/actions/Actions.h"
#include "engine/platform/Random.h"

#include <memory>

namespace {


// The duration is kJump whatever the distance, so a long jump moves faster than a short one and
// jumps started together end together.
eng::FiniteTimeAction* jumpTo(const eng::Point& to) { return eng::MoveTo::create(CRGameLayer::kJump, to); }
} // namespace

int CRGameLayer::jumperColour() const { return (m_curLine == 0 ? m_bankCat : m_ridingCat)->GetCatType(); }

// --- the tap ---

bool CRGameLayer::CheckTouch(const eng::Point& point) {
    CheckNomalTouch(point);
    return true;
}

// Tests the tap against the logs of the current line only. Both colours are read before the loop,
// and a hit returns at once: Correct raises m_curLine, so a loop that went on would try the same
// tap on the next line as well.
void CRGameLayer::CheckNomalTouch(const eng::Point& point) {
    const int bank = m_bankCat->GetCatType();
    const int riding = m_ridingCat->GetCatType();
    for (int line = 0; line < kLines; ++line) {
        for (int slot = 0; slot < kSlots; ++slot) {
            CRButton* log = m_buttons[slot][line];
            if (line != m_curLine || !log->IsTouchIn(point, m_curLine, bank, riding)) continue;
            if (log->GetButtonType() == jumperColour()) {
                Correct(slot, line);
                return;
            }
            if (m_combo > 0) {
                Miss(slot, line);
                return;
            }
            // Without a combo a wrong log costs nothing, and a right one under the same tap still counts.
        }
    }
}

// --- steps ---

void CRGameLayer::slideQueue() {
    // The bank cat takes over the colour and place of the next cat, then jumps to where the bank
    // cat stood, so to the eye the queue moves up by one. The colour must be copied before the
    // next cat gets its new one below.
    const eng::Point p = m_bankCat->getPosition();
    m_bankCat->SetCatType(m_nextCat->GetCatType());
    m_bankCat->setPosition(m_nextCatPos);
    m_bankCat->SetAni(CRCat::idleSequence(m_bankCat->GetCatType()));
    m_bankCat->runAction(jumpTo(p));
    // lrand48 gives no negative number, so the remainder is a colour from 0 to 2.
    const int colour = static_cast<int>(eng::Random::lrand48() % 3);
    const eng::Point q = m_nextCat->getPosition();
    // The newcomer starts 100 above the queue place and jumps down to where the next cat stood.
    m_nextCat->setPosition(eng::Point(m_nextCatPos.x, m_nextCatPos.y + 100));
    m_nextCat->SetCatType(colour);
    m_nextCat->SetAni(CRCat::idleSequence(colour));
    m_nextCat->runAction(jumpTo(q));
}

// Used after a miss on the bank: the slide overwrites the missed cat's colour, so that cat leaves
// the queue without crossing.
void CRGameLayer::MoveNextCat() { slideQueue(); }

void CRGameLayer::Correct(int slot, int line) {
    // Stays false while the cat is in the air; StayPosition sets it again on landing.
    m_catOnLog = false;
    CRButton* target = m_buttons[slot][line];
    const bool fromBank = m_curLine == 0;
    if (fromBank) {
        m_ridingCat->stopAllActions();
        m_ridingCat->setVisible(true);
        // The rider must take the bank cat's colour before slideQueue, further down, gives the
        // bank cat another one.
        m_ridingCat->SetCatType(m_bankCat->GetCatType());
        m_ridingCat->setPosition(m_bankCatPos);
        m_ridingCat->SetAni(CRCat::jumpSequence(m_ridingCat->GetCatType()));
    } else {
        // Must run while m_standSlot and m_standLine still name the log being left; they are moved
        // to the target only after the jump has started.
        ButtonUp();
        m_ridingCat->setPosition(m_buttons[m_standSlot][m_standLine]->getPosition());
        m_ridingCat->stopAllActions();
        m_ridingCat->SetAni(CRCat::jumpSequence(m_ridingCat->GetCatType()));
    }
    if (m_curLine < 3) {
        m_jumpTarget = eng::Point(static_cast<float>(slot), static_cast<float>(line));
        m_ridingCat->runAction(eng::Sequence::createWithTwoActions(
            jumpTo(target->getPosition()),
            eng::CallFuncND::create(this, static_cast<eng::SEL_CallFuncND>(&CRGameLayer::StayPosition), &m_jumpTarget)));
        m_standSlot = slot;
        m_standLine = line;
        if (fromBank) slideQueue();
    } else {
        // The record belongs to the arrival's callback: an arrival cut short by the next cat's
        // jump frees it with the action.
        auto record = std::make_shared<sCrossData>();
        // The values are copied now, since the riding cat may have another colour by the time the
        // callback reads them.
        record->pos = target->getPosition();
        record->catType = m_ridingCat->GetCatType();
        record->slot = slot;
        record->line = line;
        // On the static board the cat hops on and out below the screen. CrossRiver is not called,
        // so these crossings do not add to m_crossedCount.
        if (m_staticBoard) {
            m_ridingCat->runAction(eng::Sequence::createWithTwoActions(
                jumpTo(target->getPosition()), jumpTo(eng::Point(kWidth / 2, -100))));
        } else {
            // The raw pointer stays valid because the lambda holds a share of the record for as
            // long as the action keeps the lambda.
            sCrossData* data = record.get();
            m_ridingCat->runAction(eng::Sequence::createWithTwoActions(
                jumpTo(target->getPosition()),
                eng::CallFuncND::create([this, record](eng::Node* node, void* d) { CrossRiver(node, d); }, data)));
        }
    }

    // fromBank was taken at the top. With no static crossing finished the label is count_appear_2,
    // after one count_appear_1, after two count_disappear_1.
    if (m_staticBoard && fromBank) {
        m_catCountNode.SetVisible(true);
        static const char* const kCounts[] = {"count_appear_2", "count_appear_1", "count_disappear_1"};
        if (m_staticCrossed >= 0 && m_staticCrossed <= 2) m_catCountNode.SetAni(kCounts[m_staticCrossed], false);
    }
    // Must come before the line advances: the hint lies on the line just played.
    clearHint(m_curLine);
    m_hintTimer = 0;
    m_hintShown = false;
    // Past the last line the next jumper starts from the bank again. The third finished crossing
    // also ends the static board and puts the queue back in its places.
    if (++m_curLine >= kLines) {
        m_curLine = 0;
        if (m_staticBoard && ++m_staticCrossed >= 3) {
            m_staticBoard = false;
            m_catCountNode.SetVisible(false);
            m_staticCrossed = 0;
            m_nextCat->setPosition(m_nextCatPos);
            m_bankCat->setPosition(m_bankCatPos);
        }
    }
    // Read after the line and the queue have moved on: after a jump from the bank it gives the
    // rider's colour, after the last line that of the new bank cat.
    m_activeCatType = jumperColour();
    AddCombo(slot, line);
}

void CRGameLayer::StayPosition(eng::Node*, void* data) {
    const auto* target = static_cast<const eng::Point*>(data);
    const int slot = static_cast<int>(target->x);
    const int line = static_cast<int>(target->y);
    // A jump a miss cut short lands after the game has gone back to the bank: nothing to stand on.
    if (line + 1 != m_curLine || slot < 0 || slot >= kSlots) return;
    m_catOnLog = true;
    // Puts the queue exactly on its places, whatever the slide's jumps have reached.
    m_bankCat->setPosition(m_bankCatPos);
    m_nextCat->setPosition(m_nextCatPos);
    CRButton* log = m_buttons[slot][line];
    log->SetAni(CRButton::touchSequence(log->GetButtonType()));
}

void CRGameLayer::ButtonUp() {
    CRButton* log = m_buttons[m_standSlot][m_standLine];
    log->stopAllActions();
    const int colour = log->GetButtonType();
    log->SetAni(eng::Random::lrand48() % 2 == 0 ? CRButton::waveLeftSequence(colour) : CRButton::waveRightSequence(colour));
}

// Swaps the riding cat for flying cat number m_crossedCount at the same spot and sends it to its
// home. The count goes up in CheckAllCross, when that cat arrives, not here.
void CRGameLayer::CrossRiver(eng::Node*, void* data) {
    const auto* record = static_cast<const sCrossData*>(data);
    if (!record || m_crossedCount < 0 || m_crossedCount >= kFlyCats) return;
    const int i = m_crossedCount;
    CRFlyCat* cat = flyCat(i);
    cat->stopAllActions();
    cat->setPosition(record->pos);
    cat->SetCatType(record->catType);
    cat->SetAni(CRFlyCat::reachSequence(record->catType));
    cat->setVisible(true);
    m_ridingCat->stopAllActions();
    m_ridingCat->setVisible(false);
    if (record->slot >= 0 && record->slot < kSlots && record->line >= 0 && record->line < kLines) {
        CRButton* log = m_buttons[record->slot][record->line];
        log->SetAni(CRButton::touchSequence(log->GetButtonType()));
    }
    cat->runAction(eng::Sequence::createWithTwoActions(
        jumpTo(flyCatHome(i)), eng::CallFunc::create(this, static_cast<eng::SEL_CallFunc>(&CRGameLayer::CheckAllCross))));
}

// Does nothing more until kFlyCats cats have arrived; then it starts the flight and sets the count
// to 0 for the next group.
void CRGameLayer::CheckAllCross() {
    if (++m_crossedCount < kFlyCats) return;
    playSound(kSndBonus, 1);
    for (int i = 0; i < kFlyCats; ++i) flyCat(i)->SetAni(CRFlyCat::flySequence(flyCat(i)->GetCatType()));
    MakeFastestWay();
    m_crossedCount = 0;
    // The next cat gets the bank cat's colour, so the following slide brings that same colour to
    // the bank once more.
    m_nextCat->SetCatType(m_bankCat->GetCatType());
    m_nextCat->SetAni(CRCat::idleSequence(m_nextCat->GetCatType()));
    m_nextCat->setPosition(m_nextCatPos);
    m_bankCat->setPosition(m_bankCatPos);
    m_ridingCat->setVisible(false);
}

// --- misses ---

void CRGameLayer::Miss(int, int) {
    if (m_curLine == 0) {
        // Cleared before the miss animation starts, or MissAniUpdate could take the end of an
        // earlier animation for the end of this one.
        m_bankCat->SetAniFinish(false);
        m_bankCat->stopAllActions();
        m_bankCat->setPosition(m_bankCatPos);
        m_bankCat->SetAni(CRCat::missSequence(m_bankCat->GetCatType()));
        m_bankMissPending = true;
        // Taps stay locked until MissAniUpdate has brought up the next cat, whose colour already
        // counts as the active one.
        m_touchLocked = true;
        m_activeCatType = m_nextCat->GetCatType();
    } else {
        m_ridingCat->SetAniFinish(false);
        m_ridingCat->SetAni(CRCat::missSequence(m_ridingCat->GetCatType()));
        m_ridingMissPending = true;
        m_activeCatType = m_bankCat->GetCatType();
    }
    resetCombo();
}

// Takes the rider away without a miss animation. Clearing the pending flag keeps MissAniUpdate
// from acting on it later.
void CRGameLayer::dropRidingCat() {
    m_ridingCat->setVisible(false);
    m_ridingMissPending = false;
    m_activeCatType = m_bankCat->GetCatType();
    MissNoCount();
}

void CRGameLayer::MissNoCount() {
    m_hintShown = false;
    for (int line = 0; line < kLines; ++line)
        for (int slot = 0; slot < kSlots; ++slot) {
            CRButton* log = m_buttons[slot][line];
            if (log->GetButtonType() == m_hintType) log->SetAni(CRButton::idleSequence(m_hintType));
        }
    m_bankCat->setPosition(m_bankCatPos);
    m_nextCat->setPosition(m_nextCatPos);
    if (m_scoreFont) m_scoreFont->setVisible(false);
    m_catOnLog = false;
    // With m_curLine at 0, StayPosition turns away a late landing, because line + 1 is at least 1.
    m_curLine = m_standSlot = m_standLine = 0;
    m_feverFull = false;
    m_feverDrainTime = 0;
    for (int i = 0; i < kFlyCats; ++i)
        if (m_flyCats[i]) m_flyCats[i]->setPosition(flyCatHome(i));
}

void CRGameLayer::MissAniUpdate() {
    if (m_ridingMissPending && m_ridingCat->GetAniFinish()) {
        m_ridingCat->setVisible(false);
        m_ridingMissPending = false;
    }
    if (m_bankMissPending && m_bankCat->GetAniFinish()) {
        m_bankMissPending = false;
        // The queue moves before the lock opens, so the first tap let through is judged by the new
        // cat's colour.
        MoveNextCat();
        m_touchLocked = false;
    }
}

// --- the hint ---

void CRGameLayer::showHint() {
    m_hintShown = true;
    // Remembered apart from m_activeCatType, which a miss can change before the hinted logs are
    // set back to idle.
    m_hintType = m_activeCatType;
    playSound(kSndHint, 1);
    for (int slot = 0; slot < kSlots; ++slot) {
        CRButton* log = m_buttons[slot][m_curLine];
        if (log->GetButtonType() == m_activeCatType) log->SetAni(CRButton::hintSequence(m_activeCatType));
    }
}

void CRGameLayer::clearHint(int line) {
    for (int slot = 0; slot < kSlots; ++slot) {
        CRButton* log = m_buttons[slot][line];
        if (log->GetButtonType() == m_hintType) log->SetAni(CRButton::idleSequence(m_hintType));
    }
}
