/*
 * Runs a round of tapping notes that pop out of holes, from the ready cue to game over. Cues lead
 * the states up to play; then a pass in each frame spawns, times out and clears notes, while taps
 * score them and fill a gauge that raises the fever level from 0 to 3, with a big hole to tap
 * through between 2 and 3. The level selects score rate, stay time, spawn chance and note types.
 * m_noteCount and the three up flags mirror the holes, so code that shows or ends a note must
 * update them as well.
 */
#include "games/whackamole/cMOPLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/cGameDataFile.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "games/whackamole/cMOPBigSlot.h"
#include "games/whackamole/cMOPSlot.h"

#include "engine/actions/Actions.h"
#include "engine/base/Json.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

// --- sections: tables, construction, stage, states, frame, taps, score and fever, tuning ---

namespace {

// Each value is an index into kSounds, so the two must change together. addCombo adds the fever
// level to kEffHit0: level 2 plays entry 9.
enum eEffect {
    kEffReady = 0,
    kEffGo = 1,
    kEffMiss = 4,
    kEffHidden = 6,
    kEffHit0 = 7,      // 7 to 10: a scored hit at fever level 0 to 3; every big-hole tap is 7
    kEffHatBroken = 11,
    kEffBigHole = 12,
    kEffHatA = 13,
    kEffHatB = 14,
};

const char* const kSounds[16] = {
    "E_READY",         "E_GO",    "E_LAST_COUNT", "E_GAMEOVER", "E_MISS",  "E_BLOCK_CHANGE_06",
    "E_MOUSE_RAT_03",  "E_MOUSE1", "E_MOUSE1",    "E_MOUSE1",   "E_MOUSE1", "E_MOUSE5",
    "E_BLOCK_CHANGE_04", "E_FRIEND_02_03", "E_GOLD_05", "BGM_Match"};
// One less than the table's size: entry 15 is the music, which is preloaded on its own.
constexpr int kEffectCount = 15;

const eng::Point kComboPoint(409, 649);
constexpr int kBonusLabelTag = 1000;

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
eng::Point centre() {
    const eng::Size w = winSize();
    return eng::Point(w.width / 2, w.height / 2);
}

} // namespace

const char* cMOPLayer::soundName(int index) { return (index >= 0 && index < 16) ? kSounds[index] : ""; }

// Rows of three from the top left, in whole-number division: hole 0 is at (80, 521), because 11 /
// 3 is 3 and 3 * 130 + 131 = 521, and hole 11 is at (400, 131).
eng::Point cMOPLayer::holePosition(int i) {
    return eng::Point(static_cast<float>((i % 3) * 160 + 80), static_cast<float>(((11 - i) / 3) * 130 + 131));
}

// The percentage for one hole's roll, falling as the board fills: 96 with no notes, 22 with one,
// 18 with three, 8 with four, 0 with twelve. Fever level 3 doubles it; the 192 of an empty board
// then simply means certain against a roll of 1 to 100.
int cMOPLayer::spawnChance(int noteCount, int feverLevel) {
    int p = 2 * (kHoles - noteCount);
    if (noteCount == 0) p = 96;
    else if (noteCount > 3) p = kHoles - noteCount;
    if (feverLevel == 3) p *= 2;
    return p;
}

const cMOPLayer::Tuning& cMOPLayer::defaultTuning() {
    // Built once, on the first call. The index in each of the four arrays is the fever level.
    static const Tuning t = [] {
        Tuning d;
        const float stay[4] = {1.2f, 1.0f, 0.9f, 0.8f};
        const float retain[4] = {0, 8, 8, 6};
        const int rate[4] = {1, 2, 3, 4};
        const int next[4] = {10, 12, 15, 10};
        for (int i = 0; i < 4; ++i) {
            d.NoteHideTime[i] = stay[i];
            d.feverRetainTime[i] = retain[i];
            d.feverBonusRate[i] = rate[i];
            d.feverNextCount[i] = next[i];
        }
        d.scoreUnit = 30;
        d.scoreStart = 50;
        d.bigHoleBonus = 3000;
        d.hatBonus = 300;
        return d;
    }();
    return t;
}

// --- construction ---

cMOPLayer* cMOPLayer::create() {
    auto* layer = new cMOPLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Every tuning value 0 until loadScript: the tuning file has no bonuses, so with it as the
// source they stay 0.
cMOPLayer::cMOPLayer() = default;

// When onExit has run, three of these managers are already released and their pointers cleared, so
// the second call does nothing. Those of the two bonus labels are released only here.
cMOPLayer::~cMOPLayer() {
    cSound::unloadEffect();
    releaseManager(m_background);
    releaseManager(m_bigBonus.ccb);
    releaseManager(m_hatBonus.ccb);
    releaseManager(m_hitEffect);
    releaseManager(m_bigHitEffect);
}

void cMOPLayer::releaseManager(sCCBINode& ccb) {
    if (ccb.animationManager) ccb.animationManager->release();
    ccb.animationManager = nullptr;
}

cGameUILayer* cMOPLayer::hud() { return g_GameUILayer; }

// --- entering and leaving the stage ---

void cMOPLayer::onEnter() {
    eng::Layer::onEnter();
    // A layer that is entered again keeps its stage and its round; without the flag every child
    // would be created and added a second time.
    if (m_built) return;
    m_built = true;
    buildStage();
    ResetStage();
}

void cMOPLayer::onExit() {
    eng::Layer::onExit();
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    releaseManager(m_hitEffect);
    releaseManager(m_bigHitEffect);
    releaseManager(m_background);
}

void cMOPLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

eng::Sprite* cMOPLayer::makeCue(const char* frame) {
    eng::Sprite* cue = eng::Sprite::createWithSpriteFrameName(frame);
    if (!cue) {
        // A sheet without the frame: the cue still times the start.
        eng::log("cMOPLayer: no sprite frame %s", frame);
        cue = eng::Sprite::create();
    }
    cue->setPosition(centre());
    cue->setVisible(false);
    addChild(cue, 1);
    return cue;
}

void cMOPLayer::loadBonusLabel(BonusLabel& out) {
    out.ccb.node = g_CCBIDataManager.loadbyCache("game_ccb/sky_bonusscore.ccbi", this, &out.ccb.animationManager);
    if (!out.ccb.node) {
        eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
        return;
    }
    addChild(out.ccb.node, 1000);
    out.ccb.SetAni("touch", false);
    out.ccb.node->setAnchorPoint(eng::Point(0, 0));
    // Waits outside the screen although visible; a hit moves it into place and restarts its
    // animation. out.label stays null if the tagged node is no bitmap label, so its users test it.
    out.ccb.node->setPosition(eng::Point(-100, -100));
    out.ccb.node->setVisible(true);
    out.label = dynamic_cast<eng::LabelBMFont*>(out.ccb.node->findDescendantByTag(kBonusLabelTag));
    if (!out.label) eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
}

eng::Node* cMOPLayer::loadEffect(const char* file, sCCBINode& out) {
    out.node = g_CCBIDataManager.loadbyCache(file, this, &out.animationManager);
    if (!out.node) {
        eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);
        return nullptr;
    }
    addChild(out.node);
    return out.node;
}

void cMOPLayer::buildStage() {
    cSound::preloadBackgroundMusic(kSounds[15]);
    cSound::preloadEffect(kSounds, kEffectCount);
    cSound::setVolume(0.5f, 1.0f);

    setTouchEnabled(true);
    // The sheets must come before the cues and holes, because createWithSpriteFrameName finds a
    // frame only when its sheet is in the cache.
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    // The holes' and the big hole's pictures.
    addOptSpriteFramesWithFile("game_tps/mouse.plist");

    m_goImage = makeCue("go.png");
    m_readyImage = makeCue("ready.png");

    loadEffect("game_ccb/mouse_bg.ccbi", m_background);
    loadBonusLabel(m_bigBonus);
    loadBonusLabel(m_hatBonus);

    for (int i = 0; i < kHoles; ++i) {
        m_holes[i] = cMOPSlot::create();
        m_holes[i]->setContentSize(eng::Size(140, 130));
        m_holes[i]->setPosition(holePosition(i));
        addChild(m_holes[i]);
    }
    m_bigHole = cMOPBigSlot::create();
    m_bigHole->setPosition(eng::Point(250, 150));
    addChild(m_bigHole);

    m_nextPop = 0;
    for (cScoreFont*& pop : m_pops) {
        pop = cScoreFont::create();
        if (pop) addChild(pop);
    }
    if (eng::Node* hit = loadEffect("game_ccb/mouse_eff_hit02.ccbi", m_hitEffect)) hit->setVisible(false);
    if (eng::Node* hit = loadEffect("game_ccb/mouse_eff_hit.ccbi", m_bigHitEffect)) hit->setVisible(false);
}

void cMOPLayer::ResetStage() {
    // Comes first, so that the round does not start on the constructor's zeros.
    loadScript();
    m_state = MOP_STATE_READY;
    m_combo = 0;
    m_score = 0;
    if (hud()) hud()->setScore(0, true);
    m_perHit = 0;
    m_feverTimer = 0;
    m_lastEndedFever = 0;
    clearNotes();
    m_hatSoundToggle = true;
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    m_feverHits = 0;
    m_topHits = 0;
    setFeverState(0, true);
    m_bigHoleMode = false;
    for (cMOPSlot* hole : m_holes) hole->Reset(cMOPSlot::kNor);
    if (hud()) hud()->resetStage();
    // Update stays off until MOP_STATE_START schedules it again, so no note appears during the
    // cues.
    unschedule(static_cast<eng::SEL_SCHEDULE>(&cMOPLayer::Update));
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&cMOPLayer::readyforgameOnce), 0);
}

void cMOPLayer::readyforgameOnce(float dt) { readyforgame(dt); }

// Clears the bookkeeping only. The caller must empty the holes too, or the count falls below the
// notes on show and too many are spawned.
void cMOPLayer::clearNotes() {
    m_noteCount = 0;
    m_hatUp = m_greenUp = m_redUp = false;
}

// --- the round's start and its states ---

void cMOPLayer::onStartReady() {
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    m_startBigHole = g_Account.getItemEffect(kBigHoleEffect);
    if (m_startBigHole < 1) {
        for (cMOPSlot* hole : m_holes) hole->SetAni(cMOPSlot::kAppear);
    } else {
        // With the item the big hole stands from the start. ChangeVisible marks it as shown, so
        // bigHolePass skips its opening delay, and the small holes stay hidden until the big one
        // is completed.
        m_bigHoleMode = true;
        m_bigHole->Reset();
        m_bigHole->ChangeVisible(true);
        m_bigHole->SetAni(cMOPBigSlot::kAppear);
        for (cMOPSlot* hole : m_holes) {
            hole->ChangeVisible(false);
            hole->HideNote();
        }
    }
    m_combo = 0;
    m_startBonus = g_Account.getStartZunk();
    // Kept as the amount above the normal start value: 3 gives 300 - 50 = 250 with the built-in
    // tuning. useStartBonus ignores a result of 0 or less.
    if (m_startBonus > 0) m_startBonus = m_startBonus * 100 - m_tuning.scoreStart;
    m_shields = g_Account.getShieldCount();
    registerWithTouchDispatcher();
    // With a tutorial up the round waits, and closing it calls ready; otherwise the cues start at
    // once.
    if (hud() && hud()->showTutorial(true, true)) hud()->setTuClose(this, static_cast<eng::SEL_CallFunc>(&cMOPLayer::ready));
    else ready();
}

void cMOPLayer::ready() {
    if (hud()) hud()->gameStart();
    setGameState(MOP_STATE_READY);
}

void cMOPLayer::runCue(eng::Sprite* cue, eMOPGameState next) {
    // A second run (after bought time) starts from the cue's full look again.
    cue->stopAllActions();
    cue->setOpacity(255);
    cue->setScale(1.0f);
    cue->setVisible(true);
    // Both actions start together, and the longer one, 0.7 seconds, decides when the callback
    // fires. The next state travels as an integer in the pointer argument; setGameStateBySender
    // casts it back, and nothing may dereference it.
    auto* look = eng::Spawn::createWithTwoActions(eng::FadeOut::create(0.7f), eng::ScaleTo::create(0.5f, 1.4f));
    auto* done = eng::CallFuncND::create(this, static_cast<eng::SEL_CallFuncND>(&cMOPLayer::setGameStateBySender),
                                         reinterpret_cast<void*>(static_cast<intptr_t>(next)));
    cue->runAction(eng::Sequence::createWithTwoActions(look, done));
}

// READY and GO each run a cue whose end brings the next state, and START moves on to PLAY within
// the same call. CheckTouch acts in PLAY only. OVER does not unschedule Update, which returns
// early instead.
void cMOPLayer::setGameState(eMOPGameState state) {
    m_state = state;
    switch (state) {
    case MOP_STATE_READY:
        playSound(kEffReady, 1);
        runCue(m_readyImage, MOP_STATE_GO);
        break;
    case MOP_STATE_GO:
        playSound(kEffGo, 1);
        runCue(m_goImage, MOP_STATE_START);
        // The level is 3 here after bought time, and the holes then take a different look. With
        // the big-hole item they are hidden and left alone.
        if (m_startBigHole == 0)
            for (cMOPSlot* hole : m_holes) {
                if (m_feverLevel == 3) hole->SetAni(cMOPSlot::kHole);
                else hole->HideNote();
            }
        break;
    case MOP_STATE_START:
        setTouchEnabled(true);
        m_readyImage->setVisible(false);
        m_goImage->setVisible(false);
        setGameState(MOP_STATE_PLAY);
        schedule(static_cast<eng::SEL_SCHEDULE>(&cMOPLayer::Update));
        PlayBGM();
        break;
    case MOP_STATE_PLAY:
        break;
    case MOP_STATE_OVER:
        setTouchEnabled(false);
        if (hud()) hud()->gameOver(kGameType, m_score);
        break;
    }
}

void cMOPLayer::setGameStateBySender(eng::Node*, void* data) {
    setGameState(static_cast<eMOPGameState>(reinterpret_cast<intptr_t>(data)));
}

void cMOPLayer::setGameStateReady(float) { setGameState(MOP_STATE_READY); }

void cMOPLayer::GameOver() { setGameState(MOP_STATE_OVER); }

void cMOPLayer::onTimeUp(float) { GameOver(); }

void cMOPLayer::onGameExtended() {
    // Stops Update as well; MOP_STATE_START schedules it again after the cues. Score, combo and
    // m_perHit are kept, and play goes on at fever level 3.
    unscheduleAllSelectors();
    setFeverState(3, false);
    if (hud()) hud()->setFeverPercent(100, 2);
    m_state = MOP_STATE_READY;
    for (cMOPSlot* hole : m_holes) {
        hole->Reset(cMOPSlot::kNor);
        hole->SetIsFirst(false);
        // A clock already at kRollTime lets the hole roll for a note in the first frame of play
        // instead of waiting.
        hole->SetCheckTime(kRollTime);
    }
    m_bigHole->Reset();
    m_bigHole->ChangeVisible(false);
    m_feverTimer = 0;
    m_topHits = 0;
    m_bigHoleMode = false;
    clearNotes();
    setGameStateReady(0);
}

void cMOPLayer::playSound(int index, int value) { cSound::playEffect(index, false, value); }

void cMOPLayer::PlayBGM() { cSound::playBackgroundMusic(true); }

// --- the frame ---

void cMOPLayer::Update(float dt) {
    if (m_state == MOP_STATE_OVER) return;
    // While the big hole is up or on its way, no note spawns, ages or hides.
    if (m_bigHoleMode) {
        bigHolePass(dt);
    } else {
        spawnPass(dt);
        timeOutPass(dt);
        hidingPass(dt);
    }
    if (m_state == MOP_STATE_PLAY) updateTime(dt);
    if (m_feverLevel >= 1 && m_feverLevel <= 3) {
        m_feverTimer += dt;
        // The clock runs on under the big hole, but the fever cannot end before the hole is gone.
        // If completing it raises the level, setFeverState has restarted the clock by then.
        if (m_feverTimer >= m_tuning.feverRetainTime[m_feverLevel] && !m_bigHoleMode) {
            FeverTimeOver();
            m_feverTimer = 0;
        }
    }
}

void cMOPLayer::setAllHolesVisible(bool visible) {
    for (cMOPSlot* hole : m_holes) hole->ChangeVisible(visible);
}

void cMOPLayer::bigHolePass(float dt) {
    m_bigHole->SetCheckTime(m_bigHole->GetCheckTime() + dt);
    // Leaves a pause between the full gauge and the big hole. ChangeVisible sets the shown flag,
    // so this block runs once for each big hole.
    if (!m_bigHole->GetIsShow() && m_bigHole->GetCheckTime() >= kBigHoleDelay) {
        playSound(kEffBigHole, 1);
        m_bigHole->SetCheckTime(0);
        m_bigHole->ChangeVisible(true);
        m_bigHole->SetAni(cMOPBigSlot::kAppear);
        setAllHolesVisible(false);
    }
    if (m_bigHole->IsSuccess()) {
        m_bigHole->SetHideTime(m_bigHole->GetHideTime() + dt);
        // The same pause after success gives the disappearing animation time before the small
        // holes return; CheckTouch refuses taps meanwhile.
        if (m_bigHole->GetHideTime() >= kBigHoleDelay) {
            m_bigHoleMode = false;
            m_bigHole->ChangeVisible(false);
            m_bigHole->SetisSuccess(false);
            setAllHolesVisible(true);
        }
    }
}

// Draws a type and sets its up flag, so the caller must really show what it gets. Level 1 gives a
// hat for 1 to 10, red for 31 to 60 and a normal note otherwise; levels 2 and 3 give a hat for 1
// to 10, green for 11 to 60 and red for 61 to 80. Just one of each special type is up at a time: a
// draw of 5 with a hat already up becomes a normal note.
int cMOPLayer::chooseType() {
    if (m_feverLevel == 0) return cMOPSlot::kNor;
    const int r = RandomIntRange(1, 100);
    if (r <= 10 && !m_hatUp) {
        m_hatUp = true;
        return cMOPSlot::kHat;
    }
    if (m_feverLevel == 1) {
        if (r >= 31 && r <= 60 && !m_redUp) {
            m_redUp = true;
            return cMOPSlot::kRed;
        }
        return cMOPSlot::kNor;
    }
    if (r >= 11 && r <= 60 && !m_greenUp) {
        m_greenUp = true;
        return cMOPSlot::kGreen;
    }
    if (r >= 61 && r <= 80 && !m_redUp) {
        m_redUp = true;
        return cMOPSlot::kRed;
    }
    return cMOPSlot::kNor;
}

void cMOPLayer::spawnPass(float dt) {
    int started = 0;
    for (int i = 0; i < kHoles; ++i) {
        cMOPSlot* hole = m_holes[i];
        // A full board ends the pass, and the clocks of the holes not yet reached do not advance
        // in this frame.
        if (m_noteCount == kHoles) break;
        hole->SetCheckTime(hole->GetCheckTime() + dt);
        if (!hole->GetIsShow() && hole->GetCheckTime() >= kRollTime) {
            // Worked out anew for each roll with the raised count: on an empty board the first
            // roll has 96 percent, and after a success the next has 22 at levels below 3.
            const int p = spawnChance(m_noteCount, m_feverLevel);
            if (RandomIntRange(1, 100) <= p) {
                hole->ShowNote(1, chooseType());
                ++started;
                ++m_noteCount;
            } else {
                // A failed roll makes the hole wait another kRollTime before its next try.
                hole->SetCheckTime(0);
            }
        }
        if (started >= kMaxNewNotesPerFrame) break;
    }
}

// Places a chosen type without a roll but keeps the same books as spawnPass and chooseType. A hole
// that is missing or already showing a note is left alone, so the count cannot rise twice for one
// hole.
void cMOPLayer::putNote(int i, int type) {
    cMOPSlot* hole = getHole(i);
    if (!hole || hole->GetIsShow()) return;
    hole->ShowNote(1, type);
    ++m_noteCount;
    if (type == cMOPSlot::kHat) m_hatUp = true;
    else if (type == cMOPSlot::kGreen) m_greenUp = true;
    else if (type == cMOPSlot::kRed) m_redUp = true;
}

void cMOPLayer::timeOutPass(float dt) {
    for (cMOPSlot* hole : m_holes) {
        if (!hole->GetIsShow() || hole->IsHide()) continue;
        hole->SetHideTime(hole->GetHideTime() + dt);
        const int type = hole->GetType();
        // A green note stays half the time of the fever level that ended last: with the built-in
        // tuning and none ended yet, 1.2 / 2 = 0.6 seconds. Other notes follow the current level.
        const float stay = type == cMOPSlot::kGreen ? m_tuning.NoteHideTime[m_lastEndedFever] / 2
                                                    : m_tuning.NoteHideTime[m_feverLevel];
        if (hole->GetHideTime() < stay) continue;
        hole->HideNote();
        // The count drops here, when hiding starts, and not in hidingPass, where the note finally
        // goes. CheckTouch relies on this when a hiding note is tapped.
        --m_noteCount;
        if (type == cMOPSlot::kHat) m_hatUp = false;
        else if (type == cMOPSlot::kGreen) m_greenUp = false;
        else if (type == cMOPSlot::kRed) m_redUp = false;
    }
}

// A timed-out note still counts as shown, and so can still be tapped, for kHidingTime. Only then
// is its hole free for a new one. A red note leaves without the sound, since letting it go is no
// miss.
void cMOPLayer::hidingPass(float dt) {
    for (cMOPSlot* hole : m_holes) {
        if (!hole->IsHide()) continue;
        hole->SetTouchTime(hole->GetTouchTime() + dt);
        if (hole->GetTouchTime() < kHidingTime) continue;
        if (hole->GetType() != cMOPSlot::kRed) playSound(kEffHidden, 1);
        hole->SetTouchTime(0);
        hole->SetIsShow(false);
        hole->SetIsHide(false);
    }
}

// --- touches and taps ---

bool cMOPLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return false;
    cGameUILayer* ui = hud();
    // The tutorial is asked first; a touch it takes does not reach the holes.
    if (ui && ui->tutorialTakesTouch(this, [this] { ready(); })) return true;
    CheckTouch(touch->getLocation());
    return true;
}

// False means that no tap is accepted in the present state. A tap beside the holes returns true
// and costs nothing, neither combo nor score.
bool cMOPLayer::CheckTouch(const eng::Point& point) {
    if (m_state != MOP_STATE_PLAY) return false;
    if (m_bigHoleMode) {
        if (!m_bigHole->GetIsShow() || m_bigHole->IsSuccess()) return false;
        tapBigHole();
        return true;
    }
    cMOPSlot* hole = nullptr;
    for (cMOPSlot* h : m_holes)
        if (h->GetIsShow() && h->IsIn(point)) {
            hole = h;
            break;
        }
    if (!hole) return true;
    // Read before Success or Fail, which may change the hole's state, because the count at the end
    // depends on it.
    const bool wasHiding = hole->IsHide();
    bool counted = true;   // the tap ends the note
    switch (hole->GetType()) {
    case cMOPSlot::kNor:
        hole->Success();
        addCombo(hole, true, true);
        break;
    case cMOPSlot::kHat:
        // A hat takes more than one tap. Until CheckClickCount reports the last, the note stays
        // up, nothing is scored and the count must not drop.
        if (!hole->CheckClickCount()) {
            playSound(kEffHatBroken, 1);
            counted = false;
            break;
        }
        playSound(m_hatSoundToggle ? kEffHatA : kEffHatB, 1);
        m_hatSoundToggle = !m_hatSoundToggle;
        hole->Success();
        m_hatUp = false;
        addCombo(hole, true, true);
        break;
    case cMOPSlot::kGreen:
        hole->Success();
        m_greenUp = false;
        addCombo(hole, true, true);
        break;
    default:
        // What remains is a red note, which must not be tapped: it scores nothing and breaks the
        // combo unless a shield is left.
        hole->Fail();
        m_redUp = false;
        resetCombo();
        break;
    }
    // A note in its hiding phase was counted off when it timed out. A scoring tap may also have
    // brought the big hole, which emptied every hole and the count already.
    if (counted && !wasHiding && !m_bigHoleMode) --m_noteCount;
    if (m_hitEffect.node) {
        m_hitEffect.node->setPosition(hole->getPosition() + eng::Point(0, 25));
        m_hitEffect.node->setVisible(true);
        m_hitEffect.SetAni("hit", false);
    }
    return true;
}

// Pays the start bonus into m_perHit a single time. From 0 with the built-in unit of 30 and a
// bonus of 250, the first hit is worth 280 and the next 310, until a miss sets m_perHit back to 0.
// The bonus is added after the cap, which the next hit applies again.
void cMOPLayer::useStartBonus() {
    if (m_startBonus <= 0) return;
    m_perHit += m_startBonus;
    m_startBonus = 0;
    if (cGameUILayer* ui = hud()) {
        ui->setZunkPointPos(centre() + eng::Point(0, 100), true);
        ui->showBonusEffect(eng::Point(0, 0));
    }
}

void cMOPLayer::showPop(const eng::Point& at, int rate) {
    // The labels are used in turn, so quick hits do not cut each other's number short until all
    // kPops are in use; then the oldest is taken.
    if (m_nextPop > kPops - 1) m_nextPop = 0;
    if (cScoreFont* pop = m_pops[m_nextPop]) {
        pop->setPosition(at);
        pop->Show(m_perHit, rate, false, cMainmenuLayer::getGameType(), false);
    }
    ++m_nextPop;
}

void cMOPLayer::tapBigHole() {
    // Level 0's rate holds for the big hole whatever the fever level is.
    const int rate = m_tuning.feverBonusRate[0];
    if (!m_bigHole->CheckClickCount()) {
        playSound(kEffHit0, 1);
        m_perHit = std::min(m_perHit + m_tuning.scoreUnit, kHitValueCap);
        useStartBonus();
        showPop(centre() + eng::Point(0, 110), rate);
        m_score += static_cast<unsigned>(std::max(m_perHit * rate, 0));
        if (hud()) hud()->setScore(m_score, true);
    } else {
        m_bigHole->SetAni(cMOPBigSlot::kDisappear);
        m_bigHole->SetisSuccess(true);
        char text[16];
        std::snprintf(text, sizeof text, "%d", m_tuning.bigHoleBonus);
        if (m_bigBonus.label) m_bigBonus.label->setString(text);
        // The completing tap pays the fixed bonus alone; m_perHit neither grows nor counts for it.
        m_score += static_cast<unsigned>(std::max(m_tuning.bigHoleBonus, 0));
        // A big hole earned by the gauge leads on to the next fever level and counts as its first
        // hit, so with the built-in 10 nine more end level 3. One that came from the item leaves
        // the level as it is, and clearing the field makes later ones count as earned.
        if (m_startBigHole < 1) {
            setNextFever();
            ++m_topHits;
        } else {
            m_startBigHole = 0;
        }
        if (hud()) hud()->setScore(m_score, true);
        if (m_bigBonus.ccb.node) {
            m_bigBonus.ccb.node->setPosition(centre() + eng::Point(0, -130));
            m_bigBonus.ccb.node->setVisible(true);
            m_bigBonus.ccb.SetAni("touch", false);
        }
        m_feverHits = 0;
        playSound(kEffHit0, 1);
    }
    if (m_bigHitEffect.node) {
        m_bigHitEffect.node->setPosition(m_bigHole->getPosition() + eng::Point(0, 180));
        m_bigHitEffect.node->setScale(1.0f);
        m_bigHitEffect.node->setVisible(true);
        char name[8];
        std::snprintf(name, sizeof name, "%d", RandomIntRange(1, 4));
        m_bigHitEffect.SetAni(name, false);
    }
}

// --- score and fever ---

void cMOPLayer::addCombo(cMOPSlot* hole, bool, bool) {
    // Scoring comes before the gauge, so the hit that fills it is still paid at the old level's
    // rate.
    addScore(hole);
    ++m_combo;
    if (hud()) hud()->increaseCombo(kComboPoint);
    const int level = m_feverLevel;
    playSound(kEffHit0 + level, 1);
    if (level == 3) {
        ++m_topHits;
        // Level 3 has no gauge to fill; it ends after this many hits or when its time runs out in
        // Update, whichever comes first.
        if (m_topHits >= m_tuning.feverNextCount[3]) FeverTimeOver();
        return;
    }
    if (m_bigHoleMode) return;
    ++m_feverHits;
    // In reals: a gauge of 0 hits is full at once.
    const float percent = std::min(100.0f, static_cast<float>(m_feverHits) * 100.0f /
                                               static_cast<float>(m_tuning.feverNextCount[level]));
    if (hud()) hud()->setFeverPercent(percent, level);
    if (percent < 100.0f) return;
    // Levels 0 and 1 step up directly. Level 2 goes on to the big hole below and stays at 2 until
    // that is completed.
    if (level < 2) {
        setNextFever();
        m_feverHits = 0;
        return;
    }
    m_bigHoleMode = true;
    // Clears the taps and clocks of an earlier big hole; it stays hidden until bigHolePass has
    // waited out its delay. The small holes are emptied together with the count, which keeps the
    // two in agreement.
    m_bigHole->Reset();
    for (cMOPSlot* h : m_holes) {
        h->Reset(cMOPSlot::kNor);
        h->SetIsFirst(false);
    }
    clearNotes();
}

void cMOPLayer::addScore(cMOPSlot* hole) {
    const int rate = m_tuning.feverBonusRate[m_feverLevel];
    // The value of a hit grows with each hit in a row and is multiplied by the level's rate only
    // when paid: from 60 with a unit of 30 it becomes 90, and a rate of 3 pays 270.
    m_perHit = std::min(m_perHit + m_tuning.scoreUnit, kHitValueCap);
    const eng::Point above = hole->getPosition() + eng::Point(0, 108);
    if (hole->GetType() == cMOPSlot::kHat) {
        char text[48];
        // A hat shows both parts in its own label, for example 270 and +300, and pays 570. It does
        // not use the start bonus, which waits for the next hit of another type.
        std::snprintf(text, sizeof text, "\n%d\n+%d", m_perHit * rate, m_tuning.hatBonus);
        if (m_hatBonus.label) m_hatBonus.label->setString(text);
        m_score += static_cast<unsigned>(std::max(m_tuning.hatBonus, 0));
        if (m_hatBonus.ccb.node) {
            m_hatBonus.ccb.node->setPosition(above);
            m_hatBonus.ccb.node->setVisible(true);
            m_hatBonus.ccb.node->setScale(0.8f);
            m_hatBonus.ccb.SetAni("touch", false);
        }
    } else {
        useStartBonus();
        showPop(above, rate);
    }
    // A green note pays the hat's bonus too, though its label shows only the hit value.
    if (hole->GetType() == cMOPSlot::kGreen) m_score += static_cast<unsigned>(std::max(m_tuning.hatBonus, 0));
    m_score += static_cast<unsigned>(std::max(m_perHit * rate, 0));
    if (hud()) hud()->setScore(m_score, true);
}

void cMOPLayer::resetCombo() {
    cGameUILayer* ui = hud();
    // A shield takes the whole miss: combo, hit value, gauge and fever all stay as they were.
    if (m_shields > 0) {
        --m_shields;
        if (ui) ui->showShield(centre());
        return;
    }
    if (ui) ui->setComboBreak();
    playSound(kEffMiss, 1);
    m_combo = 0;
    m_perHit = 0;
    m_feverHits = 0;
    m_topHits = 0;
    m_lastEndedFever = 0;
    m_bigHoleMode = false;
    // Only a running fever needs ending; at level 0 the background and the mode text are left
    // undisturbed.
    if (m_feverLevel >= 1 && m_feverLevel <= 3) setFeverState(0, true);
    if (ui) ui->setFeverPercent(0, 0);
}

// The one place that changes m_feverLevel, so background, HUD and fever clock follow it. A level
// outside 0 to 3 becomes 0, which keeps the tuning arrays' index in range.
void cMOPLayer::setFeverState(int level, bool showText) {
    m_feverLevel = (level >= 0 && level <= 3) ? level : 0;
    if (cGameUILayer* ui = hud()) {
        if (m_feverLevel == 0) {
            // The HUD numbers its modes differently: levels 1 to 3 are its 0 to 2, and level 0 is
            // its 3.
            ui->setFeverMode(3, showText);
            ui->setFeverZero();
        } else {
            if (m_feverLevel == 1) g_Setting.setHideTutorialWhenNextPlay(kGameType);
            ui->setFeverMode(m_feverLevel - 1, showText);
            if (showText) ui->setFeverModeText(m_feverLevel - 1, centre());
        }
    } else if (m_feverLevel == 1) {
        // Reaching level 1 hides the next tutorial even when there is no HUD.
        g_Setting.setHideTutorialWhenNextPlay(kGameType);
    }
    m_background.SetAni(m_feverLevel == 0 ? "Default Timeline" : "fever", false);
    m_feverTimer = 0;
}

void cMOPLayer::setNextFever() {
    int level = m_feverLevel + 1;
    if (level > 3) level = 0;
    setFeverState(level, true);
}

void cMOPLayer::FeverTimeOver() {
    // Must be stored before setFeverState sets the level to 0; timeOutPass uses it for the stay of
    // green notes.
    m_lastEndedFever = m_feverLevel;
    m_feverHits = 0;
    m_topHits = 0;
    if (m_feverLevel >= 1 && m_feverLevel <= 3) setFeverState(0, true);
    if (hud()) hud()->setFeverPercent(0, 0);
}

// --- tuning ---

namespace {

// Elements 0 to 3 of an array key, each checked; a missing key or a wrong element leaves the
// value as it was.
template <class T, class Take>
void applyArray(const Json::Value& root, const char* key, T (&out)[4], Take take) {
    const Json::Value& v = jr::field(root, key);
    if (v.isNull()) return;
    if (!v.isArray()) {
        eng::log("cMOPLayer: molezunk.json \"%s\" is not an array; kept", key);
        return;
    }
    // A shorter array sets only its own entries: two elements change levels 0 and 1 and leave 2
    // and 3.
    for (Json::ArrayIndex j = 0; j < v.size() && j < 4; ++j)
        if (!take(jr::at(v, j), out[j])) eng::log("cMOPLayer: molezunk.json \"%s\"[%u] has the wrong type; kept", key, j);
}

bool takeReal(const Json::Value& v, float& out) {
    // Whole numbers pass as well, so 8 is as good as 8.0.
    if (!v.isNumeric()) return false;
    out = static_cast<float>(jr::doubleOf(v));
    return true;
}

bool takeInt(const Json::Value& v, int& out) {
    if (!v.isInt()) return false;
    out = jr::intOf(v);
    return true;
}

} // namespace

void cMOPLayer::loadScript() {
    // A balance row sets every value and wins over the file. The file is read only without a row,
    // and the built-in values come in when it is absent or no JSON object.
    if (const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType)) {
        for (int i = 0; i < 4; ++i) {
            m_tuning.feverBonusRate[i] = row->fever_mag[i];
            m_tuning.feverRetainTime[i] = static_cast<float>(row->fever_time[i]);
            m_tuning.feverNextCount[i] = row->fever_combo[i];
            m_tuning.NoteHideTime[i] = row->getBonusTime(i);
        }
        m_tuning.scoreUnit = row->score_unit;
        m_tuning.scoreStart = row->score_start;
        m_tuning.bigHoleBonus = row->getBonusValue(0);
        m_tuning.hatBonus = row->getBonusValue(1);
        return;
    }
    unsigned long size = 0;
    // The buffer belongs to this pointer and is freed on every return below; its length is in
    // size, as the text need not end in a zero.
    std::unique_ptr<unsigned char[]> data(
        cGameDataFile::sharedGameDataFile()->getFileData("gamedata/molezunk.json", "rb", &size));
    // Without a readable source the round plays on the designer's values, not on zeros that
    // would score nothing and let every mole time out at once.
    if (!data) {
        eng::log("cMOPLayer: no balance row for game type %d and no molezunk.json; the built-in values are used",
                 kGameType);
        m_tuning = defaultTuning();
        return;
    }
    Json::Value root;
    if (!eng::parseJsonLogged(reinterpret_cast<const char*>(data.get()), size, root, "molezunk.json") ||
        !root.isObject()) {
        eng::log("cMOPLayer: molezunk.json is not a JSON object; the built-in values are used");
        m_tuning = defaultTuning();
        return;
    }
    applyArray(root, "NoteHideTime", m_tuning.NoteHideTime, takeReal);
    applyArray(root, "feverRetainTime", m_tuning.feverRetainTime, takeReal);
    applyArray(root, "feverBonusRate", m_tuning.feverBonusRate, takeInt);
    applyArray(root, "feverNextCount", m_tuning.feverNextCount, takeInt);
    const Json::Value& start = jr::field(root, "score_start");
    // Stays 0 when score_start is missing or no integer. The value goes to both fields, so 40
    // would make each hit worth 40 more and also be taken off the start bonus.
    int value = 0;
    if (!start.isNull() && !takeInt(start, value))
        eng::log("cMOPLayer: molezunk.json \"score_start\" is not an integer; 0 is used");
    m_tuning.scoreUnit = value;
    m_tuning.scoreStart = value;
}
