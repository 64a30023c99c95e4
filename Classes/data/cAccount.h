#pragma once
// The player's account as the device knows it: one process-wide instance, g_Account, emptied
// when the title scene starts, rebuilt by the "login" reply and kept current by later replies.
//
// Every reply handler takes the reply's "detail" object and reads it through the checked
// readers of cAccountJson.h: a key is read plainly (absent gives 0, false or ""), with a
// default, or only when present, and a member of the wrong JSON type counts as absent. So a
// handler never fails, never throws and never shows anything; the calling screen checks the
// result code, posts the change notifications and opens popups.
//
// The class is declared whole here; its definitions are split by theme:
//   cAccount.cpp         construction, reset, currencies, lives, alarms, session flags
//   cAccountLogin.cpp    the login reply
//   cAccountGame.cpp     round start and end, characters and experience
//   cAccountSocial.cpp   inbox, lobby messages, invitations, rankings, timeline, wake-ups,
//                        tournament, game of the day
//   cAccountShop.cpp     purchases, offers, shop event, free play, magic, item effects
//   cAccountMission.cpp  missions, pet missions, attendance, bingo, regular event, daily points
//   cAccountPet.cpp      pets, care, combos, buffs, inventory
// Calls into subsystems that are not part of the account go through cAccountLinks.h.
//
// --- index ---
// records, construction, currencies and lives, alarms, session flags, login,
// round start/end and characters, social records, purchases and offers,
// missions and events, pets/care/combos/buffs/inventory, members
#include "Classes/careSystem/cCARE.h"
#include "Classes/core/VUMPTime.h"
#include "Classes/data/cRubySale.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <json/value.h>

class cPopupLayer;
class cRegularSpecialEventLayer;

class cAccount {
public:
    // --- records -----------------------------------------------------------------------

    struct sNewWakeup {
        bool on = false;
        bool cash100Event = false;
        uint32_t endDate = 0;
        int addCoin = 0;
        int addCash = 0;
    };

    struct sWakeup2 {
        bool on = false;
        bool cash100Event = false;
        uint32_t addCoin = 0;
        uint32_t addCash = 0;
    };

    // The records of the other editions' boards, read from the login reply. Here nothing
    // shows them unless asked.
    // "invitation": friends invited before and after the latest login, and the reward steps.
    struct sWXFriendInvite {
        struct sStep {
            int type = 0;
            int amount = 0;
            int count = 0;   // the friend count that reaches the step
        };
        int before = 0;
        int after = 0;
        std::vector<sStep> config;
        // The number of leading steps reached with n friends.
        int getRewardIndex(int n) const;
        bool isShowPopup() const { return before < after && getRewardIndex(after) > getRewardIndex(before); }
    };
    // "attend": the WeChat attendance of seven days.
    struct sWXAttendance {
        struct sReward {
            int type = 0;
            int amount = 0;
            int day = 0;
        };
        int currentAttendCount = 0;
        bool popupDue = false;   // "day" above 0
        std::vector<sReward> config;
        bool isShowAttendancePopup() const { return popupDue; }
        bool isService() const { return !config.empty(); }
    };
    // "wakeup-event": wake-ups counted and the steps 5, 10, 30 and 50 claimed.
    struct sSleepAwake {
        static constexpr int kSteps = 4;
        static constexpr int kThresholds[kSteps] = {5, 10, 30, 50};
        int coin = 0;
        int count = 0;
        bool claimed[kSteps] = {true, true, true, true};
        // Stores what the object holds: the count, and each flag (false when left out).
        void read(const Json::Value& event);
    };

    // 0 coins, 1 experience, 2 score.
    struct sBuffBonus {
        uint32_t endTime = 0;
        uint32_t value = 0;
    };

    struct sLocalpush {
        bool chargeLife = false;
        bool chargeCoin = false;
        bool isEnabledChargeLife() const { return chargeLife; }
        bool isEnabledChargeCoin() const { return chargeCoin; }
    };

    struct sBingoEvent {
        struct sCell {
            int gameType = 0;
            bool played = false;
        };
        struct sLine {
            int cells[3] = {0, 0, 0};
            bool done = false;
        };
        static const int kDefaultBoard[9];

        sCell cells[9];
        sLine lines[8];
        bool itemLayerPopup = false;
        bool reward = false;
        int prevCompletions = 0;
        int completions = 0;
        VUMPTime lockinBegin;
        int lockinBeginWeekday = 0;
        VUMPTime lockinEnd;
        int lockinEndWeekday = 0;

        void init();
        void init(const int board[9]);
        void checkBingo();
        bool isShowPopup() const { return itemLayerPopup || reward; }
        bool isShowPopupFromItemLayer() const { return itemLayerPopup; }
        void setHideBingo() { itemLayerPopup = false; }
        bool isReward() const { return reward; }
        void setReward(bool flag) { reward = flag; }
        int getPlayedGameCount() const;
        bool isShowGuide() const;
        int getNextGameBingoIndex() const;
    };

    struct sFreeGame {
        uint32_t till = 0;
        VUMPTime tillTime;
        bool coversAll = false;
        std::set<int> games;
    };

    struct sTodayGame {
        int gameType = 0;
        int nextGameType = 0;
        uint32_t endTime = 0;
    };

    struct sEveryRankMission {
        uint32_t endTime = 0;
        uint32_t missionScore = 0;
        bool done = false;
        bool rewardCash = false;
        int amount = 0;

        bool isExist() const;
        bool isExpired() const;
        int getState() const;
        std::string getTitleText() const;
        std::string getDescText() const;
        std::string getRewardText() const;
    };

    struct sCharacter {
        uint32_t exp = 0;
        uint32_t level = 1;
        uint32_t code = 0;

        static int getMaxLevel() { return 15; }
        static int getMaxLevelPercent() { return 1500; }
        // The level a reply's member gives, as every screen shows it: a level past the cap reads
        // as the cap; an absent member, one that is no number or one below 1 gives `absent`.
        static int readLevel(const Json::Value& v, const char* key, int absent);
        bool isMaxLevel() const { return level == 15; }
        // T[i] of the experience table, i from 0 to 14 (0 outside).
        static uint32_t GetExp(int i);
        int getPercent() const { return getPercent(exp); }
        static int getPercent(uint32_t exp);
    };

    struct sBonus {
        uint32_t addcash = 0;
        uint32_t addcoin = 0;
        int playcount = 0;
    };

    struct sRank {
        uint32_t gameType = 0;
        uint32_t ranking = 0;
        uint32_t score = 0;
    };

    struct sMagic {
        uint32_t magic1 = 0;
        uint32_t magic2 = 0;
        uint32_t magicstep = 0;
        void reset() { magic1 = magic2 = magicstep = 0; }
        uint32_t getPrice() const;
    };

    struct sLobbyMsg {
        int kind = 0;
        std::string text;
    };

    // Mission states: 0 open, 1 cleared and not rewarded, 2 rewarded.
    struct sMission {
        int wakeupCount = 0;
        int friendsJoined = 0;
        int todayOwnScore = 0;
        int todayGame = 0;
        int todayTarget = 0;
        int todayState = 2;
        int playGame = 0;
        int playCount = 0;
        int playState = 0;
        int attendDays = 0;
        int attendState = 0;
        int sixGameState = 0;
        int gamesPlayed = 0;
        int allGameState = 0;
        int careDayCount = 0;
        int careDayTarget = 0;
        int careDayAct = 0;
        int careDayState = 0;
        int careWeekState = 0;
        int careWeekTarget = 0;
        int careWeekCount = 0;
        bool quelboEvent = false;   // the partner-game missions run (never in this edition)
        int quelboPlay1State = 0;
        int quelboPlay5State = 0;
        // The partner bonus of the Quelbo missions (the other editions fill it): cash or coins,
        // and the bonus time types of the reward and of the reward received (0..2, else none).
        bool quelboBonusCash = false;
        int quelboBonus = 0;
        int rewardBonusTimeType = -1;
        int rewardedBonusTimeType = -1;
        // The partner tile game's stages ("zadive" of the login): 2 reached, 0 not.
        int zadiveStage1 = 0;
        int zadiveStage5 = 0;
        int zadiveStage10 = 0;

        bool isStateCleard() const;
        // A cleared (1) Quelbo mission becomes received (2); true when it did.
        bool isRewardedQuelbo_Play1();
        bool isRewardedQuelbo_Play5();
        // Mission text 12 (cash) or 11 (coins) with the bonus.
        std::string getCurrentBonusInfo() const;
        // Mission text 8, 9 or 10 by the bonus time type; nullptr for another type.
        const char* getCurrentRewardBonustimeString() const;
        const char* getCurrentRewardedBonustimeString() const;
        bool isStateRecved() const;
    };

    // 0 drawing pets, 1 raising a pet to level 10, 2 collecting pet coins.
    struct sPetMission {
        int current = 0;
        int next = 0;
        int rewarded = 0;
        int nextCoinReward = 0;
        int nextCashReward = 0;
        int stepCount[4] = {0, 0, 0, 0};
        int stepReward[4] = {0, 0, 0, 0};
        bool isStateCleard() const { return next > 0 && current >= next; }
    };

    struct sRecom {
        int newCount = 0;
        int oldCount = 0;
        int addCash = 0;
        int addCoin = 0;
        int newCharacter = 0;
        bool recommended = true;
        void clear() { *this = sRecom(); }
    };

    struct sSpecialPurchase {
        int seq = -1;
        int playcount = 0;
        std::string title;
        int eventtype = -1;
        bool everPurchased = false;
        VUMPTime begin;
        int beginWeekday = 0;
        VUMPTime end;
        int endWeekday = 0;
        std::vector<int> characters;
        std::string file;

        void clear();
        bool hasCharacters() const;
        bool hasCharacters(int code) const;
        const std::vector<int>& getPurchaseCharacter() const { return characters; }
    };

    struct sSpecialPackage {
        int seq = -1;
        int playcount = 0;
        std::string title;
        bool purchased = false;
    };

    struct sShopEvent {
        bool buyer = false;
        uint32_t enddate = 0;
        uint32_t nbu[3] = {0, 0, 0};   // coin, cash, hearts
        uint32_t bu[3] = {0, 0, 0};
    };

    struct sCareBonus {
        uint32_t bonus = 0;
        uint32_t endTime = 0;
        uint32_t love = 0;
        uint32_t tutorial = 0;
        bool set = false;
        void clear() { *this = sCareBonus(); }
    };

    struct sChampion {
        int percentage = 0;
        int score = 0;
        int gameType = -1;
        int bonusCoin = 0;
        uint32_t endOfDay = 0;
        int medals[5] = {0, 0, 0, 0, 0};
        int addMedal = 0;
        int number = 0;
        int startMonth = 0;
        int startDay = 0;
        int endMonth = 0;
        int endDay = 0;
        int preRank = 0;
        int prePercentage = 0;
        int preScore = 0;
        int preAddCoin = 0;
        int preApplyAddCoin = 0;
        int preGameType = 1;
        bool entered = false;

        void clear();
        void clearPre();
        bool isfree() const { return score == 0; }
        static int getMedal(int percent);
        int getMedal() const { return getMedal(percentage); }
    };

    struct sAtEvent {
        bool popupDue = false;
        bool rewardedToday = false;
        bool petCoupon = false;
        int route1 = 0;
        int route2 = 0;
        int phase = 0;
        int addCoin = 0;
        int addCash = 0;
        int addLife = 0;
        int state = 0;
        VUMPTime begin;
        int beginWeekday = 0;
        VUMPTime end;
        int endWeekday = 0;
        int newCharacter = 0;
    };

    struct sPet {
        int itemCode = 0;
        int exp = 0;
        uint32_t coinCharged = 0;
        uint32_t lastCoinCharge = 0;
        sPet() = default;
        sPet(int code, int e, uint32_t charged, uint32_t last)
            : itemCode(code), exp(e), coinCharged(charged), lastCoinCharge(last) {}
    };

    struct sInvenSlot {
        int count = 0;
    };

    struct sComboSystem {
        bool open = false;
        bool allClear = false;
        std::vector<int> lists[4];   // groups 2 to 5
    };

    struct sTimeLine_Reward {
        bool totalScoreOn = false;
        int updateCnt = 0;
        std::string totalScoreType;
        int totalScoreAmount = 0;
        bool levelupOn = false;
        std::string levelupType;
        int levelupAmount = 0;
        bool boastSendOn = false;
        int boastSendCount = 0;
        std::string boastSendType;
        int boastSendAmount = 0;
        bool rankingOn = false;
        std::string rankingType;
        int rankingAmount = 0;
        void reset() { *this = sTimeLine_Reward(); }
    };

    struct sTimeLine_BoastReceive {
        std::string rewardType;
        uint32_t rewardAmount = 0;
        void reset() { *this = sTimeLine_BoastReceive(); }
    };

    static const int kLifeChargeSeconds = 300;
    static const uint32_t kInviteGap = 604800;

    // --- construction ------------------------------------------------------------------
    cAccount();
    ~cAccount();
    cAccount(const cAccount&) = delete;
    cAccount& operator=(const cAccount&) = delete;

    // Resets the account for a new login; the title scene calls it each time it starts.
    void clear();
    // Drops the cached rank lists, the invite-list-loaded flag and the regular event controller.
    void destroy();

    // --- currencies and lives ----------------------------------------------------------
    uint32_t getCoin() const { return m_coin; }
    void setCoin(uint32_t value) { m_coin = value; }
    uint32_t getMilk() const { return m_milk; }
    void setMilk(uint32_t value) { m_milk = value; }
    std::string getMilkString() const;
    // A reply's coins ("coin") or rubies ("cash"), taken when readable. A reply that cannot say
    // what the balance became (`required`: the command always sends it, so a missing member
    // counts; otherwise only one present but unreadable does) leaves the balance shown and asks
    // for the balances again ("refresh").
    void takeCoin(const Json::Value& reply, bool required = true);
    void takeMilk(const Json::Value& reply, bool required = true);
    // The same from a member of another name ("userCoin", "lifesend_coin").
    void takeCoin(const Json::Value& reply, const char* key, bool required);
    void takeMilk(const Json::Value& reply, const char* key, bool required);
    // The answer of "refresh" itself: both balances taken when readable; one it cannot say is
    // logged and kept, never asked for again (that would only ask the same question).
    void onRefresh(const Json::Value& reply);
    // A reply of `command` that never came or cannot be read (cResponse::isLost): when that
    // command's reply carries the coins or rubies, what it charged or paid is unknown here, so
    // the balances are asked for again ("refresh"). Commands whose failure path sends the same
    // request again ("gameover") and "refresh" itself are left to that path.
    void onBalanceReplyLost(const std::string& command);
    static bool replyCarriesBalance(const std::string& command);

    uint32_t getBall() const { return m_ball; }
    std::string getBallString() const;
    uint32_t getLifeMax() const { return m_lifeMax; }
    uint32_t getLifTime() const { return m_lifeTime; }
    uint32_t getNextLifeCharge() const { return m_nextLifeCharge; }
    void setNextLifeCharge(uint32_t t) { m_nextLifeCharge = t; }
    void onLife(const Json::Value& reply);
    // Catches up the charge and writes the wait for the next life ("%d:%02d"); true when the
    // lives changed or no charge is pending (out then unchanged).
    bool getChargeTimeString(std::string& out);
    // Writes what is left of unlimited lives; true (end time cleared) when they are over.
    bool getLifeTimeString(std::string& out);
    // Hours and minutes left when unlimited lives end within a day; whether it wrote.
    bool getLifeTimeDetailString(std::string& out) const;
    bool isRemainLife() const;
    // Seconds until the pending charge; 0 when none is pending or it is due.
    uint32_t getChargeTimeSec() const;
    // Seconds until the lives are full (0 when full, or when unlimited lives have passed).
    uint32_t getBallMaxChargeTime() const;

    // --- local push alarms -------------------------------------------------------------
    void checkAlram();
    void checkAlramLock() { m_alarmLock = true; }
    void checkAlramUnLock() { m_alarmLock = false; }
    bool isAlramLock() const { return m_alarmLock; }
    sLocalpush& getLocalpush() { return m_localpush; }

    // --- session flags and texts -------------------------------------------------------
    bool IsLogin() const { return m_login; }
    void setLogin(bool flag) { m_login = flag; }
    void Setwithdraw_account(bool flag) { m_withdraw = flag; }
    bool Iswithdraw_account() const { return m_withdraw; }
    void setNewUser(bool flag) { m_newUser = flag; }
    bool isNewUser() const { return m_newUser; }
    bool isWeekFrist() const { return m_weekFirst; }
    bool isDayFirst() const { return m_dayFirst; }
    int isAddCharacter() const { return m_grantedCharacter; }
    bool isInviteNewUser() const { return m_invited; }
    bool isOkCashBag() const { return m_okCashBag; }
    bool isGuest() const { return m_guest; }
    void offGuest() { m_guest = false; }
    bool isMapping() const { return m_mapped; }
    // Linked from the start and never unlinked in play; tests reach the unlinked account.
    void setMapping(bool linked) { m_mapped = linked; }
    bool isReviewPopup();
    bool isReviewSent() const { return m_reviewSent; }
    void onEvent(const Json::Value& reply);
    const std::string& getAnno() const { return m_anno; }
    const std::string& getNotify() const { return m_anno2; }
    const std::string& getNoticeEventString() const { return m_noticeEvent; }
    void clearNoticeEventString() { m_noticeEvent.clear(); }
    const std::string& getNoticeFromGameServer() const { return m_noticeGameServer; }
    void clearNoticeFromGameServer() { m_noticeGameServer.clear(); }

    // --- login -------------------------------------------------------------------------
    void onLogin(const Json::Value& detail);

    // --- round start, round end and characters ----------------------------------------
    void onGameStart(const Json::Value& reply);
    void onGameOverPre(const Json::Value& reply, int gameType);
    void onGameOver(const Json::Value& reply, int gameType);
    void increateExp(const Json::Value& reply);
    void increaseGameStartCnt() { ++m_gameStartCnt; }
    int getGameStartCnt() const { return m_gameStartCnt; }
    void setGameKey(const std::string& key) { m_gameKey = key; }
    const std::string& getGameKey() const { return m_gameKey; }
    void setLogSerial(int n) { m_logSerial = n; }
    int getLogSerial() const { return m_logSerial; }
    int getTimeExtendCnt() const { return m_timeExtendCnt; }
    void addTimeExtendCnt() { ++m_timeExtendCnt; }
    int getExtendTime() const;
    int getStartZunk() const;
    int getShieldCount() const;
    static int GetItemCode(int rewardType);
    void setGameStartRetry(bool flag) { m_gameStartRetry = flag; }
    bool isGameStartRetry() const { return m_gameStartRetry; }
    bool isLockGame() const { return !m_new1Played && !m_new2Played; }
    bool isNew1Played() const { return m_new1Played; }
    bool isNew2Played() const { return m_new2Played; }
    void playNewGame(int gameType);
    void setNewGamePlayed(const Json::Value& reply);
    void SetBonusGameType(int kind) { m_bonusGameType = kind; }
    int GetBonuseGameType() const { return m_bonusGameType; }
    void setHiddenGameMode(bool flag) { m_hiddenGameMode = flag; }
    bool isHiddenGameMode() const { return m_hiddenGameMode; }

    sCharacter* getCharacter(uint32_t code);
    sCharacter* getCharacter();
    bool isHaveCharacter(uint32_t code) const;
    bool isWearCharacter(uint32_t code) const { return code == m_character; }
    void addCharacter(uint32_t code);
    void UpgradeCharacter(uint32_t oldCode, uint32_t newCode);
    void onSelectCharacter(const Json::Value& reply);
    uint32_t getCurrentCharacter(bool withCostume) const;
    uint32_t getSelectedCharacter() const { return m_character; }
    void setSelectedCharacter(uint32_t code) { m_character = code; }
    const std::list<sCharacter>& getCharacterList() const { return m_characters; }

    // --- social records ----------------------------------------------------------------
    uint32_t getUnreadMessage() const { return m_unreadMessages; }
    void setUnreadMessage(uint32_t n) { m_unreadMessages = n; }
    void onClickMessage() { m_inboxOpened = true; }
    bool isMessageNew() const { return !m_inboxOpened && m_unreadMessages > 0; }
    void addMessage(int kind, const std::string& text);
    const sLobbyMsg* front_LobbyMessage() const;
    void pop_LobbyMessage();
    void removeMessage(int kind);
    size_t getLobbyMessageCount() const { return m_lobbyMsgs.size(); }
    const std::deque<sLobbyMsg>& getLobbyMessages() const { return m_lobbyMsgs; }
    void onReciveByMessage(const Json::Value& reply);

    void setInviteList(const Json::Value& reply);
    void onInvite(const Json::Value& reply);
    void addInvite(const std::string& friendId);
    bool isInviteEnable(const std::string& friendId) const;
    // Writes the wait until the friend may be invited again into buffer (size bytes) and
    // returns buffer; meant for friends with a stored invite time.
    char* getInviteRemainTime(const std::string& friendId, char* buffer, size_t size) const;
    template <size_t N>
    char* getInviteRemainTime(const std::string& friendId, char (&buffer)[N]) const {
        return getInviteRemainTime(friendId, buffer, N);
    }
    static uint32_t getInviteGap() { return kInviteGap; }
    uint32_t getInvites() const { return m_invites; }
    bool isNewInvite() const { return m_newInvitation; }
    bool isUpdateInviteList() const { return !m_inviteListLoaded; }
    void onClickFriendInvite() { m_inviteButtonUsed = true; }
    bool isInviteUnActive() const { return m_inviteButtonUsed || m_invites >= 300; }
    void setInvietEvent(const Json::Value& reply);

    const sRank* getRankFromType(int gameType) const;
    uint32_t getRank(int gameType) const;
    uint32_t getScore(int gameType) const;
    int getScoreRank(int gameType) const;
    const std::vector<sRank>& getRankTable() const { return m_ranks; }
    void setRankList(int gameType, const Json::Value& list);
    bool isRankList(int gameType) const { return m_rankLists.count(gameType) != 0; }
    // Only after isRankList returned true; an empty list otherwise.
    const Json::Value& getRankList(int gameType) const;
    void clearRankList(int gameType) { m_rankLists.erase(gameType); }

    void SetTimeLineJson(const Json::Value& reply);
    void SetBoastReceiveJson(const Json::Value& reply);
    sTimeLine_Reward GetTimeLineReward() const { return m_timeLineReward; }
    sTimeLine_BoastReceive GetTimeLineReceive() const { return m_boastReceive; }
    void SetUpdateCnt(int n) { m_timeLineReward.updateCnt = n; }

    void setNewWakeup(const Json::Value& reply);
    bool isNewWakeup() const;
    void clearNewWakeup() { m_newWakeup.addCoin = 0; m_newWakeup.addCash = 0; }
    const sNewWakeup& getNewWakeup() const { return m_newWakeup; }
    void setWakeup2(const Json::Value& reply);
    const sWakeup2& GetWakeup2() const { return m_wakeup2; }
    void clearWakeup2() { m_wakeup2.addCoin = 0; m_wakeup2.addCash = 0; }
    bool GetWakeup2Time() const { return m_wakeup2.on; }

    const sWXFriendInvite& getWXFriendInvite() const { return m_wxFriendInvite; }
    const sWXAttendance& getWXAttendance() const { return m_wxAttendance; }
    sSleepAwake& getSleepAwake() { return m_sleepAwake; }
    bool isVip() const { return m_vip; }
    // The login's "invitation", "attend", "wakeup-event" and "vip_qq".
    void setEditionBoards(const Json::Value& reply);

    void setChampion(const Json::Value& reply);
    void setChampionMedal(const Json::Value& reply);
    void onRegisterChampion(const Json::Value& reply);
    sChampion& getChampion() { return m_champion; }
    // The finished tournament's prize page and message ("tour-result" of "login") and the
    // sponsor variant's ("tamblor-result"); the lobby clears a message once it is queued.
    const std::string& getChampionUrl() const { return m_championUrl; }
    const std::string& getTamblorUrl() const { return m_tamblorUrl; }
    const std::string& getChampionFinishMsg() const { return m_championFinishMsg; }
    const std::string& getTamblorFinishMsg() const { return m_tamblorFinishMsg; }
    void clearChampionFinishMsg() { m_championFinishMsg.clear(); }
    void clearTamblorFinishMsg() { m_tamblorFinishMsg.clear(); }
    bool isChampion() const { return m_champion.gameType != -1; }
    int getChampionGameType() const { return m_champion.gameType; }
    int getChampionPercentage() const { return m_champion.percentage; }
    int getChampionGameScore() const { return m_champion.score; }
    int getChampionCoin() const { return m_champion.bonusCoin; }
    bool IsChampionRegistFree() const;
    bool isChampionRegist(int gameType, int score) const;
    static int getMedal(int percent) { return sChampion::getMedal(percent); }

    void SetBirthdayTodayGameJson(const Json::Value& reply);
    bool IsBirthdayTodayGameTime() const;
    const sTodayGame& getTodayGame() const { return m_todayGame; }

    // --- purchases and offers ----------------------------------------------------------
    void onCoinBuy(const Json::Value& reply);
    void onMilkBuy(const Json::Value& reply);
    void onBallBuy(const Json::Value& reply);
    void onBallTimeBuy(const Json::Value& reply);
    void onCharacterBuy(const Json::Value& reply);
    void onLevelupBuy(const Json::Value& reply);
    void onMagicBuy(const Json::Value& reply);
    void onAddItem(const Json::Value& reply);
    void SetRouletteGachaResult(uint32_t coin, uint32_t cash);
    void onGachaOpen(const Json::Value& reply) { onReciveByMessage(reply); }

    void setSpecialPurchase(const Json::Value& reply);
    void setSpecialPackage(const Json::Value& reply);
    void setSpecialConnan(const Json::Value& reply);
    void setSpecialPurchaseNew(const Json::Value& reply);
    void clearSpecialPurchase();
    void clearSpecialPackage();
    void clearSpecialConnan();
    bool isSpecialPurchase() const;
    bool isSpecialPackage() const;
    bool isSpecialConnan() const;
    int getSpecialPurchaseSeq() const { return m_specialPurchase.seq; }
    int getSpecialPackageSeq() const { return m_specialPackage.seq; }
    int getSpecialConnanSeq() const { return m_specialConan.seq; }
    bool getSpecialPackagePurchased() const { return m_specialPackage.purchased; }
    const sSpecialPurchase* GetCurrentSpecialPurchaseNew() const;
    const std::vector<sSpecialPurchase>& getSpecialPurchaseNewList() const { return m_specialPurchaseNew; }
    bool isEventFirstBuy() const { return m_eventFirstBuy; }
    void SetEventFirstBuy(bool flag) { m_eventFirstBuy = flag; }
    bool isEventXmasPackage() const { return m_eventXmasPackage; }

    void setShopEvent(const Json::Value& reply);
    uint32_t getShopEventValue(int kind) const;
    uint32_t getShopEventCalcResult(int kind, uint32_t amount) const;
    uint32_t getShopEventEnddate() const { return m_shopEvent.enddate; }
    bool getShopEventPurchase() const { return m_shopEvent.buyer; }
    void setShopEventPurchase(bool flag) { m_shopEvent.buyer = flag; }
    const sShopEvent& getShopEvent() const { return m_shopEvent; }

    void setLoginEventCoin(const Json::Value& reply);
    void setLoginEventCoin(int value) { m_loginEventCoin = value; }
    int getLoginEventCoin() const { return m_loginEventCoin; }

    void setFreePlay(const Json::Value& reply);
    void setFreePlay(int game1, int game2) { m_freePlay1 = game1; m_freePlay2 = game2; }
    bool isFreePlay(int type) const;
    void setFreeGameTime(const Json::Value& reply);
    bool isFreeGameTime() const;
    bool isFreeGameTime(int type) const;
    bool isFreeGameIcon(int type) const;
    char* getFreeGameTimeString(char* buffer, size_t size) const;
    template <size_t N>
    char* getFreeGameTimeString(char (&buffer)[N]) const { return getFreeGameTimeString(buffer, N); }
    const sFreeGame& getFreeGame() const { return m_freeGame; }

    uint32_t getMagic(int index) const;
    uint32_t getMagicStep() const { return m_magic.magicstep; }
    uint32_t getMagicPrice() const { return m_magic.getPrice(); }
    void setMagicFree(const Json::Value& reply);
    void setMagicFree(bool flag) { m_magicFree = flag; }
    bool isMagicFree() const { return m_magicFree; }
    int getLineMagicItemCode() const { return m_magicItemCode; }

    static uint32_t getSuperItemPrice() { return 5; }
    bool isEnableBuySuperItem() const { return m_milk >= getSuperItemPrice(); }

    void clearItemEffectList() { m_itemEffects.clear(); }
    void addItemEffectList(int effect) { m_itemEffects.push_back(effect); }
    int getItemEffect(int effect) const;
    std::vector<int> getItemEffectList() const { return m_itemEffects; }
    void addCheckedItemlist(uint32_t code) { m_checkedItems.push_back(code); }
    void clearCheckedItemlist() { m_checkedItems.clear(); }
    const std::list<uint32_t>& getCheckedItemlist() const { return m_checkedItems; }

    bool getExtendedPopupCnt();
    void addExtendedPopupCnt() { ++m_extendedPopupCnt; }

    cRubySale& getRubySale() { return m_rubySale; }
    bool isRubySaleEvent() const { return m_rubySale.isEvent(); }
    bool isRubySaleNbu() const { return m_rubySale.isNbu(); }
    void setRubySale(const Json::Value& reply) { m_rubySale.set(reply); }
    void setRubySaleNbu(bool flag) { m_rubySale.setNbu(flag); }
    void SetGachaInfoJson(const Json::Value& reply);

    void setFreeExperienceCharacter(uint32_t code) { m_freeExpCharacter = code; }
    uint32_t getFreeExperienceCharacter() const { return m_freeExpCharacter; }
    const sBonus* getBonus(const std::string& name) const;
    bool isBonus(const std::string& name) const { return m_bonuses.count(name) != 0; }

    // --- missions and events -----------------------------------------------------------
    sMission& GetMission() { return m_mission; }
    // The daily score mission's reward was received.
    void rewardedTodayMission() { m_mission.todayState = 2; }
    void onMissionToday(const Json::Value& reply);
    void onMissionInvite(const Json::Value& reply);
    void updateWeeklyMissionState(const Json::Value& reply);
    void setTodayMission(int game, int score) { m_mission.todayGame = game; m_mission.todayTarget = score; }
    void clearTodayMission() { m_mission.todayState = 1; }
    void clearGameCntMission() { m_mission.playState = 1; }
    void assignGameCntMissionData(const Json::Value& dailyplay);
    void assignAllGameMissionData(const Json::Value& reply);
    void assignSixMissionData(const Json::Value&) {}
    // The message forms write into buf (size bytes) and return it.
    char* getTodayMissionClearMessage(char* buf, size_t size) const;
    char* getMissionGameCntMessage(char* buf, size_t size) const;
    char* getMissionAllGamePlayMessage(char* buf, size_t size) const;
    char* getMissionAttendedMessage(char* buf, size_t size) const;
    char* getMissionSixGamePlayMessage(char* buf, size_t size) const;
    void rewardedMissionState(const std::string& key, bool rewarded);
    int getMissionState(const std::string& key) const;
    bool isShowMissionPopup(bool force) const;

    void setRecom(const Json::Value& value);
    const sRecom& getRecom() const { return m_recom; }
    void clearRecom();
    void onRecomm(const Json::Value& reply);
    void setMissionRecommend(bool flag) { m_missionRecommend = flag; }
    bool isMissionRecommend() const { return m_missionRecommend; }
    bool isActiveQuelboMission() const { return m_mission.quelboEvent; }
    // The login's "zadive" {"stage1", "stage5", "stage10"}: the partner tile game's mission.
    void setZadiveMission(const Json::Value& reply);
    bool isActiveAniZadiveMission() const { return m_aniZadive; }
    // The WeChat attendance belongs to another edition: never in service here.
    bool isWXAttendanceService() const { return false; }

    void petMissionRewardInit(const Json::Value& reply);
    void petMissionInit(const Json::Value& reply);
    void setPetMissionState(int kind, const Json::Value& value);
    sPetMission getPetMissionState(int kind) const;
    sPetMission& GetPetMission(int kind);

    bool isAttendancePopup() const { return m_atEvent.popupDue; }
    bool getIsTodayAttendReward() const { return m_atEvent.rewardedToday; }
    int getAttendState() const { return m_atEvent.state; }
    sAtEvent getIsAttendanceEvent() const { return m_atEvent; }
    void setAttendancePurchaseNew(const Json::Value& reply);
    void setAttendanceEvent(const Json::Value& reply);
    // What a claim on the data-driven board leaves: the phase and both routes; a phase above
    // 69 finishes the week.
    void setAttendanceInfo(int phase, int route1, int route2);

    void setBingoEvent(const Json::Value& reply);
    sBingoEvent& getBingoEvent() { return m_bingo; }

    bool isRegularEvent() const { return m_regularEventOn; }
    bool isShowLoginRegularPopup() const { return m_regularPopupShown; }
    cRegularSpecialEventLayer* getRegularEvent() const { return m_regularEvent; }
    cPopupLayer* getRegularMissionPopup();
    cPopupLayer* getViewStuffe(const std::string& page, bool show);
    cPopupLayer* getRegularGuidePopup(int kind, int playCount);
    cPopupLayer* getRegularStorePopup();
    bool isRegularEventAllClear() const;
    bool isRegularListClosed() const;
    bool isRegularStuffClosed() const;
    int setRegularEventStuffReward(const Json::Value& reply);

    void setEveryRankMission(const Json::Value& value);
    const sEveryRankMission& getEveryRankMission() const { return m_everyRankMission; }

    void setDailyPoint(const Json::Value& reply);
    void setDailyPoint(uint32_t value) { m_dailyPoint = value; }
    void setDailyPointUsed(uint32_t value) { m_dailyPointUsed = value; }
    void setDailyPointMax(uint32_t value) { m_dailyPointMax = value; }
    void resetDailyPoint(bool refresh);
    uint32_t getDailyPoint() const { return m_dailyPoint; }
    uint32_t getDailyPointUsed() const { return m_dailyPointUsed; }
    uint32_t getDailyMaxPoint() const { return m_dailyPointMax; }
    bool getDailyPointRefresh() const { return m_dailyPointRefresh; }
    void setDailyPointRefresh(bool flag) { m_dailyPointRefresh = flag; }

    void setRecomGameCount(const Json::Value& value);
    int getRecomGameCount() const { return m_recomGameCount; }
    bool getIsSuccessRecomGame() const { return m_recomGameSuccess; }
    void setHitGameChange(const Json::Value& value);
    void setIncludeTotalScoreType(const Json::Value& reply);
    void clearIncludeTotalScoreType() { m_bestGames.clear(); }
    bool isInclueTotalScoreType(int gameType) const { return m_bestGames.count(gameType) != 0; }
    bool isFreeAllGameTime() const;

    // --- pets, care, combos, buffs and inventory --------------------------------------
    const std::map<uint32_t, sPet>& getPetInventory() const { return m_pets; }
    sPet* getPet(uint32_t serial);
    uint32_t getCurrentPetSerial() const { return m_currentPetSerial; }
    void setCurrentPetSerial(uint32_t serial) { m_currentPetSerial = serial; }
    int getCurrentPetId() const;
    void addPet(uint32_t serial, const sPet& pet);
    void erasePet(uint32_t serial);
    void setPetExp(uint32_t serial, int exp);
    void addRegisteredPet(int code) { m_petBook.insert(code); }
    bool isRegisteredPet(int code) const { return m_petBook.count(code) != 0; }
    void addNewPet(uint32_t serial) { m_newPets.push_back(serial); }
    void eraseNewPet() { m_newPets.clear(); }
    std::list<uint32_t> getNewPetList() const { return m_newPets; }
    bool isOpenPetInventory() const { return m_petListLoaded; }
    void setOpenPetInventory(bool flag) { m_petListLoaded = flag; }
    float GetPetAddTime() const { return m_petTimeBonus; }

    void onPet(const Json::Value& reply);
    void onPets(const Json::Value& reply);
    void onPetBasicInfo(const Json::Value& reply);
    uint32_t onPetgotchaBuy(const Json::Value& reply);
    void onPet_BuyFromPet(const Json::Value& reply);
    void onPet_Select(const Json::Value& reply);
    void onPet_GetCoin(const Json::Value& reply);
    void onPet_Levelup(const Json::Value& reply);
    void onPet_Sell(const Json::Value& reply);
    // The pet part of a "gameover" reply: when it has "pet", the pet's exp and its charge
    // ("coin_charged", "last_coin_charge" moved onto the device clock by the reply's "now"); then
    // the reply's pick-up period (cPetData::setRareEvent). Returns the serial of a pet that reached
    // a new level ("newlevel" above 0), for the level-up popup, else 0.
    uint32_t onPetGameOver(const Json::Value& reply);

    const sCareBonus& getCareBonus() const { return m_careBonus; }
    void getCareBonus(uint32_t& endTime, uint32_t& bonus) const;
    void setCareBonus(const Json::Value& reply);
    void setCareBonusLove(uint32_t value) { m_careBonus.love = value; }
    void setCareBonusTutorial(uint32_t value) { m_careBonus.tutorial = value; }
    void onCarePay(const Json::Value& reply);
    void onCareActExpReward(const Json::Value& reply);
    void setCareTodayMission(const Json::Value& reply);
    void setCareWeekMission(const Json::Value& reply);
    std::string getCareTodayActString(int act) const;
    char* getCareTodayTitleString(char* buf, size_t size) const;
    char* getCareTodayCompleteString(char* buf, size_t size) const;
    char* getCareWeekTitleString(char* buf, size_t size) const;
    char* getCareWeekCompleteString(char* buf, size_t size) const;
    cCARE& getCare() { return m_care; }

    bool getIsOpenComboSystem() const { return m_combo.open; }
    bool isCareComboAllClear() const { return m_combo.allClear; }
    void setIsCareComboAllClear(bool flag) { m_combo.allClear = flag; }
    void setComboInfo(const Json::Value& reply);
    // i is 0 to 3 (groups 2 to 5) and j below the list's size; other indexes give 0.
    int getSuccComboSize(int i) const;
    int getSuccComboIndex(int i, int j) const;
    void setSuccCombo(int i, int combo);

    void setBuffBonus(const Json::Value& value);
    uint32_t getBuffBonusEndTime(int i) const;
    uint32_t getBuffBonusValue(int i) const;
    int getBuffBonusCount() const;

    void setInventoryFromJson(const Json::Value& reply);
    sInvenSlot* getInvenSlot(uint32_t code);
    int getInventItemCount(uint32_t code) const;
    void setPlusInventItemCount(uint32_t code);
    const std::map<uint32_t, sInvenSlot>& getInventory() const { return m_inventory; }

private:
    // A mission-cleared text: UI text 290 wrapped around the inner text.
    std::string missionText(const std::string& inner) const;

    // --- members, in construction order ---
    sNewWakeup m_newWakeup;
    sWakeup2 m_wakeup2;
    sWXFriendInvite m_wxFriendInvite;
    sWXAttendance m_wxAttendance;
    sSleepAwake m_sleepAwake;
    bool m_vip = false;
    sBuffBonus m_buffs[3];
    sLocalpush m_localpush;
    int m_timeExtendCnt = 0;
    sBingoEvent m_bingo;
    sFreeGame m_freeGame;
    sTodayGame m_todayGame;
    sEveryRankMission m_everyRankMission;
    std::set<int> m_bestGames;
    uint32_t m_lifeTime = 0;
    uint32_t m_ball = 0;
    uint32_t m_lifeMax = 5;
    std::string m_anno;
    std::string m_anno2;
    bool m_weekFirst = false;
    bool m_dayFirst = false;
    uint32_t m_milk = 0;
    uint32_t m_nextLifeCharge = 0;
    uint32_t m_coin = 0;
    uint32_t m_character = 7;
    uint32_t m_freeExpCharacter = 0;
    uint32_t m_invites = 0;
    bool m_newInvitation = false;
    uint32_t m_unreadMessages = 0;
    bool m_reviewSent = false;
    sMagic m_magic;
    bool m_okCashBag = false;
    cRubySale m_rubySale;
    bool m_alarmLock = false;
    int m_extendedPopupCnt = 0;
    std::list<sCharacter> m_characters;
    std::map<std::string, sBonus> m_bonuses;
    std::vector<sRank> m_ranks;
    std::vector<int> m_itemEffects;
    bool m_newUser = false;
    int m_gameStartCnt = 0;
    bool m_login = false;
    bool m_withdraw = false;
    std::list<uint32_t> m_checkedItems;
    int m_grantedCharacter = 0;
    std::deque<sLobbyMsg> m_lobbyMsgs;
    std::string m_gameKey;
    sMission m_mission;
    bool m_aniZadive = false;
    sPetMission m_petMissions[3];
    sRecom m_recom;
    int m_freePlay1 = 0;
    int m_freePlay2 = 0;
    bool m_magicFree = false;
    uint32_t m_dailyPoint = 0;
    uint32_t m_dailyPointUsed = 0;
    uint32_t m_dailyPointMax = 0;
    bool m_dailyPointRefresh = false;
    std::map<std::string, uint32_t> m_inviteTimes;
    bool m_inviteListLoaded = false;
    std::map<int, Json::Value> m_rankLists;
    sSpecialPurchase m_specialPurchase;
    sSpecialPackage m_specialPackage;
    sSpecialPackage m_specialConan;
    std::vector<sSpecialPurchase> m_specialPurchaseNew;
    int m_loginEventCoin = 0;
    sCareBonus m_careBonus;
    bool m_guest = false;
    bool m_mapped = true;
    sChampion m_champion;
    std::string m_championUrl;
    std::string m_tamblorUrl;
    std::string m_championFinishMsg;
    std::string m_tamblorFinishMsg;
    bool m_gameStartRetry = false;
    bool m_invited = false;
    sShopEvent m_shopEvent;
    cCARE m_care;
    bool m_inviteButtonUsed = false;
    bool m_inboxOpened = false;
    sAtEvent m_atEvent;
    std::map<uint32_t, sPet> m_pets;
    uint32_t m_currentPetSerial = 0;
    std::list<uint32_t> m_newPets;
    std::set<int> m_petBook;
    bool m_new1Played = false;
    bool m_new2Played = false;
    int m_magicItemCode = 0;
    bool m_regularEventOn = false;
    bool m_regularPopupShown = false;
    bool m_recomGameSuccess = true;
    int m_recomGameCount = 0;
    cRegularSpecialEventLayer* m_regularEvent = nullptr;
    bool m_eventFirstBuy = false;
    bool m_eventXmasPackage = false;
    std::map<uint32_t, sInvenSlot> m_inventory;
    int m_bonusGameType = 0;
    bool m_missionRecommend = false;
    sComboSystem m_combo;
    float m_petTimeBonus = 0.0f;
    bool m_petListLoaded = false;
    sTimeLine_BoastReceive m_boastReceive;
    sTimeLine_Reward m_timeLineReward;
    bool m_hiddenGameMode = false;
    int m_logSerial = 0;
    std::string m_noticeGameServer;
    std::string m_noticeEvent;
};

extern cAccount g_Account;
