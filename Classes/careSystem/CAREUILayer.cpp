/*
 * Runs the controls and gauges of the care screen: presses and touches go on to the play layer,
 * and the account's and care record's values come back as labels, bars and button pictures. Two
 * timers drive it: update moves the shown love and experience toward their targets, and updateTime
 * refreshes the countdowns. onEnter blocks the buttons, and the first update tick either opens
 * them or starts the tutorial, which then opens them step by step. This layer and the play layer
 * point at each other, and the UI type says whether the act buttons or the cancel button are on
 * show.
 */
#include "Classes/careSystem/CAREUILayer.h"

#include "Classes/careSystem/CAREDockbar.h"
#include "Classes/careSystem/CAREIncrease.h"
#include "Classes/careSystem/CARELayer.h"
#include "Classes/careSystem/CARETutorial.h"
#include "Classes/careSystem/cCAREComboBookLayer.h"
#include "Classes/careSystem/cCAREComboCompleteLayer.h"
#include "Classes/careSystem/cCareTutorialLayer.h"
#include "Classes/careSystem/cCareData.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cAsynLoad.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cItemData.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/pet/cPetInventoryLayer.h"
#include "Classes/popup/cLevelUpLayer.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelProtocol.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// --- construction ---

namespace {
const char* const kExpEffectFile = "care_ccb/care_exp.ccbi";
const float kFlyY = 400.0f;

int64_t deviceNow() { return static_cast<int64_t>(eng::Clock::now()); }

void setText(eng::Node* label, const std::string& text) {
    // The node may come from a search by tag, so its type is checked here; null or a node that is
    // not a label is ignored.
    if (auto* l = dynamic_cast<eng::LabelProtocol*>(label)) l->setString(text);
}

void show(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// "%d:%02d" of a signed number of seconds; minutes run past 59.
std::string clockText(int64_t seconds) {
    // For example 125 seconds give 2:05 and 3700 seconds give 61:40.
    return cTextFormat::formatText("%d:%02d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
}

// The midpoint at x 0 and the change rate (1, 0) make the bar fill from its left edge along x
// only, with its height untouched. The result is null when the frame or the timer cannot be made,
// and the caller must retain it to keep a pointer beyond its parent's hold.
eng::ProgressTimer* makeBar(const char* frame, float percent, const eng::Point& anchor) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    eng::ProgressTimer* bar = eng::ProgressTimer::create(sprite);
    if (!bar) return nullptr;
    bar->setType(eng::kProgressTimerTypeBar);
    bar->setMidpoint(eng::Point(0, 0));
    bar->setBarChangeRate(eng::Point(1, 0));
    bar->setPercentage(percent);
    bar->setAnchorPoint(anchor);
    bar->setPosition(eng::Point(0, 0));
    return bar;
}

} // namespace

CAREUILayerBuilderLoader* CAREUILayerBuilderLoader::loader() {
    auto* l = new CAREUILayerBuilderLoader();
    l->autorelease();
    return l;
}

CAREUILayer* CAREUILayer::create() {
    auto* layer = new CAREUILayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CAREUILayer::CAREUILayer() {
    setCurrentMainLayer(this);
}

CAREUILayer::~CAREUILayer() {
    // A newer layer may have registered itself since this one was built, so the registration is
    // cleared only while it still names this layer.
    if (getCurrentMainLayer() == this) setCurrentMainLayer(nullptr);
    // A care request in flight keeps the play layer alive after the screen has gone; its reply
    // must not reach this layer through the play layer's pointer.
    if (m_mainLayer && m_mainLayer->getUILayer() == this) m_mainLayer->setUILayer(nullptr);
    // These pointers hold a reference each: the scene file members from the assigner macros, the
    // two bars from the retain calls in onEnter. A member added to onAssignCCBMemberVariable must
    // also be added to the releases here, or it leaks.
    eng::Ref* members[] = {mTopLayer,     mBottomLayer,    mTitle,           mCancel,         mTipText,
                           mCharacterLevel, mMaxLevel,     mCharacterName,   mBonusPopup,     mBonusText,
                           mNoBonusText,  mBonusTime,      mBonusNode,       mButtonBonus,    mButtonChangeCat,
                           mLoveText,     mLoveTextUnder,  mPercent,         mPercentUnder,   mExpNode,
                           mLoveNode,     mButtonCancel,   mDockbarNode,     mLvGageBg,       m_expBar,
                           m_loveBar};
    for (eng::Ref* r : members)
        if (r) r->release();
    for (int i = 0; i < kGroups; ++i)
        for (eng::Ref* r : {static_cast<eng::Ref*>(mButtonAct[i]), static_cast<eng::Ref*>(mTimeAct[i]),
                            static_cast<eng::Ref*>(mNewSticker[i]), static_cast<eng::Ref*>(mButtonBack[i])})
            if (r) r->release();
    if (m_expEffectAnimation) m_expEffectAnimation->release();
}

bool CAREUILayer::init() {
    return eng::Layer::init();
}

bool CAREUILayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // Each macro returns from the function when its name matches, so the false at the end means
    // that this layer has no such member.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTopLayer", eng::Node*, mTopLayer);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBottomLayer", eng::Node*, mBottomLayer);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTitle", eng::Sprite*, mTitle);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCancel", eng::Node*, mCancel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTipText", eng::LabelTTF*, mTipText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCharacterLevel", eng::LabelBMFont*, mCharacterLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMaxLevel", eng::LabelTTF*, mMaxLevel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mCharacterName", eng::LabelTTF*, mCharacterName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBonusPopup", eng::Node*, mBonusPopup);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBonusText", eng::LabelTTF*, mBonusText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNoBonusText", eng::LabelTTF*, mNoBonusText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBonusTime", eng::LabelTTF*, mBonusTime);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBonusNode", eng::Node*, mBonusNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButtonBonus", eng::ControlButton*, mButtonBonus);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButtonChangeCat", eng::ControlButton*, mButtonChangeCat);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLoveText", eng::LabelTTF*, mLoveText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLoveTextUnder", eng::LabelTTF*, mLoveTextUnder);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPercent", eng::LabelTTF*, mPercent);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mPercentUnder", eng::LabelTTF*, mPercentUnder);
    // The act arrays share one index, the group number: 0 stroke, 1 meal, 2 snack, 3 exercise, 4
    // wash. m_nextActTime, setActLook and the play layer's onAct use the same numbers, so the
    // order here cannot change alone. The stickers and button backs count from 1 in the scene file
    // and from 0 here.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButtonStroke", eng::ControlButton*, mButtonAct[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButtonMeal", eng::ControlButton*, mButtonAct[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButtonSnack", eng::ControlButton*, mButtonAct[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButtonExercise", eng::ControlButton*, mButtonAct[3]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButtonWash", eng::ControlButton*, mButtonAct[4]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTimeStroke", eng::LabelBMFont*, mTimeAct[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTimeMeal", eng::LabelBMFont*, mTimeAct[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTimeSnack", eng::LabelBMFont*, mTimeAct[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTimeExercise", eng::LabelBMFont*, mTimeAct[3]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTimeWash", eng::LabelBMFont*, mTimeAct[4]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mExpNode", eng::Node*, mExpNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLoveNode", eng::Node*, mLoveNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButtonCancel", eng::ControlButton*, mButtonCancel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mDockbarNode", eng::Node*, mDockbarNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNewSticker1", eng::Sprite*, mNewSticker[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNewSticker2", eng::Sprite*, mNewSticker[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNewSticker3", eng::Sprite*, mNewSticker[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNewSticker4", eng::Sprite*, mNewSticker[3]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNewSticker5", eng::Sprite*, mNewSticker[4]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButtonBack1", eng::Sprite*, mButtonBack[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButtonBack2", eng::Sprite*, mButtonBack[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButtonBack3", eng::Sprite*, mButtonBack[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButtonBack4", eng::Sprite*, mButtonBack[3]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButtonBack5", eng::Sprite*, mButtonBack[4]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLvGageBg", eng::Scale9Sprite*, mLvGageBg);
    return false;
}

eng::SEL_MenuHandler CAREUILayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) {
    return nullptr;
}

eng::SEL_CCControlHandler CAREUILayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBack", CAREUILayer::onBack);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBonus", CAREUILayer::onBonus);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onChangeCharacter", CAREUILayer::onChangeCharacter);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onChangePet", CAREUILayer::onChangePet);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onStroke", CAREUILayer::onStroke);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMeal", CAREUILayer::onMeal);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSnack", CAREUILayer::onSnack);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onExercise", CAREUILayer::onExercise);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onWash", CAREUILayer::onWash);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCancel", CAREUILayer::onCancel);
    return nullptr;
}

void CAREUILayer::onEnter() {
    eng::Layer::onEnter();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // Entered again (a scene pushed over and popped): what was built stays.
    const bool built = m_expEffect != nullptr || m_dockbar != nullptr;
    if (!built) {
        if (mExpNode && !m_expBar) {
            const cAccount::sCharacter* character = g_Account.getCharacter();
            // Without a current character the bar starts empty. This is a starting value: when
            // setInitialInfo follows, setExp sets the bar again.
            m_expBar = makeBar("care_level03.png", character ? static_cast<float>(character->getPercent()) : 0.0f,
                               eng::Point(0, 0.5f));
            if (m_expBar) {
                mExpNode->addChild(m_expBar);
                m_expBar->retain();
            }
        }
        if (mLoveNode && !m_loveBar) {
            // The bar starts from the account's love, and setInitialInfo then replaces it with the
            // record's value. The two can differ, since CAREScene puts 99 into the record before
            // the tutorial is done.
            m_loveBar = makeBar("care_bar02.png", static_cast<float>(g_Account.getCareBonus().love), eng::Point(0.5f, 0.5f));
            if (m_loveBar) {
                mLoveNode->addChild(m_loveBar);
                m_loveBar->retain();
            }
        }
    }
    // onExit gives the animation manager back, so a second entry loads the effect afresh. The old
    // node is removed first, and the label pointer is reset because it pointed into the old tree.
    if (!m_expEffectAnimation) {
        if (m_expEffect) m_expEffect->removeFromParent();
        m_expEffect = g_CCBIDataManager.load(kExpEffectFile, this, &m_expEffectAnimation);
        m_expEffectLabel = nullptr;
        if (m_expEffect) {
            m_expEffect->setVisible(false);
            m_expEffect->setPosition(eng::Point(76, 720));
            m_expEffectLabel = m_expEffect->findDescendantByTag(1);
            addChild(m_expEffect);
        }
    }
    // With this reset the first tick after each entry runs checkSimpleTutorial again. The buttons
    // are blocked just below, and on an account past the tutorial that check is what opens them.
    m_firstTickDone = false;
    m_leaving = false;
    setBlockButtons();
    if (!m_dockbar) {
        m_dockbar = CAREDockbar::get(this);
        if (m_dockbar && mDockbarNode) {
            mDockbarNode->addChild(m_dockbar);
            m_dockbar->setMainLayer(m_mainLayer);
            m_dockbar->setUILayer(this);
            m_dockbar->setPositionX(240);
        } else {
            // Without a holder node the bar is not kept, and showDockbar then starts a group's
            // first act by itself.
            m_dockbar = nullptr;
        }
    }
    for (eng::Sprite* s : mButtonBack) show(s, false);
    // The interval also sets the speed of the gauges: love rises by 1 a tick, so 50 points take
    // about five seconds, and experience by up to 3 a tick.
    schedule(schedule_selector(CAREUILayer::update), 0.1f);
    schedule(schedule_selector(CAREUILayer::updateTime), 1.0f);
}

void CAREUILayer::onExit() {
    if (m_expEffectAnimation) {
        // The null pointer left here is what tells the next onEnter to load the effect again.
        m_expEffectAnimation->release();
        m_expEffectAnimation = nullptr;
    }
    eng::Layer::onExit();
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

// --- display ---

void CAREUILayer::setInitialInfo(const sCAREDATA& data) {
    // With animate false, setExp and setLove set the shown value together with the target, so
    // opening the screen does not run the gauges up from zero or raise level-up popups.
    if (const cAccount::sCharacter* character = g_Account.getCharacter())
        setExp(character->getPercent(), character->level, false);
    if (mCharacterName) {
        const cItemData::sItem* item = g_itemdata.get(g_Account.getCurrentCharacter(false));
        mCharacterName->setString(item ? item->name : std::string());
    }
    setLove(data.love, false);
    setBonus(data.bonusValue);
    m_bonusTime = data.bonusTime;
    for (int i = 0; i < kGroups; ++i) m_nextActTime[i] = data.nextActTime[i];
    applyActLooks(data);
    show(mBonusNode, data.love > 99);
    // Called directly so that the countdowns are right at once instead of after the first
    // one-second tick.
    updateTime(0);
    setUIType(0);
}

void CAREUILayer::setRefreshInfo(const sCAREDATA& data) {
    setBonus(data.bonusValue);
    // The number in the label changes at once, while the bar follows in update with a flying
    // effect for each point gained. Experience is not touched here; it needs its own setExp call.
    setLove(data.love, true);
    m_bonusTime = data.bonusTime;
    for (int i = 0; i < kGroups; ++i) m_nextActTime[i] = data.nextActTime[i];
    applyActLooks(data);
    show(mBonusNode, data.love > 99);
    // Going back to type 0 also ends the act mode: the cancel button goes and the act buttons
    // return.
    setUIType(0);
}

void CAREUILayer::applyActLooks(const sCAREDATA& data) {
    enableAct(0);
    enableAct(2);
    // A closed look only changes the button's picture. The meal closes at food 100 and the wash at
    // clean 100, while exercise needs both gauges at 30 or more: food 80 with clean 29 shows it
    // closed.
    setActLook(1, data.food != 100);
    setActLook(3, data.food > 29 && data.clean > 29);
    setActLook(4, data.clean != 100);
}

void CAREUILayer::setBonus(unsigned bonus) {
    if (mBonusText) mBonusText->setString(VUMPString::Format(291, bonus));
}

void CAREUILayer::setLove(unsigned love, bool animate) {
    const std::string text = cTextFormat::formatText("%u/100", love);
    if (mLoveText) mLoveText->setString(text);
    if (mLoveTextUnder) mLoveTextUnder->setString(text);
    // With animate true only the target moves here, and update brings m_loveShown and the bar to
    // it.
    m_loveTarget = love;
    if (animate) return;
    m_loveShown = love;
    setLoveBar(love);
}

void CAREUILayer::setLoveBar(unsigned love) {
    if (m_loveBar) m_loveBar->setPercentage(static_cast<float>(love));
}

void CAREUILayer::setExp(int percent, unsigned level, bool animate) {
    // Level and percent are packed into one number so that update can walk across level borders:
    // level 12 at 45 percent is 1245. The percent must stay below 100, since level 12 at 100 would
    // read back as level 13 at 0.
    const int value = static_cast<int>(level) * 100 + percent;
    m_expTarget = value;
    if (animate) return;
    m_expShown = value;
    updateExp(percent, level);
}

void CAREUILayer::updateExp(int percent, unsigned level) {
    if (mCharacterLevel) {
        mCharacterLevel->setString(cTextFormat::formatText("%u", level));
        mCharacterLevel->setVisible(true);
    }
    if (mMaxLevel) {
        // The number is shown and the maximum label hidden first, so a change from a character at
        // the top level to a lower one brings the number back. At the top level the two swap.
        mMaxLevel->setVisible(false);
        if (static_cast<int>(level) == cAccount::sCharacter::getMaxLevel()) {
            show(mCharacterLevel, false);
            mMaxLevel->setVisible(true);
        }
    }
    if (m_expBar) m_expBar->setPercentage(static_cast<float>(percent));
    const std::string text = cLocaleFormat::percent(percent);
    if (mPercent) mPercent->setString(text);
    if (mPercentUnder) mPercentUnder->setString(text);
}

void CAREUILayer::changeCharacterLevel() {
    // Repaints the level labels alone from the account. The bar, the percent texts and the values
    // that update walks stay as they are.
    const cAccount::sCharacter* character = g_Account.getCharacter();
    if (!character) return;
    if (mCharacterLevel) {
        mCharacterLevel->setString(cTextFormat::formatText("%u", character->level));
        mCharacterLevel->setVisible(true);
    }
    if (mMaxLevel) {
        mMaxLevel->setVisible(false);
        if (static_cast<int>(character->level) == cAccount::sCharacter::getMaxLevel()) {
            show(mCharacterLevel, false);
            mMaxLevel->setVisible(true);
        }
    }
}

void CAREUILayer::addExp(unsigned amount) {
    // Plays the effect with the gained amount and leaves the gauge alone; the bar moves only when
    // setExp sets a new target.
    if (!m_expEffect) return;
    setText(m_expEffectLabel, VUMPString::Format(457, amount));
    m_expEffect->setVisible(true);
    if (m_expEffectAnimation) m_expEffectAnimation->runAnimationsForSequenceNamed("moreclean ");
}

void CAREUILayer::setActLook(int group, bool open) {
    if (group < 0 || group >= kGroups || !mButtonAct[group] || !g_CareData) return;
    const sACTIONGROUP* g = g_CareData->getActionGroup(group);
    if (!g) return;
    const std::string& frame = open ? g->btnOpen : g->btnClose;
    // Each state gets a sprite of its own because a node can have only one parent. The picture is
    // the same in all three states, so blocking a button does not change this background.
    for (unsigned state : {eng::kControlStateNormal, eng::kControlStateHighlighted, eng::kControlStateDisabled}) {
        if (eng::Scale9Sprite* bg = eng::Scale9Sprite::createWithSpriteFrameName(frame))
            mButtonAct[group]->setBackgroundSpriteForState(bg, state);
    }
}

void CAREUILayer::setSticker(int group, bool on) {
    if (group >= 0 && group < kGroups) show(mNewSticker[group], on);
}

void CAREUILayer::setTipText(const std::string& tip) {
    if (mTipText) mTipText->setString(tip);
}

std::string CAREUILayer::getTipText() const {
    return mTipText ? mTipText->getString() : std::string();
}

eng::ControlButton* CAREUILayer::getActButton(int group) const {
    return group >= 0 && group < kGroups ? mButtonAct[group] : nullptr;
}

eng::LabelBMFont* CAREUILayer::getActTimeLabel(int group) const {
    return group >= 0 && group < kGroups ? mTimeAct[group] : nullptr;
}

eng::Sprite* CAREUILayer::getButtonBack(int group) const {
    return group >= 0 && group < kGroups ? mButtonBack[group] : nullptr;
}

void CAREUILayer::flyIncrease(bool star) {
    CAREIncrease* fly = CAREIncrease::create();
    if (!fly) return;
    fly->setPosition(eng::Point(eng::Director::getInstance()->getWinSize().width / 2, kFlyY));
    addChild(fly);
    if (star)
        fly->setAppearStar();
    else
        fly->setAppear();
}

void CAREUILayer::update(float) {
    // CAREScene adds this layer before the play layer and hands over the care record after both.
    // Waiting for the first tick lets the tutorial ask for the cat's name once that set-up is
    // finished.
    if (!m_firstTickDone) {
        checkSimpleTutorial();
        m_firstTickDone = true;
        return;
    }
    // A rise goes one point a tick, with a flying effect each time: from 40 to 45 takes five ticks
    // and five effects. A fall is shown in one step without an effect.
    if (m_loveShown < m_loveTarget) {
        m_loveShown = std::min(m_loveShown + 1, m_loveTarget);
        setLoveBar(m_loveShown);
        flyIncrease(false);
    } else if (m_loveTarget < m_loveShown) {
        m_loveShown = m_loveTarget;
        setLoveBar(m_loveShown);
    }
    // Experience is animated upward only; a target below the shown value changes nothing here, so
    // a switch to a character with less needs setExp with animate false.
    if (m_expShown < m_expTarget) {
        const int maxLevel = cAccount::sCharacter::getMaxLevel();
        // A target at or past the top is shown at once as the maximum level with a full bar, so
        // the walk and its level-up popup are skipped.
        if (m_expTarget >= cAccount::sCharacter::getMaxLevelPercent()) {
            m_expShown = m_expTarget;
            updateExp(100, static_cast<unsigned>(maxLevel));
        } else {
            const int oldLevel = m_expShown / 100;
            // From 1298 toward 1310 the next value is 1301, which shows level 13 at 1 percent and
            // raises the popup for 13. A step of 3 cannot cross two level borders, so each level
            // reached on the walk gets its own popup.
            m_expShown = std::min(m_expShown + 3, m_expTarget);
            const int newLevel = m_expShown / 100;
            updateExp(m_expShown - newLevel * 100, static_cast<unsigned>(newLevel));
            if (newLevel != oldLevel)
                if (cLevelUpLayer* popup = cLevelUpLayer::show(this, static_cast<unsigned>(newLevel), 1)) addChild(popup);
        }
    }
    // One star leaves per tick, so several pending stars follow each other a tenth of a second
    // apart instead of lying on top of one another.
    if (m_pendingStars >= 1) {
        flyIncrease(true);
        --m_pendingStars;
    }
}

void CAREUILayer::updateTime(float) {
    const int64_t now = deviceNow();
    // The stored times are moments on the device clock, not durations. Both sides are signed
    // 64-bit values before the subtraction, so a moment already past, or a stored 0, gives a
    // negative rest and the countdown is hidden.
    const int64_t bonusLeft = static_cast<int64_t>(m_bonusTime) - now;
    if (bonusLeft > 0) {
        if (mBonusTime) mBonusTime->setString(VUMPString::Format(372, static_cast<int>(bonusLeft / 60),
                                                                  static_cast<int>(bonusLeft % 60)));
        show(mBonusTime, true);
        show(mBonusPopup, true);
        show(mNoBonusText, false);
    } else {
        show(mBonusTime, false);
        show(mBonusPopup, false);
        show(mNoBonusText, true);
    }
    for (int i = 0; i < kGroups; ++i) {
        const int64_t left = static_cast<int64_t>(m_nextActTime[i]) - now;
        if (!mTimeAct[i]) continue;
        // With 75 seconds left the label reads 1:15, and it disappears when the rest reaches 0.
        // Only the label changes here, not the button's picture or its enabled state.
        if (left > 0) {
            mTimeAct[i]->setString(clockText(left));
            mTimeAct[i]->setVisible(true);
        } else {
            mTimeAct[i]->setVisible(false);
        }
    }
}

// --- input ---

void CAREUILayer::registerWithTouchDispatcher() {
    // Priority 0 without swallowing: a touch claimed here is still offered to the delegates that
    // come after this one.
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

bool CAREUILayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return false;
    if (m_mainLayer) m_mainLayer->touchBegan(touch);
    // The touch is claimed even without a play layer, because its move and end are delivered only
    // when the begin returned true, and step 2 of the tutorial waits for that end.
    return true;
}

void CAREUILayer::ccTouchMoved(eng::Touch* touch, eng::Event*) {
    if (m_mainLayer) m_mainLayer->touchMoved(touch);
}

void CAREUILayer::ccTouchEnded(eng::Touch* touch, eng::Event*) {
    // In step 2 the end of a touch anywhere moves the guide on to the bonus step instead of ending
    // a touch on the cat.
    if (m_tutorialStep == 2) {
        setTutorialStep(3);
        return;
    }
    if (m_mainLayer) m_mainLayer->touchEnded(touch);
}

void CAREUILayer::onBack(eng::Ref*, unsigned int) {
    // The way back is closed until the tutorial is done, and m_leaving makes further presses
    // silent while the scene change is pending.
    if (g_Account.getCareBonus().tutorial == 0 || m_leaving) return;
    g_SoundLobby.playBtn();
    goGameSelect();
    m_leaving = true;
}

void CAREUILayer::keyBackClicked() {
    if (g_Account.getCareBonus().tutorial == 0) return;
    g_SoundLobby.playBtn();
    // During a regular event the key does not leave or cancel until both the event's list and its
    // stuff are closed.
    if (g_Account.isRegularEvent() && (!g_Account.isRegularListClosed() || !g_Account.isRegularStuffClosed())) return;
    // While an act is under way the key works like the cancel button and the player stays on the
    // screen.
    if (m_uiType == 1) {
        if (m_mainLayer) m_mainLayer->cancelAct();
        setUIType(0);
        return;
    }
    goGameSelect();
}

void CAREUILayer::onBonus(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // In type 1 an act is under way, so the bonus check is not started; the character change is
    // held back in the same way.
    if (m_uiType == 1) return;
    if (m_mainLayer) m_mainLayer->onBonusCheck();
}

void CAREUILayer::onChangeCharacter(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (m_uiType == 1) return;
    if (m_mainLayer) m_mainLayer->onChangePopup();
}

void CAREUILayer::onChangePet(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (cPetInventoryLayer* popup = cPetInventoryLayer::show(this)) {
        popup->setRootNode(this);
        addChild(popup);
    }
}

void CAREUILayer::onCancel(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    if (m_mainLayer) m_mainLayer->cancelAct();
    setUIType(0);
}

void CAREUILayer::clickThenButton(int group) {
    g_SoundLobby.playBtn();
    onButton(group);
}

void CAREUILayer::onButton(int group) {
    if (!m_mainLayer) return;
    if (group != 1) {
        m_mainLayer->onAct(group);
        return;
    }
    // The meal is the act that tutorial step 1 asks for. The arrow and glow go only when the play
    // layer accepts it, so after a refusal they still point the way.
    const bool accepted = m_mainLayer->onAct(1);
    if (accepted && m_tutorialStep == 1 && m_tutorial) {
        m_tutorial->hideArrow();
        m_tutorial->hideGlow();
    }
}

void CAREUILayer::setUIType(int type) {
    // Type 0 shows the act buttons, type 1 hides them behind a cancel button and closes an open
    // dock bar. Another value would be stored without changing the display.
    m_uiType = type;
    if (type == 0) {
        show(mCancel, false);
        setEnabled(mButtonCancel, false);
        show(mBottomLayer, true);
    } else if (type == 1) {
        if (m_dockbar) m_dockbar->setDisappear();
        show(mCancel, true);
        setEnabled(mButtonCancel, true);
        show(mBottomLayer, false);
    }
}

void CAREUILayer::setEnabled(eng::ControlButton* button, bool enabled) {
    if (button) button->setEnabled(enabled);
}

void CAREUILayer::setButtonsEnabled(bool enabled) {
    setEnabled(mButtonChangeCat, enabled);
    setEnabled(mButtonCancel, enabled);
    setEnabled(mButtonBonus, enabled);
    for (eng::ControlButton* b : mButtonAct) setEnabled(b, enabled);
}

void CAREUILayer::setBlockButtons() {
    setButtonsEnabled(false);
}

void CAREUILayer::setOpenButtons() {
    setButtonsEnabled(true);
}

// --- tutorial ---

void CAREUILayer::checkSimpleTutorial() {
    if (g_Account.getCareBonus().tutorial != 0) {
        setOpenButtons();
        m_tutorialStep = kNoTutorial;
        return;
    }
    const std::string name = m_mainLayer ? m_mainLayer->getPlayerName() : std::string();
    // The guided steps begin from the callback that the pages are given.
    if (cCareTutorialLayer* pages =
            cCareTutorialLayer::load(this, name.c_str(), this, callfunc_selector(CAREUILayer::onSimpleTutorialEnd)))
        addChild(pages);
    else
        onSimpleTutorialEnd();   // without its pages the guided steps still start
}

void CAREUILayer::onSimpleTutorialEnd() {
    m_tutorial = CARETutorial::create();
    if (m_tutorial) {
        addChild(m_tutorial);
        const std::string name = m_mainLayer ? m_mainLayer->getPlayerName() : std::string();
        m_tutorial->setName(name.c_str());
        m_tutorial->setVisible(true);
    }
    // The steps run even without the balloon node, since the blocking and opening of buttons is
    // done in this layer.
    setTutorialStep(0);
}

void CAREUILayer::setTutorialStep(int step) {
    // A value outside 0 to 3 skips this and reaches the default case, which ends the tutorial and
    // opens the buttons.
    if (step >= 0 && step <= 3) {
        m_tutorialStep = step;
        if (m_tutorial) m_tutorial->setStep(step);
    }
    // Each guided step blocks the buttons first and then opens at most one, so a button opened by
    // an earlier step does not stay open: the meal in step 1, the bonus in step 3.
    switch (step) {
    case 0:
        if (m_mainLayer) m_mainLayer->setPlayerSleep();
        setBlockButtons();
        break;
    case 1:
        setBlockButtons();
        setEnabled(mButtonAct[1], true);
        break;
    case 2:
        if (m_tutorial) m_tutorial->showArrow();
        setBlockButtons();
        break;
    case 3:
        setBlockButtons();
        setEnabled(mButtonBonus, true);
        break;
    default:
        m_tutorialStep = kNoTutorial;
        if (m_tutorial) m_tutorial->setVisible(false);
        setOpenButtons();
        break;
    }
}

// --- dock bar and popups ---

void CAREUILayer::showDockbar(int group) {
    if (!m_dockbar) {
        // Without a bar (a scene file without its holder) a group with choices takes its first.
        if (m_mainLayer) m_mainLayer->activeAction(group, 0);
        return;
    }
    // A bar still open for another group is closed before the new one is placed and filled.
    m_dockbar->setDisappear();
    for (int i = 0; i < kGroups; ++i) {
        if (i == group)
            show(mButtonBack[i], true);
        else if (mButtonAct[i])
            m_dockbar->addExclude(mButtonAct[i]);
    }
    const sACTIONGROUP* g = g_CareData ? g_CareData->getActionGroup(group) : nullptr;
    const int n = g ? static_cast<int>(g->acts.size()) : 0;
    // The bar starts at its own button until it would run too far right, then it is held back.
    // Group 1 with 3 acts gives 335; group 4 with 3 acts gives 715 - 285 = 430, the same place as
    // group 2 with 3. At group + n = 5 both forms agree, so there is no jump.
    m_dockbar->setPositionX(group + n <= 5 ? 95.0f * group + 240.0f : 715.0f - 95.0f * n);
    m_dockbar->setAppear(group);
}

void CAREUILayer::hideDockbar() {
    // Clears the marks behind the act buttons; the bar itself is not touched here.
    for (eng::Sprite* s : mButtonBack) show(s, false);
}

void CAREUILayer::showComboSuccessPopup(int combo) {
    cCAREComboCompleteLayer* card = cCAREComboCompleteLayer::load(this, combo, true);
    // The sound does not depend on the card, so it plays even when the card could not be loaded.
    if (m_mainLayer) m_mainLayer->playSFX(19, 1);
    if (card) addChild(card);
}

void CAREUILayer::setMainLayer(CARELayer* layer) {
    m_mainLayer = layer;
    // The bar is built in onEnter with whatever play layer is known then, so a layer set later is
    // passed on here.
    if (m_dockbar) m_dockbar->setMainLayer(layer);
}

void CAREUILayer::onShowComboBook() {
    cCAREComboBookLayer* book = cCAREComboBookLayer::load(this);
    if (!book) return;
    book->setCareLayer(m_mainLayer);
    addChild(book);
}

void CAREUILayer::goGameSelect() {
    // A second call while the first change is pending would hand over a second lobby.
    if (m_sceneChangeAsked) return;
    cMainmenuScene* lobby = cMainmenuScene::create(1);
    if (!lobby) return;
    // Set only once the lobby exists, so after a failed create a later call can try again.
    m_sceneChangeAsked = true;
    // The change waits six frames, and the loading image is put up in the meantime.
    eng::Director::getInstance()->replaceSceneAfterFrames(lobby, 6);
    cAsynLoad::sharedAsynLoad()->showLoadingImage();
}
