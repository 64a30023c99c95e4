#pragma once
// The bar of sub-act buttons that pops up beside an act button whose group holds several acts,
// with "new" marks and the combo book's button. While it is open it takes the touch handlers of
// the whole running scene off the dispatcher, except its own buttons, its own handler and the
// nodes put on its exclusion list (the act buttons of the other groups), and gives them back
// when it closes; so a touch anywhere else reaches only the bar's own handler, which closes it.
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/node/Layer.h"

#include <vector>

namespace eng {
class ControlButton;
class Sprite;
class TouchDelegate;
} // namespace eng
class CARELayer;
class CAREUILayer;

class CAREDockbar : public eng::Layer, public eng::CCBMemberVariableAssigner, public eng::CCBSelectorResolver {
public:
    static constexpr int kButtons = 5;
    static constexpr const char* kLayout = "care_ccb/care_dockbar.ccbi";

    static CAREDockbar* create();
    // The bar read from its scene file with the owner (the UI layer); nullptr when the file
    // does not give it.
    static CAREDockbar* get(eng::Ref* owner);
    ~CAREDockbar() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void registerWithTouchDispatcher() override;
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) override;

    void setAnimationManager(eng::CCBAnimationManager* manager);
    void setMainLayer(CARELayer* layer) { m_mainLayer = layer; }
    void setUILayer(CAREUILayer* layer) { m_uiLayer = layer; }
    void setAppear(int group);
    void setDisappear();
    void setAction(int group);
    // A node that is a touch handler stays touchable while the bar is open.
    void addExclude(eng::Node* node);
    bool isExcludeHandler(eng::TouchDelegate* handler) const;
    bool isExclude(eng::Node* node) const;
    void saveTouchesRecursive(eng::Node* node);
    void showNewSticker(int i);
    void hideNewSticker();

    void onButton1(eng::Ref*, unsigned int) { onButton(0); }
    void onButton2(eng::Ref*, unsigned int) { onButton(1); }
    void onButton3(eng::Ref*, unsigned int) { onButton(2); }
    void onButton4(eng::Ref*, unsigned int) { onButton(3); }
    void onButton5(eng::Ref*, unsigned int) { onButton(4); }
    void onBookOpen(eng::Ref*, unsigned int);

    bool isOpen() const { return m_open; }
    int getGroup() const { return m_group; }
    size_t getSuspendedCount() const { return m_suspended.size(); }
    eng::ControlButton* getButton(int i) const { return i >= 0 && i < kButtons ? mButton[i] : nullptr; }
    eng::ControlButton* getBookButton() const { return mBookButton; }
    eng::Sprite* getNewSticker(int i) const { return i >= 0 && i < kButtons ? mNewSticker[i] : nullptr; }
    const char* getClassName() const override { return "CAREDockbar"; }

private:
    CAREDockbar() = default;
    void onButton(int act);
    void releaseSuspended(bool giveBack);

    eng::ControlButton* mBookButton = nullptr;          // retained
    eng::ControlButton* mButton[kButtons] = {};         // retained
    eng::Sprite* mNewSticker[kButtons] = {};            // retained
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    bool m_open = false;
    int m_group = 0;
    CARELayer* m_mainLayer = nullptr;   // not owned
    CAREUILayer* m_uiLayer = nullptr;   // not owned
    // Suspended handlers, each node retained while the bar holds it.
    struct Suspended {
        eng::Node* node = nullptr;
        bool standard = false;
    };
    std::vector<Suspended> m_suspended;
    std::vector<eng::Node*> m_exclusions;   // retained
};

class CAREDockbarBuilderLoader : public eng::CustomLayerLoader<CAREDockbar> {
public:
    static CAREDockbarBuilderLoader* loader();
};
