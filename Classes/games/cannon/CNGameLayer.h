#pragma once
// The cannon shooter (game type 5) during a round: background, HUD, cannon, spawner and balls;
// the round on the shell's clock; every ball against every group each frame; combo, score,
// the fever gauge and levels, shields and the start bonus. Groups and balls report through
// g_cnGameLayer, which the layer sets when made and clears when destroyed.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/node/Layer.h"

#include <memory>

namespace eng {
class Sprite;
class Touch;
class Event;
} // namespace eng

class cGameUILayer;
class CNBallManagerLayer;
class CNPlayerLayer;
class CNSound;
class CNTargetManagerLayer;

class CNGameLayer : public eng::Layer, public cGameTimer {
public:
    static constexpr int kGameType = 5;
    static constexpr int kOwnItemEffect = 12;   // the strong ball
    static constexpr int kTouchPriority = 128;
    enum ePlay : int { kPlaying = 2, kOver = 3 };

    // Null when the pattern file is missing or refused: the round cannot start.
    static CNGameLayer* create();
    ~CNGameLayer() override;
    bool init() override;
    // The sheets of its bubbles, balloons, cannon and fire button.
    static void addSheets();
    void keyBackClicked() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // --- the round's clock ---
    void onStartReady() override;
    void updateTime(float dt) override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;
    void ready();
    void ready(float dt);
    void go();
    void start();
    void move(float dt);
    void gameOver();
    int getRemainTime() const;

    // --- play ---
    void shoot();
    void increaseCombo(const eng::Point& point, int count);
    void increaseBonus(const eng::Point& point, int type);
    void increateFever();
    void breakCombo();
    void playEffectCombo();
    void endTarget();
    void excuteFever();
    void endFever();
    void playEffect(int index, int value);

    int getMagPoint(int level) const;
    float getFeverIncreate(int level) const;
    int getBonusBalloon(int type) const;
    // The row the game plays by when the table has none for it.
    static const cBalanceTable::sBalanceData& builtInBalance();

    unsigned getCombo() const { return m_combo; }
    unsigned getScore() const { return m_score; }
    int getFeverLevel() const { return m_feverLevel; }
    float getGauge() const { return m_gauge; }
    bool isGaugeLocked() const { return m_gaugeLock; }
    int getPlayState() const { return m_playState; }
    int getShields() const { return m_shields; }
    int getStartBonus() const { return m_startBonus; }
    bool isFinal() const { return m_final; }
    CNTargetManagerLayer* getSpawner() const { return m_spawner; }
    CNBallManagerLayer* getBalls() const { return m_balls; }
    CNPlayerLayer* getCannon() const { return m_cannon; }
    CNSound* getSound() const { return m_sound.get(); }

    const char* getClassName() const override { return "CNGameLayer"; }

private:
    CNGameLayer();
    void initData();
    void readyforgameOnce(float dt);
    void cueDone(eng::Node* node, void* data);
    eng::Point mainOffset() const;

    bool m_final = false;
    eng::Node* m_background = nullptr;   // retained
    cGameUILayer* m_hud = nullptr;       // retained
    eng::Node* m_main = nullptr;
    eng::Size m_mainSize;
    eng::Sprite* m_readySign = nullptr;  // children
    eng::Sprite* m_goSign = nullptr;
    eng::Sprite* m_pressed = nullptr;
    eng::Sprite* m_released = nullptr;
    cBalanceTable::sBalanceData m_balance;
    CNPlayerLayer* m_cannon = nullptr;           // retained
    CNTargetManagerLayer* m_spawner = nullptr;   // retained
    CNBallManagerLayer* m_balls = nullptr;       // retained
    std::unique_ptr<CNSound> m_sound;
    unsigned m_combo = 0;
    unsigned m_score = 0;
    int m_feverLevel = 0;
    float m_gauge = 0;
    bool m_gaugeLock = false;
    int m_playState = kPlaying;
    int m_shields = 0;
    int m_startBonus = 0;
    bool m_built = false;
};

extern CNGameLayer* g_cnGameLayer;
