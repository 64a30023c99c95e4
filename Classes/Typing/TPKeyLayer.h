#pragma once
// One key of the typing keyboard ("game_ccb/typing_btn.ccbi"): its character in a label and its
// shadow, a state with its timeline (ready, hint, pressed, completed, done), the press effect
// and the bonus mark of the key under the rainbow. A touch inside an enabled, visible key whose
// ancestors are all visible gives its character to the round and is swallowed; any other
// touch passes on.
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <string>

namespace eng {
class CCBAnimationManager;
class LabelTTF;
} // namespace eng

class TPKeyLayer : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    enum Status { kReady = 0, kHint = 1, kPressed = 2, kCompleted = 3, kDone = 4 };
    static constexpr int kTouchPriority = 0;

    static TPKeyLayer* create();
    ~TPKeyLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void registerWithTouchDispatcher() override;

    void onClick();
    void setKey(const std::string& text);
    std::string getKey() const;
    int getUtf16() const;
    void setStatus(int status);
    int getStatus() const { return m_status; }
    // 0 "Default_R", 1 "success_R", 2 "hint_R", 3 "touched".
    void setAnimation(int n);
    void setEnableKey(bool on) { m_enabled = on; }
    bool isEnableKey() const { return m_enabled; }
    void setBonus(bool on) { m_bonus = on; }
    bool isBonus() const { return m_bonus; }
    // The manager is retained.
    void setAnimationManager(eng::CCBAnimationManager* manager);
    eng::Node* getEffect() const { return m_effect; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    const char* getClassName() const override { return "TPKeyLayer"; }

private:
    void showPressEffect();

    int m_status = kReady;
    bool m_enabled = true;
    eng::LabelTTF* m_Text = nullptr;          // retained
    eng::LabelTTF* m_Text_shadow = nullptr;   // retained
    eng::CCBAnimationManager* m_manager = nullptr;         // retained
    eng::Node* m_effect = nullptr;                         // child
    eng::CCBAnimationManager* m_effectManager = nullptr;   // retained
    bool m_bonus = false;
};

class TPKeyLayerBuilderLoader : public eng::CustomLayerLoader<TPKeyLayer> {
public:
    static TPKeyLayerBuilderLoader* loader();
};
