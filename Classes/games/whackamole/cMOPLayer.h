#pragma once
// The whack-a-mole round (game type 34). Moles ("notes") rise at random from twelve holes, stay
// for the time of the current fever level and hide; taps score a per-hit value that grows by a
// step with every hit (up to 3000) times the level's rate. Hats take two taps, greens pay a bonus
// and stay half as long, reds must not be tapped (a shield absorbs one). The gauge raises the
// fever from 0 to 1 to 2; a full level-2 gauge brings the big hole, whose fifteen taps score at
// level 0's rate, pay the big-hole bonus and raise the fever to 3, where moles rise twice as
// often. The round runs the shared clock: 60 s plus the items' time, plus bought time.
//
// Every node the round draws is made once when the layer enters the stage; a frame walks the
// twelve holes three times (rolls, time-outs, hiding phases) and allocates nothing of its own.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <string>

namespace eng {
class LabelBMFont;
class Sprite;
class Touch;
class Event;
} // namespace eng

class cGameUILayer;
class cMOPBigSlot;
class cMOPSlot;
class cScoreFont;

enum eMOPGameState : int {
    MOP_STATE_READY = 0,
    MOP_STATE_GO = 1,
    MOP_STATE_START = 2,
    MOP_STATE_PLAY = 3,
    MOP_STATE_OVER = 4,
};

class cMOPLayer : public eng::Layer, public cGameTimer {
public:
    static constexpr int kGameType = 34;
    static constexpr int kHoles = 12;
    static constexpr int kPops = 8;
    static constexpr int kTouchPriority = 128;
    static constexpr int kHitValueCap = 3000;
    static constexpr int kMaxNewNotesPerFrame = 3;
    static constexpr float kRollTime = 0.5f;
    static constexpr float kHidingTime = 0.25f;
    static constexpr float kBigHoleDelay = 0.3f;
    static constexpr int kBigHoleEffect = 50;   // item effect: the round starts with the big hole

    // The tuning values; one index per fever level.
    struct Tuning {
        float NoteHideTime[4] = {0, 0, 0, 0};
        float feverRetainTime[4] = {0, 0, 0, 0};
        int feverBonusRate[4] = {0, 0, 0, 0};
        int feverNextCount[4] = {0, 0, 0, 0};
        int scoreUnit = 0;
        int scoreStart = 0;
        int bigHoleBonus = 0;
        int hatBonus = 0;
    };
    // What the round plays with when neither the balance row nor a readable tuning file gives
    // values: the designer's values of the balance row.
    static const Tuning& defaultTuning();

    static cMOPLayer* create();
    cMOPLayer();
    ~cMOPLayer() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch*, eng::Event*) override {}
    void ccTouchEnded(eng::Touch*, eng::Event*) override {}

    // --- the round ---
    void ResetStage();
    void loadScript();
    void ready();
    void setGameState(eMOPGameState state);
    void setGameStateBySender(eng::Node* node, void* data);
    void setGameStateReady(float dt);
    void Update(float dt);
    // A note of the type rises from hole i as a spawn would make it (counted, its kind marked up).
    void putNote(int i, int type);
    bool CheckTouch(const eng::Point& point);
    void addCombo(cMOPSlot* hole, bool playSound, bool flag);
    void addScore(cMOPSlot* hole);
    void resetCombo();
    void setFeverState(int level, bool showText);
    void setNextFever();
    void FeverTimeOver();
    bool IsFever() const { return m_feverLevel != 0; }
    int GetFeverState() const { return m_feverLevel; }
    void GameOver();
    bool IsGameOver() const { return m_state == MOP_STATE_OVER; }
    bool IsGameState(eMOPGameState state) const { return m_state == state; }
    void playSound(int index, int value);
    void PlayBGM();

    // --- cGameTimer ---
    void onStartReady() override;
    void onTimeUp(float dt) override;
    void onGameExtended() override;

    // --- state, for the tests and the benchmark ---
    eMOPGameState getGameState() const { return m_state; }
    int getCombo() const { return m_combo; }
    int getFeverGaugeHits() const { return m_feverHits; }
    int getTopLevelHits() const { return m_topHits; }
    float getFeverTimer() const { return m_feverTimer; }
    unsigned getScore() const { return m_score; }
    int getStartBigHole() const { return m_startBigHole; }
    int getShields() const { return m_shields; }
    int getStartBonus() const { return m_startBonus; }
    int getPerHitScore() const { return m_perHit; }
    bool isBigHoleMode() const { return m_bigHoleMode; }
    int getLastEndedFever() const { return m_lastEndedFever; }
    int getNoteCount() const { return m_noteCount; }
    bool isHatUp() const { return m_hatUp; }
    bool isGreenUp() const { return m_greenUp; }
    bool isRedUp() const { return m_redUp; }
    const Tuning& getTuning() const { return m_tuning; }
    cMOPSlot* getHole(int i) const { return (i >= 0 && i < kHoles) ? m_holes[i] : nullptr; }
    cMOPBigSlot* getBigHole() const { return m_bigHole; }
    eng::LabelBMFont* getBigBonusLabel() const { return m_bigBonus.label; }
    eng::LabelBMFont* getHatBonusLabel() const { return m_hatBonus.label; }
    // The hole centre of hole i, as the round places it.
    static eng::Point holePosition(int i);
    // The chance in percent that a free hole takes a note, by the notes up and the fever level.
    static int spawnChance(int noteCount, int feverLevel);
    // The effect table: 15 effects, then the music.
    static const char* soundName(int index);

    const char* getClassName() const override { return "cMOPLayer"; }

private:
    // A scene-file instance with a bitmap-font label tagged 1000 below its root.
    struct BonusLabel {
        sCCBINode ccb;
        eng::LabelBMFont* label = nullptr;
    };

    void buildStage();
    void readyforgameOnce(float dt);
    eng::Sprite* makeCue(const char* frame);
    void runCue(eng::Sprite* cue, eMOPGameState next);
    void loadBonusLabel(BonusLabel& out);
    eng::Node* loadEffect(const char* file, sCCBINode& out);
    int chooseType();
    void spawnPass(float dt);
    void timeOutPass(float dt);
    void hidingPass(float dt);
    void bigHolePass(float dt);
    void tapBigHole();
    void showPop(const eng::Point& at, int rate);
    void useStartBonus();
    void setAllHolesVisible(bool visible);
    void clearNotes();
    static void releaseManager(sCCBINode& ccb);
    static cGameUILayer* hud();

    eMOPGameState m_state = MOP_STATE_READY;
    int m_combo = 0;
    int m_feverHits = 0;
    int m_topHits = 0;
    float m_feverTimer = 0;
    unsigned m_score = 0;
    int m_startBigHole = 0;
    int m_feverLevel = 0;
    Tuning m_tuning;
    int m_shields = 0;
    int m_startBonus = 0;
    int m_perHit = 0;
    eng::Sprite* m_readyImage = nullptr;   // children
    eng::Sprite* m_goImage = nullptr;
    sCCBINode m_background;
    cMOPSlot* m_holes[kHoles] = {};
    cMOPBigSlot* m_bigHole = nullptr;
    cScoreFont* m_pops[kPops] = {};
    int m_nextPop = 0;
    BonusLabel m_bigBonus;
    BonusLabel m_hatBonus;
    sCCBINode m_hitEffect;
    sCCBINode m_bigHitEffect;
    bool m_bigHoleMode = false;
    int m_lastEndedFever = 0;
    int m_noteCount = 0;
    bool m_hatUp = false;
    bool m_greenUp = false;
    bool m_redUp = false;
    bool m_hatSoundToggle = true;
    bool m_built = false;
};
