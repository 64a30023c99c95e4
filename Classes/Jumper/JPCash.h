#pragma once
// The jumper's tuning and the round's item effects, in one record every class of the game reads:
// jump strengths, lane change time, fever multipliers and the fever thresholds with what they
// give the HUD's gauge. The note file fills the values, the world writes the item effects at
// "ready".

// Plain values: three fever multipliers and eighteen physics values kept in hundredths.
class ConfigPlayer {
public:
    static constexpr int kValueCount = 18;
    ConfigPlayer() = default;
    // The stored hundredths as a float (150 gives 1.5); 0 outside the table.
    float GetValue(int index) const;

    int nFeverMag_[3] = {0, 0, 0};
    int nValue_[kValueCount] = {};
};

class JPCash : public ConfigPlayer {
public:
    JPCash();
    // The item effects cleared and the multipliers 1; the values and thresholds stay as they
    // are until the note file rewrites them.
    void Init();

    void SetComboItem(int v) { nComboItem_ = v; }
    void SetShield(int v) { nShield_ = v; }
    void SetUpgradeXSpeed(int v) { nUpgradeXSpeed_ = v; }
    // The four cumulative thresholds from the four increments.
    void SetFeverSteps(const int steps[4]);
    void SetFeverMag(int phase, int mag) {
        if (phase >= 1 && phase <= 3) nFeverMag_[phase - 1] = mag;
    }

    static float GetMaxTime() { return 60.0f; }
    int GetExtendTime() const { return nTimeItem_; }
    int GetStartCombo() const { return nComboItem_; }
    int GetStartFever() const { return nStartFever_; }
    int GetShield() const { return nShield_; }
    int GetMaxFever(int i) const { return (i >= 0 && i < 4) ? nMaxFever_[i] : 0; }
    // The multiplier of fever phase 1 to 3; 1 for any other phase.
    int GetFeverMag(int phase) const { return (phase >= 1 && phase <= 3) ? nFeverMag_[phase - 1] : 1; }
    // Seconds for one lane move.
    float GetXSpeed() const { return GetValue(nUpgradeXSpeed_ != 0 ? 9 : 8); }
    int GetFeverPhase(int count) const;
    int GetFeverGage(int count) const;
    int GetMaxFeverCount(int phase) const;

    int nMaxFever_[4] = {0, 0, 0, 0};
    int nTimeItem_ = 0;
    int nComboItem_ = 0;
    int nShield_ = 0;
    int nStartFever_ = 0;
    int nUpgradeXSpeed_ = 0;
};

extern JPCash gCash;
