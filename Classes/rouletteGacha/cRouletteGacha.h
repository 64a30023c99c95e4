#pragma once
// The roulette gacha's state: today's roulette mission, the bonus-game coin, the wheel's
// multipliers and the flags the lobby and the round end read. The wheel popup and its
// requests come with the gacha screens; this holds what the account's replies feed.
#include <string>

namespace Json {
class Value;
}

class cRouletteGacha {
public:
    struct sTodayMission {
        int targetScore = 0;
        int amount = 0;
        std::string key;
        std::string type;
    };

    static bool IsRouletteGachaService() { return true; }

    // Loads the login reply's "rouletteGacha" object (see the file comment of the .cpp).
    void Init(const Json::Value& value);
    // Mission-progress text for a reply's "rouletteGacha" object; clears the hint flag.
    std::string GetHintLayerMessage(const Json::Value& value);
    // The day's mission line by its type ("score" 630, "item_use" 631, "life_send" 632, "care"
    // 633) with the mission's goal and the player's daily points; "" for another type.
    std::string GetMissionName() const;
    // The daily-points popup's mission line: 623 once today's reward is due, else by type
    // ("score" 619, "item_use" 620, "life_send" 621, "care" 622) with the goal; "" for another.
    std::string GetMissionMessage() const;

    int PlaySpin();
    void ErrorSpin();
    int GetSpinCount() const { return m_spinCount; }
    // Row 0 to 2 of the wheel's multipliers (eight values); row 0 for another index.
    const int* GetScaleNumbers(int row) const;
    void SetCurBonusCoin(int coin);
    int GetCurBonusCoin() const { return m_curBonusCoin; }
    int GetBonusGameCoin() const { return m_bonusGameCoin; }
    void SetNextRuby(int ruby) { m_nextRuby = ruby; }
    int GetNextRuby() const { return m_nextRuby; }
    void SetGachaPopUpEnable(bool flag) { m_gachaPopUpEnable = flag; }
    bool GetGachaPopUpEnable() const { return m_gachaPopUpEnable; }
    void SetTodayReward(bool flag) { m_todayReward = flag; }
    bool GetTodayReward() const { return m_todayReward; }
    void SetIsHint(bool flag) { m_isHint = flag; }
    bool GetIsHint() const { return m_isHint; }
    const sTodayMission& GetTodayMission() const { return m_mission; }

private:
    sTodayMission m_mission;
    int m_spinCount = 0;
    int m_bonusGameCoin = 0;
    int m_curBonusCoin = 0;
    int m_scales[3][8] = {};
    int m_nextRuby = 0;
    bool m_gachaPopUpEnable = false;
    bool m_todayReward = false;
    bool m_isHint = false;
    bool m_multiplierPending = true;
};

extern cRouletteGacha g_rouletteGacha;
