// Init fills each wheel row from the reward script: the four multipliers of a spin cover the
// eight segments three, two, two and one times, so the first segment that matches a
// multiplier is always the first of its group. Texts come from the string tables through the
// checked formatter, since a downloaded table is data. A reply that lacks a part keeps what the
// earlier one gave for it.
#include "Classes/rouletteGacha/cRouletteGacha.h"

#include "Classes/data/cAccount.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/data/cAccountJson.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdint>

using namespace acctjson;

cRouletteGacha g_rouletteGacha;

namespace {
// Segments (0-based) that element k of a "scales" array fills; the last group repeats.
const int kGroupFirst[4] = {0, 3, 5, 7};
const int kGroupSize[4] = {3, 2, 2, 1};

// The first value inside v: its first member (objects iterate by name) or element.
const Json::Value* firstInside(const Json::Value& v) {
    if ((v.isObject() || v.isArray()) && !v.empty()) return &*v.begin();
    return nullptr;
}
} // namespace

void cRouletteGacha::Init(const Json::Value& value) {
    // The numbers below are multiplied into coin amounts and shown, so each is read inside what a
    // wheel pays: out of it, the bonus game coin keeps its earlier value and a multiplier reads 0.
    m_bonusGameCoin = IIn(value, "bonusGameCoin", 0, kMaxMultiplier, m_bonusGameCoin);
    if (const Json::Value* script = object(value, "rewardScript")) {
        for (int n = 1; n <= 3; ++n) {
            const std::string key = std::to_string(n);
            const Json::Value* entry = find(*script, key.c_str());
            const Json::Value* first = entry ? firstInside(*entry) : nullptr;
            const Json::Value* scales = first ? array(*first, "scales") : nullptr;
            if (!scales) continue;
            int k = 0;
            for (const Json::Value& e : *scales) {
                int group = k < 4 ? k : 3;
                int scale = IIn(e, "scale", 0, kMaxMultiplier, 0);
                for (int s = 0; s < kGroupSize[group]; ++s) m_scales[n - 1][kGroupFirst[group] + s] = scale;
                ++k;
            }
        }
    }
    if (const Json::Value* today = object(value, "todayMissionScript")) {
        if (!today->empty()) {
            Json::Value::const_iterator it = today->begin();
            m_mission.key = it.name();
            m_mission.type = S(*it, "type");
            m_mission.targetScore = IIn(*it, "mission_score", 0, INT32_MAX);
            m_mission.amount = IIn(*it, "amount", 0, INT32_MAX);
        }
    }
    m_isHint = false;
    if (IIn(value, "gachaPoint", 0, INT32_MAX) >= m_mission.amount) m_todayReward = true;
}

std::string cRouletteGacha::GetHintLayerMessage(const Json::Value& value) {
    m_isHint = false;
    const int point = IIn(value, "gachaPoint", 0, INT32_MAX);   // shown: never a negative count
    const int amount = m_mission.amount;
    if (amount <= point) return VUMPString::Format(618);
    // amount > point here; a non-positive amount cannot give a percent.
    const int percent = amount > 0 ? static_cast<int>(static_cast<float>(point) / static_cast<float>(amount) * 100.0f) : 0;
    const std::string& type = m_mission.type;
    if (type == "score") return VUMPString::Format(614, m_mission.targetScore / 10000, point, amount, percent);
    if (type == "item_use") return VUMPString::Format(615, point, amount, percent);
    if (type == "life_send") return VUMPString::Format(616, point, amount, percent);
    if (type == "care") return VUMPString::Format(617, point, amount, percent);
    return std::string();
}

cRouletteGacha::sProgress cRouletteGacha::ReadProgress(const Json::Value& detail) {
    sProgress progress;
    const Json::Value* roulette = object(detail, "rouletteGacha");
    if (!roulette) return progress;
    if (m_isHint) progress.hint = GetHintLayerMessage(*roulette);
    progress.offer = B(*roulette, "isGachaPopUpEnable");
    return progress;
}

std::string cRouletteGacha::GetMissionName() const {
    const int points = static_cast<int>(std::min<uint32_t>(g_Account.getDailyPoint(), INT32_MAX));
    const int amount = m_mission.amount;
    const std::string& type = m_mission.type;
    if (type == "score") return VUMPString::Format(630, m_mission.targetScore / 10000, points, amount);
    if (type == "item_use") return VUMPString::Format(631, amount, points, amount);
    if (type == "life_send") return VUMPString::Format(632, amount, points, amount);
    if (type == "care") return VUMPString::Format(633, amount, points, amount);
    return std::string();
}

std::string cRouletteGacha::GetMissionMessage() const {
    if (m_todayReward) return VUMPString::Format(623);
    const std::string& type = m_mission.type;
    if (type == "score") return VUMPString::Format(619, m_mission.targetScore / 10000, m_mission.amount);
    if (type == "item_use") return VUMPString::Format(620, m_mission.amount);
    if (type == "life_send") return VUMPString::Format(621, m_mission.amount);
    if (type == "care") return VUMPString::Format(622, m_mission.amount);
    return std::string();
}

std::string cRouletteGacha::GetInductionMessage() const {
    const int coin = m_curBonusCoin;
    // In 64 bits and clamped: multipliers come from the server.
    const long long most = static_cast<long long>(coin) * GetScaleNumbers(m_spinCount)[kSegments - 1];
    return VUMPString::Format(624, coin, static_cast<int>(std::max<long long>(0, std::min<long long>(most, INT32_MAX))));
}

int cRouletteGacha::PlaySpin() {
    if (m_spinCount < kSpins) ++m_spinCount;
    return m_spinCount;
}

void cRouletteGacha::ErrorSpin() {
    if (m_spinCount > 0) --m_spinCount;
}

const int* cRouletteGacha::GetScaleNumbers(int row) const {
    if (row < 0) return m_scales[0];
    return m_scales[row < kSpins ? row : kSpins - 1];
}

int cRouletteGacha::GetSelectedAniNumber(int scale) const {
    const int* row = GetScaleNumbers(m_spinCount - 1);
    for (int s = 1; s <= kSegments; ++s) {
        if (row[s - 1] != scale) continue;
        // Init fills whole groups, so s opens its group; the stop stays inside it.
        const int last = s <= 3 ? 3 : s <= 5 ? 5 : s <= 7 ? 7 : kSegments;
        return RandomIntRange(s, last);
    }
    eng::log("[W] cRouletteGacha - multiplier %d is on no segment of spin %d; stopping on segment 1", scale,
             m_spinCount);
    return 1;
}

void cRouletteGacha::SetCurBonusCoin(int coin) {
    // In 64 bits and kept within 0 and the int range: the multiplier comes from the server, and
    // a product that wrapped would offer the player a negative number of coins.
    const long long amount = m_multiplierPending ? static_cast<long long>(coin) * m_bonusGameCoin : coin;
    m_curBonusCoin = static_cast<int>(std::max<long long>(0, std::min<long long>(amount, INT32_MAX)));
    m_multiplierPending = false;
}
