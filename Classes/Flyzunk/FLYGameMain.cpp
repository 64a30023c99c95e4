/*
 * Runs a round frame by frame: Update settles whatever waits on scroll or time, then UpdateCamera
 * turns speed into distance and moves the course and backgrounds. Create builds the nodes, SetCash
 * fills in the balance and starting values, and StartGame sets the state that FrameMove and finger
 * moves check. Course objects report hits through Miss and StartSuperPower, which set flags that
 * later frames read. Nodes hidden until an event are built in steps, and the methods that show
 * them finish that work first.
 */
#include "Classes/Flyzunk/FLYGameMain.h"

#include "Classes/Flyzunk/FLYEffect.h"
#include "Classes/Flyzunk/FLYGameBg.h"
#include "Classes/Flyzunk/FLYGameLayer.h"
#include "Classes/Flyzunk/FLYGamePlatformMgr.h"
#include "Classes/Flyzunk/FLYGamePlayer.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/data/cAccount.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/GameUI/cSound.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/touch/Touch.h"

#include <algorithm>

namespace {
constexpr float kRushAfter = 2.25f * 400;   // scroll from the warning to the rush
// Height of the start scenery while the course stands at 0. UpdateCamera adds it to the course's
// y, so the two scroll as one.
constexpr float kStartY = -58;

eng::Size win() { return eng::Director::getInstance()->getWinSize(); }

const char* const kCached[] = {
    "game_ccb/fly_obstacle.ccbi",      "game_ccb/fly_obstacle_big.ccbi",     "game_ccb/fly_bonus.ccbi",
    "game_ccb/fly_bonus_eff.ccbi",     "game_ccb/fly_obstacle_big_hit.ccbi", "game_ccb/fly_eff_super.ccbi",
    "game_ccb/fly_warning.ccbi",       "game_ccb/fly_superpower_logo.ccbi",  "game_ccb/fly_guide.ccbi",
    "game_ccb/fly_boom.ccbi",          "game_ccb/fly_superpower_eff.ccbi"};
} // namespace

FLYGameMain* FLYGameMain::create() {
    auto* m = new FLYGameMain();
    if (!m->init()) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

FLYGameMain::~FLYGameMain() {
    // The managers are held by a reference of their own, apart from their nodes. m_startAnim is
    // null here if removeStartScenery has already released it, which prevents a second release.
    for (eng::CCBAnimationManager* a : {m_bgAnim, m_startAnim, m_warningBgAnim, m_superEffAnim, m_bonusScoreAnim})
        if (a) a->release();
    for (eng::CCBAnimationManager* a : m_warningAnims)
        if (a) a->release();
    if (m_platformMgr) m_platformMgr->Release();
}

void FLYGameMain::onExit() {
    // Here rather than in the destructor: the engine releases a replaced scene a frame after the
    // next one has entered, and by then the lobby's own music is playing.
    cSound::stopBackgroundMusic(true);
    eng::Layer::onExit();
}

bool FLYGameMain::init() {
    if (!eng::Layer::init()) return false;
    eng::Random::seedFromClock();
    return true;
}

void FLYGameMain::CreateCache() {
    for (const char* f : kCached) g_CCBIDataManager.cacheData(f);
}

// Never returns null, so callers use the node without a check. The manager behind anim may still
// be null when the file gives no node, which is why each use of one is tested.
eng::Node* FLYGameMain::load(const char* file, eng::CCBAnimationManager** anim, int z, const eng::Point& anchor,
                             const eng::Point& at, bool visible) {
    eng::Node* n = g_CCBIDataManager.loadbyCache(file, this, anim);
    if (!n) {
        eng::log("[W] FLYGameMain - %s gives no node; an empty one stands in", file);
        n = eng::Node::create();
    }
    n->setAnchorPoint(anchor);
    n->setPosition(at);
    n->setVisible(visible);
    addChild(n, z);
    return n;
}

FLYEffect* FLYGameMain::effect(const char* file, int z) {
    FLYEffect* e = FLYEffect::create();
    if (!e) return nullptr;
    e->Initccb(file);
    addChild(e, z);
    return e;
}

// The result speaks only for the course: on false the other nodes are built and Reset has run all
// the same. Draw order comes from the z values: backdrop -1, backgrounds 0, start scenery 1,
// course 2, character 3, superpower logo 10.
bool FLYGameMain::Create() {
    m_bgNode = load("game_ccb/fly_bg.ccbi", &m_bgAnim, -1, eng::Point(0, 0), eng::Point(0, 0), true);
    if (m_bgAnim) m_bgAnim->runAnimationsForSequenceNamed("Default Timeline");
    m_startNode = load("game_ccb/fly_bg_start.ccbi", &m_startAnim, 1, eng::Point(0, 0), eng::Point(0, kStartY), true);
    if (m_startAnim) m_startAnim->runAnimationsForSequenceNamed("Default Timeline");
    m_rockBg = FLYGameBg::create();
    m_depthBg = FLYGameBg::create();
    if (m_rockBg) {
        m_rockBg->Create(0, false);   // the upper copies follow with the hidden pieces
        addChild(m_rockBg, 0);
    }
    if (m_depthBg) {
        m_depthBg->Create(1, false);
        addChild(m_depthBg, 0);
    }
    m_player = FLYGamePlayer::create();
    if (m_player) {
        m_player->Create();
        addChild(m_player, 3);
    }
    m_platformMgr = FLYGamePlatformMgr::create();
    if (m_platformMgr) addChild(m_platformMgr, 2);
    m_bonusScoreNode = load("game_ccb/game_bonusscore.ccbi", &m_bonusScoreAnim, 3, eng::Point(0, 0), eng::Point(0, 0), false);
    // Stays null if the child is missing or is no bitmap label; SetCash checks before writing to
    // it.
    m_bonusLabel = dynamic_cast<eng::LabelBMFont*>(m_bonusScoreNode->getChildByTag(1000));
    // Hidden until an event: made two a frame from the frame after entry, all by go.
    cPoolFill::start(this, [this] { return makeHiddenPiece(); });

    // Laid after the manager has been added as a child, so course objects can already climb
    // through it to this world. It stays hidden until StartGame.
    const bool course = m_platformMgr && m_platformMgr->Create();
    if (m_platformMgr) m_platformMgr->setVisible(false);
    Reset();
    return course;
}

// The count picks the piece: 0 to 2 sparkles, 3 big hit, 4 logo, 5 overlay, 6 to 10 warning icons,
// 11 band, 12 and 13 upper copies, 14 the file cache. That makes 15, so a new piece needs a higher
// kHiddenPieces and a branch before the last else. The count rises before the work, so a piece
// that fails is not tried again. The call that makes the last piece already returns false.
bool FLYGameMain::makeHiddenPiece() {
    if (m_hiddenMade >= kHiddenPieces) return false;
    const int piece = m_hiddenMade++;
    if (piece < 3) {
        m_bonusEffects[piece] = effect("game_ccb/fly_bonus_eff.ccbi", 3);
    } else if (piece == 3) {
        m_bigHitEffect = effect("game_ccb/fly_obstacle_big_hit.ccbi", 2);
    } else if (piece == 4) {
        m_superLogo = effect("game_ccb/fly_superpower_logo.ccbi", 10);
    } else if (piece == 5) {
        m_superEffNode = load("game_ccb/fly_eff_super.ccbi", &m_superEffAnim, 3, eng::Point(0, 0), eng::Point(0, 0), false);
    } else if (piece < 11) {
        const int i = piece - 6;
        // Icons stand 100 px apart around the middle: on a 640 px wide screen lanes 0 to 4 get x
        // 120, 220, 320, 420 and 520.
        const eng::Size w = win();
        m_warningIcons[i] = load("game_ccb/fly_warning.ccbi", &m_warningAnims[i], 3, eng::Point(0.5f, 0.5f),
                                 eng::Point(w.width / 2 + 100.0f * (i - 2), w.height / 2 + 190), false);
    } else if (piece == 11) {
        m_warningBg = load("game_ccb/fly_warning_bg.ccbi", &m_warningBgAnim, 2, eng::Point(0, 0), eng::Point(0, 0), false);
    } else if (piece == 12 || piece == 13) {
        if (FLYGameBg* bg = piece == 12 ? m_rockBg : m_depthBg) bg->AddUpperCopy();
    } else {
        CreateCache();   // the scene files play needs first (the course's boom, the superpower's effect)
    }
    return m_hiddenMade < kHiddenPieces;
}

// Costs one comparison once everything is made, so methods call it freely before they touch a
// hidden node.
void FLYGameMain::makeHiddenPieces() {
    while (makeHiddenPiece()) {
    }
}

// Leaves the shields, start bonus and score step alone; SetCash sets those. InitFever also tells
// the game layer, and does without it if the world has no such ancestor yet.
void FLYGameMain::Reset() {
    m_state = kNotStarted;
    InitFever();
    m_combo = 0;
    m_isWarning = m_isBigObjFast = m_isSuperPower = m_isAfterMiss = m_isGhost = false;
    m_superBonusPending = m_allDeleted = m_lastSuperPowerDone = m_isMaxSpeed = false;
    m_superTime = m_ghostTime = 0;
    m_warningY = 0;
    m_bonusEffectIndex = 0;
}

void FLYGameMain::SetCash() {
    // Cleared first so that a missing row leaves no values from an earlier call.
    m_balance = cBalanceTable::sBalanceData();
    if (const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(FLYGameLayer::kGameType)) row->Copy(m_balance);
    else eng::log("[W] FLYGameMain - no balance row for game %d; every value reads 0", FLYGameLayer::kGameType);
    if (m_bonusLabel) {
        char text[24];
        std::snprintf(text, sizeof text, "%d", m_balance.getBonusValue(1));
        m_bonusLabel->setString(text);
    }
    // An account value of 3 gives a start bonus of 300; 0 falls back to the balance row's
    // score_start.
    m_startBonus = g_Account.getStartZunk() * 100;
    if (m_startBonus == 0) m_startBonus = m_balance.score_start;
    m_scoreStep = 0;
    // The clock is set only if the world already hangs under the game layer, so attach it before
    // calling this.
    if (FLYGameLayer* layer = GetGameLayer())
        layer->initGameTimer(cGameTimer::kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    m_shieldCount = g_Account.getShieldCount();
    if (g_Account.getItemEffect(kStartItemEffect) != 0 && m_platformMgr) m_platformMgr->ItemStart();
}

void FLYGameMain::StartGame() {
    cPoolFill::finish(this);   // play never pays for the hidden pieces
    m_state = kPlaying;
    if (m_platformMgr) m_platformMgr->setVisible(true);
}

// Update comes first and so reads the scroll the previous frame reached. Outside kPlaying nothing
// moves, which is how TimeOut freezes the course.
void FLYGameMain::FrameMove(float dt) {
    if (m_state != kPlaying) return;
    Update(dt);
    UpdateCamera(dt);
}

void FLYGameMain::Update(float dt) {
    const float d = m_platformMgr ? m_platformMgr->getScroll() : 0;
    // With a warning raised at scroll 5000, the first frame past 5900 takes the picture down and
    // lets the big obstacle rush.
    if (m_isWarning && d - m_warningY > kRushAfter) {
        SetWarningImage(false, 0, 0);
        m_isBigObjFast = true;
    }
    if (m_isGhost) {
        m_ghostTime += dt;
        if (m_ghostTime >= kGhostSeconds) {
            m_ghostTime = 0;
            m_isGhost = false;
        }
    }
    // Put off from StartSuperPower, which an object's Collision calls: clearing the course there
    // would act on the object whose method is still running. The old objects go before the bonuses
    // are laid, or the new ones would be cleared too.
    if (m_superBonusPending) {
        m_superBonusPending = false;
        if (m_platformMgr) m_platformMgr->DeleteAllObj();
        if (m_isWarning) SetWarningImage(false, 0, 0);
        if (m_platformMgr) m_platformMgr->CreateSuperPowerBonus(false);
    }
    if (m_player) m_player->Update(dt);
}

// Reads the speed without advancing the superpower's time. UpdateCamera repeats the superpower
// figures, so change both together. Otherwise phases 0 to 3 give 400, 450, 500 and 550 px/s, and
// m_isMaxSpeed holds 550 in any phase.
float FLYGameMain::currentSpeed() const {
    if (m_isSuperPower) {
        const float limit = m_lastSuperPowerDone ? 5.0f : 4.0f;
        return m_superTime > limit - 1 ? 800.0f : 950.0f;
    }
    return m_isMaxSpeed ? 550.0f : 400.0f + 50.0f * static_cast<float>(m_feverPhase);
}

void FLYGameMain::UpdateCamera(float dt) {
    float v = 0;
    if (m_isSuperPower) {
        m_superTime += dt;
        // An ordinary superpower lasts 4 seconds, the closing one 5, and the last second of either
        // slows to 800 px/s. The ordinary one covers about 3 * 950 + 800 = 3650 px.
        const float limit = m_lastSuperPowerDone ? 5.0f : 4.0f;
        v = m_superTime > limit - 1 ? 800.0f : 950.0f;
        // v was chosen above, so the frame that ends the superpower still scrolls at 800 px/s.
        if (m_superTime >= limit) {
            m_superTime = 0;
            EndSuperPower();
        }
    } else {
        v = currentSpeed();
    }
    if (!m_platformMgr) return;
    const float step = dt * v;
    // The course slides down while the scroll grows, and the manager gets the same step, so
    // position and scroll stay matched.
    m_platformMgr->setPositionY(m_platformMgr->getPositionY() - step);
    m_platformMgr->Update(step);
    const float y = m_platformMgr->getPositionY();
    // Half pace makes the backgrounds look farther away: with the course at -1000 they are told
    // -500.
    if (m_rockBg) m_rockBg->ScrollY(static_cast<int>(y / 2), false);
    if (m_depthBg) m_depthBg->ScrollY(static_cast<int>(y / 2), false);
    if (m_startNode) m_startNode->setPositionY(y + kStartY);
}

void FLYGameMain::TimeOut() {
    if (m_platformMgr) m_platformMgr->ChangeFeverMode();
    m_state = kTimedOut;
    if (m_player) m_player->TimeOut();
}

// Resumes in the last phase with an empty gauge, which currentSpeed turns into 400 + 150 = 550
// px/s.
void FLYGameMain::setRestart() {
    m_feverGauge = 0;
    m_feverPhase = 3;
    m_isGhost = false;
}

// --- the finger ---

bool FLYGameMain::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    // Refused only while the game is paused; outside play the touch is still claimed, but its
    // position is not stored.
    if (eng::Director::getInstance()->isPaused()) return false;
    if (m_state == kPlaying && touch) m_lastTouch = touch->getLocation();
    return true;
}

void FLYGameMain::ccTouchMoved(eng::Touch* touch, eng::Event*) {
    if (m_state != kPlaying || !touch || !m_player) return;
    const eng::Point at = touch->getLocation();
    // The character moves by the finger's travel and does not jump to it: from 300 to 320 moves it
    // 20 px. The last position is stored even at the edge clamp, so turning back moves the
    // character at once.
    const float dx = at.x - m_lastTouch.x;
    m_lastTouch.x = at.x;
    const float w = win().width;
    m_player->SetX(std::min(std::max(m_player->GetX() + dx, 40.0f), w - 40.0f));
}

void FLYGameMain::ccTouchEnded(eng::Touch*, eng::Event*) {}

// --- hits, warnings and the superpower ---

void FLYGameMain::playBigHit(const eng::Point& point, float y) {
    // Only x comes from the object. The height is fixed on the screen, because the effect is a
    // child of this layer and does not scroll with the course.
    makeHiddenPieces();
    if (!m_bigHitEffect) return;
    m_bigHitEffect->setPosition(eng::Point(point.x, y));
    m_bigHitEffect->SetAni("obstacle_big_crash", 0, true);
}

void FLYGameMain::Miss(int type, const eng::Point& point) {
    // During the spell after a miss, or during a superpower, a hit costs nothing, not even a
    // shield.
    if (m_isGhost || m_isSuperPower) return;
    const float h = win().height;
    FLYGameLayer* layer = GetGameLayer();
    // A shield takes the whole hit: combo, fever and speed stay, and no spell of invulnerability
    // starts. The object marks itself hit, so one obstacle costs one shield.
    if (m_shieldCount > 0) {
        if (type == 1) playBigHit(point, h / 2 - 180);
        --m_shieldCount;
        if (layer) layer->ShowShield();
        return;
    }
    m_isMaxSpeed = false;
    // Makes the next ordinary bonus add score_start in place of score_unit when no start bonus is
    // set. InitCombo below puts the step back to 0, so scores climb from the beginning again.
    m_isAfterMiss = true;
    m_isGhost = true;
    m_ghostTime = 0;
    if (m_player) m_player->Collision(type);
    if (type == 1) playBigHit(point, h / 2 - 220);
    InitFever();
    InitCombo();
    if (layer) layer->StartSkake();
    PlaySFX(FLYGameLayer::kSfxMiss);
    PlaySFX(FLYGameLayer::kSfxCrash);
}

// Switching off ignores lane and scroll. Switching on stores scroll as the mark from which Update
// measures the rush.
void FLYGameMain::SetWarningImage(bool on, int lane, float scroll) {
    m_isWarning = on;
    makeHiddenPieces();
    if (m_warningBg) m_warningBg->setVisible(on);
    if (!on) {
        for (eng::Node* icon : m_warningIcons)
            if (icon) icon->setVisible(false);
        return;
    }
    // Only the icons of lanes that exist are shown.
    for (int i = lane - 1; i <= lane + 1; ++i) {
        // Lane 0 lights icons 0 and 1, lane 2 lights 1, 2 and 3.
        if (i < 0 || i >= 5 || !m_warningIcons[i]) continue;
        m_warningIcons[i]->setVisible(true);
        if (m_warningAnims[i]) m_warningAnims[i]->runAnimationsForSequenceNamed("warning");
    }
    m_warningY = scroll;
    if (m_warningBg && lane >= 0 && lane < 5 && m_warningIcons[lane]) m_warningBg->setPositionX(m_warningIcons[lane]->getPositionX());
    if (m_warningBgAnim) m_warningBgAnim->runAnimationsForSequenceNamed("Default Timeline");
    PlaySFX(FLYGameLayer::kSfxWarning);
}

// A second start during a running superpower is dropped. The ordinary kind holds the clock and
// leaves its bonuses to the next Update; the last kind leaves the clock alone, and LastSuperPower
// lays its bonuses.
void FLYGameMain::StartSuperPower(bool last) {
    if (m_isSuperPower) return;
    m_isSuperPower = true;
    m_superTime = 0;
    makeHiddenPieces();
    if (m_player) m_player->StartSuperPower();
    if (m_superEffNode) m_superEffNode->setVisible(true);
    if (m_bgAnim) m_bgAnim->runAnimationsForSequenceNamed("Default Timeline_superpower");
    FLYGameLayer* layer = GetGameLayer();
    if (!last) {
        if (m_superLogo) m_superLogo->SetAni("Default Timeline", 0, true);
        if (layer) layer->StopTimer(true);
        m_superBonusPending = true;
        if (layer) layer->PlaySFX(FLYGameLayer::kSfxSuperPower, 2);
    } else {
        if (m_superLogo) m_superLogo->SetAni("Default Timeline_lastbonus", 0, true);
        if (layer) {
            layer->PlaySFX(FLYGameLayer::kSfxLastSuperPower, 2);
            layer->PlaySFX(FLYGameLayer::kSfxLastFever, 2);
        }
    }
}

void FLYGameMain::EndSuperPower() {
    m_isSuperPower = false;
    makeHiddenPieces();
    if (m_superEffNode) m_superEffNode->setVisible(false);
    if (m_bgAnim) m_bgAnim->runAnimationsForSequenceNamed("Default Timeline");
    if (FLYGameLayer* layer = GetGameLayer()) layer->StopTimer(false);
    // Gives 1.7 seconds without harm after the superpower, so the first objects of the course laid
    // below cannot cause a miss.
    m_isGhost = true;
    m_ghostTime = 0;
    if (m_player) m_player->EndSuperPower(m_isMaxSpeed);
    if (m_platformMgr) m_platformMgr->CreatePlatformEndSuperPower();
}

void FLYGameMain::LastSuperPower() {
    if (m_lastSuperPowerDone) return;
    // Works once until Reset. The flag also picks the 5 second limit in UpdateCamera, so it is set
    // before the superpower starts.
    m_lastSuperPowerDone = true;
    StartSuperPower(true);
    if (m_platformMgr) m_platformMgr->CreateSuperPowerBonus(true);
}

void FLYGameMain::DeleteAllObj() {
    // Also once until Reset. The clearing in Update calls the manager directly and so does not use
    // this up.
    if (m_allDeleted) return;
    m_allDeleted = true;
    if (m_platformMgr) m_platformMgr->DeleteAllObj();
    if (m_isWarning) SetWarningImage(false, 0, 0);
    m_isBigObjFast = false;
}

// --- queries ---

float FLYGameMain::GetGameTime() const {
    const FLYGameLayer* layer = GetGameLayer();
    // Without a game layer the full round time is reported.
    return layer ? layer->getLeftTime() : cGameTimer::kRoundTime;
}

void FLYGameMain::PlaySFX(int index) {
    if (FLYGameLayer* layer = GetGameLayer()) layer->PlaySFX(index, 1);
}

FLYGameLayer* FLYGameMain::GetGameLayer() const {
    // The world stands in the HUD's main layer, inside the HUD the game layer holds.
    for (eng::Node* n = getParent(); n; n = n->getParent())
        if (auto* layer = dynamic_cast<FLYGameLayer*>(n)) return layer;
    return nullptr;
}
