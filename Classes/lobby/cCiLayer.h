#pragma once
// The title layer: the root of the logo layout ("title_jpn/title_ccb/ci.ccbi"), made by the
// layout's loader. Building it starts the session from nothing: it registers itself as the
// current main layer, clears the logged-in flag and the session node's token-refresh request,
// and wipes the account and the friend challenges held in memory. On screen it plays the logo
// jingle 1.6 s after it enters (when music is on) and keeps the class-wide flag that tells the
// rest of the game that the title is showing (the session node and the platform's resume answer
// read it). It claims every touch so nothing below the title reacts.
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

namespace eng {
class LabelBMFont;
}

class cCiLayer : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    // The jingle's sound name ("sound/V_CI.ogg").
    static constexpr const char* kJingle = "V_CI";
    static constexpr float kJingleDelay = 1.6f;

    static cCiLayer* create();
    cCiLayer();
    ~cCiLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;

    // The one-shot jingle timer: plays the jingle once when background music is on.
    void onSound(float dt);
    // The layout's "appleClicked" button.
    void appleClicked(eng::Ref* sender);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;

    // True while the title layer is on the running scene; true at process start as well, so an
    // answer that arrives before the first title layer entered counts as the title's.
    static bool isIn() { return s_In; }

    eng::LabelBMFont* getStatusLabel() const { return mStatusLabel; }
    const char* getClassName() const override { return "cCiLayer"; }

private:
    eng::LabelBMFont* mStatusLabel = nullptr;   // retained

    static bool s_In;
};

class cCiBuilderLoader : public eng::CustomLayerLoader<cCiLayer> {
public:
    static cCiBuilderLoader* loader();
};
