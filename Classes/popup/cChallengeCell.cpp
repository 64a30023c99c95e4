/*
 * One row of a list of players to challenge, with a button that starts a round against that
 * player. onTogether checks lives and coins and asks for confirmation, then onChallengeToUser
 * sends "startgame". Its reply either fills the account, the rank data and g_Challenge and changes
 * to the game scene, or shows why the start was refused. The box for missing lives leads away from
 * this path, to the shop or to the partner game. Boxes and shop open on the main menu, so most
 * steps first check that it exists.
 */
#include "Classes/popup/cChallengeCell.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/VUMPTime.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cItemData.h"
#include "Classes/layer/cItemSelectLayer.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cChallenge.h"
#include "Classes/popup/cCustomPopupLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cPopupOkCancel2.h"
#include "Classes/popup/cPopupThreeBtn.h"
#include "Classes/popup/cShopLayer.h"
#include "jni/VUMPJniFunHelper.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

#include <json/json.h>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {
const char* const kSource = "Classes/popup/cChallengeCell";
const int kMemberLine = 40;
const int kResultNotFriend = 11;
const int kResultGameClosed = 13;
const int kStageOpen = 0;
const int kStageNotOffered = 3;

std::string shortName(const std::string& name) { return getStringWithEllipsisJni(name, 200, 20); }
// A std::string must not be built from a null pointer, so a text that is not found becomes an
// empty one.
std::string text(int n) { return VUMPString::Get(n) ? VUMPString::Get(n) : ""; }
std::string currentGameName() { return cMainmenuLayer::getGameName(cMainmenuLayer::getGameType()); }
} // namespace

cChallengeCell* cChallengeCell::create() {
    auto* cell = new cChallengeCell();
    if (cell->init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

cChallengeCellBuilderLoader* cChallengeCellBuilderLoader::loader() {
    auto* l = new cChallengeCellBuilderLoader();
    l->autorelease();
    return l;
}

cChallengeCell::~cChallengeCell() {
    eng::safeRelease(mNick);
    eng::safeRelease(mProfile);
    eng::safeRelease(mTogether);
}

bool cChallengeCell::init() { return eng::Layer::init(); }

float cChallengeCell::getProfileScale() const { return mProfile ? mProfile->getScale() : 0.0f; }

void cChallengeCell::checkMembers() const {
    // One message stands for all three members, whichever is absent.
    if (!mNick || !mProfile || !mTogether) eng::ccbAssertMessage(kSource, "onAssignCCBMemberVariable", kMemberLine);
}

void cChallengeCell::onRefresh(sChallengeUser* record, int row) {
    // Only the pointer is kept, so the record must stay alive until the next refresh. A null
    // record turns the button off but leaves the former nickname on the label.
    m_record = record;
    m_row = row;
    if (mNick && record) mNick->setString(record->nickname, eng::kLineBreakModeEllipsis);
}

// --- the challenge button ---

void cChallengeCell::onTogether(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    eng::Node* main = g_MainmenuLayer;
    if (!main || !m_record) return;
    // The checks run in order and the first that fails ends the press with its own box: lives,
    // then coins, then the confirmation. After buying lives or coins the player has to press
    // again.
    if (!g_Account.isRemainLife()) {
        const int stage = g_Account.GetMission().zadiveStage10;
        // The box with the partner-game button appears only while that mission is active and its
        // stage is still 0; otherwise the box offers just the lives.
        if (g_Account.isActiveAniZadiveMission() && stage == kStageOpen) {
            if (cPopupThreeBtn* box = cPopupThreeBtn::show(
                    main, this, callfunc_selector(cChallengeCell::onBuyLife), nullptr, nullptr, this,
                    callfunc_selector(cChallengeCell::onButtonExternGame), text(44), kFootstampLayout))
                box->setVisibleThirdButton(stage != kStageNotOffered);
        } else {
            cPopupOkCancel::show(main, this, callfunc_selector(cChallengeCell::onBuyLife), nullptr, nullptr, text(44));
        }
        return;
    }
    // This is the main menu's count, and 0 passes: only a count below zero opens the coin box. Its
    // OK goes to the main menu, not to this cell.
    if (g_MainmenuLayer->getCoin() < 0) {
        cPopupOkCancel::show(main, g_MainmenuLayer, callfunc_selector(cMainmenuLayer::onBuyCoin), nullptr, nullptr,
                             text(66));
        return;
    }
    const std::string name = shortName(m_record->nickname);
    const std::string game = currentGameName();
    const eng::SEL_CallFunc start = callfunc_selector(cChallengeCell::onChallengeToUser);
    // A player who blocks messages can still be challenged. Both boxes lead to the same start;
    // this one only words it differently and adds text 171.
    if (m_record->ismessageblock())
        cPopupOkCancel2::show(main, this, start, VUMPString::Format(173, name, game), text(171),
                              eng::Color3B(0, 0, 255));
    else
        cPopupOkCancel::show(main, this, start, nullptr, nullptr, VUMPString::Format(162, name, game));
}

// --- the round start ---

void cChallengeCell::putStartKeys(cRequest& request, const std::string& friendId, int game) {
    request.put("fusn", friendId);
    request.put("game", game);
    // The mark is used up by one request. If that start is lost too, onChallengeToUserN sets it
    // again for the next.
    if (g_Account.isGameStartRetry()) {
        request.put("again", 1);
        g_Account.setGameStartRetry(false);
    }
    for (uint32_t code : g_Account.getCheckedItemlist())
        if (cItemData::isEquip(game, code)) request.put("item", static_cast<int>(code));
    // These two keys go out only while the inventory service is on.
    if (g_Config.getIsInventoryService()) {
        request.put("exitem", static_cast<int>(cItemData::getGameItem(game)));
        char now[32];
        request.put("ClientStartTime", VUMPTime::Get_WechatLoginTime(now));
    }
}

void cChallengeCell::onChallengeToUser() {
    if (!m_record) return;
    // A copy, because a refresh can point m_record at another player before the reply comes;
    // onChallengeToUserN names and records the player who was really challenged.
    m_challenged = *m_record;
    cRequest request("startgame");
    putStartKeys(request, m_challenged.userId, cMainmenuLayer::getGameType());
    g_Challenge.setChallengeGame(true);
    request.send(this, callfuncND_selector(cChallengeCell::onChallengeToUserN), true, g_MainmenuLayer);
}

void cChallengeCell::onChallengeToUserN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    const int game = cMainmenuLayer::getGameType();
    if (result == 0) {
        const Json::Value& payload = response.getValue();
        for (int slot = 0; slot < 2; ++slot)
            if (g_Account.getMagic(slot) != 0) g_Account.addCheckedItemlist(g_Account.getMagic(slot));
        g_Account.onGameStart(payload);
        g_GameScoreRank.setRankData(payload);
        // Recorded as kSent, the one state in which cChallenge::sendChallengeToKakao later sends
        // its message.
        g_Challenge.sendChallenge(game, m_challenged.userId, m_challenged.nickname);
        // The scene change comes last, so the round finds account, ranks and challenge already
        // set.
        if (g_MainmenuLayer) g_MainmenuLayer->replaceGameScene(false);
        return;
    }
    eng::Node* main = g_MainmenuLayer;
    if (!main) return;
    if (result == kResultNotFriend) {
        const std::string name = shortName(m_challenged.nickname);
        // The text takes the name in two places, hence the repeated argument; the same goes for
        // the game name below.
        cPopupOk::show(main, VUMPString::Format(104, name, name));
    } else if (result == kResultGameClosed) {
        const std::string name = currentGameName();
        cPopupOk::show(main, VUMPString::Format(195, name, name));
    } else {
        // The start may have reached the server: the next start says it is a repeat.
        if (cResponse::isLost(result)) g_Account.setGameStartRetry(true);
        cPopupOk::show(main, response.getError());
    }
    // After a refusal the challenge data is asked for again, since the list on screen may no
    // longer match the server.
    if (cItemSelectLayer* items = g_MainmenuLayer->getItemSelectLayer()) items->requestChallengeInfo();
}

// --- lives and the partner game ---

void cChallengeCell::onBuyLife() {
    // The box may be answered after the main menu has gone, so it is checked again here.
    if (!g_MainmenuLayer) return;
    if (cShopLayer* shop = cShopLayer::show(this, kLivesTab, g_MainmenuLayer)) g_MainmenuLayer->addChild(shop);
}

void cChallengeCell::onButtonExternGame() {
    // The answer is kept for onExternalGameN, which needs it together with the server's reply.
    m_partnerInstalled =
        cCustomPopupLayer::reportPartnerInstall(this, callfuncND_selector(cChallengeCell::onExternalGameN), kBannerId);
}

void cChallengeCell::onExternalGameN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result != 0) {
        cHintLayer::replyFailed(result, response.getError(), g_MainmenuLayer);
        return;
    }
    const Json::Value& payload = response.getValue();
    // A payload that is no object counts as null and so ends at the mission text, as does a field
    // that is not a boolean true.
    const Json::Value& event = payload.isObject() ? jr::field(payload, "zadive-event-2") : Json::Value::nullSingleton();
    // Only an installed partner game can be started; otherwise the player is told where to get it.
    if (event.isBool() && jr::boolOf(event) && m_partnerInstalled) {
        excuteApp(g_Config.getAppName_DizidozEdozur());
        return;
    }
    if (eng::Node* main = getCurrentMainLayer()) {
        const char* mission = VUMPString::GetMissionString(7);
        // A missing mission text becomes an empty one, so the box still opens.
        cPopupOk::show(main, mission ? mission : "");
    }
}

// --- scene-file bindings ---

eng::SEL_MenuHandler cChallengeCell::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cChallengeCell::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onTogether", cChallengeCell::onTogether);
    return nullptr;
}

bool cChallengeCell::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // Names are matched only for bindings aimed at this cell; any other target gets false.
    if (pTarget != this || !pMemberVariableName) return false;
    const std::string name = pMemberVariableName;
    const char* fn = "onAssignCCBMemberVariable";
    if (name == "mNick") return cPopupLayer::bindMember(mNick, pNode, kSource, fn, kMemberLine);
    if (name == "mProfile") return cPopupLayer::bindMember(mProfile, pNode, kSource, fn, kMemberLine);
    if (name == "mTogether") return cPopupLayer::bindMember(mTogether, pNode, kSource, fn, kMemberLine);
    return false;
}
