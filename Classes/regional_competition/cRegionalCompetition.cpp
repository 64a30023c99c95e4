/*
 * Holds the regional competition's state: the region and reward tables, the player's regions and
 * rank, and the ranking's competitors. The tables come from a game data file through init(), while
 * onLogin(), onRanking(), onChange() and onFriendInfo() each merge one kind of server reply. The
 * popups read the result from the shared g_rcdata. IsService() decides whether the feature is on,
 * and init() loads nothing while it is off.
 */
#include "Classes/regional_competition/cRegionalCompetition.h"

#include "Classes/cGameDataFile.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/cKakao.h"
#include "Classes/data/cConfig.h"

#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"
#include "engine/base/Number.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

using namespace eng::jsonread;

cRegionalCompetition g_rcdata;

namespace {
// -1 follows the rule; read from the environment on first use.
int s_serviceOverride = -2;

// The value -2 means not read yet. The variable is consulted once: "1" forces the service on,
// anything else leaves the normal rule.
int serviceOverride() {
    if (s_serviceOverride == -2) {
        const char* env = std::getenv("ZUNK_AREA_SERVICE");
        s_serviceOverride = env && std::strcmp(env, "1") == 0 ? 1 : -1;
    }
    return s_serviceOverride;
}

// The number is added to kTextReward in getRewardString(), so it must follow the order of those
// texts. Unknown names count as coin.
int rewardType(const std::string& name) {
    if (name == "cash") return 0;
    if (name == "coin") return 1;
    if (name == "life") return 2;
    if (name == "coupon") return 3;
    return 1;
}

// A region index as the server writes it: a number, or its decimal text.
bool regionOf(const Json::Value& v, const char* key, int& out) {
    // False means the key is absent and out is untouched. A key that is present but unreadable
    // gives true with 0, so "12" gives 12 and "abc" gives 0.
    const Json::Value* f = find(v, key);
    if (!f) return false;
    uint32_t n = 0;
    std::string text;
    if (toU(*f, n)) {
        // Limits the value to the largest int, since a larger one would turn negative in the cast.
        out = static_cast<int>(std::min<uint32_t>(n, 0x7fffffff));
        return true;
    }
    if (toS(*f, text)) {
        uint64_t parsed = 0;
        out = eng::number::parseUInt64(text, parsed) ? static_cast<int>(std::min<uint64_t>(parsed, 0x7fffffff)) : 0;
        return true;
    }
    out = 0;
    return true;
}

int regionOr0(const Json::Value& v, const char* key) {
    int out = 0;
    regionOf(v, key, out);
    return out;
}
} // namespace

// A forced value wins. Otherwise target 0 has the service, target 4 has it only after onLogin()
// found it in the reply, and other targets do not.
bool cRegionalCompetition::IsService() {
    const int forced = serviceOverride();
    if (forced >= 0) return forced == 1;
    const int target = cKakao::getSocialTarget();
    if (target == 4) return g_rcdata.isOnServer();
    return target == 0;
}

// Negative restores the normal rule, 0 forces off and any other value forces on.
void cRegionalCompetition::setServiceForTest(int on) { s_serviceOverride = on < 0 ? -1 : (on ? 1 : 0); }

// An unknown index gives an empty name.
std::string cRegionalCompetition::getRegionName(int index) const {
    auto it = m_regions.find(index);
    return it == m_regions.end() ? std::string() : it->second;
}

// Each band reaches down to the one before it. With bands ending at 1, 3 and 10, rank 2 falls in
// the band of 3, and rank 11 has no reward.
const cRegionalCompetition::sReward* cRegionalCompetition::getRewardBand(int rank) const {
    for (const sReward& r : m_rewards)
        if (r.rank >= rank) return &r;
    return nullptr;
}

std::string cRegionalCompetition::getRewardString(int rank) const {
    const sReward* band = getRewardBand(rank);
    if (!band) return std::string();
    return VUMPString::Format(kTextReward + band->type, band->amount);
}

// The pointer leads into m_competitors, so it must not be kept across onRanking() or reset().
cRegionalCompetition::sCompetitor* cRegionalCompetition::getCompetitor(const std::string& userId) {
    for (sCompetitor& c : m_competitors)
        if (c.userId == userId) return &c;
    return nullptr;
}

bool cRegionalCompetition::getScoreRequested(const std::string& userId) const {
    for (const sCompetitor& c : m_competitors)
        if (c.userId == userId) return c.scoreRequested;
    // A user outside the ranking counts as already requested, since there is no entry to store an
    // answer in.
    return true;
}

void cRegionalCompetition::setScoreRequested(const std::string& userId, bool requested) {
    if (sCompetitor* c = getCompetitor(userId)) c->scoreRequested = requested;
}

void cRegionalCompetition::init() {
    if (!IsService()) return;
    loadArchiveAreas();
}

// Clears the tables first, so a missing file leaves them empty rather than stale.
bool cRegionalCompetition::loadArchiveAreas() {
    m_regions.clear();
    m_rewards.clear();
    std::string name;
    cConfig::getFilenameFromGamedata("s_area.json", name);
    unsigned long size = 0;
    // The buffer is owned here and freed on return; loadAreas() has parsed it by then.
    std::unique_ptr<unsigned char[]> data(cGameDataFile::sharedGameDataFile()->getFileData(name.c_str(), "rb", &size));
    if (!data) {
        eng::log("[W] cRegionalCompetition - no %s", name.c_str());
        return false;
    }
    return loadAreas(reinterpret_cast<const char*>(data.get()), size);
}

// Replaces both tables from JSON text. Entries that are not objects are skipped, and a missing
// array leaves its table empty without failing.
bool cRegionalCompetition::loadAreas(const char* bytes, size_t size) {
    m_regions.clear();
    m_rewards.clear();
    Json::Value root;
    if (!bytes || !eng::parseJson(bytes, size, root) || !root.isObject()) {
        eng::log("[W] cRegionalCompetition - the region file is not a JSON object");
        return false;
    }
    if (const Json::Value* areas = array(root, "Area"))
        for (const Json::Value& e : *areas) {
            if (!e.isObject()) continue;
            const int index = static_cast<int>(std::min<uint32_t>(U(e, "Index"), 0x7fffffff));
            // emplace() does not overwrite, so of two entries with the same index the first keeps
            // its name.
            m_regions.emplace(index, S(e, "Areaname"));
        }
    if (const Json::Value* rewards = array(root, "Reward"))
        for (const Json::Value& e : *rewards) {
            if (!e.isObject()) continue;
            sReward r;
            r.rank = static_cast<int>(std::min<uint32_t>(U(e, "Rank"), 0x7fffffff));
            r.amount = U(e, "Amount");
            r.type = rewardType(S(e, "Type", "coin"));
            m_rewards.push_back(r);
        }
    // getRewardBand() returns the first match and so relies on this order; equal bands keep their
    // order in the file.
    std::stable_sort(m_rewards.begin(), m_rewards.end());
    return true;
}

// Switches the service off first, so that each early return leaves it off. The regions and the
// rank are then read only if the service is available.
void cRegionalCompetition::onLogin(const Json::Value& d) {
    setOnServer(false);
    if (cKakao::getSocialTarget() == 4) {
        int area = 0;
        // Target 4 needs an "area" of at least 1, while for the others the key's mere presence is
        // enough.
        if (!getI(d, "area", area) || area < 1) return;
        setOnServer(true);
    } else {
        if (!IsService()) return;
        setOnServer(has(d, "area"));
    }
    setRequestable(true);
    setCurrentRegion(regionOr0(d, "area-region"));
    setNextRegion(regionOr0(d, "area_next_region"));
    setMyRank(static_cast<int>(std::min<uint32_t>(U(d, "area-ranking"), 0x7fffffff)));
}

// Replaces the whole ranking, so scores and request marks gathered by onFriendInfo() are lost with
// the old entries.
void cRegionalCompetition::onRanking(const Json::Value& d) {
    clearCompetitors();
    const sLocalUser& me = g_Kakao.getLocalUser();
    const bool base64Names = cKakao::getSocialTarget() == 4;
    int hidden = 0;
    if (const Json::Value* list = array(d, "userlist"))
        for (const Json::Value& e : *list) {
            if (!e.isObject()) continue;
            sCompetitor c;
            c.userId = S(e, "userid");
            // The player's own row uses the local profile, even if it is hidden. The empty test
            // stops a row without an id from matching a local user without one.
            if (!c.userId.empty() && c.userId == me.userId) {
                c.name = me.nickname;
                c.pictureUrl = me.profileImageUrl;
            } else if (U(e, "show_info", 1) != 0) {
                c.name = S(e, "name");
                c.pictureUrl = S(e, "pic");
                if (base64Names) {
                    // On target 4 names arrive as base64. Decoding is limited to kMaxNameBytes,
                    // and a result of 0 or less gives an empty name.
                    std::vector<unsigned char> out(kMaxNameBytes);
                    const int n = base64_decode(c.name.c_str(), c.name.size(), out.data(), static_cast<int>(out.size()));
                    c.name.assign(reinterpret_cast<const char*>(out.data()), n > 0 ? static_cast<size_t>(n) : 0);
                }
            } else {
                // Hidden players are numbered in list order, the first one 1, and keep an empty
                // picture address.
                c.name = VUMPString::Format(kTextHidden, ++hidden);
            }
            c.usn = S(e, "usn");
            c.character = U(e, "character");
            c.pet = U(e, "pet_itemcode");
            c.score = U(e, "score");
            c.pictureFile = cKakao::getFile(c.pictureUrl, c.userId);
            addCompetitor(c);
        }
    setMyRank(static_cast<int>(std::min<uint32_t>(U(d, "ranking"), 0x7fffffff)));
    setRequestable(false);
}

// Applies only the fields the reply contains and tells whether there were any. Absent ones keep
// their old values.
bool cRegionalCompetition::onChange(const Json::Value& d) {
    bool any = false;
    int value = 0;
    if (regionOf(d, "area-region", value)) {
        setCurrentRegion(value);
        any = true;
    }
    if (regionOf(d, "area_next_region", value)) {
        setNextRegion(value);
        any = true;
    }
    // Without this test, a reply that lacks the rank would overwrite the known one with a default.
    if (has(d, "area-ranking")) {
        setMyRank(static_cast<int>(std::min<uint32_t>(U(d, "area-ranking"), 0x7fffffff)));
        any = true;
    }
    return any;
}

// Stores a competitor's games and weekly score and returns whether the score changed: 1200
// replaced by 1500 gives true. An unknown user gives false.
bool cRegionalCompetition::onFriendInfo(const std::string& userId, const Json::Value& d) {
    sCompetitor* c = getCompetitor(userId);
    if (!c) return false;
    c->gameScores.clear();
    if (const Json::Value* list = array(d, "gamescores"))
        for (const Json::Value& e : *list) {
            if (!e.isObject()) continue;
            c->gameScores.push_back(sGameScore{U(e, "game"), U(e, "score")});
        }
    // The score popup fills its slots from the front, so this order decides which games it shows.
    std::stable_sort(c->gameScores.begin(), c->gameScores.end());
    // A reply without the field falls back to the present score and so counts as unchanged.
    const uint32_t weekly = U(d, "weeklymaxscore", c->score);
    const bool changed = weekly != c->score;
    c->score = weekly;
    c->scoreRequested = true;
    return changed;
}

// Drops the region and reward tables too, so they must be loaded again. The service override lies
// outside the object and survives.
void cRegionalCompetition::reset() { *this = cRegionalCompetition(); }
