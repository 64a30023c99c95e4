#pragma once
// The trampoline's shell between the round shell and the game: it loads the in-round HUD (and
// publishes it as g_GameUILayer), the background into the HUD's main layer with the round layer
// FPGameMain above it, preloads the game's sound table and plays it by index, runs the round's
// frame, hands the touches on and ends the round by giving the score to the HUD.
#include "Classes/GameUI/cRoundLayer.h"

#include "engine/base/Geometry.h"

class cGameUILayer;
class FPGameMain;

class FPGameLayer : public cRoundLayer {
public:
    static constexpr int kGameType = 10;
    static constexpr int kEffectCount = 22;   // the table's effects; the music follows them
    static constexpr float kBackgroundY = -54;
    static const char* getSoundName(int index);   // 0-22, null outside
    static const char* getMusicName() { return "B_GAME_NORMAL"; }

    static FPGameLayer* create();
    ~FPGameLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void registerWithTouchDispatcher() override;

    bool CreateBase();
    void CreateSounds() override;
    void FrameMove(float dt);
    void PlaySFX(int index, int flag);
    void PlayBGM();
    void TimeOut(unsigned score);

    // HUD forwarders of the round's rules.
    void setFeverZero();
    void setMissUiPos(const eng::Point& point);
    void showShield();

    FPGameMain* getGameMain() const { return m_gameMain; }
    cGameUILayer* getHud() const { return m_ui; }
    eng::Node* getBackground() const { return m_bg; }
    bool isBuilt() const { return m_built; }
    const char* getClassName() const override { return "FPGameLayer"; }

private:
    FPGameMain* m_gameMain = nullptr;   // in the HUD's main layer
    cGameUILayer* m_ui = nullptr;       // a child
    eng::Node* m_bg = nullptr;          // in the HUD's main layer
    bool m_built = false;
};
