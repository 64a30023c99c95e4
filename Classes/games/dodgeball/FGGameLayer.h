#pragma once
// The dodgeball game (game type 38): turns of dogs, some walking their paths; the player drags
// to aim and releases to throw. This layer holds the round's rules: the pattern file and the
// balance row, the clock, the touches, the turns (fire-ball turns, miss turns with a baby dog),
// the score with its chain and big-dog bonuses, the combo, the shields, the start bonus and the
// fever gauge with its four levels. The controller (FGUILayer) draws and flies the ball.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/games/dodgeball/FGPatternLoadLayer.h"

#include "engine/node/Layer.h"

class FGDogObjectLayer;
class FGUILayer;

class FGGameLayer : public eng::Layer, public cGameTimer {
public:
    static constexpr int kGameType = 38;
    static constexpr int kFireBallItem = 58;
    static constexpr int kMaxHitScore = 3000;

    FGGameLayer();
    ~FGGameLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void registerWithTouchDispatcher() override;
    void onLastCount(float dt) override;
    void onStartReady() override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;

    void setUILayer(FGUILayer* layer) { m_ui = layer; }
    void setIsTouchState(bool flag) { m_touchState = flag; }
    bool getIsTouchState() const { return m_touchState; }
    FGPatternLoadLayer::dog_moving getDogMoving(int n) const { return m_patterns.getDogMoving(n); }
    bool getIsMissTurn(int level, int turn) const { return m_patterns.isMissionTurn(level, turn); }
    void setFeverTimer(int level);
    void setFeverMaxCombo(int level);
    void setScheduleEnd();
    void makeTurn(float dt);
    bool makeTurnCheck();
    void addCombo(FGDogObjectLayer* dog, bool knocked, int throwNumber, bool fireBall);
    bool resetCombo();
    void startGame();
    void ready();
    void setGameStateReady(float dt);
    void GameOver();

    // --- state, for the tests and the bench ---
    FGPatternLoadLayer& patterns() { return m_patterns; }
    unsigned getScore() const { return m_score; }
    unsigned getCombo() const { return m_combo; }
    int getHitValue() const { return m_hitValue; }
    int getStartBonus() const { return m_startBonus; }
    void setStartBonus(int v) { m_startBonus = v; }
    int getShields() const { return m_shields; }
    void setShields(int n) { m_shields = n; }
    int getFireBallTurns() const { return m_fireBallTurns; }
    void setFireBallTurns(int n) { m_fireBallTurns = n; }
    int getTurnCount() const { return m_turnCount; }
    int getTurnsNeeded() const { return m_turnsNeeded; }
    float getFeverTimer() const { return m_feverTimer; }
    int getHitsThisTurn() const { return m_hitsThisTurn; }
    int getDogsThisTurn() const { return m_dogsThisTurn; }
    int getChain() const { return m_chain; }
    int getBonusValue(int i) const { return m_bonus[i]; }
    bool isGameOver() const { return m_gameOverFlag; }
    bool isExtended() const { return m_extended; }
    bool isPlaying() const { return m_playing; }
    int getGameOvers() const { return m_gameOvers; }
    const char* getClassName() const override { return "FGGameLayer"; }

private:
    void loadBalanceTable();
    void ResetStage();
    void inittingData();
    void readyForGame(float dt);
    void updateTimer(float dt);
    void updateFeverGage();
    void setNextFever();
    void addScore(FGDogObjectLayer* dog);
    eng::Point touchPoint(eng::Touch* touch) const;
    bool tutorialShows() const;

    unsigned m_score = 0;
    float m_feverTimer = 0;
    float m_feverTime[4] = {0, 0, 0, 0};
    unsigned m_combo = 0;
    int m_turnCount = 0;
    int m_turnsNeeded = 0;
    int m_startBonus = 0;
    int m_hitValue = 0;
    int m_fireBallTurns = 0;
    int m_shields = 0;
    int m_feverMag[4] = {0, 0, 0, 0};
    FGUILayer* m_ui = nullptr;
    FGPatternLoadLayer m_patterns;
    bool m_lastCountDone = false;
    bool m_touchState = false;
    bool m_gameOverFlag = false;
    bool m_extended = false;
    int m_scoreUnit = 0, m_scoreStart = 0;
    int m_feverCombo[4] = {0, 0, 0, 0};
    int m_bonus[3] = {0, 0, 0};
    int m_hitsThisTurn = 0;
    int m_dogsThisTurn = 0;
    int m_lastThrow = -1;
    int m_chain = 0;
    bool m_playing = false;
    bool m_entered = false;
    bool m_fireTurn = false;
    int m_gameOvers = 0;
};
