// The HUD operations the games call many times a round: score, winnings, combo, fever gauges,
// number pop-ups and item effects. The rules of play stay with the games; the HUD only shows
// what it is told and keeps the combo and the maximum combo.
#include "Classes/GameUI/cGameItemSlotLayer.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundWatch.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPetData.h"

#include "engine/actions/ActionInterval.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelProtocol.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ProgressTimer.h"

#include <cstdio>

namespace {
// Timings of the bonus label, in animation frames of 1/30 s.
constexpr float kFrame = 1.0f / 30;

// Callers need not check whether a timeline exists: a null manager or a name without a sequence
// (negative id) is passed over, and the node keeps its current pose.
void runTimeline(eng::CCBAnimationManager* manager, const char* name) {
    if (manager && manager->getSequenceId(name) >= 0) manager->runAnimationsForSequenceNamed(name);
}

// The gauge slides to the new percent over 0.1 s. A slide still running is stopped first, or two
// actions would pull the gauge towards different values.
void moveGauge(eng::ProgressTimer* gauge, float percent) {
    if (!gauge) return;
    gauge->stopAllActions();
    gauge->runAction(eng::ProgressTo::create(0.1f, percent));
}
} // namespace

// --- score and winnings ---

void cGameUILayer::setScore(unsigned score, bool /*flag*/) {
    if (!mScore) return;
    // The watch needs both the old and the new score, so this call has to come before m_shownScore
    // is overwritten.
    cRoundWatch::scoreShown(m_shownScore, score);
    m_shownScore = score;
    const std::string text = cStringUtil::getStringFromUInt(score);
    mScore->setString(text);
    // The goal counts as passed only above it: with a goal of 5000, a score of 5000 leaves it
    // standing and 5001 asks for the next one. Without a goal the friend's label simply follows
    // the player's own score.
    if (m_hasGoal && m_goal.score < score) {
        setNextGoalScore(score);
    } else if (!m_hasGoal && mFriendScore) {
        mFriendScore->setString(text);
    }
}

// The amount is the new total, not an increment: it replaces both the stored count and the label's
// text.
void cGameUILayer::setCoin(unsigned amount) {
    if (!mScoreCoin) return;
    m_coin = amount;
    mScoreCoin->setString(cStringUtil::getStringFromUInt(amount));
    runTimeline(m_hudManager, "coin_ani");
}

void cGameUILayer::setRuby(unsigned amount) {
    if (!mScoreRuby) return;
    m_ruby = amount;
    mScoreRuby->setString(cStringUtil::getStringFromUInt(amount));
    runTimeline(m_hudManager, "ruby_ani");
}

// --- combo ---

void cGameUILayer::setCombo(unsigned combo) {
    m_combo = static_cast<int>(combo);
    // The maximum only ever rises here, so a break that sets the combo to 0 leaves it for the end
    // of the round.
    if (m_combo > m_maxCombo) m_maxCombo = m_combo;
    if (m_comboNode && combo != 0) m_comboNode->setVisible(false);
}

// finishUi comes first because HUD parts are built over several frames, and the combo node may not
// exist until the rest are made.
void cGameUILayer::setCombo(unsigned combo, const eng::Point& point) {
    finishUi();
    // The plain overload hides the node for a combo other than 0, so it has to run before the node
    // is shown again below. A combo of 0 only stores the count.
    setCombo(combo);
    if (!m_comboNode || combo == 0) return;
    if (m_comboLabel) {
        char text[16];
        std::snprintf(text, sizeof text, "%u", combo);
        m_comboLabel->setString(text);
    }
    m_comboNode->setVisible(true);
    m_comboNode->setPosition(point);
    runTimeline(m_comboManager, "combo");
}

// Both increments go through setCombo so that the maximum follows: from combo 4 and maximum 4,
// both become 5.
void cGameUILayer::increaseCombo() { setCombo(static_cast<unsigned>(m_combo + 1)); }

void cGameUILayer::increaseCombo(const eng::Point& point) { setCombo(static_cast<unsigned>(m_combo + 1), point); }

void cGameUILayer::setComboBreak() {
    finishUi();
    if (m_missNode) {
        m_missNode->setVisible(true);
        runTimeline(m_missManager, "Default Timeline");
    }
    setCombo(0);
}

// This only places the miss picture; setComboBreak makes it visible, at whatever position was set
// last.
void cGameUILayer::setMissUiPos(const eng::Point& point) {
    finishUi();
    if (m_missNode) m_missNode->setPosition(point);
}

// --- fever ---

void cGameUILayer::setFeverPercent(float percent, int gauge) { moveGauge(getFeverGauge(gauge), percent); }

// Turns a count into percent for the gauge, so 30 of 40 gives 75. The cast to float comes before
// the division, which would otherwise drop the fraction.
void cGameUILayer::setFever(int value, int max, int gauge) {
    // A gauge without a maximum stays empty rather than dividing by it.
    const float percent = max != 0 ? static_cast<float>(value) * 100.0f / static_cast<float>(max) : 0.0f;
    moveGauge(getFeverGauge(gauge), percent);
}

// Empties the gauges at once instead of sliding. Running slides are stopped first, since one left
// going would fill the gauge again after the reset.
void cGameUILayer::setFeverZero() {
    for (eng::ProgressTimer* gauge : m_feverGauge) {
        if (!gauge) continue;
        gauge->stopAllActions();
        gauge->setPercentage(0);
    }
}

// Levels 0 to 2 start that fever stage; any other level ends the fever and brings the normal top
// picture back.
void cGameUILayer::setFeverMode(int level, bool withSound) {
    // Fever off before the fever effect is built (a round's reset in its entry frame): the effect
    // is made hidden when its part's frame comes, so the HUD's other parts need not be built now.
    const bool feverPartPending = m_uiPartsBuilt >= 0 && m_uiPartsBuilt <= kFeverPart;
    if ((level < 0 || level > 2) && feverPartPending) {
        for (eng::Sprite* label : m_feverLabel)
            if (label) label->setVisible(false);
        if (m_feverTop) m_feverTop->setVisible(true);
        return;
    }
    finishUi();
    if (!m_feverEffect) return;
    if (level >= 0 && level <= 2) {
        m_feverEffect->setVisible(true);
        char name[16];
        // Timeline names count from 1, so level 0 plays "fever_1" and level 2 plays "fever_3".
        std::snprintf(name, sizeof name, "fever_%d", level + 1);
        runTimeline(m_feverManager, name);
        // All labels are hidden before the wanted one is shown, so going from one level straight
        // to another never leaves two on screen.
        for (eng::Sprite* label : m_feverLabel)
            if (label) label->setVisible(false);
        if (m_feverTop) m_feverTop->setVisible(false);
        if (m_feverLabel[level]) m_feverLabel[level]->setVisible(true);
        // The three fever sounds must keep consecutive ids in level order, because the level is
        // added to the first one.
        if (withSound) playEffect(kEffectFever + level, 2);
        return;
    }
    m_feverEffect->setVisible(false);
    for (eng::Sprite* label : m_feverLabel)
        if (label) label->setVisible(false);
    if (m_feverTop) m_feverTop->setVisible(true);
}

void cGameUILayer::setFeverModeText(int level, const eng::Point& point) {
    finishUi();
    if (level < 0 || level > 2) {
        for (eng::Sprite* text : m_feverText)
            if (text) text->setVisible(false);
        return;
    }
    eng::Sprite* text = m_feverText[level];
    if (!text) return;
    // An earlier run leaves the text enlarged, so the size is set back to 0.5 each time. It then
    // grows to 1.4 in 0.5 s while fading for 0.8 s, so the last 0.3 s is fading alone.
    text->setScale(0.5f);
    text->stopAllActions();
    text->setPosition(point);
    text->setVisible(true);
    text->runAction(eng::Spawn::create(eng::FadeOut::create(0.8f), eng::ScaleTo::create(0.5f, 1.4f), nullptr));
}

// --- number pop-up and bonuses ---

void cGameUILayer::showZunkPoint(int points, int multiplier, const eng::Point& point, bool bonus) {
    finishUi();
    if (m_scoreFont) m_scoreFont->Show(points, multiplier, bonus, cMainmenuLayer::getGameType(), false);
    if (bonus) playBonusEffect();
    setZunkPointPos(point, false);
}

// The point is ignored: the number pop-up sits in the middle of the window wherever the caller
// asks for it.
void cGameUILayer::setZunkPointPos(const eng::Point& /*point*/, bool /*flag*/) {
    finishUi();
    if (!m_scoreFont) return;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    m_scoreFont->setPosition(eng::Point(win.width / 2, win.height / 2));
}

void cGameUILayer::showZunkBonus(const eng::Point& /*point*/, bool withSound) {
    finishUi();
    if (m_scoreFont) m_scoreFont->ShowBonus(eng::Point(0, 50));
    if (withSound) playBonusEffect();
    setZunkPointPos(eng::Point(), false);
}

// Unlike showZunkBonus, this passes the caller's point to the score font and does not move the
// font back to the middle.
void cGameUILayer::showBonusEffect(const eng::Point& point) {
    finishUi();
    if (m_scoreFont) m_scoreFont->ShowBonus(point);
    playEffect(kEffectItemPoint, 1);
}

void cGameUILayer::playBonusEffect() { playEffect(kEffectItemPoint, 2); }

void cGameUILayer::showBonusScore(const eng::Point& point, unsigned amount) {
    finishUi();
    if (!m_bonusLabel) return;
    char text[16];
    std::snprintf(text, sizeof text, "+%d", static_cast<int>(amount));
    m_bonusLabel->setString(text);
    m_bonusLabel->setPosition(point);
    m_bonusLabel->setScale(0.5f);
    // The last run ended transparent and at scale 0.6, so scale and opacity are reset before a new
    // one. The run takes 2 + 3 + 7 = 12 frames, or 0.4 s, and the label rises 150 during the last
    // 7 while it fades.
    m_bonusLabel->setOpacity(255);
    // Earlier runs are left going: a quick second bonus overlaps the first.
    m_bonusLabel->runAction(eng::Sequence::create(
        eng::ScaleTo::create(2 * kFrame, 0.7f), eng::ScaleTo::create(3 * kFrame, 0.6f),
        eng::Spawn::create(eng::FadeTo::create(7 * kFrame, 0), eng::MoveBy::create(7 * kFrame, eng::Point(0, 150)),
                           nullptr),
        nullptr));
}

// --- item effects ---

void cGameUILayer::showShield(const eng::Point& point) {
    finishUi();
    playEffect(kEffectItemShield, 1);
    if (!m_shieldNode) return;
    m_shieldNode->setPosition(point);
    m_shieldNode->setVisible(true);
    runTimeline(m_shieldManager, "Default Timeline");
}

void cGameUILayer::showTimeExtend(int seconds, bool withSound) {
    finishUi();
    if (withSound) playEffect(kEffectItemTime, 2);
    if (m_timeBonusNode) {
        m_timeBonusNode->setVisible(true);
        // The cast is to the label interface, so the tagged child can be any kind of label. If it
        // is missing or is no label, the timeline still plays, with the number left as it was.
        if (auto* label = dynamic_cast<eng::LabelProtocol*>(m_timeBonusNode->findDescendantByTag(100))) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", seconds);
            label->setString(text);
        }
        // Extensions below 15 seconds play the first timeline, 15 and more the second.
        runTimeline(m_timeBonusManager, seconds < 15 ? "Default Timeline" : "Default Timeline2");
    }
    // The slot's time bonus needs the pet service, a round without a time offer so far, and a
    // current pet of effect category 1.
    if (cPetData::IsService() && !m_timeOfferShown && m_itemSlot) {
        const cPetData::sData* pet = g_petdata.getData(g_Account.getCurrentPetId());
        if (pet && pet->effectCategory == 1) m_itemSlot->showTimeBonus();
    }
}

void cGameUILayer::playLastCount() { playEffect(kEffectLastCount, 2); }
