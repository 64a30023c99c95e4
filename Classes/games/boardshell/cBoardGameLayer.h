#pragma once
// The round skeleton the board games stand on (the tap-group match, the picture quiz, the link
// stones, the second chain shooter): a one-minute clock round with the "ready" and "go"
// banners, one targeted touch handler whose first step settles the tutorial pages, and the
// combo-fever score model:
//   - every scoring act counts toward the fever levels: -1 none, 0 fever, 1 super, 2 hyper,
//     reached after feverCombo[0], then [1], then [2] further acts;
//   - an act earns the score unit times the level's multiplier (plus the game's bonuses); the
//     unit grows by its step per act up to 3000 and falls back to its start on a miss;
//   - shields absorb misses; a miss before the unit has grown costs nothing;
//   - each level lasts its fever time, then the fever ends;
//   - bought time resumes at the level that 99 acts give, with its full time.
// The tuning comes from the game's balance row, or from the data file's keys without one.
//
// A game derives, passes its fixed description (type, file, sounds, banner depth...) and adds
// its board, its touch (processTouch), its frame (Update), its time-up and its own score steps
// between the shared ones (each game's calcScore calls the shared steps below in its order).
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <json/value.h>

#include <cstdint>

namespace eng {
class Sprite;
class Touch;
} // namespace eng

// The fever arithmetic alone, on the balance values.
namespace boardfever {
constexpr unsigned kUnitCap = 3000;
// -1 below steps[0] acts, 0 below steps[0] + steps[1], 1 below the sum of three, else 2.
int levelFromCount(int count, const int steps[4]);
// The gauge fill (0..1) of the stored level; a step of 0 shows an empty gauge.
float percentFromLevel(int level, int count, const int steps[4]);
// The unit after one act: + step up to 2999, else exactly 3000; a unit above 2999 stays.
unsigned nextUnit(unsigned unit, int step);
// The HUD gauge of a level.
inline int gaugeOfLevel(int level) { return level + 1 < 2 ? level + 1 : 2; }
} // namespace boardfever

class cBoardGameLayer : public eng::Layer, public cGameTimer {
public:
    static constexpr float kRoundSeconds = 60.0f;
    static constexpr int kExtendedCombo = 99;

    // What differs between the games in the shared flow; the volumes, touch priority, banner
    // depth and combo point most of them share are the defaults.
    struct sBoardGame {
        int gameType = 0;
        const char* dataFile = nullptr;        // "gamedata/..."
        const char* const* sounds = nullptr;   // effectCount effects, then the music
        int effectCount = 0;
        float musicVolume = 0.5f;
        float effectVolume = 1.0f;
        int touchPriority = 128;
        int bannerZ = 6;                       // the "ready" and "go" banners above the board
        int readyEffect = -1;
        int goEffect = -1;
        int missEffect = -1;
        eng::Point comboPoint = eng::Point(260, 626);   // where the HUD shows the combo count
    };

    // --- shell operations ---
    // Reads the data file and the balance row (the row's values take the place of the file's).
    void loadScript();
    void createSound();
    // createSound unless it ran: a round that looks its sounds up after its entry frame still
    // has them for its first sound.
    void ensureSound();
    bool isSoundMade() const { return m_soundMade; }
    void destroySound();
    void playSFX(int index, int value);
    void playBGM();
    // One miss: a shield takes it, else the fever and the unit start over.
    virtual void resetCombo();
    // The fever ends: level -1, no count, the HUD's fever display off.
    virtual void resetFever();
    int getFeverStateFromCount() const;
    float getFeverPercentFromCount() const;
    int getMagFromFever() const;
    int getFeverTimeFromCount() const;
    bool isFever() const { return m_feverState >= 0; }

    // --- the round flow ---
    // After the round-start offers: a forced tutorial page first, else ready.
    void readySchedule(float dt);
    // Music, the HUD's start, the "ready" banner, then go.
    virtual void ready();
    // The "ready" banner and its effect alone, then go (a resumed round that has shown the
    // HUD's start already).
    void readyBanner();
    // The "go" banner; start when it is in.
    void go();
    // Play: touches, the per-frame Update.
    virtual void start();
    virtual void Update(float dt) = 0;
    // The round ends: touches and schedules stop, the HUD's end with the score.
    virtual void gameOver();
    virtual void processTouch(eng::Touch* touch) = 0;

    // --- eng::Layer ---
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;

    // --- cGameTimer ---
    void onGameExtended() override;

    // --- state, for the tests and the HUD ---
    int getGameType() const { return m_game.gameType; }
    unsigned getScore() const { return m_score; }
    unsigned getScoreUnit() const { return m_scoreUnit; }
    int getFeverState() const { return m_feverState; }
    int getComboCount() const { return m_comboCount; }
    int getShieldCount() const { return m_shieldCount; }
    int getStartBonus() const { return m_startBonus; }
    float getFeverTimeLeft() const { return m_feverTimeLeft; }
    bool isPlaying() const { return m_isPlaying; }
    bool isRoundOver() const { return m_roundOver; }
    const int* getFeverMag() const { return m_feverMag; }
    const int* getFeverTime() const { return m_feverTime; }
    const int* getFeverCombo() const { return m_feverCombo; }
    int getScoreUnitStep() const { return m_scoreUnitStep; }
    int getScoreStart() const { return m_scoreStart; }
    eng::Sprite* getReadySprite() const { return m_readySprite; }
    eng::Sprite* getGoSprite() const { return m_goSprite; }

protected:
    explicit cBoardGameLayer(const sBoardGame& game) : m_game(game) {}
    ~cBoardGameLayer() override;

    // --- hooks of the games ---
    // The game's own keys of the data file (always read), and its own values of the balance row
    // (with a row) or of the file (without one).
    virtual void loadGameKeys(const Json::Value& /*root*/) {}
    virtual void loadGameBalance(const Json::Value& /*root*/, const cBalanceTable::sBalanceData* /*row*/) {}
    // After the shared steps of a fever level change.
    virtual void onFeverLevelChanged(int /*level*/) {}

    // --- the shared steps of a scoring act, in their order ---
    // Step 1: the HUD's combo counter at the game's point.
    void showActCombo();
    // Step 2: the first act after a start bonus scores with it as the unit (even when a miss
    // reset the unit before); the HUD shows the bonus.
    void useStartBonus();
    // Step 3 (the adding part): an act's points, summed in 64 bits by the caller; a negative
    // total adds nothing and the score stops at its largest value instead of wrapping.
    void addActPoints(int64_t points);
    // Step 4.
    void growScoreUnit();
    // Step 5: the level from the count; on a change the HUD shows it and onFeverLevelChanged.
    // Returns the level after the step.
    int stepFeverLevel();
    // Step 6: the current gauge.
    void showFeverGauge(int level);
    // The fever's own clock: counts down and ends the fever at 0.
    void countDownFever(float dt);

    // --- pieces of the round flow ---
    // The banners (frames "ready.png" and "go.png" of "game_tps/gm_ui.plist").
    void createBanners();
    // The shared part of a reset: unit, clock of 60 s plus the item time, fever off, no frame,
    // the round-start offers once.
    void resetShell();
    // The level, gauge and fever time of 99 acts after bought time (the banners not yet run).
    void takeExtendedLevel();
    // The shared part of the round start: shields and the start bonus of the items.
    void takeRoundItems();

    const sBoardGame m_game;

    // The shell's members, in the order every board game holds them.
    float m_feverTimeLeft = 0;
    unsigned m_score = 0;
    unsigned m_scoreUnit = 0;
    int m_feverState = -1;
    int m_comboCount = 0;
    int m_shieldCount = 0;
    int m_startBonus = 0;
    int m_feverMag[4] = {0, 0, 0, 0};
    int m_feverTime[4] = {0, 0, 0, 0};
    int m_feverCombo[4] = {0, 0, 0, 0};
    int m_scoreUnitStep = 0;
    int m_scoreStart = 0;
    bool m_isPlaying = false;
    bool m_roundOver = false;
    eng::Sprite* m_readySprite = nullptr;   // children
    eng::Sprite* m_goSprite = nullptr;
    bool m_soundMade = false;

private:
    void readyForGame(float dt) { readyforgame(dt); }
    void runUpdate(float dt) { Update(dt); }
    void runBanner(eng::Sprite* banner, float in, float out, eng::SEL_CallFunc then, bool thenFirst);
    void readRow(const Json::Value& root);
};
