/*
 * Runs the popup that offers to pay for an act whose cool-down is still running. show() reads the
 * layout, which binds labels, sprites and buttons by name, and setData() then stores the end time
 * and picks the group's pictures. applyTimeRule() derives the labels and the pay button from that
 * time and the clock, once from setData() and then every second on stage. onOk(), and onPay() with
 * a balance, go through leave() to completedAnimationSequenceNamed(), which closes the popup and
 * runs the callback if it is still set.
 */
#include "Classes/careSystem/cCarePayactLayer.h"

#include "Classes/careSystem/cCareData.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccount.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cShopLayer.h"

#include "engine/base/JsonRead.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

#include <cstring>

namespace jr = eng::jsonread;

cCarePayactLayerLoader* cCarePayactLayerLoader::loader() {
    auto* l = new cCarePayactLayerLoader();
    l->autorelease();
    return l;
}

cCarePayactLayer* cCarePayactLayer::create() {
    auto* p = new cCarePayactLayer();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool cCarePayactLayer::init() {
    return eng::Layer::init();
}

cCarePayactLayer::~cCarePayactLayer() {
    // onExit() drops the manager as well; this covers a popup that is destroyed without ever
    // having been on stage.
    dropAnimationManager(m_animationManager, this);
    // Gives back the reference held on each bound member; one the layout did not supply is still
    // null and is skipped.
    for (eng::Ref* r : {static_cast<eng::Ref*>(mTime), static_cast<eng::Ref*>(mLeftText), static_cast<eng::Ref*>(mTitle),
                        static_cast<eng::Ref*>(mIcon), static_cast<eng::Ref*>(mButtonPay)})
        if (r) r->release();
}

cCarePayactLayer* cCarePayactLayer::show(eng::Node* parent, const Json::Value& data, eng::Ref* target,
                                         eng::SEL_CallFunc callback) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cCarePayactLayer*>(
        readLayout(kLayout, parent, "cCarePayactLayer", cCarePayactLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cCarePayactLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimationManager(manager);
    popup->setData(data);
    popup->m_target = target;
    popup->m_callback = callback;
    return popup;
}

void cCarePayactLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

bool cCarePayactLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTime", eng::LabelTTF*, mTime);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mLeftText", eng::LabelTTF*, mLeftText);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mTitle", eng::Sprite*, mTitle);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mIcon", eng::Sprite*, mIcon);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButtonPay", eng::ControlButton*, mButtonPay);
    return false;
}

eng::SEL_CCControlHandler cCarePayactLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cCarePayactLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onPay", cCarePayactLayer::onPay);
    return nullptr;
}

void cCarePayactLayer::setData(const Json::Value& data) {
    m_actTime = jr::U(data, "acttime");
    // Applied before the group lookup, so a missing care table or unknown index costs only the
    // pictures and not the countdown.
    applyTimeRule();
    const sACTIONGROUP* g = g_CareData ? g_CareData->getActionGroup(jr::I(data, "actIndex")) : nullptr;
    if (!g) return;
    // A picture the care table names that no sheet holds is reported; the scene file's stays.
    if (mTitle) mTitle->setDisplayFrameName(g->popupTitle);
    if (mIcon) mIcon->setDisplayFrameName(g->iconDefault);
}

void cCarePayactLayer::applyTimeRule() {
    // Widened to signed 64 bits before subtracting, so a time already past turns negative instead
    // of wrapping: an end time of 100 at clock 105 gives -5.
    const int64_t left = static_cast<int64_t>(m_actTime) - static_cast<int64_t>(eng::Clock::now());
    if (left < 0) {
        if (mTime) mTime->setVisible(false);
        if (mLeftText) mLeftText->setVisible(false);
        // Once the cool-down is over there is nothing left to skip, so paying is switched off
        // along with the labels.
        if (mButtonPay) mButtonPay->setEnabled(false);
        return;
    }
    if (mTime) {
        // Minutes are not carried into hours: 125 seconds left reads 2:05, and 3725 reads 62:05.
        // At exactly 0 the label reads 0:00 and the button is still enabled.
        mTime->setString(cTextFormat::formatText("%d:%02d", static_cast<int>(left / 60), static_cast<int>(left % 60)));
        mTime->setVisible(true);
    }
    if (mLeftText) mLeftText->setVisible(true);
    if (mButtonPay) mButtonPay->setEnabled(true);
}

void cCarePayactLayer::onEnter() {
    cPopupLayer::onEnter();
    // setData() has already applied the rule once, so the labels are right during the first second
    // too.
    schedule(schedule_selector(cCarePayactLayer::updateTime), 1.0f);
}

void cCarePayactLayer::onExit() {
    dropAnimationManager(m_animationManager, this);
    cPopupLayer::onExit();
    setTouchDispatch(true);
}

void cCarePayactLayer::updateTime(float) {
    applyTimeRule();
}

void cCarePayactLayer::openShop() {
    // The shop becomes a child of this popup, which stays open beneath it.
    if (cShopLayer* shop = cShopLayer::show(this, 1, this)) addChild(shop);
}

void cCarePayactLayer::leave() {
    if (!m_animationManager || m_animationManager->getSequenceId("exit") < 0) {
        // With no manager or no "exit" timeline, no animation end would ever be reported, so the
        // end is called by hand. The flag goes up first so that further presses are ignored.
        m_closing = true;
        completedAnimationSequenceNamed("exit");
        return;
    }
    closeThroughExit(m_animationManager, m_closing);
}

void cCarePayactLayer::onPay(eng::Ref*, unsigned int) {
    if (m_closing) return;
    g_SoundLobby.playBtn();
    // Only a balance other than zero is asked for; this class deducts nothing and leaves the paid
    // act to the callback.
    if (g_Account.getMilk() != 0) {
        leave();
        return;
    }
    // m_closing stays false on this path, so the popup remains usable and pay can be pressed again
    // after a visit to the shop.
    cPopupOkCancel::show(this, this, callfunc_selector(cCarePayactLayer::openShop), nullptr, nullptr, VUMPString::Get(34));
}

void cCarePayactLayer::onOk(eng::Ref*, unsigned int) {
    if (m_closing) return;
    g_SoundLobby.playBtn();
    // OK and pay share the same way out; clearing the callback is what makes OK close without
    // acting.
    m_target = nullptr;
    m_callback = nullptr;
    leave();
}

void cCarePayactLayer::completedAnimationSequenceNamed(const char* name) {
    // The end of any other timeline must not close the popup.
    if (!name || std::strcmp(name, "exit") != 0) return;
    // Target and callback are copied and the popup retained because close() may give up the last
    // reference to it. The callback runs after the close, so its target finds the popup already
    // gone.
    eng::Ref* target = m_target;
    eng::SEL_CallFunc callback = m_callback;
    retain();
    close(this);
    if (target && callback) (target->*callback)();
    release();
}
