/*
 * Fills one reusable row of the mission list and carries its claim from the tap to the account.
 * onRefresh stores the row's kind, state and key: the kind picks the icon, the state picks one of
 * three buttons, and the key decides what a tap does. A normal claim runs from onGive through
 * claimFor to the request and comes back in onRewardN, which updates the account before the table
 * is refreshed. The bingo key leaves that path for its own request and reply. Nodes bound from the
 * layout can be null, so they are tested before use.
 */
#include "Classes/popup/cMissionListCell.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cBingoEventLayer.h"
#include "Classes/popup/cGiftCoinLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cMissionEventPopup.h"
#include "Classes/popup/cMissionListInvitePopup.h"
#include "Classes/popup/cMissionListPopup.h"
#include "Classes/popup/cMissionRecommandPopup.h"
#include "Classes/popup/cMissionWakeCatPopup.h"
#include "Classes/popup/cMissionListTable.h"
#include "Classes/popup/cNewAttendenceEventLayer.h"
#include "Classes/popup/cWXAttendanceLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

#include <climits>
#include <cmath>
#include <cstring>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {

// The position in this list is the row's kind: onAssignCCBMemberVariable binds name k to
// m_icons[k], and refreshButtonState shows the icon whose k equals m_kind. Kind 3, for example,
// shows "mPet". Reordering the names changes which icon a kind gets, and the list must stay kKinds
// long.
const char* const kIconNames[cMissionListCell::kKinds] = {"mEvent",       "mWeek",       "mDay",  "mPet",
                                                          "mQuelbo",      "mRevent",     "mAttendance",
                                                          "mAttendance7", "mRank",       "mBingoIcon"};
// Index i here pairs with m_layoutBackgrounds[i], so saving and restoring the button's backgrounds
// must walk both in the same order.
const unsigned int kButtonStates[3] = {eng::kControlStateNormal, eng::kControlStateHighlighted,
                                       eng::kControlStateDisabled};

// Maps a key to the index that getPetMissionState takes, or -1 for a key that is no pet mission.
// Callers must test for -1 before they use the result as an index.
int petMissionOf(const std::string& key) {
    if (key == "pet_gotcha_cnt") return 0;
    if (key == "pet_maxLevel_cnt") return 1;
    if (key == "pet_coin_cnt") return 2;
    return -1;
}

// A reward count of the payload, shown to the player; 0 when absent, not a 32-bit number or negative.
int payloadInt(const Json::Value& payload, const char* key) {
    // An absent count is normal and gives 0 without a log line.
    if (!payload.isObject() || !jr::has(payload, key)) return 0;
    // The fallback -1 lies outside the accepted range 0..INT_MAX, so a rejected value can be told
    // from a real 0. A count of -5 comes back as -1, is logged and becomes 0, while a true 0
    // returns at once.
    const int count = jr::intIn(jr::field(payload, key), 0, INT_MAX, -1);
    if (count >= 0) return count;
    eng::log("[W] cMissionListCell - \"%s\" of the reward reply is not a count; taken as 0", key);
    return 0;
}

// Does nothing without the lobby layer, which is the parent the board is attached to; a board that
// could not be built is not added either.
void openBingoBoard() {
    if (!g_MainmenuLayer) return;
    if (cBingoEventLayer* board = cBingoEventLayer::show(getCurrentMainLayer())) g_MainmenuLayer->addChild(board);
}

} // namespace

// --- construction ---

cMissionListCell* cMissionListCell::create() {
    // Two-step construction: a cell whose init fails is deleted here and the caller gets nullptr.
    // A good cell is autoreleased, so the caller has to retain it or add it to a parent to keep
    // it.
    auto* cell = new cMissionListCell();
    if (cell->init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

cMissionListCellBuilderLoader* cMissionListCellBuilderLoader::loader() {
    auto* l = new cMissionListCellBuilderLoader();
    l->autorelease();
    return l;
}

// Gives back the references held on the bound nodes, the saved button backgrounds and the
// animation manager. A newly bound member has to be added here as well, or its node leaks.
cMissionListCell::~cMissionListCell() {
    for (eng::Sprite*& icon : m_icons) eng::safeRelease(icon);
    eng::Node* members[] = {mDetail, mGive, mSuccess, mMissionTitle, mMissionViewer, mMissionReward, mNew, mGiveBtn};
    for (eng::Node* node : members) eng::safeRelease(node);
    for (eng::Scale9Sprite*& bg : m_layoutBackgrounds) eng::safeRelease(bg);
    eng::safeRelease(m_animationManager);
}

bool cMissionListCell::init() { return eng::Layer::init(); }

// The new manager is retained before the old one is released, and setting the same manager again
// changes nothing, so the reference count stays balanced over repeated calls.
void cMissionListCell::setAni(eng::CCBAnimationManager* manager) {
    if (manager == m_animationManager) return;
    if (manager) manager->retain();
    eng::safeRelease(m_animationManager);
    m_animationManager = manager;
}

void cMissionListCell::Release() { eng::safeRelease(m_animationManager); }

// Starts sequence 0 without a blend each time the row enters the scene, so a row that comes back
// does not keep the pose it left with.
void cMissionListCell::onEnter() {
    eng::Layer::onEnter();
    if (m_animationManager) m_animationManager->runAnimationsForSequenceIdTweenDuration(0, 0.0f);
}

void cMissionListCell::onExit() { eng::Layer::onExit(); }

// --- filling ---

int cMissionListCell::bingoState() {
    // A pending reward wins over everything else. Without one, an offered board with 2 completions
    // gives 0 (detail), and the same board with 3 completions gives 2 (done).
    cAccount::sBingoEvent& bingo = g_Account.getBingoEvent();
    if (bingo.isReward()) return 1;
    if (bingo.isShowPopupFromItemLayer() && bingo.completions <= 2) return 0;
    return 2;
}

// Takes over everything the row shows, since a cell may have served another mission before. The
// key must be stored along with the texts, because onGive, onDetail and onRewardN work from m_key
// alone.
void cMissionListCell::onRefresh(int kind, int index, int state, const std::string& title,
                                 const std::string& progress, const std::string& reward, const std::string& key) {
    m_kind = kind;
    m_index = index;
    m_state = state;
    refreshButtonState();
    if (mMissionTitle) mMissionTitle->setString(title);
    if (mMissionViewer) mMissionViewer->setString(progress);
    if (mMissionReward) mMissionReward->setString(reward);
    m_key = key;
    // A finished mission (state 2) never wears the new mark, whatever the settings say about its
    // key.
    if (mNew) mNew->setVisible(state != 2 && g_Setting.isMissionNewInfo(key));
    // A recycled row may have shown a cash pet mission before: the layout's background returns.
    const int pet = petMissionOf(key);
    // The test for pet >= 0 comes first so that -1 never reaches getPetMissionState. The cash look
    // needs all three conditions: a pet mission, a claimable state and a cash reward that is not
    // 0. In every other case the call passes false and brings the layout's look back.
    setCashButton(pet >= 0 && state == 1 && g_Account.getPetMissionState(pet).nextCashReward != 0);
}

// Swaps the claim button between the layout's backgrounds and the cash one. The early return for
// an unchanged state matters: running the "on" branch twice would save the cash sprites as if they
// were the layout's own.
void cMissionListCell::setCashButton(bool on) {
    if (!mGiveBtn || on == m_cashButton) return;
    if (on) {
        // Tries the frame before anything is touched. If it is missing, the button keeps its
        // background and m_cashButton stays false, so the next refresh tries again.
        if (!eng::Scale9Sprite::createWithSpriteFrameName(kCashPetButtonFrame)) {
            eng::log("[W] cMissionListCell - frame %s is missing", kCashPetButtonFrame);
            return;
        }
        // The layout's sprites are saved and retained before the button lets go of them; without
        // the reference there would be nothing left to restore. A sprite saved in an earlier round
        // is released first.
        for (int i = 0; i < 3; ++i) {
            eng::safeRelease(m_layoutBackgrounds[i]);
            m_layoutBackgrounds[i] = mGiveBtn->getBackgroundSpriteForState(kButtonStates[i]);
            if (m_layoutBackgrounds[i]) m_layoutBackgrounds[i]->retain();
        }
        // Each control state gets a sprite of its own instead of sharing one node among three
        // states.
        for (int i = 0; i < 3; ++i) {
            eng::Scale9Sprite* sprite = eng::Scale9Sprite::createWithSpriteFrameName(kCashPetButtonFrame);
            mGiveBtn->setBackgroundSpriteForState(sprite, kButtonStates[i]);
        }
    } else {
        for (int i = 0; i < 3; ++i)
            mGiveBtn->setBackgroundSpriteForState(m_layoutBackgrounds[i],
                                                  kButtonStates[i]);
    }
    m_cashButton = on;
}

// Leaves one icon and one button visible: state 1 shows mGive and hides mDetail and mSuccess. A
// state outside 0..2 hides all three buttons. It reads just m_kind and m_state, so it can be
// called again whenever either changes.
void cMissionListCell::refreshButtonState() {
    for (int k = 0; k < kKinds; ++k)
        if (m_icons[k]) m_icons[k]->setVisible(k == m_kind);
    eng::Node* buttons[3] = {mDetail, mGive, mSuccess};
    for (int s = 0; s < 3; ++s)
        if (buttons[s]) buttons[s]->setVisible(s == m_state);
}

// --- claiming ---

cMissionListCell::sClaim cMissionListCell::claimFor(const std::string& key) {
    // The daily score is the one key with a command of its own; it carries neither type nor
    // mission.
    if (key == "today_score") return {"getreward", "", ""};
    static const struct {
        const char* key;
        const char* type;
        const char* mission;
    } kClaims[] = {{"today_gm_cnt", "dailyplay", ""},      {"week_all_game", "playall", ""},
                   {"week_attend", "attendance", ""},      {"week_sixgame", "play6", ""},
                   {"today_care", "cc-act", ""},           {"week_care", "cc-bonus", ""},
                   {"pet_gotcha_cnt", "pet-mission", "buy"}, {"pet_coin_cnt", "pet-mission", "getcoin"},
                   {"pet_maxLevel_cnt", "pet-mission", "level10"}};
    // The first match wins. "pet_coin_cnt" gives the command "event" with type "pet-mission" and
    // mission "getcoin". A key that is not in the table still yields a request, a bare "event"
    // with no values.
    for (const auto& c : kClaims)
        if (key == c.key) return {"event", c.type, c.mission};
    return {"event", "", ""};
}

void cMissionListCell::onGive(eng::Ref*, unsigned int) {
    g_SoundLobby.playTutorialCoinCharge();
    // Happens before the request is sent, so it holds for the key even when the claim fails later.
    g_Setting.checkMissionNewInfo(m_key);
    if (m_key == "event_bingo") {
        onClickEventBingo();
        return;
    }
    // Empty values are left out of the request instead of being sent as empty strings. The answer
    // arrives in onRewardN, so nothing in the row changes here yet.
    const sClaim claim = claimFor(m_key);
    cRequest request(claim.command);
    if (!claim.type.empty()) request.put("type", claim.type);
    if (!claim.mission.empty()) request.put("mission", claim.mission);
    request.send(this, callfuncND_selector(cMissionListCell::onRewardN), true, getCurrentMainLayer());
}

// Shared ending of both reply handlers. Codes 99 and 98 go to the resume delegate and show no
// hint. If there is no delegate, they fall through to the hint like any other code, and without a
// parent for the hint nothing is shown.
void cMissionListCell::replyFailed(int result, const std::string& error, eng::Node* toastParent) {
    if (result == 99 && g_ResumeDelegate) {
        g_ResumeDelegate->onSessionExpired();
    } else if (result == 98 && g_ResumeDelegate) {
        g_ResumeDelegate->onSessionExpiredByAnotherDevice();
    } else if (toastParent) {
        if (cHintLayer* hint = cHintLayer::show(toastParent, error, 1)) hint->setResponseResult(result);
    }
}

void cMissionListCell::onRewardN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result == 0) {
        const Json::Value& payload = response.getValue();
        // Both counts are read before the account takes the payload and before the table is
        // refreshed; they serve the gift display further down.
        const int addCoin = payloadInt(payload, "addcoin");
        const int addCash = payloadInt(payload, "addcash");
        // The three account updates come before refreshAll, so that rows rebuilt by it can already
        // see the claimed state and the new balances. m_key is also used here, while it still
        // names the claimed mission.
        g_Account.rewardedMissionState(m_key, true);
        g_Account.onReciveByMessage(payload);
        g_Account.petMissionInit(payload);
        // The table rebuilds this row's cell too: nothing of the row is read after this.
        if (m_table) m_table->refreshAll();
        // Coins take precedence. A reply with 500 coins and 3 cash shows 500 with text 183; one
        // with 0 coins and 3 cash shows 3 with text 481.
        const int amount = addCoin > 0 ? addCoin : addCash;
        const std::string text = addCoin > 0 ? VUMPString::Format(183, addCoin) : VUMPString::Format(481, addCash);
        if (g_MainmenuLayer)
            if (cGiftCoinLayer* gift = cGiftCoinLayer::show(this, amount, text)) g_MainmenuLayer->addChild(gift);
        eng::NotificationCenter::getInstance()->postNotification("changecash");
        return;
    }
    // Code 6 also changes the mission's stored state, here with false as the second argument, and
    // refreshes the table. It does not return: the server's error text is still shown through
    // replyFailed.
    if (result == 6) {
        g_Account.rewardedMissionState(m_key, false);
        if (m_table) m_table->refreshAll();
    }
    replyFailed(result, response.getError(), g_MainmenuLayer);
}

// With no reward pending this opens the board without any request. Otherwise the reward is claimed
// first and the board waits for the reply in onEventBingoGameN.
void cMissionListCell::onClickEventBingo() {
    if (!g_Account.getBingoEvent().isReward()) {
        openBingoBoard();
        return;
    }
    cRequest request("event");
    request.put("type", "bingo");
    request.send(this, callfuncND_selector(cMissionListCell::onEventBingoGameN), true, this);
}

void cMissionListCell::onEventBingoGameN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        replyFailed(result, response.getError(), getCurrentMainLayer());
        return;
    }
    // The flag is cleared before bingoState runs, because a pending reward would make it answer 1
    // again and leave the claim button up. On failure the flag stays set, so the player can claim
    // again.
    g_Account.getBingoEvent().setReward(false);
    openBingoBoard();
    m_state = bingoState();
    refreshButtonState();
}

void cMissionListCell::onDetail(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    // The LINE edition's rows explain themselves; the other editions open the mission's detail.
    if (cKakao::getSocialTarget() == cKakao::kSocialLine || !g_MainmenuLayer) return;
    // The key picks the popup, and a key without its own branch goes to the general
    // cMissionListPopup. The result is attached in one place at the end, where a popup that could
    // not be built is skipped.
    eng::Node* popup = nullptr;
    if (m_key == "event_invite")
        popup = cMissionListInvitePopup::show(this);
    else if (m_key == "event_recomment")
        popup = cMissionRecommandPopup::show(this);
    else if (m_key == "event_wakecat")
        popup = cMissionWakeCatPopup::show(this);
    else if (m_key == "quelbo_clear_1")
        popup = cMissionEventPopup::showQuelbo(nullptr, 3);
    else if (m_key == "quelbo_clear_5")
        popup = cMissionEventPopup::showQuelbo(nullptr, 4);
    else if (m_key == "event_Regular")
        popup = g_Account.getRegularMissionPopup();
    else if (m_key == "event_bingo")
        popup = cBingoEventLayer::show(getCurrentMainLayer());
    else if (m_key == "event_Attendance7")
        popup = cNewAttendenceEventLayer::show(g_MainmenuLayer);
    else if (m_key == "event_attendance")
        popup = cWXAttendanceLayer::show(getCurrentMainLayer(), getCurrentMainLayer());
    else
        popup = cMissionListPopup::show(this, m_key);
    if (popup) g_MainmenuLayer->addChild(popup);
}

// The button of a finished mission just clicks; there is nothing left to claim or open.
void cMissionListCell::onSuccess(eng::Ref*, unsigned int) { g_SoundLobby.playBtn(); }

// --- binding ---

eng::SEL_MenuHandler cMissionListCell::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

// Each glue line returns its handler when the name matches, so nullptr is reached only for a name
// the row does not know. The strings must equal the selector names in the layout.
eng::SEL_CCControlHandler cMissionListCell::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onSuccess", cMissionListCell::onSuccess);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGive", cMissionListCell::onGive);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onDetail", cMissionListCell::onDetail);
    return nullptr;
}

bool cMissionListCell::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // The icon names are tried first, one per kind. A name the layout lacks leaves its member
    // null, which is why the rest of the class tests these pointers.
    for (int k = 0; k < kKinds; ++k) CCB_MEMBERVARIABLEASSIGNER_GLUE(this, kIconNames[k], eng::Sprite*, m_icons[k]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mDetail", eng::Node*, mDetail);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGive", eng::Node*, mGive);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mSuccess", eng::Node*, mSuccess);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMissionTitle", eng::LabelTTF*, mMissionTitle);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMissionViewer", eng::LabelTTF*, mMissionViewer);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mMissionReward", eng::LabelTTF*, mMissionReward);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNew", eng::Node*, mNew);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mGiveBtn", eng::ControlButton*, mGiveBtn);
    return false;
}
