/*
 * Shows the steps of a friend invitation as stamp slots with a reward and a friend count, and
 * stamps one of them after the opening animation. show() reads the layout and keeps its animation
 * manager; onEnter then paints the slots from the account data and stores the index to stamp in
 * m_newIndex. The timeline callback drives the rest: "Default Timeline" ends in the stamp, "exit"
 * in close().
 */
#include "Classes/popup/cWXFriendInviteLayer.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"

#include <cstring>
#include <string>

namespace {
const char* const kSource = "jni/../../Classes/popup/cWXFriendInviteLayer";
}

void cWXFriendInviteLayer::sNode::Destroy() {
    sStampSlot::Destroy();
    eng::safeRelease(friendCount);
}

cWXFriendInviteLayerLoader* cWXFriendInviteLayerLoader::loader() {
    auto* l = new cWXFriendInviteLayerLoader();
    l->autorelease();
    return l;
}

cWXFriendInviteLayer* cWXFriendInviteLayer::create() {
    auto* p = new cWXFriendInviteLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool cWXFriendInviteLayer::init() { return cPopupLayer::init(); }

cWXFriendInviteLayer::~cWXFriendInviteLayer() {
    dropAnimationManager(m_animationManager, this);
    for (sNode& slot : m_slots) slot.Destroy();
}

cWXFriendInviteLayer* cWXFriendInviteLayer::show(eng::Node* owner, eng::Node* root) {
    eng::CCBAnimationManager* manager = nullptr;
    // The cast yields null both when no node was read and when the layout's root is of another
    // class, so the one check below covers both.
    auto* popup = dynamic_cast<cWXFriendInviteLayer*>(
        readLayout(kLayout, owner, kLoaderName, cWXFriendInviteLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cWXFriendInviteLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    popup->m_root = root;
    return popup;
}

void cWXFriendInviteLayer::onEnter() {
    cPopupLayer::onEnter();
    setCaption("title", VUMPString::Get(271));   // "Invite friends"
    setReward();
    g_SoundLobby.playPopupOpen();
}

void cWXFriendInviteLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    // Runs whenever the popup leaves the scene, not only after the "exit" timeline, so touch
    // dispatch is switched on again even if the popup is removed early.
    setTouchDispatch(true);
}

void cWXFriendInviteLayer::setReward() {
    const cAccount::sWXFriendInvite& invite = g_Account.getWXFriendInvite();
    std::vector<sStampSlot*> slots;
    for (sNode& slot : m_slots) slots.push_back(&slot);
    std::vector<sStampSlot::sReward> rewards;
    for (const cAccount::sWXFriendInvite::sStep& step : invite.config) rewards.push_back({step.type, step.amount});
    // The index comes from invite.after through getRewardIndex. In the callback i selects both the
    // slot and its step, so the count of config[2] goes to the third slot. This relies on framed
    // being true only for slots that have a step.
    m_newIndex = sStampSlot::paint(slots, rewards, invite.getRewardIndex(invite.after), this, [&](size_t i, bool framed) {
        if (framed && m_slots[i].friendCount)
            m_slots[i].friendCount->setString(VUMPString::Format(kTextFriends, invite.config[i].count));
    });
}

void cWXFriendInviteLayer::stampEffect() {
    if (m_newIndex >= 0 && m_newIndex < kSlots) m_slots[m_newIndex].stampEffect();
}

void cWXFriendInviteLayer::onClose(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    closeThroughExit(m_animationManager, m_closing);
}

void cWXFriendInviteLayer::completedAnimationSequenceNamed(const char* name) {
    // strcmp needs a real string, so a null name is dropped first.
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) stampEffect();
    if (std::strcmp(name, "exit") == 0) close(this);
}

bool cWXFriendInviteLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                     eng::Node* pNode) {
    if (pTarget != this) return false;
    const std::string name = pMemberVariableName;
    // "mFriendCount3" is reached at i = 2, because layout names start at 1; a name no slot takes
    // ends in false.
    for (int i = 0; i < kSlots; ++i) {
        if (m_slots[i].bind(name, i + 1, pNode, kSource, __LINE__)) return true;
        if (name == "mFriendCount" + std::to_string(i + 1))
            return bindMember(m_slots[i].friendCount, pNode, kSource, __FUNCTION__, __LINE__);
    }
    return false;
}

eng::SEL_MenuHandler cWXFriendInviteLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cWXFriendInviteLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                             const char* pSelectorName) {
    // The layout calls this button's selector "onOk", yet it does nothing but close the popup.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cWXFriendInviteLayer::onClose);
    return nullptr;
}
