// The batting round's judging, score, combo, fever and misses.
#include "games/batting/BAH2Layer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cSetting.h"
#include "games/batting/BAH2Ball.h"
#include "games/batting/BAH2Cat.h"
#include "games/batting/BAH2Police.h"
#include "games/batting/BAH2UILayer.h"

#include "engine/actions/ActionGrid.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "engine/sprites/MotionStreak.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>

namespace {

enum eEffect {
    kEffFoul = 2,
    kEffMiss = 3,
    kEffHit = 4,
    kEffHomerun = 5,
    kEffFeverHit = 6,
    kEffFeverHomerun = 7,
    kEffGood = 9,
    kEffBestRecord = 10,
    kEffBonus = 13,
};

const eng::Point kComboPoint(260, 456);
constexpr int kSpecialBonusIndex = 4;

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
eng::Point centre() {
    const eng::Size w = winSize();
    return eng::Point(w.width / 2, w.height / 2);
}

} // namespace

// --- judging ---

int BAH2Layer::judgeKind(float offset) {
    // Both bounds are inclusive, and the narrow range is tested first because it lies inside the
    // wide one. With ranges of 10 and 57, an offset of -10 is a home run, 10.5 a base hit and 58 a
    // foul.
    if (offset >= -BAH2_HOMERUN_RANGE && offset <= BAH2_HOMERUN_RANGE) return kHomeRun;
    if (offset >= -BAH2_HIT_RANGE && offset <= BAH2_HIT_RANGE) return kBaseHit;
    return kFoul;
}

// The effect is placed first, at the spot where the ball was met; onMoveUp comes last, once the
// kind and offset are settled.
void BAH2Layer::judge(BAH2Ball* ball) {
    const float offset = m_target->getPosition().y - ball->getPosition().y;
    const int kind = judgeKind(offset);
    HitEffect(ball, kind);
    if (kind != kFoul) addCombo(kind, ball->getType() != 0);
    else resetCombo();
    // Read after the combo step, so the sound follows the new level: the hit that lifts level 0 to
    // 1 already sounds as a fever hit, and the one that ends level 3 as a plain one.
    const bool fever = m_feverLevel > 0;
    playSound(kind == kHomeRun  ? (fever ? kEffFeverHomerun : kEffHomerun)
                       : kind == kBaseHit ? (fever ? kEffFeverHit : kEffHit)
                                          : kEffFoul);
    ball->onMoveUp(kind, offset);
}

eng::Node* BAH2Layer::getEffectNode(int kind) const {
    switch (kind) {
    case kHomeRun: return m_homerunEffect.node;
    case kBaseHit: return m_baseHitEffect.node;
    case kFoul: return m_foulEffect.node;
    default: return nullptr;
    }
}

void BAH2Layer::HitEffect(BAH2Ball* ball, int kind) {
    if (m_streak) {
        m_streak->reset();
        m_streak->tintWithColor(kind == kHomeRun ? eng::Color3B(255, 255, 0) : eng::Color3B(255, 255, 255));
    }
    sCCBINode& effect = kind == kHomeRun ? m_homerunEffect : kind == kBaseHit ? m_baseHitEffect : m_foulEffect;
    if (!effect.node) return;
    effect.node->setPosition(ball->getPosition());
    effect.node->setVisible(true);
    // The three effect files share the one timeline name.
    effect.SetAni("hit_eff_foul", true);
}

// --- combo, fever gauge and score ---

void BAH2Layer::addCombo(int kind, bool special) {
    if (hud()) hud()->increaseCombo(kComboPoint);
    // Has to run before m_combo grows, because addScore knows the first hit of a combo by m_combo
    // being 0. It also pays at the level held before this hit, since the gauge moves further down.
    addScore(kind, special);
    ++m_combo;
    const int level = m_feverLevel;
    if (kind == kHomeRun) {
        if (level > 0) {
            stopActionByTag(kShakeTag);
            eng::Action* shake = eng::Sequence::createWithTwoActions(
                eng::Shaky3D::create(0.2f, 1, 1, 8, false),
                eng::CallFunc::create(this, static_cast<eng::SEL_CallFunc>(&BAH2Layer::onEndShake)));
            shake->setTag(kShakeTag);
            runAction(shake);
        }
        if (m_feverEffect.node) {
            m_feverEffect.node->setVisible(true);
            m_feverEffect.SetAni("super_fever", false);
        }
    }
    cGameUILayer* ui = hud();
    if (level == 3) {
        // At the top level a home run counts 1 like a base hit. The gauge now measures how long
        // the level lasts: once it reaches the need, fever falls back to level 0.
        ++m_feverGauge;
        if (m_feverGauge >= m_feverNeed) {
            m_feverGauge = 0;
            setFeverState(0, true);
            if (ui) ui->setFeverPercent(0, 0);
        }
        return;
    }
    // A surplus is lost on a rise, as setFeverState zeroes the gauge: with a need of 10, a home
    // run at 9 makes 11 and the next level starts at 0, not 1.
    m_feverGauge += kind == kHomeRun ? 2 : 1;
    if (m_feverGauge >= m_feverNeed) {
        if (ui) ui->setFeverPercent(100, level);
        setFeverState(level + 1, true);
    } else if (ui) {
        // The gauge is at least 1 here, so a need of 0 takes the branch above and never reaches
        // this division.
        ui->setFeverPercent(static_cast<float>(m_feverGauge) * 100.0f / static_cast<float>(m_feverNeed), level);
    }
}

void BAH2Layer::onEndShake() {
    stopActionByTag(kShakeTag);
    removeGrid();
}

void BAH2Layer::addScore(int kind, bool special) {
    const int mag = m_balance.fever_mag[m_feverLevel];
    const int homerunBonus = kind == kHomeRun ? m_balance.getBonusValue(m_feverLevel) : 0;
    // The points build up over a combo, and each hit pays the whole sum times the level's factor.
    // With a start of 10, a unit of 5 and a factor of 2, the first three hits pay 20, 30 and 40
    // before bonuses.
    m_zunkPoint += m_combo == 0 ? m_balance.score_start : m_balance.score_unit;
    m_zunkPoint = std::min(m_zunkPoint, kZunkCap);
    const int specialBonus = special ? m_balance.getBonusValue(kSpecialBonusIndex) : 0;
    if (m_zunkPoint > 0) {
        bool applied = false;
        if (m_startBonus > 0) {
            // The start bonus goes in once, and after the cap: a sum of 3000 with a bonus of 200
            // pays as 3200, and the next hit cuts it back to 3000.
            m_zunkPoint += m_startBonus;
            m_startBonus = 0;
            applied = true;
        }
        if (g_BAH2UILayer) g_BAH2UILayer->showZunkPoint(m_zunkPoint, mag);
        if (hud()) hud()->setZunkPointPos(centre() + eng::Point(0, -100), applied);
        // A table's negative numbers take nothing off the score.
        m_score += static_cast<unsigned>(std::max(m_zunkPoint * mag, 0));
        m_score += static_cast<unsigned>(std::max(homerunBonus, 0));
        if (g_BAH2UILayer) g_BAH2UILayer->SetScore(m_score);
        if (applied && hud()) hud()->showBonusEffect(eng::Point(0, 0));
    }
    if (m_score > 999) g_Setting.setHideTutorialWhenNextPlay(kGameType);
    if (kind == kHomeRun) {
        if (g_BAH2UILayer) g_BAH2UILayer->showHomeRun();
        ++m_homerunStreak;
        // Home runs 3, 6, 9 and so on of an unbroken streak get the X3 reaction.
        scheduleOnce(m_homerunStreak % 3 == 0 ? static_cast<eng::SEL_SCHEDULE>(&BAH2Layer::SetHomerunAniX3)
                                              : static_cast<eng::SEL_SCHEDULE>(&BAH2Layer::SetHomerunAni),
                     0.5f);
    } else {
        m_homerunStreak = 0;
    }
    if (specialBonus > 0) {
        playSound(kEffBonus);
        if (g_BAH2UILayer) g_BAH2UILayer->showBonusPoint(specialBonus);
    }
}

void BAH2Layer::SetHomerunAni(float) {
    if (m_cat) m_cat->SetAni(BAH2Cat::kHomerun);
    for (BAH2Police* p : m_pitchers)
        if (p) p->SetAni(BAH2Police::kHomerun);
}

void BAH2Layer::SetHomerunAniX3(float) {
    playSound((eng::Random::lrand48() % 2) == 1 ? kEffGood : kEffBestRecord);
    if (m_cat) m_cat->SetAni(BAH2Cat::kHomerunX3);
    for (BAH2Police* p : m_pitchers)
        if (p) p->SetAni(BAH2Police::kHomerunX3);
}

// --- misses ---

void BAH2Layer::resetCombo() {
    cGameUILayer* ui = hud();
    if (m_combo > 0) {
        // A shield returns before anything is cleared, so the home run streak and the fever level
        // survive too. None is spent while the combo is 0.
        if (m_shieldCount > 0) {
            --m_shieldCount;
            if (ui) ui->showShield(centre());
            return;
        }
        if (m_cat) m_cat->SetAni(BAH2Cat::kMiss);
        for (BAH2Police* p : m_pitchers)
            if (p) p->SetAni(BAH2Police::kMiss);
        if (ui) ui->setComboBreak();
        playSound(kEffMiss);
    }
    m_homerunStreak = 0;
    m_zunkPoint = 0;
    m_combo = 0;
    m_feverGauge = 0;
    if (m_feverLevel > 0) setFeverState(0, true);
    if (ui) ui->setFeverPercent(0, 0);
}

// --- fever ---

void BAH2Layer::setFeverState(int level, bool showText) {
    // The level indexes four-entry tables, so a value outside 0 to 3 is ignored and the old state
    // stands.
    if (level < 0 || level > 3) return;
    m_feverGauge = 0;
    m_feverNeed = m_balance.fever_combo[level];
    m_feverLevel = level;
    cGameUILayer* ui = hud();
    static const char* const kBackground[4] = {"Default Timeline", "fever", "fever2", "fever3"};
    m_bg.SetAni(kBackground[level], false);
    if (!ui) return;
    if (level == 0) {
        // The HUD numbers its modes differently: levels 1 to 3 are modes 0 to 2, and 3 stands for
        // no fever.
        ui->setFeverMode(3, showText);
        ui->setFeverZero();
        return;
    }
    ui->setFeverMode(level - 1, showText);
    if (showText) ui->setFeverModeText(level - 1, centre() + eng::Point(0, 110));
    // addCombo leaves the bar alone at level 3, so it stays full until the level ends.
    if (level == 3) ui->setFeverPercent(100, 2);
}
