#pragma once
// The coupon and free-charge popup ("lb_ccb/coupon_input.ccbi"). For now only its frame: it
// opens over the root it is given and closes with its OK button; entering and redeeming a
// coupon come with the partner pages.
#include "Classes/popup/cPopupLayer.h"

#include "engine/ccb/CCBProtocols.h"

class cCouponInput : public cPopupLayer, public eng::CCBSelectorResolver {
public:
    static constexpr const char* kLayout = "lb_ccb/coupon_input.ccbi";

    static cCouponInput* create();
    // Built unattached, remembering root; nullptr when the layout does not give the popup.
    static cCouponInput* show(eng::Node* root);

    eng::Node* getRoot() const { return m_root; }
    void onOk(eng::Ref* sender, unsigned int event);

    eng::SEL_MenuHandler onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) override { return nullptr; }
    eng::SEL_CCControlHandler onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) override;
    const char* getClassName() const override { return "cCouponInput"; }

private:
    eng::Node* m_root = nullptr;   // not retained: the popup is its child
};

class cCouponInputLoader : public eng::CustomLayerLoader<cCouponInput> {
public:
    static cCouponInputLoader* loader();
};
