// What one touch point of a swipe does in the cutting game: which released bubble it cuts, the
// swipe length a cut needs, the cut's direction, and what the cut earns (combo, fever gauge,
// score, the drag-combo bonus of one wave), and the combo break of a cut poo bubble.
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/cuttingZunk/CUTBubble.h"
#include "Classes/cuttingZunk/CUTComboUILayer.h"
#include "Classes/cuttingZunk/CUTGameLayer.h"
#include "Classes/cuttingZunk/TouchTrailLayer.h"

#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kDegreesPerRadian = 57.295826f;
constexpr float kComboSoundGap = 0.05f;
constexpr int kDragBonusFrom = 3;
constexpr int kGoodDragCombo = 15;

float distance(const eng::Point& a, const eng::Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }
eng::Point windowCentre() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    return eng::Point(win.width / 2, win.height / 2);
}
} // namespace

// Tests one point of touch id against the released bubbles and cuts at most one, returning true
// only then. Touch state 0 marks the point that begins a touch: it sets the swipe's start, so
// start and current coincide and the distance is 0.
bool CUTGameLayer::CheckTouch(const eng::Point& point, int id) {
    if (!m_touchLayer) return false;
    const float now = getGameTime() + getExtendTime();
    if (m_touchLayer->GetTouchState() == 0 && m_gameState == kCUTReady) m_touchLayer->SetTouchStrTime(now, id, point, 0);
    if (m_gameState != kCUTPlaying) return false;
    if (m_touchLayer->GetTouchState() == 0) m_touchLayer->SetTouchStrTime(now, id, point, 0);
    m_touchLayer->SetTouchMovedTime(now, id, point);
    const eng::Point start = m_touchLayer->GetTouchStrDis(id);
    const eng::Point current = m_touchLayer->GetTouchMovedDis(id);

    // Taking the smaller value keeps the index inside m_bubbles whatever m_shownCount holds.
    const int shown = std::min(m_shownCount, static_cast<int>(m_bubbles.size()));
    for (int i = 0; i < shown; ++i) {
        CUTBubble* bubble = m_bubbles[i];
        if (!bubble->IsTouchIn(point)) continue;
        // Adds the whole length from the swipe's start, not the step since the last point. Points
        // 30, 40 and 50 away inside a big bubble sum to 30, 70 and 120, so the third passes 90.
        m_swipeDistance += distance(start, current);
        const bool big = bubble->getBubbleType() == CUTBubble::kBig;
        // On the classic screen a motionless tap cuts any bubble but a big one, since 0 is not
        // below 0.
        const float threshold = m_classicScreen ? (big ? 10.0f : 0.0f) : (big ? 90.0f : 2.0f);
        if (m_swipeDistance < threshold || bubble->getSuccess()) continue;

        if (big) {
            // Restarts the swipe here, so the next cut measures from this point. The local start
            // keeps the old value, which GetAngle still needs.
            m_touchLayer->SetTouchStrTime(now, id, point, TouchTrailLayer::kBigBubbleCut);
            m_bigBubbleEffect.SetVisible(false);
            m_bigBubbleEffect.SetVisible(true);
            m_bigBubbleEffect.SetAni("Default Timeline", false);
            BigBubbleTimePause();
        }
        if (bubble->getBubbleType() != CUTBubble::kPoo) {
            AddCombo(bubble);
            m_swipeDistance = 0;
            // The first wave starts from 0 so that the shared branch below makes it 1. Three cuts
            // with GetComboTurn() 7 count 1, 2, 3 and the third reaches AddDragCombo; a cut with 8
            // restarts at 1.
            if (m_lastComboWave == kNoWave) {
                m_dragCombo = 0;
                m_lastComboWave = static_cast<int>(bubble->GetComboTurn());
            }
            if (static_cast<int>(bubble->GetComboTurn()) == m_lastComboWave) {
                ++m_dragCombo;
            } else {
                m_dragCombo = 1;
                m_lastComboWave = static_cast<int>(bubble->GetComboTurn());
            }
            if (m_dragCombo > 2) AddDragCombo(bubble);
        }
        const float angle = GetAngle(start, current);
        // The bubble may leave the round during its cut: nothing of it is used afterwards.
        bubble->SuccessTouchBubble(TouchScratcCheck(static_cast<int>(angle), start, current));
        return true;
    }
    return false;
}

// Unsigned angle between the swipe and the +y axis, 0 to 180 degrees: (0,0) to (3,4) gives
// acos(0.8), about 36.9. Left and right look the same. The clamp keeps rounding from pushing acos
// out of its domain into NaN.
float CUTGameLayer::GetAngle(const eng::Point& a, const eng::Point& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) return 0;
    return std::acos(std::clamp(dy / length, -1.0f, 1.0f)) * kDegreesPerRadian;
}

// Sorts the cut by slope: 0 near horizontal, 3 near vertical or without length, 1 falling to the
// right, 2 rising to the right. Reversing a swipe keeps its class: (0,0) to (3,4) is 36 degrees
// and gives 2, and the way back, 143 degrees, also gives 2.
int CUTGameLayer::TouchScratcCheck(int angle, const eng::Point& start, const eng::Point& current) {
    const float a = static_cast<float>(angle);
    if (a >= 80 && a < 120) return 0;
    if ((a >= 20 && a < 80) || (a >= 120 && a < 165)) {
        const bool down = start.y > current.y;
        if (start.x > current.x) return down ? 2 : 1;
        return down ? 1 : 2;
    }
    return 3;
}

// Big bubbles raise the combo and score but leave the fever gauge alone. During an unextended last
// count, every cut takes the breakFever branch instead.
void CUTGameLayer::AddCombo(CUTBubble* bubble) {
    const bool big = bubble->getBubbleType() == CUTBubble::kBig;
    const bool countdownRule = m_lastCount && !m_extended;
    if (!big && !countdownRule) {
        updateFeverGage();
        ++m_feverCount;
    } else if (countdownRule) {
        breakFever();
    }
    // Taken before the increment, so the first cut plays the first of four sounds and the fifth
    // plays it again. The combo still counts when the sound is held back.
    const int sound = static_cast<int>(m_combo % 4);
    ++m_combo;
    if (m_comboSoundTimer > kComboSoundGap) {
        m_comboSoundTimer = 0;
        playSound(kSndPang01 + sound, 1);
    }
    AddScore(bubble);
}

void CUTGameLayer::AddScore(CUTBubble* bubble) {
    cGameUILayer* hud = g_GameUILayer;
    if (hud) {
        if (m_lastCount && !m_extended) hud->increaseCombo(eng::Point(260, 626));
        else hud->increaseCombo();
    }
    const bool big = bubble->getBubbleType() == CUTBubble::kBig;
    // Big bubbles use the base multiplier at any fever level; the mask keeps the index within the
    // four entries.
    const int multiplier = m_feverMag[big ? 0 : (m_feverLevel & 3)];
    // The cap applies before the start bonus, so the bonus can exceed it for one cut. From 2950
    // with a unit of 100 and a bonus of 500, this cut is worth 3500 and the next 3000 again.
    m_pointValue = std::min(kMaxPointValue, m_pointValue + m_scoreUnit);
    if (m_startBonus > 0) {
        m_pointValue += m_startBonus;
        m_startBonus = 0;
        if (hud) {
            const eng::Size win = eng::Director::getInstance()->getWinSize();
            hud->setZunkPointPos(eng::Point(win.width / 2, win.height / 2 + 100), true);
            hud->showZunkBonus(eng::Point(250, 370), true);
        }
    }
    bubble->ScoreFontShow(m_pointValue, multiplier);
    // Without the floor at 0, a negative product would turn into a huge unsigned score.
    m_score += static_cast<unsigned>(std::max(0, m_pointValue * multiplier));
    if (hud) hud->setScore(m_score, true);
}

void CUTGameLayer::AddDragCombo(CUTBubble* bubble) {
    if ((m_lastCount && !m_extended) || m_dragCombo < kDragBonusFrom) return;
    // The sound plays from the fifth cut of a run for other bubbles, but for a big one only at
    // exactly 15.
    if ((m_dragCombo > 4 && bubble->getBubbleType() != CUTBubble::kBig) || m_dragCombo == kGoodDragCombo)
        playSound(kSndGood, 1);
    if (m_comboCounter) {
        m_comboCounter->setVisible(false);
        m_comboCounter->SetDragCombo(m_dragCombo);
        m_comboCounter->setVisible(true);
        m_comboCounter->SetAni(0, m_bonusUnit);
    }
    playSound(kSndDragBonus, 1);
    // Paid on each cut from the third, without the fever multiplier. With a unit of 100, a run of
    // five earns 100, 200 and 300 on top of the cuts themselves.
    m_score += static_cast<unsigned>(std::max(0, m_bonusUnit * (m_dragCombo - 2)));
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
}

// A shield is spent in place of the combo: the early return leaves combo, fever and point value
// untouched.
void CUTGameLayer::ResetCombo() {
    if (m_shields > 0) {
        --m_shields;
        if (g_GameUILayer) g_GameUILayer->showShield(windowCentre());
        return;
    }
    // Both checks read the combo and fever level, so they must come before the fields are cleared.
    if ((m_combo > 0 || m_feverLevel > 0) && g_GameUILayer) g_GameUILayer->setComboBreak();
    if (m_combo > 0 || m_feverLevel > 0) playSound(kSndMiss, 1);
    m_feverTimeLeft = 0;
    m_combo = 0;
    m_feverCount = 0;
    m_feverLevel = 0;
    m_startBonus = 0;
    m_pointValue = 0;
    m_dragCombo = 0;
    m_swipeDistance = 0;
    setFeverState(0);
    m_feverThreshold = m_feverThresholds[0];
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(0, 0);
}
