#pragma once
// The event page popup ("lb_ccb/freecoupon.ccbi"): a frame with the page's title over which the
// Java part lays its native web view once the opening timeline has ended. The address is the
// page type's entry of the event-page table with the local user's id (and for one page the
// nickname) filled in as percent-encoded query values; a filled address longer than 255
// characters is refused, never cut. The back key only takes the web view away; OK takes the
// web view away and closes the frame.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

#include <string>

class cFreeChargeLayer : public cPopupLayer,
                         public eng::CCBMemberVariableAssigner,
                         public eng::CCBSelectorResolver,
                         public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/freecoupon.ccbi";
    static constexpr const char* kLoaderName = "cFreeChargeLayer";
    static constexpr int kPageTypes = 9;
    static constexpr size_t kMaxAddress = 255;
    // The node that carries each page type's title.
    static const int kTitleTags[kPageTypes];

    // Built unattached with owner as the layout's owner, the type's title the only one shown;
    // nullptr when the layout does not give the popup.
    static cFreeChargeLayer* load(eng::Node* owner, int type);
    static cFreeChargeLayer* create();
    static bool IsKeyboardInputPage(int type);
    // The page address of the type for that user; empty for a type outside 0..8 or an address
    // over kMaxAddress characters (logged).
    static std::string makeAddress(int type, const std::string& userId, const std::string& nickname);
    // The web view's method for the type: "showWebViewKeyInput" or "showNoticeView".
    static const char* webViewMethod(int type);

    ~cFreeChargeLayer() override;
    void onExit() override;
    void keyBackClicked() override;

    void setType(int type) { m_type = type; }
    int getType() const { return m_type; }
    void setAnimationMgr(eng::CCBAnimationManager* manager);
    // Lays the web view over the frame; false when the address is refused.
    bool addWebView(const std::string& address, int type);
    bool isWebViewShown() const { return m_webViewShown; }

    void onOk(eng::Ref* sender, unsigned int event);

    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cFreeChargeLayer"; }

private:
    void openPage();
    void removeWebView();
    void showTitle();

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    int m_type = 0;
    bool m_webViewShown = false;
    bool m_menuBackKey = false;   // the lobby's back-key switch before the page took it
    bool m_tookBackKey = false;
};

class cFreeChargeLayerLoader : public eng::CustomLayerLoader<cFreeChargeLayer> {
public:
    static cFreeChargeLayerLoader* loader();
};
