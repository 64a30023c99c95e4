#pragma once
// The touch game (game type 1): cats in bubbles fly in waves along curved paths and the player
// pops them by touching. Each pop scores the hit value, which grows by a fixed step per pop, times
// the current fever level's multiplier; pops fill the fever gauge; from super fever on, stones fly
// among the cats and a touch on one (with no cat near) is a miss unless a shield absorbs it.
//
// This game does not run the shared round clock: its cGameTimer slots are empty and the round is
// timed by the layer's own one-second tick, so the HUD's item and time offers never appear in it.
// The layer loads the HUD itself and registers only itself with it.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/data/cBalanceTable.h"
#include "games/touch/cmRandom_Pattern.h"

#include "engine/node/Layer.h"

#include <memory>
#include <vector>

namespace eng {
class Sprite;
}

class cGameUILayer;
class cmBubbleManager;
class cmPlayer;
class cmSound;
class cmTouchImg;
class cmTouchManager;

class cmGameLayer : public eng::Layer, public cGameTimer {
public:
    enum eGameState { kReady = 0, kGo = 1, kPlay = 2, kOver = 3, kTutorial = 4 };
    static constexpr int kGameType = 1;
    static constexpr int kRoundSeconds = 60;
    static constexpr int kHudZ = 22;
    static constexpr int kTouchPriority = 128;
    static constexpr int kHitValueCap = 3000;
    static constexpr float kCatReach = 100.0f;
    static constexpr float kStoneReach = 60.0f;
    static constexpr float kSmallStoneReach = 30.0f;
    static constexpr int kLastCountSeconds = 5;
    static constexpr int kLastBlockSeconds = 10;

    static cmGameLayer* create();
    cmGameLayer();
    ~cmGameLayer() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch*, eng::Event*) override {}
    void ccTouchEnded(eng::Touch*, eng::Event*) override {}

    // --- the round ---
    void InitData();
    void SoundInit();
    // Builds the character once: by the frame after the entry, or by "go" or a first fever if earlier.
    void makePlayer();
    void StageReset();
    void SetGameState(eGameState state);
    bool IsGameState(eGameState state) const { return m_gameState == state; }
    void ready();
    void ready(float dt);
    void setTutorialClose();
    void setGameStateBySender(eng::Node* sender, void* state);
    void GameStart();
    void UpdateTime(float dt);
    void updateTimeString();
    void frameCollision(cmTouchImg* marker);
    void addCombo(const eng::Point& point);
    void addFeverCombo();
    void UpdateFeverCombo();
    void EndFever(float dt);
    void updateScore(int points);
    void SetBlock();
    void SetLastBlock();
    bool IsFever() const { return m_inFever; }
    int getExitem() const { return m_exItem; }
    void playEffect(int index);
    void playEffect(int index, bool loop, int value);

    // --- cGameTimer: this game keeps its own time ---
    void onStartReady() override {}
    void onTimeUp(float) override {}
    void onGameExtended() override {}

    // --- state, for the tests and the benchmark ---
    eGameState getGameState() const { return m_gameState; }
    int getFeverLevel() const { return m_feverLevel; }
    int getFeverGauge() const { return m_feverGauge; }
    int getFeverGaugeMax() const { return m_feverGaugeMax; }
    int getElapsed() const { return m_elapsed; }
    int getStageNum() const { return m_stageNum; }
    int getCombo() const { return m_combo; }
    int getHitValue() const { return m_hitValue; }
    unsigned getScore() const { return m_score; }
    int getShieldCount() const { return m_shieldCount; }
    int getWaveCountdown() const { return m_waveCountdown; }
    bool isLastBlock() const { return m_lastBlock; }
    bool isLastCountDone() const { return m_lastCountDone; }
    bool isGameOverSent() const { return m_gameOverSent; }
    const eng::Rect& getPlayRect() const { return m_playRect; }
    cmBubbleManager* getBubbleManager() const { return m_bubbleManager; }
    cmTouchManager* getTouchManager() const { return m_touchManager; }
    cmPlayer* getPlayer() const { return m_player; }
    cGameUILayer* getUILayer() const { return m_uiLayer; }
    cmRandom_Pattern& getRandomPattern() { return m_randomPattern; }
    const cBalanceTable::sBalanceData& getBalance() const { return *m_balance; }
    // The row used when the balance table has none for this game.
    static const cBalanceTable::sBalanceData& defaultBalance();

    const char* getClassName() const override { return "cmGameLayer"; }

private:
    void clearScreen();
    void showCue(const char* frame, eGameState next);
    void scheduleEndFever(float seconds);
    void unscheduleEndFever();

    eGameState m_gameState = kTutorial;
    int m_feverLevel = 0;
    cmBubbleManager* m_bubbleManager = nullptr;
    cmTouchManager* m_touchManager = nullptr;
    int m_elapsed = 0;
    eng::Point m_touchPoint;
    bool m_gameOverSent = false;
    int m_feverGauge = 0;
    bool m_inFever = false;
    int m_stageNum = 0;
    eng::Sprite* m_readySprite = nullptr;
    eng::Sprite* m_goSprite = nullptr;
    std::unique_ptr<cmSound> m_sound;
    int m_combo = 0;
    int m_hitValue = 0;
    unsigned m_score = 0;
    bool m_lastBlock = false;
    bool m_lastCountDone = false;
    eng::Node* m_background = nullptr;
    eng::Rect m_playRect;
    cGameUILayer* m_uiLayer = nullptr;
    cmRandom_Pattern m_randomPattern;
    std::vector<int> m_patternIdxList;
    int m_totalTime = 0;
    int m_extendTime = 0;
    int m_startZunk = 0;
    int m_shieldCount = 0;
    int m_exItem = 0;
    int m_waveCountdown = 0;
    cmPlayer* m_player = nullptr;   // made in the frame after the entry, or at the first fever
    bool m_playerTried = false;
    size_t m_filesCached = 0;   // of the round's scene files read ahead behind the ready screen
    int m_feverGaugeMax = 15;
    const cBalanceTable::sBalanceData* m_balance = nullptr;
    bool m_built = false;
};
