#pragma once
// The bubble pit's shell between the round shell and the game: it loads the in-round HUD (and
// publishes it as g_GameUILayer), puts the background and the round layer PDGameMain into the
// HUD's main layer, preloads the game's sound table and plays it by index, runs the round's
// frame, hands the touches on and ends the round by giving the score to the HUD.
#include "Classes/GameUI/cRoundLayer.h"

#include "engine/base/Geometry.h"

class cGameUILayer;
class PDGameMain;

namespace eng {
class CCBAnimationManager;
}

class PDGameLayer : public cRoundLayer {
public:
    static constexpr int kGameType = 23;
    static constexpr int kEffectCount = 21;   // the table's effects; the music follows them
    static constexpr int kTouchPriority = 128;
    static constexpr float kBackgroundY = -54;
    static const char* getSoundName(int index);   // 0-21, null outside
    static const char* getMusicName() { return "BGM_Rush"; }

    static PDGameLayer* create();
    ~PDGameLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void registerWithTouchDispatcher() override;

    bool CreateBase();
    void CreateSounds() override;
    void DestroySounds();
    void PlaySFX(int index, int value);
    void PlayBGM();
    void FrameMove(float dt);
    void setMainScheduler();
    void TimeOut(unsigned score);

    // HUD forwarders of the round's rules.
    void setFeverZero();
    void setMissUiPos(const eng::Point& point);
    void showShield();

    PDGameMain* getGameMain() const { return m_gameMain; }
    cGameUILayer* getHud() const { return m_uiLayer; }
    eng::Node* getBackground() const { return m_node; }
    bool isBuilt() const { return m_built; }
    const char* getClassName() const override { return "PDGameLayer"; }

private:
    PDGameMain* m_gameMain = nullptr;   // in the HUD's main layer
    cGameUILayer* m_uiLayer = nullptr;  // a child
    eng::Node* m_node = nullptr;        // the background, in the HUD's main layer
    eng::CCBAnimationManager* m_animationManager = nullptr;   // retained
    bool m_built = false;
};
