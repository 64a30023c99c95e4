#pragma once
// The tower (game type 13): a helicopter sweeps over the tower carrying a cat block and a touch
// drops it straight down. A block that lands close enough to the tower's top point is stacked
// (one floor and a combo step); one further off slides off or falls past and breaks the combo.
// Every eighth landing outside a magnet starts a magnet that steers falling blocks onto the tower
// for a few seconds; after each magnet two missiles are launched at coming heights, and a block
// that hits one scores a bonus. Every tenth floor scores a height bonus. No physics engine: the
// layer and its entities move everything by their own kinematics, frame by frame.
//
// The round's flow and frame step live here; the score, combo and fever rules in
// cTWLayerScore.cpp.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <vector>

class cScoreFont;
class cTWBlock;
class cTWEffect;
class cTWGuide;
class cTWHeightBonus;
class cTWMagnetTimeBar;
class cTWPlayer;
class cTWRocket;
class TWGameBg;

namespace eng {
class Sprite;
}

enum eTWGameState { kTWReady = 0, kTWGo, kTWStart, kTWPlaying, kTWGameOver };

class cTWLayer : public eng::Layer, public cGameTimer {
public:
    static constexpr int kGameType = 13;
    static constexpr float kCreateDelay = 0.12f;
    static constexpr float kCameraTop = 186;   // the camera keeps the tower's top here
    static constexpr float kBlockHang = 40;    // a hanging block below the helicopter
    static constexpr float kFloor = 50;
    static constexpr float kMagnetScroll = 1680;
    static constexpr float kScroll = 224;
    static constexpr int kMagnetEvery = 8;
    static constexpr int kMaxComboScore = 3000;
    static constexpr float kHyperTime = 5;

    // The sound table, in preload order; the music follows the 28 effects.
    enum {
        kSndReady = 0, kSndGo, kSndLastCount, kSndGameOver, kSndMiss, kSndMagicItem, kSndMagnet, kSndPang01,
        kSndPangFever = 15, kSndPangFever2, kSndPangFever3, kSndBalloonEffect, kSndDrop, kSndSlideOff, kSndBomb,
        kSndBalloon, kSndGold, kSndGood, kSndHeightBonus, kSndA1, kSndDoggy, kSoundCount
    };

    cTWLayer();
    ~cTWLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // --- cGameTimer ---
    void onStartReady() override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;

    // --- the round ---
    void ResetStage();
    void readySchedule(float dt);
    void ready();
    void ready(float dt);
    void setGameState(int state);
    void setGameStateBySender(eng::Node* sender, void* state);
    bool IsGameState(int state) const { return m_gameState == state; }
    bool IsGameOver() const { return m_gameState == kTWGameOver; }
    void GameOver();
    void Update(float dt);
    bool isDropEnable() const;
    void dropBlock();
    void createBlock();
    void AppearRocket(float lowY, float highY);
    void playSound(int index, int value);
    // The round's sounds are looked up two frames after the entry, behind the item offer; any
    // sound asked for before makes sure of them first.
    void ensureSounds();
    bool areSoundsMade() const { return m_soundsMade; }

    // --- queries ---
    cTWBlock* getTopBlock() const;
    cTWBlock* getControlBlock() const;
    cTWBlock* getAttachedBlock() const;
    bool isMagnetControlBlock() const;
    bool IsEffect(int kind) const { return kind == 1 && m_magnetTime > 0; }
    float GetMapScrollSpeed() const { return IsEffect(1) ? kMagnetScroll : kScroll; }
    eng::Point getTowerTop() const;

    // --- scoring (cTWLayerScore.cpp) ---
    void addScore(int points);
    void addCombo(const eng::Point& point, int fontIndex, cTWBlock* block, bool countFever);
    void showScorePoint(int fontIndex, int points, int multiplier, bool bonus, const eng::Point& point);
    void checkFever();
    void resetCombo();
    void setFeverState(int level, bool noTimer, bool show);
    void BeginFeverCheckTime(float seconds);
    void ResetFeverCheckTime(float dt);
    void StopFeverCheckTime();
    bool IsFever() const { return m_feverState != 0; }
    int GetFeverState() const { return m_feverState; }
    void onEndDrop(cTWBlock* block);
    // The effect index of a landing's sound at the current fever level.
    int landingSound() const;

    // --- state, for the tests ---
    unsigned getScore() const { return m_score; }
    int getComboScore() const { return m_comboScore; }
    int getFeverCount() const { return m_feverCount; }
    int getFeverGoal() const { return m_feverGoal; }
    int getFeverMag() const { return m_feverMag; }
    int getShieldCount() const { return m_shieldCount; }
    int getStartBonus() const { return m_startBonus; }
    int getGameState() const { return m_gameState; }
    int getHeight() const { return m_height; }
    int getMagnetCounter() const { return m_magnetCounter; }
    float getMagnetTime() const { return m_magnetTime; }
    void setMagnetTime(float t) { m_magnetTime = t; }
    int getNextRocketHeight(int k) const { return m_nextRocketHeight[k]; }
    void setNextRocketHeight(int k, int h) { m_nextRocketHeight[k] = h; }
    float getPendingScroll() const { return m_pendingScroll; }
    float getScrollTotal() const { return m_scrollTotal; }
    bool isResumeInFever() const { return m_resumeInFever; }
    const std::vector<cTWBlock*>& getLandedBlocks() const { return m_landedBlocks; }
    const std::vector<cTWBlock*>& getFallingBlocks() const { return m_fallingBlocks; }
    const std::vector<cTWBlock*>& getControlBlocks() const { return m_controlBlocks; }
    const std::vector<cTWRocket*>& getRockets() const { return m_rockets; }
    cTWPlayer* getPlayer() const { return m_player; }
    TWGameBg* getBg() const { return m_bg; }
    cTWGuide* getGuide() const { return m_guide; }
    cTWHeightBonus* getHeightBonus() const { return m_heightBonus; }
    cTWMagnetTimeBar* getMagnetTimeBar() const { return m_magnetTimeBar; }
    cTWEffect* getMagnetEffect() const { return m_magnetEffect; }
    cTWEffect* getCatFeverEffect() const { return m_catFeverEffect; }
    const cBalanceTable::sBalanceData& getBalance() const { return m_balance; }
    const char* getClassName() const override { return "cTWLayer"; }
    // Names the blocks, when the host asks (cTWLayerHostAim.cpp; the round never does), for what
    // a player sees: the block that hangs ("tw_hang"), one on its way down or not yet settled
    // ("tw_drop"), a floor of the tower ("tw_floor") and a block that missed ("tw_miss"), and the
    // drop guide's picture ("tw_guide"); the scene's aim names the drop button's looks too.
    bool aimForHost();

private:
    void createSoundsLater(float dt);
    void readyForGame(float dt) { readyforgame(dt); }
    void runCue(eng::Sprite* cue, float scaleTime, int next);
    void clearBlocks();
    void removeBlock(std::vector<cTWBlock*>& list, cTWBlock* block, bool fromLayer);
    // One block of the control list in this frame; false when the loop over the list ends here.
    bool stepControlBlock(cTWBlock* block, int index, float dt, const eng::Point& top);
    void land(cTWBlock* block, const eng::Point& top);
    void startMagnet(cTWBlock* block);
    bool hitRocket(cTWBlock* block);

    bool m_resumeInFever = false;
    int m_gameState = kTWReady;
    int m_feverCount = 0;
    int m_comboScore = 0;
    int m_feverMag = 0;
    unsigned m_score = 0;
    int m_feverGoal = 0;
    int m_guideItemCount = 0;
    int m_feverState = 0;
    int m_shieldCount = 0;
    int m_startBonus = 0;
    eng::Sprite* m_readySprite = nullptr;   // children, like every node below
    eng::Sprite* m_goSprite = nullptr;
    cTWPlayer* m_player = nullptr;
    TWGameBg* m_bg = nullptr;
    std::vector<cTWBlock*> m_landedBlocks;    // bottom first; the back is the top block
    std::vector<cTWBlock*> m_fallingBlocks;   // missed or blown away, playing out
    std::vector<cTWBlock*> m_controlBlocks;   // hanging or dropped and not yet resolved
    float m_pendingScroll = 0;
    float m_scrollTotal = 0;
    int m_magnetCounter = 0;
    int m_height = 0;
    float m_createDelay = kCreateDelay;
    float m_magnetTime = 0;
    cBalanceTable::sBalanceData m_balance;
    cScoreFont* m_scoreFonts[3] = {nullptr, nullptr, nullptr};
    cTWGuide* m_guide = nullptr;
    cTWEffect* m_magnetEffect = nullptr;
    int m_nextRocketHeight[2] = {-1, -1};
    std::vector<cTWRocket*> m_rockets;
    cTWHeightBonus* m_heightBonus = nullptr;
    cTWEffect* m_catFeverEffect = nullptr;
    cTWMagnetTimeBar* m_magnetTimeBar = nullptr;
    bool m_built = false;
    bool m_soundsMade = false;
};
