#pragma once
// The hint toast: one line of text (as a rule the error text of a failed reply) in a layout
// whose automatically played timeline shows it and hides it again; when that timeline ends the
// toast removes itself. It is not modal and takes no input. Its result code decides what its
// end leads to: 99 (session expired) back to the title scene, anything else the notification
// "hintclose" (the main menu queues toasts on it).
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/node/Layer.h"

#include <functional>
#include <string>

namespace eng {
class LabelTTF;
class Scene;
}

class cHintLayer : public eng::Layer,
                   public eng::CCBMemberVariableAssigner,
                   public eng::CCBSelectorResolver,
                   public eng::CCBAnimationManagerDelegate {
public:
    // How long the stand-in toast stays when its layout cannot be read.
    static constexpr float kFallbackSeconds = 2.0f;

    static cHintLayer* create();
    // Built unattached from "result_ccb/hint.ccbi" with parent as the file's owner, the text set.
    // A layout that cannot be read gives a plain toast with the text that removes itself after
    // kFallbackSeconds, so callers always get a toast.
    static cHintLayer* get(eng::Node* parent, const std::string& text);
    // get(), then added to the parent at the z order. A null delegate makes the toast its own
    // animation delegate. nullptr without a parent.
    static cHintLayer* show(eng::Node* parent, const std::string& text, int zOrder = 1,
                            eng::CCBAnimationManagerDelegate* delegate = nullptr);
    // The common end of a failed game-server reply: 99 and 98 end the session through the
    // session node (g_ResumeDelegate), any other code is a toast with the error text on parent
    // at z order 1 that carries the code. Nothing without a parent (or a session node).
    static void replyFailed(int result, const std::string& error, eng::Node* parent);

    cHintLayer() = default;
    ~cHintLayer() override;

    void setText(const std::string& text);
    // Stores the reply's result code; returns the toast for chaining.
    cHintLayer* setResponseResult(int code) {
        m_responseResult = code;
        return this;
    }
    int getResponseResult() const { return m_responseResult; }
    eng::LabelTTF* getText() const { return mText; }

    // What builds the title scene that a toast with result 99 leads back to; unset (or set to
    // nullptr), cCiScene::create().
    static void setTitleSceneFactory(std::function<eng::Scene*()> factory);

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;

    eng::CCBAnimationManager* getAnimationManager() const { return m_animationManager; }
    const char* getClassName() const override { return "cHintLayer"; }

private:
    static cHintLayer* createFallback(const std::string& text);
    void onFallbackEnd(float dt);

    eng::CCBAnimationManager* m_animationManager = nullptr;   // not retained: the toast's root keeps it
    eng::LabelTTF* mText = nullptr;                            // retained
    int m_responseResult = 0;
};
