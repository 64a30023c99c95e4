#pragma once
// The path-chain shooter's shell (game type 12): it loads the round's HUD, lays out the play
// field on the HUD's main layer (background, path, character, game main, in that order: the
// character finds the game main up this tree), runs the ready/go display, ticks the game every
// frame, routes touches, plays the game's sounds and ends the round.
#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

namespace eng {
class Sprite;
class Touch;
class Event;
} // namespace eng

class cGameUILayer;
class ZMGameMain;
class ZMMap;
class ZMPlayer;

class ZMGameLayer : public eng::Layer {
public:
    static constexpr int kGameType = 12;
    static constexpr int kEffectCount = 20;
    static constexpr float kVolume = 0.99f;
    static constexpr float kBackgroundDrop = 50.0f;

    static ZMGameLayer* create();
    ~ZMGameLayer() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void registerWithTouchDispatcher() override;

    // A round needs a path of two points or more and patterns for every level; without them
    // the scene is not made and the lobby takes its path for a missing scene.
    static bool hasPlayableScript();

    ZMGameMain* getMain() const { return m_main; }
    ZMMap* getMap() const { return m_map; }
    ZMPlayer* getPlayer() const { return m_player; }
    cGameUILayer* getHud() const { return m_hud; }
    eng::Node* getBackground() const { return m_background; }
    bool isTouchOn() const { return m_touchOn; }

    void ready();
    void StartReadyGameSchdule();
    void ready(float dt);
    void go();
    void start();
    void FrameMove(float dt);
    void RestartGame();
    void setGameOver(int score);
    void PlayBGM();
    void PlaySFX(int index, int flag);
    const char* getClassName() const override { return "ZMGameLayer"; }

private:
    ZMGameLayer() = default;
    void loadHud();
    void CreateBase();
    eng::Sprite* cue(eng::Sprite*& sprite, const char* frame);
    bool tutorialUp() const;

    eng::Node* m_background = nullptr;   // child of the HUD's main layer
    eng::CCBAnimationManager* m_backgroundManager = nullptr;   // released when the layer leaves
    ZMMap* m_map = nullptr;   // not owned: children of the HUD's main layer
    ZMPlayer* m_player = nullptr;
    ZMGameMain* m_main = nullptr;
    bool m_touchOn = false;
    cGameUILayer* m_hud = nullptr;   // child
    eng::Sprite* m_ready = nullptr;   // children
    eng::Sprite* m_go = nullptr;
    bool m_built = false;
};
