#pragma once
// The clay-shooting game (game type 21): volleys of clays, bonus clays and UFOs fly across the
// screen; a tap on the left half fires the left reticle, on the right half the right one, and a
// second finger down while both halves are held fires both. The reticles follow the targets by
// themselves, so the player's task is timing. This layer holds the round's rules: the pattern
// file and the balance row, the launch queue that sends each turn's targets into the air, the
// shot 0.1 s after a tap, the score, the combo, the fever levels, the shields, the last-count
// bonus stage from 5 s left and the extension after time-up. The controller (TGPUILayer) draws.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/targetZunk/TGPPatternLayer.h"

#include "engine/node/Layer.h"

class TGPTargetLayer;
class TGPUILayer;

class TGPGameLayer : public eng::Layer, public cGameTimer {
public:
    static constexpr int kGameType = 21;
    static constexpr int kSpecialItem = 36;
    static constexpr int kMaxHitScore = 3000;
    static constexpr float kCheckDelay = 0.1f;

    TGPGameLayer();
    ~TGPGameLayer() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void registerWithTouchDispatcher() override;
    void onStartReady() override;
    void updateTime(float dt) override;
    void onLastCount(float dt) override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;
    bool init() override;

    void setUILayer(TGPUILayer* layer) { m_ui = layer; }
    void startGame();
    void addCombo(TGPTargetLayer* target);
    void resetCombo();
    void setBonusScore(int value);
    void setGameTimePause() { m_launchPaused = true; }
    void setGameTimeResume() { m_launchPaused = false; }
    void setMinusShowCnt();
    void feverNextAct();
    void setFeverMaxCombo(int level);
    void setFeverTimer(int level);
    bool IsTimeOver() const { return getGameTime() <= 0 && getExtendTime() <= 0; }
    void checkTarget(float dt);
    void ready();

    // --- state, for the tests and the bench ---
    TGPPatternLayer& patterns() { return m_patterns; }
    unsigned getScore() const { return m_score; }
    unsigned getCombo() const { return m_combo; }
    int getHitScore() const { return m_hitScore; }
    int getFeverCount() const { return m_feverCount; }
    int getFeverNeeded() const { return m_feverNeeded; }
    float getFeverTimer() const { return m_feverTimer; }
    int getStartBonus() const { return m_startBonus; }
    void setStartBonus(int v) { m_startBonus = v; }
    int getShields() const { return m_shields; }
    void setShields(int n) { m_shields = n; }
    bool isSpecialItem() const { return m_specialItem; }
    bool isLastStage() const { return m_lastStage; }
    bool isExtended() const { return m_extended; }
    bool isLaunchPaused() const { return m_launchPaused; }
    bool isCheckPending() const { return m_checkPending; }
    int getTapSide() const { return m_tapSide; }
    int getLaunchIndex() const { return m_launchIndex; }
    int getPatternSize() const { return m_patternSize; }
    bool isPlaying() const { return m_playing; }
    int getGameOvers() const { return m_gameOvers; }
    const char* getClassName() const override { return "TGPGameLayer"; }

private:
    void loadBalanceTable();
    void ResetStage();
    void readyForGame(float dt);
    void UpdateTimer(float dt);
    void IsMakeTrunCheck(float dt);
    void MakeTargetTurn();
    void addScore(TGPTargetLayer* target);
    void updateFeverGage();
    void setNextFever();
    void dropFever();
    void GameOver();
    void setGameStateReady();
    int tapSideOf(eng::Touch* touch) const;

    unsigned m_score = 0;
    float m_feverTimer = 0;
    unsigned m_combo = 0;
    int m_feverCount = 0;
    int m_feverNeeded = 0;
    int m_startBonus = 0;
    int m_hitScore = 0;
    int m_specialItemCount = 0;
    int m_shields = 0;
    int m_feverMag[4] = {0, 0, 0, 0};
    float m_feverTime[4] = {0, 0, 0, 0};
    int m_scoreUnit = 0, m_scoreStart = 0;
    bool m_specialItem = false;
    TGPUILayer* m_ui = nullptr;
    TGPPatternLayer m_patterns;
    int m_patternSize = 0;
    int m_turnLaunches = 0;
    int m_launchIndex = 0;
    int m_tapSide = 1;
    int m_feverCombo[4] = {0, 0, 0, 0};
    bool m_launchPaused = false, m_lastStage = false, m_extended = false, m_leftHeld = false, m_rightHeld = false;
    float m_launchTimer = 0;
    bool m_checkPending = false;
    bool m_playing = false;
    bool m_entered = false;
    int m_gameOvers = 0;
    // Which half each finger went down on, so its lift lets go of that half.
    int m_fingerSide[8] = {};
};
