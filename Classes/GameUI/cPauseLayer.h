#pragma once
// The round's pause popup: while it is attached the round stands still (the schedules,
// actions and touch handlers under the scene are held back by the popup base). It offers
// continue, replay (the lobby's item selection), exit (the lobby's home panel) and the game's
// tutorial pages, and hands each choice back to the HUD. Only the first accepted press acts.
// In a friend-challenge round, replay and exit first cancel the challenge with the server and
// leave whatever its answer.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"

class cGameUILayer;

class cPauseLayer : public cPopupLayer,
                    public eng::CCBMemberVariableAssigner,
                    public eng::CCBSelectorResolver,
                    public eng::CCBAnimationManagerDelegate {
public:
    enum Action { kContinue = 0, kReplay = 1, kExit = 2, kTutorial = 3 };
    static constexpr const char* kLayout = "gm_etc_ccb/pause.ccbi";
    static constexpr float kTutorialDelay = 0.01f;
    static constexpr int kCancelMessage = 143;

    static cPauseLayer* create();
    // The popup read from its scene file with the owner (the HUD), unattached; a bare popup
    // with the four buttons when the file cannot be read. flag is not used.
    static cPauseLayer* createCCbi(eng::Node* owner, bool flag);
    cPauseLayer();
    ~cPauseLayer() override;
    void onEnter() override;
    void onExit() override;
    void setAnimationManager(eng::CCBAnimationManager* manager);

    void onContinue(eng::Ref* sender, unsigned int event);
    void onReplay(eng::Ref* sender, unsigned int event);
    void onExit2(eng::Ref* sender, unsigned int event);
    void onTutorial(eng::Ref* sender, unsigned int event);
    void openTutorial(float dt);
    // Sends "cancelchallenge" for a challenge round and returns true; false when there is
    // nothing to cancel.
    bool togetherCancel();
    void onTogetherCancelN(eng::Node* node, void* data);

    int getChosenAction() const { return m_action; }
    bool isInputOpen() const { return m_inputOpen; }
    eng::Node* getOtherNode() const { return mOtherNode; }

    bool onAssignCCBMemberVariable(eng::Ref* target, const char* name, eng::Node* node) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* target, const char* name) override;
    void completedAnimationSequenceNamed(const char*) override {}
    const char* getClassName() const override { return "cPauseLayer"; }

private:
    // The first accepted press: false when input is closed.
    bool accept(Action action);
    // Replay and exit: the trial character's round ends, the challenge is cancelled or the
    // round left at once.
    void leave(bool replay);
    // Closes the popup and tells the HUD (charge: the pause penalty applies).
    void finish(bool charge);

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::Node* mOtherNode = nullptr;                           // retained
    int m_action = kContinue;
    bool m_inputOpen = true;
};

class cPauseLayerBuilderLoader : public eng::CustomLayerLoader<cPauseLayer> {
public:
    static cPauseLayerBuilderLoader* loader();
};
