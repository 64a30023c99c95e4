#pragma once
// The shop's coupon popup ("lb_ccb/coupon_input.ccbi"): a menu of the publisher's event pages and
// an OK button. A button remembers its page and plays "Exit"; when "Exit" ends the popup closes
// and the chosen page opens in cFreeChargeLayer on the same root. Nothing goes to the game
// server: a coupon code is typed into the page itself.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"

class cCouponInput : public cPopupLayer,
                     public eng::CCBMemberVariableAssigner,
                     public eng::CCBSelectorResolver,
                     public eng::CCBAnimationManagerDelegate {
public:
    static constexpr const char* kLayout = "lb_ccb/coupon_input.ccbi";
    static constexpr const char* kLoaderName = "cCouponInput";
    // The page index of OK: no page.
    static constexpr int kNoPage = 9;

    static cCouponInput* create();
    // Built unattached, remembering root; nullptr when the layout does not give the popup.
    static cCouponInput* show(eng::Node* root);
    ~cCouponInput() override;
    void onExit() override;

    void setAnimation(eng::CCBAnimationManager* manager);
    void setRoot(eng::Node* root) { m_root = root; }
    eng::Node* getRoot() const { return m_root; }
    int getIndex() const { return m_index; }

    void onOk(eng::Ref* sender, unsigned int event);
    void onCoupon1(eng::Ref* sender, unsigned int event);
    void onCoupon2(eng::Ref* sender, unsigned int event);
    void onCoupon3(eng::Ref* sender, unsigned int event);
    void onCoupon4(eng::Ref* sender, unsigned int event);
    void onCoupon5(eng::Ref* sender, unsigned int event);
    void onCoupon6(eng::Ref*, unsigned int) {}
    // Opens the remembered page on the remembered root (nothing for kNoPage).
    void onOpenWeb();

    bool onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) override { return false; }
    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    void completedAnimationSequenceNamed(const char* name) override;
    const char* getClassName() const override { return "cCouponInput"; }

private:
    void choose(int index);
    void finish();
    static void openPage(eng::Node* root, int index);

    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    eng::Node* m_root = nullptr;                               // not retained: the popup is its child
    int m_index = kNoPage;
};

class cCouponInputBuilderLoader : public eng::CustomLayerLoader<cCouponInput> {
public:
    static cCouponInputBuilderLoader* loader();
};
