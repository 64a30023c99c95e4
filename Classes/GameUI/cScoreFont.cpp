/*
 * Shows the points, multiplier and bonus animation of a hit. init() builds two labels and two
 * template actions; Show() sets the texts and hands the labels to restart(), which runs a copy of
 * a template. The bonus is a loaded node with its own animation manager, built on the spot by
 * ShowBonus(position) or ahead of time by loadBonus() for showLoadedBonus(). When its timeline
 * ends, the manager calls back and dropBonus() lets go of both, so a bonus instance plays once.
 */
#include "Classes/GameUI/cScoreFont.h"

#include "Classes/core/cCCBIDataManager.h"

#include "engine/actions/Actions.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cstdio>

namespace {
const char* const kFont = "font/all.fnt";
const char* const kBonusFile = "game_ccb/item_zunkbonus.ccbi";
const char* const kBonusFrame = "gm_bonus_score.png";
const char* const kTimeline = "Default Timeline";
constexpr float F = cScoreFont::kFrame;

void setText(eng::LabelBMFont* label, const char* format, int value) {
    // Room to spare: the longest text, a plus sign with an 11-character int, takes 13 bytes with
    // its end.
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    label->setString(text);
}
} // namespace

cScoreFont* cScoreFont::create() {
    auto* layer = new cScoreFont();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

cScoreFont::~cScoreFont() {
    eng::safeRelease(m_popAction);
    eng::safeRelease(m_bigPopAction);
    // The manager may outlive this layer and must not call back into it.
    if (m_bonusAnimationManager) m_bonusAnimationManager->setDelegate(nullptr);
    eng::safeRelease(m_bonusAnimationManager);
}

bool cScoreFont::init() {
    if (!eng::Layer::init()) return false;
    setName("scorefont");
    setContentSize(eng::Size(0, 0));
    m_pointLabel = eng::LabelBMFont::create("", kFont);
    m_multiplierLabel = eng::LabelBMFont::create("", kFont);
    if (m_pointLabel) {
        m_pointLabel->setName("points");
        addChild(m_pointLabel);
    }
    if (m_multiplierLabel) {
        m_multiplierLabel->setName("multiplier");
        addChild(m_multiplierLabel);
    }
    // The normal pop: an elastic settle to 0.7 while, from frame 12, it rises 150 and fades.
    m_popAction = eng::Spawn::createWithTwoActions(
        eng::EaseElasticOut::create(eng::ScaleTo::create(19 * F, 0.7f), 0.3f),
        eng::Sequence::createWithTwoActions(
            eng::DelayTime::create(12 * F),
            eng::Spawn::createWithTwoActions(eng::FadeTo::create(7 * F, 0),
                                             eng::EaseIn::create(eng::MoveBy::create(7 * F, eng::Point(0, 150)), 2))));
    // The factories return autoreleased actions, so the template needs this reference to last.
    // Both branches take 19 frames (12 + 7), about 0.63 s, so size, fade and rise end together.
    m_popAction->retain();
    // The touch game's pop: a quick swell and settle, then it rises 250 while fading.
    m_bigPopAction = eng::Sequence::create(
        eng::ScaleTo::create(2 * F, 1.0f), eng::ScaleTo::create(3 * F, 0.8f),
        eng::Spawn::createWithTwoActions(eng::FadeTo::create(7 * F, 0), eng::MoveBy::create(7 * F, eng::Point(0, 250))),
        nullptr);
    // 2 + 3 + 7 frames: 12 in all, or 0.4 s.
    m_bigPopAction->retain();
    return true;
}

void cScoreFont::onExit() {
    if (m_bonusAnimationManager) {
        // The manager holds us as its delegate: let go both ways.
        m_bonusAnimationManager->setDelegate(nullptr);
        eng::safeRelease(m_bonusAnimationManager);
    }
    eng::Layer::onExit();
}

int cScoreFont::GetGrade(int points) const {
    // Upper bounds are inclusive: 900 is grade 0, 901 and 1900 are grade 1, 1901 is grade 2.
    if (points <= 900) return 0;
    if (points <= 1900) return 1;
    return 2;
}

eng::Color3B cScoreFont::GetGradeColor(int grade) const {
    if (grade == 0) return eng::Color3B(250, 255, 100);
    if (grade == 1) return eng::Color3B(255, 120, 0);
    return eng::Color3B(255, 136, 187);
}

void cScoreFont::restart(eng::LabelBMFont* label, float scale, const eng::Action* pop) {
    label->setScale(scale);
    label->setOpacity(255);
    label->setPosition(eng::Point(0, 0));
    // The old pop must stop first, or two would change the same scale and opacity together.
    label->stopAllActions();
    // A running action keeps its own target and progress, so the labels need separate copies of
    // the shared template.
    label->runAction(pop->clone());
}

void cScoreFont::Show(int points, int multiplier, bool bonus, int gameType, bool plus) {
    if (!m_pointLabel || !m_multiplierLabel) return;
    if (points < 1) {
        m_pointLabel->stopAllActions();
        m_pointLabel->setOpacity(0);
        m_multiplierLabel->stopAllActions();
        m_multiplierLabel->setOpacity(0);
        return;
    }
    const bool big = gameType == kBigPopGameType;
    if (bonus) {
        ShowBonus(eng::Point(0, 50));
        if (gameType == kBonusOnlyGameType) return;
    }
    m_pointLabel->setOpacity(255);
    m_pointLabel->setPosition(eng::Point(0, 0));
    m_pointLabel->stopAllActions();
    setText(m_pointLabel, plus ? "+%d" : "%d", points);
    m_pointLabel->setColor(GetGradeColor(GetGrade(points)));
    restart(m_pointLabel, big ? 0.7f : 0.5f, big ? m_bigPopAction : m_popAction);
    // With a multiplier the points stand on the origin by their bottom edge, and the multiplier
    // hangs there with four fifths of its height below; alone, the points are centred.
    m_pointLabel->setAnchorPoint(multiplier > 1 ? eng::Point(0.5f, 0) : eng::Point(0.5f, 0.5f));
    if (multiplier <= 1) {
        // The label may come back from a pool with an earlier hit's multiplier still up.
        m_multiplierLabel->stopAllActions();
        m_multiplierLabel->setOpacity(0);
        return;
    }
    setText(m_multiplierLabel, "X%d", multiplier);
    // The multiplier takes the normal pop even when the points use the big one.
    restart(m_multiplierLabel, 0.5f, m_popAction);
    m_multiplierLabel->setAnchorPoint(eng::Point(0.5f, 0.8f));
}

void cScoreFont::ShowBonus(int amount) {
    if (!m_pointLabel) return;
    setText(m_pointLabel, "+%d", amount);
    m_pointLabel->setColor(eng::Color3B(255, 255, 255));
    restart(m_pointLabel, 0.5f, m_popAction);
    m_pointLabel->setAnchorPoint(eng::Point(0.5f, 0.5f));
}

void cScoreFont::dropBonus() {
    if (m_bonusNode) {
        m_bonusNode->removeFromParentAndCleanup(true);
        // Held only through the parent, so the pointer is stale once the node is removed.
        m_bonusNode = nullptr;
    }
    if (m_bonusAnimationManager) {
        m_bonusAnimationManager->setDelegate(nullptr);
        eng::safeRelease(m_bonusAnimationManager);
    }
}

bool cScoreFont::buildBonus() {
    // First, because the load overwrites m_bonusAnimationManager and the reference held there
    // would be lost.
    dropBonus();
    m_bonusNode = g_CCBIDataManager.loadbyCache(kBonusFile, this, &m_bonusAnimationManager);
    if (!m_bonusNode) return false;
    m_bonusNode->setAnchorPoint(eng::Point(0, 0.5f));
    if (m_bonusAnimationManager) m_bonusAnimationManager->setDelegate(this);
    addChild(m_bonusNode);
    return true;
}

void cScoreFont::applyBonusFrame() {
    auto* sprite = dynamic_cast<eng::Sprite*>(m_bonusNode ? m_bonusNode->findDescendantByTag(kBonusSpriteTag) : nullptr);
    if (!sprite) return;
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->spriteFrameByName(kBonusFrame))
        sprite->setDisplayFrame(frame);
}

void cScoreFont::ShowBonus(eng::Point position) {
    if (!buildBonus()) return;
    m_bonusNode->setPosition(position);
    applyBonusFrame();
    if (m_bonusAnimationManager) m_bonusAnimationManager->runAnimationsForSequenceNamed(kTimeline);
}

void cScoreFont::loadBonus() {
    if (!buildBonus()) return;
    // Stops actions the load may have started; a timeline that ended while hidden would have
    // completedAnimationSequenceNamed() drop the instance before it is shown.
    m_bonusNode->cleanup();
    m_bonusNode->setVisible(false);
    applyBonusFrame();
}

void cScoreFont::showLoadedBonus(const eng::Point& position) {
    // Null before loadBonus(), after a failed one and once the instance has played, so one load
    // serves one showing.
    if (!m_bonusNode) return;
    m_bonusNode->setPosition(position);
    m_bonusNode->setVisible(true);
    if (m_bonusAnimationManager) m_bonusAnimationManager->runAnimationsForSequenceNamed(kTimeline);
}

void cScoreFont::completedAnimationSequenceNamed(const char*) {
    // Whatever ended, the instance has played: it leaves; the next showing builds a fresh one.
    // (The manager keeps itself alive while it calls us.)
    dropBonus();
}
