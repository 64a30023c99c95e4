/*
 * Turns the server's ranking replies and the bundled reward file into the state that the ranking
 * screens read from g_everyrank. A reply replaces the page in m_users, with names and pictures
 * taken from the local user or the app friends where the ids match. onEveryRank() ends in
 * onMyRank(), which compares the new standing with the one kept in g_Setting and then overwrites
 * it. The reward lookups scan tables filled by loadRewards(), and the change checks run them on
 * the current and the previous standing, so they mean something only after onMyRank().
 */
#include "Classes/every-ranking/cEveryRanking.h"

#include "Classes/cGameDataFile.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"

#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"

#include <algorithm>
#include <memory>
#include <set>

using namespace eng::jsonread;

cEveryRanking g_everyrank;

namespace {

const int kTextNameless = 511;
const int kTextRank = 554;
const int kTextRankShort = 555;
const int kTextNoRank = 556;

int colorOf(const std::string& text) {
    if (text == "red") return 1;
    if (text == "blue") return 2;
    return 0;
}

int medalOf(const std::string& text) {
    static const char* const letters[] = {"P", "G", "S", "B"};
    for (int i = 0; i < 4; ++i)
        if (text == letters[i]) return i;
    return 4;
}

// The common fields of one reward element; the table's own number goes in by the caller.
cEveryRanking::sReward rewardOf(const Json::Value& e) {
    cEveryRanking::sReward r;
    r.title = S(e, "title");
    r.text = S(e, "text");
    r.color = colorOf(S(e, "color"));
    r.medal = medalOf(S(e, "medal"));
    return r;
}

// Reads one reward array into out: rewardOf() takes the shared fields and fill adds the one or two
// that only this table has. File order is kept, which matters because the lookups return the first
// match. A missing array leaves the table empty, and elements that are not objects are skipped.
template <class Fill>
void readTable(const Json::Value& root, const char* key, std::vector<cEveryRanking::sReward>& out, Fill fill) {
    out.clear();
    const Json::Value* list = array(root, key);
    if (!list) return;
    for (const Json::Value& e : *list) {
        if (!e.isObject()) continue;
        cEveryRanking::sReward r = rewardOf(e);
        fill(e, r);
        out.push_back(r);
    }
}

// Page and friend rows share these numbers; a server character 0 is the default cat (9) and a
// pet 0 the first pet.
void readNumbers(const Json::Value& e, cEveryRanking::sUser& u) {
    u.character = static_cast<int>(U(e, "character"));
    u.pet = static_cast<int>(U(e, "pet"));
    u.rank = static_cast<int>(U(e, "rank"));
    u.score = U(e, "score");
    u.percentage = F(e, "percentage");
    if (u.character == 0) u.character = 9;
    if (u.pet == 0) u.pet = 1;
}

// Replaces the server's copy of my name, picture and character with the device's own. The pet is
// left alone, so a caller that wants the account's current pet sets it afterwards.
void takeLocalUser(cEveryRanking::sUser& u) {
    const sLocalUser& me = g_Kakao.getLocalUser();
    u.name = me.nickname;
    u.pictureUrl = me.profileImageUrl;
    u.pictureFile = me.imageFile;
    u.character = static_cast<int>(me.character);
}

// Overwrites only the name and the picture; character, pet and score stay as the row has them.
void takeFriend(cEveryRanking::sUser& u, const sAppFriend& f) {
    u.name = f.nickname;
    u.pictureUrl = f.profileImageUrl;
    u.pictureFile = f.imageFile;
}

} // namespace

bool cEveryRanking::IsService() {
    const int target = cKakao::getSocialTarget();
    return target == 0 || target == 1;
}

// --- construction ---

void cEveryRanking::init() {
    // Outside the service nothing is touched, not even tables loaded earlier. Otherwise the tables
    // are emptied here as well as in loadRewards(), because a missing file returns before that
    // call.
    if (!IsService()) return;
    m_rewardsRank.clear();
    m_rewardsPercent.clear();
    m_rewardsPlaycount.clear();
    m_rewardsEvent.clear();
    std::string name;
    cConfig::getFilenameFromGamedata("s_every-ranking.json", name);
    unsigned long size = 0;
    // getFileData() hands over a new[] buffer, which the unique_ptr frees on every return. The
    // bytes need to live only until loadRewards() has parsed them.
    std::unique_ptr<unsigned char[]> data(cGameDataFile::sharedGameDataFile()->getFileData(name.c_str(), "rb", &size));
    if (!data) return;
    loadRewards(reinterpret_cast<const char*>(data.get()), size);
}

bool cEveryRanking::loadRewards(const char* bytes, size_t size) {
    m_rewardsRank.clear();
    m_rewardsPercent.clear();
    m_rewardsPlaycount.clear();
    m_rewardsEvent.clear();
    Json::Value root;
    if (!bytes || !eng::parseJsonLogged(bytes, size, root, "s_every-ranking.json") || !root.isObject()) return false;
    readTable(root, "Reward-Rank", m_rewardsRank, [](const Json::Value& e, sReward& r) {
        r.start = static_cast<int>(U(e, "start"));
        r.end = static_cast<int>(U(e, "end"));
    });
    readTable(root, "Reward-Percent", m_rewardsPercent,
              [](const Json::Value& e, sReward& r) { r.percent = F(e, "percent"); });
    readTable(root, "Reward-Playcount", m_rewardsPlaycount,
              [](const Json::Value& e, sReward& r) { r.count = static_cast<int>(U(e, "count")); });
    readTable(root, "Reward-Event", m_rewardsEvent,
              [](const Json::Value& e, sReward& r) { r.rank = static_cast<int>(U(e, "rank")); });
    return true;
}

// --- replies ---

void cEveryRanking::onEveryRank(const Json::Value& reply) {
    m_currentPage = I(reply, "currentPage", 1);
    m_hasNextPage = B(reply, "hasNextPage", false);
    if (const Json::Value* before = object(reply, "my-before-yearweek-score")) {
        m_lastweekScore = U(*before, "score");
        m_lastweekRank = I(*before, "rank");
        m_lastweekPercent = F(*before, "percentage");
    } else {
        // Without last week's block the old values are reset, so an earlier reply's standing does
        // not linger.
        m_lastweekScore = 0;
        m_lastweekRank = 0;
        m_lastweekPercent = 0.0f;
    }

    m_users.clear();
    const std::string myId = g_Kakao.getLocalUser().userId;
    const bool publicProfile = g_Setting.getPublicProfile();
    if (const Json::Value* list = array(reply, "everyRankScoreList")) {
        for (const Json::Value& e : *list) {
            if (!e.isObject()) continue;
            sUser u;
            u.userId = S(e, "userid");
            u.name = S(e, "katalk_name");
            // With my profile not public, other players' names are dropped too. The empty name
            // then sends a row that is neither mine nor a friend's to the nameless branch below,
            // which also removes its picture.
            if (!publicProfile) u.name.clear();
            u.pictureUrl = S(e, "katalk_picture");
            u.pictureFile = cKakao::getFile(u.pictureUrl, u.userId);
            readNumbers(e, u);
            const sAppFriend* f = u.userId.empty() ? nullptr : g_Kakao.getAppFriend(u.userId);
            // The order of the cases decides whose data wins: first my own, then a friend's, then
            // the nameless text built from the rank, and last the server's name in shortened form.
            // The empty id is tested first so that it cannot match a local user who has no id yet.
            if (!u.userId.empty() && u.userId == myId) {
                takeLocalUser(u);
                u.pet = g_Account.getCurrentPetId();
            } else if (f) {
                takeFriend(u, *f);
            } else if (u.name.empty()) {
                u.name = VUMPString::Format(kTextNameless, u.rank).substr(0, 31);
                u.pictureUrl.clear();
                u.pictureFile.clear();
            } else {
                u.name = cStringUtil::getReduceString(u.name.c_str(), 0, true);
            }
            m_users.push_back(u);
        }
    }

    // Pages of last week queue up here, and getLastRank() shows the oldest. A reply without one
    // empties the queue, including pages that were not shown yet.
    if (const Json::Value* before = find(reply, "beforeYearweek")) m_lastRanks.push_back(*before);
    else m_lastRanks.clear();

    static const char* const kinds[] = {"reward_rank", "reward_percentage", "reward_playcount", "reward_event"};
    // The index in kinds is the key in the container: 0 rank, 1 percentage, 2 play count, 3 event.
    // The first reward of a kind stays until clearRewardContainer(); a later reply does not
    // replace it.
    for (int kind = 0; kind < 4; ++kind)
        if (const Json::Value* reward = find(reply, kinds[kind]))
            if (m_rewardContainer.count(kind) == 0) m_rewardContainer[kind] = *reward;

    onMyRank(reply);
}

// A reply without "myRank" changes nothing, and a field missing from it keeps its last value. The
// comparison runs only when both standings are known, rank 0 and percentage -1 being the unknown
// values. Lower is better for both: stored 120 and 8.5 against a new 95 and 8.5 raises the flag,
// because 95 is below 120.
void cEveryRanking::onMyRank(const Json::Value& reply) {
    const Json::Value* my = find(reply, "myRank");
    if (!my) return;
    uint32_t rank = 0;
    if (getU(*my, "rank", rank)) m_currentRank = static_cast<int>(rank);
    float percent = 0.0f;
    if (getF(*my, "percentage", percent)) m_currentPercent = percent;

    int storedRank = 0;
    float storedPercent = -1.0f;
    g_Setting.getEveryRankData(&storedRank, &storedPercent);
    m_rankupPopup = false;
    if (storedRank != 0 && storedPercent != -1.0f && m_currentRank != 0 && m_currentPercent != -1.0f) {
        m_beforeRank = storedRank;
        m_beforePercent = storedPercent;
        m_rankupPopup = m_currentRank < m_beforeRank || m_currentPercent < m_beforePercent;
    }
    // This must come after the comparison, since it makes the new standing the baseline for the
    // next reply. Writing it earlier would compare the standing with itself.
    g_Setting.setEveryRankData(m_currentRank, m_currentPercent);
}

void cEveryRanking::onEveryFriendRank(const Json::Value& reply) {
    m_currentPage = 1;
    m_hasNextPage = false;
    m_users.clear();
    std::set<std::string> seen;
    const sLocalUser& me = g_Kakao.getLocalUser();
    if (const Json::Value* list = array(reply, "everyRankScoreList")) {
        for (const Json::Value& e : *list) {
            if (!e.isObject()) continue;
            sUser u;
            u.userId = S(e, "userid");
            u.name = S(e, "katalk_name");
            readNumbers(e, u);
            if (!u.userId.empty() && u.userId == me.userId) takeLocalUser(u);
            else if (const sAppFriend* f = u.userId.empty() ? nullptr : g_Kakao.getAppFriend(u.userId)) takeFriend(u, *f);
            if (!u.userId.empty()) seen.insert(u.userId);
            m_users.push_back(u);
        }
    }
    for (const sAppFriend* f : g_Kakao.getAppFriends()) {
        if (!f || f->userId.empty() || seen.count(f->userId)) continue;
        sUser u;
        u.userId = f->userId;
        takeFriend(u, *f);
        u.character = static_cast<int>(f->character);
        u.pet = f->petItemCode;
        u.score = f->score;
        // A row added by the client has no server standing, so it gets the worst percentage and
        // keeps rank 0.
        u.percentage = 100.0f;
        seen.insert(f->userId);
        m_users.push_back(u);
    }
    if (!seen.count(me.userId)) {
        sUser u;
        u.userId = me.userId;
        takeLocalUser(u);
        u.pet = g_Account.getCurrentPetId();
        u.score = me.score;
        u.percentage = 100.0f;
        m_users.push_back(u);
    }
    std::stable_sort(m_users.begin(), m_users.end());
}

void cEveryRanking::onEveryMedal(const Json::Value& detail) {
    static const char* const keys[] = {"em1", "em2", "em3", "em4"};
    for (int i = 0; i < 4; ++i) m_medalCounts[i] = U(detail, keys[i]);
}

void cEveryRanking::checkForcedTopRank() {
    if (m_users.empty()) return;
    const std::string& me = g_Kakao.getLocalUser().userId;
    // Finding my row anywhere ends the check with the page intact; the page is emptied only when
    // the whole scan fails.
    for (const sUser& u : m_users)
        if (u.userId == me) return;
    m_users.clear();
}

// --- queries ---

const cEveryRanking::sReward* cEveryRanking::getRewardFromRank(int rank) const {
    for (const sReward& r : m_rewardsRank)
        if (r.start <= rank && rank <= r.end) return &r;
    return nullptr;
}

// Each row's percent is an upper bound, so the rows must stand in ascending order for the tightest
// one to win. With bounds 1, 5 and 10, a percentage of 3 gets the 5 row, and 12 gets null.
const cEveryRanking::sReward* cEveryRanking::getRewardFromPercent(float percentage) const {
    for (const sReward& r : m_rewardsPercent)
        if (percentage <= r.percent) return &r;
    return nullptr;
}

// Here the bound is a minimum, so the rows must stand in descending order. With counts 100, 50 and
// 10, a play count of 60 gets the 50 row; in ascending order it would stop at 10.
const cEveryRanking::sReward* cEveryRanking::getRewardFromPlaycount(int count) const {
    for (const sReward& r : m_rewardsPlaycount)
        if (count >= r.count) return &r;
    return nullptr;
}

const cEveryRanking::sReward* cEveryRanking::getRewardFromEvent(int rank) const {
    for (const sReward& r : m_rewardsEvent)
        if (r.rank == rank) return &r;
    return nullptr;
}

// An event row for the exact rank takes precedence over the rank band that also holds it.
const cEveryRanking::sReward* cEveryRanking::rankOrEventReward(int rank) const {
    if (const sReward* event = getRewardFromEvent(rank)) return event;
    return getRewardFromRank(rank);
}

// Compares rows by address, so two rows with equal texts still count as different. Gaining a first
// reward is a change, while losing the reward is not, because now must be non-null.
bool cEveryRanking::isRankRewardChange() const {
    const sReward* now = rankOrEventReward(m_currentRank);
    return now && now != rankOrEventReward(m_beforeRank);
}

bool cEveryRanking::isPercentRewardChange() const {
    const sReward* now = getRewardFromPercent(m_currentPercent);
    return now && now != getRewardFromPercent(m_beforePercent);
}

bool cEveryRanking::checkRankupEffect() const {
    static const float pairs[][2] = {{40.0f, 10.0f}, {10.0f, 5.0f}, {1.0f, 1.0f}, {0.0f, 0.1f}};
    for (const auto& p : pairs)
        // A float gain of 0.1 can come out a hair below 0.1: the step allows for it.
        if (m_beforePercent > p[0] && m_beforePercent - m_currentPercent >= p[1] - 1e-4f) return true;
    return false;
}

std::string cEveryRanking::getRankText(int rank, bool flag) {
    if (rank == 0) return flag ? std::string("0") : std::string(VUMPString::Get(kTextNoRank));
    return VUMPString::Format(flag ? kTextRankShort : kTextRank, cStringUtil::getStringFromInt(rank)).substr(0, 63);
}
