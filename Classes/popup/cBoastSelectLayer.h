#pragma once
// How to brag: on the LINE timeline or in a message to friends; a third button closes without
// a choice. The opener hands one target and callback per choice; the chosen one runs after the
// popup has closed itself at the end of "exit". The targets are not retained: the opener must
// outlive the popup. From the press to the end of "exit" no touch is dispatched anywhere.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

class cBoastSelectLayer : public cPopupLayer,
                          public eng::CCBMemberVariableAssigner,
                          public eng::CCBSelectorResolver,
                          public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "result_ccb/boast_select.ccbi";

    static cBoastSelectLayer* create();
    // Read straight from the file with parent as owner; unattached (autoreleased), nullptr when
    // the file cannot be read. The caller adds it to parent.
    static cBoastSelectLayer* create(eng::Node* parent, eng::Ref* timelineTarget, eng::SEL_CallFunc timelineCallback,
                                     eng::Ref* messageTarget, eng::SEL_CallFunc messageCallback);
    ~cBoastSelectLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onTimeline(eng::Ref* sender, unsigned int event);
    void onMessage(eng::Ref* sender, unsigned int event);
    void onClose(eng::Ref* sender, unsigned int event);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cBoastSelectLayer"; }

private:
    void choose(const sPopupCallback& choice);

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    sPopupCallback m_timeline;
    sPopupCallback m_message;
    sPopupCallback m_chosen;
};

class cBoastSelectLayerLoader : public eng::CustomLayerLoader<cBoastSelectLayer> {
public:
    static cBoastSelectLayerLoader* loader();
};
