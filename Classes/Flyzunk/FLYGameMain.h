#pragma once
// The world of one lane-flyer round: it builds every game node, steps and scrolls the course
// while the round plays, steers the character by the finger, decides what a hit costs
// (shield, miss, a spell of invulnerability), warns before a big obstacle rushes in, runs the
// superpower dash, and keeps the score step, combo and fever phases.
#include "Classes/data/cBalanceTable.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/node/Layer.h"

namespace eng {
class LabelBMFont;
class Touch;
class Event;
} // namespace eng

class FLYEffect;
class FLYGameBg;
class FLYGameLayer;
class FLYGamePlatformMgr;
class FLYGamePlayer;

class FLYGameMain : public eng::Layer {
public:
    enum eState : int { kNotStarted = 0, kPlaying = 1, kTimedOut = 3 };
    static constexpr float kGhostSeconds = 1.7f;
    static constexpr int kMaxPoints = 3000;
    static constexpr int kStartItemEffect = 59;

    static FLYGameMain* create();
    ~FLYGameMain() override;
    bool init() override;
    void onExit() override;
    // Builds every node and the course; false when the course has no patterns to lay.
    bool Create();
    void CreateCache();
    void Reset();
    void SetCash();
    void StartGame();
    void FrameMove(float dt);
    void Update(float dt);
    void UpdateCamera(float dt);
    void TimeOut();
    void setRestart();
    void draw() override {}

    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;

    void Miss(int type, const eng::Point& point);
    void StartSuperPower(bool last);
    void EndSuperPower();
    void LastSuperPower();
    void DeleteAllObj();
    void SetWarningImage(bool on, int lane, float scroll);

    // --- scoring ---
    int AddScore(bool isSuperBonus, int x, int y);
    void AddBonusScore(int x, int y);
    void AddGuideScore();
    void AddCombo();
    void InitCombo();
    void InitFever();
    int GetMagPoint() const;
    int GetStartZunk() const { return m_startBonus; }
    void InitStartZunk() { m_startBonus = 0; }

    // --- queries ---
    FLYGamePlayer* GetPlayer() const { return m_player; }
    FLYGamePlatformMgr* GetPlatformMgr() const { return m_platformMgr; }
    bool GetWarning() const { return m_isWarning; }
    bool GetBigObjFast() const { return m_isBigObjFast; }
    void OffBigObjFast() { m_isBigObjFast = false; }
    bool GetGhost() const { return m_isGhost; }
    int GetNotePhase() const { return m_feverPhase; }
    int GetFeverPhase() const { return m_feverPhase; }
    float GetGameTime() const;
    void PlaySFX(int index);
    FLYGameLayer* GetGameLayer() const;

    int getState() const { return m_state; }
    int getShieldCount() const { return m_shieldCount; }
    void setShieldCount(int n) { m_shieldCount = n; }
    int getFeverGauge() const { return m_feverGauge; }
    int getCombo() const { return m_combo; }
    int getScoreStep() const { return m_scoreStep; }
    bool isSuperPower() const { return m_isSuperPower; }
    float getSuperTime() const { return m_superTime; }
    bool isAfterMiss() const { return m_isAfterMiss; }
    float getGhostTime() const { return m_ghostTime; }
    bool isSuperBonusPending() const { return m_superBonusPending; }
    bool isAllDeleted() const { return m_allDeleted; }
    bool isLastSuperPowerDone() const { return m_lastSuperPowerDone; }
    bool isMaxSpeed() const { return m_isMaxSpeed; }
    float getWarningY() const { return m_warningY; }
    // The scroll speed of the frame to come, in px/s.
    float currentSpeed() const;
    const cBalanceTable::sBalanceData& getBalance() const { return m_balance; }
    eng::Node* getStartNode() const { return m_startNode; }
    eng::Node* getBackdrop() const { return m_bgNode; }
    // The pieces hidden until an event (the sparkles, the big hit, the superpower's logo and
    // overlay, the warning icons and band, the backgrounds' upper copies) are made a few a frame behind the ready screen; each
    // getter below makes the rest first when they are not all made yet.
    eng::Node* getSuperOverlay() { makeHiddenPieces(); return m_superEffNode; }
    eng::Node* getWarningIcon(int lane) { makeHiddenPieces(); return lane >= 0 && lane < 5 ? m_warningIcons[lane] : nullptr; }
    eng::Node* getWarningBand() { makeHiddenPieces(); return m_warningBg; }
    eng::Node* getBonusScoreNode() const { return m_bonusScoreNode; }
    FLYEffect* getBigHitEffect() { makeHiddenPieces(); return m_bigHitEffect; }
    FLYEffect* getSuperLogo() { makeHiddenPieces(); return m_superLogo; }
    FLYEffect* getBonusEffect(int i) { makeHiddenPieces(); return i >= 0 && i < 3 ? m_bonusEffects[i] : nullptr; }
    // How many of the hidden pieces are made (kHiddenPieces when all are).
    int hiddenPiecesMade() const { return m_hiddenMade; }
    static constexpr int kHiddenPieces = 15;
    FLYGameBg* getBackground(int kind) const { return kind == 0 ? m_rockBg : m_depthBg; }
    const char* getClassName() const override { return "FLYGameMain"; }

private:
    eng::Node* load(const char* file, eng::CCBAnimationManager** anim, int z, const eng::Point& anchor,
                    const eng::Point& at, bool visible);
    FLYEffect* effect(const char* file, int z);
    void removeStartScenery();
    void playBigHit(const eng::Point& point, float y);
    // Makes the next hidden piece; false once all are made.
    bool makeHiddenPiece();
    void makeHiddenPieces();
    int feverCombo(int phase) const;

    int m_state = kNotStarted;
    FLYGameBg* m_rockBg = nullptr;   // children from here on
    FLYGameBg* m_depthBg = nullptr;
    FLYGamePlayer* m_player = nullptr;
    FLYGamePlatformMgr* m_platformMgr = nullptr;
    int m_shieldCount = 0;
    int m_feverGauge = 0, m_combo = 0, m_scoreStep = 0, m_startBonus = 0, m_feverPhase = 0;
    cBalanceTable::sBalanceData m_balance;
    eng::Node* m_bgNode = nullptr;
    eng::CCBAnimationManager* m_bgAnim = nullptr;   // managers: each retained
    eng::Node* m_startNode = nullptr;
    eng::CCBAnimationManager* m_startAnim = nullptr;
    eng::Node* m_warningIcons[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    eng::CCBAnimationManager* m_warningAnims[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    eng::Node* m_warningBg = nullptr;
    eng::CCBAnimationManager* m_warningBgAnim = nullptr;
    bool m_isWarning = false;
    bool m_isBigObjFast = false;
    float m_warningY = 0;
    eng::Point m_lastTouch;
    eng::Node* m_superEffNode = nullptr;
    eng::CCBAnimationManager* m_superEffAnim = nullptr;
    bool m_isSuperPower = false;
    float m_superTime = 0;
    bool m_isAfterMiss = false;
    bool m_isGhost = false;
    float m_ghostTime = 0;
    bool m_superBonusPending = false;
    bool m_allDeleted = false;
    bool m_lastSuperPowerDone = false;
    bool m_isMaxSpeed = false;
    eng::Node* m_bonusScoreNode = nullptr;
    eng::CCBAnimationManager* m_bonusScoreAnim = nullptr;
    eng::LabelBMFont* m_bonusLabel = nullptr;
    FLYEffect* m_bonusEffects[3] = {nullptr, nullptr, nullptr};
    int m_bonusEffectIndex = 0;
    FLYEffect* m_bigHitEffect = nullptr;
    FLYEffect* m_superLogo = nullptr;
    int m_hiddenMade = 0;
};
