#pragma once
// The waiting overlay: a full-screen layer with a short loading animation that covers a screen
// while a server request is in flight. Like every modal popup it takes the touch handlers of
// everything under its parent away when it is attached and gives them back when it is detached
// (with parentPause it also pauses the schedules and actions there). With notify set it
// observes "requesting" while it is in the scene and goes away when a reply is decoded; without
// it, its creator removes it.
//
// The capture here is the popup base's; it moves there when the popup classes arrive.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/node/Layer.h"

#include <vector>

class cRequestingLayer : public eng::Layer,
                         public eng::CCBMemberVariableAssigner,
                         public eng::CCBSelectorResolver,
                         public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kTag = 99993;

    // The bare overlay (what the scene-file reader creates for the layout's root).
    static cRequestingLayer* create();
    // Built unattached from "result_ccb/loading_short.ccbi" (before the resource download has
    // completed: the localized title folder + "title_ccb/loading_short.ccbi"), with parent as
    // the file's owner. A layout that cannot be read gives the bare overlay, so a request never
    // goes out uncovered.
    static cRequestingLayer* create(eng::Node* parent, bool notify, bool parentPause);
    // create(), then added to the parent at z order 0 with the overlay's tag. nullptr without a
    // parent.
    static cRequestingLayer* show(eng::Node* parent, bool notify, bool parentPause);

    cRequestingLayer();
    ~cRequestingLayer() override;

    void setNotify(bool notify) { m_notify = notify; }
    bool isNotify() const { return m_notify; }
    // Must be set before the overlay is attached.
    void setParentPause(bool pause) { m_parentPause = pause; }
    bool isParentPause() const { return m_parentPause; }

    void setParent(eng::Node* parent) override;
    void onEnter() override;
    void onExit() override;
    // The "requesting" observer.
    void onRequesting(eng::Ref* sender);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    // The loading animation is the layout's own: nothing to do at its end.
    void completedAnimationSequenceNamed(const char* name) override;

    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    const char* getClassName() const override { return "cRequestingLayer"; }

private:
    // Nodes under the parent are retained while held, so one destroyed meanwhile is never
    // touched; the parent itself is not (it holds the overlay, which would make a cycle).
    struct Held {
        eng::Node* node;
        bool retained;
    };
    struct Captured {
        Held held;
        bool standard;
        int priority;
        bool swallows;
    };
    Held hold(eng::Node* node);
    static void letGo(const Held& held);
    void capture(eng::Node* node);
    void giveBack();
    void pauseRecursive(eng::Node* node);
    void stopObserving();
    void releaseAnimationManager();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    bool m_notify = true;
    bool m_parentPause = false;
    bool m_observing = false;
    std::vector<Captured> m_captured;
    std::vector<Held> m_pausedSchedules;
    std::vector<Held> m_pausedActions;
    eng::Node* m_attachedTo = nullptr;
};
