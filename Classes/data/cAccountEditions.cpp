// The login rows of the boards that the other editions open: the friend-invite steps, the
// WeChat attendance, the wake-up event and the VIP flag. Each object of the wrong type counts
// as absent, and an entry of a list that is not an object is skipped.
#include "Classes/data/cAccount.h"

#include "Classes/data/cAccountJson.h"

using namespace acctjson;

constexpr int cAccount::sSleepAwake::kThresholds[];

namespace {
// The records read from the objects of the list at key, in order.
template <class T, class Read>
std::vector<T> readObjects(const Json::Value& parent, const char* key, Read read) {
    std::vector<T> out;
    if (const Json::Value* list = array(parent, key))
        for (const Json::Value& e : *list)
            if (e.isObject()) out.push_back(read(e));
    return out;
}
} // namespace

int cAccount::sWXFriendInvite::getRewardIndex(int n) const {
    int reached = 0;
    while (static_cast<size_t>(reached) < config.size() && config[static_cast<size_t>(reached)].count <= n) ++reached;
    return reached;
}

void cAccount::sSleepAwake::read(const Json::Value& event) {
    count = I(event, "wakeup-count", 0);
    static const char* const kKeys[kSteps] = {"reward5", "reward10", "reward30", "reward50"};
    for (int i = 0; i < kSteps; ++i) claimed[i] = B(event, kKeys[i], false);
}

void cAccount::setAttendanceInfo(int phase, int route1, int route2) {
    m_atEvent.phase = phase;
    m_atEvent.route1 = route1;
    m_atEvent.route2 = route2;
    if (phase > 69) m_atEvent.state = 2;
}

void cAccount::setEditionBoards(const Json::Value& d) {
    m_wxFriendInvite = sWXFriendInvite();
    if (const Json::Value* invitation = object(d, "invitation")) {
        m_wxFriendInvite.before = I(*invitation, "before", 0);
        m_wxFriendInvite.after = I(*invitation, "after", 0);
        m_wxFriendInvite.config = readObjects<sWXFriendInvite::sStep>(*invitation, "config", [](const Json::Value& e) {
            return sWXFriendInvite::sStep{I(e, "type", 0), I(e, "amount", 0), I(e, "count", 0)};
        });
    }
    m_wxAttendance = sWXAttendance();
    if (const Json::Value* attend = object(d, "attend")) {
        m_wxAttendance.currentAttendCount = I(*attend, "current_attend_count", 0);
        m_wxAttendance.popupDue = I(*attend, "day", 0) > 0;
        m_wxAttendance.config = readObjects<sWXAttendance::sReward>(*attend, "config", [](const Json::Value& e) {
            return sWXAttendance::sReward{I(e, "type", 0), I(e, "amount", 0), I(e, "day", 0)};
        });
    }
    m_sleepAwake = sSleepAwake();
    if (const Json::Value* event = object(d, "wakeup-event")) {
        m_sleepAwake.coin = I(*event, "sleep-addcoin", 0);
        m_sleepAwake.read(*event);
    }
    m_vip = B(d, "vip_qq", false);
}
