#pragma once
// The close of the care tutorial, read from "care_ccb/care_bonus.ccbi": shown when the first care
// bonus has arrived, it offers to go and play a game with it. "onGame" leaves for the game list
// through the callback; "onOk" only closes. Both leave through the "exit" timeline, and only its
// end closes the popup and runs the callback.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"

namespace eng {
class LabelTTF;
}

class cCareTutorialBonusLayer : public cPopupLayer,
                                public eng::CCBMemberVariableAssigner,
                                public eng::CCBSelectorResolver,
                                public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "care_ccb/care_bonus.ccbi";

    static cCareTutorialBonusLayer* create();
    // Built unattached with owner as the file's owner; the caller adds it. nullptr when the
    // file does not give the popup.
    static cCareTutorialBonusLayer* show(eng::Ref* owner, const char* name, eng::Ref* target, eng::SEL_CallFunc method);
    ~cCareTutorialBonusLayer() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;

    void setName(const char* name);
    void setAnimationManager(eng::CCBAnimationManager* manager);
    void onOk(eng::Ref* sender, unsigned int event);
    void onGame(eng::Ref* sender, unsigned int event);

    eng::LabelTTF* getCharacterName() const { return mCharacterName; }
    eng::LabelTTF* getText() const { return mText; }
    bool hasCallback() const { return m_target && m_method; }
    const char* getClassName() const override { return "cCareTutorialBonusLayer"; }

private:
    cCareTutorialBonusLayer() = default;
    void leave();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the popup leaves
    eng::Ref* m_target = nullptr;   // not retained: the play layer outlives the popup
    eng::SEL_CallFunc m_method = nullptr;
    eng::LabelTTF* mCharacterName = nullptr;
    eng::LabelTTF* mText = nullptr;
    bool m_closing = false;
};

class cCareTutorialBonusLayerLoader : public eng::CustomLayerLoader<cCareTutorialBonusLayer> {
public:
    static cCareTutorialBonusLayerLoader* loader();
};
