// The lobby-entry work of the main menu: every entry collects the popups that are due and
// queues them, unattached, so that they show one at a time once the entry transition ends (most
// are queued as builds: their layout is read when their turn comes, not all in the entry frame;
// whether one is due is decided here, with the values it shows); the
// queued lobby messages of the account become boxes and toasts; the first entry after a new
// week asks the server for last week's results ("lastweek"); the review box asks for a store
// review ("event" of type review).
//
// The order of the queue is the order of the calls below, so it is kept in one function with
// numbered steps rather than spread over helpers: reading it top to bottom is reading the order
// in which the player sees the popups.
#include "Classes/lobby/cMainmenuLayer.h"

#include "Classes/champion/cChampionAwardLayer.h"
#include "Classes/champion/cChampionFinishLayer.h"
#include "Classes/champion/cChampionMedalGet.h"
#include "Classes/champion/cChampionResultLayer.h"
#include "Classes/regional_competition/cRegionalCompetition.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResponse.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cBoastUser.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cItemData.h"
#include "Classes/data/cSetting.h"
#include "Classes/every-ranking/cERCongratulationLayer.h"
#include "Classes/every-ranking/cERRankLayer.h"
#include "Classes/every-ranking/cERRankupEffect.h"
#include "Classes/every-ranking/cERRankupLayer.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/pet/cPetData.h"
#include "Classes/pet/cPetRareEventLayer.h"
#include "Classes/pet/cPetTutorialLayer.h"
#include "Classes/popup/cAttendenceEventLayer.h"
#include "Classes/popup/cNewAttendenceEventLayer.h"
#include "Classes/popup/cWXAttendanceLayer.h"
#include "Classes/popup/cWXFriendInviteLayer.h"
#include "Classes/popup/cBingoEventLayer.h"
#include "Classes/popup/cCharacterExperienceBuyPopupLayer.h"
#include "Classes/popup/cCongratulationLayer.h"
#include "Classes/popup/cCustomPopupLayer.h"
#include "Classes/popup/cEnterTipLayer.h"
#include "Classes/popup/cEulaLayer.h"
#include "Classes/popup/cEventFirstBuyPopup.h"
#include "Classes/popup/cEventMonthlyPopup.h"
#include "Classes/popup/cEventPurchaseInductionLayer.h"
#include "Classes/popup/cHiddenGameEntryPopup.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cMissionEventPopup.h"
#include "Classes/popup/cMissionListInviteNoticePopup.h"
#include "Classes/popup/cMissionListInvitePopup.h"
#include "Classes/popup/cMissionListPopupLayer.h"
#include "Classes/popup/cMissionWakeCatPopup.h"
#include "Classes/popup/cNoticePopupLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cRankBonusPopup.h"
#include "Classes/popup/cRecommenderLayer.h"
#include "Classes/popup/cRubySaleLayer.h"
#include "Classes/popup/cShopEventPopupLayer.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"
#include "Classes/rouletteGacha/cRouletteGachaPopupLayer.h"

#include "engine/platform/Log.h"

#include <climits>
#include <string>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {

// UI texts of the entry boxes.
enum {
    kTextWelcome = 95,
    kTextNewCharacter = 200,
    kTextLoginEventCoin = 209,
    kTextRecomCoin = 215,
    kTextRecomRuby = 216,
    kTextRecomCharacter = 217,
    kTextCelebAhead = 253,
    kTextCelebBeaten = 254,
    kTextInvitedWelcome = 350,
    kTextNpcCoin = 396,
    kTextFirstGames = 456,
    kTextAreaRank = 509,
    kTextBoastsHead = 677,
    kTextBoastsCount = 678,
    kTextBoastsTail = 679,
};

// The configuration's target locale whose area-rank text names the reward before the rank.
const int kRewardFirstLocale = 4;

unsigned unsignedOf(const Json::Value& detail, const char* key) {
    if (!detail.isObject() || !jr::has(detail, key)) return 0;
    const Json::Value& v = jr::field(detail, key);
    if (v.isUInt()) return jr::uintOf(v);
    if (v.isInt()) return static_cast<unsigned>(jr::intOf(v));
    eng::log("[W] cMainmenuLayer - \"lastweek\" \"%s\" is not an integer; taken as 0", key);
    return 0;
}

} // namespace

// --- queued lobby messages ---

void cMainmenuLayer::exeStoredMessage() {
    while (const cAccount::sLobbyMsg* message = g_Account.front_LobbyMessage()) {
        const int kind = message->kind;
        const std::string text = message->text;
        g_Account.pop_LobbyMessage();
        if (kind == 0 || (kind >= 2 && kind <= 8) || kind == 18) {
            storeBox(text);
        } else if (kind == 1 || (kind >= 9 && kind <= 17) || kind == 19 || kind == 20 || kind == 24 || kind == 25) {
            storeHint(cHintLayer::get(this, text));
        } else if (kind == 21) {
            storePopupLater([this] { return cMissionEventPopup::showQuelbo(this, 7); });
        } else if (kind == 22) {
            storePopupLater([this] { return cMissionEventPopup::showQuelbo(this, 8); });
        } else if (kind == 26) {
            storePopupFront(cHiddenGameEntryPopup::show(this, text));
        } else if (kind == 27) {
            storePopupFront(cRouletteGachaPopupLayer::show(this));
        }
        // 23, 28 and above and negative kinds show nothing.
    }
}

void cMainmenuLayer::storeBox(const std::string& text) {
    storePopupLater([this, text] { return cPopupOk::get(this, text); });
}

// --- the entry work ---

void cMainmenuLayer::preloadSounds(float /*dt*/) { g_SoundLobby.init(); }

void cMainmenuLayer::queueEntryPopups() {
    // 1. Decided before the messages are taken off.
    const bool missionList = g_Account.isShowMissionPopup(s_OnceFlag);
    // 2, 3.
    exeStoredMessage();
    onRefresh();

    // 4. Once per connection.
    if (s_OnceFlag) {
        if (!g_Account.getNotify().empty())
            storePopupLater([this, notify = g_Account.getNotify()] { return cNoticePopupLayer::show(this, notify); });
        if (g_Account.isEventXmasPackage() && g_Setting.isEventXmasPackage() && g_Setting.getToday_Monthly_Visible())
            storePopupLater([this] { return cEventMonthlyPopup::show(this, 0); });
        if (g_Account.isEventFirstBuy() && g_Setting.isEventFirstBuy())
            storePopupLater([this] { return cEventFirstBuyPopup::show(this, 0); });
        if (g_Account.isNewUser()) {
            storeBox(VUMPString::Get(g_Account.isInviteNewUser() ? kTextInvitedWelcome : kTextWelcome));
            storeBox(VUMPString::Get(kTextFirstGames));
        }
        if (!g_Setting.IsTodayNoneCheckNotice() && !g_Account.getAnno().empty())
            storePopupLater([this, anno = g_Account.getAnno()] { return cEulaLayer::loadNotice(this, anno); });
        if (g_Setting.isTip())
            storePopupLater([this, tip = g_Setting.getTipIndex()] { return cEnterTipLayer::show(this, tip); });
        if (!g_Account.isGuest() && g_petdata.IsShowTutorialPopup())
            storePopupLater([this] { return cPetTutorialLayer::load(this); });
        if (const int character = g_Account.isAddCharacter())
            storeBox(VUMPString::Format(kTextNewCharacter, g_itemdata.getName(static_cast<uint32_t>(character))));
        if (const sEventFriend* npc = g_Kakao.getEventFriend())
            if (npc->kind == 1) storeBox(VUMPString::Format(kTextNpcCoin, npc->name, npc->coin));
        if (g_Account.isWeekFrist() && !g_Account.isNewUser()) requestLastWeek();
        if (cEveryRanking::IsService()) {
            if (const Json::Value* last = g_everyrank.getLastRank())
                storePopupLater([last = *last] { return cERRankLayer::show(getCurrentMainLayer(), last, 0); });
            g_everyrank.clearLastRank();
            const std::map<int, Json::Value>& rewards = g_everyrank.getRewardContainer();
            for (int key = 0; key < 4; ++key) {
                auto it = rewards.find(key);
                if (it != rewards.end())
                    storePopupLater([reward = it->second, key] {
                        return cERCongratulationLayer::show(getCurrentMainLayer(), reward, key);
                    });
            }
            g_everyrank.clearRewardContainer();
        }
        for (int i = 0; i < 3; ++i) {
            if (g_Account.getShopEventValue(i) != 0) {
                storePopupLater([this] { return cShopEventPopupLayer::show(this); });
                break;
            }
        }
        if (!g_Account.isGuest() && g_petdata.isRareEvent())
            storePopupLater([] { return cPetRareEventLayer::show(getCurrentMainLayer()); });
    }

    // 5. Recommendation rewards.
    const cAccount::sRecom recom = g_Account.getRecom();
    // As for the weekly bonus, only a reward is announced (the account keeps none below 1).
    if (recom.addCoin > 0) storeBox(VUMPString::Format(kTextRecomCoin, recom.newCount - recom.oldCount, recom.addCoin));
    if (recom.addCash > 0) storeBox(VUMPString::Format(kTextRecomRuby, recom.newCount, recom.addCash));
    if (recom.newCharacter != 0)
        storeBox(VUMPString::Format(kTextRecomCharacter, g_itemdata.getName(static_cast<uint32_t>(recom.newCharacter))));
    g_Account.clearRecom();

    // The partner tile game's banner comes before the other lobby-event popups.
    if (s_OnceFlag && cCustomPopupLayer::isBannerDue())
        storePopupLater([this] { return cCustomPopupLayer::show(this, cCustomPopupLayer::TYPE_PARTNER_BANNER); });

    // 6, 7.
    if (g_Account.isNewUser() && g_Config.isRecommender() && g_Kakao.getAppFriendSize() != 0)
        storePopupLater([this] { return cRecommenderLayer::show(this); });
    if (g_Account.isReviewPopup())
        storePopupLater([this] {
            return cPopupOkCancel::create(this, this, callfunc_selector(cMainmenuLayer::onReviewOk), this,
                                          callfunc_selector(cMainmenuLayer::onReviewCancel), "", kReviewLayout);
        });

    // 8, 9, 10.
    if (g_Setting.IsBgm()) g_SoundLobby.playbg(0);
    purgeAll();
    // The lobby's effects are loaded five frames after the entry (see stepEntry): loading
    // plays nothing.
    if (const int coin = g_Account.getLoginEventCoin()) storeBox(VUMPString::Format(kTextLoginEventCoin, coin));
    g_Account.setLoginEventCoin(0);

    // 11. The trial character's offer gives way to a special offer that holds the character.
    const cAccount::sSpecialPurchase* current = g_Account.GetCurrentSpecialPurchaseNew();
    if (cCharacterExperienceBuyPopupLayer::isDueAtEntry(current))
        storePopupLater([this] { return cCharacterExperienceBuyPopupLayer::show(this); });

    // 12. Purchase offers, not after the cat care scene.
    if (!s_BeforeSceneCare) {
        if (current && !g_Setting.isTodayHide(current->seq) && !g_Setting.isHidePurchaseSeq(current->seq)) {
            const int type = (current->eventtype == 6 && current->everPurchased) ? 7 : current->eventtype;
            storePopup(cEventPurchaseInductionLayer::show(this, type, current->seq, current));
        }
        if (g_Account.isSpecialPurchase() && !g_Setting.isTodayHide(g_Account.getSpecialPurchaseSeq()))
            storePopupLater([this, seq = g_Account.getSpecialPurchaseSeq()] {
                return cEventPurchaseInductionLayer::show(this, 1, seq, nullptr);
            });
        if (g_Account.isSpecialPackage() && !g_Setting.isTodayHide(g_Account.getSpecialPackageSeq()))
            storePopupLater([this, seq = g_Account.getSpecialPackageSeq()] {
                return cEventPurchaseInductionLayer::show(this, 2, seq, nullptr);
            });
        if (g_Account.isSpecialConnan() && !g_Setting.isTodayHide(g_Account.getSpecialConnanSeq()))
            storePopupLater([this, seq = g_Account.getSpecialConnanSeq()] {
                return cEventPurchaseInductionLayer::show(this, 4, seq, nullptr);
            });
    }

    // 13. The tournament.
    if (!cChampionAwardLayer::isAwardList()) storePopupLater([this] { return cChampionAwardLayer::show(this); });
    cAccount::sChampion& champion = g_Account.getChampion();
    if (champion.addMedal != 0)
        storePopupLater([this, percentage = champion.prePercentage, medal = champion.addMedal] {
            return cChampionMedalGet::show(this, percentage, medal);
        });
    if (champion.preAddCoin != 0)
        storePopupLater([this, coins = champion.preAddCoin, percentage = champion.prePercentage, type = champion.preGameType] {
            return cChampionResultLayer::show(this, coins, percentage, type);
        });
    if (cChampionFinishLayer::isTodayView(false) && !g_Account.getChampionFinishMsg().empty()) {
        storePopupLater([this, msg = g_Account.getChampionFinishMsg()] { return cChampionFinishLayer::show(this, msg, false); });
        g_Account.clearChampionFinishMsg();
    }
    if (cKakao::getSocialTarget() != 3 && cChampionFinishLayer::isTodayView(true) &&
        !g_Account.getTamblorFinishMsg().empty()) {
        storePopupLater([this, msg = g_Account.getTamblorFinishMsg()] { return cChampionFinishLayer::show(this, msg, true); });
        g_Account.clearTamblorFinishMsg();
    }

    // 14. The celebrity friend, announced once per change of its result.
    if (const sEventFriend* celeb = g_Kakao.getEventFriend()) {
        if (celeb->kind == 2 && !celeb->lifeSent) {
            const int result = celeb->score < g_Kakao.getLocalUser().score ? 2 : 1;
            if (result != m4MinuteEventType) {
                storeBox(VUMPString::Format(result == 2 ? kTextCelebBeaten : kTextCelebAhead, celeb->name));
                m4MinuteEventType = result;
            }
        }
    }

    // 15, 16.
    if (missionList) {
        storePopupLater([this]() -> eng::Node* {
            cMissionListPopupLayer* list = cMissionListPopupLayer::load(this);
            if (list) list->setNewCheck(false);
            return list;
        });
    }
    champion.clearPre();
    updateFriendEvent();
    g_BoastUser.ClearUser();
    // The loading picture comes down with the first popup, in the frame after this one.
    g_Account.setNewUser(false);

    // 17, 18, 19, 20.
    refreshShopEvent();
    const bool line = cKakao::getSocialTarget() == cKakao::kSocialLine;
    // The social missions are a linked player's: a guest has no friends to wake or invite.
    const bool socialEntry = s_OnceFlag && !g_Account.isGuest();
    if (socialEntry && g_Account.isNewWakeup() && g_Account.GetMission().wakeupCount <= 149)
        storePopupLater([this] { return cMissionWakeCatPopup::show(this); });
    if (g_Account.isAttendancePopup() && !g_Account.getIsTodayAttendReward())
        storePopupLater([this, line] {
            return line ? static_cast<eng::Node*>(cAttendenceEventLayer::show(this)) : cNewAttendenceEventLayer::show(this);
        });
    if (socialEntry && !g_Setting.isHideInviteNoticePopup())
        storePopupLater([this] { return cMissionListInviteNoticePopup::show(this); });
    if (socialEntry && !g_Account.isNewWakeup() && !g_Account.isInviteUnActive())
        storePopupLater([this] { return cMissionListInvitePopup::show(this); });
    if (g_Account.isRubySaleNbu() && !g_Setting.isTodayHide_Client(4))
        storePopupLater([this] { return cRubySaleLayer::show(this); });
    if (g_Account.isRegularEvent() && !g_Account.isShowLoginRegularPopup() && !g_Account.isRegularEventAllClear())
        storePopup(g_Account.getRegularMissionPopup());
    // The WeChat/QQ edition's boards.
    if (s_OnceFlag && cKakao::getSocialTarget() == cKakao::kSocialWeChat) {
        if (g_Account.getWXFriendInvite().isShowPopup())
            storePopupLater([this] { return cWXFriendInviteLayer::show(this, this); });
        if (g_Account.getWXAttendance().isShowAttendancePopup())
            storePopupLater([this] { return cWXAttendanceLayer::show(this, this); });
    }

    // 21. The regular event's lobby popup, once per main menu here; setMode(0) queues it later.
    m_lobbyEventPopup = nullptr;
    if (g_Account.isRegularEvent() && m_mode == 0 && m_lobbyEventPending) {
        m_lobbyEventPending = false;
        m_lobbyEventPopup = g_Account.getViewStuffe("Lobby", true);
        storePopup(m_lobbyEventPopup);
    }

    // 22. The all-player ranking's rank change.
    if (cEveryRanking::IsService()) {
        if (g_everyrank.getRankupPopup()) {
            const bool r = g_everyrank.isRankRewardChange();
            const bool p = g_everyrank.isPercentRewardChange();
            if (r || p || g_everyrank.checkRankupEffect()) {
                storePopupLater([] { return cERRankupEffect::show(getCurrentMainLayer()); });
                if (r)
                    storePopupLater([rank = g_everyrank.getCurrentRank()] {
                        return cERRankupLayer::show(getCurrentMainLayer(), rank, 0, 1);
                    });
                else if (p)
                    storePopupLater([percent = g_everyrank.getCurrentPercent()] {
                        return cERRankupLayer::show(getCurrentMainLayer(), 0, percent, 0);
                    });
            }
        }
        g_everyrank.setRankupPopup(false);
    }

    // 23. The roulette gacha's offer; it takes the bingo board's turn.
    bool gachaQueued = false;
    if (cRouletteGacha::IsRouletteGachaService() && g_rouletteGacha.GetGachaPopUpEnable()) {
        storePopupLater([this] { return cHiddenGameEntryPopup::show(this, ""); });
        g_rouletteGacha.SetGachaPopUpEnable(false);
        gachaQueued = true;
    }

    // 24. Boasts received on the timeline.
    if (s_OnceFlag) {
        const unsigned count = g_Account.GetTimeLineReceive().rewardAmount;
        if (count > 0)
            storeBox(std::string(VUMPString::Get(kTextBoastsHead)) + VUMPString::Format(kTextBoastsCount, count) +
                     VUMPString::Get(kTextBoastsTail));
    }

    // 25, 26.
    if (!s_BeforeSceneCare && !gachaQueued && g_Account.getBingoEvent().isShowPopup())
        storePopupLater([this] { return cBingoEventLayer::show(this); });
    s_OnceFlag = false;
    s_BeforeSceneCare = false;
}

// --- last week's results ---

void cMainmenuLayer::requestLastWeek() {
    cRequest request("lastweek");
    for (const sAppFriend* appFriend : g_Kakao.getAppFriends())
        if (appFriend) request.put("fusn", appFriend->userId);
    request.send(this, callfuncND_selector(cMainmenuLayer::onLastWeek), true);
}

void cMainmenuLayer::onLastWeek(eng::Node*, void* data) {
    cResponse response(data);
    if (response.getSuccess() != 0) return;
    const Json::Value& detail = response.getValue();
    if (!detail.isObject()) return;
    const Json::Value& medal = jr::field(detail, "newmedal");
    if (medal.isBool() && jr::boolOf(medal)) {
        g_Account.SetTimeLineJson(detail);
        storePopup(cCongratulationLayer::show(this, detail));
    }
    // Only a win is announced: an "addcoin" of 0 or below is no win, and the congratulation's
    // post reads the member alike.
    const int won = jr::positiveIn(detail, "addcoin");
    if (won > 0) storePopup(cRankBonusPopup::show(this, static_cast<unsigned>(won), unsignedOf(detail, "coin")));
    if (const unsigned area = unsignedOf(detail, "area-ranking")) {
        const std::string reward = g_rcdata.getRewardString(area > 0x7fffffffu ? 0x7fffffff : static_cast<int>(area));
        storeBox(g_Config.getTargetLocale() == kRewardFirstLocale ? VUMPString::Format(kTextAreaRank, reward, area)
                                                                  : VUMPString::Format(kTextAreaRank, area, reward));
    }
    // Behind the entry's loading picture the queue waits for the frame that shows the lobby.
    if (!m_revealPending && !getChildByTag(cPopupLayer::kTagPopup)) showStorePopup();
}

// --- the review box ---

void cMainmenuLayer::onReviewOk() {
    cRequest request("event");
    request.put("type", "review");
    request.send(this, callfuncND_selector(cMainmenuLayer::onReviewN), true);
}

void cMainmenuLayer::onReviewCancel() {}

void cMainmenuLayer::onReviewN(eng::Node*, void* data) {
    cResponse response(data);
    const int result = response.getSuccess();
    if (result == 0) {
        g_Setting.updateReviewTime();
        g_Account.onEvent(response.getValue());
        g_Kakao.goStore();
        return;
    }
    replyFailed(result, response.getError());
}

void cMainmenuLayer::replyFailed(int result, const std::string& error) {
    if (result == 99 && g_ResumeDelegate) {
        g_ResumeDelegate->onSessionExpired();
    } else if (result == 98 && g_ResumeDelegate) {
        g_ResumeDelegate->onSessionExpiredByAnotherDevice();
    } else if (g_MainmenuLayer) {
        if (cHintLayer* hint = cHintLayer::show(g_MainmenuLayer, error, 1)) hint->setResponseResult(result);
    }
}
