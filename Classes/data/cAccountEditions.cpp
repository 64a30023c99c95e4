// The login rows of the boards that the other editions open: the friend-invite steps, the
// WeChat attendance, the wake-up event and the VIP flag. Each object of the wrong type counts
// as absent, and an entry of a list that is not an object is skipped.
#include "Classes/data/cAccount.h"

#include "Classes/data/cAccountJson.h"

using namespace acctjson;

constexpr int cAccount::sSleepAwake::kThresholds[];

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
        if (const Json::Value* steps = array(*invitation, "config")) {
            for (const Json::Value& e : *steps) {
                if (!e.isObject()) continue;
                sWXFriendInvite::sStep step;
                step.type = I(e, "type", 0);
                step.amount = I(e, "amount", 0);
                step.count = I(e, "count", 0);
                m_wxFriendInvite.config.push_back(step);
            }
        }
    }
    m_wxAttendance = sWXAttendance();
    if (const Json::Value* attend = object(d, "attend")) {
        m_wxAttendance.currentAttendCount = I(*attend, "current_attend_count", 0);
        m_wxAttendance.popupDue = I(*attend, "day", 0) > 0;
        if (const Json::Value* rewards = array(*attend, "config")) {
            for (const Json::Value& e : *rewards) {
                if (!e.isObject()) continue;
                sWXAttendance::sReward reward;
                reward.type = I(e, "type", 0);
                reward.amount = I(e, "amount", 0);
                reward.day = I(e, "day", 0);
                m_wxAttendance.config.push_back(reward);
            }
        }
    }
    m_sleepAwake = sSleepAwake();
    if (const Json::Value* event = object(d, "wakeup-event")) {
        m_sleepAwake.coin = I(*event, "sleep-addcoin", 0);
        m_sleepAwake.read(*event);
    }
    m_vip = B(d, "vip_qq", false);
}
