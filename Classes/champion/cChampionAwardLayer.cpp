#include "Classes/champion/cChampionAwardLayer.h"

#include "Classes/data/cAccountJson.h"
#include "Classes/data/cAccountLinks.h"

using namespace acctjson;

std::vector<cChampionAwardLayer::sTourAward> cChampionAwardLayer::s_rankList;

namespace {
// A user id given as text or as a number.
bool idText(const Json::Value& e, const char* key, std::string& out) {
    if (getS(e, key, out)) return true;
    uint32_t n;
    if (getU(e, key, n)) {
        out = std::to_string(n);
        return true;
    }
    return false;
}
} // namespace

void cChampionAwardLayer::setData(const Json::Value& earlierTour) {
    s_rankList.clear();
    const Json::Value* ranking = array(earlierTour, "ranking");
    if (!ranking) return;
    const accountlinks::LocalUser me = accountlinks::localUser();
    for (const Json::Value& e : *ranking) {
        sTourAward a;
        if (!idText(e, "userid", a.userId)) idText(e, "usn", a.userId);
        a.percentage = I(e, "percentage");
        a.character = I(e, "character");
        a.score = I(e, "score");
        accountlinks::AppFriend f;
        if (accountlinks::appFriend(a.userId, f)) {
            a.name = f.nickname;
            a.pictureUrl = f.profileImageUrl;
            a.pictureFile = f.imageFile;
        } else if (!a.userId.empty() && a.userId == me.userId) {
            a.name = me.nickname;
            a.pictureUrl = me.profileImageUrl;
            a.pictureFile = me.imageFile;
        } else {
            continue;
        }
        s_rankList.push_back(a);
    }
}
