#pragma once
// The frame the keypad games share: scene -> shell -> game main. The shell loads the round
// HUD (and publishes it as g_GameUILayer), shows the next friend to beat, loads the game's
// background, creates the game main inside the HUD's main layer node, loads the shared sound
// table, takes the touches that no key claims and hands them to the game main, drives the
// game main's frame function every frame, and ends the round with gameOver. A game adds only
// what differs, in one sKeypadShell row, and the creation of its game main.
#include "Classes/GameUI/cRoundLayer.h"

#include "engine/base/Geometry.h"

class cGameUILayer;
class KPGameMain;

// What differs between the keypad games' shells.
struct sKeypadShell {
    const char* background;   // background scene file
    int touchPriority;        // the shell's targeted touch priority
    int gameType;             // passed to gameOver
    const char* effect19;     // the last entry of the effect table
};

class KPGameLayer : public cRoundLayer {
public:
    static constexpr int kEffectCount = 20;
    static constexpr float kBackgroundY = -54;
    static const char* getMusicName() { return "BGM_Rush"; }
    // Entry i of the shell's effect table (the game's own entry 19); null outside it.
    const char* getEffectName(int index) const;

    ~KPGameLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void registerWithTouchDispatcher() override;

    bool CreateBase();
    void CreateSounds() override;
    void DestroySounds();
    void FrameMove(float dt);
    void setMainScheduler();
    void PlaySFX(int index, int value);
    void PlayBGM();
    // Ends the round with the final score: music released, the HUD's gameOver, every schedule
    // of the shell stopped (so FrameMove stops until setMainScheduler).
    void TimeOut(unsigned score);
    // Starts the game over in a new scene of the same kind.
    virtual void ResetGame() = 0;

    // Passed through to the HUD for the game main.
    void setTime(int shown, int total);
    void setFever(int value, int max, int bar);
    void setFeverZero();
    void setScore(int score);
    void setFeverMode(int mode);
    void setFeverModeText(int mode);
    void showZunkPoint(int points, int multiplier, const eng::Point& point, bool bonus);
    void showShield();
    void setComboBreak();
    void setMissUiPos(const eng::Point& point);
    void showTimeExtend(int seconds);

    KPGameMain* getGameMain() const { return m_gameMain; }
    cGameUILayer* getHud() const { return m_hud; }
    eng::Node* getBackground() const { return m_background; }
    const sKeypadShell& getShell() const { return m_shell; }

protected:
    explicit KPGameLayer(const sKeypadShell& shell) : m_shell(shell) {}
    virtual KPGameMain* createGameMain() = 0;

private:
    const sKeypadShell m_shell;
    KPGameMain* m_gameMain = nullptr;   // in the HUD's main layer node
    cGameUILayer* m_hud = nullptr;      // child of this layer
    eng::Node* m_background = nullptr;  // in the HUD's main layer node
};
