#pragma once
// What the pattern-driven games (garbage sorting 22, river crossing 25, ladder 28, basket toss 32,
// escape 35, heading 37) share: one round frame and one way of counting combo, score and fever.
//
// The frame: the sounds and the ready and go signs set up on entry, the game's touch handler
// registered straight with the dispatcher at priority 128 (so the ready state's touch switch-off,
// which only acts on a handler the switch registered, keeps it and the touches of ready and go are
// claimed and do nothing), the five states ready, go, start, play and over, the round-start hook
// (start bonus, shields, the game's item, the tutorial) and the continue after bought time.
//
// The scoring: a hit raises the combo and the step (capped at 3000 by ordinary hits), pays the
// step times the level's multiplier, and fills the fever gauge; a full gauge raises the level
// (0 to 3); a miss spends a shield or breaks combo, step and fever. The numbers come from the
// game's balance row; without one they stay 0, and a gauge goal below 1 counts as 1.
//
// What differs by game is data (sPatternRules) or a hook below, which the game overrides; the
// names of the members and operations are the ones every pattern game uses.
#include "Classes/GameUI/cGameTimer.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

namespace eng {
class Sprite;
class Touch;
class Event;
} // namespace eng

// The rows of one game.
struct sPatternRules {
    enum ComboSound { kComboSoundNone, kComboSoundNine, kComboSoundEight };
    enum StartBonusStep { kBonusAlone, kBonusPlusUnit, kBonusPlusStart };

    int gameType = 0;
    int signZ = 1;
    float signScale = 1;   // the signs' rest scale in the layer (the basket game's layer is scaled 30)
    const char* const* effects = nullptr;   // the game's effect table, by index
    int effectCount = 0;
    const char* bgm = "BGM_Match";
    int gameItem = 0;            // the item effect of the game's own item
    int startBonusTakeOff = 100; // taken off 100 x the start bonus sum (the garbage game: 0)
    // Scoring.
    bool firstHitUsesStart = false;             // the first step grows by "score_start"
    bool scoreRestartsFeverTime = true;         // the points restart the fever time (the garbage
                                                // game's hit has done it already)
    StartBonusStep startBonusStep = kBonusPlusUnit;
    eng::Point zunkPoint = eng::Point(240, 400);
    bool hasComboPoint = true;
    eng::Point comboPoint;
    ComboSound comboSound = kComboSoundNone;
    int bonusValues = 0;                        // entries of "bonus_value" the game reads
};

// Which hit a score belongs to: the label (garbage sorting) or the slot and line (river, basket).
struct sPatternHit {
    int label = 0;
    int slot = 0;
    int line = 0;
};

class cPatternGameLayer : public eng::Layer, public cGameTimer {
public:
    enum { kStateReady = 0, kStateGo, kStateStart, kStatePlay, kStateOver };
    enum { kSndReady = 0, kSndGo, kSndLastCount, kSndGameOver, kSndMiss, kSndPang01 };
    static constexpr int kTouchPriority = 128;
    static constexpr int kStepCap = 3000;
    static constexpr int kLevels = 4;
    static constexpr int kMaxBonusValues = 13;

    explicit cPatternGameLayer(const sPatternRules& rules) : m_rules(rules) {}
    ~cPatternGameLayer() override;

    // --- the frame ---
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch*, eng::Event*) override {}
    void ccTouchEnded(eng::Touch*, eng::Event*) override {}

    virtual void setGameState(int state);
    void setGameStateBySender(eng::Node* node, void* data);
    void setGameStateReady(float dt);
    void ready();
    virtual void GameOver();
    bool IsTimeOver() const { return getGameTime() <= 0; }
    void PlayBGM();
    void playSound(int index, int mode);
    // The round's sound table is looked up two frames after the entry, behind the item offer;
    // any sound asked for before makes sure of it first.
    void ensureSounds();
    bool areSoundsLoaded() const { return m_soundsLoaded; }

    void onStartReady() override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;

    // --- the scoring ---
    void LoadBallanceTable();
    void AddCombo(const sPatternHit& hit);
    void AddScore(const sPatternHit& hit);
    void resetCombo();
    void updateFeverGage();
    void setNextFever();
    virtual void setFeverState(int level);
    virtual void FeverTimeUpdate(float dt);
    bool IsFever() const { return m_feverState != 0; }
    int GetFeverState() const { return m_feverState; }
    // The scoring's start values of a new round (the stage reset calls it).
    void resetScoring();

    // --- state, for the tests ---
    int getGameState() const { return m_gameState; }
    unsigned getScore() const { return m_score; }
    int getCombo() const { return m_combo; }
    int getScoreStep() const { return m_scoreStep; }
    int getZunkBonus() const { return m_zunkBonus; }
    int getShieldCount() const { return m_shieldCount; }
    int getFeverCount() const { return m_feverCount; }
    int getFeverGoal() const { return m_feverGoal; }
    float getFeverTime() const { return m_feverTime; }
    bool isFeverFull() const { return m_feverFull; }
    bool isFeverTimeOver() const { return m_feverTimeOver; }
    int getFeverCombo(int level) const { return m_feverCombo[level]; }
    int getScoreUnit() const { return m_scoreUnit; }
    int getBonusValue(int i) const { return i >= 0 && i < kMaxBonusValues ? m_bonusValue[i] : 0; }
    int getReadyCount() const { return m_readyCount; }
    eng::Sprite* getReadySprite() const { return m_readySprite; }
    eng::Sprite* getGoSprite() const { return m_goSprite; }
    const sPatternRules& rules() const { return m_rules; }

protected:
    // --- hooks of the game ---
    // The game's stage: built after the common opening; it ends with its stage reset.
    virtual void buildStage() = 0;
    virtual void UpdateTimer(float dt) = 0;
    virtual bool CheckTouch(const eng::Point& point) = 0;
    // Whether the play state's touches reach CheckTouch now.
    virtual bool touchGateOpen() const { return true; }
    virtual eng::Point touchPoint(const eng::Point& location) const { return location; }
    // False when the game's data cannot give a round: the round then ends at its start.
    virtual bool canPlay() const { return true; }
    // The game's own item at the round start (its item effect is active).
    virtual void useGameItem() {}
    // The signs once made (the basket game scales its layer and places them in world units).
    virtual void placeSigns() {}
    // First of the ready state's entry (the basket game's thrower) and of the over state's (the
    // escape game clears its blocks).
    virtual void onReadyState() {}
    virtual void beforeOverState() {}
    virtual void onStartState() {}
    // The continue's steps before and after fever level 3 is made current, and how it is made
    // current (the heading game goes through setFeverState(3)).
    virtual void extendBefore() {}
    virtual void extendAfter() {}
    virtual void extendFeverLevel();
    // Scoring rows.
    virtual int hitPoints(const sPatternHit&) const { return m_scoreStep; }
    virtual void showPoints(const sPatternHit& hit, int points, int mult) = 0;
    // Points a hit adds besides step x multiplier (the escape game's puzzle bonus).
    virtual int extraPoints(const sPatternHit&) const { return 0; }
    virtual void onShieldSpent() {}
    virtual void onComboBreakFirst() {}
    virtual void onComboBreakMiddle() {}
    virtual void onComboBreakLast() {}
    virtual void onFeverStateBefore(int) {}
    virtual void onFeverStateAfter(int) {}
    virtual bool feverClockHeld() const { return false; }
    // A fever of level 1 or 2 ran out and the level goes back to 0.
    virtual void onFeverRunOut() {}

    void scheduleReadyForGame();
    void readyForGame(float dt) { readyforgame(dt); }
    void scheduleUpdateTimer();
    void unscheduleUpdateTimer();
    void updateTimerStep(float dt) { UpdateTimer(dt); }
    void showPointsOn(class cScoreFont* font, int points, int mult);

    const sPatternRules m_rules;
    int m_gameState = kStateReady;
    eng::Sprite* m_readySprite = nullptr;   // children
    eng::Sprite* m_goSprite = nullptr;

    unsigned m_score = 0;
    int m_combo = 0;
    int m_scoreStep = 0;
    int m_zunkBonus = 0;
    int m_shieldCount = 0;
    int m_feverState = 0;
    int m_feverCount = 0;
    int m_feverGoal = 1;
    float m_feverTime = 0;
    float m_feverDrainTime = 0;
    bool m_feverTimeOver = false;
    bool m_feverFull = false;
    bool m_firstHit = true;

    int m_scoreStart = 0;
    int m_scoreUnit = 0;
    int m_feverMag[kLevels] = {0, 0, 0, 0};
    int m_feverCombo[kLevels] = {0, 0, 0, 0};
    float m_feverLimit[kLevels] = {0, 0, 0, 0};
    int m_bonusValue[kMaxBonusValues] = {};

private:
    void loadSoundsLater(float dt);
    bool m_opened = false;
    bool m_soundsLoaded = false;
    bool m_readyPending = false;   // the round-start hook waits for ready()
    int m_readyCount = 0;
};
