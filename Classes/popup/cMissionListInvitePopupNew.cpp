/*
 * Shows the invited count with either a pet or up to two characters beside it. show builds the
 * popup and fills the count; each onEnter then clears the old figures, loads the ones that fit the
 * social target and starts the frame update that keeps the count current. An Invite press opens
 * the friend list at once, or first sends a request whose reply in onInviteesN stores the invitees
 * and opens it. Figures stay in their slots after onExit and go at the next entry or in the
 * destructor.
 */
#include "Classes/popup/cMissionListInvitePopupNew.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cItemData.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/pet/cPet.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cMissionInvitePopup.h"

#include "engine/label/LabelBMFont.h"

namespace {
const char* const kSource = "jni/../../Classes/popup/cMissionListInvitePopupNew";

// Gives the failure hint its layer: the main menu while it exists, else the current main layer.
eng::Node* lobbyMainLayer() {
    if (g_MainmenuLayer) return g_MainmenuLayer;
    return getCurrentMainLayer();
}
} // namespace

cMissionListInvitePopupNew::~cMissionListInvitePopupNew() {
    clearCharacters();
    eng::safeRelease(m_friendList);
}

cMissionListInvitePopupNew* cMissionListInvitePopupNew::show(eng::Ref* owner) {
    auto* popup =
        build<cMissionListInvitePopupNew>(kLayout, owner, kLoaderName, cMissionListInvitePopupNewLoader::loader());
    if (!popup) return nullptr;
    // The later code still tests each of these pointers before using it.
    requireMembers({popup->mInviteCnt, popup->mPetNode, popup->mCharacterNode2, popup->mCharacterNode3,
                    popup->mCharacterExplain, popup->mCharacterExplainNew},
                   kSource, __LINE__);
    popup->setData();
    return popup;
}

// Reads the account anew on each call, so an invitation counted while the popup is open appears at
// the next refresh.
void cMissionListInvitePopupNew::setData() {
    if (mInviteCnt) mInviteCnt->setString(cTextFormat::formatText("%d", g_Account.getInvites()));
}

// Runs from both onEnter and the destructor, so it must cope with slots that were never loaded and
// with no pet. The pet is detached first and the reference taken in onEnter is given back last.
void cMissionListInvitePopupNew::clearCharacters() {
    for (sCCBINode& slot : m_character) slot.Unload();
    if (m_pet) {
        m_pet->removeFromParentAndCleanup(true);
        eng::safeRelease(m_pet);
    }
}

// --- the steps of the node ---

void cMissionListInvitePopupNew::onEnter() {
    cSequencePopup::onEnter();
    setCaption("title", VUMPString::Get(271));   // "Invite friends"
    // Must come before any loading, or a second entry would add new figures beside the old ones.
    clearCharacters();
    const int target = cKakao::getSocialTarget();
    // Target 3 gets the character branch even while the new-invitation event runs.
    if (target != 3 && g_Account.isNewInvite()) {
        if (mCharacterExplainNew) mCharacterExplainNew->setVisible(true);
        if (mPetNode) {
            if (cPet* pet = cPet::load(kPet, true)) {
                mPetNode->addChild(pet);
                // The parent holds its own reference; this one belongs to m_pet and is paired with
                // the release in clearCharacters.
                pet->retain();
                m_pet = pet;
            }
        }
    } else {
        if (mCharacterExplain) mCharacterExplain->setVisible(true);
        if (mCharacterExplainNew) mCharacterExplainNew->setVisible(false);
        struct Load {
            int character;
            eng::Node* holder;
        };
        // Target 1 shows character 7 alone in mCharacterNode3, its second entry having no holder
        // and being skipped below. Other targets show character 2 in mCharacterNode2 and character
        // 5 in mCharacterNode3.
        const Load loads[2] = {target == 1 ? Load{kCharacter, mCharacterNode3} : Load{kCharacterOther, mCharacterNode2},
                               target == 1 ? Load{0, nullptr} : Load{kCharacterOther2, mCharacterNode3}};
        for (int i = 0; i < 2; ++i) {
            if (!loads[i].holder) continue;
            sCCBINode& slot = m_character[i];
            const std::string file = g_itemdata.getCharacterCCBI(static_cast<uint32_t>(loads[i].character));
            if (!slot.Load(file, this, loads[i].holder)) {
                eng::log("[W] cMissionListInvitePopupNew - no character in %s", file.c_str());
                // One failed character does not stop the other from being tried.
                continue;
            }
            // For target 4 the scale and position are left as loaded; the others are halved and
            // moved to (-110, -238).
            if (target != 4) {
                slot.node->setScale(kCharacterScale);
                slot.node->setPosition(eng::Point(kCharacterX, kCharacterY));
            }
            slot.SetAni(cItemData::getCharacterDefaultAni(), false);
        }
    }
    m_elapsed = 0.0f;
    scheduleUpdate();
}

void cMissionListInvitePopupNew::onExit() {
    // Only the managers are let go here; unloading waits for clearCharacters.
    for (sCCBINode& slot : m_character) slot.ReleaseManager();
    cSequencePopup::onExit();
}

void cMissionListInvitePopupNew::update(float dt) {
    // The time restarts from zero and the excess is dropped: with frames of 0.4 s the sums are
    // 0.4, 0.8 and 1.2, so the third frame redraws and counting begins again at 0.
    m_elapsed += dt;
    if (m_elapsed <= kRefreshSeconds) return;
    m_elapsed = 0.0f;
    setData();
}

void cMissionListInvitePopupNew::onOk(eng::Ref*, unsigned int) {
    // Stops the refresh started in onEnter before the popup leaves.
    unscheduleAllSelectors();
    g_SoundLobby.playBtn();
    leave();
}

// --- the friend list ---

void cMissionListInvitePopupNew::openFriendList() {
    cMissionInvitePopup* list = cMissionInvitePopup::show(this);
    // On failure the list from an earlier press stays in m_friendList.
    if (!list) return;
    addChild(list);
    list->retain();
    eng::safeRelease(m_friendList);
    m_friendList = list;
}

void cMissionListInvitePopupNew::onInvite(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // The flag decides between asking the server and using the list the account already holds.
    if (!g_Account.isUpdateInviteList()) {
        openFriendList();
        return;
    }
    cRequest request("invitees");
    request.put("usn", g_Kakao.getLocalUser().userId);
    request.send(this, callfuncND_selector(cMissionListInvitePopupNew::onInviteesN), true);
}

void cMissionListInvitePopupNew::onInviteesN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    // A failure returns before the account is touched, so neither the stored list nor the click
    // state changes.
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), lobbyMainLayer());
        return;
    }
    g_Account.setInviteList(response.getValue());
    g_Account.onClickFriendInvite();
    // The list is kept for the next press; a reply after the popup has left opens nothing.
    if (isRunning()) openFriendList();
}

// --- the layout ---

bool cMissionListInvitePopupNew::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                           eng::Node* pNode) {
    // Weak binding takes no reference, which is why the destructor releases none of these. A
    // matching name returns from inside the macro, so the final false means an unknown name.
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mInviteCnt", eng::LabelBMFont*, mInviteCnt);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mPetNode", eng::Node*, mPetNode);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mCharacterNode2", eng::Node*, mCharacterNode2);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mCharacterNode3", eng::Node*, mCharacterNode3);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mCharacterExplain", eng::Node*, mCharacterExplain);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mCharacterExplainNew", eng::Node*, mCharacterExplainNew);
    return false;
}

eng::SEL_CCControlHandler cMissionListInvitePopupNew::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                                    const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cMissionListInvitePopupNew::onOk);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onInvite", cMissionListInvitePopupNew::onInvite);
    return nullptr;
}
