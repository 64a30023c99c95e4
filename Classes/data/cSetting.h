#pragma once
// The device settings: everything the game remembers on the device rather than on the game
// server, kept as one JSON object in "setting.json" in the storage root.
//
// The file is read once at launch (Load); the per-game counters are read again each time a game
// list is applied (LoadGamePlayData), and only from then on does Save write anything, so a launch
// never overwrites the file with a half-known state. Save replaces the file through a temporary
// sibling that is flushed and renamed over it, so a failed or interrupted write leaves the
// previous file whole. Reading never trusts the file: every member is type-checked before it is
// converted, a member of the wrong type counts as missing, and a file that is not a JSON object
// counts as unparsable.
//
// Three answers come from objects built elsewhere: which game types the current game list holds
// (the per-game members are written only for those), the account's mission states, and the pet
// data's tutorial popup count. Each is one function its owner installs (see "neighbours"); until
// then stand-ins answer.
#include "Classes/core/VUMPTime.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Json {
class Value;
}

// A not-again-today mark: a flag with the time it was set.
struct sTodayHide {
    bool flag = true;
    VUMPTime time;

    // Empty: flag true, time cleared.
    sTodayHide() = default;
    // With no text (null) the time is now; an empty text leaves it cleared; otherwise the
    // twelve-digit form is parsed.
    sTodayHide(bool on, const char* timeText);
};

// The device's record of one game. Only playCount and updateTime are stored in the file.
struct sGameInfo {
    unsigned int playCount = 0;
    bool showTutorialNext = false;
    VUMPTime updateTime;
    int updateState = 0;
};

// The per-game super-item offer state.
struct sSuperItem {
    int cnt = 0;           // rounds played since the last offer
    int singledestcnt = 0; // threshold of a normal round
    int multidestcnt = 0;  // threshold of a challenge round
    bool percent80 = false;
    bool weekfirstplay = false;
    bool todayfirst = false;

    // cnt 0, thresholds 3 or 4 and 2 or 3 (each base plus a random 0 or 1), flags false.
    void clear();
};

// The costume chosen for one character.
struct sCostumeData {
    int CharacterTitle = 0; // the character's item code
    int CostumeCount = 0;
    int CurrentCostume = 0;
};

class cSetting {
public:
    // Bytes received over the mobile network on one day.
    struct s3GDataUsage {
        unsigned int bytes = 0;
    };

    static const int kPatchOff = 4096;

    cSetting();
    ~cSetting();

    // --- lifecycle and storage ---
    void SetDefault();
    void Load();
    void LoadGamePlayData();
    // Writes the whole file now (durably, through a renamed temporary); nothing before
    // LoadGamePlayData has run. Returns whether the file was written (the game itself ignores
    // it). Pause and exit call it; it also settles a pending SaveLater.
    bool Save();
    // Asks for a Save at the end of the current frame: every change made during one frame is
    // written by one durable write, which the storage worker makes (the frame never waits on
    // the disk; Save and eng::StorageWorker::flush wait for it). The setters below use it.
    void SaveLater();
    bool isSavePending() const { return m_savePending.on; }
    // Writes every settings object with a pending SaveLater (the director's frame-end hook).
    static void SavePending();
    void SaveVersionInfo() {}
    static const char* getSettingFileName() { return "setting.json"; }
    bool isGamelistLoaded() const { return m_isGamelistLoaded; }

    // --- sound, speed, profile and shop flags ---
    bool IsBgm() const { return m_bgm; }
    void SetBgm(bool on);
    bool IsEffect() const { return m_effect; }
    void SetEffect(bool on) { m_effect = on; }
    int GetSpeed() const { return m_speed; }
    bool getPublicProfile() const { return m_publicProfile; }
    void setPublicProfile(bool on) { m_publicProfile = on; }
    bool isFirstShopVisit() const { return m_firstShopVisit; }
    void SetFirstShopVisit(bool on) { m_firstShopVisit = on; }
    bool isEventFirstBuy() const { return m_eventFirstBuy; }
    void SetEventFirstBuy(bool on) { m_eventFirstBuy = on; }
    bool isEventXmasPackage() const { return m_eventXmasPackage; }
    void SetEventXmasPackage(bool on) { m_eventXmasPackage = on; }
    int getTipIndex() const { return m_tipIndex; }
    bool isTip() const { return m_tipIndex < 4; }
    void increaseTip();
    bool isHideInviteNoticePopup() const { return m_hideInviteNoticePopup; }
    void saveHideInviteNoticePopup(bool on);
    bool IsCarePlayed() const { return m_carePlayed; }
    void setCarePlay();
    // i is 0..4; other indexes read a cleared time and are not stored.
    VUMPTime getActUpdateTime(int i) const;
    void setActUpdateTime(const VUMPTime& time, int i);
    void setEveryRankData(int rank, float percent);
    // Either pointer may be null.
    void getEveryRankData(int* rank, float* percent) const;
    // -1 when the character has no costume entry.
    int GetCurrentCostume(int characterTitle) const;
    void ChangeCostume(int characterTitle, int costumeCount);
    const std::vector<sCostumeData>& getCostumeList() const { return m_costumes; }
    bool IsPatchoff() const { return m_patchoff == kPatchOff; }
    void SetPatchSwitch(int value) { m_patchoff = value; }
    int GetPatchSwitch() const { return m_patchoff; }
    void setUpdateVersion(int major, int minor);
    void getUpdateVersion(int* major, int* minor) const;
    // Writes "%04d%02d%02d" (year, month, day) and a terminating zero: 9 bytes.
    void getDataUsageDayKey(const VUMPTime& time, char* buffer) const;
    std::map<std::string, s3GDataUsage>& getDataUsageList() { return m_dataUsage; }
    int getTotalPlayCount() const { return m_totalPlayCount; }

    // Fixed switches of this build.
    bool isNewUI() const { return true; }
    bool isNewUIKakaoStyle() const { return false; }
    bool IsItemBuyAll() const { return false; }
    bool isCheckTestTimeExtend() const { return false; }
    int GetTestTimeExtend() const { return 12; }

    // --- day-limited flags ---
    void SetTodayNoneCheckNotice(bool on);
    bool IsTodayNoneCheckNotice() const;
    void setNoTodayTitleBanner(bool on);
    bool IsNoTodayTitleBanner() const;
    bool isWriteTodayReveiw() const;
    void updateReviewTime();
    // Invitations sent today: 0 when the count belongs to an earlier day.
    unsigned int getTodayInvite() const;
    void increaseTodayInvite();

    // --- hide-today records (lobby popups by sequence number, and the client's own) ---
    // A null text stamps now; an empty text leaves an existing time (a new record: cleared).
    void setTodayHideData(int id, bool on, const char* timeText);
    const sTodayHide* getTodayHide(int id) const;
    bool isTodayHide(int id) const;
    void saveTodayHideTime(int id, bool on);
    void setTodayHideData_Client(int id, bool on, const char* timeText);
    const sTodayHide* getTodayHide_Client(int id) const;
    bool isTodayHide_Client(int id) const;
    void saveTodayHideTime_Client(int id, bool on);

    // --- monthly record ---
    void setTodayHideData_Monthly(bool on, const char* timeText);
    const sTodayHide& getTodayHide_Monthly() const { return m_monthly; }
    void saveTodayHideTime_Monthly(bool on);
    // True on the first check of each calendar day (and the first check ever).
    bool getToday_Monthly_Visible();

    // --- per-game records ---
    sGameInfo& getGameInfo(int type);
    bool IncreaseGameCount(int type);
    unsigned int getGamePlayCount(int type);
    bool isShowLobbyTutorial() const { return m_totalPlayCount < 2; }
    bool isShowTutorialWhenNextPlay(int type);
    void setHideTutorialWhenNextPlay(int type);
    bool checkTutorial(int type);
    void setGameUpdateTime(int type, const VUMPTime& time);
    VUMPTime getGameUpdateTime(int type);
    void setGameUpdateType(int type, int state);
    int getGameUpdateType(int type);
    bool checkUpdate(int type);

    // --- super items ---
    sSuperItem& getSuperItem(int type);
    void increaseSuperItemGameCnt(int type);
    void resetSuperItem(int type);
    void updateSuperItem(int type, bool percent80, bool weekfirstplay);
    void updateTodayFirst(bool dayfirst);
    bool isSuperItem(int type, bool challenge);
    void loadSuperItem(const Json::Value& json);
    void saveSuperItem(Json::Value& json) const;

    // --- mission marks ---
    static void getMissionList(std::vector<std::string>& names);
    void defaultMissionNewInfo();
    void loadMissionNewInfo(const Json::Value& json);
    void saveMissionNewInfo(Json::Value& json) const;
    void updateMissionNewInfo(bool weekfirst, bool dayfirst);
    void updateMissionNewInfo_(bool weekfirst, bool dayfirst);
    void newMissionNewInfo(const std::string& name);
    void checkMissionNewInfo(const std::string& name);
    void checkMissionNewInfo();
    bool isMissionNewInfo(const std::string& name) const;
    bool isMissionNewInfo() const;

    // --- offer sequences and saved flags ---
    bool isHidePurchaseSeq(int seq) const { return m_hidePurchaseSeqs.count(seq) != 0; }
    void addHidePurchaseSeq(int seq);
    void eraseHidePurchaseSeq(int seq);
    std::string getSpecialPurchaseSeqs() const;
    void setSpecialPurchaseSeqs(const std::string& text);
    void saveFlag(int id);
    bool isSavedFlag(int id) const { return m_saveFlags.count(id) != 0; }

    // --- costumes (the "costumedata" member) ---
    void loadCostumeData(const Json::Value& json);
    void saveCostumeData(Json::Value& json) const;

    // --- neighbours ---
    // The game types of the current game list, in list order. Stand-in until the game list
    // installs its own: every valid game type, 1 to 40.
    using GameListQuery = std::function<std::vector<int>()>;
    // The account's state of a mission (0 open, 1 cleared and not rewarded, 2 rewarded).
    // Stand-in: 0.
    using MissionStateQuery = std::function<int(const std::string& name)>;
    // The pet tutorial popup's show count, read and stored. Stand-in: a counter kept here.
    using PetTutorialCountGet = std::function<int()>;
    using PetTutorialCountSet = std::function<void(int)>;
    // An empty function puts the stand-in back.
    static void setGameListQuery(GameListQuery query);
    static void setMissionStateQuery(MissionStateQuery query);
    static void setPetTutorialCount(PetTutorialCountGet get, PetTutorialCountSet set);
    static std::vector<int> listedGameTypes();

private:
    bool loadFile(Json::Value& root) const;
    void dropPendingSave();
    // The file's tree as the state stands (it also settles the total play count); the same
    // from the game list and pet count asked beforehand (any thread, on a copy of its own); its
    // text (any thread), both at once, and the text's durable write (any thread).
    struct Snapshot;
    Json::Value settingsTree();
    void settleTotalPlayCount(const std::vector<int>& listed);
    Json::Value treeOf(const std::vector<int>& listed, int petTutorialCount) const;
    static std::string textOf(const Json::Value& root);
    std::string settingsText();
    static bool writeSettingsFile(const std::string& text);
    VUMPTime* actTime(int i);
    static bool isTodayTime(const VUMPTime& t);
    static VUMPTime now();

    bool m_isGamelistLoaded = false;
    // Whether this object waits in the frame-end list. Tied to the object's address, so a copy
    // starts without one and an assignment keeps the target's own.
    struct PendingMark {
        bool on = false;
        PendingMark() = default;
        PendingMark(const PendingMark&) {}
        PendingMark& operator=(const PendingMark&) { return *this; }
    } m_savePending;
    bool m_publicProfile = true;
    int m_speed = 2;
    bool m_todayNonCheckNotice = false;
    VUMPTime m_todayTime;
    VUMPTime m_writeReviewTime;
    bool m_noTodayTitleBanner = false;
    VUMPTime m_noTodayTitleBannerTime;
    int m_tipIndex = 0;
    int m_noUpdateMajor = 0;
    int m_noUpdateMinor = 0;
    int m_updateMajor = 0;
    int m_updateMinor = 0;
    VUMPTime m_todayInviteTime;
    unsigned int m_todayInviteCnt = 0;
    VUMPTime m_guestTime;
    int m_guestLife = 5;
    bool m_bgm = true;
    bool m_reciveBall = true;
    bool m_effect = true;
    bool m_kakaoNotice = true;
    unsigned int m_itemSelectTutoCnt = 0;
    VUMPTime m_todayLobbyEntryTime;
    int m_todayLobbyCnt = 0;
    int m_totalPlayCount = 0;
    std::map<int, sGameInfo> m_gameInfo;
    bool m_carePlayed = false;
    bool m_kittyShot = true;
    bool m_eulaAgree = false;
    std::set<int> m_specialPurchaseSeqs;
    std::set<int> m_hidePurchaseSeqs;
    VUMPTime m_actUpdateTime[5];
    std::map<int, sTodayHide> m_todayHide;
    std::map<int, sTodayHide> m_todayHideClient;
    sTodayHide m_monthly;
    bool m_firstShopVisit = true;
    bool m_eventXmasPackage = true;
    bool m_eventFirstBuy = true;
    int m_patchoff = 0;
    std::map<std::string, bool> m_missionNew;
    std::map<int, sSuperItem> m_superItems;
    std::set<int> m_saveFlags;
    std::map<std::string, s3GDataUsage> m_dataUsage;
    float m_everyRankPercent = -1.0f;
    int m_everyRankRank = 0;
    std::vector<sCostumeData> m_costumes;
    bool m_hideInviteNoticePopup = false;
};

// What a later-save hands the storage worker: the state as the frame left it and the
// neighbours' answers at that moment.
struct cSetting::Snapshot {
    cSetting settings;
    std::vector<int> listed;
    int petTutorialCount;
};

extern cSetting g_Setting;
