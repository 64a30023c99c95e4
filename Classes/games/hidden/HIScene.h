#pragma once
// The hidden bonus game: a 30-second round of the water tank played for coins. The scene holds
// the bonus HUD's holder at z 1 ("game_ccb/hiddengame_ui.ccbi" in the HUD's bonus mode, its
// timelines handed to the HUD) above the round at z 0, which is the water tank's round in its
// bonus form: every ball a coin, no score, crab, stars, big cup or fever, no offer or tutorial;
// the account's hidden-game mode is on while the round is on stage, and the end goes through the
// HUD's BonusGameOver with the coins caught.
#include "Classes/games/watertank/WAPScene.h"
#include "Classes/games/watertank/WAPPlayer.h"
#include "Classes/games/watertank/WAPTankLayer.h"

using HIContactListener = WAPContactListener;
using HI_UserData = WAP_UserData;

#include "engine/node/Layer.h"

namespace eng {
class CCBAnimationManager;
}

class cGameUILayer;

enum eHI_GAME_STATE { HI_READY = WAP_READY, HI_GO = WAP_GO, HI_START = WAP_START, HI_PLAY = WAP_PLAY, HI_GAMEOVER = WAP_GAMEOVER };

class HIGameLayer : public WAPTankLayer {
public:
    HIGameLayer();
    ~HIGameLayer() override;
    unsigned getCoins() const { return getCoinCount(); }
    unsigned getRubies() const { return getRubyCount(); }
    const char* getClassName() const override { return "HIGameLayer"; }
};

extern HIGameLayer* g_HIGameLayer;

class HIUILayer : public eng::Layer {
public:
    ~HIUILayer() override;
    bool init() override;
    void onExit() override;
    void SetScore(int score);
    eng::CCBAnimationManager* GetAniMgr() const { return m_aniManager; }
    cGameUILayer* getHud() const { return m_hud; }
    const char* getClassName() const override { return "HIUILayer"; }

private:
    cGameUILayer* m_hud = nullptr;                      // a child
    eng::CCBAnimationManager* m_aniManager = nullptr;   // retained from init to exit
};

class HIScene : public WAPTwoLayerScene<HIUILayer, HIGameLayer> {
public:
    static HIScene* create();

protected:
    void uiAdded(HIUILayer* ui) override;
    const char* getClassName() const override { return "HIScene"; }
};
