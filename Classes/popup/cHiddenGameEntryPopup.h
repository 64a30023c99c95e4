#pragma once
// Offers the hidden bonus game: a text, "onStart" into the game and "onOk" to decline it (the
// roulette's reward of the day is then done). Queued by the lobby; shown one at a time.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

namespace eng {
class LabelTTF;
}

class cHiddenGameEntryPopup : public cPopupLayer,
                              public eng::CCBMemberVariableAssigner,
                              public eng::CCBSelectorResolver,
                              public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/coinbonus.ccbi";
    // The lobby effect of the intro ("E_BONUSG_02").
    static constexpr int kIntroEffect = 17;

    static cHiddenGameEntryPopup* create();
    // Sets the bonus prize kind to gold, then builds the popup unattached with parent as the
    // file's owner and the text set; nullptr when the layout does not give it.
    static cHiddenGameEntryPopup* show(eng::Node* parent, const std::string& text);

    cHiddenGameEntryPopup() = default;
    ~cHiddenGameEntryPopup() override;
    bool init() override;

    void setAnimationManager(eng::CCBAnimationManager* manager);
    void setText(const std::string& text);
    eng::LabelTTF* getText() const { return mText; }
    bool isStart() const { return m_start; }

    void onStart(eng::Ref* sender, unsigned int event);
    void onOk(eng::Ref* sender, unsigned int event);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cHiddenGameEntryPopup"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the popup leaves
    eng::LabelTTF* mText = nullptr;                            // retained
    bool m_start = false;
};

class cHiddenGameEntryPopupLoader : public eng::CustomLayerLoader<cHiddenGameEntryPopup> {
public:
    static cHiddenGameEntryPopupLoader* loader();
};
