/*
 * Lists the platform friends who can be invited and carries one invitation from the tap to the
 * reward. onInvite remembers the friend and asks for confirmation, onInviteOk sends the platform
 * message, onMessage takes its outcome and sends "invite" to the game server, and onInviteN books
 * the reply and redraws the rows. m_chosenId links these steps, so it must not change while an
 * invitation is under way. The table draws its rows through createCellNode, updateCellNode and
 * rowPicture; the last two look friends up again by id, because the platform's list can change.
 */
#include "Classes/popup/cMissionInvitePopup.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cGameType.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cBoastFlow.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cRequestingLayer.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"

namespace {

const char* const kSource = "jni/../../Classes/popup/cMissionInvitePopup";
// For these two results the server's own text is shown in a box with an OK button; other failures
// go to replyFailed.
const int kResultLimit = 4;
const int kResultRefused = 11;
const int kStatusAlreadyInvited = -31;

// Table geometry: the LINE edition's, then the other editions'.
struct sGeometry {
    float width, height, x, y, rowHeight;
};
const sGeometry kLine = {418, 482, 30, 123, 75};
const sGeometry kOther = {424, 428, 32, 193, 70};
// Chosen on each call, so the size and position getters below all answer from the same edition's
// row.
const sGeometry& geometry() { return cKakao::getSocialTarget() == 1 ? kLine : kOther; }

eng::Node* lobbyMainLayer() {
    if (g_MainmenuLayer) return g_MainmenuLayer;
    return getCurrentMainLayer();
}

} // namespace

constexpr int cMissionInvitePopup::kReadyTags[2];

cMissionInvitePopup::cMissionInvitePopup() { g_Kakao.attachObserver(this); }

// Also covers a popup destroyed without an onExit, which would otherwise stay registered with
// g_Kakao.
cMissionInvitePopup::~cMissionInvitePopup() { g_Kakao.dettachObserver(this); }

cMissionInvitePopup* cMissionInvitePopup::show(eng::Ref* owner) {
    auto* popup = build<cMissionInvitePopup>(kLayout, owner, kLoaderName, cMissionInvitePopupLoader::loader());
    if (!popup) return nullptr;
    requireMembers({popup->mInviteCnt, popup->mNothing}, kSource, __LINE__);
    popup->setData();
    return popup;
}

// Copies ids and names, so a row index keeps its meaning while the popup is open even if the
// platform's list changes. Null entries are skipped.
void cMissionInvitePopup::setData() {
    m_list.clear();
    for (const sFriend* f : g_Kakao.getFriends())
        if (f && f->supportedDevice && !f->messageBlocked) m_list.push_back(sMissionFriendInvite{f->userId, f->nickname});
}

// Gives nullptr outside the list. The empty second slot of an odd list relies on it: with 5
// friends, index 5 has no entry.
const sMissionFriendInvite* cMissionInvitePopup::entry(int index) const {
    return index >= 0 && index < static_cast<int>(m_list.size()) ? &m_list[static_cast<size_t>(index)] : nullptr;
}

void cMissionInvitePopup::refreshCount() {
    if (mInviteCnt) mInviteCnt->setString(cTextFormat::formatText("%d", g_Account.getInvites()));
}

void cMissionInvitePopup::setFrameVisible(bool on) {
    if (getTable()) getTable()->setVisible(on);
    if (m_frame) m_frame->setVisible(on);
}

// --- the steps of the node ---

void cMissionInvitePopup::onEnter() {
    // Heard only while shown: a list kept alive after it left must not take the answer of a
    // message another screen sent.
    g_Kakao.attachObserver(this);
    // The table is built once and kept by a later onEnter. An empty list never gets one, which is
    // why other methods test getTable first.
    if (!getTable()) {
        if (!m_list.empty()) {
            // Up to 8 friends the table does not bounce; the ninth turns it on.
            if (eng::TableView* table = buildTable(this))
                table->setBounceable(static_cast<int>(m_list.size()) > kBounceAbove);
            m_frame = getChildByTag(kFrameTag);
            if (m_frame) reorderChild(m_frame, 1);
            // Table and frame stay hidden during the opening; onSequenceEnd shows both when the
            // timeline has ended.
            setFrameVisible(false);
            // A layout without timelines never reports its opening: show the list at once.
            if (!getAnimationManager()) setFrameVisible(true);
        } else if (mNothing) {
            mNothing->setVisible(true);
        }
    }
    cSequencePopup::onEnter();
    setCaption("title", VUMPString::Get(271));   // "Invite friends"
    refreshCount();
    g_SoundLobby.playPopupOpen();
}

void cMissionInvitePopup::onExit() {
    g_Kakao.dettachObserver(this);
    cSequencePopup::onExit();
}

// isClosing matters when the player goes back during the opening: the list that onBack has hidden
// must not reappear when that timeline ends.
void cMissionInvitePopup::onSequenceEnd(const std::string& name) {
    if (name == "Default Timeline" && !isClosing()) setFrameVisible(true);
}

// Does the reload that onMessage asks for with setCallbackActive(true), then clears the flag so
// that it happens once.
void cMissionInvitePopup::onActive() {
    if (getTable()) getTable()->reloadData();
    setCallbackActive(false);
}

void cMissionInvitePopup::onBack(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    setFrameVisible(false);
    leave();
}

// --- an invitation ---

void cMissionInvitePopup::onInvite(eng::Ref* sender, unsigned int) {
    g_SoundLobby.playBtn();
    // With 29 invitations counted today the tap still goes through; with 30 it gets the box and no
    // friend is chosen.
    if (cKakao::getSocialTarget() == 3 && g_Setting.getTodayInvite() >= static_cast<unsigned>(kDailyLimitTarget3)) {
        cPopupOk::show(lobbyMainLayer(), VUMPString::Format(169, kDailyLimitTarget3));
        return;
    }
    // The button itself names no friend; its place in the table gives the row index, and that
    // gives the entry.
    const sMissionFriendInvite* chosen = entry(rowIndexOf(dynamic_cast<eng::Node*>(sender), rowsPerCell()));
    if (!chosen) return;
    // Copied rather than pointed to, because the steps that follow run later, when the confirm box
    // and then the two replies come back.
    m_chosenId = chosen->userId;
    m_chosenName = chosen->name;
    cPopupOkCancel::show(lobbyMainLayer(), this, callfunc_selector(cMissionInvitePopup::onInviteOk), nullptr, nullptr,
                         VUMPString::Format(161, m_chosenName));
}

void cMissionInvitePopup::onInviteOk() {
    const sFriend* f = g_Kakao.getFriend(m_chosenId);
    if (!f) return;   // the friend left the platform's list meanwhile
    // The two texts take different arguments: target 1 gets the sender's own nickname, the others
    // the number of games and the friend's nickname.
    const std::string text = cKakao::getSocialTarget() == 1
                                 ? VUMPString::Format(349, g_Kakao.getLocalUser().nickname)
                                 : VUMPString::Format(218, static_cast<int>(g_GameType.size()), f->nickname);
    if (eng::Node* main = lobbyMainLayer()) cRequestingLayer::show(main, true, false);
    cBoastFlow::sendMessage(this, this, m_chosenId, text);
}

void cMissionInvitePopup::onMessage(const sKakaoArg& arg) {
    // Any type but 0 is a failed send. Nothing is then reported to the game server, so no reward
    // follows.
    if (arg.type != 0) {
        eng::NotificationCenter::getInstance()->postNotification("requesting");
        // The Kakao platform answers -31 for a friend it already holds an invitation for.
        if (cKakao::getSocialTarget() == 0 && arg.kakaoStatus == kStatusAlreadyInvited) {
            // No server reply will come for this friend, so the invitation is recorded here and
            // the flag has onActive redraw the rows.
            g_Account.addInvite(m_chosenId);
            setCallbackActive(true);
        }
        const std::string fallback = cTextFormat::formatText("%s(%d)", VUMPString::Get(32), arg.kakaoStatus);
        if (eng::Node* main = lobbyMainLayer()) cPopupOk::show(main, cKakao::getMsgSendErrorString(arg.kakaoStatus, fallback));
        return;
    }
    cRequest request("invite");
    request.put("usn", g_Kakao.getLocalUser().userId);
    request.put("fusn", m_chosenId);
    request.send(this, callfuncND_selector(cMissionInvitePopup::onInviteN), false);
}

std::vector<std::string> cMissionInvitePopup::rewardTexts(const Json::Value& detail) {
    using namespace acctjson;
    std::vector<std::string> out;
    int amount = 0;
    if (getI(detail, "addcoin", amount) && amount >= 0) {
        // Target 1 takes 500 off and shows a box only if something is left: 700 gives a box for
        // 200, 500 gives none. On the other editions even an amount of 0 gets its box.
        if (cKakao::getSocialTarget() == 1) amount -= kCoinsShownElsewhere;
        if (amount > 0 || cKakao::getSocialTarget() != 1) out.push_back(VUMPString::Format(79, amount));
    }
    // A count shown as sent must be one: a negative number from the reply is left out.
    if (getI(detail, "addcash", amount) && amount >= 0) out.push_back(VUMPString::Format(80, amount));
    uint32_t first = 0, second = 0;
    if (getU(detail, "newcharacter", first)) {
        // The second character counts only beside the first; alone it makes no box.
        if (getU(detail, "newcharacter2", second))
            out.push_back(VUMPString::Format(201, g_itemdata.getName(first), g_itemdata.getName(second)));
        else
            out.push_back(VUMPString::Format(81, g_itemdata.getName(first)));
    }
    if (has(detail, "premium-pet-coupon")) out.push_back(VUMPString::Get(485));
    if (has(detail, "pet")) out.push_back(VUMPString::Get(487));
    return out;
}

void cMissionInvitePopup::onInviteN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    eng::Node* main = lobbyMainLayer();
    if (result == kResultLimit || result == kResultRefused) {
        cPopupOk* box = cPopupOk::show(main, response.getError());
        eng::TouchDispatcher* touch = eng::Director::getInstance()->getTouchDispatcher();
        // While touches are locked the OK button needs an exemption, or the player could not close
        // the box.
        if (box && touch->isTouchLocked()) touch->addTouchLockExempt(box->GetButtonOk());
        return;
    }
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), main);
        return;
    }
    const Json::Value& detail = response.getValue();
    // The account takes in the reply and the invitation first, so that the count, the "changecash"
    // listeners and the reloaded rows read the new state.
    g_Account.onInvite(detail);
    g_Account.addInvite(m_chosenId);
    refreshCount();
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    if (main) cHintLayer::show(main, VUMPString::Get(31), 1);
    if (getTable()) getTable()->reloadData();
    for (const std::string& text : rewardTexts(detail))
        if (main) cPopupOk::show(main, text);
    // The pet is added only with both its item code and its serial. Its box comes from
    // rewardTexts, which tests just for "pet", so it appears in either case.
    if (const Json::Value* pet = acctjson::find(detail, "pet")) {
        int code = 0;
        uint32_t serial = 0;
        if (acctjson::getI(*pet, "itemcode", code) && acctjson::getU(*pet, "serial", serial))
            g_Account.addPet(serial, cAccount::sPet(code, 0, 0, 0));
        else
            eng::log("[W] cMissionInvitePopup - the invite reply's pet has no item code or serial; not added");
    }
    if (g_MainmenuLayer) g_MainmenuLayer->updateFriendEvent();
    // Counted only on success, so a refused or failed invitation does not use up the daily limit
    // checked in onInvite.
    g_Setting.increaseTodayInvite();
}

// --- the friend table ---

bool cMissionInvitePopup::rowPicture(int index, std::string& url, std::string& file) const {
    const sMissionFriendInvite* e = entry(index);
    // A friend who has left the platform's list has no picture to load; url and file are then left
    // untouched.
    const sFriend* f = e ? g_Kakao.getFriend(e->userId) : nullptr;
    if (!f) return false;
    url = f->profileImageUrl;
    file = f->imageFile;
    return true;
}

eng::Node* cMissionInvitePopup::createCellNode() {
    eng::Node* node = g_CCBIDataManager.loadbyCache(kCellLayout, this, nullptr);
    if (!node) return nullptr;
    // Wired by tag, because the selector resolver below knows only "onOk".
    if (auto* button = dynamic_cast<eng::ControlButton*>(node->findDescendantByTag(kButtonTag)))
        button->addTargetWithActionForControlEvents(this, cccontrol_selector(cMissionInvitePopup::onInvite),
                                                    eng::kControlEventTouchUpInside);
    return node;
}

// The table reuses its cells, so visibility and the enabled state are set both ways on each
// update; a state set in one direction only would carry over to the next friend shown.
void cMissionInvitePopup::updateCellNode(int index, eng::Node* node) {
    const sMissionFriendInvite* e = entry(index);
    node->setVisible(e != nullptr);
    if (!e) return;
    const sFriend* f = g_Kakao.getFriend(e->userId);
    auto* name = dynamic_cast<eng::LabelTTF*>(node->findDescendantByTag(kNameTag));
    // The current nickname wins over the stored one. A friend who is gone keeps the row under the
    // stored name, with "none.png" and a disabled button.
    if (name) name->setString(f ? f->nickname : e->name);
    updatePicture(index, node, f ? nullptr : "none.png");
    const bool enabled = f && !f->messageBlocked && g_Account.isInviteEnable(e->userId);
    if (auto* button = dynamic_cast<eng::ControlButton*>(node->findDescendantByTag(kButtonTag))) button->setEnabled(enabled);
    if (cKakao::getSocialTarget() != 1) return;
    for (int tag : kReadyTags)
        if (eng::Node* ready = node->findDescendantByTag(tag)) ready->setVisible(enabled);
    if (auto* remain = dynamic_cast<eng::LabelTTF*>(node->findDescendantByTag(kRemainTag))) {
        remain->setVisible(!enabled);
        char buffer[128] = "";
        if (!enabled) remain->setString(g_Account.getInviteRemainTime(e->userId, buffer));
    }
}

// The geometry holds whole numbers, so the casts to int here lose nothing; a fraction would be cut
// off.
int cMissionInvitePopup::getCellHeight() const { return static_cast<int>(geometry().rowHeight); }
int cMissionInvitePopup::getTableHeight() const { return static_cast<int>(geometry().height); }
int cMissionInvitePopup::getTableY() const { return static_cast<int>(geometry().y); }
float cMissionInvitePopup::getCellWidth() const { return geometry().width; }
float cMissionInvitePopup::getTableX() const { return geometry().x; }

// Puts the two entries at a quarter and three quarters of the width, each moved 3 toward the
// middle. At 418 by 75, slot 0 lies at (107.5, 37.5) and slot 1 at (310.5, 37.5).
eng::Point cMissionInvitePopup::rowNodePosition(int slot) const {
    const float w = getCellWidth(), h = static_cast<float>(getCellHeight());
    return slot == 0 ? eng::Point(w / 4 + 3, h / 2) : eng::Point(w * 3 / 4 - 3, h / 2);
}

eng::Sprite* cMissionInvitePopup::pictureSprite(eng::Node* node) const {
    return node ? dynamic_cast<eng::Sprite*>(node->findDescendantByTag(kPictureTag)) : nullptr;
}

// --- the layout ---

bool cMissionInvitePopup::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // Weak members are not retained: they are valid only while the layout keeps their nodes.
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mInviteCnt", eng::LabelBMFont*, mInviteCnt);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mNothing", eng::Node*, mNothing);
    return false;
}

eng::SEL_CCControlHandler cMissionInvitePopup::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cMissionInvitePopup::onBack);
    return nullptr;
}
