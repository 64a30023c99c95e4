#pragma once
// The math game's main layer and round clock. It builds the character, the blackboard and
// the answer keys, and runs the one-minute round: the ready/go start, answers judged against
// the active question, combo steps scored up to a cap, a three-level fever whose gauge decays
// after a wait, shields that turn a wrong key right, the hint after 3 s, the end of time, and
// the continue in hyper fever after bought time. The final score leaves through the shell's
// TimeOut (game type 16).
//
// The balance row is copied at the start of the round from the shared quiz default when the
// table has no usable row for the game, so a broken table never stops a round.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/Keypad/KPGameMain.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace eng {
class Sprite;
}

class MTBlackboardLayer;
class MTKeyboardLayer;
class MTKeyLayer;
class MTPlayer;

class MTGameMain : public KPGameMain, public cGameTimer {
public:
    enum State { kWaiting = 0, kPlaying = 1, kTimeUp = 3 };
    static constexpr int kGameType = 16;
    static constexpr int kEasyKeyEffect = 29;
    static constexpr int kEasyKeySets = 3;
    static constexpr int kMaxStepScored = 30;
    static constexpr int kMaxPoints = 3000;
    static constexpr float kGaugeFull = 0.99f;
    static constexpr float kDecayWait = 1.0f;
    static constexpr float kDecayAmount = 0.25f;
    static constexpr float kHintDelay = 3.0f;
    static constexpr int kContinueCombo = 20;

    static MTGameMain* create();
    MTGameMain();
    ~MTGameMain() override;

    // --- building and the start ---
    bool Create() override;
    void CreateCache();
    void Reset();
    void onStartReady() override;
    void ReadyGame(float dt);
    void ReadyGame();
    void ready(float dt);
    void StartGame(eng::Node* sender);

    // --- frames and the clock ---
    void FrameMove(float dt) override;
    void Update(float) {}
    void updateTime(float dt) override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;

    // --- answers and scoring ---
    void onKey(const std::string& text, MTKeyLayer* key);
    void correctQuesion(const std::string& text, MTKeyLayer* key, bool bonus);
    void wrongQuesion(const std::string& text, MTKeyLayer* key);
    void AddCombo(MTKeyLayer* key, bool questionBonus, bool signBonus);
    void ResetCombo();

    // --- fever ---
    void increateFever();
    void excuteFever();
    void endFever();
    void decreaseFever();
    void updateFeverGage();
    void updateFeverDecreaseTime();

    // --- keys and hint ---
    int getKeySize();
    void setKeys();
    void showKeys();
    void clearKeys();
    void updateHint();
    void onHint(float dt);

    // --- queries ---
    void PlaySFX(int index, int value);
    eng::Rect GetRect() const;
    int GetShieldCount() const;
    int GetInitialZunkCount() const;
    int GetExtendTime() const;
    int getQuesionBonus() const { return m_balance.getBonusValue(0); }
    int getSignBonus() const { return m_balance.getBonusValue(1); }
    int getComboCount() const { return m_comboCount; }
    bool isPlaying() const { return m_state == kPlaying; }
    bool IsFever() const { return m_feverLevel > 0; }

    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onEnter() override;
    void onExit() override;

    // --- state, for the HUD's callers and tests ---
    int getState() const { return m_state; }
    unsigned getScore() const { return m_score; }
    int getComboStep() const { return m_comboStep; }
    int getZunkBonus() const { return m_zunkBonus; }
    int getFeverLevel() const { return m_feverLevel; }
    float getFeverGauge() const { return m_feverGauge; }
    float getFeverDecreaseTime() const { return m_feverDecreaseTime; }
    int getShieldLeft() const { return m_shieldCount; }
    int getEasyKeyCount() const { return m_easyKeyCount; }
    const cBalanceTable::sBalanceData& getBalance() const { return m_balance; }
    MTKeyboardLayer* getKeyboard() const { return m_keyboard; }
    MTBlackboardLayer* getBlackboard() const { return m_blackboard; }
    MTPlayer* getPlayer() const { return m_player; }
    const char* getClassName() const override { return "MTGameMain"; }

private:
    // The clock's readyforgame as a schedule of this layer (the clock is no Ref).
    void readyforgameLater(float dt) { readyforgame(dt); }

    int m_state = kWaiting;
    int m_comboStep = 0;
    int m_comboCount = 0;
    int m_zunkBonus = 0;
    int m_feverLevel = 0;
    int m_shieldCount = 0;
    unsigned m_score = 0;
    float m_feverGauge = 0;
    int m_feverMultiplier[4] = {1, 1, 1, 1};
    float m_gaugeStep[4] = {0, 0, 0, 0};
    eng::Sprite* m_readyImage = nullptr;
    eng::Sprite* m_goImage = nullptr;
    MTKeyboardLayer* m_keyboard = nullptr;       // retained
    MTPlayer* m_player = nullptr;                // retained
    MTBlackboardLayer* m_blackboard = nullptr;   // retained
    float m_feverDecreaseTime = 0;
    int m_easyKeyCount = 0;
    bool m_startedBefore = false;
    cBalanceTable::sBalanceData m_balance;
};

// The running math round; null outside one.
extern MTGameMain* g_mtGameMain;
