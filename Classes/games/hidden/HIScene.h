#pragma once
// The hidden bonus game's scene. On entering it builds its UI layer, which loads the bonus
// game's HUD ("game_ccb/hiddengame_ui.ccbi") and marks it as the bonus game's, hands the HUD
// that file's timelines, registers the two layers with it and starts a 30 s round clock with
// no item time. So far the play itself is empty: the clock runs and the round ends through
// the HUD's BonusGameOver with what was won; the physics toy grows here.
#include "Classes/GameUI/cGameTimer.h"

#include "engine/node/Layer.h"

namespace eng {
class CCBAnimationManager;
}

class cGameUILayer;

class HIGameLayer : public eng::Layer, public cGameTimer {
public:
    static HIGameLayer* create();
    void update(float dt) override { updateTime(dt); }
    // The one-shot that starts the round-start sequence (the clock is no Ref of its own).
    void ready(float dt) { readyforgame(dt); }

    void onTimeUp(float dt) override;
    void onGameExtended() override {}
    void onStartReady() override;

    unsigned getCoins() const { return m_coins; }
    unsigned getRubies() const { return m_rubies; }
    const char* getClassName() const override { return "HIGameLayer"; }

private:
    unsigned m_coins = 0;
    unsigned m_rubies = 0;
    bool m_over = false;
};

class HIUILayer : public eng::Layer {
public:
    static HIUILayer* create();
    ~HIUILayer() override;
    bool init() override;
    cGameUILayer* getHud() const { return m_hud; }
    const char* getClassName() const override { return "HIUILayer"; }

private:
    cGameUILayer* m_hud = nullptr;                      // a child
    eng::CCBAnimationManager* m_manager = nullptr;      // retained
};

class HIScene : public eng::Scene {
public:
    static HIScene* create();
    bool init() override;
    void onEnter() override;

    HIUILayer* getUILayer() const { return m_ui; }
    HIGameLayer* getGameLayer() const { return m_game; }
    const char* getClassName() const override { return "HIScene"; }

private:
    HIUILayer* m_ui = nullptr;       // a child
    HIGameLayer* m_game = nullptr;   // a child
};
