/*
 * Shows a short roll of random numbers that stops on the value from the server reply, then lets
 * the player accept or cancel. show builds the popup and stores the reply and both callbacks;
 * entering the scene starts a timer that counts the roll down and opens the buttons at its end. A
 * press only records its callback and starts the exit; the callback itself runs from
 * completedAnimationSequenceNamed, after the popup has closed. The random numbers have no
 * influence on the result.
 */
#include "Classes/careSystem/cCareBonusLayer.h"

#include "Classes/core/VUMPUtil.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"

#include "engine/base/JsonRead.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/ui/ControlButton.h"

#include <algorithm>
#include <cstring>

namespace jr = eng::jsonread;

cCareBonusLayerLoader* cCareBonusLayerLoader::loader() {
    auto* l = new cCareBonusLayerLoader();
    l->autorelease();
    return l;
}

cCareBonusLayer* cCareBonusLayer::create() {
    auto* p = new cCareBonusLayer();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool cCareBonusLayer::init() {
    return eng::Layer::init();
}

cCareBonusLayer::~cCareBonusLayer() {
    // onExit drops the manager as well; this call serves a popup that was built but never added.
    dropAnimationManager(m_animationManager, this);
    for (eng::Ref* r : {static_cast<eng::Ref*>(mRollingValue), static_cast<eng::Ref*>(mBonusValue),
                        static_cast<eng::Ref*>(mButtonCancel), static_cast<eng::Ref*>(mButtonOk)})
        if (r) r->release();
}

cCareBonusLayer* cCareBonusLayer::show(eng::Node* parent, const Json::Value& reply, eng::Ref* okTarget, eng::SEL_CallFunc ok,
                                       eng::Ref* cancelTarget, eng::SEL_CallFunc cancel) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cCareBonusLayer*>(
        readLayout(kLayout, parent, "cCareBonusLayer", cCareBonusLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cCareBonusLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimationManager(manager);
    // The value has to be in place before the caller adds the popup, because onEnter starts the
    // roll that ends on it.
    popup->setData(reply);
    popup->m_okTarget = okTarget;
    popup->m_ok = ok;
    popup->m_cancelTarget = cancelTarget;
    popup->m_cancel = cancel;
    return popup;
}

void cCareBonusLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

bool cCareBonusLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mRollingValue", eng::LabelTTF*, mRollingValue);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBonusValue", eng::LabelTTF*, mBonusValue);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButtonCancel", eng::ControlButton*, mButtonCancel);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButtonOk", eng::ControlButton*, mButtonOk);
    return false;
}

eng::SEL_CCControlHandler cCareBonusLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cCareBonusLayer::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCancel", cCareBonusLayer::onCancel);
    return nullptr;
}

void cCareBonusLayer::setData(const Json::Value& reply) {
    m_bonusValue = jr::U(reply, "cc-bonus");
}

void cCareBonusLayer::onEnter() {
    cPopupLayer::onEnter();
    // 35 ticks of 0.02 s make 0.7 s: the first 34 show a random number, and the 35th brings the
    // count to 0 and calls onRollEnd. Both buttons stay off until then, so nothing can be chosen
    // before the result is shown.
    m_rollsLeft = kRolls;
    if (mButtonCancel) mButtonCancel->setEnabled(false);
    if (mButtonOk) mButtonOk->setEnabled(false);
    schedule(schedule_selector(cCareBonusLayer::updateRolling), 0.02f);
}

void cCareBonusLayer::onExit() {
    dropAnimationManager(m_animationManager, this);
    cPopupLayer::onExit();
    setTouchDispatch(true);
}

void cCareBonusLayer::updateRolling(float) {
    // The timer keeps ticking after the roll; later ticks end here, so onRollEnd runs once for
    // each entry.
    if (m_rollsLeft == 0) return;
    m_rollsLeft = std::max(0, m_rollsLeft - 1);
    if (m_rollsLeft > 0) {
        if (mRollingValue) mRollingValue->setString(cTextFormat::formatText("%u", static_cast<unsigned>(RandomIntRange(1, 5))));
        return;
    }
    onRollEnd();
}

void cCareBonusLayer::onRollEnd() {
    const std::string value = cTextFormat::formatText("%u", m_bonusValue);
    if (mRollingValue) mRollingValue->setString(value);
    if (mBonusValue) mBonusValue->setString(value);
    // A 3 enables both buttons; a 5, the highest number the roll can show, leaves only OK.
    if (mButtonCancel) mButtonCancel->setEnabled(m_bonusValue != 5);
    if (mButtonOk) mButtonOk->setEnabled(true);
}

void cCareBonusLayer::choose(eng::Ref* target, eng::SEL_CallFunc callback) {
    // Only the first press chooses: the popup is already on its way out.
    if (m_closing) return;
    // Stored before the exit starts, because completedAnimationSequenceNamed reads them when it
    // ends.
    m_chosenTarget = target;
    m_chosen = callback;
    g_SoundLobby.playBtn();
    // With no manager or no "exit" timeline, no end would ever be reported, so the completion is
    // called by hand. m_closing is set first to shut out a second press.
    if (!m_animationManager || m_animationManager->getSequenceId("exit") < 0) {
        m_closing = true;
        completedAnimationSequenceNamed("exit");
        return;
    }
    closeThroughExit(m_animationManager, m_closing);
}

void cCareBonusLayer::onOk(eng::Ref*, unsigned int) {
    choose(m_okTarget, m_ok);
}

void cCareBonusLayer::onCancel(eng::Ref*, unsigned int) {
    choose(m_cancelTarget, m_cancel);
}

void cCareBonusLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name || std::strcmp(name, "exit") != 0) return;
    // close may drop the last reference to the popup, so the choice is copied out and the popup
    // holds itself until the callback has returned.
    eng::Ref* target = m_chosenTarget;
    eng::SEL_CallFunc callback = m_chosen;
    retain();
    close(this);
    if (target && callback) (target->*callback)();
    release();
}
