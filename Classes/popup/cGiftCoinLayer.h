#pragma once
// The reward notice: a modal box with one text and OK, shown after a reward has been granted
// (the reward itself is the caller's business). show() builds it unattached; the caller adds it
// where it must cover (the current main layer, or the running scene at z 999). OK answers only
// once the opening sequence has played; closing removes the notice at once and then runs the
// caller's callback, so the caller may close its own popup from there.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

namespace eng {
class LabelTTF;
}

class cGiftCoinLayer : public cPopupLayer,
                       public eng::CCBMemberVariableAssigner,
                       public eng::CCBSelectorResolver,
                       public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "result_ccb/getcoin.ccbi";

    static cGiftCoinLayer* create();
    // The notice with text; callback (may be null with target) runs on target after it closed.
    static cGiftCoinLayer* show(eng::Ref* owner, eng::Ref* target, eng::SEL_CallFunc callback, const std::string& text);
    // A received amount: the text unchanged when given, else UI text 131 with the amount.
    static cGiftCoinLayer* show(eng::Ref* owner, int amount, const char* text);
    // The same with a text object: an empty text stands for none.
    static cGiftCoinLayer* show(eng::Ref* owner, int amount, const std::string& text) {
        return show(owner, amount, text.empty() ? nullptr : text.c_str());
    }

    ~cGiftCoinLayer() override;
    bool init() override;

    void setValue(int amount);
    void setMessage(const std::string& text);
    std::string getText() const;
    bool isReady() const { return m_ready; }
    // The amount of the amount form (0 for the text form).
    int getAmount() const { return m_amount; }

    void onOk(eng::Ref* sender, unsigned int event);
    void onClose();

    void onEnter() override;
    void onExit() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cGiftCoinLayer"; }

private:
    static cGiftCoinLayer* load(eng::Ref* owner);

    eng::Node* mBox = nullptr;                                 // retained
    eng::LabelTTF* mText = nullptr;                            // retained
    eng::CCBAnimationManager* m_animationManager = nullptr;    // retained until the notice leaves
    bool m_ready = false;
    int m_amount = 0;
    bool m_closed = false;
    sPopupCallback m_close;
};

class cGiftCoinLayerLoader : public eng::CustomLayerLoader<cGiftCoinLayer> {
public:
    static cGiftCoinLayerLoader* loader();
};
