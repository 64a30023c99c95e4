// The trampoline's scoring rules: the combo and its steps, the points of a counted tap, the
// good-jump and start bonuses, the fever gauge and its three levels, the miss and the shields
// that take it, and the per-level plan of which jumps bring an obstacle ball.
#include "Classes/Flipper/FPGameLayer.h"
#include "Classes/Flipper/FPGameMain.h"
#include "Classes/Flipper/FPPlayer.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace {
bool validLevel(int level) { return level >= 0 && level <= 3; }
} // namespace

// The row is copied into m_balance, so scoring works on the round's own figures. Bonus values 1 to
// 4 are the obstacle counts of levels 0 to 3; value 0 is the good-jump bonus that AddCombo reads.
void FPGameMain::CreateCache() {
    const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType);
    if (row) {
        m_balance = *row;
        for (int i = 0; i < 4; ++i) m_obstacleCount[i] = static_cast<float>(row->getBonusValue(i + 1));
    } else {
        // Without a row every tap scores nothing; the round still plays its minute.
        eng::log("[W] FPGameMain: the balance table has no row %d", kGameType);
        m_balance = cBalanceTable::sBalanceData();
        const float counts[4] = {0, 1, 2, 2};
        for (int i = 0; i < 4; ++i) m_obstacleCount[i] = counts[i];
    }
}

// A level outside 0 to 3 gives 1, which leaves the points unmultiplied.
int FPGameMain::getMagPoint(int level) const { return validLevel(level) ? m_balance.fever_mag[level] : 1; }

int FPGameMain::getFeverCombo(int level) const {
    // A gauge step of 1/0 could never fill: a count of zero or less counts as one tap.
    const int n = validLevel(level) ? m_balance.fever_combo[level] : 1;
    return n > 0 ? n : 1;
}

// One less than the account's start count, but not below zero: 3 gives 2, while 1 and 0 both give
// 0.
int FPGameMain::GetInitialZunkCount() const {
    const int n = g_Account.getStartZunk();
    return n > 0 ? n - 1 : 0;
}

int FPGameMain::GetShieldCount() const { return g_Account.getShieldCount(); }

void FPGameMain::AddCombo(const eng::Point& point, bool good) {
    bool startBonus = false;
    // The pending bonus joins the combo before the points are worked out, so this tap already
    // earns on it; zeroing it makes it count once.
    if (m_pendingBonus != 0) {
        m_combo += m_pendingBonus;
        m_pendingBonus = 0;
        startBonus = true;
    }
    if (g_GameUILayer) g_GameUILayer->increaseCombo(eng::Point(260, 626));
    // A scoreless round or a broken combo starts again with score_start; later taps add
    // score_unit. Both are divided by 100 because m_combo counts hundreds of points.
    m_combo += (m_score == 0 || m_combo == 0) ? m_balance.score_start / 100 : m_balance.score_unit / 100;
    ++m_hitCount;
    const int m = getMagPoint(m_feverLevel);
    // The cap is tested by division, so a huge combo cannot overflow the product. Below the cap, a
    // combo of 12 at magnification 2 gives b = 1200 and adds 2400 points; the good-jump bonus is
    // added afterwards, unmultiplied.
    const int b = m_combo > kMaxBasePoints / 100 ? kMaxBasePoints : m_combo * 100;
    m_score += static_cast<unsigned>(m * b);
    if (good) m_score += static_cast<unsigned>(m_balance.getBonusValue(0));
    updateFeverGage();
    if (g_GameUILayer) {
        g_GameUILayer->setScore(m_score, false);
        if (startBonus) {
            const eng::Rect rect = GetRect();
            g_GameUILayer->showZunkPoint(b, m, eng::Point(rect.getMidX(), rect.getMidY()), true);
            g_GameUILayer->playBonusEffect();
        } else {
            g_GameUILayer->showZunkPoint(b, m, point, false);
        }
    }
    // Read before increateFever can raise the level, as the magnification was: the tap that fills
    // the gauge is still counted at the old level.
    float p = getFeverPercent(m_feverLevel);
    if (good) p *= 2;
    const bool levelUp = increateFever(p);
    // A level-up takes the place of the good-jump sound; otherwise three sounds take turns.
    if (!levelUp && good) {
        PlaySFX(kSndGoodJump + m_goodJumpSound, 1);
        m_goodJumpSound = (m_goodJumpSound + 1) % 3;
    }
}

// Returns true when this step raised the level. At level 3 the gauge no longer fills, and whatever
// goes past kGaugeFull is dropped, not carried into the next level.
bool FPGameMain::increateFever(float p) {
    if (m_feverLevel >= 3) return false;
    m_feverGauge += p;
    if (m_feverGauge < kGaugeFull) {
        updateFeverGage();
        return false;
    }
    m_feverGauge = 1;
    excuteFever();
    if (m_player) m_player->increaseJumpStep();
    return true;
}

void FPGameMain::excuteFever() {
    g_Setting.setHideTutorialWhenNextPlay(kGameType);
    // Draw first, then reset: the gauge still holds 1 and the level is still the old one, so the
    // finished bar shows 100 percent before both change.
    updateFeverGage();
    m_feverGauge = 0;
    if (g_GameUILayer) g_GameUILayer->setFeverMode(m_feverLevel, true);
    ++m_feverLevel;
    const eng::Rect rect = GetRect();
    if (g_GameUILayer)
        g_GameUILayer->setFeverModeText(m_feverLevel - 1, eng::Point(rect.getMidX(), rect.getMidY() + 100));
    if (m_feverLevel == 3) m_feverTimeLeft = kFeverHyperTime;
    // The plan belongs to a level, so the new level must be set before it is dealt.
    resetObstacle(m_feverLevel);
}

void FPGameMain::endFever() {
    if (FPGameLayer* shell = GetGameLayer()) shell->setFeverZero();
    else if (g_GameUILayer) g_GameUILayer->setFeverZero();
    m_feverGauge = 0;
    m_feverLevel = 0;
    m_feverTimeLeft = 0;
    if (g_GameUILayer) g_GameUILayer->setFeverMode(3, true);
    resetObstacle(0);
}

void FPGameMain::updateFeverGage() {
    // Just levels 0 to 2 have a gauge to draw. The gauge runs from 0 to 1 and the display takes
    // percent, so 0.4 is sent as 40.
    if (m_feverLevel < 0 || m_feverLevel > 2) return;
    if (g_GameUILayer) g_GameUILayer->setFeverPercent(m_feverGauge * 100, m_feverLevel);
}

void FPGameMain::ResetCombo() {
    m_hitCount = 0;
    // With no combo there is nothing to lose, so no shield is spent. During the cooldown a further
    // miss is ignored, which keeps one mishap from eating several shields; m_hitCount is zeroed in
    // all these cases.
    if (m_combo == 0 || m_shieldCooldown > 0) return;
    if (m_shieldCount > 0) {
        --m_shieldCount;
        if (FPGameLayer* shell = GetGameLayer()) shell->showShield();
        m_shieldCooldown = kShieldCooldown;
        return;
    }
    if (m_player) m_player->resetJumpStep();
    m_combo = 0;
    const eng::Rect rect = GetRect();
    if (FPGameLayer* shell = GetGameLayer()) shell->setMissUiPos(eng::Point(rect.getMidX(), rect.getMidY()));
    if (g_GameUILayer) g_GameUILayer->setComboBreak();
    endFever();
    PlaySFX(kSndMiss, 1);
}

void FPGameMain::resetObstacle(int level) {
    m_obstaclePlan.clear();
    const int count = static_cast<int>(getObstacleCount(level));
    if (count <= 0) return;
    const int n = getFeverCombo(level);
    // Deals one entry per tap needed for the level, with 1 for an obstacle: a count of 2 and 8
    // taps give two ones and six zeros, then shuffled. A count above the taps makes all entries 1.
    for (int i = 0; i < n; ++i) m_obstaclePlan.push_back(i < count ? 1 : 0);
    eng::randomShuffle(m_obstaclePlan);
}

// Takes the next entry from the back; an empty plan gives 0 until resetObstacle deals again. A
// good jump first discards one plain entry, so obstacles come sooner: {0, 1, 0} becomes {1, 0},
// returns 0 and leaves {1}.
int FPGameMain::popObstacle(bool good) {
    if (good) {
        for (auto it = m_obstaclePlan.begin(); it != m_obstaclePlan.end(); ++it) {
            if (*it == 0) {
                m_obstaclePlan.erase(it);
                break;
            }
        }
    }
    if (m_obstaclePlan.empty()) return 0;
    const int last = m_obstaclePlan.back();
    m_obstaclePlan.pop_back();
    return last;
}
