#pragma once
// The tournament sign-up after a round of today's game: the game, the score registered so far
// and the new one, free or paid entry. Registering sends "tournament/signup"; a paid entry
// without rubies opens the not-enough-rubies popup instead. After a success during a round the
// done popup is the next one the HUD shows.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

namespace eng {
class LabelTTF;
class LabelBMFont;
class Sprite;
} // namespace eng

class cChampionRegisterLayer : public cPopupLayer,
                               public eng::CCBMemberVariableAssigner,
                               public eng::CCBSelectorResolver,
                               public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/champion_result_popup1.ccbi";

    static cChampionRegisterLayer* create();
    // Built unattached with "appear" running; null when the scene file does not give it.
    static cChampionRegisterLayer* show(eng::Node* owner, unsigned score, int gameType);
    ~cChampionRegisterLayer() override;
    bool init() override;
    void set(unsigned score, int gameType);
    unsigned getScore() const { return m_score; }
    int getGameType() const { return m_gameType; }
    bool isRegistered() const { return m_registered; }

    void onOk(eng::Ref* sender, unsigned int event);
    void onRegister(eng::Ref* sender, unsigned int event);
    void onRegisterN(eng::Node* node, void* data);

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cChampionRegisterLayer"; }

private:
    void leave();

    eng::LabelTTF* mGameName = nullptr;
    eng::Sprite* mGameProfile = nullptr;
    eng::LabelBMFont* mPreScore = nullptr;
    eng::LabelBMFont* mScore = nullptr;
    eng::Node* mRegisterFreeNode = nullptr;
    eng::Node* mRegisterNode = nullptr;
    eng::CCBAnimationManager* m_animationManager = nullptr;
    unsigned m_score = 0;
    int m_gameType = 0;
    bool m_registered = false;
    bool m_closing = false;
};

class cChampionRegisterLayerBuilderLoader : public eng::CustomLayerLoader<cChampionRegisterLayer> {
public:
    static cChampionRegisterLayerBuilderLoader* loader();
};

// Shown instead of the request when a paid entry finds no rubies; its buy button opens the
// shop on the ruby tab above it.
class cChampionCashNeedLayer : public cPopupLayer,
                               public eng::CCBMemberVariableAssigner,
                               public eng::CCBSelectorResolver,
                               public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/champion_register_popup2.ccbi";

    static cChampionCashNeedLayer* create();
    static cChampionCashNeedLayer* show(eng::Node* owner);
    ~cChampionCashNeedLayer() override;
    bool init() override;

    void onBuy(eng::Ref* sender, unsigned int event);
    void onCancel(eng::Ref* sender, unsigned int event);

    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cChampionCashNeedLayer"; }

private:
    eng::CCBAnimationManager* m_animationManager = nullptr;
    bool m_closing = false;
};

class cChampionCashNeedLayerBuilderLoader : public eng::CustomLayerLoader<cChampionCashNeedLayer> {
public:
    static cChampionCashNeedLayerBuilderLoader* loader();
};

// The registered score and the game's name after a successful sign-up.
class cChampionRegistedLayer : public cPopupLayer,
                               public eng::CCBMemberVariableAssigner,
                               public eng::CCBSelectorResolver,
                               public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/champion_register_popup1.ccbi";

    static cChampionRegistedLayer* create();
    static cChampionRegistedLayer* show(eng::Node* owner, unsigned score, int gameType);
    ~cChampionRegistedLayer() override;
    bool init() override;
    void set(unsigned score, int gameType);

    void onOk(eng::Ref* sender, unsigned int event);
    void onSkills(eng::Ref* sender, unsigned int event);

    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cChampionRegistedLayer"; }

private:
    eng::LabelTTF* mScore = nullptr;
    eng::LabelTTF* mName = nullptr;
    eng::CCBAnimationManager* m_animationManager = nullptr;
    bool m_closing = false;
};

class cChampionRegistedLayerBuilderLoader : public eng::CustomLayerLoader<cChampionRegistedLayer> {
public:
    static cChampionRegistedLayerBuilderLoader* loader();
};
