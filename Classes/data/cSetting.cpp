#include "Classes/data/cSetting.h"

#include "Classes/GameUI/cGameUpdateLayer.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cStringUtil.h"
#include "engine/director/Director.h"
#include "engine/base/StorageWorker.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <json/json.h>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <memory>
#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

// --- sections: file members, records, neighbours, lifecycle and storage, plain accessors,
// --- day flags, hide-today records, per-game records, super items, mission marks,
// --- offer sequences, costumes

// --- file members -----------------------------------------------------------------------
// jsoncpp throws when asked to convert a value to a type it cannot hold; every read below asks
// isConvertibleTo first, so a member of the wrong type reads as missing. Numbers, booleans and
// null convert among themselves the way the library converts them.
namespace {

// The object test comes first because jsoncpp's find throws on an array or a scalar. The result
// points into obj, so it must not outlive that tree; null means the key is missing.
const Json::Value* member(const Json::Value& obj, const char* key) {
    if (!obj.isObject()) return nullptr;
    return obj.find(key, key + std::strlen(key));
}

// Gives def for a missing member and for one that has no boolean reading: the number 2 reads as
// true, while the text "true" gives def.
bool readBool(const Json::Value& obj, const char* key, bool def) {
    const Json::Value* v = member(obj, key);
    if (!v || !v->isConvertibleTo(Json::booleanValue)) return def;
    double d = 0;   // a number is true when it is not zero
    return v->isBool() ? jr::boolOf(*v) : jr::toD(*v, d) && d != 0;
}

// A value that converts to int, as the library converts it (true counts 1).
int intValue(const Json::Value& v) { return v.isBool() ? (jr::boolOf(v) ? 1 : 0) : jr::intOf(v); }

int readInt(const Json::Value& obj, const char* key, int def) {
    const Json::Value* v = member(obj, key);
    return v && v->isConvertibleTo(Json::intValue) ? intValue(*v) : def;
}

// A negative or too large number does not convert to unsigned, so it gives def instead of wrapping
// round: a stored -1 with def 0 reads as 0.
unsigned int readUInt(const Json::Value& obj, const char* key, unsigned int def) {
    const Json::Value* v = member(obj, key);
    if (!v || !v->isConvertibleTo(Json::uintValue)) return def;
    return v->isBool() ? (jr::boolOf(*v) ? 1u : 0u) : jr::uintOf(*v);
}

float readFloat(const Json::Value& obj, const char* key, float def) {
    const Json::Value* v = member(obj, key);
    if (!v || !v->isConvertibleTo(Json::realValue)) return def;
    // The range test that follows is written as a negation so that a NaN, for which both
    // comparisons are false, also gives def.
    double d = jr::doubleOf(*v);
    // A double beyond the float range has no float value; treat it as missing.
    if (!(d >= -FLT_MAX && d <= FLT_MAX)) return def;
    return static_cast<float>(d);
}

// Only a JSON text is a text here: a number where a date is expected is not a date.
bool readText(const Json::Value& obj, const char* key, std::string& out) {
    const Json::Value* v = member(obj, key);
    if (!v || !v->isString()) return false;
    out = jr::textOf(*v);
    return true;
}

// def is turned into a std::string, so it must not be null. A member that holds an empty text
// returns that empty text, not def.
std::string textOr(const Json::Value& obj, const char* key, const char* def) {
    std::string out;
    return readText(obj, key, out) ? out : std::string(def);
}

// A missing or empty time member leaves the time unchanged.
void readTime(const Json::Value& obj, const char* key, VUMPTime& t) {
    std::string text;
    if (readText(obj, key, text)) t.Set(text.c_str());
}

// The integer elements of an array member; other elements (and a member that is not an array)
// give nothing.
std::vector<int> readIntArray(const Json::Value& obj, const char* key) {
    std::vector<int> out;
    const Json::Value* v = member(obj, key);
    if (!v || !v->isArray()) return out;
    for (Json::ArrayIndex i = 0; i < v->size(); ++i) {
        const Json::Value& e = (*v)[i];
        // Null converts to 0 in jsoncpp, so it is refused by name; otherwise a null element would
        // add the id 0. The array [3, null, "x", true] gives 3 and 1.
        if (e.isConvertibleTo(Json::intValue) && !e.isNull()) out.push_back(intValue(e));
    }
    return out;
}

std::string timeText(const VUMPTime& t) {
    // Get is given no size, so these 13 bytes have to hold its whole text with the terminating
    // zero.
    char buf[13];
    t.Get(buf);
    return buf;
}

// Builds the numbered member names used by both reading and writing: "gameCount%d" with 7 gives
// "gameCount7". The format must take exactly one int, and a result longer than 63 characters is
// cut.
std::string keyOf(const char* format, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

// An empty set becomes null, not an empty array. readIntArray returns nothing for a member that is
// not an array, so it reads back as empty all the same.
Json::Value intArrayOrNull(const std::set<int>& values) {
    if (values.empty()) return Json::Value(Json::nullValue);
    Json::Value arr(Json::arrayValue);
    for (int v : values) arr.append(v);
    return arr;
}

// These names are at once the member names in the file and the keys of m_missionNew.
// updateMissionNewInfo_ chooses marks by the "today_" and "week_" in them, so a name with neither
// is not raised by a new day or week.
const char* const kMissions[] = {"today_score", "today_gm_cnt", "week_attend",
                                 "week_sixgame", "today_care",   "week_care"};

// Game types run 0..40 for the per-game checks.
bool isCheckedGameType(int type) { return type >= 0 && type <= 40; }

} // namespace

// --- records ----------------------------------------------------------------------------

sTodayHide::sTodayHide(bool on, const char* timeText) : flag(on) {
    // Null asks for the current time. An empty text is not null: it goes to Set and leaves the
    // time as it was built, so a record loaded without a time is not stamped with the present.
    if (!timeText)
        time.SetCurrentTime();
    else
        time.Set(timeText);
}

// The remainder adds 0 or 1, so singledestcnt becomes 3 or 4 and multidestcnt 2 or 3. Both are
// drawn again at each reset, which keeps the play on which isSuperItem makes its next offer from
// being fixed.
void sSuperItem::clear() {
    cnt = 0;
    singledestcnt = 3 + static_cast<int>(eng::Random::lrand48() % 2);
    multidestcnt = 2 + static_cast<int>(eng::Random::lrand48() % 2);
    percent80 = false;
    weekfirstplay = false;
    todayfirst = false;
}

// --- neighbours -------------------------------------------------------------------------

namespace {
// Held in function statics: the owners install their answers from their own constructors,
// which may run before this file's globals would be initialised.
struct Links {
    cSetting::GameListQuery gameList;
    cSetting::MissionStateQuery missionState;
    cSetting::PetTutorialCountGet petCountGet;
    cSetting::PetTutorialCountSet petCountSet;
    // Holds the count while no owner is installed. It is not handed over when setPetTutorialCount
    // is called later, so the owner has to be installed before Load to receive the count from the
    // file.
    int petCountStandIn = 0;
};

Links& links() {
    static Links l;
    return l;
}

// Without a query the state is 0, which leaves the marks alone: updateMissionNewInfo_ lowers a
// mark only for state 1.
int missionState(const std::string& name) {
    return links().missionState ? links().missionState(name) : 0;
}
int petCount() { return links().petCountGet ? links().petCountGet() : links().petCountStandIn; }
void storePetCount(int n) {
    if (links().petCountSet)
        links().petCountSet(n);
    else
        links().petCountStandIn = n;
}
} // namespace

void cSetting::setGameListQuery(GameListQuery query) { links().gameList = std::move(query); }
void cSetting::setMissionStateQuery(MissionStateQuery query) { links().missionState = std::move(query); }
// The getter and the setter are tested separately, so install both or neither. With a setter
// alone, writes would go to the owner while reads still came from petCountStandIn.
void cSetting::setPetTutorialCount(PetTutorialCountGet get, PetTutorialCountSet set) {
    links().petCountGet = std::move(get);
    links().petCountSet = std::move(set);
}

std::vector<int> cSetting::listedGameTypes() {
    if (links().gameList) return links().gameList();
    std::vector<int> all;
    for (int t = 1; t <= 40; ++t) all.push_back(t);
    return all;
}

// --- lifecycle and storage --------------------------------------------------------------

namespace {
// Settings objects with a change not yet written; the frame-end hook writes each once. Never
// destroyed: the process-wide settings object outlives every function-local static and takes
// itself off this list in its own destructor at exit.
std::vector<cSetting*>& pendingSaves() {
    static std::vector<cSetting*>* pending = new std::vector<cSetting*>();
    return *pending;
}
} // namespace

cSetting::cSetting() { SetDefault(); }

cSetting::~cSetting() { dropPendingSave(); }

// Leaves no pointer to this object in the pending list, which matters in the destructor because
// SavePending would follow it. When nothing is queued the flag ends the call before the list is
// touched.
void cSetting::dropPendingSave() {
    if (!m_savePending.on) return;
    m_savePending.on = false;
    auto& pending = pendingSaves();
    pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
}

// Call this on the frame thread: the pending list has no lock.
void cSetting::SaveLater() {
    // Before the game list is known nothing is written; Save says so in the log.
    if (!m_isGamelistLoaded) {
        Save();
        return;
    }
    // The first call in a frame queues the object and later ones stop here, so three setters
    // called in one frame cost one write. The write holds the state at the frame's end, not the
    // state at the first call.
    if (m_savePending.on) return;
    m_savePending.on = true;
    pendingSaves().push_back(this);
    eng::Director::getInstance()->addFrameEndHook(&cSetting::SavePending);
}

void cSetting::SavePending() {
    // The frame's changes are written by the storage worker: the tree is taken here, from the
    // state as the frame left it, and the worker turns it into text and writes whole files in
    // order, so the frame never waits on the disk nor on the writer, and a kill leaves the
    // previous or the new file, never a part.
    std::vector<cSetting*> pending;
    // Taking the whole list first means that a SaveLater made during the loop goes into the
    // emptied list and waits for the next round, instead of changing the vector being walked.
    pending.swap(pendingSaves());
    for (cSetting* s : pending) {
        // Must be cleared before the copy is taken. A copy with the flag set would, when destroyed
        // on the worker, reach into the pending list from that thread; and an object whose flag
        // stayed on would never be queued again by SaveLater.
        s->m_savePending.on = false;
        if (!s->m_isGamelistLoaded) continue;
        // The neighbours are asked here, on the frame thread; the tree is made from a copy of
        // the state on the worker (a tree of a few hundred members is a quarter of a busy frame).
        std::vector<int> listed = listedGameTypes();
        // Done on the live object, so its own total is brought up to date too. treeOf is const and
        // works on the copy, so it could not do this.
        s->settleTotalPlayCount(listed);
        auto snapshot = std::make_shared<const Snapshot>(Snapshot{*s, std::move(listed), petCount()});
        eng::StorageWorker::get().post([snapshot] {
            writeSettingsFile(textOf(snapshot->settings.treeOf(snapshot->listed, snapshot->petTutorialCount)));
        });
    }
}

// Resets the plain options and counters only; hide-today records, per-game records, super items,
// mission marks and costumes keep their content. Load repeats these defaults beside the members it
// reads, so a changed default has to be changed in both places.
void cSetting::SetDefault() {
    m_publicProfile = true;
    m_speed = 2;
    m_todayNonCheckNotice = false;
    m_noTodayTitleBanner = false;
    m_bgm = true;
    m_effect = true;
    m_reciveBall = true;
    m_kakaoNotice = true;
    m_kittyShot = true;
    m_eulaAgree = false;
    m_itemSelectTutoCnt = 0;
    m_totalPlayCount = 0;
    m_noUpdateMajor = 0;
    m_noUpdateMinor = 0;
    m_updateMajor = 0;
    m_updateMinor = 0;
    m_todayInviteCnt = 0;
    m_guestLife = 5;
    m_hidePurchaseSeqs.clear();
    m_tipIndex = 0;
    m_firstShopVisit = true;
    m_eventXmasPackage = true;
    m_eventFirstBuy = true;
    m_everyRankPercent = -1.0f;
    m_everyRankRank = 0;
    m_hideInviteNoticePopup = false;
}

// Reads and parses the file. False when it is missing, unreadable, not JSON or not an object.
bool cSetting::loadFile(Json::Value& root) const {
    if (!cFileUtil::IsExistStorePath(getSettingFileName())) return false;
    std::string path;
    cFileUtil::AppendStorePath(getSettingFileName(), path);
    unsigned long size = 0;
    // The unique_ptr takes over the buffer, so it is released with delete[] on every return below.
    std::unique_ptr<unsigned char[]> data(eng::FileUtils::getInstance()->getFileData(path.c_str(), "rb", &size));
    if (!data) return false;
    Json::Value parsed;
    bool ok = eng::parseJsonLogged(reinterpret_cast<const char*>(data.get()), size, parsed, getSettingFileName());
    if (!ok || !parsed.isObject()) {
        eng::log("cSetting: %s is not a settings object; using the defaults", getSettingFileName());
        return false;
    }
    // The caller's root is replaced only after a good parse. Load depends on this: after a failure
    // its root is still the empty object it passed in.
    root.swap(parsed);
    return true;
}

// Reads all but the per-game counts and times, which need the game list and are left to
// LoadGamePlayData. Members are looked up one by one, so a file lacking some of them, or holding
// one of the wrong type, still gives the rest.
void cSetting::Load() {
    Json::Value root(Json::objectValue);
    bool loaded = loadFile(root);
    if (loaded) {
        m_speed = readInt(root, "speed", 2);
        m_todayNonCheckNotice = readBool(root, "todayNonCheckNotice", false);
        m_bgm = readBool(root, "bgm", true);
        m_reciveBall = readBool(root, "reciveBall", true);
        m_effect = readBool(root, "effect", true);
        m_kakaoNotice = readBool(root, "kakaoNotice", true);
        readTime(root, "todayTime", m_todayTime);
        readTime(root, "writeReviewTime", m_writeReviewTime);
        m_itemSelectTutoCnt = readUInt(root, "itemSelectTutoCnt", 0);
        m_kittyShot = readBool(root, "isKittyShot", true);
        m_eulaAgree = readBool(root, "isEulaAgree", false);
        readTime(root, "todayInviteTime", m_todayInviteTime);
        m_todayInviteCnt = readUInt(root, "todayInviteCnt", 0);
        m_noTodayTitleBanner = readBool(root, "noTodayTitleBanner", false);
        readTime(root, "noTodayTileBannerTime", m_noTodayTitleBannerTime);
        setSpecialPurchaseSeqs(textOr(root, "specialPurchaseSeqs", ""));
        readTime(root, "guestTime", m_guestTime);
        m_guestLife = readInt(root, "guestLife", 5);
        readTime(root, "TodayLobbyEntryTime", m_todayLobbyEntryTime);
        m_todayLobbyCnt = readInt(root, "TodayLobbyCnt", 0);
        m_noUpdateMajor = readInt(root, "noUpdateThisMajorVersion", 0);
        m_noUpdateMinor = readInt(root, "noUpdateThisMinorVersion", 0);
        m_eventXmasPackage = readBool(root, "m_bEventXmasPackageBuy", true);
        // The default is the field's present value, so a file without this member leaves
        // m_patchoff alone.
        m_patchoff = readInt(root, "patchoff", m_patchoff);
        m_tipIndex = readInt(root, "tipIndex", 0);
        for (int seq : readIntArray(root, "hidePurchaseSeqs")) m_hidePurchaseSeqs.insert(seq);
        m_carePlayed = readBool(root, "careplay", false);
        for (int i = 0; i < 5; ++i) readTime(root, keyOf("ActUpdateTime%d", i).c_str(), m_actUpdateTime[i]);

        // The array lists the ids, and the data of each id sits in members of the root named after
        // it: id 12 reads todayHide_12 and todayHideTime_12. The map is emptied first so that
        // records absent from the file do not survive a second Load.
        m_todayHide.clear();
        for (int id : readIntArray(root, "todayHideArray")) {
            std::string time = textOr(root, keyOf("todayHideTime_%d", id).c_str(), "");
            setTodayHideData(id, readBool(root, keyOf("todayHide_%d", id).c_str(), false), time.c_str());
        }
        m_todayHideClient.clear();
        for (int id : readIntArray(root, "todayDontLookArray")) {
            std::string time = textOr(root, keyOf("todayDontLookT_%d", id).c_str(), "");
            setTodayHideData_Client(id, readBool(root, keyOf("todayDontLook_%d", id).c_str(), false),
                                    time.c_str());
        }
        // The time has to be cleared first, because an empty text leaves it unchanged: without
        // this, a file lacking the member would keep the time held before Load.
        m_monthly.flag = false;
        m_monthly.time.Clear();
        std::string monthlyTime = textOr(root, "todayDontLookArray_MonthlyT_", "");
        setTodayHideData_Monthly(readBool(root, "todayDontLookArray_Monthly_", true), monthlyTime.c_str());
        storePetCount(readInt(root, "pettutorialpopup", 0));
        m_everyRankPercent = readFloat(root, "EveryRankPercent", -1.0f);
        // Read as unsigned; a rank the stored integer cannot hold counts as missing.
        unsigned int rank = readUInt(root, "EveryRankRank", 0);
        m_everyRankRank = rank > static_cast<unsigned int>(INT_MAX) ? 0 : static_cast<int>(rank);
        m_saveFlags.clear();
        for (int id : readIntArray(root, "saveFlags")) m_saveFlags.insert(id);
        m_hideInviteNoticePopup = readBool(root, "HideInviteNoticePopup", false);
    }
    // After a failed parse these see an empty object: marks stay true, nothing else is added.
    loadMissionNewInfo(root);
    loadSuperItem(root);
    loadCostumeData(root);
    // With no usable file the marks are all raised and a first file is attempted. Save writes it
    // only if the game list is already loaded; otherwise it logs and returns false, and the file
    // comes with a later save.
    if (!loaded) {
        defaultMissionNewInfo();
        Save();
    }
}

// Call after Load and once the game list can be asked. Opening the gate earlier would let any
// SaveLater write default values over settings not yet read.
void cSetting::LoadGamePlayData() {
    Json::Value root;
    if (loadFile(root)) {
        long long total = 0;
        for (int type : listedGameTypes()) {
            sGameInfo& info = getGameInfo(type);
            info.playCount = readUInt(root, keyOf("gameCount%d", type).c_str(), 0);
            total += info.playCount;
            readTime(root, keyOf("gameUpdateTime%d", type).c_str(), info.updateTime);
        }
        m_totalPlayCount = total > INT_MAX ? INT_MAX : static_cast<int>(total);
    }
    eng::log("isGamelistLoaded = true");
    // Opened even when there was no file to read; otherwise a new player's settings could never be
    // written for the first time.
    m_isGamelistLoaded = true;
}

// False means that this call wrote nothing, either because the gate is closed or because the write
// failed. The values stay in memory, so a later save can still store them.
bool cSetting::Save() {
    // This write already holds everything a queued one would, so the queued one is dropped to
    // avoid writing the same state again at the frame's end.
    dropPendingSave();
    if (!m_isGamelistLoaded) {
        eng::log("isGamelistLoaded == false");
        return false;
    }
    // The pause and exit path writes at once: every write queued before lands first, so this
    // one is the last word.
    eng::StorageWorker::get().flush();
    return writeSettingsFile(settingsText());
}

// Runs on the storage worker for SavePending and on the caller's thread for Save, so it works from
// the given text alone and touches no settings object. The flush in Save lets queued writes finish
// before the direct one begins.
bool cSetting::writeSettingsFile(const std::string& text) {
    std::string path;
    cFileUtil::AppendStorePath(getSettingFileName(), path);
    // Written beside the old file and renamed over it: a failure leaves the old file whole.
    if (!eng::FileUtils::getInstance()->writeFile(path, text)) {
        eng::log("cSetting: %s not saved; the previous file is kept", getSettingFileName());
        return false;
    }
    return true;
}

std::string cSetting::settingsText() { return textOf(settingsTree()); }

// The direct route for Save: it asks the neighbours and builds the tree in one go, where
// SavePending splits the same steps between the frame thread and the worker.
Json::Value cSetting::settingsTree() {
    std::vector<int> listed = listedGameTypes();
    settleTotalPlayCount(listed);
    return treeOf(listed, petCount());
}

// Counts only the listed types; plays of a type off the list stay in its record but not in the
// total. The sum is kept in 64 bits and capped at INT_MAX, since the counts are unsigned and
// together could pass what an int holds.
void cSetting::settleTotalPlayCount(const std::vector<int>& listed) {
    long long total = 0;
    for (int type : listed) total += getGameInfo(type).playCount;
    m_totalPlayCount = total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

// Takes the game list and the pet count as arguments so that it can run on the worker without
// calling a neighbour. The tree starts empty, so a member not set here is gone from the file after
// a save, and each key must match the one its reader uses, odd spelling included.
Json::Value cSetting::treeOf(const std::vector<int>& listed, int petTutorialCount) const {
    Json::Value root(Json::objectValue);
    root["speed"] = m_speed;
    root["todayNonCheckNotice"] = m_todayNonCheckNotice;
    root["bgm"] = m_bgm;
    root["reciveBall"] = m_reciveBall;
    root["effect"] = m_effect;
    root["kakaoNotice"] = m_kakaoNotice;
    root["todayTime"] = timeText(m_todayTime);
    root["writeReviewTime"] = timeText(m_writeReviewTime);
    root["itemSelectTutoCnt"] = m_itemSelectTutoCnt;
    root["isKittyShot"] = m_kittyShot;
    root["isEulaAgree"] = m_eulaAgree;
    root["todayInviteTime"] = timeText(m_todayInviteTime);
    root["todayInviteCnt"] = m_todayInviteCnt;
    root["noTodayTitleBanner"] = m_noTodayTitleBanner;
    root["noTodayTileBannerTime"] = timeText(m_noTodayTitleBannerTime);
    root["specialPurchaseSeqs"] = cStringUtil::toString(m_specialPurchaseSeqs);
    root["guestTime"] = timeText(m_guestTime);
    root["guestLife"] = m_guestLife;
    root["TodayLobbyEntryTime"] = timeText(m_todayLobbyEntryTime);
    root["TodayLobbyCnt"] = m_todayLobbyCnt;
    root["noUpdateThisMajorVersion"] = m_noUpdateMajor;
    root["noUpdateThisMinorVersion"] = m_noUpdateMinor;
    root["m_bEventXmasPackageBuy"] = m_eventXmasPackage;
    root["tipIndex"] = m_tipIndex;
    if (!m_todayHide.empty()) {
        // The reference stays valid while more members are added to root, because jsoncpp keeps an
        // object's members in a std::map, whose nodes do not move.
        Json::Value& ids = root["todayHideArray"] = Json::Value(Json::arrayValue);
        for (const auto& [id, rec] : m_todayHide) {
            ids.append(id);
            root[keyOf("todayHide_%d", id)] = rec.flag;
            root[keyOf("todayHideTime_%d", id)] = timeText(rec.time);
        }
    }
    if (!m_saveFlags.empty()) root["saveFlags"] = intArrayOrNull(m_saveFlags);
    // A const method cannot let the map create a record, so a listed type without one is written
    // from this blank record.
    static const sGameInfo unplayed;
    for (int type : listed) {
        auto found = m_gameInfo.find(type);
        const sGameInfo& info = found != m_gameInfo.end() ? found->second : unplayed;
        root[keyOf("gameCount%d", type)] = info.playCount;
        root[keyOf("gameUpdateTime%d", type)] = timeText(info.updateTime);
    }
    root["careplay"] = m_carePlayed;
    root["hidePurchaseSeqs"] = intArrayOrNull(m_hidePurchaseSeqs);
    for (int i = 0; i < 5; ++i) root[keyOf("ActUpdateTime%d", i)] = timeText(m_actUpdateTime[i]);
    if (!m_todayHideClient.empty()) {
        Json::Value& ids = root["todayDontLookArray"] = Json::Value(Json::arrayValue);
        for (const auto& [id, rec] : m_todayHideClient) {
            ids.append(id);
            root[keyOf("todayDontLook_%d", id)] = rec.flag;
            root[keyOf("todayDontLookT_%d", id)] = timeText(rec.time);
        }
    }
    root["todayDontLookArray_Monthly_"] = m_monthly.flag;
    root["todayDontLookArray_MonthlyT_"] = timeText(m_monthly.time);
    saveMissionNewInfo(root);
    saveSuperItem(root);
    root["pettutorialpopup"] = petTutorialCount;
    root["EveryRankPercent"] = static_cast<double>(m_everyRankPercent);
    root["EveryRankRank"] = m_everyRankRank;
    saveCostumeData(root);
    root["HideInviteNoticePopup"] = m_hideInviteNoticePopup;
    return root;
}

std::string cSetting::textOf(const Json::Value& root) {
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
    // The file's layout is the styled writer's; keep it for files written by earlier builds.
    Json::StyledWriter writer;
    std::string text = writer.write(root);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

    return text;
}

// --- plain accessors --------------------------------------------------------------------

void cSetting::SetBgm(bool on) {
    m_bgm = on;
    SaveLater();
}

void cSetting::increaseTip() {
    // Stops at the top value, since overflowing a signed int is undefined.
    if (m_tipIndex < INT_MAX) ++m_tipIndex;
    SaveLater();
}

void cSetting::saveHideInviteNoticePopup(bool on) {
    m_hideInviteNoticePopup = on;
    SaveLater();
}

void cSetting::setCarePlay() {
    // Only the first call changes anything, so repeated calls queue no further writes.
    if (m_carePlayed) return;
    m_carePlayed = true;
    SaveLater();
}

// Valid indexes are 0 to 4, matching the five ActUpdateTime members in the file. For others this
// gives null and setActUpdateTime does nothing, while getActUpdateTime returns a default time.
VUMPTime* cSetting::actTime(int i) { return i >= 0 && i < 5 ? &m_actUpdateTime[i] : nullptr; }

VUMPTime cSetting::getActUpdateTime(int i) const {
    return i >= 0 && i < 5 ? m_actUpdateTime[i] : VUMPTime();
}

void cSetting::setActUpdateTime(const VUMPTime& time, int i) {
    VUMPTime* t = actTime(i);
    if (!t) return;
    *t = time;
    SaveLater();
}

void cSetting::setEveryRankData(int rank, float percent) {
    m_everyRankRank = rank;
    m_everyRankPercent = percent;
    SaveLater();
}

// Either pointer may be null when the caller wants only the other value.
void cSetting::getEveryRankData(int* rank, float* percent) const {
    if (rank) *rank = m_everyRankRank;
    if (percent) *percent = m_everyRankPercent;
}

void cSetting::setUpdateVersion(int major, int minor) {
    m_updateMajor = major;
    m_updateMinor = minor;
    SaveLater();
}

void cSetting::getUpdateVersion(int* major, int* minor) const {
    if (major) *major = m_updateMajor;
    if (minor) *minor = m_updateMinor;
}

void cSetting::getDataUsageDayKey(const VUMPTime& time, char* buffer) const {
    // Eight digits and the terminating zero, so the caller's buffer needs at least 9 bytes. Year
    // 2001, month 2, day 3 gives 20010203; the zero padding makes the keys sort by date.
    std::snprintf(buffer, 9, "%04d%02d%02d", time.getYear(), time.getMonth(), time.getDay());
}

// --- day flags --------------------------------------------------------------------------

VUMPTime cSetting::now() {
    VUMPTime t;
    t.SetCurrentTime();
    return t;
}

// The day flags lapse by this comparison alone. Nothing resets them when the date changes: the
// stored flag stays true and simply stops counting because its time is no longer today's.
bool cSetting::isTodayTime(const VUMPTime& t) { return t.IsEqqualDay(now()); }

void cSetting::SetTodayNoneCheckNotice(bool on) {
    m_todayNonCheckNotice = on;
    m_todayTime = now();
    SaveLater();
}

bool cSetting::IsTodayNoneCheckNotice() const { return m_todayNonCheckNotice && isTodayTime(m_todayTime); }

void cSetting::setNoTodayTitleBanner(bool on) {
    m_noTodayTitleBanner = on;
    m_noTodayTitleBannerTime = now();
    SaveLater();
}

bool cSetting::IsNoTodayTitleBanner() const {
    return m_noTodayTitleBanner && isTodayTime(m_noTodayTitleBannerTime);
}

bool cSetting::isWriteTodayReveiw() const { return isTodayTime(m_writeReviewTime); }

void cSetting::updateReviewTime() {
    m_writeReviewTime = now();
    SaveLater();
}

// A count from another day reads as 0 but stays stored until the next increase replaces it.
unsigned int cSetting::getTodayInvite() const { return isTodayTime(m_todayInviteTime) ? m_todayInviteCnt : 0; }

void cSetting::increaseTodayInvite() {
    // With 3 invites stored from yesterday, the first call today sets the count to 1 and stamps
    // today, and the second makes it 2. The stamp must change together with the count, or the old
    // number would be counted as today's.
    if (isTodayTime(m_todayInviteTime)) {
        ++m_todayInviteCnt;
    } else {
        m_todayInviteCnt = 1;
        m_todayInviteTime = now();
    }
    SaveLater();
}

// --- hide-today records -----------------------------------------------------------------

namespace {
// Keeps one record per id; a repeated id overwrites the flag of the record it has. With null the
// time becomes now, and with an empty text an existing record keeps its time.
void setHide(std::map<int, sTodayHide>& records, int id, bool on, const char* timeText) {
    auto it = records.find(id);
    if (it == records.end()) {
        records.emplace(id, sTodayHide(on, timeText));
        return;
    }
    if (!timeText)
        it->second.time.SetCurrentTime();
    else
        it->second.time.Set(timeText);
    it->second.flag = on;
}

// The pointer stays valid while other ids are added, since std::map does not move its nodes, but
// not past the clear that Load does.
const sTodayHide* findHide(const std::map<int, sTodayHide>& records, int id) {
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
}
} // namespace

void cSetting::setTodayHideData(int id, bool on, const char* timeText) { setHide(m_todayHide, id, on, timeText); }

const sTodayHide* cSetting::getTodayHide(int id) const { return findHide(m_todayHide, id); }

bool cSetting::isTodayHide(int id) const {
    const sTodayHide* r = getTodayHide(id);
    return r && r->flag && isTodayTime(r->time);
}

// Stamps the present time and queues a save. setTodayHideData alone does not save, so that Load
// can use it without queueing a write for each record it reads.
void cSetting::saveTodayHideTime(int id, bool on) {
    setTodayHideData(id, on, nullptr);
    SaveLater();
}

// A second set of records with its own map and its own file members, so id 5 here and id 5 in
// m_todayHide have nothing to do with each other.
void cSetting::setTodayHideData_Client(int id, bool on, const char* timeText) {
    setHide(m_todayHideClient, id, on, timeText);
}

const sTodayHide* cSetting::getTodayHide_Client(int id) const { return findHide(m_todayHideClient, id); }

bool cSetting::isTodayHide_Client(int id) const {
    const sTodayHide* r = getTodayHide_Client(id);
    return r && r->flag && isTodayTime(r->time);
}

void cSetting::saveTodayHideTime_Client(int id, bool on) {
    setTodayHideData_Client(id, on, nullptr);
    SaveLater();
}

// --- monthly record ---------------------------------------------------------------------

void cSetting::setTodayHideData_Monthly(bool on, const char* timeText) {
    if (!timeText)
        m_monthly.time.SetCurrentTime();
    else
        m_monthly.time.Set(timeText);
    m_monthly.flag = on;
}

void cSetting::saveTodayHideTime_Monthly(bool on) {
    m_monthly.flag = on;
    m_monthly.time = now();
    SaveLater();
}

// A call is not a plain query: it changes the record and queues a save. The first call ever
// returns true, further calls on the same day return false, and the first call on a later day
// returns true again. So ask once and keep the answer.
bool cSetting::getToday_Monthly_Visible() {
    const VUMPTime& t = m_monthly.time;
    if (t.getValue() == 0) {
        saveTodayHideTime_Monthly(false);
        return true;
    }
    VUMPTime today = now();
    // Year decides first, then month, then day, so the last day of January counts as earlier than
    // the first of February although 31 is more than 1. A stamp later than today, as after the
    // clock was set back, is not earlier and gives false.
    bool earlier = t.getYear() != today.getYear()     ? t.getYear() < today.getYear()
                   : t.getMonth() != today.getMonth() ? t.getMonth() < today.getMonth()
                                                      : t.getDay() < today.getDay();
    if (earlier) {
        saveTodayHideTime_Monthly(true);
        return true;
    }
    m_monthly.flag = false;
    SaveLater();
    return false;
}

// --- per-game records -------------------------------------------------------------------

sGameInfo& cSetting::getGameInfo(int type) { return m_gameInfo[type]; }

// Returns true for a game's first two plays: the count going from 0 to 1 and from 1 to 2 gives
// true, and 3 gives false. A type outside 0 to 40 is not counted.
bool cSetting::IncreaseGameCount(int type) {
    if (!isCheckedGameType(type)) return false;
    sGameInfo& info = getGameInfo(type);
    ++info.playCount;
    unsigned int count = info.playCount;
    // The total is counted over the game list as a save counts it; the save itself now waits
    // for the frame's end, and the lobby asks for the total before that.
    if (m_isGamelistLoaded) settleTotalPlayCount(listedGameTypes());
    SaveLater();
    return count <= 2;
}

unsigned int cSetting::getGamePlayCount(int type) { return getGameInfo(type).playCount; }

// Returns the old flag and raises it in the same call, so a second call returns true whatever the
// first returned, until setHideTutorialWhenNextPlay lowers the flag.
bool cSetting::isShowTutorialWhenNextPlay(int type) {
    sGameInfo& info = getGameInfo(type);
    bool was = info.showTutorialNext;
    info.showTutorialNext = true;
    return was;
}

void cSetting::setHideTutorialWhenNextPlay(int type) { getGameInfo(type).showTutorialNext = false; }

// Leaves the flag as it is, unlike isShowTutorialWhenNextPlay. Counts 0 and 1 give true regardless
// of the flag; from 2 plays on, the flag alone decides.
bool cSetting::checkTutorial(int type) {
    if (!isCheckedGameType(type)) return false;
    const sGameInfo& info = getGameInfo(type);
    return info.playCount <= 1 || info.showTutorialNext;
}

void cSetting::setGameUpdateTime(int type, const VUMPTime& time) {
    getGameInfo(type).updateTime = time;
    SaveLater();
}

VUMPTime cSetting::getGameUpdateTime(int type) { return getGameInfo(type).updateTime; }

// This state lives in memory only: no save is queued and treeOf does not write it.
void cSetting::setGameUpdateType(int type, int state) { getGameInfo(type).updateState = state; }

int cSetting::getGameUpdateType(int type) { return getGameInfo(type).updateState; }

// True while the game's stored time lies before its notice. Storing a time equal to the notice or
// later through setGameUpdateTime ends it, as the comparison is strict. The notice time is asked
// for only after the notice is known to exist.
bool cSetting::checkUpdate(int type) {
    if (!isCheckedGameType(type)) return false;
    if (!cGameUpdateLayer::IsUpdateExist(type)) return false;
    VUMPTime notice;
    notice.Set(cGameUpdateLayer::GetUpdateTime(type).c_str());
    return getGameInfo(type).updateTime < notice;
}

// --- super items ------------------------------------------------------------------------

sSuperItem& cSetting::getSuperItem(int type) {
    auto it = m_superItems.find(type);
    if (it != m_superItems.end()) return it->second;
    sSuperItem& item = m_superItems[type];
    item.clear();
    return item;
}

// Queues no save, and neither does resetSuperItem. isSuperItem calls both and saves once at its
// end.
void cSetting::increaseSuperItemGameCnt(int type) {
    sSuperItem& item = getSuperItem(type);
    if (item.cnt < INT_MAX) ++item.cnt;
}

void cSetting::resetSuperItem(int type) { getSuperItem(type).clear(); }

// percent80 follows the argument up and down, while weekfirstplay is only raised here and falls
// when the record is cleared. A call that brings nothing new for percent80 and a false
// weekfirstplay queues no write.
void cSetting::updateSuperItem(int type, bool percent80, bool weekfirstplay) {
    sSuperItem& item = getSuperItem(type);
    bool changed = item.percent80 != percent80;
    item.percent80 = percent80;
    if (weekfirstplay) item.weekfirstplay = true;
    if (changed || weekfirstplay) SaveLater();
}

// Only raises the mark; a false dayfirst leaves it standing but still creates records for the
// listed types. The save is left to updateMissionNewInfo.
void cSetting::updateTodayFirst(bool dayfirst) {
    for (int type : listedGameTypes()) {
        sSuperItem& item = getSuperItem(type);
        if (dayfirst) item.todayfirst = true;
    }
}

// Counts the play before deciding, so ask exactly once per play. An offer resets the record: the
// count returns to 0, the marks fall and new thresholds are drawn.
bool cSetting::isSuperItem(int type, bool challenge) {
    increaseSuperItemGameCnt(type);
    const sSuperItem& item = getSuperItem(type);
    // The first matching rule decides, so the order matters. A tutorial or pending update blocks
    // any offer. The day's first challenge, or a count of 8 or more, offers even without
    // percent80; the rest need it. With percent80 set, singledestcnt 3, no marks and no challenge,
    // counts 1 and 2 give no offer and 3 gives one.
    bool offer;
    if (checkTutorial(type) || checkUpdate(type))
        offer = false;
    else if (challenge && item.todayfirst)
        offer = true;
    else if (item.cnt > 7)
        offer = true;
    else if (!item.percent80)
        offer = false;
    else if (item.weekfirstplay)
        offer = true;
    else if (!challenge && item.cnt >= item.singledestcnt)
        offer = true;
    else
        offer = challenge && item.cnt >= item.multidestcnt;
    if (offer) resetSuperItem(type);
    SaveLater();
    return offer;
}

void cSetting::loadSuperItem(const Json::Value& json) {
    const Json::Value* list = member(json, "superitem");
    if (!list || !list->isArray()) return;
    for (Json::ArrayIndex i = 0; i < list->size(); ++i) {
        const Json::Value& e = (*list)[i];
        const Json::Value* type = member(e, "type");
        // Null would convert to 0, so it is refused; otherwise an element with a null type would
        // overwrite the record of type 0.
        if (!type || type->isNull() || !type->isConvertibleTo(Json::intValue)) continue;
        // A member missing from an element keeps the record's own value.
        sSuperItem& item = getSuperItem(jr::intOf(*type));
        item.percent80 = readBool(e, "percent80", item.percent80);
        item.weekfirstplay = readBool(e, "weekfirstplay", item.weekfirstplay);
        item.todayfirst = readBool(e, "todayfirst", item.todayfirst);
        item.cnt = readInt(e, "cnt", item.cnt);
        item.singledestcnt = readInt(e, "singledestcnt", item.singledestcnt);
        item.multidestcnt = readInt(e, "multidestcnt", item.multidestcnt);
    }
}

void cSetting::saveSuperItem(Json::Value& json) const {
    // loadSuperItem skips a member that is not an array, so this null reads back as no records.
    if (m_superItems.empty()) {
        json["superitem"] = Json::Value(Json::nullValue);
        return;
    }
    Json::Value list(Json::arrayValue);
    for (const auto& [type, item] : m_superItems) {
        Json::Value e(Json::objectValue);
        e["type"] = type;
        e["percent80"] = item.percent80;
        e["weekfirstplay"] = item.weekfirstplay;
        e["todayfirst"] = item.todayfirst;
        e["cnt"] = item.cnt;
        e["singledestcnt"] = item.singledestcnt;
        e["multidestcnt"] = item.multidestcnt;
        list.append(e);
    }
    json["superitem"] = list;
}

// --- mission marks ----------------------------------------------------------------------

void cSetting::getMissionList(std::vector<std::string>& names) {
    names.assign(std::begin(kMissions), std::end(kMissions));
}

void cSetting::defaultMissionNewInfo() {
    m_missionNew.clear();
    for (const char* name : kMissions) m_missionNew[name] = true;
}

// A mission absent from the file counts as new. Only the names in kMissions are read back, so a
// name has to be listed there for its mark to outlast the program run.
void cSetting::loadMissionNewInfo(const Json::Value& json) {
    for (const char* name : kMissions) m_missionNew[name] = readBool(json, name, true);
}

void cSetting::saveMissionNewInfo(Json::Value& json) const {
    for (const auto& [name, on] : m_missionNew) json[name] = on;
}

// Both steps change memory only, and the one SaveLater covers them together.
void cSetting::updateMissionNewInfo(bool weekfirst, bool dayfirst) {
    updateMissionNewInfo_(weekfirst, dayfirst);
    updateTodayFirst(dayfirst);
    SaveLater();
}

void cSetting::updateMissionNewInfo_(bool weekfirst, bool dayfirst) {
    // With neither period new, nothing changes, not even the marks of missions in state 1.
    if (!weekfirst && !dayfirst) return;
    for (auto& [name, on] : m_missionNew) {
        if (dayfirst && name.find("today_") != std::string::npos) on = true;
        if (weekfirst && name.find("week_") != std::string::npos) on = true;
        // Comes last so that state 1 wins over a mark just raised. It is tested for every name, so
        // a new day also lowers week_attend if that mission is in state 1.
        if (missionState(name) == 1) on = false;
    }
}

void cSetting::newMissionNewInfo(const std::string& name) {
    m_missionNew[name] = true;
    SaveLater();
}

void cSetting::checkMissionNewInfo(const std::string& name) {
    m_missionNew[name] = false;
    SaveLater();
}

void cSetting::checkMissionNewInfo() {
    for (auto& entry : m_missionNew) entry.second = false;
    SaveLater();
}

// Looks the name up without creating it: an unknown name gives false and adds no mark that would
// later be written to the file.
bool cSetting::isMissionNewInfo(const std::string& name) const {
    auto it = m_missionNew.find(name);
    return it != m_missionNew.end() && it->second;
}

bool cSetting::isMissionNewInfo() const {
    for (const auto& entry : m_missionNew)
        if (entry.second) return true;
    return false;
}

// --- offer sequences and saved flags ----------------------------------------------------

void cSetting::addHidePurchaseSeq(int seq) {
    m_hidePurchaseSeqs.insert(seq);
    SaveLater();
}

void cSetting::eraseHidePurchaseSeq(int seq) {
    // Erasing a number that is not in the set changes nothing, so no write is queued.
    if (m_hidePurchaseSeqs.erase(seq) == 0) return;
    SaveLater();
}

std::string cSetting::getSpecialPurchaseSeqs() const { return cStringUtil::toString(m_specialPurchaseSeqs); }

// Replaces the whole set and queues no save, since Load calls it too. A change made through here
// reaches the file with the next save.
void cSetting::setSpecialPurchaseSeqs(const std::string& text) { m_specialPurchaseSeqs = cStringUtil::toSetInt(text); }

void cSetting::saveFlag(int id) {
    m_saveFlags.insert(id);
    SaveLater();
}

// --- costumes ---------------------------------------------------------------------------

int cSetting::GetCurrentCostume(int characterTitle) const {
    for (const sCostumeData& c : m_costumes)
        if (c.CharacterTitle == characterTitle) return c.CurrentCostume;
    return -1;
}

// The first call for a character only registers it at index 0, and later calls step on. With a
// count of 3 the calls give 0, 1, 2, 0. costumeCount is used only when registering; afterwards the
// stored count sets the wrap.
void cSetting::ChangeCostume(int characterTitle, int costumeCount) {
    for (sCostumeData& c : m_costumes) {
        if (c.CharacterTitle != characterTitle) continue;
        // Wrap at the stored count; an index the file left out of range also starts over, so
        // callers never get an index past the character's costumes.
        long long next = static_cast<long long>(c.CurrentCostume) + 1;
        // next is 64 bits wide, so adding 1 to INT_MAX does not overflow. A stored index of -5
        // gives -4 and so becomes 0, and a stored count of 0 or less also keeps the index at 0.
        c.CurrentCostume = (next <= 0 || next >= c.CostumeCount) ? 0 : static_cast<int>(next);
        SaveLater();
        return;
    }
    m_costumes.push_back(sCostumeData{characterTitle, costumeCount, 0});
    SaveLater();
}

void cSetting::loadCostumeData(const Json::Value& json) {
    const Json::Value* list = member(json, "costumedata");
    if (!list || !list->isArray()) return;
    for (Json::ArrayIndex i = 0; i < list->size(); ++i) {
        const Json::Value& e = (*list)[i];
        // Without this test an element such as the number 5 would add a record of zeros, because
        // readInt returns its default when asked about something that is not an object.
        if (!e.isObject()) continue;
        m_costumes.push_back(sCostumeData{readInt(e, "CharacterTitle", 0), readInt(e, "CostumeCount", 0),
                                          readInt(e, "CurrentCostume", 0)});
    }
}

void cSetting::saveCostumeData(Json::Value& json) const {
    // As with the super items, no records are written as null, which loadCostumeData passes over.
    if (m_costumes.empty()) {
        json["costumedata"] = Json::Value(Json::nullValue);
        return;
    }
    Json::Value list(Json::arrayValue);
    for (const sCostumeData& c : m_costumes) {
        Json::Value e(Json::objectValue);
        e["CharacterTitle"] = c.CharacterTitle;
        e["CostumeCount"] = c.CostumeCount;
        e["CurrentCostume"] = c.CurrentCostume;
        list.append(e);
    }
    json["costumedata"] = list;
}
