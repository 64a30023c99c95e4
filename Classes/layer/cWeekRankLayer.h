#pragma once
// The lobby's home panel (main menu mode 0): the weekly friend ranking. Only what the main menu
// calls is here so far, and the button into the game list; the ranking table, its rows, tabs and
// rewards grow with the ranking itself.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

class cMainmenuLayer;

class cWeekRankLayer : public eng::Layer, public eng::CCBSelectorResolver, public eng::CCBMemberVariableAssigner {
public:
    static constexpr const char* kLayout = "lb_ccb/weekrank_town.ccbi";

    static cWeekRankLayer* create();
    // The panel read from its layout with the main menu as owner, unattached (autoreleased);
    // nullptr when the layout does not give it.
    static cWeekRankLayer* load(cMainmenuLayer* parent);
    ~cWeekRankLayer() override;

    void setMainmenuLayer(cMainmenuLayer* menu) { m_menu = menu; }
    void setAnimationManager(eng::CCBAnimationManager* manager);

    // What the main menu calls on the panel.
    void insertChild() {}
    void refreshMy() {}
    void refreshMissionNewState() {}
    void setMessageNewVisible(bool visible) { m_messageNew = visible; }
    bool isMessageNewVisible() const { return m_messageNew; }
    void updateFriendEvent(bool /*active*/) {}
    // Into the game list.
    void requestChallengeInfo();

    void onGameSelect(eng::Ref* sender, unsigned int event);
    void onBuffBonus(eng::Ref* sender, unsigned int event);

    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    const char* getClassName() const override { return "cWeekRankLayer"; }

private:
    cMainmenuLayer* m_menu = nullptr;                          // the owner; not retained
    eng::CCBAnimationManager* m_animationManager = nullptr;    // retained
    bool m_messageNew = false;
};

class cWeekRankLayerLoader : public eng::CustomLayerLoader<cWeekRankLayer> {
public:
    static cWeekRankLayerLoader* loader();
};
