/*
 * Paints a seven-slot attendance board from the account data and stamps the current slot once the
 * opening animation is over. show() reads the layout, whose named nodes are bound into the slots,
 * and keeps the animation manager. Entering the scene paints the slots and stores the current
 * index in m_today, which the end of "Default Timeline" then uses for the stamp. The close button
 * only starts the closing; the end of "exit" calls close().
 */
#include "Classes/popup/cWXAttendanceLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/popup/cHintLayer.h"

#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

#include <cstring>
#include <string>

namespace {
const char* const kSource = "jni/../../Classes/popup/cWXAttendanceLayer";
}

void cWXAttendanceLayer::sNode::Destroy() {
    sStampSlot::Destroy();
    eng::safeRelease(vip);
}

cWXAttendanceLayerLoader* cWXAttendanceLayerLoader::loader() {
    auto* l = new cWXAttendanceLayerLoader();
    l->autorelease();
    return l;
}

cWXAttendanceLayer* cWXAttendanceLayer::create() {
    auto* p = new cWXAttendanceLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    // init() failed before autorelease(), so no pool holds the object and deleting it directly
    // cannot lead to a second release.
    delete p;
    return nullptr;
}

bool cWXAttendanceLayer::init() { return cPopupLayer::init(); }

cWXAttendanceLayer::~cWXAttendanceLayer() {
    // onExit drops the manager as well; this call also covers a popup that was shown but never
    // entered a scene.
    dropAnimationManager(m_animationManager, this);
    for (sNode& slot : m_slots) slot.Destroy();
    eng::safeRelease(mVipImage);
    eng::safeRelease(mReward);
}

cWXAttendanceLayer* cWXAttendanceLayer::show(eng::Node* parent, eng::Node* root) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cWXAttendanceLayer*>(
        readLayout(kLayout, parent, kLoaderName, cWXAttendanceLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cWXAttendanceLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    popup->setRoot(root);
    return popup;
}

void cWXAttendanceLayer::onEnter() {
    cPopupLayer::onEnter();
    // Has to set m_today before the opening timeline ends: while it is still -1, stampEffect does
    // nothing.
    setReward();
    g_SoundLobby.playPopupOpen();
}

void cWXAttendanceLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    setTouchDispatch(true);
}

void cWXAttendanceLayer::setReward() {
    const cAccount::sWXAttendance& attendance = g_Account.getWXAttendance();
    const bool vip = g_Account.isVip();
    std::vector<sStampSlot*> slots;
    for (sNode& slot : m_slots) slots.push_back(&slot);
    std::vector<sStampSlot::sReward> rewards;
    for (const cAccount::sWXAttendance::sReward& r : attendance.config) rewards.push_back({r.type, r.amount});
    // Slots and rewards are passed in board order. The callback ignores its second argument
    // because the VIP marks depend only on the account, and it captures locals by reference, so it
    // is valid only during this call.
    m_today = sStampSlot::paint(slots, rewards, attendance.currentAttendCount, this, [&](size_t i, bool) {
        if (m_slots[i].vip) m_slots[i].vip->setVisible(vip);
    });
    if (mVipImage) mVipImage->setVisible(vip);
}

void cWXAttendanceLayer::stampEffect() {
    // Indexes 0 to 6 are accepted: 6 stamps the seventh slot, while -1 or 7 stamps nothing.
    if (m_today >= 0 && m_today < kSlots) m_slots[m_today].stampEffect();
}

void cWXAttendanceLayer::onClose(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    closeThroughExit(m_animationManager, m_closing);
}

// The reward is the server's to grant at login; the button only answers the tap.
void cWXAttendanceLayer::onReward(eng::Ref*, unsigned int) { g_SoundLobby.playBtn(); }

void cWXAttendanceLayer::sendReward() {
    cRequest request("wxAttendance");
    request.send(this, callfuncND_selector(cWXAttendanceLayer::onSendRewardN), true, this);
}

void cWXAttendanceLayer::onSendRewardN(eng::Node*, void* reply) {
    cResponse response(reply);
    const int result = response.getSuccess();
    // Code 0 leaves the slots as painted. For other codes, && binds before ?:, so the root is
    // picked only if the popup is running and m_root is set; a reply that comes after the popup
    // has left the scene shows its error on the main layer.
    if (result == 0)
        eng::NotificationCenter::getInstance()->postNotification("changecash");
    else
        // The root is not held: it is used only while the popup still stands on it.
        cHintLayer::replyFailed(result, response.getError(), isRunning() && m_root ? m_root : getCurrentMainLayer());
}

void cWXAttendanceLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) stampEffect();
    // Kept as the last step, since the popup may be gone after it.
    if (std::strcmp(name, "exit") == 0) close(this);
}

bool cWXAttendanceLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                   eng::Node* pNode) {
    if (pTarget != this) return false;
    const std::string name = pMemberVariableName;
    if (name == "mVipImage") return bindMember(mVipImage, pNode, kSource, __FUNCTION__, __LINE__);
    if (name == "mReward") return bindMember(mReward, pNode, kSource, __FUNCTION__, __LINE__);
    // Layout names count from 1 and the array from 0: "mRewardVip7" is reached at i = 6 and lands
    // in m_slots[6].vip.
    for (int i = 0; i < kSlots; ++i) {
        if (m_slots[i].bind(name, i + 1, pNode, kSource, __LINE__)) return true;
        if (name == "mRewardVip" + std::to_string(i + 1))
            return bindMember(m_slots[i].vip, pNode, kSource, __FUNCTION__, __LINE__);
    }
    return false;
}

eng::SEL_MenuHandler cWXAttendanceLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cWXAttendanceLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                           const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClose", cWXAttendanceLayer::onClose);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReward", cWXAttendanceLayer::onReward);
    return nullptr;
}
