// The facade's friend records: parsing the platform's answers, applying the game server's
// ranking replies, lookups, the weekly ranking and its reset countdown, picture file names.
//
// Every JSON value here is outside input (the platform's SDK, the game server), so each member
// is type-checked before it is converted: a member of the wrong type reads like an absent one.
// Picture names come from user ids and URLs, which are outside input too; they become file
// names only through safeFileName, the one mapping that keeps them inside their folder.
#include "Classes/core/cKakao.h"

#include "Classes/core/MD5.h"
#include "Classes/core/VUMPString.h"
#include "Classes/data/cAccountJson.h"
#include "Classes/popup/cChallenge.h"
#include "jni/VUMPJniFunHelper.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

#include <json/json.h>

#include <algorithm>
#include <memory>
#include <set>
#include "engine/base/Json.h"

using namespace acctjson;

namespace {

const uint32_t kWeek = 604800;

bool parseJson(const std::string& text, Json::Value& root) {
    return eng::parseJsonLogged(text, root, "platform JSON") && root.isObject();
}

// "Y..." means on; anything else (absent, not a text) off.
bool yesFlag(const Json::Value& v, const char* key) {
    std::string s;
    return getS(v, key, s) && !s.empty() && s[0] == 'Y';
}

// A plain record's platform fields, shared by platform and app friends.
template <typename T>
void fillPlatformFriend(T& f, const Json::Value& e) {
    f.userId = cKakao::getUserIdJsonKey(e);
    f.friendNickname = S(e, "friend_nickname");
    f.supportedDevice = B(e, "supported_device");
    f.nickname = S(e, "nickname");
    f.profileImageUrl = S(e, "profile_image_url");
    f.messageBlocked = B(e, "message_blocked");
    f.imageFile = cKakao::getFile(f.profileImageUrl, f.userId);
}

// A ranking value that may be absent or null: 0 then.
uint32_t scoreOrZero(const Json::Value& e, const char* key) { return U(e, key, 0); }

} // namespace

std::string kakaoReduceNick(const std::string& nickname) { return getStringWithEllipsisJni(nickname, 200, 20); }

std::string sAppFriend::getReduceNick() const { return kakaoReduceNick(nickname); }

// --- filling ---

std::string cKakao::getUserIdJsonKey(const Json::Value& entry) {
    if (find(entry, "user_id")) return S(entry, "user_id");
    return S(entry, "id");
}

void cKakao::parserLocalUser(const std::string& text) {
    Json::Value root;
    if (!parseJson(text, root)) {
        eng::log("[W] parserLocalUser - the local user answer is not a JSON object");
        return;
    }
    parserLocalUserFromJson(root);
}

void cKakao::parserLocalUserFromJson(const Json::Value& root) {
    m_localUser.userId = getUserIdJsonKey(root);
    m_localUser.messageBlocked = B(root, "message_blocked");
    m_localUser.profileImageUrl = S(root, "profile_image_url");
    m_localUser.nickname = S(root, "nickname");
    m_localUser.status = I(root, "status");
    m_localUser.mid = S(root, "mid", "");
    m_localUser.imageFile = getFile(m_localUser.profileImageUrl, m_localUser.userId);
}

void cKakao::parserFriends(const std::string& text) {
    Json::Value root;
    if (!parseJson(text, root)) {
        eng::log("[W] parserFriends - the friends answer is not a JSON object");
        return;
    }
    parserFriendsFromJson(root);
}

void cKakao::parserFriendsFromJson(const Json::Value& root) {
    destory();
    if (const Json::Value* list = array(root, "friends_info")) {
        m_friends.reserve(list->size());
        for (const Json::Value& e : *list) {
            if (!e.isObject()) continue;
            sFriend* f = new sFriend();
            fillPlatformFriend(*f, e);
            m_friends.push_back(f);
        }
    }
    if (const Json::Value* list = array(root, "app_friends_info")) {
        m_appFriends.reserve(list->size());
        for (const Json::Value& e : *list) {
            if (!e.isObject()) continue;
            sAppFriend* f = new sAppFriend();
            fillPlatformFriend(*f, e);
            m_appFriends.push_back(f);
        }
    }
}

void cKakao::setAppFriends(const Json::Value& reply, const std::string& key) {
    const uint32_t now = static_cast<uint32_t>(eng::Clock::now());
    const uint32_t offset = now - U(reply, "now");
    // The round's "ranking" replies carry no reset time: the one the login gave stands (0 plus
    // the clock offset would count down to a date decades away).
    if (const uint32_t reset = U(reply, "nextreset")) m_nextResetTime = reset + offset;

    std::set<std::string> seen;
    const Json::Value* list = array(reply, key.c_str());
    if (list) {
        for (const Json::Value& e : *list) {
            const std::string usn = S(e, "usn");
            seen.insert(usn);
            const uint32_t lifesent = U(e, "lifesent");
            const uint32_t begged = U(e, "begged");
            const bool blocksave = yesFlag(e, "blocksave");
            const bool blockmessage = yesFlag(e, "blockmessage");
            const bool sleeping = B(e, "sleeping");
            const bool wakeupsended = B(e, "wakeupsended");
            const int petItemCode = I(e, "pet_itemcode");
            if (sAppFriend* f = usn.empty() ? nullptr : getAppFriend(usn)) {
                if (lifesent != 0) f->lifeSentTime = lifesent + offset;
                if (begged != 0) f->beggedTime = begged + offset;
                f->scoreLastWeek = scoreOrZero(e, "score-lastweek");
                f->scoreBest = scoreOrZero(e, "score-best");
                f->score = U(e, "score");
                f->character = U(e, "character");
                f->blockMessage = blockmessage;
                f->blockSave = blocksave;
                f->sleeping = sleeping;
                f->wakeupSended = wakeupsended;
                f->petItemCode = petItemCode;
                f->boastReceiveRewardCount = I(e, "boast_receive_reward_count");
            } else if (!usn.empty() && usn == m_localUser.userId) {
                if (lifesent != 0) m_localUser.lifeSentTime = lifesent + offset;
                m_localUser.scoreLastWeek = scoreOrZero(e, "score-lastweek");
                m_localUser.scoreBest = scoreOrZero(e, "score-best");
                m_localUser.score = U(e, "score");
                m_localUser.character = U(e, "character");
                m_localUser.blockMessage = blockmessage;
                m_localUser.blockSave = blocksave;
            } else {
                // The id is outside input; it goes to the log quoted and cut.
                std::string shown = usn.substr(0, 64);
                for (char& c : shown)
                    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
                eng::log("[W] setAppFriends - friend no find %s", shown.c_str());
            }
        }
    }

    // Only a list that is there says who is missing: a reply without it (or with something
    // else under the key) drops nobody.
    if (key != "ranking" && list) {
        std::vector<sAppFriend*> kept;
        kept.reserve(m_appFriends.size());
        for (sAppFriend* f : m_appFriends) {
            if (seen.count(f->userId))
                kept.push_back(f);
            else
                delete f;
        }
        m_appFriends.swap(kept);
    }

    setEventFriends(reply);
    g_Challenge.updateChallengeStatus(reply);
}

void cKakao::setEventFriends(const Json::Value& reply) {
    destroyEventFriends();
    const Json::Value* celeb = object(reply, "celeb");
    if (!celeb || celeb->empty()) return;
    sEventFriend* f = new sEventFriend();
    f->name = S(*celeb, "name");
    f->score = U(*celeb, "score");
    f->lifeSent = B(*celeb, "sentlife?");
    f->pictureUrl = S(*celeb, "url");
    f->coverUrl = S(*celeb, "cover-url");
    f->character = U(*celeb, "character");
    f->pictureFile = getFile(f->pictureUrl);
    f->coverFile = getFile(f->coverUrl);
    f->kind = 2;
    f->coin = 0;
    f->petCode = 1;
    m_eventFriends.push_back(f);
}

void cKakao::updateBlock(const std::string& userId, const Json::Value& reply) {
    sAppFriend* f = getAppFriend(userId);
    if (!f) return;
    f->blockSave = yesFlag(reply, "blocksave");
    f->blockMessage = yesFlag(reply, "blockmessage");
}

void cKakao::destroyFriends() {
    for (sFriend* f : m_friends) delete f;
    m_friends.clear();
}

void cKakao::destroyAppFriends() {
    for (sAppFriend* f : m_appFriends) delete f;
    m_appFriends.clear();
}

void cKakao::destroyEventFriends() {
    for (sEventFriend* f : m_eventFriends) delete f;
    m_eventFriends.clear();
}

void cKakao::destory() {
    destroyAppFriends();
    destroyFriends();
    destroyEventFriends();
}

// --- reading ---

sFriend* cKakao::getFriend(const std::string& userId) const {
    for (sFriend* f : m_friends)
        if (f->userId == userId) return f;
    return nullptr;
}

sAppFriend* cKakao::getAppFriend(const std::string& userId) const {
    for (sAppFriend* f : m_appFriends)
        if (f->userId == userId) return f;
    return nullptr;
}

std::string cKakao::getNickName(const std::string& userId) const {
    if (userId == m_localUser.userId) return m_localUser.nickname;
    if (const sAppFriend* f = getAppFriend(userId)) return f->nickname;
    if (const sFriend* f = getFriend(userId)) return f->nickname;
    return std::string();
}

std::string cKakao::getFriendNick(const std::string& userId) const {
    if (const sAppFriend* f = getAppFriend(userId)) return f->friendNickname;
    if (const sFriend* f = getFriend(userId)) return f->friendNickname;
    return std::string();
}

std::string cKakao::getImageFile(const std::string& userId) const {
    if (userId == m_localUser.userId) return m_localUser.imageFile;
    if (const sAppFriend* f = getAppFriend(userId)) return f->imageFile;
    return std::string();
}

std::string cKakao::getReduceName(const std::string& userId) const { return kakaoReduceNick(getNickName(userId)); }

bool cKakao::isMessageBlock(const std::string& userId) const {
    if (const sAppFriend* f = getAppFriend(userId)) return f->isblockmessage();
    if (const sFriend* f = getFriend(userId)) return f->messageBlocked;
    return true;
}

// --- picture file names ---

std::string cKakao::safeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return std::string();
    // Long names are hashed too: a file name has a length limit of its own.
    bool plain = name.size() <= 128;
    for (char c : name) {
        if (!plain) break;
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok) plain = false;
    }
    if (plain) return name;
    Wirz::CMD5Context md5;
    md5.Update(reinterpret_cast<const unsigned char*>(name.data()), static_cast<uint32_t>(name.size()));
    unsigned char digest[16];
    md5.Final(digest);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

std::string cKakao::getFile(const std::string& url, const std::string& userId) {
    if (url.find('/') == std::string::npos) return std::string();
    const std::string base = safeFileName(userId);
    if (base.empty()) return std::string();
    std::string ending = ".jpg";
    const size_t dot = url.rfind('.');
    if (dot != std::string::npos && dot + 4 >= url.size() && url.compare(dot, std::string::npos, ".png") == 0)
        ending = ".png";
    return base + ending;
}

std::string cKakao::getFile(const std::string& url) {
    const size_t slash = url.rfind('/');
    if (slash == std::string::npos) return std::string();
    return safeFileName(url.substr(slash + 1));
}

// --- ranking ---

void cKakao::getSortList(std::vector<sKakaoSort>& out) const {
    for (const sAppFriend* f : m_appFriends) out.push_back(sKakaoSort{f->userId, f->score});
    out.push_back(sKakaoSort{m_localUser.userId, m_localUser.score});
    // Highest first. Among equal scores the local user comes first and friends keep their
    // list order, so the list agrees with getMyRank (a tied friend is not ahead) and the same
    // data always gives the same ranking.
    const std::string& me = m_localUser.userId;
    std::stable_sort(out.begin(), out.end(), [&me](const sKakaoSort& a, const sKakaoSort& b) {
        if (a.score != b.score) return a < b;
        return a.userId == me && b.userId != me;
    });
}

sAppFriend* cKakao::getRank(int position) const {
    std::vector<sKakaoSort> list;
    getSortList(list);
    if (position < 1 || position > static_cast<int>(list.size())) return nullptr;
    const sKakaoSort& e = list[position - 1];
    if (e.userId == m_localUser.userId) return nullptr;
    return getAppFriend(e.userId);
}

int cKakao::getRankFromRange(std::vector<sAppFriend*>& out, int from, int to) const {
    std::vector<sKakaoSort> list;
    getSortList(list);
    const int size = static_cast<int>(list.size());
    if (from < 1 || to < 1 || from > size || to > size) return 0;
    for (int p = from; p <= to; ++p) {
        const sKakaoSort& e = list[p - 1];
        if (e.userId == m_localUser.userId) continue;
        if (sAppFriend* f = getAppFriend(e.userId)) out.push_back(f);
    }
    return static_cast<int>(out.size());
}

int cKakao::getMyRank() const {
    int rank = 1;
    for (const sAppFriend* f : m_appFriends)
        if (f->score > m_localUser.score) ++rank;
    return rank;
}

void cKakao::getNextResetString(std::string& out) {
    const uint32_t now = static_cast<uint32_t>(eng::Clock::now());
    if (now > m_nextResetTime) {
        // Move on by as many whole weeks as it takes to lie ahead again (or exactly at now): a reset
        // time that is weeks old (no ranking reply for that long) must not count down below zero.
        const uint64_t behind = static_cast<uint64_t>(now) - m_nextResetTime;
        const uint64_t weeks = (behind + kWeek - 1) / kWeek;
        const uint64_t next = m_nextResetTime + weeks * kWeek;
        m_nextResetTime = next > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(next);
    }
    const int32_t left = static_cast<int32_t>(m_nextResetTime - now);
    const int days = left / 86400;
    const int hours = (left % 86400) / 3600;
    const int minutes = (left % 3600) / 60;
    const int seconds = left % 60;
    char buffer[128];
    if (days != 0)
        cTextFormat::formatTo(buffer, sizeof buffer, VUMPString::Get(505), VUMPString::GetFixedString(505), days);
    else if (hours != 0)
        cTextFormat::formatTo(buffer, sizeof buffer, VUMPString::Get(506), VUMPString::GetFixedString(506), hours);
    else if (minutes != 0)
        cTextFormat::formatTo(buffer, sizeof buffer, VUMPString::Get(507), VUMPString::GetFixedString(507), minutes);
    else
        cTextFormat::formatTo(buffer, sizeof buffer, VUMPString::Get(508), VUMPString::GetFixedString(508), seconds);
    out = buffer;
}
