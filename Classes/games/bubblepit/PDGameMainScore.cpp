// The bubble pit's scoring rules: the combo raised by each tapped group, the points of a popped
// group by combo and fever multiplier plus its size bonus, the start bonus spent on the first
// pop, the miss and the shields that absorb it, and the fever gauge that lifts the round through
// fever, super and hiper, runs down when the player stops popping and queues an item bubble at
// each level's start (shellfish and rainbow in turn for the whole round).
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/data/cSetting.h"
#include "Classes/games/bubblepit/PDBubble.h"
#include "Classes/games/bubblepit/PDBubbleManager.h"
#include "Classes/games/bubblepit/PDEffectManager.h"
#include "Classes/games/bubblepit/PDGameLayer.h"
#include "Classes/games/bubblepit/PDGameMain.h"

#include "engine/director/Director.h"

namespace {
bool validLevel(int level) { return level >= 0 && level <= 3; }
} // namespace

int PDGameMain::getMagPoint(int level) const { return validLevel(level) ? m_balance.fever_mag[level] : 1; }

float PDGameMain::getFeverPercent(int level) const {
    // A gauge step of 1/0 could never be taken: a count of zero or less counts as one pop.
    const int n = validLevel(level) ? m_balance.fever_combo[level] : 1;
    return 1.0f / static_cast<float>(n > 0 ? n : 1);
}

int PDGameMain::getSizeBonus(unsigned groupSize) {
    if (groupSize <= 3) return 0;
    if (groupSize >= 8) return 2500;
    return static_cast<int>(groupSize - 3) * 500;
}

int PDGameMain::getComboPoints(int combo) {
    if (combo <= 0) return 100;
    return combo > kMaxComboSteps ? kMaxComboSteps * 100 : combo * 100;
}

void PDGameMain::AddCombo(PDBubbleGroup*) {
    if (g_GameUILayer) g_GameUILayer->increaseCombo(eng::Point(260, 626));
    m_combo += m_combo == 0 ? m_balance.score_start / 100 : m_balance.score_unit / 100;
    bool startBonus = false;
    if (m_initialZunkCount != 0) {
        m_combo += m_initialZunkCount;
        m_initialZunkCount = 0;
        startBonus = true;
    }
    updateFeverGage();
    if (startBonus) {
        if (g_GameUILayer) g_GameUILayer->playBonusEffect();
        if (m_bonusFont)
            m_bonusFont->showLoadedBonus(eng::Point(eng::Director::getInstance()->getWinSize().width / 2, 400));
    }
    const int before = m_feverCount;
    increateFever();
    if (!(before == 3 && m_feverCount == 3)) updateFeverDecreaseTime();
}

void PDGameMain::addScore(const eng::Point& point, int explodeType, unsigned groupSize) {
    const int mag = getMagPoint(m_feverCount);
    const int bonus = getSizeBonus(groupSize);
    const int points = getComboPoints(m_combo);
    m_score += static_cast<unsigned>(mag) * static_cast<unsigned>(points) + static_cast<unsigned>(bonus);
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, false);
    if (m_effectManager) m_effectManager->addScore(points, mag, false, explodeType == 1 ? 0.5f : 0.0f, bonus, point);
}

void PDGameMain::increateFever() {
    if (m_feverCount > 2) return;
    m_feverGage += getFeverPercent(m_feverCount);
    if (m_feverGage >= kGaugeFull) {
        m_feverGage = 1;
        excuteFever();
    } else {
        updateFeverGage();
    }
}

void PDGameMain::excuteFever() {
    g_Setting.setHideTutorialWhenNextPlay(kGameType);
    updateFeverGage();
    m_feverGage = 0;
    if (g_GameUILayer) g_GameUILayer->setFeverMode(m_feverCount, true);
    ++m_feverCount;
    if (g_GameUILayer) g_GameUILayer->setFeverModeText(m_feverCount - 1, eng::Point(GetRect().getMidX(), 550));
    if (m_bubbleManager) {
        if (m_nextFeverItemShell) {
            m_bubbleManager->addItem(PDBubble::kShellFish);
        } else {
            m_bubbleManager->addItem(PDBubble::kRainbow);
            m_bubbleManager->resetGroupCheck();
        }
    }
    m_nextFeverItemShell = !m_nextFeverItemShell;
}

void PDGameMain::endFever() {
    if (g_GameUILayer) g_GameUILayer->setFeverZero();
    m_feverGage = 0;
    m_feverCount = 0;
    if (g_GameUILayer) g_GameUILayer->setFeverMode(3, true);
    updateFeverDecreaseTime();
}

void PDGameMain::updateFeverDecreaseTime() {
    m_feverDecreaseTime = static_cast<float>(validLevel(m_feverCount) ? m_balance.fever_time[m_feverCount] : 0) + 1.0f;
}

void PDGameMain::updateFeverDecrease(float dt) {
    if (IsZero(m_feverDecreaseTime)) return;
    m_feverDecreaseTime -= dt;
    if (m_feverDecreaseTime <= 0) {
        decreaseFever();
        m_feverDecreaseTime += kRunDownInterval;
    }
}

void PDGameMain::decreaseFever() {
    const float g = m_feverGage - kRunDown;
    if (g <= 0) {
        endFever();
    } else {
        m_feverGage = g;
        updateFeverGage();
    }
}

void PDGameMain::updateFeverGage() {
    if (m_feverCount >= 0 && m_feverCount <= 2 && g_GameUILayer)
        g_GameUILayer->setFeverPercent(m_feverGage * 100, m_feverCount);
}

void PDGameMain::ResetCombo() {
    if (m_combo == 0) return;
    if (m_shieldCount > 0) {
        --m_shieldCount;
        if (PDGameLayer* shell = GetGameLayer()) shell->showShield();
        return;
    }
    m_combo = 0;
    const eng::Rect rect = GetRect();
    if (g_GameUILayer) {
        g_GameUILayer->setMissUiPos(eng::Point(rect.getMidX(), rect.getMidY() + 80));
        g_GameUILayer->setComboBreak();
    }
    endFever();
    PlaySFX(kSndMiss, 1);
}

void PDGameMain::PlayPang(PDBubble*) {
    switch (m_feverCount) {
    case 0: {
        // "Pang-01" to "Pang-08" cycle with the combo; a combo of 0 plays the first.
        PlaySFX(kSndPang + (m_combo > 0 ? (m_combo - 1) % 8 : 0), 1);
        break;
    }
    case 1: PlaySFX(kSndPangFever, 1); break;
    case 2: PlaySFX(kSndPangFever + 1, 1); break;
    default: PlaySFX(kSndPangFever + 2, 1); break;
    }
}
