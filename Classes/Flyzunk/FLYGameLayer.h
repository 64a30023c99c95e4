/*
 * Stands at the receiving end of the calls the world makes during a round. FLYGameMain finds this
 * layer by climbing its parents, then hands it points, sound indexes, fever and shield changes,
 * the shake and the clock hold. The layer keeps the total score, one state value and the flags
 * those calls set.
 */
#pragma once
// The lane flyer's shell (game type 39): the layer on the round clock that hosts the HUD and the
// world, drives the frame, runs the ready/go opening and the end of the round, holds the clock
// during a superpower, plays the game's sounds, shakes the screen at a miss and keeps the score.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/GameUI/cRoundLayer.h"

namespace eng {
class Sprite;
class Touch;
class Event;
} // namespace eng

class cGameUILayer;
class cScoreFont;
class FLYGameMain;

class FLYGameLayer : public cRoundLayer, public cGameTimer {
public:
    // Key of the row FLYGameMain reads from g_BalanceTable, and of the tutorial setting AddCombo
    // writes, so both change with it.
    static constexpr int kGameType = 39;
    static constexpr int kTouchPriority = 128;
    static constexpr int kShakeTag = 1000;
    // Not interchangeable with FLYGameMain::eState: kPlaying is 1 in both, but the end is 2 here
    // and 3 there.
    enum eState : int { kReady = 0, kPlaying = 1, kOver = 2 };
    // Passed as plain ints through PlaySFX, so the compiler catches no wrong index. kSfxCount is
    // one past the last sound: 13 for slots 0 to 12.
    enum eSfx : int {
        kSfxCombo = 0,
        kSfxCrash = 1,
        kSfxLastFever = 2,
        kSfxWarning = 3,
        kSfxRush = 4,
        kSfxSuperPower = 5,
        kSfxLastSuperPower = 6,
        kSfxAlpha = 7,
        kSfxSuperBonus = 8,
        kSfxReady = 9,
        kSfxGo = 10,
        kSfxGameOver = 11,
        kSfxMiss = 12,
        kSfxCount = 13,
    };
    static const char* const* soundNames();

    static FLYGameLayer* create();
    ~FLYGameLayer() override;
    bool init() override;
    void keyBackClicked() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // --- the clock ---
    void onStartReady() override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;
    void onShowTimePopup() override {}

    void CreateBase();
    void CreateSounds() override;
    void DestroySounds();
    // The world passes 2 as arg for the superpower and last fever sounds, and 1 for what goes
    // through FLYGameMain::PlaySFX.
    void PlaySFX(int index, int arg);
    void PlayBGM();
    void startGame();
    void setGameStateReady(float dt);
    void StartGame(eng::Node* node);
    void FrameMove(float dt);
    // Raised by the world when an ordinary superpower starts and lowered in EndSuperPower. The
    // closing superpower does not raise it.
    void StopTimer(bool stop) { m_isTimerStopped = stop; }
    void TimeOut();
    bool isTimeover() const { return m_state == kOver; }
    void Reset();

    // --- score ---
    void AddScore(unsigned points, bool isSuperBonus, int x, int y);
    void AddBonusScore(unsigned points, bool flag, int x, int y);

    // --- HUD relays ---
    void setScore(unsigned score);
    void setFever(float percent);
    // Receives the phase just completed, counted from 0: when the world moves from phase 0 to 1 it
    // sends 0.
    void setFeverMode(int mode);
    void setFeverZero();
    void setFeverModeText(int mode);
    void setBreakCombo();
    void ShowShield();

    void StartSkake();
    void EndShake();

    FLYGameMain* getGameMain() const { return m_gameMain; }
    cGameUILayer* getUILayer() const { return m_uiLayer; }
    unsigned getScore() const { return m_score; }
    int getState() const { return m_state; }
    bool isTimerStopped() const { return m_isTimerStopped; }
    bool isShaking() const { return m_isShaking; }
    bool isFirstScoreDone() const { return m_isFirstScoreDone; }
    // Null for an index outside 0 to 3, and also for a slot that has not been filled.
    cScoreFont* getScoreFont(int i) const { return i >= 0 && i < 4 ? m_scoreFonts[i] : nullptr; }
    cScoreFont* getBonusFont(int i) const { return i >= 0 && i < 4 ? m_bonusFonts[i] : nullptr; }
    const char* getClassName() const override { return "FLYGameLayer"; }

private:
    void readyforgameOnce(float dt);
    void runReadyGo();

    FLYGameMain* m_gameMain = nullptr;   // in the HUD's main layer
    cGameUILayer* m_uiLayer = nullptr;   // child
    unsigned m_score = 0;
    bool m_isTimerStopped = false;
    bool m_isFirstScoreDone = false;
    eng::Sprite* m_readySprite = nullptr;   // children
    eng::Sprite* m_goSprite = nullptr;
    int m_state = kReady;
    cScoreFont* m_scoreFonts[4] = {nullptr, nullptr, nullptr, nullptr};   // children
    cScoreFont* m_bonusFonts[4] = {nullptr, nullptr, nullptr, nullptr};
    int m_scoreFontIndex = 0;
    int m_bonusFontIndex = 0;
    bool m_isShaking = false;
    bool m_built = false;
};
