/*
 * Lists the player's app friends and sends the one chosen to the server. onEnter copies the friend
 * ids into m_list and builds the table whose slots show them. A slot's button leads to onRecommen,
 * which stores the id in m_chosenId and asks; onRecommandOk sends the request, and onRecommN books
 * the reply and shows the reward box. That box and the confirmed close question both end in
 * onCloseOk, which leaves through the exit timeline.
 */
#include "Classes/popup/cRecommenderLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cPopupOkCancel2.h"

#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"

#include <cstring>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {
// Slot positions inside a table cell, at about a quarter and three quarters of its width: for 426
// these are 106.5 and 319.5.
const float kSlotX[2] = {106.0f, 319.0f};
const float kSlotY = 36.0f;
} // namespace

cRecommenderLayerLoader* cRecommenderLayerLoader::loader() {
    auto* l = new cRecommenderLayerLoader();
    l->autorelease();
    return l;
}

cRecommenderLayer* cRecommenderLayer::create() {
    auto* p = new cRecommenderLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool cRecommenderLayer::init() { return cPopupLayer::init(); }

cRecommenderLayer::~cRecommenderLayer() { dropAnimationManager(m_animationManager, this); }

cRecommenderLayer* cRecommenderLayer::show(eng::Node* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* popup =
        dynamic_cast<cRecommenderLayer*>(readLayout(kLayout, owner, kLoaderName, cRecommenderLayerLoader::loader(), &manager));
    if (!popup) {
        eng::log("[W] cRecommenderLayer - %s does not give the popup", kLayout);
        return nullptr;
    }
    popup->setAnimationManager(manager);
    return popup;
}

void cRecommenderLayer::setAnimationManager(eng::CCBAnimationManager* manager) {
    keepAnimationManager(m_animationManager, manager, this);
}

eng::Node* cRecommenderLayer::boxParent() {
    if (g_MainmenuLayer) return g_MainmenuLayer;
    return getCurrentMainLayer();
}

void cRecommenderLayer::setRemmander() {
    m_list.clear();
    // Just the ids are copied. Names and pictures are looked up again at each use, so a friend who
    // has since left the friend list gives a null lookup and not a stale pointer.
    for (const sAppFriend* f : g_Kakao.getAppFriends())
        if (f) m_list.push_back(sRecommender{f->userId, std::string()});
}

const sRecommender* cRecommenderLayer::entry(int index) const {
    // The pointer leads into m_list and is valid until setRemmander fills the list again. An index
    // of -1 gives nullptr, so the result of friendIndexOf can be passed in unchecked.
    return index >= 0 && index < static_cast<int>(m_list.size()) ? &m_list[static_cast<size_t>(index)] : nullptr;
}

// --- the steps of the node ---

void cRecommenderLayer::onEnter() {
    // A popup that enters the scene again with its table still there keeps that table and list. On
    // the first entry the list must be filled before the table is built, because rowCount reads
    // m_list.
    if (!getTable()) {
        setRemmander();
        // Eight friends make four rows of 72, 288 high, which fit the table's 318. A ninth adds a
        // fifth row, 360 in all, so from there on the list scrolls and may bounce.
        if (eng::TableView* table = buildTable(this)) table->setBounceable(static_cast<int>(m_list.size()) > kBounceAbove);
        m_frame = getChildByTag(kFrameTag);
        if (m_frame) {
            // The frame stays hidden during the opening and appears together with the table when
            // "Default Timeline" ends.
            m_frame->setVisible(false);
            reorderChild(m_frame, 1);
        }
        // A layout without timelines never reports its opening: show the list at once.
        if (!m_animationManager) completedAnimationSequenceNamed("Default Timeline");
    }
    cPopupLayer::onEnter();
    g_SoundLobby.playPopupOpen();
}

void cRecommenderLayer::onExit() {
    cPopupLayer::onExit();
    dropAnimationManager(m_animationManager, this);
    // Touches are turned on whichever way the popup leaves the scene, so a removal in the middle
    // of closing cannot leave them off.
    setTouchDispatch(true);
}

void cRecommenderLayer::completedAnimationSequenceNamed(const char* name) {
    if (!name) return;
    if (std::strcmp(name, "Default Timeline") == 0) {
        if (getTable()) getTable()->setVisible(true);
        if (m_frame) m_frame->setVisible(true);
    } else if (std::strcmp(name, "exit") == 0) {
        if (getTable()) getTable()->setVisible(false);
        close(this);
    }
}

// --- closing ---

void cRecommenderLayer::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    cPopupOkCancel::show(boxParent(), this, callfunc_selector(cRecommenderLayer::onCloseOk), nullptr, nullptr,
                         VUMPString::Get(kTextClose));
}

void cRecommenderLayer::onCloseOk() {
    // Table and frame are hidden before the exit timeline starts, the reverse of the opening,
    // which shows them after its timeline has ended.
    if (getTable()) getTable()->setVisible(false);
    if (m_frame) m_frame->setVisible(false);
    closeThroughExit(m_animationManager, m_closing);
}

void cRecommenderLayer::onRewardOk() { onCloseOk(); }

// --- the choice ---

int cRecommenderLayer::friendIndexOf(eng::Node* button, int count) {
    // The second slot (tag 1) of the third cell (tag 2) gives 1 + 2 x 2 = 5. With five friends the
    // valid indices are 0 to 4, so that slot gives -1.
    const int index = rowIndexOf(button, 2);
    return index >= 0 && index < count ? index : -1;
}

void cRecommenderLayer::onRecommen(eng::Ref* sender, unsigned int) {
    g_SoundLobby.playBtn();
    const int index = friendIndexOf(dynamic_cast<eng::Node*>(sender), static_cast<int>(m_list.size()));
    const sRecommender* chosen = entry(index);
    if (!chosen) return;
    const sAppFriend* f = g_Kakao.getAppFriend(chosen->userId);
    if (!f) return;
    m_chosenIndex = index;
    // The id is kept, not the friend pointer, because the confirmation and the server's reply
    // arrive later, when the friend list may have changed.
    m_chosenId = chosen->userId;
    cPopupOkCancel2::show(boxParent(), this, callfunc_selector(cRecommenderLayer::onRecommandOk), nullptr, nullptr,
                          VUMPString::Format(kTextChoice, f->nickname), VUMPString::Get(kTextChoiceNote));
}

void cRecommenderLayer::onRecommandOk() {
    // Checked again at the moment of confirming: a friend who has gone since the question was
    // asked is not sent.
    if (m_chosenId.empty() || !g_Kakao.getAppFriend(m_chosenId)) return;
    cRequest request("recom");
    request.put("usn", g_Kakao.getLocalUser().userId);
    request.put("fusn", m_chosenId);
    request.send(this, callfuncND_selector(cRecommenderLayer::onRecommN), false);
}

void cRecommenderLayer::onRecommN(eng::Node*, void* reply) {
    cResponse response(reply);
    const int result = response.getSuccess();
    // A failed request shows its notice over the list and leaves the popup open, so the player can
    // choose again.
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), boxParent());
        return;
    }
    const Json::Value& detail = response.getValue();
    // A reply that is not an object is replaced by an empty one, so the account and the field
    // lookup below have an object to read.
    const Json::Value payload = detail.isObject() ? detail : Json::Value(Json::objectValue);
    g_Account.onRecomm(payload);
    // Posted after the account has taken the reply, so that an observer reading the account finds
    // the new values.
    eng::NotificationCenter::getInstance()->postNotification("changecash");
    const Json::Value& addcoin = jr::field(payload, "addcoin");
    // Without a coin entry no reward box appears, and the popup stays open, since that box's OK is
    // what would close it.
    if (addcoin.isNull()) return;
    // A coin count the reply cannot hold as one still earns the box; it shows 0.
    const unsigned coins = addcoin.isUInt() ? jr::uintOf(addcoin) : 0u;
    // If the friend can no longer be found, the reward text names the stored id in place of the
    // nickname.
    const sAppFriend* f = g_Kakao.getAppFriend(m_chosenId);
    cPopupOk::show(boxParent(), VUMPString::Format(kTextReward, f ? f->nickname : m_chosenId, coins), this,
                   callfunc_selector(cRecommenderLayer::onRewardOk), 0);
}

// --- the friend table ---

bool cRecommenderLayer::rowPicture(int index, std::string& url, std::string& file) const {
    const sRecommender* e = entry(index);
    const sAppFriend* f = e ? g_Kakao.getAppFriend(e->userId) : nullptr;
    // On false both output strings are left untouched.
    if (!f) return false;
    url = f->profileImageUrl;
    file = f->imageFile;
    return true;
}

eng::Node* cRecommenderLayer::createCellNode() {
    eng::Node* slot = readRowNode(kSlotLayout, this);
    if (!slot) return nullptr;
    // The button is connected once, when the slot is created. The friend is worked out from the
    // tags at the press, so a slot filled later for another friend needs no new connection.
    if (auto* button = dynamic_cast<eng::ControlButton*>(slot->findDescendantByTag(kSlotButtonTag)))
        button->addTargetWithActionForControlEvents(this, cccontrol_selector(cRecommenderLayer::onRecommen),
                                                    eng::kControlEventTouchUpInside);
    return slot;
}

eng::Point cRecommenderLayer::rowNodePosition(int slot) const { return eng::Point(kSlotX[slot == 0 ? 0 : 1], kSlotY); }

eng::Sprite* cRecommenderLayer::pictureSprite(eng::Node* slot) const {
    return slot ? dynamic_cast<eng::Sprite*>(slot->findDescendantByTag(kSlotPictureTag)) : nullptr;
}

void cRecommenderLayer::updateCellNode(int index, eng::Node* slot) {
    const sRecommender* e = entry(index);
    const sAppFriend* f = e ? g_Kakao.getAppFriend(e->userId) : nullptr;
    // Set both ways, because a slot may be filled again for another index. With five friends the
    // third cell's second slot asks for index 5, finds no entry and is hidden.
    slot->setVisible(f != nullptr);
    if (!f) return;
    updatePicture(index, slot);
    if (auto* nick = dynamic_cast<eng::LabelTTF*>(slot->findDescendantByTag(kSlotNickTag))) nick->setString(f->nickname);
}

// --- the layout ---

bool cRecommenderLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }

eng::SEL_MenuHandler cRecommenderLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cRecommenderLayer::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cRecommenderLayer::onOk);
    return nullptr;
}
