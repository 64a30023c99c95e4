#pragma once
// The batting game's round (game type 27). Three pitchers throw balls along curves down to the
// batter; a touch anywhere swings. A swing lives for ten frame updates, and every unskipped ball
// that touches the batter's 140 x 140 hit zone meanwhile is judged, oldest first, by its height
// against the target ring: a home run within 10 (22 with the gold bat), a base hit within 57,
// else a foul. Hits raise the combo, the zunk point and the fever gauge (a home run counts 2
// below the top level); a foul, or a ball that passes unhit, is a miss, which a shield absorbs
// while a combo runs. Pitches come one at a time: the next is thrown 0.1 s after the last one's
// flight ends, and none once the clock has run out; the round ends when the last ball is gone.
//
// Every node but the balls and the streak is made once when the layer enters the stage; a frame
// walks the live balls and allocates nothing unless it throws.
#include "Classes/GameUI/cGameTimer.h"
#include "Classes/GameUI/cRoundLayer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cBalanceTable.h"
#include "games/batting/BAH2NoteMaker.h"

#include "engine/base/Geometry.h"

#include <vector>

namespace eng {
class Event;
class MotionStreak;
class Sprite;
class Touch;
} // namespace eng

class BAH2Ball;
class BAH2Cat;
class BAH2Police;
class cGameUILayer;

enum eBAH2GameState : int {
    BAH2_STATE_READY = 0,
    BAH2_STATE_GO = 1,
    BAH2_STATE_START = 2,
    BAH2_STATE_PLAY = 3,
    BAH2_STATE_OVER = 4,
};

// The layout of the round, set again at every reset.
extern float BAH2_CAT_POS_X, BAH2_CAT_POS_Y;   // the batter's hit point; both rings stand there
extern float BAH2_CAT_HIT_HALF;                // half the side of the hit zone
extern float BAH2_HOMERUN_RANGE;               // largest offset of a home run
extern float BAH2_HIT_RANGE;                   // largest offset of a base hit
extern float BAH2_BALL_CREATE_POS_X, BAH2_BALL_CREATE_POS_Y;   // start of the current pitch

class BAH2Layer : public cRoundLayer, public cGameTimer {
public:
    static constexpr int kGameType = 27;
    static constexpr int kSwingFrames = 10;
    static constexpr float kThrowGap = 0.1f;
    static constexpr int kZunkCap = 3000;
    static constexpr int kTouchPriority = 128;
    static constexpr int kGoldPetEffect = 44;
    static constexpr int kShakeTag = 1000;
    enum eHit { kFoul = 0, kBaseHit = 1, kHomeRun = 2 };
    static float ballInterval[4];

    static BAH2Layer* create();
    BAH2Layer() = default;
    ~BAH2Layer() override;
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
    void loadScript();
    void ready();
    void ready(float dt);
    void setGameState(eBAH2GameState state);
    void Update(float dt);
    void AddNote();
    void GameOver();
    void judge(BAH2Ball* ball);
    void HitEffect(BAH2Ball* ball, int kind);
    void addCombo(int kind, bool special);
    void addScore(int kind, bool special);
    void resetCombo();
    void setFeverState(int level, bool showText);
    void SetHomerunAni(float dt);
    void SetHomerunAniX3(float dt);
    void onEndShake();

    // --- called by the ball and the batter ---
    float getBallInteval() const { return ballInterval[m_feverLevel]; }
    void removeBall(BAH2Ball* ball);
    int GetFeverState() const { return m_feverLevel; }
    int GetGoldPet() const { return m_goldPet; }

    // --- state, for the tests and the benchmark ---
    static int judgeKind(float offset);
    eBAH2GameState getGameState() const { return m_gameState; }
    const std::vector<BAH2Ball*>& getBalls() const { return m_balls; }
    BAH2Cat* getCat() const { return m_cat; }
    BAH2Police* getPitcher(int i) const { return (i >= 0 && i < 3) ? m_pitchers[i] : nullptr; }
    BAH2NoteMaker& getNoteMaker() { return m_noteMaker; }
    eng::Sprite* getTargetRing() const { return m_target; }
    eng::Sprite* getScaleRing() const { return m_targetScale; }
    eng::MotionStreak* getStreak() const { return m_streak; }
    eng::Node* getEffectNode(int kind) const;
    eng::Node* getFeverEffect() const { return m_feverEffect.node; }
    eng::Node* getBackground() const { return m_bg.node; }
    // Throws this pitch now, as a throw of the frame does.
    BAH2Ball* createBall(const sBAH2NOTE& note);
    int getSwingFrames() const { return m_swingFrames; }
    float getNoteTimer() const { return m_noteTimer; }
    float getNoteInterval() const { return m_noteInterval; }
    int getFeverGauge() const { return m_feverGauge; }
    int getFeverNeed() const { return m_feverNeed; }
    int getFeverLevel() const { return m_feverLevel; }
    int getCombo() const { return m_combo; }
    unsigned getScore() const { return m_score; }
    int getZunkPoint() const { return m_zunkPoint; }
    int getStartBonus() const { return m_startBonus; }
    int getShieldCount() const { return m_shieldCount; }
    unsigned getHomerunStreak() const { return m_homerunStreak; }
    int getBallSerial() const { return m_ballSerial; }
    const cBalanceTable::sBalanceData& getBalance() const { return m_balance; }
    const char* getClassName() const override { return "BAH2Layer"; }

    // The music and the effect table, looked up two frames after the entry.
    void CreateSounds() override;
    // An effect of the table or the music, the table looked up first if it is not yet.
    void playSound(int index);
    void playMusic();

private:
    void buildStage();
    void readyforgameOnce(float dt);
    void onCueDone(eng::Node* node, void* data);
    void removeAllBalls();
    void releaseManagers();
    eng::Node* loadNode(const char* file, sCCBINode& out, int z);
    static cGameUILayer* hud();

    int m_swingFrames = 0;
    std::vector<BAH2Ball*> m_balls;   // children, oldest first
    BAH2Police* m_pitchers[3] = {};   // children
    BAH2Cat* m_cat = nullptr;
    BAH2NoteMaker m_noteMaker;
    eBAH2GameState m_gameState = BAH2_STATE_READY;
    float m_noteTimer = 0;
    float m_noteInterval = 0;
    int m_feverGauge = 0;
    int m_feverNeed = 0;
    int m_feverLevel = 0;
    int m_combo = 0;
    unsigned m_score = 0;
    int m_zunkPoint = 0;
    int m_startBonus = 0;
    int m_shieldCount = 0;
    int m_goldPet = 0;
    unsigned m_homerunStreak = 0;
    int m_ballSerial = 0;
    cBalanceTable::sBalanceData m_balance;
    eng::Sprite* m_readySprite = nullptr;   // children
    eng::Sprite* m_goSprite = nullptr;
    eng::Sprite* m_target = nullptr;
    eng::Sprite* m_targetScale = nullptr;
    sCCBINode m_bg;
    sCCBINode m_feverEffect;
    sCCBINode m_foulEffect;
    sCCBINode m_baseHitEffect;
    sCCBINode m_homerunEffect;
    eng::MotionStreak* m_streak = nullptr;   // a child while it exists
    bool m_built = false;
};

// The running batting round's game layer (its balls and batter reach it here); null otherwise.
extern BAH2Layer* g_BAH2Layer;
