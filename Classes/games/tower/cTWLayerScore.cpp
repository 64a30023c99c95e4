// The tower's score, combo and fever rules: each stacked block is a combo step worth a growing
// value (capped at 3000) times the fever level's multiplier; enough landings in a row raise the
// fever level and speed the helicopter up; an unshielded miss breaks the combo and the fever.
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/games/tower/cTWBlock.h"
#include "Classes/games/tower/cTWEffect.h"
#include "Classes/games/tower/cTWGuide.h"
#include "Classes/games/tower/cTWLayer.h"
#include "Classes/games/tower/cTWPlayer.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/director/Director.h"

#include <algorithm>

namespace {
// Length of the cycle that landingSound() steps through with the fever count.
constexpr int kPangSounds = 9;

eng::Point feverTextPoint() {
    const eng::Size w = eng::Director::getInstance()->getWinSize();
    return eng::Point(w.width / 2, w.height / 2 + 110);
}
} // namespace

void cTWLayer::addScore(int points) {
    // A negative value counts as 0, since casting it to unsigned would wrap to a huge gain.
    m_score += static_cast<unsigned>(std::max(points, 0));
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);
}

// The first step after a break is worth score_start and each later one score_unit more. With 100
// and 20, three landings are worth 100, 120 and 140 before the multiplier.
void cTWLayer::addCombo(const eng::Point& point, int fontIndex, cTWBlock*, bool countFever) {
    if (g_GameUILayer) g_GameUILayer->increaseCombo(eng::Point(400, 626));
    m_comboScore = m_comboScore == 0 ? m_balance.score_start : m_comboScore + m_balance.score_unit;
    bool bonus = false;
    // The start bonus is spent on one step, but it stays inside m_comboScore, so later steps build
    // on it until the combo breaks.
    if (m_startBonus > 0) {
        m_comboScore += m_startBonus;
        m_startBonus = 0;
        bonus = true;
    }
    // The cap comes before the multiplier, so a capped step at multiplier 2 still scores 6000.
    m_comboScore = std::min(kMaxComboScore, m_comboScore);
    addScore(m_comboScore * m_feverMag);
    showScorePoint(fontIndex, m_comboScore, m_feverMag, bonus, point);
    if (countFever) ++m_feverCount;
}

void cTWLayer::showScorePoint(int fontIndex, int points, int multiplier, bool bonus, const eng::Point& point) {
    if (fontIndex < 0 || fontIndex > 2) return;
    cScoreFont* font = m_scoreFonts[fontIndex];
    if (!font) return;
    font->setVisible(true);
    font->setPosition(point);
    if (bonus) {
        if (g_GameUILayer) g_GameUILayer->playBonusEffect();
        font->ShowBonus(eng::Point(0, 172));
    }
    font->Show(points, multiplier, false, cMainmenuLayer::getGameType(), false);
}

// Reads the count that addCombo() raises, so it has to run after it for a landing to count at
// once. Level 3 is the top and returns early, keeping its full gauge.
void cTWLayer::checkFever() {
    const int level = m_feverState;
    if (level == 3) return;
    cGameUILayer* hud = g_GameUILayer;
    if (m_feverCount < m_feverGoal) {
        // 3 landings towards a goal of 12 show 25 percent.
        if (hud) hud->setFeverPercent(static_cast<float>(m_feverCount) * 100.0f / static_cast<float>(m_feverGoal), level);
        return;
    }
    // A goal of 0 (a missing row) levels up at the next landing: there is nothing to divide.
    if (m_player) m_player->SpeedUp();
    if (hud) hud->setFeverPercent(100, level);
    // This also zeroes the count, so the next level's goal is counted from scratch.
    setFeverState(level + 1, false, true);
}

void cTWLayer::resetCombo() {
    cGameUILayer* hud = g_GameUILayer;
    if (m_shieldCount > 0) {
        // A shield takes the miss whole: combo, fever and the helicopter's speed stay.
        --m_shieldCount;
        const eng::Size w = eng::Director::getInstance()->getWinSize();
        if (hud) hud->showShield(eng::Point(w.width / 2, w.height / 2));
        return;
    }
    if (hud) hud->setComboBreak();
    playSound(kSndMiss, 1);
    if (m_guide) m_guide->setVisible(true);
    if (m_player) m_player->ResetSpeed();
    // Zero is what makes the next addCombo() start again from score_start.
    m_comboScore = 0;
    m_feverCount = 0;
    if (IsFever()) setFeverState(0, false, true);
    if (hud) hud->setFeverPercent(0, m_feverState);
}

// Loads the level's multiplier and goal and restarts the count. The clamp to 0..3 keeps both
// balance table lookups in range.
void cTWLayer::setFeverState(int level, bool noTimer, bool show) {
    level = std::min(std::max(level, 0), 3);
    m_feverMag = m_balance.fever_mag[level];
    m_feverGoal = m_balance.fever_combo[level];
    m_feverCount = 0;
    m_feverState = level;
    cGameUILayer* hud = g_GameUILayer;
    switch (level) {
    case 0:
        if (hud) {
            hud->setFeverMode(3, show);
            hud->setFeverZero();
        }
        StopFeverCheckTime();
        // Level 0 leaves here, so the guide and the cat effect below change only on entering a
        // fever level.
        return;
    case 1:
    case 2:
        if (hud) {
            // The HUD numbers its modes from 0 for level 1; mode 3 stands for no fever.
            hud->setFeverMode(level - 1, show);
            if (show) hud->setFeverModeText(level - 1, feverTextPoint());
        }
        StopFeverCheckTime();
        break;
    default:
        // Only level 3 runs on a countdown; the lower levels cancel any pending one. With noTimer
        // none is started here.
        if (!noTimer) BeginFeverCheckTime(kHyperTime);
        if (hud) {
            hud->setFeverMode(2, show);
            if (show) hud->setFeverModeText(2, feverTextPoint());
            hud->setFeverPercent(100, 2);
        }
        break;
    }
    // A fever hides the drop guide unless guide items remain; resetCombo() shows it again.
    if (m_guide && m_guideItemCount <= 0) m_guide->setVisible(false);
    if (m_catFeverEffect) m_catFeverEffect->SetAni("Default Timeline", 0, true);
}

void cTWLayer::BeginFeverCheckTime(float seconds) {
    // Drops a pending countdown first, so a repeated call gets the full time.
    StopFeverCheckTime();
    scheduleOnce(schedule_selector(cTWLayer::ResetFeverCheckTime), seconds);
}

// Running out of time ends the fever but leaves the combo value alone, unlike a miss.
void cTWLayer::ResetFeverCheckTime(float) { setFeverState(0, false, true); }

void cTWLayer::StopFeverCheckTime() { unschedule(schedule_selector(cTWLayer::ResetFeverCheckTime)); }

int cTWLayer::landingSound() const {
    switch (m_feverState) {
    case 1: return kSndPangFever;
    case 2: return kSndPangFever2;
    case 3: return kSndPangFever3;
    default: break;
    }
    // Remainders 0 and 1 share the first pang; 2 to 8 give indexes 8 to 14, just below
    // kSndPangFever. Reordering the sound table would break this sum.
    const int r = m_feverCount % kPangSounds;
    return r <= 1 ? kSndPang01 : kSndMagnet + r;
}

void cTWLayer::onEndDrop(cTWBlock* block) {
    if (block->IsSuccess()) playSound(landingSound(), 1);
    else if (block->GetState() == cTWBlock::kSlideOff) playSound(kSndSlideOff, 1);
    if (m_player) m_player->onDropEnd();
}
