#pragma once
// One number key of the math keyboard ("game_ccb/math_result.ccbi"): its text in a label and
// its outline, a state with its timeline (normal, hint, right, wrong) and the flash effect
// shown on the answer. A touch inside an enabled, visible key whose ancestors are all visible
// gives its text to the round and is swallowed; any other touch passes on.
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <string>

namespace eng {
class CCBAnimationManager;
class LabelTTF;
} // namespace eng

class MTKeyLayer : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    enum Status { kNormal = 0, kHint = 1, kRight = 2, kWrong = 3 };
    static constexpr int kTouchPriority = 0;

    static MTKeyLayer* create();
    ~MTKeyLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void registerWithTouchDispatcher() override;
    void addTouchTarget();
    void removeTouchTarget();

    // The manager is retained.
    void setAnimationManager(eng::CCBAnimationManager* manager);
    void setEnableKey(bool on) { m_enabled = on; }
    bool isEnableKey() const { return m_enabled; }
    void setKey(const std::string& text);
    std::string getKey() const;
    int getNum() const;
    void setStatus(int status);
    int getStatus() const { return m_status; }
    // 0 "Default", 1 "o", 2 "x", 3 "Hint".
    void setAnimation(int n);
    bool isTouchInside(eng::Touch* touch) const;
    void onClick(eng::Ref* sender, unsigned value);

    eng::Node* getEffect() const { return m_effect; }

    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref*, const char*) override { return nullptr; }
    const char* getClassName() const override { return "MTKeyLayer"; }

private:
    void runTimeline(const char* name);

    int m_status = kNormal;
    bool m_enabled = true;
    eng::LabelTTF* mNum = nullptr;          // retained
    eng::LabelTTF* mNumOutLine = nullptr;   // retained
    eng::CCBAnimationManager* m_manager = nullptr;         // retained
    eng::Node* m_effect = nullptr;                         // child
    eng::CCBAnimationManager* m_effectManager = nullptr;   // retained
};

class MTKeyLayerBuilderLoader : public eng::CustomLayerLoader<MTKeyLayer> {
public:
    static MTKeyLayerBuilderLoader* loader();
};
