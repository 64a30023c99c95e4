/*
 * Steps the physics, moves the character, platforms and camera, and turns landings into combo,
 * fever, shield and score changes. Create builds the world, SetCash loads the round's numbers,
 * StartGame puts the character in a lane, and FrameMove then drives the frame until TimeOut.
 * Landings arrive from inside the physics step: the contact listener calls the platform, which
 * calls CatchCat, AddScore or Miss here, and the results go up to the round layer. The fever phase
 * is the state they share: it picks the catch sound, the super jump, the bonus and the score
 * multiplier.
 */
#include "Classes/Jumper/JPGameMain.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundWatch.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/Jumper/JPCash.h"
#include "Classes/Jumper/JPGameLayer.h"
#include "Classes/Jumper/JPGamePlatform.h"
#include "Classes/Jumper/JPGamePlatformMgr.h"
#include "Classes/Jumper/JPGamePlayer.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"

#include "engine/director/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>

b2World* JPGameMain::pBox2d_ = nullptr;

namespace {
eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

// The files the entry's platforms build. The cats, rescues and bursts the platforms complete
// behind the ready screen are read there, at their first build, not in the entry frame.
const char* const kCachedFiles[] = {"game_ccb/soseji_01.ccbi", "game_ccb/soseji_02.ccbi", "game_ccb/soseji_03.ccbi",
                                    "game_ccb/soseji_04.ccbi"};

// A missing frame gives an empty sprite instead of null, so onEnter can place and hide the buttons
// without checking them.
eng::Sprite* button(const char* frame) {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
    if (!s) s = eng::Sprite::create();
    return s;
}
} // namespace

// The layer comes back without a physics world, character or platforms; those need a separate call
// to Create.
JPGameMain* JPGameMain::create() {
    auto* m = new JPGameMain();
    eng::Random::seedFromClock();
    if (!m->init()) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

JPGameMain::~JPGameMain() {
    stopParticle();
    nShieldCount_ = 0;
    // Every body goes while its world is still there.
    for (eng::Node* child : getChildren())
        if (auto* platforms = dynamic_cast<JPGamePlatformMgr*>(child)) platforms->Release();
    // The character is a child node, so it outlives this destructor's body and would otherwise
    // drop its body after the world was deleted.
    if (pGamePlayer_) pGamePlayer_->DropBody();
    if (pOwnWorld_) pOwnWorld_->SetContactListener(nullptr);
    delete pContactListener_;
    pContactListener_ = nullptr;
    if (pBox2d_ == pOwnWorld_) pBox2d_ = nullptr;
    delete pOwnWorld_;
    pOwnWorld_ = nullptr;
}

// The world must come first, because a platform's init makes its body in whatever GetBox2D
// returns. The listener gets the character once that exists, and ignores contacts until then. The
// result is the platform manager's; with no manager bPlayable_ stays false.
bool JPGameMain::Create() {
    gCash.Init();
    CreateCache();
    pOwnWorld_ = new b2World(b2Vec2(0, kGravity));
    pBox2d_ = pOwnWorld_;
    pContactListener_ = new JPContactListener();
    pBox2d_->SetContactListener(pContactListener_);
    pGameBg_ = JPGameBg::create();
    if (pGameBg_) addChild(pGameBg_);
    pGamePlayer_ = JPGamePlayer::create();
    if (pGamePlayer_) {
        addChild(pGamePlayer_, 1);
        pGamePlayer_->Create();
    }
    pContactListener_->SetGamePlayer(pGamePlayer_);
    pPlatformMgr_ = JPGamePlatformMgr::create();
    if (pPlatformMgr_) {
        addChild(pPlatformMgr_);
        bPlayable_ = pPlatformMgr_->Create();
    }
    Reset();
    return bPlayable_;
}

// The four files match the four sausage kinds a platform picks from at random, so whichever kind
// comes up is already cached.
void JPGameMain::CreateCache() {
    for (const char* file : kCachedFiles) g_CCBIDataManager.cacheData(file);
}

void JPGameMain::onEnter() {
    eng::Layer::onEnter();
    // The pool is loaded on every entry because onExit destroys it, while the buttons are built on
    // the first entry and kept.
    particlePool_.load(0);
    if (bButtonsMade_) return;
    bButtonsMade_ = true;
    pLeftButtonOff_ = button("left_button_off.png");
    pLeftButtonOn_ = button("left_button_on.png");
    pRightButtonOff_ = button("right_button_off.png");
    pRightButtonOn_ = button("right_button_on.png");
    const eng::Size win = winSize();
    // A fifth of the height less 100, cut to a whole point: a height of 1136 gives 227.2 - 100, so
    // 127.
    const float y = static_cast<float>(static_cast<int>(win.height / 5 - 100));
    // On and off pictures share a place and take turns being visible; an opacity of 120 out of 255
    // lets the climb show through them.
    for (eng::Sprite* s : {pLeftButtonOff_, pLeftButtonOn_, pRightButtonOff_, pRightButtonOn_}) {
        addChild(s, 2);
        s->setOpacity(120);
    }
    pLeftButtonOff_->setPosition(eng::Point(win.width / 2 - 150, y));
    pLeftButtonOn_->setPosition(eng::Point(win.width / 2 - 150, y));
    pRightButtonOff_->setPosition(eng::Point(win.width / 2 + 150, y));
    pRightButtonOn_->setPosition(eng::Point(win.width / 2 + 150, y));
    pLeftButtonOn_->setVisible(false);
    pRightButtonOn_->setVisible(false);
}

void JPGameMain::onExit() {
    // The trail goes back to the pool before the pool is destroyed, so no trail is left on screen
    // from an emptied pool.
    stopParticle();
    particlePool_.destroy();
    // The platforms and score fonts made ahead go a few a frame after the lobby's entry: freed
    // with the scene they were most of the frame after the lobby shows again.
    for (eng::Node* child : getChildren())
        if (auto* platforms = dynamic_cast<JPGamePlatformMgr*>(child)) platforms->LetCachesGoLater();
    // Here rather than in the destructor: the engine releases a replaced scene a frame after the
    // next one has entered, and by then the lobby's own music is playing.
    cSound::stopBackgroundMusic(true);
    eng::Layer::onExit();
}

// --- round control ---

const cBalanceTable::sBalanceData& JPGameMain::balance() const {
    // A missing row reads as an empty one: the steps and bonuses are then 0.
    static const cBalanceTable::sBalanceData kEmpty;
    return pBalance_ ? *pBalance_ : kEmpty;
}

// Needs the layer to be in the HUD already, since the clock is set up through GetGameLayer and is
// skipped when that finds nothing. The balance row is read first because the last line falls back
// on it.
void JPGameMain::SetCash() {
    pBalance_ = g_BalanceTable.getData(4);
    gCash.SetComboItem(100 * g_Account.getStartZunk());
    if (JPGameLayer* layer = GetGameLayer())
        layer->initGameTimer(JPCash::GetMaxTime(), static_cast<float>(g_Account.getExtendTime()));
    nShieldCount_ = g_Account.getShieldCount();
    gCash.SetShield(nShieldCount_);
    // Capped at 1, so an effect of 3 gives the same upgrade as an effect of 1.
    gCash.SetUpgradeXSpeed(std::min(g_Account.getItemEffect(13), 1));
    // Held for the first catch, which CatchCat scores with this value instead of adding a step. A
    // start combo of 0 means the table's own starting score is used.
    nStartComboScore_ = gCash.GetStartCombo();
    nComboScore_ = 0;
    if (nStartComboScore_ == 0) nStartComboScore_ = balance().score_start;
}

// Shields and the two combo scores are left alone here; SetCash fills them. The fever phase is
// cleared before the platforms reset, so they see phase 0 if they ask for it.
void JPGameMain::Reset() {
    nState_ = kWaiting;
    if (pContactListener_) pContactListener_->Enable();
    InitFever();
    fStepTime_ = 0;
    nComboPhase_ = 0;
    nCombo_ = 0;
    if (pPlatformMgr_) pPlatformMgr_->Reset();
}

void JPGameMain::StartGame() {
    // What the frames behind ready and go did not make is made now, so play does not pay for it.
    if (pPlatformMgr_) pPlatformMgr_->TopUpCaches(JPGamePlatformMgr::kMadeAhead);
    if (pGameBg_) pGameBg_->CreateUpperMap();
    JPGameLayer* layer = GetGameLayer();
    int lane;
    // An extended round resumes in the lane the manager picks from its platforms; a fresh round
    // starts in a random one.
    if (layer && layer->isGameExtended()) lane = pPlatformMgr_ ? pPlatformMgr_->GetReviveLayer(true) : 2;
    else lane = RandomIntRange(0, 3);
    if (pGamePlayer_) pGamePlayer_->Revive(lane);
    nState_ = kPlaying;
}

// From here FrameMove skips input, platforms and fall checks, and the disabled listener cancels
// contacts, so the character passes through platforms and nothing more is scored.
void JPGameMain::TimeOut() {
    nState_ = kTimedOut;
    if (pGamePlayer_) pGamePlayer_->TimeOut();
    if (pContactListener_) pContactListener_->Disable();
}

void JPGameMain::prepareRestart() {
    if (!pPlatformMgr_) return;
    pPlatformMgr_->ChangeBottomPlatform();
    pPlatformMgr_->Reset();
}

// Undoes the listener's shutdown from TimeOut and puts the fever straight into phase 3, without a
// super jump. The next catch makes the count 31 and takes the last case in CatchCat. The phase is
// set before the platforms are told to change mode. The state is left as it is until StartGame.
void JPGameMain::setRestart() {
    if (pContactListener_) pContactListener_->Enable();
    nFeverCount_ = 30;
    nNotePhase_ = 3;
    if (pPlatformMgr_) pPlatformMgr_->ChangeFeverMode();
}

// Climbs three parents: the play area, the HUD, then the round layer. The result is null while
// this layer is not attached, as can happen during Create, so callers check it.
JPGameLayer* JPGameMain::GetGameLayer() const {
    eng::Node* mainLayer = getParent();
    eng::Node* hud = mainLayer ? mainLayer->getParent() : nullptr;
    return hud ? dynamic_cast<JPGameLayer*>(hud->getParent()) : nullptr;
}

// --- the frame ---

void JPGameMain::FrameMove(float dt) {
    // Time left over carries into the next frame: a dt of 0.04 runs two steps and keeps about
    // 0.0067. Contacts are handled inside Step, so catches and misses have already changed the
    // rules' state when Update runs below.
    fStepTime_ += dt;
    while (fStepTime_ >= kStep) {
        if (pOwnWorld_) pOwnWorld_->Step(kStep, 8, 3);
        fStepTime_ -= kStep;
    }
    // After time runs out the character still moves and the camera and trail follow it, but a fall
    // no longer leads to a revive.
    if (nState_ == kTimedOut) {
        UpdateCamera();
        if (pGamePlayer_) pGamePlayer_->Update(dt);
        if (pFeverParticle_ && pGamePlayer_)
            pFeverParticle_->setPosition(
                eng::Point(pGamePlayer_->GetX(), pGamePlayer_->GetY() + pGamePlayer_->getPositionY() - 25));
        return;
    }
    if (nState_ == kWaiting && pPlatformMgr_) pPlatformMgr_->TopUpCaches(1);
    if (nState_ == kWaiting && pGameBg_) pGameBg_->CreateUpperMap();
    UpdateInput();
    Update(dt);
    UpdateCamera();
}

void JPGameMain::Update(float dt) {
    if (!pGamePlayer_) return;
    if (nState_ == kPlaying) {
        // The listener cancels contacts during a boosted jump, so cats passed on the way up are
        // caught by the manager from the character's height and speed instead.
        if (pGamePlayer_->CheckBoostJumping() && pPlatformMgr_)
            pPlatformMgr_->CatchCatForSuperJumping(pGamePlayer_->GetY(), pGamePlayer_->GetVelocityY());
        pGamePlayer_->Update(dt);
        if (pFeverParticle_)
            pFeverParticle_->setPosition(
                eng::Point(pGamePlayer_->GetX(), pGamePlayer_->GetY() + pGamePlayer_->getPositionY() - 25));
        if (pPlatformMgr_) pPlatformMgr_->Update();
        // A fall stops the character's and the platforms' updates for kReviveDelay seconds, after
        // which Revive puts the character back in play.
        if (IsPlayerDead()) {
            pGamePlayer_->Die();
            fReviveTime_ = kReviveDelay;
            nState_ = kFallen;
        }
    } else if (nState_ == kFallen) {
        fReviveTime_ -= dt;
        if (fReviveTime_ <= 0) Revive();
    }
}

// The lane comes from the manager, or is 2 without one. Combo and fever are not touched here.
void JPGameMain::Revive() {
    const int lane = pPlatformMgr_ ? pPlatformMgr_->GetReviveLayer(false) : 2;
    if (pGamePlayer_) pGamePlayer_->Revive(lane);
    nState_ = kPlaying;
}

// The character's layer and the platforms share one offset, so their coordinates stay comparable.
// With a height of 800 and an offset of -600, the view starts at 600 and moves once the character
// passes 1000; at 1010 the offset becomes -610. Falling back changes nothing, because the test
// fails.
void JPGameMain::UpdateCamera() {
    if (!pGamePlayer_) return;
    const float H = winSize().height;
    const float b = -pGamePlayer_->getPositionY();
    const float y = pGamePlayer_->GetY();
    if (y <= b + H / 2) return;
    const float o = -(y - H / 2);
    pGamePlayer_->setPositionY(o);
    if (pPlatformMgr_) pPlatformMgr_->setPositionY(o);
    if (pGameBg_) pGameBg_->ScrollY(static_cast<int>(o));
}

bool JPGameMain::IsPlayerDead() const {
    if (!pGamePlayer_) return false;
    // With the view's lower edge at 600, the character counts as fallen below 400, well out of
    // sight.
    return pGamePlayer_->GetY() + kFallDepth < -pGamePlayer_->getPositionY();
}

// --- rules ---

void JPGameMain::JumpPlayer() {
    if (pGamePlayer_) pGamePlayer_->Collision();
}

// Has to run before AddScore for the same cat, since it sets the combo score that AddScore pays.
// Returns true while the character is in a boosted jump, which tells the platform to leave out the
// ordinary bounce.
bool JPGameMain::CatchCat() {
    JPGameLayer* layer = GetGameLayer();
    ++nFeverCount_;
    ++nCombo_;
    // With a start score of 100 and a unit of 10, catches are worth 100, 110, 120. After an
    // unshielded miss the score is 0 and the start score is spent, so the next catch is worth 10.
    if (nStartComboScore_ != 0) {
        nComboScore_ = nStartComboScore_;
        nStartComboScore_ = 0;
    } else {
        nComboScore_ += balance().score_unit;
    }
    // Reached from the eighth catch in a row.
    if (nCombo_ > 7) g_Setting.setHideTutorialWhenNextPlay(4);
    // The sound and the jump go by the phase the catch was made in, so it is kept before the
    // switch moves the phase on.
    const int before = nNotePhase_;
    if (layer) layer->setFever(nFeverCount_);
    switch (before) {
    case 0:
        nNotePhase_ = gCash.GetFeverPhase(nFeverCount_);
        if (layer) layer->PlaySFX(nCatchSoundIndex_, 1);
        if (++nCatchSoundIndex_ >= gCash.GetMaxFever(0)) nCatchSoundIndex_ = 0;
        // The rising sounds are eight: a first threshold above 8 starts them over sooner.
        if (nCatchSoundIndex_ >= JPGameLayer::kSndPangCount) nCatchSoundIndex_ = 0;
        break;
    case 1:
        nNotePhase_ = gCash.GetFeverPhase(nFeverCount_);
        if (layer) layer->PlaySFX(JPGameLayer::kSndPangFever, 1);
        break;
    case 2:
        nNotePhase_ = gCash.GetFeverPhase(nFeverCount_);
        if (layer) layer->PlaySFX(JPGameLayer::kSndPangFever2, 1);
        break;
    default:
        // Reaching the last threshold drops the phase from 3 to 0. That counts as a change below,
        // so the end of the fever also gives a super jump, with sound 11 + 3 = 14.
        if (nFeverCount_ >= gCash.GetMaxFever(3)) InitFever();
        if (layer) layer->PlaySFX(JPGameLayer::kSndPangFever3, 1);
        break;
    }
    if (nNotePhase_ != before) {
        if (nComboPhase_ < 3) ++nComboPhase_;
        if (pGamePlayer_) pGamePlayer_->SuperJump(before);
        if (layer) layer->PlaySFX(JPGameLayer::kSndSuperJump + before, 1);
        if (pPlatformMgr_) pPlatformMgr_->ChangeFeverMode();
        if (layer) {
            // The HUD's modes are one below the phases, so a return to phase 0 sends -1 and shows
            // no text.
            layer->setFeverMode(nNotePhase_ - 1);
            if (nNotePhase_ != 0) layer->setFeverModeText(nNotePhase_ - 1);
        }
    }
    return pGamePlayer_ && pGamePlayer_->CheckBoostJumping();
}

// Phase 0 shares index 3 with phase 3, because the super jump that ends phase 3 begins after
// CatchCat has already put the phase back to 0.
int JPGameMain::superJumpBonusIndex() const {
    if (nNotePhase_ == 1) return 1;
    if (nNotePhase_ == 2) return 2;
    return 3;
}

// A combo score of 3200 pays 3000, while the layer still receives 3200 as the combo value. A super
// jump pays the table's bonus instead, without that cap. The height is in platform coordinates, so
// the manager's offset is added: 1000 with an offset of -600 becomes 400.
int JPGameMain::AddScore(bool superJump, int x, int y) {
    if (g_GameUILayer) g_GameUILayer->increaseCombo(eng::Point(260, 546));
    int points = std::min(nComboScore_, kMaxPoints);
    if (superJump) points = balance().getBonusValue(superJumpBonusIndex());
    const float managerY = pPlatformMgr_ ? pPlatformMgr_->getPositionY() : 0;
    if (JPGameLayer* layer = GetGameLayer())
        layer->AddScore(points, superJump, x, static_cast<int>(y + managerY), nComboScore_);
    cRoundWatch::hit();
    return points;
}

// Pays from the table, with index 0 for a bonus outside a super jump, and leaves the combo and its
// HUD counter as they were.
int JPGameMain::AddBonusScore(bool superJump, int x, int y) {
    const int points = balance().getBonusValue(superJump ? superJumpBonusIndex() : 0);
    const float managerY = pPlatformMgr_ ? pPlatformMgr_->getPositionY() : 0;
    if (JPGameLayer* layer = GetGameLayer())
        layer->AddBonusScore(points, superJump, x, static_cast<int>(y + managerY));
    return points;
}

// A shield takes the whole miss, so combo, fever and jump level all survive. Without one, fever
// and combo go to zero but the jump level drops by a single step.
void JPGameMain::Miss() {
    if (nShieldCount_ > 0) {
        --nShieldCount_;
        if (JPGameLayer* layer = GetGameLayer()) layer->ShowShield();
        return;
    }
    InitFever();
    InitCombo();
    if (nComboPhase_ > 0) --nComboPhase_;
}

void JPGameMain::InitFever() {
    nCatchSoundIndex_ = 0;
    nFeverCount_ = 0;
    if (JPGameLayer* layer = GetGameLayer()) layer->setFeverZero();
    nNotePhase_ = 0;
}

void JPGameMain::InitCombo() {
    // The break is shown if a combo was running, so a second miss in a row does not repeat it. An
    // unspent start score is kept for the first catch.
    if (nCombo_ > 0)
        if (JPGameLayer* layer = GetGameLayer()) layer->setBreakCombo();
    nCombo_ = 0;
    nComboScore_ = 0;
}

int JPGameMain::GetMagPoint(bool superJump) const {
    if (superJump || nNotePhase_ == 0) return 1;
    return gCash.GetFeverMag(nNotePhase_);
}

// Called with true at the start of a boosted jump and false at its end: the round clock stands
// still in between and the trail is shown.
void JPGameMain::BoostJump(bool start) {
    if (JPGameLayer* layer = GetGameLayer()) layer->StopTimer(start);
    if (!start && pPlatformMgr_) pPlatformMgr_->CleanSuperJumpZunkFont();
    if (start) playParticle(0);
    else stopParticle();
}

void JPGameMain::playParticle(int id) {
    // The current trail is returned first, since pFeverParticle_ can track just one. If the pool
    // has none to give, the jump goes on without a trail.
    stopParticle();
    pFeverParticle_ = particlePool_.pop(id);
    if (pFeverParticle_) addChild(pFeverParticle_, 10);
}

void JPGameMain::stopParticle() {
    if (!pFeverParticle_) return;
    // Detached without cleanup because the pool hands the same particle out again.
    pFeverParticle_->removeFromParentAndCleanup(false);
    particlePool_.push(pFeverParticle_);
    pFeverParticle_ = nullptr;
}

// --- input ---

void JPGameMain::pressSide(bool left) {
    // 1 is left, 2 is right and 0 is no touch; UpdateInput reads this on later frames.
    nInputDir_ = left ? 1 : 2;
    eng::Sprite* off = left ? pLeftButtonOff_ : pRightButtonOff_;
    eng::Sprite* on = left ? pLeftButtonOn_ : pRightButtonOn_;
    if (off) off->setVisible(false);
    if (on) on->setVisible(true);
}

bool JPGameMain::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused() || !touch) return false;
    // The exact middle counts as right: on a width of 640, x = 319 is left and 320 is right.
    pressSide(winSize().width / 2 > touch->getLocation().x);
    return true;
}

// Handling a move as a new press lets a finger slide across the middle to change direction without
// lifting.
void JPGameMain::ccTouchMoved(eng::Touch* touch, eng::Event* event) { ccTouchBegan(touch, event); }

void JPGameMain::ccTouchEnded(eng::Touch*, eng::Event*) {
    // The end of any touch stops the movement, even if another finger is still down.
    nInputDir_ = 0;
    for (eng::Sprite* s : {pLeftButtonOff_, pRightButtonOff_})
        if (s) s->setVisible(true);
    for (eng::Sprite* s : {pLeftButtonOn_, pRightButtonOn_})
        if (s) s->setVisible(false);
}

// A held side is applied again each frame until the touch ends, except after time runs out, when
// FrameMove no longer calls this.
void JPGameMain::UpdateInput() {
    if (!pGamePlayer_) return;
    if (nInputDir_ == 1) pGamePlayer_->MoveLeft();
    else if (nInputDir_ == 2) pGamePlayer_->MoveRight();
}
