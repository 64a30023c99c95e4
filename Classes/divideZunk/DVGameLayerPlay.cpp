// The garbage-sorting game's play: touches, answers, the bonus item and the pattern feed (see
// DVGameLayer.h).
#include "Classes/divideZunk/DVGameLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/divideZunk/DVButton.h"
#include "Classes/divideZunk/DVCat.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/director/Director.h"

#include <algorithm>
#include <string>

namespace {
// The throw of one half of a double, by its type, side and tap; a case the pattern file cannot
// hold takes the single throw of the type.
int doubleThrow(int type, bool left, bool second) {
    // The first throw of yellow goes by the centre sequence, the second by its side: for a red and
    // yellow double with yellow touched last, type 2 on the right gives "yellow_right". Red on the
    // left and blue on the right have a sequence of their own, whichever tap it is.
    if (type == 1 && left) return DVCat::kAniRedRight;
    if (type == 3 && !left) return DVCat::kAniBlueRight;
    if (type == 2) return !second ? DVCat::kAniYellowCenter : left ? DVCat::kAniYellowLeft : DVCat::kAniYellowRight;
    return DVCat::throwSequence(type);
}

void show(DVCat* cat, bool on) {
    if (cat) cat->setVisible(on);
}
} // namespace

// --- touches ---

int DVGameLayer::GetTouch(const eng::Point& point) {
    // At a width of 480 the limits are 160 and 320, and a touch exactly on a limit counts for the
    // bin to its left: 160 gives 0 and 320 gives 1.
    const float w = eng::Director::getInstance()->getWinSize().width;
    const int third = static_cast<int>(w / 3);
    const int twoThirds = static_cast<int>(w * 2 / 3);
    if (point.x <= third) return 0;
    if (point.x <= twoThirds) return 1;
    return 2;
}

bool DVGameLayer::CheckTouch(const eng::Point& point) {
    const int b = GetTouch(point);
    m_bins[b]->SetAni(DVButton::kAniTouched);
    // Has to be asked before CheckAnswer, since no bin matches the bonus type and the touch would
    // count as a miss.
    if (frontType() == DVPatternMaker::kBonus) {
        UseBonusItem();
        // Together with m_fastBonus this closes touchGateOpen until UpdateTimer has run the last
        // fast step.
        m_bonusUsing = true;
        show(m_moveGabege[0], false);
        show(m_moveGabegeRight[0], false);
        feedBonusUsed();
    } else if (CheckAnswer(b + 1)) {
        if (m_doubleTouch) {
            // CheckAnswer has just set the flag of the touched half, so both being set means this
            // touch completed the double.
            if (m_leftTouch && m_rightTouch) {
                DoubleCorrect(b + 1);
                m_bins[b]->SetAni(DVButton::kAniRight);
                // The flags describe one front garbage, and DoubleCorrect has already brought the
                // next one forward.
                clearAnswerFlags();
            } else {
                OnceCorrect(b + 1);
                m_bins[b]->SetAni(DVButton::kAniRight);
                m_onceCorrect = true;
            }
        } else {
            Correct(b);
            CorrectPaticle(false);
            m_bins[b]->SetAni(DVButton::kAniRight);
            clearAnswerFlags();
        }
    } else if (m_combo > 0 && !m_missed) {
        Miss(b);
        m_bins[b]->SetAni(DVButton::kAniWrong);
        // Further wrong touches on the same garbage only play the miss sequence, until a completed
        // answer clears the flag.
        m_missed = true;
    } else {
        MissAni();
    }
    return true;
}

bool DVGameLayer::CheckAnswer(int type) {
    const int first = frontType();
    const int second = frontSecondType();
    if (second == 0) return type == first;
    bool* answered;
    // The halves are matched by type, not by touch order: on a red and blue double, bin type 3
    // sets the right flag and type 1 the left.
    if (type == first) answered = &m_leftTouch;
    else if (type == second) answered = &m_rightTouch;
    else return false;
    // A half that was already thrown cannot be answered again; the touch is refused and the flags
    // stay as they were.
    if (*answered) {
        MissAni();
        return false;
    }
    *answered = true;
    m_doubleTouch = true;
    return true;
}

void DVGameLayer::clearAnswerFlags() {
    m_leftTouch = m_rightTouch = m_doubleTouch = m_onceCorrect = m_missed = false;
}

// --- answers ---

void DVGameLayer::Correct(int) {
    show(m_moveGabege[0], false);
    show(m_moveGabegeRight[0], false);
    // Read before ChangeGabege puts the next garbage in the front slot, or the wrong piece would
    // be thrown.
    const int type = frontType();
    advanceAnimation();
    show(m_gabege[0], false);
    throwPiece(DVCat::throwSequence(type));
    AddCombo(1);
    ChangeGabege();
}

void DVGameLayer::OnceCorrect(int type) {
    const bool left = type == frontType();
    // Only the answered half leaves. The pile does not advance here, as the other half still waits
    // at the front.
    DVCat* piece = left ? m_moveGabege[m_advanced ? 1 : 0] : m_moveGabegeRight[m_advanced ? 1 : 0];
    piece->stopAllActions();
    piece->setVisible(false);
    CorrectPaticle(!left);
    throwPiece(doubleThrow(type, left, false));
    // Points show on label 0 for a left half and 2 for a right one; Correct uses label 1 for a
    // single garbage.
    AddCombo(left ? 0 : 2);
}

void DVGameLayer::DoubleCorrect(int type) {
    const bool left = type == frontType();
    show(m_moveGabege[0], false);
    show(m_moveGabegeRight[0], false);
    show(m_moveGabege[1], true);
    show(m_moveGabegeRight[1], true);
    advanceAnimation();
    show(m_gabege[0], false);
    if (!left) show(m_gabegeRight[0], false);
    CorrectPaticle(!left);
    throwPiece(doubleThrow(type, left, true));
    AddCombo(left ? 0 : 2);
    ChangeGabege();
}

void DVGameLayer::Miss(int) {
    resetCombo();
    if (m_gameState == DV_GAME_STATE_OVER) return;   // the miss came after time-up and ended the round
    feedMiss();
    MissAni();
}

// --- the bonus item ---

void DVGameLayer::useGameItem() {
    // The front garbage becomes the bonus item, which is never double.
    m_gabege[0]->SetGabegeType(DVPatternMaker::kBonus);
    m_gabege[0]->SetDoubleType(0);
    m_gabegeRight[0]->SetGabegeType(0);
    m_moveGabegeRight[0]->setVisible(false);
    SingleSettingPos(0);
    m_moveGabege[0]->SetAni(DVCat::kAniRainbow);
}

void DVGameLayer::UseBonusItem() {
    m_fastBonus = true;
    playSound(kSndSpeedLine, 1);
    BonusPaticle();
    AddNoComboScore();
}

void DVGameLayer::UseFastBonus() {
    // Throws the front garbage without shifting the slots, so the caller has to follow with
    // ChangeGabege. On the first step the front is still the bonus item itself.
    const int type = frontType();
    advanceAnimation();
    throwPiece(DVCat::throwSequence(type));
    m_bonusUsing = true;
}

void DVGameLayer::AddNoComboScore() {
    if (m_zunkBonus > 0) {
        m_scoreStep += m_zunkBonus;
        m_score += static_cast<unsigned>(m_scoreStep);
        m_zunkBonus = 0;
        if (g_GameUILayer) {
            g_GameUILayer->setZunkPointPos(eng::Point(240, 550), true);
            g_GameUILayer->showZunkBonus(eng::Point(240, 550), true);
        }
    }
    static const int kShown[] = {30000, 25000, 20000, 10000};
    // The tier drops after every five items used, down to the last one: 0 to 4 earlier items give
    // 30000 on the label, 12 give 12 / 5 = 2 and so 20000, and 15 or more give 10000.
    const int tier = std::min(m_bonusItemCount / 5, 3);
    if (m_scoreFont[1]) {
        m_scoreFont[1]->setVisible(true);
        m_scoreFont[1]->Show(kShown[tier], 1, false, cMainmenuLayer::getGameType(), false);
    }
    // A negative value is taken as 0, because cast to unsigned it would become a huge score.
    m_score += static_cast<unsigned>(std::max(m_bonusValue[tier], 0));
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
    ++m_bonusItemCount;
}

void DVGameLayer::showPoints(const sPatternHit& hit, int points, int mult) {
    // The pool makes its labels hidden; a label shows from its first points on.
    cScoreFont* font = m_scoreFont[std::min(std::max(hit.label, 0), 2)];
    if (font) font->setVisible(true);
    showPointsOn(font, points, mult);
}

// --- the frame step ---

void DVGameLayer::UpdateTimer(float dt) {
    backReveal();
    if (m_fastBonus) {
        m_fastBonusTime += dt;
        // At most one step runs per call and the time left over is dropped, so a long frame delays
        // the bonus instead of throwing several pieces at once.
        if (m_fastBonusTime > kFastStep) {
            UseFastBonus();
            ChangeGabege();
            m_fastBonusTime = 0;
            if (++m_fastBonusCount >= kFastSteps) {
                m_fastBonusCount = 0;
                m_fastBonus = m_bonusUsing = false;
            }
        }
    }
    FeverTimeUpdate(dt);
    updateTime(dt);
}

// --- the feed ---

void DVGameLayer::feedSwitchPattern() {
    // A pattern is replaced only at its start, never halfway. During the fast bonus the pattern
    // chosen by feedBonusUsed stays in force even at position 0.
    if (m_patternPos != 0 || m_fastBonus) return;
    const int f = std::min(std::max(m_feverState, 0), 3);
    // List 0 is the opening, so fever levels 0 to 3 use lists 1 to 4.
    m_curPattern = m_patternMaker.GetPattern(f + 1, rowAt(f + 1));
}

void DVGameLayer::feedNextGarbage(int& type, int& second) {
    type = second = 0;
    if (!m_curPattern || m_curPattern->m_pattern.empty()) return;
    if (m_patternPos < 0 || static_cast<size_t>(m_patternPos) >= m_curPattern->m_pattern.size()) m_patternPos = 0;
    const int e = m_curPattern->m_pattern[m_patternPos];
    if (e == DVPatternMaker::kBonus) {
        type = DVPatternMaker::kBonus;
        // Remembers where the bonus item stood, so that feedBonusUsed can go on from there once it
        // is used. Until then the pile is fed from list 4.
        m_bonusFever = m_curPattern->m_fever;
        m_bonusPos = m_patternPos;
        m_patternPos = 0;
        m_curPattern = m_patternMaker.GetPattern(4, rowAt(4));
        return;
    }
    type = e;
    second = m_curPattern->m_doubleType[m_patternPos];
}

void DVGameLayer::feedAdvancePosition() {
    ++m_patternPos;
    // Wrapping to 0 also lets the next feedSwitchPattern choose a pattern for the current fever
    // level.
    if (!m_curPattern || static_cast<size_t>(m_patternPos) >= m_curPattern->m_pattern.size()) m_patternPos = 0;
}

void DVGameLayer::feedBonusUsed() {
    if (m_bonusFever == 3) {
        // The list-3 pattern goes on after its bonus item only where it has an entry to go on at.
        const DVPattern* resumed = m_patternMaker.GetPattern(3, rowAt(3));
        // A bonus item at position 5 resumes at 6, which needs a pattern of at least 7 entries;
        // otherwise the feed starts over and the fever ends.
        if (resumed && static_cast<size_t>(m_bonusPos + 1) < resumed->m_pattern.size()) {
            m_curPattern = resumed;
            m_patternPos = m_bonusPos + 1;
            return;
        }
        m_feverState = 0;
        startFeedOver();
        setFeverState(0);
        return;
    }
    const int next = std::min(std::max(m_bonusFever, 0), 3) + 1;
    m_curPattern = m_patternMaker.GetPattern(next, rowAt(next));
    m_patternPos = 0;
}

void DVGameLayer::feedMiss() {
    // The garbage already in the pile stays. Position 0 makes the next advance pick a pattern from
    // the new row.
    m_selectList = &m_patternMaker.GetRandomPatternList();
    m_patternPos = 0;
    m_bonusPos = 0;
    m_bonusFever = 0;
}

void DVGameLayer::startFeedOver() {
    m_selectList = &m_patternMaker.GetRandomPatternList();
    // Outside the fast bonus, feedSwitchPattern replaces this choice before the next read, since
    // the position is 0.
    m_curPattern = m_patternMaker.GetPattern(0, rowAt(0));
    m_patternPos = 0;
    m_bonusPos = 0;
}

void DVGameLayer::onFeverStateBefore(int level) {
    // startFeedOver leaves m_bonusFever as it is, so it is cleared here for level 0.
    if (level == 0) m_bonusFever = 0;
}

void DVGameLayer::onFeverRunOut() { startFeedOver(); }
