#pragma once
// What the round layers of the turn-based puzzle games share: the balance row's scoring and
// fever values, the hit value that grows with the combo, the fever gauge over four levels (a
// full gauge at the last level starts over at level 0), the last count, the 3 s grace after
// the clock runs out and the one "gameover" of a round. A game adds its turns and its touches.
#include "Classes/GameUI/cGameTimer.h"

#include "engine/node/Layer.h"

class cPuzzleUILayer;

class cPuzzleGameLayer : public eng::Layer, public cGameTimer {
public:
    static constexpr int kMaxHitValue = 3000;
    static constexpr float kGrace = 3.0f;

    void onLastCount(float dt) override;
    void onTimeUp(float dt) override;
    bool lessGameTime(int);
    bool IsTimeOver() const { return getGameTime() <= 0 && getExtendTime() <= 0; }
    void UpdateTimer(float dt) { updateTime(dt); }
    void GameOver(float dt);

    // One clear counted: the HUD's bar of the level, a full gauge raises the level.
    void updateFeverGage();
    void setNextFever();
    virtual void setFeverMaxCombo(int level) = 0;

    bool getIsLastStage() const { return m_lastCountPlayed; }
    unsigned getScore() const { return m_score; }
    int getGaugeCount() const { return m_gaugeCount; }
    int getNeededClears() const { return m_neededClears; }
    int getStartBonus() const { return m_startBonus; }
    int getHitValue() const { return m_hitValue; }
    float getGraceTime() const { return m_graceTime; }
    bool isExtended() const { return m_extended; }
    bool isOverSent() const { return m_overSent; }

protected:
    // The row's "fever_mag", "fever_combo", "score_unit" and "score_start"; without the row
    // (which is required) every hit scores 1 and the gauge is left to the game's own goals.
    void loadBalanceRow();
    // The hit value after one more scored hit: score start on a fresh combo, else score unit.
    void growHitValue(bool freshCombo);
    int magnification(int level) const;
    void readyforgameLater(float dt) { readyforgame(dt); }

    virtual int gameType() const = 0;
    virtual cPuzzleUILayer* controller() const = 0;
    // The effect of a gauge step: the first or the second of the alternating pair.
    virtual int gaugeSound(bool second) const = 0;
    // The grace ran out: the round ends 0.2 s later.
    virtual void onGraceOver() {}
    // The gauge is full below level 3, just before the level rises.
    virtual void onFeverRise(int) {}

    unsigned m_score = 0;
    int m_gaugeCount = 0;
    int m_neededClears = 1;
    int m_startBonus = 0;
    int m_hitValue = 0;
    float m_graceTime = 0;
    int m_feverCombo[4] = {};
    int m_feverMag[4] = {1, 1, 1, 1};
    int m_scoreUnit = 0;
    int m_scoreStart = 0;
    bool m_lastCountPlayed = false;
    bool m_extended = false;
    bool m_gaugeSoundAlt = false;
    bool m_overSent = false;
};
