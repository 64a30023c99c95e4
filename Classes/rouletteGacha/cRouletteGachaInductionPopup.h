#pragma once
// The invitation to spin the roulette once more before taking the coins. Only the wheel opens
// it, as its own child, once per wheel; the choice goes back to the wheel, which acts a second
// later so that this popup's closing plays first. It sends nothing and changes no state.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

namespace eng {
class LabelBMFont;
class LabelTTF;
} // namespace eng

class cRouletteGachaPopupLayer;

class cRouletteGachaInductionPopup : public cPopupLayer,
                                     public eng::CCBMemberVariableAssigner,
                                     public eng::CCBSelectorResolver,
                                     public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/roulette_popup.ccbi";

    static cRouletteGachaInductionPopup* create();
    // Read with owner (the wheel) as the file's owner and filled; returned unattached, nullptr
    // without the layout.
    static cRouletteGachaInductionPopup* show(eng::Ref* owner);

    cRouletteGachaInductionPopup() = default;
    ~cRouletteGachaInductionPopup() override;
    bool init() override;

    void setAnimationManager(eng::CCBAnimationManager* manager);
    // The free or ruby marking by the spins made, the text and the price.
    void Init();

    void onOk(eng::Ref* sender, unsigned int event);
    void onNo(eng::Ref* sender, unsigned int event);
    void onSendSpin(eng::Ref* sender, unsigned int event);

    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cRouletteGachaInductionPopup"; }

private:
    enum class Choice { None, Spin, Take };
    // Plays "Exit" once and hands the choice to the wheel.
    void leave(Choice choice);
    cRouletteGachaPopupLayer* wheel() const;

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the popup leaves
    eng::LabelBMFont* mRubyCount = nullptr;                    // every bound node retained
    eng::Node* mSpinFree = nullptr;
    eng::Node* mSpinRuby = nullptr;
    eng::LabelTTF* mText = nullptr;
    bool m_closing = false;
};

class cRouletteGachaInductionPopupLoader : public eng::CustomLayerLoader<cRouletteGachaInductionPopup> {
public:
    static cRouletteGachaInductionPopupLoader* loader();
};
