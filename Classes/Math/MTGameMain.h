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
#include "Classes/Keypad/KPQuizMain.h"

#include <string>
#include <vector>

class MTBlackboardLayer;
class MTKeyboardLayer;
class MTKeyLayer;
class MTPlayer;

class MTGameMain : public KPQuizMain {
public:
    enum State { kWaiting = 0, kPlaying = 1, kTimeUp = 3 };
    static constexpr int kGameType = 16;
    static constexpr int kEasyKeyEffect = 29;
    static constexpr int kEasyKeySets = 3;
    static constexpr float kHintDelay = 3.0f;
    static constexpr int kContinueCombo = 20;

    static MTGameMain* create();
    MTGameMain();
    ~MTGameMain() override;

    // --- building and the start ---
    bool Create() override;
    void Reset();
    void onStartReady() override;
    void StartGame(eng::Node* sender) override;

    // --- frames and the clock ---
    void FrameMove(float dt) override;
    void Update(float) {}
    void onTimeUp(float dt) override;
    void onGameExtended() override;

    // --- answers and scoring ---
    void onKey(const std::string& text, MTKeyLayer* key);
    void correctQuesion(const std::string& text, MTKeyLayer* key, bool bonus);
    void wrongQuesion(const std::string& text, MTKeyLayer* key);
    void AddCombo(MTKeyLayer* key, bool questionBonus, bool signBonus);
    void ResetCombo();

    // --- keys and hint ---
    int getKeySize();
    void setKeys();
    void showKeys();
    void clearKeys();
    void updateHint();
    void onHint(float dt);

    // --- queries ---
    int getQuesionBonus() const { return m_balance.getBonusValue(0); }
    int getSignBonus() const { return m_balance.getBonusValue(1); }
    int getComboCount() const { return m_comboCount; }
    bool isPlaying() const { return m_state == kPlaying; }

    // --- state, for the HUD's callers and tests ---
    int getState() const { return m_state; }
    unsigned getScore() const { return m_score; }
    int getComboStep() const { return m_comboStep; }
    int getZunkBonus() const { return m_zunkBonus; }
    int getShieldLeft() const { return m_shieldCount; }
    int getEasyKeyCount() const { return m_easyKeyCount; }
    MTKeyboardLayer* getKeyboard() const { return m_keyboard; }
    MTBlackboardLayer* getBlackboard() const { return m_blackboard; }
    MTPlayer* getPlayer() const { return m_player; }
    const char* getClassName() const override { return "MTGameMain"; }

private:
    int m_state = kWaiting;
    int m_comboStep = 0;
    int m_comboCount = 0;
    int m_zunkBonus = 0;
    int m_shieldCount = 0;
    unsigned m_score = 0;
    MTKeyboardLayer* m_keyboard = nullptr;       // retained
    MTPlayer* m_player = nullptr;                // retained
    MTBlackboardLayer* m_blackboard = nullptr;   // retained
    int m_easyKeyCount = 0;
    bool m_startedBefore = false;
};

// The running math round; null outside one.
extern MTGameMain* g_mtGameMain;
