#pragma once
// The server's message when a tournament (or its sponsor variant) has finished, with a button
// to the prize-address page and a switch that hides it for the rest of the day. Shown only for
// the social target that runs these prizes.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

namespace eng {
class LabelTTF;
class Sprite;
} // namespace eng

class cChampionFinishLayer : public cPopupLayer,
                             public eng::CCBMemberVariableAssigner,
                             public eng::CCBSelectorResolver,
                             public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/champion_result_popup2.ccbi";
    static constexpr int kHideChampion = 777;
    static constexpr int kHideTamblor = 778;

    static cChampionFinishLayer* create();
    static cChampionFinishLayer* show(eng::Node* owner, const std::string& message, bool tamblor);
    // Social target 0 only, unless hidden for today under the variant's key.
    static bool isTodayView(bool tamblor);
    ~cChampionFinishLayer() override;
    bool init() override;
    void setMsg(const std::string& text);
    void setTamblor(bool tamblor);
    const std::string& getUrl() const { return m_url; }

    void onNonToday(eng::Ref* sender);
    void onInputAdress(eng::Ref* sender, unsigned int event);
    void onOk(eng::Ref* sender, unsigned int event);
    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cChampionFinishLayer"; }

private:
    static bool isTodayView(bool tamblor, int socialTarget);
    friend class cChampionFinishLayerTest;

    eng::Sprite* mAgree = nullptr;
    eng::LabelTTF* mAgreeText = nullptr;
    eng::LabelTTF* mAgreeTextUnder = nullptr;
    eng::LabelTTF* mMsg = nullptr;
    eng::Sprite* mChampionTitle = nullptr;
    eng::Sprite* mTamblorTitle = nullptr;
    eng::CCBAnimationManager* m_animationManager = nullptr;
    bool m_tamblor = false;
    int m_key = kHideChampion;
    std::string m_url;
    bool m_closing = false;
};

class cChampionFinishLayerBuilderLoader : public eng::CustomLayerLoader<cChampionFinishLayer> {
public:
    static cChampionFinishLayerBuilderLoader* loader();
};
