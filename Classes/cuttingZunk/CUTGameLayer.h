#pragma once
// The cutting game (game type 17): bubbles fly across the play area in waves along curved
// paths and the player cuts them with swipes. Every cut scores a growing value times the
// fever level's multiplier; consecutive cuts of one wave earn a drag-combo bonus; a poo bubble
// breaks the combo unless a shield takes it; a big bubble takes 15 cuts and freezes the wave
// for 2 s after each. In the last 5 s the waves come from the last-count list.
//
// The layer takes no touches itself: its TouchTrailLayer feeds every point inside the play area
// to CheckTouch. The round's hits and scoring live in CUTGameLayerHits.cpp.
#include "Classes/GameUI/cTapBoardRound.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/cuttingZunk/CUTBubblePatternMaker.h"

#include <vector>

class CUTBubble;
class CUTComboUILayer;
class TouchTrailLayer;

enum eCUTGameState { kCUTReady = 0, kCUTGo, kCUTStart, kCUTPlaying, kCUTGameOver };

class CUTGameLayer : public cTapBoardRound {
public:
    static constexpr int kGameType = 17;
    static constexpr int kFirstWaveEffect = 32;
    static constexpr float kFreezeLength = 2.0f;
    static constexpr float kHelpAfter = 5.0f;
    static constexpr int kMaxPointValue = 3000;
    static constexpr int kWaveCounterWrap = 50;
    static constexpr int kNoWave = 99;

    // The sound table, in preload order.
    enum {
        kSndReady = 0, kSndGo, kSndLastCount, kSndGameOver, kSndMiss, kSndSpc00, kSndSpc01, kSndSpc02,
        kSndDrag01, kSndDrag02, kSndDragBonus, kSndPang01, kSndRelease01 = 15, kSndReleaseAll = 22,
        kSndGood = 28, kSndFever = 29, kSoundCount = 32
    };

    CUTGameLayer();
    ~CUTGameLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- cGameTimer ---
    void onStartReady() override;
    void onLastCount(float dt) override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;

    // --- the round ---
    void ResetStage();
    void ready();
    void ready(float dt);
    void setGameState(int state) override;
    void UpdateTimer(float dt);
    void MakeTurnList();
    CUTBubble* InsertBubble(int type, float flightTime, const eng::Point& start, const eng::Point& mid,
                            const eng::Point& end, int colour);
    void PushBubble();
    void RemoveBubble(CUTBubble* bubble);
    void BigBubbleTimePause();
    void BigBubbleTimeRePlay();
    void BigBubbleBgChange();
    void BigBubbleBgReSet();
    void ShowHelpTutorial();
    void ResumdHelpTutorialClosed();
    void GameOver();
    void setFeverState(int level) override;
    void updateFeverGage();
    void setNextFever();
    // The music and the effect table, looked up at the entry.
    void CreateSounds() override;
    void PlayBGM();
    void playSound(int index, int flag);
    void loadBalanceTable();

    // --- hits and scoring ---
    bool CheckTouch(const eng::Point& point, int id);
    static float GetAngle(const eng::Point& a, const eng::Point& b);
    static int TouchScratcCheck(int angle, const eng::Point& start, const eng::Point& current);
    void AddCombo(CUTBubble* bubble);
    void AddScore(CUTBubble* bubble);
    void AddDragCombo(CUTBubble* bubble);
    void ResetCombo();

    // --- queries the bubbles and the touch layer use ---
    int GetShieldCnt() const { return m_shields; }
    bool IsHelpTutorialShow() const { return m_helpShown; }
    bool GetIsBigBubbleDrag() const { return m_bigBubbleDrag; }
    bool IsTimeOver() const { return getGameTime() <= 0; }
    float GetTouchTime() const { return getGameTime(); }
    bool getPassBubbleOver() const;

    // --- state, for the tests ---
    unsigned getScore() const { return m_score; }
    unsigned getCombo() const { return m_combo; }
    int getDragCombo() const { return m_dragCombo; }
    int getPointValue() const { return m_pointValue; }
    int getStartBonus() const { return m_startBonus; }
    int getGameState() const { return m_gameState; }
    int getWaveCounter() const { return m_waveCounter; }
    int getPending() const { return m_pending; }
    int getShownCount() const { return m_shownCount; }
    float getSwipeDistance() const { return m_swipeDistance; }
    float getFreezeStart() const { return m_freezeStart; }
    float getFeverTimeLeft() const { return m_feverTimeLeft; }
    int getScoreUnit() const { return m_scoreUnit; }
    int getBonusUnit() const { return m_bonusUnit; }
    bool isLastCount() const { return m_lastCount; }
    bool isExtended() const { return m_extended; }
    bool isHelpDone() const { return m_helpDone; }
    bool isClassicScreen() const { return m_classicScreen; }
    void setClassicScreen(bool on) { m_classicScreen = on; }
    const std::vector<CUTBubble*>& getBubbles() const { return m_bubbles; }
    TouchTrailLayer* getTouchLayer() const { return m_touchLayer; }
    CUTComboUILayer* getComboCounter() const { return m_comboCounter; }
    CUTBubblePatternMaker& patterns() { return m_patternMaker; }
    const sCCBINode& getBackground() const { return m_background; }
    const char* getClassName() const override { return "CUTGameLayer"; }

private:
    void readyForGame(float dt) { readyforgame(dt); }
    void restartWaves();
    void forEachReleased(void (CUTBubble::*step)());
    void breakFever();

    unsigned m_score = 0;
    float m_feverTimeLeft = 0;
    float m_freezeLength = 0;
    unsigned m_combo = 0;
    int m_dragCombo = 0;
    int m_startBonus = 0;
    int m_pointValue = 0;
    int m_firstWaveItem = 0;
    int m_shields = 0;
    TouchTrailLayer* m_touchLayer = nullptr;     // a child
    CUTComboUILayer* m_comboCounter = nullptr;   // a child
    sCCBINode m_background;                      // node: a child; manager: retained
    sCCBINode m_bigBubbleEffect;
    int m_gameState = kCUTReady;
    CUTBubblePatternMaker m_patternMaker;
    bool m_lastCount = false;
    bool m_lastBonusShown = false;
    bool m_helpShown = false;
    bool m_helpDone = false;
    bool m_bigBubbleDrag = false;
    bool m_classicScreen = false;
    bool m_extended = false;
    bool m_built = false;
    int m_releaseSound = 0;
    int m_shownCount = 0;
    int m_pending = 0;
    int m_feverMag[4] = {0, 0, 0, 0};
    int m_scoreUnit = 0;
    int m_bonusUnit = 0;
    int m_lastComboWave = kNoWave;
    int m_waveCounter = 0;
    float m_releaseDelay = 0;
    float m_releaseCountdown = 0;
    float m_waveGap = 0;
    float m_swipeDistance = 0;
    float m_freezeStart = 0;
    float m_feverTime[4] = {0, 0, 0, 0};
    float m_comboSoundTimer = 0;
    std::vector<CUTBubble*> m_bubbles;   // each retained once
};
