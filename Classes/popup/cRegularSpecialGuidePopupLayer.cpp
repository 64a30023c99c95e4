/*
 * Takes one collectable object from its entry to its find: entering plays a sound and reports to
 * the controller, a tap sends the request, and the reply either frees the object for another tap
 * or goes to the controller. m_isPressed and the touch dispatch together hold back a second find
 * while one is under way. The controller pointer may be null, so it is checked before each call
 * through it.
 */
#include "Classes/popup/cRegularSpecialGuidePopupLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cSetting.h"
#include "Classes/layer/cWeekRankCell.h"
#include "Classes/popup/cRequestingLayer.h"
#include "Classes/popup/cRegularSpecialEventLayer.h"

#include "engine/audio/SimpleAudioEngine.h"

cRegularSpecialGuidePopupLayer* cRegularSpecialGuidePopupLayer::show(eng::Ref* owner, cRegularSpecialEventLayer* controller,
                                                                     const std::string& file) {
    cRegularSpecialGuidePopupLayer* view = build<cRegularSpecialGuidePopupLayer>(file, owner, kLoaderName);
    // Set before the view is attached, because onEnter reports through this pointer.
    if (view) view->setRegularEvent(controller);
    return view;
}

void cRegularSpecialGuidePopupLayer::onEnter() {
    cPopupLayer::onEnter();
    if (g_Setting.IsEffect())
        eng::SimpleAudioEngine::getInstance()->playEffect(cFileUtil::getSoundFilePathLocal(kEntrySound).c_str());
    if (m_controller) m_controller->setClosedPopup(0);
}

void cRegularSpecialGuidePopupLayer::onExit() {
    cPopupLayer::onExit();
    leave();
}

void cRegularSpecialGuidePopupLayer::setAni(const char* name) {
    // Starting a sequence makes the object tappable again, whatever an earlier tap left in the
    // flag.
    m_isPressed = false;
    runSequence(m_animationManager, name);
}

void cRegularSpecialGuidePopupLayer::onClosed() {
    g_SoundLobby.playBtn();
    close(this);
}

void cRegularSpecialGuidePopupLayer::onStuffCop(eng::Ref* sender, unsigned int) {
    auto* button = dynamic_cast<eng::Node*>(sender);
    if (m_isPressed || !button) return;
    m_isPressed = true;
    setTouchDispatch(false);
    // The view's own overlay goes with the first reply parsed, so a failed find leaves the
    // object to tap again.
    cRequestingLayer::show(this, true, false);
    cRequest request("event");
    request.put("type", "regular-event");
    // The number sent is whatever tag the button carries at the tap, so that tag has to be the
    // kind index by then.
    request.put("objectNum", button->getTag());
    request.send(this, callfuncND_selector(cRegularSpecialGuidePopupLayer::rewardStuffN), true, getCurrentMainLayer());
}

void cRegularSpecialGuidePopupLayer::rewardStuffN(eng::Node*, void* reply) {
    // Touches come back before the result is looked at, so success and failure both restore them.
    setTouchDispatch(true);
    cResponse response(reply);
    const int result = response.getSuccess();
    if (result != 0) {
        // Only the failure path clears the flag; after a success it stays set, so another tap
        // sends nothing while the view closes.
        m_isPressed = false;
        cWeekRankCell::replyFailed(result, response.getError(), this);
        return;
    }
    retain();   // closing may drop the last other reference
    if (m_controller) m_controller->setConvergeStuffN(response.getValue());
    // A view the controller no longer keeps (or a controller gone) still closes after its find.
    if (getParent()) onClosed();
    release();
}

eng::SEL_CCControlHandler cRegularSpecialGuidePopupLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onPressObject", cRegularSpecialGuidePopupLayer::onStuffCop);
    return nullptr;
}
