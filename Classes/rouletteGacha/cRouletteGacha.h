#pragma once
// The roulette gacha's state: today's roulette mission, the bonus-game coin, the wheel's
// multipliers, the spins made on the wheel now open and the flags the lobby and the round end
// read. One instance lives for the run; the wheel popup (cRouletteGachaPopupLayer) reads and
// counts on it.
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

    static constexpr int kSpins = 3;      // spins a wheel allows, one scale row each
    static constexpr int kSegments = 8;   // wheel segments, numbered 1 to 8
    static constexpr int kMaxMultiplier = 100000;   // most a coin item or a segment multiplies by

    static bool IsRouletteGachaService() { return true; }

    // Loads the login reply's "rouletteGacha" object (see the file comment of the .cpp).
    void Init(const Json::Value& value);
    // Mission-progress text for a reply's "rouletteGacha" object; clears the hint flag.
    std::string GetHintLayerMessage(const Json::Value& value);

    // What a reply that moves the day's mission (the round end, the care act, a life sent)
    // brings, read after cAccount::setDailyPoint has taken its points: the progress toast when
    // one is due ("" otherwise; the hint flag is cleared) and whether the bonus game is offered.
    struct sProgress {
        std::string hint;
        bool offer = false;
    };
    sProgress ReadProgress(const Json::Value& detail);
    // The day's mission line by its type ("score" 630, "item_use" 631, "life_send" 632, "care"
    // 633) with the mission's goal and the player's daily points; "" for another type.
    std::string GetMissionName() const;
    // The daily-points popup's mission line: 623 once today's reward is due, else by type
    // ("score" 619, "item_use" 620, "life_send" 621, "care" 622) with the goal; "" for another.
    std::string GetMissionMessage() const;
    // The invitation's text (624): the coins played for and what segment 8 of the coming
    // spin's row would make of them.
    std::string GetInductionMessage() const;

    // Counts a spin sent (at most kSpins) and returns the count.
    int PlaySpin();
    // Takes back a spin whose reply failed (never below 0).
    void ErrorSpin();
    int GetSpinCount() const { return m_spinCount; }
    // A new wheel opens: its spins count from 0 again, so every spin reads its own row.
    void ResetSpinCount() { m_spinCount = 0; }
    // Row 0 to 2 of the wheel's multipliers (eight values); the last row for a higher index
    // and row 0 for a negative one, so no caller reads past the table.
    const int* GetScaleNumbers(int row) const;
    // The segment (1 to 8) the wheel stops on for the server's multiplier on the row of the
    // spin just counted: one of the group whose first segment carries it. A multiplier on no
    // segment stops on segment 1 (logged), so the animation named always exists.
    int GetSelectedAniNumber(int scale) const;
    // Stores the coins the wheel plays for; while the multiplier is pending (a bonus game has
    // just ended) the value is a coin-item count and is multiplied by the bonus game coin.
    void SetCurBonusCoin(int coin);
    // A bonus game has ended: its coin-item count is the next value stored.
    void ArmBonusMultiplier() { m_multiplierPending = true; }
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
