#pragma once
// The jumper's world: the physics world stepped in fixed 1/60 s slices, the background, the
// character, the platforms and the super jump's trail; the camera that follows the climb and
// never goes down; touches turned into lane moves by screen half; and the round's rules (the
// combo and its score step, the fever count and phase, the jump level, shields, misses, falls
// and revives). Every score change goes to the round layer.
#include "Classes/Jumper/JPGameBg.h"
#include "Classes/data/cBalanceTable.h"

#include "engine/node/Layer.h"

#include <box2d/box2d.h>

namespace eng {
class ParticleSystemQuad;
class Sprite;
} // namespace eng

class JPContactListener;
class JPGameLayer;
class JPGamePlatformMgr;
class JPGamePlayer;

class JPGameMain : public eng::Layer {
public:
    enum { kWaiting = 0, kPlaying, kFallen, kTimedOut };
    static constexpr float kStep = 1.0f / 60;
    static constexpr float kGravity = -20.0f;
    static constexpr float kReviveDelay = 1.0f;
    static constexpr float kFallDepth = 200;
    static constexpr int kMaxPoints = 3000;

    static JPGameMain* create();
    static b2World* GetBox2D() { return pBox2d_; }
    ~JPGameMain() override;
    // Builds the world; false when the note file cannot be played (the round must not start).
    bool Create();
    void CreateCache();
    void onEnter() override;
    void onExit() override;

    // --- round control, from the round layer ---
    void SetCash();
    void Reset();
    void StartGame();
    void TimeOut();
    void prepareRestart();
    void setRestart();
    void FrameMove(float dt);
    int GetNotePhase() const { return nNotePhase_; }
    int GetComboPhase() const { return nComboPhase_; }
    JPGameLayer* GetGameLayer() const;

    // --- rules, from the platforms, the manager and the character ---
    void JumpPlayer();
    bool CatchCat();
    int AddScore(bool superJump, int x, int y);
    int AddBonusScore(bool superJump, int x, int y);
    void Miss();
    int GetMagPoint(bool superJump) const;
    void BoostJump(bool start);
    void playParticle(int id);
    void stopParticle();
    void InitFever();
    void InitCombo();

    // --- input, forwarded by the round layer ---
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void UpdateInput();

    // --- state, for the tests and the bench ---
    JPGamePlayer* GetPlayer() const { return pGamePlayer_; }
    JPGamePlatformMgr* GetPlatformMgr() const { return pPlatformMgr_; }
    JPGameBg* GetBg() const { return pGameBg_; }
    JPContactListener* GetContactListener() const { return pContactListener_; }
    eng::ParticleSystemQuad* GetFeverParticle() const { return pFeverParticle_; }
    int GetState() const { return nState_; }
    int GetInputDir() const { return nInputDir_; }
    int GetShieldCount() const { return nShieldCount_; }
    int GetFeverCount() const { return nFeverCount_; }
    int GetCombo() const { return nCombo_; }
    int GetComboScore() const { return nComboScore_; }
    int GetCatchSoundIndex() const { return nCatchSoundIndex_; }
    bool IsPlayerDead() const;
    bool IsPlayable() const { return bPlayable_; }
    const char* getClassName() const override { return "JPGameMain"; }
    // Names the character ("jp_player") and the lane buttons ("jp_left", "jp_left_on",
    // "jp_right", "jp_right_on") when the host asks (JPGameMainHostAim.cpp; the round never
    // does), for a scripted player.
    void aimForHost();

private:
    void Update(float dt);
    void UpdateCamera();
    void Revive();
    void pressSide(bool left);
    int superJumpBonusIndex() const;
    const cBalanceTable::sBalanceData& balance() const;

    // The running world, the one the platforms and the character are built in; each world
    // layer deletes only its own, so a layer that goes after the next one was made leaves
    // the next one's world alone.
    static b2World* pBox2d_;
    b2World* pOwnWorld_ = nullptr;
    JPContactListener* pContactListener_ = nullptr;   // owned
    JPGameBg* pGameBg_ = nullptr;
    JPGamePlayer* pGamePlayer_ = nullptr;
    JPGamePlatformMgr* pPlatformMgr_ = nullptr;
    eng::Sprite* pLeftButtonOff_ = nullptr;
    eng::Sprite* pLeftButtonOn_ = nullptr;
    eng::Sprite* pRightButtonOff_ = nullptr;
    eng::Sprite* pRightButtonOn_ = nullptr;
    JPParticlePool particlePool_;
    eng::ParticleSystemQuad* pFeverParticle_ = nullptr;
    int nState_ = kWaiting;
    float fReviveTime_ = 0;
    int nInputDir_ = 0;
    int nShieldCount_ = 0;
    int nCatchSoundIndex_ = 0;
    int nFeverCount_ = 0;
    int nCombo_ = 0;
    int nComboScore_ = 0;
    int nStartComboScore_ = 0;
    int nNotePhase_ = 0;
    int nComboPhase_ = 0;
    float fStepTime_ = 0;
    const cBalanceTable::sBalanceData* pBalance_ = nullptr;
    bool bPlayable_ = false;
    bool bButtonsMade_ = false;
};
