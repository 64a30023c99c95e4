/*
 * Lists the platform friends who can receive a message and invites them one at a time. show()
 * fills m_list before the popup enters, and onEnter() builds the table from it. An invitation runs
 * through a chain of callbacks: button, confirmation, platform message, "invite" request, then the
 * account update and the reward boxes. m_selectedId carries the chosen friend through that chain,
 * and m_messagePending marks that the platform's answer is still awaited. m_ready and m_closing
 * decide whether the close button is heard.
 */
#include "Classes/popup/cFriendInviteLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/core/cTextFormat.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cMissionListInvitePopup.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cRequestingLayer.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"

#include <climits>
#include <cstring>

using namespace acctjson;

namespace {
// The source name and line handed to the binding helpers as the place to report when a layout
// member is wrong or absent.
const char* const kSource = "Classes/popup/cFriendInviteLayer";
const int kMemberLine = 60;

enum eText {
    kTextCoinHint = 31,
    kTextSendFailed = 32,
    kTextCoins = 79,
    kTextCash = 80,
    kTextNewCharacter = 81,
    kTextConfirm = 161,
    kTextSecondCharacter = 200,
    kTextTwoCharacters = 201,
    kTextMessage = 349,
    kTextMessageExtra = 393,
    kTextPremiumPetCoupon = 485,
    kTextPet = 487,
    kTextNormalPetCoupon = 680,
    kTextCoin5000 = 681,
    kTextCharacterChange = 685,
};

// The lobby's main layer carries the boxes; a popup shown elsewhere (tests, a host script)
// falls back to the current main layer, then to its own parent.
eng::Node* boxParent(eng::Node* popup) {
    if (g_MainmenuLayer) return g_MainmenuLayer;
    if (eng::Layer* main = getCurrentMainLayer()) return main;
    return popup ? popup->getParent() : nullptr;
}

void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }
} // namespace

cFriendInviteLayerLoader* cFriendInviteLayerLoader::loader() {
    auto* l = new cFriendInviteLayerLoader();
    l->autorelease();
    return l;
}

cFriendInviteLayer* cFriendInviteLayer::create() {
    auto* p = new cFriendInviteLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

// The parent serves here only as the owner for reading the layout; the popup is returned without
// being added to it. The list must be filled before the popup enters the scene, because onEnter()
// builds the table from it.
cFriendInviteLayer* cFriendInviteLayer::show(eng::Node* parent) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup = dynamic_cast<cFriendInviteLayer*>(
        readLayout(kLayout, parent, "cFriendInviteLayer", cFriendInviteLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cFriendInviteLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    keepAnimationManager(popup->m_animationManager, manager, popup);
    // Members are bound while the layout is read, so they can be checked only after readLayout().
    popup->checkMembers();
    popup->setData();
    return popup;
}

// Attached for the object's whole life and detached in the destructor, so the platform facade does
// not keep a pointer to a deleted popup. Answers can therefore arrive while the popup is not on
// screen.
cFriendInviteLayer::cFriendInviteLayer() { g_Kakao.attachObserver(this); }

cFriendInviteLayer::~cFriendInviteLayer() {
    g_Kakao.dettachObserver(this);
    dropAnimationManager(m_animationManager, this);
    eng::safeRelease(mInviteCnt);
    eng::safeRelease(mNothing);
}

bool cFriendInviteLayer::init() { return cPopupLayer::init(); }

void cFriendInviteLayer::checkMembers() const {
    if (!mInviteCnt || !mNothing) eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", kMemberLine);
}

void cFriendInviteLayer::setData() {
    // The close button stays deaf until onStart() sets this to true.
    m_ready = false;
    m_list.clear();
    for (const sFriend* f : g_Kakao.getFriends()) {
        // Left out are friends without a supported device and those who block messages. A row
        // keeps the id and nickname instead of the sFriend pointer; later steps look the friend up
        // by id again and must cope with one that is gone.
        if (!f || !f->supportedDevice || f->messageBlocked) continue;
        m_list.push_back(sFriendInvite{f->userId, f->nickname});
    }
}

// --- entering and leaving ---

void cFriendInviteLayer::onEnter() {
    // Bouncing is allowed only for a list longer than kBounceAbove. When buildTable() gives no
    // table, the mNothing node is shown in its place.
    m_cover = getChildByTag(kCoverTag);
    if (eng::TableView* table = buildTable(this)) {
        table->setBounceable(m_list.size() > static_cast<size_t>(kBounceAbove));
        if (m_cover) {
            // The cover stays hidden while the opening timeline plays;
            // completedAnimationSequenceNamed() shows it together with the table.
            m_cover->setVisible(false);
            reorderChild(m_cover, 1);
        }
    } else if (mNothing) {
        mNothing->setVisible(true);
    }
    refreshInviteCount();
    cPopupLayer::onEnter();
    setCaption("title", VUMPString::Get(271));   // "Invite friends"
    g_SoundLobby.playPopupOpen();
    // A layout without an opening shows the table at once.
    if (!m_animationManager || m_animationManager->getSequenceId("Default Timeline") < 0)
        completedAnimationSequenceNamed("Default Timeline");
}

void cFriendInviteLayer::onEnterTransitionDidFinish() {
    cPopupLayer::onEnterTransitionDidFinish();
    // Entering the scene a second time must not schedule the start again, or the mission popup
    // would open once more.
    if (m_started) return;
    m_started = true;
    scheduleOnce(schedule_selector(cFriendInviteLayer::onStart), kStartDelay);
}

// m_ready is set only after the mission popup has been put up, so the close button cannot start
// the exit before that.
void cFriendInviteLayer::onStart(float) {
    showMissionPopup();
    m_ready = true;
    g_Account.getViewStuffe("inviteFriend", false);
}

void cFriendInviteLayer::showMissionPopup() {
    if (!g_MainmenuLayer) return;
    if (cMissionListInvitePopup* mission = cMissionListInvitePopup::show(g_MainmenuLayer))
        g_MainmenuLayer->addChild(mission);
}

void cFriendInviteLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    // Runs for any way out, so touch dispatch is on even when the popup is taken away before its
    // exit timeline has ended.
    setTouchDispatch(true);
}

void cFriendInviteLayer::refreshInviteCount() {
    if (mInviteCnt) mInviteCnt->setString(cTextFormat::formatText("%d", static_cast<int>(g_Account.getInvites())));
}

// --- the table ---

bool cFriendInviteLayer::rowPicture(int index, std::string& url, std::string& file) const {
    // On false, for a row outside the list or a friend no longer listed, url and file are left
    // untouched.
    if (index < 0 || index >= static_cast<int>(m_list.size())) return false;
    const sFriend* f = g_Kakao.getFriend(m_list[static_cast<size_t>(index)].id);
    if (!f) return false;
    url = f->profileImageUrl;
    file = f->imageFile;
    return true;
}

eng::Point cFriendInviteLayer::rowNodePosition(int slot) const {
    // A table cell holds two halves side by side: slot 0 on the left, the other 203 points to its
    // right.
    return slot == 0 ? eng::Point(107, 37) : eng::Point(310, 37);
}

eng::Sprite* cFriendInviteLayer::pictureSprite(eng::Node* half) const {
    return half ? dynamic_cast<eng::Sprite*>(half->findDescendantByTag(kPictureTag)) : nullptr;
}

eng::Node* cFriendInviteLayer::createCellNode() {
    eng::Node* half = g_CCBIDataManager.loadbyCache(kCellLayout, this, nullptr);
    if (!half) return nullptr;
    // The handler is attached in code and the button stores no row. onInvite() works out the row
    // at the press, so a half may be given another friend by updateCellNode() without touching its
    // button.
    if (auto* button = dynamic_cast<eng::ControlButton*>(half->findDescendantByTag(kButtonTag)))
        button->addTargetWithActionForControlEvents(this, cccontrol_selector(cFriendInviteLayer::onInvite),
                                                    eng::kControlEventTouchUpInside);
    return half;
}

void cFriendInviteLayer::updateCellNode(int index, eng::Node* half) {
    if (!half) return;
    // With an odd number of friends the last cell has a half too many: for five friends the third
    // cell asks for indexes 4 and 5, and 5 is hidden.
    if (index < 0 || index >= static_cast<int>(m_list.size())) {
        half->setVisible(false);
        return;
    }
    // Needed because the same half may have been hidden earlier for an index past the end.
    half->setVisible(true);
    const sFriendInvite& entry = m_list[static_cast<size_t>(index)];
    const sFriend* f = g_Kakao.getFriend(entry.id);
    updatePicture(index, half);
    if (auto* name = dynamic_cast<eng::LabelTTF*>(half->findDescendantByTag(kNameTag)))
        name->setString(f ? f->nickname : entry.name, eng::kLineBreakModeEllipsis);
    // A friend the platform no longer lists cannot get a message: shown as blocking.
    const bool blocked = !f || f->messageBlocked;
    // Three states result. An invitable friend has the button enabled and the ready node shown; a
    // blocked one has the button disabled but still the ready node; one invited too recently has
    // the button disabled and the remaining time in place of the ready node.
    const bool invitable = g_Account.isInviteEnable(entry.id) && !blocked;
    if (auto* button = dynamic_cast<eng::ControlButton*>(half->findDescendantByTag(kButtonTag)))
        button->setEnabled(invitable);
    eng::Node* ready = half->findDescendantByTag(kInvitableTag);
    auto* wait = dynamic_cast<eng::LabelTTF*>(half->findDescendantByTag(kWaitTag));
    const bool showReady = invitable || blocked;
    if (ready) ready->setVisible(showReady);
    if (!wait) return;
    wait->setVisible(!showReady);
    if (!showReady) {
        char text[128];
        wait->setString(g_Account.getInviteRemainTime(entry.id, text));
    }
}

// --- inviting ---

void cFriendInviteLayer::onInvite(eng::Ref* sender, unsigned int) {
    g_SoundLobby.playBtn();
    // The half and its row found through the table's cells, whatever depth the button has in
    // the half's layout: row tag x 2 + half tag.
    const int index = rowIndexOf(dynamic_cast<eng::Node*>(sender), rowsPerCell());
    if (index < 0 || index >= static_cast<int>(m_list.size())) return;
    const sFriendInvite& entry = m_list[static_cast<size_t>(index)];
    // The choice is copied into members because the confirmation, the platform's answer and the
    // server request come later and are not told which friend was meant.
    m_selectedIndex = index;
    m_selectedId = entry.id;
    const sFriend* f = g_Kakao.getFriend(entry.id);
    m_selectedName = f ? f->nickname : entry.name;
    cPopupOkCancel::show(boxParent(this), this, callfunc_selector(cFriendInviteLayer::onInviteOk), nullptr, nullptr,
                         VUMPString::Format(kTextConfirm, m_selectedName));
}

void cFriendInviteLayer::onInviteOk() {
    // The friend may have left the platform's list while the confirmation was open; nothing is
    // sent then.
    if (m_selectedId.empty() || !g_Kakao.getFriend(m_selectedId)) return;
    const std::string text = VUMPString::Format(kTextMessage, g_Kakao.getLocalUser().nickname);
    cRequestingLayer::show(boxParent(this), true, false);
    // Set before the call, so that an answer given from within messageCurPopup() is not dropped by
    // onMessage().
    m_messagePending = true;
    g_Kakao.messageCurPopup(m_selectedId, text, VUMPString::Get(kTextMessageExtra), this, nullptr);
}

// Second link of the chain: the server hears of the invitation only after the platform has
// accepted the message (type 0). Any other type ends the chain with an error box and leaves the
// account as it was.
void cFriendInviteLayer::onMessage(const sKakaoArg& arg) {
    // The facade hands unclaimed answers to the last attached observer: only the answer to
    // this popup's own message may lead to "invite".
    if (!m_messagePending) return;
    m_messagePending = false;
    if (arg.type != 0) {
        post("requesting");
        // The fallback is the general failure text with the status in parentheses, so status 5
        // gives a text ending in "(5)".
        const std::string fallback =
            cTextFormat::formatText("%s(%d)", VUMPString::Get(kTextSendFailed), arg.kakaoStatus);
        if (eng::Node* parent = getCurrentMainLayer() ? getCurrentMainLayer() : boxParent(this))
            cPopupOk::show(parent, cKakao::getMsgSendErrorString(arg.kakaoStatus, fallback));
        return;
    }
    // "usn" is never sent by the request layer outside the login: the session names the player.
    cRequest request("invite");
    request.put("fusn", m_selectedId);
    request.send(this, callfuncND_selector(cFriendInviteLayer::onInviteN), false);
}

void cFriendInviteLayer::onInviteN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    eng::Node* parent = boxParent(this);
    // These two results show the server's own error text in an OK box; other failures go to the
    // shared reply handler. Neither path changes the account or the invite count.
    if (result == kResultLockedBoxA || result == kResultLockedBoxB) {
        cPopupOk* box = parent ? cPopupOk::show(parent, response.getError()) : nullptr;
        // The box may open under a touch lock (a tutorial's); its OK must stay pressable.
        eng::TouchDispatcher* touch = eng::Director::getInstance()->getTouchDispatcher();
        if (box && touch->isTouchLocked())
            if (eng::ControlButton* ok = box->GetButtonOk()) touch->addTouchLockExempt(ok);
        return;
    }
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), parent);
        return;
    }
    const Json::Value detail = response.getValue();
    // The account comes first: refreshInviteCount() reads its invite total, and the reloaded rows
    // ask it through updateCellNode() whether a friend can still be invited. Reloading earlier
    // would draw the old state.
    g_Account.onInvite(detail);
    g_Account.addInvite(m_selectedId);
    refreshInviteCount();
    post("changecash");
    if (eng::TableView* table = getTable()) table->reloadData();
    showRewards(detail);
    if (g_MainmenuLayer) g_MainmenuLayer->updateFriendEvent();
    g_Setting.increaseTodayInvite();
}

// Turns the reply into boxes. The rewards are tested independently, so one reply carrying coins,
// cash and a pet opens three boxes. Apart from announcing, it also applies the character change
// and the new pet to the account.
void cFriendInviteLayer::showRewards(const Json::Value& detail) {
    eng::Node* parent = boxParent(this);
    if (!parent) return;
    auto box = [parent](const std::string& text) { cPopupOk::show(parent, text); };

    const int coin = IIn(detail, "addcoin", 0, INT_MAX, 0);
    // The amount kCoinHint is shown as a passing hint instead of an OK box, and 0 announces
    // nothing.
    if (coin == kCoinHint)
        cHintLayer::show(parent, VUMPString::Get(kTextCoinHint), 1);
    else if (coin != 0)
        box(VUMPString::Format(kTextCoins, coin));
    if (has(detail, "addCoin5000")) box(VUMPString::Get(kTextCoin5000));
    if (has(detail, "addcash")) box(VUMPString::Format(kTextCash, U(detail, "addcash")));

    const std::string first = g_itemdata.getName(U(detail, "newcharacter"));
    const std::string second = g_itemdata.getName(U(detail, "newcharacter2"));
    // Two new characters share one box that names both, and a second one alone has its own text.
    // The mission popup is added again only when "newcharacter" is present, before the box is
    // opened.
    if (has(detail, "newcharacter")) {
        const std::string text = has(detail, "newcharacter2")
                                     ? VUMPString::Format(kTextTwoCharacters, first, second)
                                     : VUMPString::Format(kTextNewCharacter, first);
        showMissionPopup();
        box(text);
    } else if (has(detail, "newcharacter2")) {
        box(VUMPString::Format(kTextSecondCharacter, second));
    }

    if (has(detail, "character_change")) {
        g_Account.UpgradeCharacter(kCharacterBefore, kCharacterAfter);
        // A player wearing the replaced character is switched through the server, so the worn
        // character changes locally only when onUseN() gets a successful reply.
        if (g_Account.isWearCharacter(kCharacterBefore)) useCharacter(kCharacterAfter);
        box(VUMPString::Get(kTextCharacterChange));
    }

    if (has(detail, "normal-pet-coupon")) box(VUMPString::Get(kTextNormalPetCoupon));
    if (has(detail, "premium-pet-coupon")) box(VUMPString::Get(kTextPremiumPetCoupon));

    if (has(detail, "pet")) {
        const Json::Value* pet = object(detail, "pet");
        uint32_t serial = 0;
        int code = 0;
        // Both the serial and the item code must be readable before the pet is announced and
        // added, so a box is not shown for a pet the account did not get.
        if (pet && getU(*pet, "serial", serial) && getI(*pet, "itemcode", code)) {
            box(VUMPString::Get(kTextPet));
            g_Account.addPet(serial, cAccount::sPet(code, 0, 0, 0));
        } else {
            // Nothing to add and nothing to announce: a pet without its serial and code.
            eng::log("[W] cFriendInviteLayer - \"pet\" of the invite reply lacks its serial or item code");
        }
    }
}

void cFriendInviteLayer::useCharacter(int code) {
    cRequest request("selectchar");
    request.put("itemcode", code);
    request.send(this, callfuncND_selector(cFriendInviteLayer::onUseN), true, boxParent(this));
}

void cFriendInviteLayer::onUseN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), boxParent(this));
        return;
    }
    // The account is updated before the notification goes out, so a listener that reads the
    // account finds the new character.
    g_Account.onSelectCharacter(response.getValue());
    post("changecharacter");
}

// --- closing ---

void cFriendInviteLayer::onBack(eng::Ref*, unsigned int) {
    // Ignored until onStart() has run, and again once the exit is under way, so a second press
    // cannot restart it.
    if (!m_ready || m_closing) return;
    g_SoundLobby.playBtn();
    // The table and cover are hidden by hand before the exit timeline starts, as the counterpart
    // of showing them by hand when the opening ends.
    if (eng::TableView* table = getTable()) table->setVisible(false);
    if (m_cover) m_cover->setVisible(false);
    closeThroughExit(m_animationManager, m_closing, "exit");
}

// Ends both timelines: "exit" closes the popup, and the opening reveals the table and cover.
// onEnter() calls this itself when the layout has no opening, so the opening branch must not rely
// on a running animation.
void cFriendInviteLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "exit") == 0) {
        close(this);
    } else if (std::strcmp(name, "Default Timeline") == 0) {
        if (eng::TableView* table = getTable()) table->setVisible(true);
        if (m_cover) m_cover->setVisible(true);
    }
}

// --- scene-file bindings ---

eng::SEL_MenuHandler cFriendInviteLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cFriendInviteLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget,
                                                                           const char* pSelectorName) {
    // The layout names its button's selector "onOk", yet it leads to onBack(): the button closes
    // the popup and confirms nothing.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cFriendInviteLayer::onBack);
    return nullptr;
}

bool cFriendInviteLayer::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName,
                                                   eng::Node* pNode) {
    // Only members addressed to this popup are taken. The two bound nodes are held until the
    // destructor releases them, so the pointers stay valid after the layout's nodes are removed.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    if (name == "mInviteCnt") return bindMember(mInviteCnt, pNode, kSource, "onAssignCCBMemberVariable", kMemberLine);
    if (name == "mNothing") return bindMember(mNothing, pNode, kSource, "onAssignCCBMemberVariable", kMemberLine);
    return false;
}
