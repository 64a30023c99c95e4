#pragma once
// The round clock every mini-game's main layer carries as its second base. It has no timer of
// its own: the game steps it from its frame function with updateTime(dt) while the round runs.
// It reaches the HUD only through g_GameUILayer and skips every HUD step while that is null,
// so a clock also runs without a HUD.
//
// A round shows its total time counting down; the item time of the round is kept apart and
// added in one piece the first time the clock runs out. The last-count cue starts once the
// time left plus what is still pending is 5 s or less, and plays once per round. The first
// three pauses of a running round are free, each later one costs a second.
class cGameTimer {
public:
    static constexpr float kRoundTime = 60.0f;
    static constexpr float kBonusRoundTime = 30.0f;
    static constexpr float kBoughtTime = 10.0f;
    static constexpr int kFreePauses = 3;

    cGameTimer() = default;

    // --- called by the game ---
    // Starts (or restarts) a round of `time` seconds with `extend` seconds of item time pending.
    void initGameTimer(float time, float extend);
    // Asks the HUD to begin the round-start sequence; scheduled once by the game (dt unused).
    void readyforgame(float dt);
    float getGameTime() const { return m_timeLeft; }
    float getExtendTime() const { return m_pendingExtension; }
    float getLeftTime() const { return m_timeLeft + m_pendingExtension; }
    float getTotalTime() const { return m_totalTime; }
    int getFreePauses() const { return m_freePauses; }
    bool isGameExtended() const { return m_extended; }
    bool isLastCountGiven() const { return m_lastCountGiven; }

    // --- virtual operations, in this order ---
    // One clock step. Overrides call this first, then run their own per-frame timers.
    virtual void updateTime(float dt);
    // The last-count cue, given once per round; overrides call this first.
    virtual void onLastCount(float dt);
    // Time is up: called on every step while no time is left. The game ends its round here.
    virtual void onTimeUp(float dt) = 0;
    // Bought time has been added: the game resumes play.
    virtual void onGameExtended() = 0;
    // The HUD has just opened the offer to buy time; games hold their own effects here.
    virtual void onShowTimePopup() {}
    // The round-start offers are over: the game starts its ready/go sequence.
    virtual void onStartReady() = 0;

    // --- called by the HUD ---
    void SetExtendTime(float seconds) { m_pendingExtension = seconds; }
    // The pause charge: nothing before the clock has ticked, then the free allowance, then 1 s.
    void onLessTime();
    // The player bought more time after time-up: 10 s more, the game resumes.
    void onTimePurchased();

protected:
    // Not virtual on purpose: a game is never deleted through its clock.
    ~cGameTimer() = default;

    // Adds time and shows the added whole seconds on the HUD.
    void timeExtend(float seconds, bool withSound);

private:
    void refreshDisplay() const;

    float m_totalTime = 0;
    float m_pendingExtension = 0;
    float m_timeLeft = 0;
    int m_freePauses = kFreePauses;
    bool m_lastCountGiven = false;
    bool m_extended = false;
};
