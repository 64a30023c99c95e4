#pragma once
// The care scene's UI layer, read from "care_ccb/care_ui.ccbi": it takes the screen's touches
// and hands them to the play layer, carries the five act buttons, the bonus and back buttons,
// and takes the back key to the game list. The gauges, countdowns, dock bar and tutorial pages
// grow here; for now the display calls keep only what they were given.
#include "Classes/careSystem/sCAREDATA.h"

#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <string>

class CARELayer;

class CAREUILayer : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static const int kNoTutorial = 4;

    static CAREUILayer* create();
    ~CAREUILayer() override;
    bool init() override;
    void onEnter() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void keyBackClicked() override;

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }

    void setMainLayer(CARELayer* layer) { m_mainLayer = layer; }
    CARELayer* getMainLayer() const { return m_mainLayer; }

    // Buttons of the file.
    void onAct0(eng::Ref*) { onActButton(0); }
    void onAct1(eng::Ref*) { onActButton(1); }
    void onAct2(eng::Ref*) { onActButton(2); }
    void onAct3(eng::Ref*) { onActButton(3); }
    void onAct4(eng::Ref*) { onActButton(4); }
    void onActButton(int group);
    void onBonusButton(eng::Ref*);
    void onBackButton(eng::Ref*);
    void onCancelButton(eng::Ref*);

    // Replaces the care scene by the lobby at its game list.
    void goGameSelect();

    int getTutorialStep() const { return m_tutorialStep; }
    void setTutorialStep(int step) { m_tutorialStep = step; }

    // What the play layer shows through the UI layer; kept for the full layer to draw.
    void setInitialInfo(const sCAREDATA& data) { m_info = data; }
    void setRefreshInfo(const sCAREDATA& data) { m_info = data; }
    const sCAREDATA& getInfo() const { return m_info; }
    void showNewSticker(int group) { setSticker(group, true); }
    void hideNewSticker(int group) { setSticker(group, false); }
    bool isNewSticker(int group) const { return group >= 0 && group < 5 && m_sticker[group]; }
    void setTipText(const std::string& tip) { m_tip = tip; }
    const std::string& getTipText() const { return m_tip; }
    void setUIType(int type) { m_uiType = type; }
    int getUIType() const { return m_uiType; }
    // The dock bar: for now a group with choices starts its first act.
    void showDockbar(int group);
    void showComboSuccessPopup(int combo) { m_comboPopup = combo; }
    int getComboPopup() const { return m_comboPopup; }
    void setExp(int, int, bool) {}
    void addExp(unsigned exp) { m_expAdded += exp; }
    void setExpEff(int count) { m_expEff = count; }
    int getExpEff() const { return m_expEff; }
    const char* getClassName() const override { return "CAREUILayer"; }

private:
    CAREUILayer() = default;
    void setSticker(int group, bool on) {
        if (group >= 0 && group < 5) m_sticker[group] = on;
    }

    CARELayer* m_mainLayer = nullptr;   // not owned: the scene's play layer
    int m_tutorialStep = kNoTutorial;
    bool m_leaving = false;
    sCAREDATA m_info;
    bool m_sticker[5] = {false, false, false, false, false};
    std::string m_tip;
    int m_uiType = 0;
    int m_comboPopup = 0;
    unsigned m_expAdded = 0;
    int m_expEff = 0;
};

class CAREUILayerBuilderLoader : public eng::CustomLayerLoader<CAREUILayer> {
public:
    static CAREUILayerBuilderLoader* loader();
};
