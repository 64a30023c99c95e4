#include "Classes/every-ranking/cEveryRanking.h"

#include "Classes/data/cAccountJson.h"
#include "Classes/data/cAccountLinks.h"
#include "Classes/cGameDataFile.h"
#include "Classes/core/VUMPString.h"
#include "Classes/data/cConfig.h"

#include <json/json.h>

#include <memory>
#include "engine/base/Json.h"

using namespace acctjson;

cEveryRanking g_everyrank;

void cEveryRanking::onEveryRank(const Json::Value& value) {
    m_currentPage = I(value, "currentPage", 1);
    m_hasNextPage = B(value, "hasNextPage");
    const Json::Value empty;
    const Json::Value* before = object(value, "my-before-yearweek-score");
    const Json::Value& b = before ? *before : empty;
    m_lastScore = U(b, "score");
    m_lastRank = U(b, "rank");
    m_lastPercentage = D(b, "percentage");
    readUsers(value);
}

void cEveryRanking::onEveryFriendRank(const Json::Value& value) {
    m_currentPage = 1;
    m_hasNextPage = false;
    readUsers(value);
}

void cEveryRanking::readUsers(const Json::Value& value) {
    m_users.clear();
    if (const Json::Value* list = array(value, "everyRankScoreList")) {
        for (const Json::Value& e : *list) {
            if (!e.isObject()) continue;
            sUser u;
            u.userId = S(e, "userid");
            u.name = S(e, "katalk_name");
            u.picture = S(e, "katalk_picture");
            u.character = U(e, "character");
            if (u.character == 0) u.character = 9;
            u.pet = U(e, "pet");
            if (u.pet == 0) u.pet = 1;
            u.rank = U(e, "rank");
            u.score = U(e, "score");
            u.percentage = D(e, "percentage");
            m_users.push_back(u);
        }
    }
}

std::string cEveryRanking::getRankText(uint32_t rank, bool flag) {
    if (rank == 0) return flag ? std::string("0") : std::string(VUMPString::Get(556));
    return VUMPString::Format(flag ? 555 : 554, rank);
}

void cEveryRanking::checkForcedTopRank() {
    if (m_users.empty()) return;
    const std::string me = accountlinks::localUser().userId;
    for (const sUser& u : m_users)
        if (u.userId == me) return;
    m_users.clear();
}

void cEveryRanking::onEveryMedal(const Json::Value& reply) {
    m_medals[0] = U(reply, "em1");
    m_medals[1] = U(reply, "em2");
    m_medals[2] = U(reply, "em3");
    m_medals[3] = U(reply, "em4");
}

void cEveryRanking::init() {
    if (!IsService()) return;
    m_rewardTable.reset();
    std::string name;
    cConfig::getFilenameFromGamedata("s_every-ranking.json", name);
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(cGameDataFile::sharedGameDataFile()->getFileData(name.c_str(), "rb", &size));
    if (!data) return;
    auto root = std::make_shared<Json::Value>();
    const char* text = reinterpret_cast<const char*>(data.get());
    if (!eng::parseJsonLogged(text, size, *root, "s_every-ranking.json") || !root->isObject()) return;
    m_rewardTable = root;
}

const Json::Value& cEveryRanking::getRewardTable() const {
    static const Json::Value none;
    return m_rewardTable ? *m_rewardTable : none;
}
