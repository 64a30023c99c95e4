// The lane flyer's score step, combo and fever phases (FLYGameMain's scoring half).
#include "Classes/Flyzunk/FLYEffect.h"
#include "Classes/Flyzunk/FLYGameLayer.h"
#include "Classes/Flyzunk/FLYGameMain.h"
#include "Classes/Flyzunk/FLYGamePlatformMgr.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/data/cSetting.h"

#include "engine/director/Director.h"

#include <algorithm>

namespace {
eng::Size win() { return eng::Director::getInstance()->getWinSize(); }
// With this many seconds or fewer left, finishing phase 1 creates no superpower item.
constexpr float kSuperItemMinSeconds = 9;
} // namespace

// AddCombo divides by the result, so it must never be 0.
int FLYGameMain::feverCombo(int phase) const {
    // A phase that asks for no bonuses at all still needs one to complete.
    const int n = phase >= 0 && phase < 4 ? m_balance.fever_combo[phase] : 1;
    return n > 0 ? n : 1;
}

// Phases 1 to 3 index fever_mag directly; phase 0 or anything outside the range multiplies by 1.
int FLYGameMain::GetMagPoint() const {
    if (m_feverPhase <= 0 || m_feverPhase > 3) return 1;
    return m_balance.fever_mag[m_feverPhase];
}

void FLYGameMain::removeStartScenery() {
    if (!m_startNode) return;
    m_startNode->removeFromParent();
    // Nulled so that UpdateCamera stops moving the scenery and the destructor does not release its
    // manager again.
    m_startNode = nullptr;
    if (m_startAnim) {
        m_startAnim->release();
        m_startAnim = nullptr;
    }
}

// Ordinary bonuses pay a growing step. With score_start 100 and score_unit 10, and no start bonus,
// the first after a miss pays 100, then 110, then 120. A nonzero start bonus overrides this and
// sets the step itself. A super bonus pays a fixed value and leaves the step untouched.
int FLYGameMain::AddScore(bool isSuperBonus, int x, int y) {
    const eng::Size w = win();
    if (g_GameUILayer) g_GameUILayer->increaseCombo(eng::Point(260, 546));
    int points = 0;
    if (!isSuperBonus) {
        if (m_startBonus != 0) {
            m_scoreStep = m_startBonus;
            m_isAfterMiss = false;
            removeStartScenery();
        } else if (m_isAfterMiss) {
            m_isAfterMiss = false;
            m_scoreStep += m_balance.score_start;
        } else {
            m_scoreStep += m_balance.score_unit;
        }
        // The cap limits what is paid, not the step, which keeps growing past 3000.
        points = std::min(m_scoreStep, kMaxPoints);
    } else {
        PlaySFX(FLYGameLayer::kSfxSuperBonus);
        points = m_balance.getBonusValue(3);
    }
    makeHiddenPieces();
    if (FLYEffect* sparkle = m_bonusEffects[m_bonusEffectIndex]) {
        sparkle->setPosition(eng::Point(static_cast<float>(x), w.height / 2 - 240));
        sparkle->SetAni("fly_eff", 0, true);
    }
    // Three sparkles take turns (0, 1, 2, 0), so quick pickups overlap; a fourth restarts the
    // first.
    m_bonusEffectIndex = (m_bonusEffectIndex + 1) % 3;
    // y is measured in the course, which slides down: an object at 5000 with the course at -4600
    // appears at 400 on screen.
    const float course = m_platformMgr ? m_platformMgr->getPositionY() : 0;
    if (FLYGameLayer* layer = GetGameLayer())
        layer->AddScore(static_cast<unsigned>(std::max(points, 0)), isSuperBonus, x, static_cast<int>(y + course));
    return points;
}

// Pays a fixed balance value and leaves the score step alone. The height is ignored, since both
// pictures sit at set screen heights.
void FLYGameMain::AddBonusScore(int x, int) {
    const eng::Size w = win();
    if (m_bonusScoreNode) {
        m_bonusScoreNode->setPosition(eng::Point(static_cast<float>(x), w.height / 2 - 190));
        m_bonusScoreNode->setVisible(true);
        if (m_bonusScoreAnim) m_bonusScoreAnim->runAnimationsForSequenceNamed("flyzunk");
    }
    makeHiddenPieces();
    if (FLYEffect* sparkle = m_bonusEffects[m_bonusEffectIndex]) {
        sparkle->setPosition(eng::Point(static_cast<float>(x), w.height / 2 - 240));
        sparkle->SetAni("fly_eff", 0, true);
    }
    m_bonusEffectIndex = (m_bonusEffectIndex + 1) % 3;
    PlaySFX(FLYGameLayer::kSfxAlpha);
    if (FLYGameLayer* layer = GetGameLayer())
        layer->AddBonusScore(static_cast<unsigned>(std::max(m_balance.getBonusValue(1), 0)), false, x, 0);
}

void FLYGameMain::AddGuideScore() {
    if (FLYGameLayer* layer = GetGameLayer())
        layer->AddBonusScore(static_cast<unsigned>(std::max(m_balance.getBonusValue(0), 0)), false, 0, 0);
}

void FLYGameMain::AddCombo() {
    ++m_feverGauge;
    ++m_combo;
    if (m_combo > 3) g_Setting.setHideTutorialWhenNextPlay(FLYGameLayer::kGameType);
    PlaySFX(FLYGameLayer::kSfxCombo);
    // Completing the last phase drops back to phase 0, and the code below then draws an empty bar.
    // m_isMaxSpeed is not cleared, so the course stays at 550 px/s.
    if (m_feverPhase == 3 && m_feverGauge >= feverCombo(3)) InitFever();
    if (m_feverPhase > 2) return;   // the last phase moves no bar
    // With 10 bonuses needed, a gauge of 4 shows 40 percent.
    const float percent = std::min(100.0f, static_cast<float>(m_feverGauge) * 100.0f / static_cast<float>(feverCombo(m_feverPhase)));
    FLYGameLayer* layer = GetGameLayer();
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(percent, m_feverPhase);
    if (percent < 100) return;
    if (m_feverPhase == 1 && GetGameTime() > kSuperItemMinSeconds && m_platformMgr) m_platformMgr->CreateSuperPowerItem();
    // Outlasts the phase itself: only a miss that costs or a Reset ends it.
    if (m_feverPhase == 2) m_isMaxSpeed = true;
    ++m_feverPhase;
    m_feverGauge = 0;
    if (layer) {
        layer->setFeverMode(m_feverPhase - 1);
        layer->setFeverModeText(m_feverPhase - 1);
    }
}

void FLYGameMain::InitCombo() {
    // The break is shown only if there was a combo to lose.
    if (m_combo > 0) {
        if (FLYGameLayer* layer = GetGameLayer()) layer->setBreakCombo();
    }
    m_combo = 0;
    m_scoreStep = 0;
}

void FLYGameMain::InitFever() {
    m_feverGauge = 0;
    if (FLYGameLayer* layer = GetGameLayer()) layer->setFeverZero();
    m_feverPhase = 0;
}
