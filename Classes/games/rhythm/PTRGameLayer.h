#pragma once
// The rhythm game's layer: it loads the HUD itself and registers only itself with it, puts the
// background and the round under the HUD's main layer, preloads the game's sounds, drives the
// round every frame, takes the touches from the round's start (priority 0, swallowing), pauses
// on the back key and ends the round with gameOver(2, score).
#include "Classes/GameUI/cRoundLayer.h"

#include "engine/base/Geometry.h"

class PTRGameMain;
class cGameUILayer;

class PTRGameLayer : public cRoundLayer {
public:
    static constexpr int kEffectCount = 23;   // the table's last entry is the music

    static PTRGameLayer* create();
    ~PTRGameLayer() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void registerWithTouchDispatcher() override;
    void keyBackClicked() override;

    bool CreateBase();
    void CreateSounds() override;
    void ScheduleFrameMove();
    void FrameMove(float dt);
    void PlaySFX(int index);
    void PlayBGM();
    void TimeOut(unsigned score);
    void setTime(int shown, int total);
    void setFever(int value, int max, int stage);
    void setFeverZero();
    void setComboBreak();
    void setMissUiPos(const eng::Point& point);
    void setScore(unsigned score);
    void setFeverMode(int stage);
    void setFeverModeText(int stage);
    void showZunkPoint(int points, int multiplier, const eng::Point& point, bool bonus);
    void showShield();

    PTRGameMain* getGameMain() const { return m_gameMain; }
    cGameUILayer* getHud() const { return m_uiLayer; }
    const char* getClassName() const override { return "PTRGameLayer"; }

private:
    PTRGameMain* m_gameMain = nullptr;   // a child of the HUD's main layer
    cGameUILayer* m_uiLayer = nullptr;   // a child
};
