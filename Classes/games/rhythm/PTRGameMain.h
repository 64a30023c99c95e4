#pragma once
// The rhythm game's round (game type 2): the dog plays a pattern of left and right beats on a
// beat clock whose pace rises with the hit value, then the player repeats it by touching the
// left or right half of the screen. Only the order and kind of the answers count. A turn
// repeated without a wrong answer raises the fever stage and lengthens the patterns; a wrong
// answer no shield absorbs ends the turn and drops both back. Phases: 0 idle, 1 lead-in,
// 2 demonstration, 3 answer, 4 result.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/node/Layer.h"

namespace eng {
class Sprite;
}

class PTRGameLayer;
class PTRNote;

class PTRGameMain : public eng::Layer, public cGameTimer {
public:
    static constexpr int kGameType = 2;
    static constexpr int kSlots = 8;
    static constexpr float kBeatStep = 0.3f;
    static constexpr float kLeadInLength = 2.4f;
    static constexpr float kResultLength = 0.5f;
    static constexpr float kGrace = 3.0f;
    static constexpr float kLongFrame = 0.2f;
    static constexpr int kSpeedItem = 10;
    enum Phase { kIdle = 0, kLeadIn = 1, kDemo = 2, kAnswer = 3, kResult = 4 };

    static PTRGameMain* create();
    PTRGameMain();
    ~PTRGameMain() override;

    bool Create();
    void CreateCache();
    void Reset();
    void onStartReady() override;
    void StartReadyGameSchdule();
    void ReadyGame(float dt);
    void ready(float dt);
    void StartGame(eng::Node* sender);
    void FrameMove(float dt);
    void Update(float dt);
    void PhaseShift();
    void SceneShift();
    void ResetNote();
    void OnButtonPressed(int kind);
    bool CheckInput(int n) const;
    void AddCombo();
    void ResetCombo();
    void UpdateScore(int n);
    void UpdateLevel(bool failed);
    bool IsFever() const { return m_feverLevel > 0; }
    int GetBeatCount() const;
    int GetInputedBeatCount() const;
    int GetTotalBeatCount() const { return m_totalBeatCount; }
    int GetInitialZunkCount() const;
    int GetShieldCount() const;
    int GetExtendTime() const;
    float GetSpeedRateConst() const;
    void showHint();
    void hideHint();
    PTRGameLayer* GetGameLayer() const;
    void onTimeUp(float dt) override;
    void onGameExtended() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // The balance row with its safe forms: built-in values without a row, the built-in base
    // speed for one that is not positive (the demonstration would never end).
    static cBalanceTable::sBalanceData balanceFor(const cBalanceTable::sBalanceData* row);

    // --- state, for tests ---
    int getPhase() const { return m_phase; }
    float getBeatClock() const { return m_beatClock; }
    float getSpeed() const { return m_speed; }
    float getHintTimer() const { return m_hintTimer; }
    float getGraceTime() const { return m_graceTime; }
    unsigned getScore() const { return m_score; }
    int getHitValue() const { return m_hitValue; }
    int getFeverLevel() const { return m_feverLevel; }
    int getPatternLevel() const { return m_patternLevel; }
    int getShieldCount() const { return m_shieldCount; }
    int getStartZunk() const { return m_startZunk; }
    bool isTurnFailed() const { return m_turnFailed; }
    int getPattern(int i) const { return i >= 0 && i < kSlots ? m_pattern[i] : -1; }
    int getAnswer(int i) const { return i >= 0 && i < kSlots ? m_answers[i] : -1; }
    bool wasPlayed(int i) const { return i >= 0 && i < kSlots && m_played[i]; }
    PTRNote* getNote() const { return m_note; }
    const cBalanceTable::sBalanceData& getBalance() const { return m_balance; }
    const char* getClassName() const override { return "PTRGameMain"; }

private:
    void readyforgameLater(float dt) { readyforgame(dt); }
    void endRound();

    float m_hintTimer = 0;
    float m_beatClock = 0;
    float m_resultEnd = 0;
    float m_speed = 1;
    float m_graceTime = kGrace;
    int m_totalBeatCount = 0;
    int m_phase = kIdle;
    int m_startZunk = 0;
    int m_hitValue = 0;
    unsigned m_score = 0;
    int m_feverLevel = 0;
    int m_shieldCount = 0;
    int m_patternLevel = 0;
    bool m_turnFailed = false;
    int m_pattern[kSlots] = {-1, -1, -1, -1, -1, -1, -1, -1};
    bool m_played[kSlots] = {};
    int m_answers[kSlots] = {-1, -1, -1, -1, -1, -1, -1, -1};
    PTRNote* m_note = nullptr;               // child
    eng::Sprite* m_readySprite = nullptr;    // child
    eng::Sprite* m_goSprite = nullptr;       // child
    cBalanceTable::sBalanceData m_balance;
    bool m_ended = false;
};
