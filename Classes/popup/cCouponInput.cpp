#include "Classes/popup/cCouponInput.h"

#include "Classes/core/cSoundLobby.h"

#include "engine/platform/Log.h"

cCouponInput* cCouponInput::create() {
    auto* p = new cCouponInput();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cCouponInputLoader* cCouponInputLoader::loader() {
    auto* l = new cCouponInputLoader();
    l->autorelease();
    return l;
}

cCouponInput* cCouponInput::show(eng::Node* root) {
    auto* popup = dynamic_cast<cCouponInput*>(readLayout(kLayout, root, "cCouponInput", cCouponInputLoader::loader(), nullptr));
    if (!popup) {
        eng::log("[W] cCouponInput - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->m_root = root;
    return popup;
}

void cCouponInput::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    close(this);
}

eng::SEL_CCControlHandler cCouponInput::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cCouponInput::onOk);
    return nullptr;
}
