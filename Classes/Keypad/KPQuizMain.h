#pragma once
// What the two keypad quiz rounds (math and typing) share beyond the shell: the balance row,
// the ready and go signs, the start after the item offer and the tutorial, the touches that
// close a tutorial, the round clock with the fever's decay, the three-level fever itself, and
// the item values read from the account. A round adds its own answers, scoring and keys, and
// its StartGame.
//
// The balance row is copied at the start of the round from the shared quiz default when the
// table has no usable row for the game, so a broken table never stops a round.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/Keypad/KPGameMain.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/base/Geometry.h"

#include <cstdint>

namespace eng {
class Sprite;
}

class KPQuizMain : public KPGameMain, public cGameTimer {
public:
    static constexpr int kMaxStepScored = 30;
    static constexpr int kMaxPoints = 3000;
    static constexpr float kGaugeFull = 0.99f;
    static constexpr float kDecayWait = 1.0f;
    static constexpr float kDecayAmount = 0.25f;
    static constexpr int kEffectReady = 13;
    static constexpr int kEffectGo = 14;

    // --- the start ---
    void ReadyGame(float dt);
    void ReadyGame();
    void ready(float dt);
    virtual void StartGame(eng::Node* sender) = 0;

    // --- frames, the clock and the fever's decay ---
    void updateTime(float dt) override;

    // --- fever ---
    void increateFever();
    void excuteFever();
    void endFever();
    void decreaseFever();
    void updateFeverGage();
    void updateFeverDecreaseTime();
    // fever_mag of the level (1 outside 0..3).
    int getMagPoint(int level) const;
    float getFeverTime(int level) const;
    float getFeverIncreate(int level) const;
    float getFeverDecreasePercent(int) const { return kDecayAmount; }
    bool IsFever() const { return m_feverLevel > 0; }

    // --- queries ---
    void PlaySFX(int index, int value);
    eng::Rect GetRect() const;
    int GetShieldCount() const;
    int GetInitialZunkCount() const;
    int GetExtendTime() const;
    // The points of a combo step: 100 a step up to 30 steps, then 3000 (nothing below one step).
    static int stepPoints(int step) { return step < 1 ? 0 : step <= kMaxStepScored ? step * 100 : kMaxPoints; }
    // a + b held inside the int range (the balance row's steps are downloaded values).
    static int saturatingAdd(int a, int b);
    // The multiplier times the points in 64 bits (the multipliers are downloaded values).
    static unsigned scaled(int multiplier, int points) {
        return static_cast<unsigned>(static_cast<int64_t>(multiplier) * points);
    }

    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch*, eng::Event*) override {}
    void onEnter() override;
    void onExit() override;

    int getFeverLevel() const { return m_feverLevel; }
    float getFeverGauge() const { return m_feverGauge; }
    float getFeverDecreaseTime() const { return m_feverDecreaseTime; }
    const cBalanceTable::sBalanceData& getBalance() const { return m_balance; }

protected:
    KPQuizMain(int gameType, float feverTextY) : m_gameType(gameType), m_feverTextY(feverTextY) {}
    // The sprite frames of the quiz games and the game's balance row.
    void CreateCache();
    // The ready and go signs at z 2 in the middle of the play rectangle, clear until shown.
    void createSigns();
    // The clock's readyforgame as a schedule of this layer (the clock is no Ref).
    void readyforgameLater(float dt) { readyforgame(dt); }
    void scheduleReadyforgame();

    const int m_gameType;
    const float m_feverTextY;
    int m_feverLevel = 0;
    float m_feverGauge = 0;
    float m_feverDecreaseTime = 0;
    eng::Sprite* m_readyImage = nullptr;
    eng::Sprite* m_goImage = nullptr;
    cBalanceTable::sBalanceData m_balance;
};
