#pragma once
// The clay game's view and the half of its rules that concerns the screen: background, HUD,
// ready and go signs, the two shot buttons, the cat, the two reticles, the double-shot node and
// the UFO's destruction effects; the target pool (the launch queue, front to back); the shot
// against the pool (hits, the UFO lock, the double-shot bonus, the miss); the UFO freeze; the
// visible round states and the fever levels' effects; the game's sounds. The game layer drives it.
//
// A shot walks a retained copy of the pool from the last entry to the first: a hit may raise
// the fever, which drops the unlaunched targets from the pool, and the walk must neither lose
// its place nor touch a target already gone.
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/targetZunk/TGPPatternLayer.h"

#include "engine/node/Layer.h"

#include <vector>

class TGPAmingLayer;
class TGPComboUILayer;
class TGPGameLayer;
class TGPTargetLayer;
class TGPUserCatSet;
class cGameUILayer;

namespace eng {
class Sprite;
}

enum eTGPGameState { kTGPReady = 0, kTGPGo, kTGPStart, kTGPPlaying, kTGPOver };

class TGPUILayer : public eng::Layer {
public:
    static constexpr int kSoundCount = 18;
    static constexpr float kAimWidth = 80;
    static constexpr float kWideAimWidth = 132;
    static constexpr float kFreezeTime = 2.0f;
    static constexpr int kNoUfoSide = 99;
    enum {
        kSndReady = 0, kSndGo, kSndLastCount, kSndGameOver, kSndMiss, kSndDiscHit5, kSndFlyDisc, kSndFlyUfo, kSndDiscHit,
        kSndShot, kSndShot2, kSndUfoExplode, kSndUfoHit, kSndGood, kSndFever1, kSndFever2, kSndFever3, kSndBonus
    };

    TGPUILayer();
    ~TGPUILayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setGameLayer(TGPGameLayer* layer) { m_gameLayer = layer; }
    int getFeverState() const { return m_feverState; }
    int getBonusScore() const { return m_bonusScore; }
    bool getIsLastStage() const { return m_lastStage; }
    float getAmingWidth() const { return m_wideAim ? kWideAimWidth : kAimWidth; }
    void setLeftAmingPos(const eng::Point& point);
    void setRightAmingPos(const eng::Point& point);
    eng::Point getLeftAmingPosition() const;
    eng::Point getRightAmingPosition() const;
    void setAmingMovingAction(int side, const eng::Point& point);
    static int IsInBtn(const eng::Point& point) { return point.x >= 0 && point.x <= 240 ? 1 : 2; }

    // --- the pool ---
    void CreateTarget(const target& record);
    float PushTarget(int index);
    void RemoveTarget(TGPTargetLayer* target);
    void setReorderChildTarget(TGPTargetLayer* target);
    void initTargetPool();
    int setNextFeverTargetPool();
    const std::vector<TGPTargetLayer*>& getPool() const { return m_pool; }

    // --- shots ---
    bool CheckAmingArrang(int side);
    void showComboUI();
    void UFOTimePause();
    void UFOActionRePlay();
    void UFOTimer(float dt);

    // --- round states and fever ---
    void setGameState(int state);
    void setGameStateBySender(eng::Node* node, void* state);
    int getGameState() const { return m_gameState; }
    void setFeverState(int level, bool noRepool);
    void setExtendedFeverState(int level);
    void setBGAnimation(int n);
    void setLeftBtnVisible(bool pressed);
    void setRightBtnVisible(bool pressed);
    void setCharactorAct(int n);
    void playSoundCount();
    void PlayBGM();
    void playSound(int index, int value);
    // Names, when the host asks (TGPUILayerHostAim.cpp; the round never does), the right reticle
    // "tgp_aim_both" while targets sit inside both reticles at once (a two-finger shot takes
    // them together), "tgp_aim_right" otherwise, the left one "tgp_aim_left", the fire buttons'
    // pressed and idle looks ("tgp_left_pressed", "tgp_left_button", "tgp_right_...") and each
    // target's look, for a scripted player.
    void aimForHost();

    // --- state, for the tests ---
    TGPAmingLayer* getAming(int side) const { return m_aming[side]; }
    TGPUserCatSet* getCat() const { return m_cat; }
    TGPComboUILayer* getComboUI() const { return m_comboUI; }
    eng::Sprite* getButton(int side, bool pressed) const { return m_buttons[side][pressed ? 0 : 1]; }
    const sCCBINode& getBackground() const { return m_bg; }
    const sCCBINode& getEffect(int n) const { return m_effects[n]; }
    bool isWideAim() const { return m_wideAim; }
    bool isDoublePending() const { return m_doublePending; }
    bool isUfoLock() const { return m_ufoLock; }
    int getUfoSide() const { return m_ufoSide; }
    float getFreezeTimer() const { return m_freezeTimer; }
    cGameUILayer* getHud() const { return m_hud; }
    const char* getClassName() const override { return "TGPUILayer"; }

private:
    void loadSheets();
    void createGameControll();
    void ufoMissDelayTimer(float dt);
    void ufoActVisiblefalse(float dt);
    void comboCheckTimer(float dt);
    void placeReticle(int side, const eng::Point& at);

    int m_feverState = 0;
    float m_freezeTimer = 0;
    std::vector<TGPTargetLayer*> m_pool;   // children
    TGPComboUILayer* m_comboUI = nullptr;  // a child
    int m_gameState = kTGPReady;
    TGPUserCatSet* m_cat = nullptr;        // a child
    TGPGameLayer* m_gameLayer = nullptr;
    cGameUILayer* m_hud = nullptr;         // a child
    eng::Sprite* m_readySign = nullptr;    // children
    eng::Sprite* m_goSign = nullptr;
    eng::Sprite* m_buttons[2][2] = {};     // [left, right][pressed, idle], children
    TGPAmingLayer* m_aming[2] = {};        // retained children
    sCCBINode m_bg;
    sCCBINode m_effects[3];                // bomb, rainbow, falling red cat tower
    bool m_countSoundPlayed = false, m_lastStage = false, m_wideAim = false, m_doublePending = false, m_ufoLock = false;
    int m_ufoSide = kNoUfoSide;
    int m_bonusScore = 0;
    eng::Point m_amingBase[2];
    bool m_built = false;
};
