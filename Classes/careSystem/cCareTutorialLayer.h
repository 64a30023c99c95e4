#pragma once
// The introduction of the care tutorial, read from "care_ccb/care_balloon_tutorial.ccbi": five
// balloon pages in which the cat introduces itself, turned by releasing a finger anywhere; the
// fifth release closes the popup and runs the callback (the UI layer's start of the guided
// steps).
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"

namespace eng {
class LabelTTF;
}

class cCareTutorialLayer : public cPopupLayer,
                           public eng::CCBMemberVariableAssigner,
                           public eng::CCBSelectorResolver,
                           public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "care_ccb/care_balloon_tutorial.ccbi";
    static constexpr int kLastPage = 4;

    static cCareTutorialLayer* create();
    // Built unattached with owner as the file's owner; the caller adds it. nullptr when the
    // file does not give the popup.
    static cCareTutorialLayer* load(eng::Ref* owner, const char* name, eng::Ref* target, eng::SEL_CallFunc method);
    ~cCareTutorialLayer() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch*, eng::Event*) override {}
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void registerWithTouchDispatcher() override;
    bool init() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char*) override {}

    void setName(const char* name);
    void setAnimationManager(eng::CCBAnimationManager* manager);
    // One release: the next page, or past the last the close and the callback.
    void nextPage();

    int getPage() const { return m_page; }
    eng::LabelTTF* getCharacterName() const { return mCharacterName; }
    eng::LabelTTF* getTutorial1Txt() const { return mTutorial1Txt; }
    eng::LabelTTF* getTutorial2Txt() const { return mTutorial2Txt; }
    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    const char* getClassName() const override { return "cCareTutorialLayer"; }

private:
    cCareTutorialLayer() = default;

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained until the popup leaves
    int m_page = 0;
    eng::LabelTTF* mCharacterName = nullptr;
    eng::LabelTTF* mTutorial1Txt = nullptr;
    eng::LabelTTF* mTutorial2Txt = nullptr;
    eng::Ref* m_target = nullptr;   // not retained: the UI layer owns the popup
    eng::SEL_CallFunc m_method = nullptr;
    bool m_closed = false;
};

class cCareTutorialLayerBuilderLoader : public eng::CustomLayerLoader<cCareTutorialLayer> {
public:
    static cCareTutorialLayerBuilderLoader* loader();
};
