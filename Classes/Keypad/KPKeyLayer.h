#pragma once
// A key of the keypad games: its text in a label and its shadow (bound by the game's member
// names), the key's timelines, and the press effect "game_ccb/typing_btn_eff.ccbi" centred on
// it. A touch inside an enabled, visible key whose ancestors are all visible, while the HUD
// shows no tutorial opened from the pause popup, goes to the game's onClick and is swallowed;
// any other touch passes on.
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <string>

namespace eng {
class CCBAnimationManager;
class LabelTTF;
} // namespace eng

class KPKeyLayer : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static constexpr int kTouchPriority = 0;

    ~KPKeyLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch*, eng::Event*) override {}
    void ccTouchEnded(eng::Touch*, eng::Event*) override {}
    void registerWithTouchDispatcher() override;
    bool isTouchInside(eng::Touch* touch) const;

    // The manager is retained.
    void setAnimationManager(eng::CCBAnimationManager* manager);
    void setEnableKey(bool on) { m_enabled = on; }
    bool isEnableKey() const { return m_enabled; }
    void setKey(const std::string& text);
    std::string getKey() const;
    eng::Node* getEffect() const { return m_effect; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }

protected:
    // The member names of the label and its shadow in the key's scene file.
    KPKeyLayer(const char* textName, const char* shadowName) : m_textName(textName), m_shadowName(shadowName) {}
    // A taken touch.
    virtual void onClick() = 0;
    void runTimeline(const char* name);
    void showPressEffect();

    bool m_enabled = true;

private:
    const char* const m_textName;
    const char* const m_shadowName;
    eng::LabelTTF* m_text = nullptr;                       // retained
    eng::LabelTTF* m_shadow = nullptr;                     // retained
    eng::CCBAnimationManager* m_manager = nullptr;         // retained
    eng::Node* m_effect = nullptr;                         // child
    eng::CCBAnimationManager* m_effectManager = nullptr;   // retained
};
