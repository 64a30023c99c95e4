// The login reply rebuilds the account in one fixed order of rows. The order matters: the
// settings are reset and saved by "newuser" before the later rows write into them, and the
// setters read what earlier rows stored (the rank table before the missions, the current pet
// serial before the pets). Each key is read plainly, with a default, or only when present, as
// its row says; a member of the wrong type counts as absent.
#include "Classes/data/cAccount.h"

#include "Classes/data/cAccountJson.h"
#include "Classes/data/cAccountLinks.h"
#include "Classes/data/cSetting.h"
#include "Classes/every-ranking/cEveryRanking.h"
#include "Classes/popup/cChallenge.h"
#include "Classes/regional_competition/cRegionalCompetition.h"
#include "Classes/popup/cRegularSpecialEventLayer.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"
#include "engine/platform/Log.h"

using namespace acctjson;

void cAccount::onLogin(const Json::Value& detail) {
    const Json::Value& d = detail;
    // Mission marks of the settings ask the account for the mission states.
    cSetting::setMissionStateQuery([](const std::string& name) { return g_Account.getMissionState(name); });

    // 1-4
    destroy();
    m_extendedPopupCnt = 0;
    m_unreadMessages = U(d, "unread-messages");
    m_invites = U(d, "invites");
    // 5-17
    accountlinks::setSessionId(S(d, "sessionid"));
    m_characters.clear();
    if (const Json::Value* list = array(d, "charcterlist")) {
        for (const Json::Value& e : *list) {
            if (!e.isObject()) continue;
            sCharacter c;
            c.exp = U(e, "exp");
            // Shown as the character's level on every screen: a level past the cap is the cap.
            c.level = static_cast<uint32_t>(sCharacter::readLevel(e, "level", 1));
            c.code = U(e, "character");
            m_characters.push_back(c);
        }
    }
    m_weekFirst = B(d, "weekfirst");
    m_character = U(d, "character");
    onLife(d);
    // A balance the login leaves unsaid or unreadable is not guessed: "refresh" asks for it below.
    const bool coinKnown = getU(d, "coin", m_coin);
    m_anno = S(d, "anno");
    m_anno2 = S(d, "anno2");
    const bool cashKnown = getU(d, "cash", m_milk);
    m_reviewSent = B(d, "sentreview");
    m_ranks.clear();
    if (const Json::Value* list = array(d, "ranking")) {
        for (const Json::Value& e : *list) {
            if (!e.isObject()) continue;
            sRank r;
            r.gameType = U(e, "game");
            r.score = U(e, "score");
            r.ranking = U(e, "ranking");
            m_ranks.push_back(r);
        }
    }
    m_newInvitation = B(d, "new-invitation", false);
    petMissionRewardInit(d);
    petMissionInit(d);
    // 18-19
    m_atEvent.route1 = I(d, "attend7-phase-route1", 0);
    m_atEvent.route2 = I(d, "attend7-phase-route2", 0);
    int phase;
    if (getI(d, "attend7-phase", phase)) {
        m_atEvent.rewardedToday = false;
        m_atEvent.popupDue = true;
        m_atEvent.phase = phase;
        m_atEvent.state = phase > 70 ? 2 : 0;
        setAttendancePurchaseNew(d);
    }
    // 20-22
    m_magic.magic1 = U(d, "magic1", 0);
    m_magic.magic2 = U(d, "magic2", 0);
    m_magic.magicstep = U(d, "magicstep", 1);
    setNewUser(B(d, "newuser"));
    if (m_newUser) {
        g_Setting.SetDefault();
        g_Setting.SaveLater();
    }
    // 23-53
    m_grantedCharacter = I(d, "newcharacter2", 0);
    onMissionInvite(d);
    onMissionToday(d);
    if (const Json::Value* recom = object(d, "recom-event")) setRecom(*recom);
    setMissionRecommend(true);
    setMagicFree(d);
    setFreePlay(d);
    setLoginEventCoin(d);
    setDailyPoint(d);
    setCareBonus(d);
    m_login = true;
    if (!coinKnown || !cashKnown) {
        // Asked for once logged in: a "refresh" needs the session this reply opened.
        eng::log("[W] cAccount - a login without readable balances: they are asked for again with \"refresh\"");
        accountlinks::requestRefresh();
    }
    m_gameStartCnt = 0;
    clearSpecialPurchase();
    clearSpecialPackage();
    clearSpecialConnan();
    g_Challenge.updateChallengeStatus(d);
    setCareTodayMission(d);
    setCareWeekMission(d);
    setIncludeTotalScoreType(d);
    setChampion(d);
    m_championUrl.clear();
    m_championFinishMsg.clear();
    m_tamblorUrl.clear();
    m_tamblorFinishMsg.clear();
    if (const Json::Value* result = object(d, "tour-result")) {
        getS(*result, "url", m_championUrl);
        getS(*result, "msg", m_championFinishMsg);
    }
    if (const Json::Value* result = object(d, "tamblor-result")) {
        getS(*result, "url", m_tamblorUrl);
        getS(*result, "msg", m_tamblorFinishMsg);
    }
    setFreeGameTime(d);
    setShopEvent(d);
    SetGachaInfoJson(d);
    m_okCashBag = B(d, "ok-cashbag", false);
    accountlinks::resortGameList();
    getB(d, "invited?", m_invited);
    if (const Json::Value* care = object(d, "care")) m_care.set(*care);
    setSpecialPurchaseNew(d);
    setNewWakeup(d);
    setWakeup2(d);
    setEditionBoards(d);
    onPet(d);
    m_new1Played = B(d, "new1-played", false);
    m_new2Played = B(d, "new2-played", false);
    m_dayFirst = B(d, "dayfirst", true);
    setBingoEvent(d);
    setZadiveMission(d);
    bool firstBuy;
    if (getB(d, "firstBuyEvent", firstBuy)) {
        m_eventFirstBuy = firstBuy;
        if (firstBuy) g_Setting.SetFirstShopVisit(true);
    }
    m_eventXmasPackage = B(d, "christmasPackageEvent", false);
    if (const Json::Value* every = object(d, "everyRank")) {
        g_everyrank.onEveryRank(*every);
        g_everyrank.checkForcedTopRank();
    }
    g_everyrank.onEveryMedal(d);
    g_everyrank.setAgreePopup(I(d, "every_rank_popup", 1) == 0);
    g_Setting.setPublicProfile(B(d, "every_rank_public", true));
    g_rcdata.onLogin(d);
    g_Setting.updateMissionNewInfo(m_weekFirst, m_dayFirst);
    setRubySale(d);
    // 54
    m_regularEventOn = false;
    if (const Json::Value* regular = object(d, "regularEvent")) {
        m_regularEvent = new cRegularSpecialEventLayer();
        m_regularEventOn = true;
        const Json::Value copy = *regular;
        m_regularEvent->setEventData(copy, U(d, "now", 0));
    }
    // 55-63
    setInventoryFromJson(d);
    if (const Json::Value* mission = object(d, "every-rank-mission")) setEveryRankMission(*mission);
    if (has(d, "combo2")) {
        m_combo.open = true;
        m_combo.allClear = B(d, "isAllClear", false);
        setComboInfo(d);
    }
    if (const Json::Value* recomGame = object(d, "recomGameReward")) setRecomGameCount(*recomGame);
    if (const Json::Value* buff = object(d, "buffTime")) setBuffBonus(*buff);
    SetBirthdayTodayGameJson(d);
    if (const Json::Value* roulette = object(d, "rouletteGacha")) g_rouletteGacha.Init(*roulette);
    if (has(d, "local-push-enable")) m_localpush.chargeCoin = true;
    SetBoastReceiveJson(d);
}
