#pragma once
// The waiting overlay: a modal popup (tag 99993, so it posts neither "popupopen" nor
// "popupclose") with a short loading animation that covers a screen while a server request is
// in flight. With notify set it observes "requesting" while it is in the scene and closes
// itself on the first one (any reply parsed); without it, its owner removes it.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

class cRequestingLayer : public cPopupLayer,
                         public eng::CCBMemberVariableAssigner,
                         public eng::CCBSelectorResolver,
                         public eng::CCBAnimationManagerDelegate {
public:
    static constexpr int kTag = kTagRequesting;

    // The bare overlay (what the scene-file reader creates for the layout's root).
    static cRequestingLayer* create();
    // Built unattached from "result_ccb/loading_short.ccbi" (before the resource download has
    // completed: the localized title folder + "title_ccb/loading_short.ccbi"), with parent as
    // the file's owner. A layout that cannot be read gives the bare overlay, so a request never
    // goes out uncovered.
    static cRequestingLayer* create(eng::Node* parent, bool notify, bool parentPause);
    // create(), then added to the parent at z order 0 with the tag (the overlay's by default),
    // set before it is attached so the attach (and the host log's popup event) carries it.
    // nullptr without a parent.
    static cRequestingLayer* show(eng::Node* parent, bool notify, bool parentPause, int tag = kTag);
    // Has the layout create() would read now parsed on the reads worker (StorageWorker::reads()),
    // so the first overlay of a screen that shows one before the general reading ahead has
    // started builds from the kept file instead of parsing it in its frame. Only saves time: an
    // overlay shown before the worker is done parses the file itself.
    static void readAheadLayout();

    cRequestingLayer();
    ~cRequestingLayer() override;

    void setNotify(bool notify) { m_notify = notify; }
    bool isNotify() const { return m_notify; }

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
    void stopObserving();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    bool m_notify = true;
    bool m_observing = false;
};

class cRequestingLayerLoader : public eng::CustomLayerLoader<cRequestingLayer> {
public:
    static cRequestingLayerLoader* loader();
};
