#pragma once
// The care scene's heads-up layer, read from "care_ccb/care_ui.ccbi": the character's name,
// level and experience gauge, the love gauge, the running bonus with its countdown, the five act
// buttons with their cool-downs and "new" marks, and the tip line. It also takes the screen's
// input (buttons, touches, the back key), places the dock bar and runs the care tutorial's step
// machine. The play layer below owns the care logic; this layer shows what it is told and
// forwards input to it.
//
// Two schedules drive it: a tick every 0.1 s moves the gauges toward their targets (a heart per
// love point, a star per pending experience step) and decides the tutorial on its first run; a
// clock every second redraws the countdowns from the device clock. Until the first tick every
// blockable button is disabled and the tutorial step holds a value no step reacts to.
#include "Classes/careSystem/sCAREDATA.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <string>

namespace eng {
class ControlButton;
class LabelBMFont;
class LabelTTF;
class ProgressTimer;
class Scale9Sprite;
class Sprite;
} // namespace eng
class CARELayer;
class CAREDockbar;
class CARETutorial;

class CAREUILayer : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static constexpr int kNoTutorial = 4;
    // The step before the first tick decides the tutorial: none of 0..3 reacts to it.
    static constexpr int kUndecided = -1;
    static constexpr int kGroups = 5;

    static CAREUILayer* create();
    ~CAREUILayer() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void registerWithTouchDispatcher() override;
    bool init() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void keyBackClicked() override;
    const char* getClassName() const override { return "CAREUILayer"; }

    // --- display ---
    // The play layer beside this one (the dockbar's too); cleared when the play layer goes.
    void setMainLayer(CARELayer* layer);
    CARELayer* getMainLayer() const { return m_mainLayer; }
    void setInitialInfo(const sCAREDATA& data);
    void setRefreshInfo(const sCAREDATA& data);
    void setBonus(unsigned bonus);
    void setLove(unsigned love, bool animate);
    void setExp(int percent, unsigned level, bool animate);
    void updateExp(int percent, unsigned level);
    void changeCharacterLevel();
    void addExp(unsigned amount);
    void setExpEff(int count) { m_pendingStars = count; }
    void enableAct(int group) { setActLook(group, true); }
    void disableAct(int group) { setActLook(group, false); }
    void showNewSticker(int group) { setSticker(group, true); }
    void hideNewSticker(int group) { setSticker(group, false); }
    void setTipText(const std::string& tip);
    void updateTime(float dt);

    // --- input ---
    void onBack(eng::Ref* sender, unsigned int event);
    void onBonus(eng::Ref* sender, unsigned int event);
    void onChangeCharacter(eng::Ref* sender, unsigned int event);
    void onChangePet(eng::Ref* sender, unsigned int event);
    void onStroke(eng::Ref*, unsigned int) { clickThenButton(0); }
    void onMeal(eng::Ref*, unsigned int) { clickThenButton(1); }
    void onSnack(eng::Ref*, unsigned int) { clickThenButton(2); }
    void onExercise(eng::Ref*, unsigned int) { clickThenButton(3); }
    void onWash(eng::Ref*, unsigned int) { clickThenButton(4); }
    void onCancel(eng::Ref* sender, unsigned int event);
    void onButton(int group);
    void setUIType(int type);
    int getUIType() const { return m_uiType; }
    void setBlockButtons();
    void setOpenButtons();
    int getTutoStep() const { return m_tutorialStep; }
    int getTutorialStep() const { return m_tutorialStep; }
    void setTutorialStep(int step);
    void checkSimpleTutorial();
    void onSimpleTutorialEnd();
    void showDockbar(int group);
    void hideDockbar();
    void showComboSuccessPopup(int combo);
    void onShowComboBook();
    // Replaces the care scene by the lobby at its game list.
    void goGameSelect();

    // --- queries (what a player sees; tests and the tour read them) ---
    unsigned getLoveShown() const { return m_loveShown; }
    unsigned getLoveTarget() const { return m_loveTarget; }
    int getExpShown() const { return m_expShown; }
    int getExpTarget() const { return m_expTarget; }
    int getPendingStars() const { return m_pendingStars; }
    bool isLeaving() const { return m_leaving; }
    bool isFirstTickDone() const { return m_firstTickDone; }
    eng::ControlButton* getActButton(int group) const;
    eng::ControlButton* getBonusButton() const { return mButtonBonus; }
    eng::ControlButton* getChangeCatButton() const { return mButtonChangeCat; }
    eng::ControlButton* getCancelButton() const { return mButtonCancel; }
    eng::LabelBMFont* getActTimeLabel(int group) const;
    eng::Sprite* getButtonBack(int group) const;
    std::string getTipText() const;
    eng::ProgressTimer* getExpBar() const { return m_expBar; }
    eng::ProgressTimer* getLoveBar() const { return m_loveBar; }
    CAREDockbar* getDockbar() const { return m_dockbar; }
    CARETutorial* getTutorialNode() const { return m_tutorial; }
    eng::Node* getExpEffect() const { return m_expEffect; }
    eng::Node* getTopLayer() const { return mTopLayer; }
    eng::Node* getBottomLayer() const { return mBottomLayer; }
    eng::Node* getCancelBox() const { return mCancel; }
    eng::Node* getBonusNode() const { return mBonusNode; }
    eng::Node* getBonusPopup() const { return mBonusPopup; }
    eng::LabelTTF* getBonusTime() const { return mBonusTime; }
    eng::LabelTTF* getBonusText() const { return mBonusText; }
    eng::LabelTTF* getNoBonusText() const { return mNoBonusText; }
    eng::LabelTTF* getLoveText() const { return mLoveText; }
    eng::LabelTTF* getPercentText() const { return mPercent; }
    eng::LabelTTF* getCharacterName() const { return mCharacterName; }
    eng::LabelBMFont* getCharacterLevel() const { return mCharacterLevel; }
    eng::LabelTTF* getMaxLevel() const { return mMaxLevel; }

private:
    CAREUILayer();
    void clickThenButton(int group);
    void setActLook(int group, bool open);
    void applyActLooks(const sCAREDATA& data);
    void setSticker(int group, bool on);
    void setButtonsEnabled(bool enabled);
    static void setEnabled(eng::ControlButton* button, bool enabled);
    // A heart (or a star) flying from the middle of the screen.
    void flyIncrease(bool star);
    void setLoveBar(unsigned love);

    // Bound from the scene file, retained.
    eng::Node* mTopLayer = nullptr;
    eng::Node* mBottomLayer = nullptr;
    eng::Sprite* mTitle = nullptr;
    eng::Node* mCancel = nullptr;
    eng::LabelTTF* mTipText = nullptr;
    eng::LabelBMFont* mCharacterLevel = nullptr;
    eng::LabelTTF* mMaxLevel = nullptr;   // the mark's word is in the player's language: the system font
    eng::LabelTTF* mCharacterName = nullptr;
    eng::Node* mBonusPopup = nullptr;
    eng::LabelTTF* mBonusText = nullptr;
    eng::LabelTTF* mNoBonusText = nullptr;
    eng::LabelTTF* mBonusTime = nullptr;
    eng::Node* mBonusNode = nullptr;
    eng::ControlButton* mButtonBonus = nullptr;
    eng::ControlButton* mButtonChangeCat = nullptr;
    eng::LabelTTF* mLoveText = nullptr;
    eng::LabelTTF* mLoveTextUnder = nullptr;
    eng::LabelTTF* mPercent = nullptr;
    eng::LabelTTF* mPercentUnder = nullptr;
    eng::ControlButton* mButtonAct[kGroups] = {};     // stroke, meal, snack, exercise, wash
    eng::LabelBMFont* mTimeAct[kGroups] = {};
    eng::Node* mExpNode = nullptr;
    eng::Node* mLoveNode = nullptr;
    eng::ControlButton* mButtonCancel = nullptr;
    eng::Node* mDockbarNode = nullptr;
    eng::Sprite* mNewSticker[kGroups] = {};
    eng::Sprite* mButtonBack[kGroups] = {};
    eng::Scale9Sprite* mLvGageBg = nullptr;

    eng::ProgressTimer* m_expBar = nullptr;    // retained
    eng::ProgressTimer* m_loveBar = nullptr;   // retained
    int m_uiType = 0;
    unsigned m_loveShown = 0;
    unsigned m_loveTarget = 0;
    int m_expShown = 0;
    int m_expTarget = 0;
    int m_pendingStars = 0;
    unsigned m_bonusTime = 0;
    unsigned m_nextActTime[kGroups] = {};
    CARELayer* m_mainLayer = nullptr;     // not owned; each of the two clears the other's link when it goes
    CARETutorial* m_tutorial = nullptr;   // not owned: a child
    CAREDockbar* m_dockbar = nullptr;     // not owned: a child of mDockbarNode
    bool m_firstTickDone = false;
    bool m_leaving = false;
    int m_tutorialStep = kUndecided;
    eng::Node* m_expEffect = nullptr;                        // not owned: a child
    eng::Node* m_expEffectLabel = nullptr;                   // not owned
    eng::CCBAnimationManager* m_expEffectAnimation = nullptr;   // retained while on stage
    bool m_sceneChangeAsked = false;
};

class CAREUILayerBuilderLoader : public eng::CustomLayerLoader<CAREUILayer> {
public:
    static CAREUILayerBuilderLoader* loader();
};
