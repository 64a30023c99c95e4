/*
 * Builds the view of a clay round, leads it from the ready sign into play and works out what each
 * shot hits. Targets wait hidden in m_pool until PushTarget launches them, CheckAmingArrang tests
 * them against the reticles, and RemoveTarget takes them out again. Hits, misses and pauses are
 * passed on to the game layer, which is linked only after init, so its pointer is tested before
 * each use. A hit on a UFO locks one reticle and freezes the round until UFOActionRePlay restores
 * both.
 */
#include "Classes/targetZunk/TGPUILayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundCue.h"
#include "Classes/GameUI/cRoundHud.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cBalanceTable.h"
#include "Classes/data/cSetting.h"
#include "Classes/targetZunk/TGPAmingLayer.h"
#include "Classes/targetZunk/TGPComboUILayer.h"
#include "Classes/targetZunk/TGPGameLayer.h"
#include "Classes/targetZunk/TGPTargetLayer.h"
#include "Classes/targetZunk/TGPTargetNode.h"
#include "Classes/targetZunk/TGPUserCatSet.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {
// The order matters: playSound passes a plain index, and preloadEffect receives the names in this
// sequence.
const char* const kSounds[TGPUILayer::kSoundCount] = {
    "E_READY",  "E_GO",     "E_LAST_COUNT", "E_GAMEOVER",   "E_MISS",     "E_DISCHIT",     "E_FLYDISC",
    "E_FLYUFO", "E_DISCHIT", "E_SHOT_03",   "E_SHOT_02",    "E_UFOEXPLODE", "E_UFOHIT",    "good",
    "Pang-fever", "Pang-fever_02", "Pang-fever_03", "V_BONUS"};
constexpr int kGameType = 21;
constexpr float kReticleY = 400;
// Seconds after a UFO's destruction during which a miss does not reset the combo.
constexpr float kWideAimTime = 0.5f;
constexpr float kEffectsTime = 1.9f;
constexpr float kDoubleWindow = 0.1f;

eng::Sprite* frameSprite(const char* frame) {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
    // An empty sprite replaces an unknown frame, because createGameControll uses the result
    // without testing it.
    return s ? s : eng::Sprite::create();
}

eng::Point feverTextPoint() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // A window of 480 by 800 puts the text at x 240 and y about 366.7.
    return eng::Point(win.width / 2, win.height / 3 + 100);
}
} // namespace

TGPUILayer::TGPUILayer() = default;

TGPUILayer::~TGPUILayer() {
    // The global is cleared only while it still names this layer's HUD, so a HUD set by a later
    // scene stays in place.
    if (g_GameUILayer && g_GameUILayer == m_hud) g_GameUILayer = nullptr;
    for (TGPAmingLayer*& a : m_aming) eng::safeRelease(a);
    eng::safeRelease(m_bg.animationManager);
    for (sCCBINode& e : m_effects) eng::safeRelease(e.animationManager);
}

// --- building the view ---

void TGPUILayer::loadSheets() {
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : {"game_tps/tower.plist", "game_tps/line.plist", "game_tps/gm_ui.plist",
                              "result_tps/result_windows.plist", "game_tps/hit.plist", "game_tps/puzzle.plist",
                              "game_tps/clay.plist", "game_tps/bubbles.plist", "game_tps/effect.plist"})
        cache->addSpriteFramesWithFile(sheet);
    addOptSpriteFramesWithFile("game_tps_opt_x/bubbles_opt_x.plist");
    addOptSpriteFramesWithFile("game_tps_opt_x/clay_opt_x.plist");
}

bool TGPUILayer::init() {
    if (!eng::Layer::init()) return false;
    // A second init finds the view built and adds nothing twice.
    if (m_built) return true;
    m_built = true;
    // The signs and buttons are taken from the frame cache while the view is built, before the
    // layer enters: the sheets go in first.
    loadSheets();
    m_bg.node = g_CCBIDataManager.loadbyCache("game_ccb/clay_bg.ccbi", this, &m_bg.animationManager);
    if (m_bg.node) addChild(m_bg.node, 0);
    // Runs before the buttons exist. The null tests in the button methods let it pass, and
    // createGameControll sets their look again.
    setBGAnimation(0);

    m_hud = loadRoundHud(this, "TGPUILayer");
    if (m_hud) reorderChild(m_hud, 2);

    m_goSign = cRoundCue::make(this, "go.png");
    m_readySign = cRoundCue::make(this, "ready.png");
    for (eng::Sprite* s : {m_goSign, m_readySign})
        if (s) reorderChild(s, 2);
    createGameControll();
    // Starts the chain of signs. The game layer is not linked yet, and this state does not use it.
    setGameState(kTGPReady);
    return true;
}

void TGPUILayer::createGameControll() {
    static const char* const kButtonFrames[2] = {"clay_bt_2.png", "clay_bt_1.png"};
    // Look 0 is shown while a button is pressed and look 1 while it is released; the first index
    // of m_buttons is the side, 0 for left.
    for (int look = 0; look < 2; ++look) {
        eng::Sprite* left = frameSprite(kButtonFrames[look]);
        left->setPosition(eng::Point(80, 115));
        left->setFlipX(true);
        addChild(left, 1);
        eng::Sprite* right = frameSprite(kButtonFrames[look]);
        right->setPosition(eng::Point(400, 115));
        addChild(right, 1);
        m_buttons[0][look] = left;
        m_buttons[1][look] = right;
    }
    setLeftBtnVisible(false);
    setRightBtnVisible(false);

    char file[48];
    // The character number is padded to three digits, so 7 gives "pc_ccb/pc_clay_007.ccbi".
    std::snprintf(file, sizeof file, "pc_ccb/pc_clay_%03u.ccbi", static_cast<unsigned>(g_Account.getCurrentCharacter(true)));
    eng::CCBAnimationManager* manager = nullptr;
    m_cat = dynamic_cast<TGPUserCatSet*>(
        g_CCBIDataManager.loadbyCache(file, this, &manager, "TGPHead", TGPCatLoader::loader()));
    if (!m_cat) {
        eng::log("[W] TGPUILayer - %s cannot be read; the cat shoots unseen", file);
        m_cat = TGPUserCatSet::create();
    }
    if (m_cat) {
        m_cat->SetAniMgr(manager);
        m_cat->setPosition(eng::Point(250, 77));
        addChild(m_cat, 0);
    }
    eng::safeRelease(manager);

    for (int side = 0; side < 2; ++side) {
        m_aming[side] = TGPAmingLayer::create();
        if (!m_aming[side]) continue;
        // This extra hold is given back in onExit, or in the destructor when the layer has never
        // entered a scene.
        m_aming[side]->retain();
        m_aming[side]->createAming();
        addChild(m_aming[side], 1);
    }

    const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType);
    // Without a balance row a double is still shown, but it is worth 0.
    m_bonusScore = row ? row->getBonusValue(0) : 0;

    manager = nullptr;
    m_comboUI = dynamic_cast<TGPComboUILayer*>(
        g_CCBIDataManager.loadbyCache("game_ccb/clay_double.ccbi", this, &manager, "cutCombo", TGPComboUILayerLoader::loader()));
    if (!m_comboUI) m_comboUI = TGPComboUILayer::create();
    if (m_comboUI) {
        m_comboUI->SetAniMgr(manager);
        m_comboUI->setPosition(eng::Point(250, 580));
        m_comboUI->setVisible(false);
        addChild(m_comboUI, 1);
    }
    eng::safeRelease(manager);
    m_wideAim = m_doublePending = false;
    m_ufoSide = kNoUfoSide;

    static const char* const kEffects[3] = {"game_ccb/line_eff_bomb.ccbi", "game_ccb/line_eff_rainbow.ccbi",
                                            "game_ccb/tower_cat_red.ccbi"};
    for (int n = 0; n < 3; ++n) {
        m_effects[n].node = g_CCBIDataManager.loadbyCache(kEffects[n], this, &m_effects[n].animationManager);
        if (!m_effects[n].node) continue;
        addChild(m_effects[n].node, 0);
        // The effects stay hidden until a UFO is destroyed, when CheckAmingArrang moves them to
        // it.
        m_effects[n].node->setVisible(false);
    }
}

void TGPUILayer::onEnter() {
    eng::Layer::onEnter();
    loadSheets();
    // The sounds wait for the entry: the scene is built frames before it, under the main menu,
    // whose music plays on at its own volume until then (and onExit unloads them again).
    cSound::preloadBackgroundMusic("BGM_Rush");
    cSound::preloadEffect(kSounds, kSoundCount);
    cSound::setVolume(0.4f, 1.0f);
}

void TGPUILayer::onExit() {
    unscheduleAllSelectors();
    eng::Layer::onExit();
    cSound::unloadEffect();
    std::vector<TGPTargetLayer*> pool;
    // Emptying m_pool first means it names no target while the loop below takes them out of the
    // scene.
    pool.swap(m_pool);
    for (TGPTargetLayer* t : pool) t->removeFromParentAndCleanup(true);
    for (sCCBINode& e : m_effects) {
        if (e.node) e.node->removeFromParentAndCleanup(true);
        e.node = nullptr;
        eng::safeRelease(e.animationManager);
    }
    if (m_comboUI) m_comboUI->removeFromParentAndCleanup(true);
    m_comboUI = nullptr;
    eng::safeRelease(m_bg.animationManager);
    for (TGPAmingLayer*& a : m_aming) eng::safeRelease(a);
}

void TGPUILayer::playSound(int index, int value) { cSound::playEffect(index, false, value); }

// --- reticles ---

void TGPUILayer::placeReticle(int side, const eng::Point& at) {
    if (!m_aming[side]) return;
    // A pull still under way would otherwise carry the reticle off its new place.
    m_aming[side]->stopAllActions();
    m_aming[side]->setPosition(at);
}

void TGPUILayer::setLeftAmingPos(const eng::Point& point) {
    m_amingBase[0] = point;
    // Only the x of the base point is used: (150, 380) puts the reticle at (150, 400). The whole
    // point is kept, and UFOActionRePlay goes back to its x.
    placeReticle(0, eng::Point(point.x, kReticleY));
}

void TGPUILayer::setRightAmingPos(const eng::Point& point) {
    m_amingBase[1] = point;
    placeReticle(1, eng::Point(point.x, kReticleY));
}

eng::Point TGPUILayer::getLeftAmingPosition() const { return m_aming[0] ? m_aming[0]->getPosition() : eng::Point(); }

eng::Point TGPUILayer::getRightAmingPosition() const { return m_aming[1] ? m_aming[1]->getPosition() : eng::Point(); }

void TGPUILayer::setAmingMovingAction(int side, const eng::Point& point) {
    if (side < 0 || side > 1 || !m_aming[side]) return;
    TGPAmingLayer* reticle = m_aming[side];
    const eng::Point at = reticle->getPosition();
    // A reticle at y 400 glides to 480 in 0.04 seconds, but jumps straight to 520 because that is
    // more than 100 away. Its x stays the same in both cases.
    if (std::fabs(at.y - point.y) <= 100) reticle->runAction(eng::MoveBy::create(0.04f, eng::Point(0, point.y - at.y)));
    else reticle->setPosition(eng::Point(at.x, point.y));
}

// --- the pool ---

void TGPUILayer::CreateTarget(const target& record) {
    TGPTargetLayer* t = TGPTargetLayer::create();
    if (!t) return;
    t->CreateTarget(record);
    // The pool holds plain pointers and the child list keeps the target alive, so an entry has to
    // leave the pool no later than the child leaves the layer.
    m_pool.push_back(t);
    addChild(t, 0);
    t->setVisible(false);
}

float TGPUILayer::PushTarget(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_pool.size()) return 0;
    TGPTargetLayer* t = m_pool[static_cast<size_t>(index)];
    const float gap = t->getGap();
    // A target already in flight is not launched again, but its gap is still returned and the
    // launch sound still plays.
    if (!t->isShow()) {
        t->setVisible(true);
        t->PushTarget(t->getSpeed());
        const move_pos path = t->getMoveline();
        // The start x decides which reticle the target pulls first. The target's own PushTarget
        // only schedules the timer that reads it, so setting it here is early enough.
        t->setStrPos(path.startPos);
        auto* flight = eng::CardinalSplineStepBy::create(
            t->getSpeed(), {path.startPos, path.mid1Pos, path.mid2Pos, path.endPos}, 0);
        if (flight) {
            // The tag lets CheckAmingArrang stop the flight alone when the target is destroyed.
            flight->setTag(TGPTargetLayer::kFlightTag);
            t->runAction(flight);
        }
    }
    playSound(t->getType() == 2 ? kSndFlyUfo : kSndFlyDisc, 1);
    return gap;
}

void TGPUILayer::RemoveTarget(TGPTargetLayer* target) {
    if (!target) return;
    // The game layer is told of every removal, including that of targets which were never
    // launched.
    if (m_gameLayer) m_gameLayer->setMinusShowCnt();
    for (auto it = m_pool.begin(); it != m_pool.end(); ++it) {
        if (*it != target) continue;
        m_pool.erase(it);
        break;
    }
    // This may destroy the target, so it comes last and the pointer is not used again.
    target->removeFromParentAndCleanup(true);
}

void TGPUILayer::setReorderChildTarget(TGPTargetLayer* target) {
    if (target && target->getParent() == this) reorderChild(target, 1);
}

void TGPUILayer::initTargetPool() {
    // Each removal comes back to this layer and erases from m_pool, so the walk needs a copy of
    // the list.
    const std::vector<TGPTargetLayer*> pool = m_pool;
    for (auto it = pool.rbegin(); it != pool.rend(); ++it) (*it)->RemoveTarget(0);
}

// Drops the targets that still wait for their launch and returns how many remain. With two in
// flight, one destroyed and not yet removed, and three waiting, the three go and the result is 3.
// Once the time is over it returns 0 and leaves the pool alone.
int TGPUILayer::setNextFeverTargetPool() {
    if (m_gameLayer && m_gameLayer->IsTimeOver()) return 0;
    const std::vector<TGPTargetLayer*> pool = m_pool;
    for (auto it = pool.rbegin(); it != pool.rend(); ++it)
        if (!(*it)->isShow() && !(*it)->getIsSuccessed()) (*it)->RemoveTarget(0);
    return static_cast<int>(m_pool.size());
}

// --- shots ---

bool TGPUILayer::CheckAmingArrang(int side) {
    // Side 2 uses the right reticle, index 1; sides 1 and 3 use the left one, index 0.
    const int r = side == 2 ? 1 : 0;
    int hits = 0;
    bool damaged = false;
    // The walk's own hold on every entry: a fever change in addCombo drops unlaunched targets
    // from the pool (and the scene) while the walk goes on.
    std::vector<TGPTargetLayer*> walk = m_pool;
    for (TGPTargetLayer* t : walk) t->retain();
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
        TGPTargetLayer* t = *it;
        // Passes over targets not yet launched and destroyed ones waiting for removal, so a target
        // without points takes no further hits.
        if (!t->isShow()) continue;
        // A UFO with 9 points or fewer has been hit before. From then on a shot hits it wherever
        // the reticles are.
        damaged = t->getType() == 2 && t->getTarHP() <= TGPTargetNode::kUfoHitPoints - 1;
        if (!damaged && !t->IsTargetIn(side)) continue;
        // The first hit on a UFO hides the opposite reticle and sets the shooting one on the UFO.
        // Later hits skip this while the lock holds.
        if (t->getType() == 2 && !m_ufoLock) {
            m_ufoLock = true;
            // The side stays fixed for the whole fight and decides the cat's pose, whichever
            // button is pressed.
            if (m_ufoSide == kNoUfoSide) m_ufoSide = r;
            if (m_aming[1 - r]) m_aming[1 - r]->setVisible(false);
            if (m_aming[r]) {
                m_aming[r]->setVisible(true);
                m_aming[r]->setAni(TGPAmingNode::kLockShoot);
                placeReticle(r, t->getPosition());
            }
        } else if (t->getType() == 0) {
            if (m_aming[r]) m_aming[r]->setAni(TGPAmingNode::kShoot);
            m_ufoLock = false;
        }
        // One point left means that this shot destroys the target, because the point itself is
        // taken only in succAct below.
        if (t->getTarHP() <= 1) {
            if (t->getType() == 2) {
                m_wideAim = true;
                for (int n = 0; n < 3; ++n) {
                    if (!m_effects[n].node) continue;
                    m_effects[n].node->setPosition(t->getPosition());
                    m_effects[n].node->setVisible(true);
                    m_effects[n].SetAni(n == 2 ? "tower_fall" : "Default Timeline", false);
                }
                scheduleOnce(schedule_selector(TGPUILayer::ufoMissDelayTimer), kWideAimTime);
                scheduleOnce(schedule_selector(TGPUILayer::ufoActVisiblefalse), kEffectsTime);
            }
            // The destroyed target stops where it was hit, so its hit effect stays there during
            // the removal delay.
            t->stopActionByTag(TGPTargetLayer::kFlightTag);
        }
        // The game layer counts the hit before succAct, while the target still has its old hit
        // points and is still marked as shown.
        if (m_gameLayer) m_gameLayer->addCombo(t);
        t->succAct(side);
        ++hits;
    }
    for (TGPTargetLayer* t : walk) t->release();
    if (!m_lastStage && !damaged) {
        // One shot that hits two targets is a double at once.
        if (hits >= 2) {
            showComboUI();
        } else if (hits == 1) {
            // Two shots that hit one target each also make a double when they are close enough:
            // hits at 2.00 and 2.06 seconds count, while with hits at 2.00 and 2.20 the first has
            // expired and the second opens a new window.
            if (m_doublePending) {
                m_doublePending = false;
                unschedule(schedule_selector(TGPUILayer::comboCheckTimer));
                showComboUI();
            } else {
                m_doublePending = true;
                scheduleOnce(schedule_selector(TGPUILayer::comboCheckTimer), kDoubleWindow);
            }
        }
    }
    // A shot that hits nothing resets the combo, except in the half second after a UFO's
    // destruction.
    if (hits == 0 && !m_wideAim && m_gameLayer) m_gameLayer->resetCombo();
    return false;
}

void TGPUILayer::comboCheckTimer(float) { m_doublePending = false; }

void TGPUILayer::ufoMissDelayTimer(float) { m_wideAim = false; }

void TGPUILayer::ufoActVisiblefalse(float) {
    for (sCCBINode& e : m_effects) e.SetVisible(false);
}

void TGPUILayer::showComboUI() {
    if (m_comboUI) {
        m_comboUI->setVisible(false);
        m_comboUI->setVisible(true);
        m_comboUI->SetAni(0, m_bonusScore);
    }
    if (m_gameLayer) m_gameLayer->setBonusScore(m_bonusScore);
    playSound(kSndBonus, 2);
}

void TGPUILayer::UFOTimePause() {
    if (m_gameLayer) m_gameLayer->setGameTimePause();
    // The targets stop but this layer does not, so its own UFOTimer keeps counting down.
    for (TGPTargetLayer* t : m_pool) t->pauseSchedulerAndActions();
    // Each further hit sets the full freeze time again, so quick shooting keeps the round stopped.
    m_freezeTimer = kFreezeTime;
    schedule(schedule_selector(TGPUILayer::UFOTimer));
}

void TGPUILayer::UFOTimer(float dt) {
    m_freezeTimer -= dt;
    if (m_freezeTimer <= 0) UFOActionRePlay();
}

// Ends the freeze, called either by UFOTimer when the time runs out or by succAct when the UFO is
// destroyed. Clock, targets, reticles and lock are all put back here, so a new piece of freeze
// state has to be reset here too.
void TGPUILayer::UFOActionRePlay() {
    if (m_gameLayer) m_gameLayer->setGameTimeResume();
    for (TGPTargetLayer* t : m_pool) t->resumeSchedulerAndActions();
    for (int side = 0; side < 2; ++side) {
        if (!m_aming[side]) continue;
        m_aming[side]->setVisible(true);
        m_aming[side]->setAni(TGPAmingNode::kDefault);
        placeReticle(side, eng::Point(m_amingBase[side].x, kReticleY));
    }
    m_ufoLock = false;
    m_ufoSide = kNoUfoSide;
    unschedule(schedule_selector(TGPUILayer::UFOTimer));
}

// --- round states ---

void TGPUILayer::setGameStateBySender(eng::Node*, void* state) {
    // The pointer carries the state number itself, as packed in setGameState, and is not
    // dereferenced.
    setGameState(static_cast<int>(reinterpret_cast<intptr_t>(state)));
}

void TGPUILayer::setGameState(int state) {
    m_gameState = state;
    switch (state) {
    case kTGPReady:
        playSound(kSndReady, 1);
        // The end of the sign calls back with the next state, so ready leads to go and go to
        // start.
        cRoundCue::run(m_readySign, this, static_cast<eng::SEL_CallFuncND>(&TGPUILayer::setGameStateBySender),
                       reinterpret_cast<void*>(static_cast<intptr_t>(kTGPGo)));
        break;
    case kTGPGo:
        playSound(kSndGo, 1);
        cRoundCue::run(m_goSign, this, static_cast<eng::SEL_CallFuncND>(&TGPUILayer::setGameStateBySender),
                       reinterpret_cast<void*>(static_cast<intptr_t>(kTGPStart)));
        break;
    case kTGPStart:
        if (m_readySign) m_readySign->setVisible(false);
        if (m_goSign) m_goSign->setVisible(false);
        // The nested call sets the state to playing before startGame runs, and kTGPStart does not
        // remain as the current state.
        setGameState(kTGPPlaying);
        if (m_gameLayer) m_gameLayer->startGame();
        PlayBGM();
        break;
    case kTGPOver: cSound::stopBackgroundMusic(); break;
    default: break;
    }
}

// Switches the game layer and the HUD to a fever level. The HUD counts differently: level 2 uses
// its mode 1, and level 0 its mode 3. A level outside 0 to 3 changes nothing.
void TGPUILayer::setFeverState(int level, bool noRepool) {
    cGameUILayer* hud = g_GameUILayer;
    const eng::Point text = feverTextPoint();
    switch (level) {
    case 0:
        m_feverState = 0;
        if (m_gameLayer) m_gameLayer->setFeverMaxCombo(0);
        if (hud) {
            hud->setFeverMode(3, true);
            hud->setFeverZero();
        }
        break;
    case 1:
        g_Setting.setHideTutorialWhenNextPlay(kGameType);
        if (m_gameLayer) {
            m_gameLayer->setFeverMaxCombo(1);
            m_gameLayer->setFeverTimer(1);
        }
        m_feverState = 1;
        if (hud) {
            hud->setFeverMode(0, true);
            hud->setFeverModeText(0, text);
        }
        break;
    case 2:
        if (m_gameLayer) {
            m_gameLayer->setFeverMaxCombo(2);
            m_gameLayer->setFeverTimer(2);
        }
        m_feverState = 2;
        if (hud) {
            hud->setFeverMode(1, true);
            hud->setFeverModeText(1, text);
        }
        break;
    case 3:
        if (m_gameLayer) m_gameLayer->setFeverTimer(3);
        m_feverState = 3;
        if (hud) {
            hud->setFeverMode(2, true);
            hud->setFeverModeText(2, text);
            hud->setFeverPercent(100, 2);
        }
        break;
    default: return;
    }
    // With noRepool the waiting targets stay as they are. Otherwise they are dropped before
    // feverNextAct runs, so that it does not find targets left over from the previous level.
    if (noRepool) return;
    setNextFeverTargetPool();
    if (m_gameLayer) m_gameLayer->feverNextAct();
}

// Starts the level 3 timer again and refills the gauge, but unlike setFeverState it shows no text
// and keeps the waiting targets.
void TGPUILayer::setExtendedFeverState(int level) {
    m_feverState = level;
    if (m_gameLayer) m_gameLayer->setFeverTimer(3);
    if (cGameUILayer* hud = g_GameUILayer) {
        hud->setFeverMode(2, false);
        hud->setFeverPercent(100, 2);
    }
}

void TGPUILayer::setBGAnimation(int n) {
    if (n == 0) {
        m_lastStage = false;
        setLeftBtnVisible(false);
        setRightBtnVisible(false);
        m_bg.SetAni("bg01_big", false);
    } else if (n == 1) {
        // This flag also widens the hit radius in IsTargetIn and turns off the counting of
        // doubles.
        m_lastStage = true;
        placeReticle(0, eng::Point(170, 412));
        placeReticle(1, eng::Point(310, 412));
        m_bg.SetAni("lastbonus", false);
    }
}

void TGPUILayer::setLeftBtnVisible(bool pressed) {
    if (pressed) {
        // During a UFO fight the cat aims at the locked side: with side 1 it plays act 2 even for
        // the left button.
        setCharactorAct(m_ufoSide != kNoUfoSide ? m_ufoSide + 1 : 1);
        playSound(kSndShot, 1);
    }
    // Exactly one of the two looks is visible at a time.
    if (m_buttons[0][0]) m_buttons[0][0]->setVisible(pressed);
    if (m_buttons[0][1]) m_buttons[0][1]->setVisible(!pressed);
}

void TGPUILayer::setRightBtnVisible(bool pressed) {
    if (pressed) {
        setCharactorAct(m_ufoSide != kNoUfoSide ? m_ufoSide + 1 : 2);
        playSound(kSndShot, 1);
    }
    if (m_buttons[1][0]) m_buttons[1][0]->setVisible(pressed);
    if (m_buttons[1][1]) m_buttons[1][1]->setVisible(!pressed);
}

void TGPUILayer::setCharactorAct(int n) {
    if (m_cat) m_cat->SetAni(n);
}

void TGPUILayer::playSoundCount() {
    // The flag is not cleared here, so repeated calls stop the music and play the count only once.
    if (m_countSoundPlayed) return;
    m_countSoundPlayed = true;
    cSound::stopBackgroundMusic();
    playSound(kSndLastCount, 2);
}

void TGPUILayer::PlayBGM() { cSound::playBackgroundMusic(true); }
