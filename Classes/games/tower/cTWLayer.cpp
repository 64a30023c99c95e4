/*
 * Runs a round of the tower game. onEnter builds the children once and ResetStage returns them to
 * the start; the ready and go cues then lead to kTWStart, which schedules Update. A touch drops
 * the hanging blocks, and Update moves everything and sends each block to land, to a miss or to
 * hitRocket. Blocks pass between the control, landed and falling lists, which hold plain pointers;
 * the nodes are children of the layer, so a block must leave its list whenever its node is
 * removed.
 */
#include "Classes/games/tower/cTWLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/games/tower/TWGameBg.h"
#include "Classes/games/tower/cTWBlock.h"
#include "Classes/games/tower/cTWEffect.h"
#include "Classes/games/tower/cTWGuide.h"
#include "Classes/games/tower/cTWHeightBonus.h"
#include "Classes/games/tower/cTWMagnetTimeBar.h"
#include "Classes/games/tower/cTWPlayer.h"
#include "Classes/games/tower/cTWRocket.h"
#include "Classes/games/tower/cTWUILayer.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// Effects are played by their index in this table, so its order matters; the last entry, at
// kSoundCount, is the music and is loaded separately.
const char* const kSounds[cTWLayer::kSoundCount + 1] = {
    "E_READY",       "E_GO_1",        "E_LAST_COUNT", "E_GAMEOVER",     "E_MISS",  "E_MAGIC_ITEM",   "E_MAGNET_02_05",
    "Pang-01",       "Pang-02",       "Pang-03",      "Pang-04",        "Pang-05", "Pang-06",        "Pang-07",
    "Pang-08",       "Pang-fever",    "Pang-fever_02", "Pang-fever_03", "E_BALLOON", "E_Drop",       "E_OBSTACLE_COL",
    "E_BOMB",        "BALLOON",       "E_GOLD_05",    "good",           "V_BONUS", "a_1",            "DOGGY",
    "BGM_Rush"};

constexpr float kHeliY = 370;
constexpr float kEmptyTowerY = 70;
constexpr float kMagnetSpeedFactor = 1.5f;
constexpr float kMagnetPullRate = 20;
constexpr float kRadToDeg = 57.29578f;
constexpr int kCueZ = 103;

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
} // namespace

cTWLayer::cTWLayer() = default;

cTWLayer::~cTWLayer() {
    cSound::unloadEffect();
    // Clears the timer just when it is still this layer, so one registered by another object stays
    // in place.
    if (g_GameUILayer && g_GameUILayer->getGameTimer() == this) g_GameUILayer->setGameTimer(nullptr);
}

bool cTWLayer::init() { return eng::Layer::init(); }

void cTWLayer::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

// --- scene entry and exit ---

void cTWLayer::onEnter() {
    eng::Layer::onEnter();
    // A second entry keeps the children and the running state instead of building them twice.
    if (m_built) return;
    m_built = true;
    if (const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(kGameType)) m_balance = *row;
    else eng::log("cTWLayer: the balance table has no row %d; landings and bonuses score nothing", kGameType);
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    if (g_GameUILayer) g_GameUILayer->setNextGoalScore(g_GameScoreRank.getBestScore());
    const eng::Size win = winSize();
    // The background goes in first, so later children of the same z order are drawn over it.
    if ((m_bg = TWGameBg::create())) addChild(m_bg);
    if ((m_guide = cTWGuide::create())) addChild(m_guide);
    if ((m_player = cTWPlayer::create())) addChild(m_player);
    // Every sound's lookup along the search paths (a quarter of the entry frame) is left to two
    // frames after the entry, past the item offer's frame; a sound asked for before that makes
    // sure of them first.
    cGameUILayer::scheduleBuilder(this, schedule_selector(cTWLayer::createSoundsLater), 2.0f / 60);
    for (eng::Sprite** cue : {&m_goSprite, &m_readySprite}) {
        *cue = eng::Sprite::createWithSpriteFrameName(cue == &m_goSprite ? "go.png" : "ready.png");
        if (!*cue) *cue = eng::Sprite::create();
        (*cue)->setPosition(eng::Point(win.width / 2, win.height / 2));
        addChild(*cue, kCueZ);
        (*cue)->setVisible(false);
    }
    cScoreFont::fillPool(this, m_scoreFonts, 102);
    if ((m_magnetEffect = cTWEffect::create())) {
        m_magnetEffect->Initccb("game_ccb/tower_wifi.ccbi");
        addChild(m_magnetEffect, 101);
        m_magnetEffect->setVisible(false);
    }
    if ((m_catFeverEffect = cTWEffect::create())) {
        m_catFeverEffect->Initccb("game_ccb/tower_cat_fever.ccbi");
        addChild(m_catFeverEffect);
        m_catFeverEffect->setPosition(eng::Point(win.width / 2, 30));
    }
    if ((m_heightBonus = cTWHeightBonus::create())) {
        m_heightBonus->setPosition(eng::Point(win.width / 2, 0));
        m_heightBonus->setVisible(false);
        addChild(m_heightBonus);
        m_heightBonus->InitPosition(m_balance.getBonusValue(0));
    }
    if ((m_magnetTimeBar = cTWMagnetTimeBar::create())) {
        addChild(m_magnetTimeBar, kCueZ);
        m_magnetTimeBar->setVisible(false);
    }
    // Comes last because it resets the children built above; each is checked for null there, as
    // its creation may have failed.
    ResetStage();
}

void cTWLayer::onExit() {
    eng::Layer::onExit();
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    clearBlocks();
}

void cTWLayer::clearBlocks() {
    for (std::vector<cTWBlock*>* list : {&m_landedBlocks, &m_fallingBlocks, &m_controlBlocks}) {
        std::vector<cTWBlock*> blocks;
        // The list is emptied before the nodes go, so nothing that runs during their removal can
        // find a dying block in it.
        blocks.swap(*list);
        for (cTWBlock* b : blocks) b->removeFromParentAndCleanup(true);
    }
}

void cTWLayer::removeBlock(std::vector<cTWBlock*>& list, cTWBlock* block, bool fromLayer) {
    // Erased before the node is removed, since the removal may destroy the block. With fromLayer
    // false the block stays a child and just changes lists.
    list.erase(std::remove(list.begin(), list.end(), block), list.end());
    if (fromLayer) block->removeFromParentAndCleanup(true);
}

void cTWLayer::ensureSounds() {
    if (m_soundsMade) return;
    // Later calls return at once, so whichever comes first, the delayed builder or an early sound,
    // does the loading.
    m_soundsMade = true;
    cSound::preloadBackgroundMusic(kSounds[kSoundCount]);
    cSound::preloadEffect(kSounds, kSoundCount);
    cSound::setVolume(0.5f, 1.0f);
}

void cTWLayer::createSoundsLater(float) { ensureSounds(); }

void cTWLayer::playSound(int index, int value) {
    ensureSounds();
    cSound::playEffect(index, false, value);
}

// --- the round's flow ---

void cTWLayer::ResetStage() {
    const eng::Size win = winSize();
    if (m_bg) m_bg->Reset();
    if (m_guide) {
        m_guide->setPosition(eng::Point(win.width / 2, kHeliY));
        m_guide->setVisible(false);
    }
    if (m_player) {
        m_player->setVisible(false);
        m_player->setPosition(eng::Point(win.width / 2, kHeliY));
        m_player->Reset();
    }
    std::vector<cTWRocket*> rockets;
    // As with the blocks, the member list is empty before the first rocket is removed.
    rockets.swap(m_rockets);
    for (cTWRocket* r : rockets) r->removeFromParentAndCleanup(true);
    if (m_heightBonus) m_heightBonus->Reset(m_balance.getBonusValue(0));
    if (m_magnetEffect) m_magnetEffect->setVisible(false);
    if (m_magnetTimeBar) m_magnetTimeBar->setVisible(false);
    clearBlocks();
    m_resumeInFever = false;
    m_magnetTime = 0;
    // -1 means no rocket is due; landing raises the height to at least 1, so it never matches.
    m_nextRocketHeight[0] = m_nextRocketHeight[1] = -1;
    m_createDelay = kCreateDelay;
    m_magnetCounter = m_height = 0;
    m_pendingScroll = m_scrollTotal = 0;
    scheduleOnce(schedule_selector(cTWLayer::readyForGame), 0);
    m_score = 0;
    if (g_GameUILayer) g_GameUILayer->setScore(0, true);
    m_feverCount = 0;
    setFeverState(0, false, true);
    m_comboScore = 0;
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    // The frame update rests from here until kTWStart schedules it again, so no block is created
    // or moved during the cues.
    unschedule(schedule_selector(cTWLayer::Update));
    if (m_player) {
        m_player->setVisible(true);
        m_player->SetAni(2);
    }
    if (g_GameUILayer) g_GameUILayer->resetStage();
}

void cTWLayer::onStartReady() {
    m_startBonus = g_Account.getStartZunk();
    // A stored value of 1 gives no bonus and 3 gives 200; 0 skips the formula, which would make it
    // negative.
    if (m_startBonus > 0) m_startBonus = (m_startBonus - 1) * 100;
    m_shieldCount = g_Account.getShieldCount();
    m_guideItemCount = g_Account.getItemEffect(26);
    scheduleOnce(schedule_selector(cTWLayer::readySchedule), 1.0f);
}

void cTWLayer::readySchedule(float) {
    if (g_GameUILayer && g_GameUILayer->showTutorial(true, false)) {
        // When the tutorial opens, the start is handed to its close callback; otherwise ready is
        // called right away.
        g_GameUILayer->setTuClose(this, static_cast<eng::SEL_CallFunc>(&cTWLayer::ready));
        return;
    }
    ready();
}

void cTWLayer::ready() {
    ensureSounds();
    cSound::playBackgroundMusic(true);
    if (g_GameUILayer) g_GameUILayer->gameStart();
    // The argument selects the float overload, which enters the ready state; the version without
    // arguments would call itself.
    ready(0);
}

void cTWLayer::ready(float) { setGameState(kTWReady); }

void cTWLayer::runCue(eng::Sprite* cue, float scaleTime, int next) {
    // The cues are used again when a round is extended, so the fade and scale left by the last run
    // are undone first.
    cue->stopAllActions();
    cue->setOpacity(255);
    cue->setScale(1.0f);
    cue->setVisible(true);
    auto* look = eng::Spawn::createWithTwoActions(eng::FadeOut::create(0.7f), eng::ScaleTo::create(scaleTime, 1.4f));
    // The two effects run together and the next state follows the longer one: 0.8 seconds for
    // ready, and 0.7 for go, whose scaling ends at 0.5. The state number travels inside the
    // callback's pointer argument.
    cue->runAction(eng::Sequence::createWithTwoActions(
        look, eng::CallFuncND::create(this, static_cast<eng::SEL_CallFuncND>(&cTWLayer::setGameStateBySender),
                                      reinterpret_cast<void*>(static_cast<intptr_t>(next)))));
}

void cTWLayer::setGameStateBySender(eng::Node*, void* state) {
    setGameState(static_cast<int>(reinterpret_cast<intptr_t>(state)));
}

void cTWLayer::setGameState(int state) {
    m_gameState = state;
    switch (state) {
    case kTWReady:
        playSound(kSndReady, 1);
        runCue(m_readySprite, 0.8f, kTWGo);
        break;
    case kTWGo:
        playSound(kSndGo, 1);
        runCue(m_goSprite, 0.5f, kTWStart);
        break;
    case kTWStart:
        setTouchEnabled(true);
        m_readySprite->setVisible(false);
        m_goSprite->setVisible(false);
        // The nested call stores kTWPlaying and starts nothing else; isDropEnable refuses touches
        // until that state is set.
        setGameState(kTWPlaying);
        if (m_heightBonus) m_heightBonus->setVisible(true);
        if (m_guide) m_guide->setVisible(true);
        // An extended round may still have its hanging block, so a new one is made just when none
        // is left.
        if (m_controlBlocks.empty()) createBlock();
        schedule(schedule_selector(cTWLayer::Update));
        if (m_resumeInFever) BeginFeverCheckTime(kHyperTime);
        break;
    case kTWGameOver:
        setTouchEnabled(false);
        // Passes on the score as it stands, so points must be added before this state is entered.
        if (g_GameUILayer) g_GameUILayer->gameOver(cMainmenuLayer::getGameType(), m_score);
        break;
    default:
        break;
    }
}

void cTWLayer::onTimeUp(float) {
    // A running magnet and the blocks it pulls play out before the round ends.
    if (m_magnetTime <= 0 && !isMagnetControlBlock()) GameOver();
}

void cTWLayer::GameOver() {
    setGameState(kTWGameOver);
    if (g_TWUILayer) g_TWUILayer->hideButton();
}

void cTWLayer::onGameExtended() {
    // Stops the frame update as well, so the tower stands still until the cues reach kTWStart
    // again.
    unscheduleAllSelectors();
    if (g_TWUILayer) g_TWUILayer->showButton();
    setFeverState(3, true, false);
    m_resumeInFever = true;
    ensureSounds();
    cSound::playBackgroundMusic(true);
    // Enters the ready state directly; the overload without arguments would also call the HUD's
    // gameStart a second time.
    ready(0);
}

// --- input ---

bool cTWLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return false;
    cGameUILayer* hud = g_GameUILayer;
    // While the tutorial takes the touch, no block is dropped; the callback lets it start the
    // round.
    if (hud && hud->tutorialTakesTouch(this, [this] { ready(); })) return true;
    if (isDropEnable()) {
        if (g_TWUILayer) g_TWUILayer->touchBegan(touch);
        dropBlock();
    }
    return true;
}

void cTWLayer::ccTouchEnded(eng::Touch*, eng::Event*) {}

bool cTWLayer::isDropEnable() const {
    if (m_gameState != kTWPlaying) return false;
    // With effect 1 on, a hanging block can be dropped without waiting for the tower.
    if (IsEffect(1) && getAttachedBlock()) return true;
    const cTWBlock* control = getControlBlock();
    const cTWBlock* top = getTopBlock();
    // Otherwise the front block must hang and the top one must have settled, so the landing point
    // does not change under a falling block. An empty tower needs no wait.
    return control && control->GetState() == cTWBlock::kHanging && (!top || top->GetState() == cTWBlock::kSettled);
}

void cTWLayer::dropBlock() {
    playSound(kSndDrop, 1);
    // All hanging blocks go at once, so a stack under the helicopter falls together.
    for (cTWBlock* b : m_controlBlocks) {
        if (b->GetState() != cTWBlock::kHanging) continue;
        if (IsEffect(1)) {
            b->SetPullByMagnet();
            // Magnet drops fall at about 1500 points a second instead of 1000, and the mark set
            // above makes stepControlBlock steer them.
            b->Drop(cTWBlock::getDropBaseSpeed() * kMagnetSpeedFactor, cTWBlock::kAniFlying);
        } else {
            b->Drop(cTWBlock::getDropBaseSpeed(), cTWBlock::kAniDrop);
        }
    }
    if (m_player) m_player->MoveStop();
}

void cTWLayer::createBlock() {
    cTWBlock* block = cTWBlock::create();
    if (!block) return;
    // Has to come before addChild, because the block connects its animation callbacks when it
    // enters.
    block->InitData(RandomIntRange(0, cTWBlock::kTypeCount - 1));
    const eng::Point heli = m_player ? m_player->getPosition() : eng::Point(winSize().width / 2, kHeliY);
    block->setPosition(eng::Point(heli.x, heli.y - kBlockHang));
    addChild(block);
    m_controlBlocks.push_back(block);
    if (g_TWUILayer) g_TWUILayer->touchEnd(nullptr);
}

// --- queries ---

cTWBlock* cTWLayer::getTopBlock() const { return m_landedBlocks.empty() ? nullptr : m_landedBlocks.back(); }

// The front block is the oldest and hangs lowest; its state stands for the whole group in
// isDropEnable and Update.
cTWBlock* cTWLayer::getControlBlock() const { return m_controlBlocks.empty() ? nullptr : m_controlBlocks.front(); }

cTWBlock* cTWLayer::getAttachedBlock() const {
    for (cTWBlock* b : m_controlBlocks)
        if (b->GetState() == cTWBlock::kHanging) return b;
    return nullptr;
}

bool cTWLayer::isMagnetControlBlock() const {
    for (cTWBlock* b : m_controlBlocks)
        if (b->IsPullMagnet()) return true;
    return false;
}

eng::Point cTWLayer::getTowerTop() const {
    // With a tower, the point follows the tilt of the top block, so a leaning tower moves the next
    // target sideways.
    if (const cTWBlock* top = getTopBlock()) return top->GetTopPosition();
    return eng::Point(winSize().width / 2, kEmptyTowerY);
}

// --- the frame ---

void cTWLayer::Update(float dt) {
    // Covers a frame that still arrives after the round has ended.
    if (m_gameState == kTWGameOver) return;
    if (m_magnetTime > 0) {
        m_magnetTime -= dt;
        if (m_magnetTimeBar) m_magnetTimeBar->SetRemainTime(m_magnetTime);
        if (m_magnetTime <= 0) {
            // When the magnet runs out, two rockets are set for later landings: at height 12 one
            // is due at 14 to 17 and one at 15 to 18. Both may fall on the same floor.
            m_nextRocketHeight[0] = m_height + RandomIntRange(2, 5);
            m_nextRocketHeight[1] = m_height + RandomIntRange(3, 6);
            if (m_magnetEffect) m_magnetEffect->setVisible(false);
            if (m_magnetTimeBar) m_magnetTimeBar->setVisible(false);
        }
    }
    eng::Point top = getTowerTop();

    // Walks a copy, because removeBlock changes the member list inside the loop.
    for (cTWBlock* b : std::vector<cTWBlock*>(m_fallingBlocks)) {
        b->Update(dt, top.x, top.y, m_scrollTotal);
        if (b->GetState() == cTWBlock::kFinished) removeBlock(m_fallingBlocks, b, true);
    }

    if (m_pendingScroll != 0) {
        // Scrolls by speed times time but never past the distance left, so the tower stops at its
        // target height.
        const float step = std::min(m_pendingScroll, GetMapScrollSpeed() * dt);
        m_pendingScroll -= step;
        for (cTWBlock* b : std::vector<cTWBlock*>(m_landedBlocks)) {
            b->setPositionY(b->getPositionY() - step);
            // Floors that scrolled off the bottom are deleted; m_height counts landings separately
            // and is not affected.
            if (!b->IsInView()) removeBlock(m_landedBlocks, b, true);
        }
        m_scrollTotal += step;
        // The background takes the whole scroll so far, negated, and works out its positions from
        // that rather than from single steps.
        if (m_bg) m_bg->ScrollY(static_cast<int>(-m_scrollTotal));
    }

    for (cTWRocket* r : std::vector<cTWRocket*>(m_rockets)) {
        if (r->GetState() != cTWRocket::kFinished) continue;
        m_rockets.erase(std::remove(m_rockets.begin(), m_rockets.end(), r), m_rockets.end());
        r->removeFromParentAndCleanup(true);
    }

    if (m_heightBonus) m_heightBonus->Update(dt);
    for (cTWBlock* b : m_landedBlocks) b->UpdateLanding(dt);

    if (m_player) {
        m_player->Update(dt, top.y);
        if (m_guide) m_guide->setPosition(eng::Point(top.x, m_player->getPositionY()));
    }

    if (!m_controlBlocks.empty()) {
        if (getTopBlock()) {
            top = getTowerTop();
            // Set, not added: the top's position already includes the scrolling done, so the
            // excess over kCameraTop is the full distance left.
            if (top.y > kCameraTop) m_pendingScroll = top.y - kCameraTop;
        }
        const eng::Point heli = m_player ? m_player->getPosition() : eng::Point(winSize().width / 2, kHeliY);
        if (m_controlBlocks.front()->GetState() == cTWBlock::kHanging) {
            // The last block hangs right under the helicopter and each earlier one a floor lower:
            // with three blocks the first is two floors below the last.
            const float base = heli.y - static_cast<float>(m_controlBlocks.size() - 1) * kFloor;
            for (size_t i = 0; i < m_controlBlocks.size(); ++i)
                m_controlBlocks[i]->setPosition(eng::Point(heli.x, base + kFloor * i - kBlockHang));
        }
        // stepControlBlock takes blocks off the member list, so the loop needs its own copy to
        // keep its indexes right.
        const std::vector<cTWBlock*> blocks(m_controlBlocks);
        for (size_t i = 0; i < blocks.size(); ++i)
            if (!stepControlBlock(blocks[i], static_cast<int>(i), dt, top)) break;
    }

    // The delay runs while no block hangs, so the next one appears kCreateDelay after a drop,
    // whether or not the dropped block has landed.
    if (!getAttachedBlock()) {
        m_createDelay -= dt;
        if (m_createDelay <= 0) {
            m_createDelay = kCreateDelay;
            createBlock();
        }
    }
    updateTime(dt);
}

bool cTWLayer::stepControlBlock(cTWBlock* block, int index, float dt, const eng::Point& top) {
    if (block->IsPullMagnet() && block->GetState() == cTWBlock::kDropping && block->GetMagnetTime() <= 1) {
        // The magnet brings the block over the tower's top within 0.05 s.
        const float t = std::min(1.0f, block->GetMagnetTime() + kMagnetPullRate * dt);
        block->SetMagnetTime(t);
        const float from = m_player ? m_player->getPositionX() : block->getPositionX();
        // Moves from the helicopter's x toward the tower's. At 60 frames a second t grows by a
        // third per frame, so from 200 to 260 the first step gives 220. At t = 1 the block keeps
        // following the top.
        block->setPositionX(from + (top.x - from) * t);
    }
    // A hit ends this frame's pass over the control blocks; the blocks after it move again in the
    // next frame.
    if (block->GetState() == cTWBlock::kDropping && !m_rockets.empty() && hitRocket(block)) return false;
    // Each block aims one floor above the one before it, so blocks dropped together land as a
    // stack and not on the same point.
    switch (block->Update(dt, top.x, top.y + kFloor * index, 0)) {
    case cTWBlock::kLandedOnTower:
        land(block, top);
        break;
    case cTWBlock::kMissed:
        // land gives the tower's floors z orders up to their number, so one more puts the missed
        // block in front of them all.
        reorderChild(block, static_cast<int>(m_landedBlocks.size()) + 1);
        removeBlock(m_controlBlocks, block, false);
        m_fallingBlocks.push_back(block);
        resetCombo();
        onEndDrop(block);
        break;
    default:
        break;
    }
    return true;
}

// A hit is neither a landing nor a miss: height, combo and fever stay as they are.
bool cTWLayer::hitRocket(cTWBlock* block) {
    const eng::Rect box = block->GetBox();
    for (cTWRocket* r : m_rockets) {
        // Only a flying rocket can be hit, and the first match returns, so one block bursts one
        // rocket.
        if (r->GetState() != cTWRocket::kFlying || !box.intersectsRect(r->GetBox())) continue;
        const int bonus = m_balance.getBonusValue(1);
        r->Explore(bonus);
        addScore(bonus);
        playSound(kSndBalloon, 1);
        playSound(eng::Random::lrand48() % 2 == 1 ? kSndGold : kSndGood, 1);
        // The block is now in its blown-away state, and the falling list keeps it until its
        // timeline ends.
        block->Explore(r->getReflectAngleDegree());
        removeBlock(m_controlBlocks, block, false);
        m_fallingBlocks.push_back(block);
        // Called here because a hit returns without going through onEndDrop, which handles the
        // other two outcomes.
        if (m_player) m_player->onDropEnd();
        playSound(kSndBomb, 1);
        return true;
    }
    return false;
}

void cTWLayer::land(cTWBlock* block, const eng::Point& top) {
    // The block leans toward the side it landed on; beyond 20 degrees it leans 15.
    const eng::Point p = block->getPosition();
    // The angle is measured from one floor below the landing point. Straight above it is 90
    // degrees and gives 0; a block to the right gives a negative tilt, which the negation below
    // turns into a clockwise lean.
    float tilt = std::atan2(p.y - (top.y - kFloor), p.x - top.x) * kRadToDeg - 90;
    // A tilt of -18 is kept and one of -31 becomes -15, so a landing near the edge cannot throw
    // the next target far off.
    if (tilt < -20) tilt = -15;
    else if (tilt > 20) tilt = 15;
    block->runAction(eng::RotateTo::create(0.1f, -tilt));

    // Lower floors get higher z orders and are drawn in front: with three landed blocks they get
    // 3, 2 and 1. The new block joins the list after the loop and keeps its own z.
    int z = static_cast<int>(m_landedBlocks.size());
    for (cTWBlock* b : m_landedBlocks) {
        b->SetAni(cTWBlock::kAniPile);
        reorderChild(b, z--);
    }
    m_landedBlocks.push_back(block);
    addCombo(block->getPosition(), 0, block, true);
    ++m_height;
    // Landings made while effect 1 is on do not count toward the next magnet.
    if (!IsEffect(1)) ++m_magnetCounter;

    // Rounds up to a multiple of ten: 9 and 10 give 10, 11 gives 20, so the bonus is paid exactly
    // at heights 10, 20 and so on.
    const int nextTenth = ((m_height - 1) / 10 + 1) * 10;
    if (m_height == nextTenth) {
        addScore(m_balance.getBonusValue(0));
        if (m_heightBonus) m_heightBonus->ShowEffect(m_height);
        playSound(kSndHeightBonus, 1);
    }
    // Comes after ShowEffect, because it may move a marker twenty floors up and the reached height
    // would then match nothing.
    if (m_heightBonus) m_heightBonus->UpdatePositionY(m_height);

    if (m_magnetCounter == kMagnetEvery) startMagnet(block);
    const float heliY = m_player ? m_player->getPositionY() : kHeliY;
    for (int& next : m_nextRocketHeight) {
        if (next != m_height) continue;
        // Cleared so that the entry fires once; the next pair is drawn when a magnet ends.
        next = -1;
        AppearRocket(top.y, heliY - kFloor);
    }
    checkFever();
    onEndDrop(block);
    // Until here the block is on both the control and the landed list. It leaves the first without
    // being removed from the layer.
    removeBlock(m_controlBlocks, block, false);
}

void cTWLayer::startMagnet(cTWBlock* block) {
    // Reset before the length is known, so a magnet of no length still starts a new count.
    m_magnetCounter = 0;
    m_magnetTime = RandomFloatRange(m_balance.getBonusTime(0), m_balance.getBonusTime(1));
    // A magnet of no length (a balance row without times) never runs: nothing would hide its
    // effect and bar again, and the bar would divide by its zero length.
    if (m_magnetTime <= 0) {
        m_magnetTime = 0;
        return;
    }
    playSound(kSndMagnet, 1);
    if (m_magnetEffect) {
        m_magnetEffect->setVisible(true);
        m_magnetEffect->SetAni("tower_idle", 0, false);
        m_magnetEffect->setPosition(eng::Point(block->getPositionX(), block->getPositionY() + 40));
    }
    if (m_magnetTimeBar) {
        m_magnetTimeBar->setVisible(true);
        // The length drawn above becomes the bar's full scale; Update then feeds it the time left.
        m_magnetTimeBar->SetTotalTime(m_magnetTime);
        m_magnetTimeBar->setPosition(eng::Point(block->getPositionX(), 350));
    }
    g_Setting.setHideTutorialWhenNextPlay(kGameType);
}

void cTWLayer::AppearRocket(float lowY, float highY) {
    // At most two rockets exist at once; a further request is dropped, not delayed.
    if (m_rockets.size() > 1) return;
    bool left;
    // The first rocket picks its side at random. The second gets left when the first is in the
    // right half of the screen, so the two are kept apart.
    if (m_rockets.empty()) left = eng::Random::lrand48() % 2 == 1;
    else left = m_rockets.front()->getPositionX() > winSize().width / 2;
    cTWRocket* rocket = cTWRocket::create();
    if (!rocket) return;
    rocket->InitData(0);
    addChild(rocket, 101);
    rocket->Appear(lowY, highY, left);
    m_rockets.push_back(rocket);
}
