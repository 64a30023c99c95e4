#pragma once
// The jumper's round (game type 4): the layer that carries the round clock, hosts the HUD with
// the world in its play area, plays the ready/go opening and the sound table, keeps the score
// and relays score, combo, fever and shield displays to the HUD. The climbing itself is
// JPGameMain's.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/GameUI/cRoundLayer.h"


namespace eng {
class Sprite;
} // namespace eng

class cGameUILayer;
class JPGameMain;

class JPGameLayer : public cRoundLayer, public cGameTimer {
public:
    static constexpr int kGameType = 4;
    static constexpr int kTouchPriority = 128;
    // The sound table: effects 0 to 21, the music last.
    enum {
        kSndPang01 = 0, kSndPangCount = 8, kSndPangFever = 8, kSndPangFever2, kSndPangFever3,
        kSndSuperJump = 11, kSndReady = 15, kSndGo, kSndGameOver, kSndBoundNest, kSndLastCount, kSndMiss,
        kSndBalloon, kEffectCount = 22, kSndBgm = 22
    };
    enum { kReady = 0, kPlaying, kTimeOver };
    static const char* getSoundName(int index);

    static JPGameLayer* create();
    ~JPGameLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void keyBackClicked() override;

    // --- cGameTimer ---
    void onStartReady() override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;
    void onShowTimePopup() override;

    bool CreateBase();
    void CreateSounds() override;
    void DestroySounds();
    void PlaySFX(int index, int value);
    void PlayBGM();
    void startGame();
    void ready();
    void ready(float dt);
    void StartGame(eng::Node* node);
    void FrameMove(float dt);
    void StopTimer(bool stop) { bStopTimer_ = stop; }
    void TimeOut();
    bool isTimeover() const { return nGameState_ == kTimeOver; }
    void Reset();

    void AddScore(int points, bool superJump, int x, int y, int comboScore);
    void AddBonusScore(int points, bool superJump, int x, int y);
    void setScore(unsigned score);
    void setFever(int count);
    void setFever(int value, int maximum, int bar);
    void setFeverZero();
    void setFeverMode(int mode);
    void setFeverModeText(int mode);
    void setBreakCombo();
    void ShowShield();

    JPGameMain* GetGameMain() const { return pGameMain_; }
    cGameUILayer* GetUILayer() const { return pUILayer_; }
    unsigned GetScore() const { return nScore_; }
    int GetGameState() const { return nGameState_; }
    bool IsTimerStopped() const { return bStopTimer_; }
    bool IsPlayable() const { return bPlayable_; }
    eng::Sprite* GetReadySprite() const { return pReadySprite_; }
    eng::Sprite* GetGoSprite() const { return pGoSprite_; }
    const char* getClassName() const override { return "JPGameLayer"; }

private:
    // Also looks the round's sounds up a frame later, after the item offer opens and off the
    // entry's frames; ready and go make sure of them.
    void readyForGame(float dt);

    JPGameMain* pGameMain_ = nullptr;       // in the HUD's play area
    cGameUILayer* pUILayer_ = nullptr;      // a child
    unsigned nScore_ = 0;
    bool bStopTimer_ = false;
    bool bFirstScore_ = false;
    eng::Sprite* pReadySprite_ = nullptr;   // children
    eng::Sprite* pGoSprite_ = nullptr;
    int nGameState_ = kReady;
    bool bEntered_ = false;
    bool bPlayable_ = true;
};
