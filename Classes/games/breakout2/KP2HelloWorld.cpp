/*
 * Runs one breakout round for either game, asking m_rules wherever the two differ. The first
 * onEnter builds the background, catcher, effects and banners and starts the pools, then
 * StageReset lays out the first level and schedules Update. From there SetGameState drives the
 * round: each banner ends in a callback carrying the next state, and state 3 moves straight on to
 * play. Update works in a fixed order of balls, items, rows, supply, score display and clock, and
 * the time-up callback closes the round through SetGameState again.
 */
#include "games/breakout2/KP2HelloWorld.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/core/cParticlePool.h"
#include "Classes/data/cAccount.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "games/breakout2/BreakoutGlobals.h"
#include "games/breakout2/cKP2Ball.h"
#include "games/breakout2/cKP2Block.h"
#include "games/breakout2/cKP2Item.h"
#include "games/breakout2/cKP2NoteMaker.h"
#include "games/breakout2/cKP2Player.h"
#include "games/breakout2/cKP2Sound.h"

#include "engine/actions/Actions.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"

#include <cmath>
#include <cstdint>

KP2HelloWorld* g_pKP2HellowScene = nullptr;

// The initialiser is positional, so the entries must keep the field order of sBreakoutRules; two
// swapped flags would still compile. The result type 0 makes setGameResult ask the lobby for the
// type.
const sBreakoutRules kBreakoutRules29 = {
    KP2HelloWorld::kGameType,
    0,
    "game_ccb/catch2_bg.ccbi",
    nullptr,
    {15, 15, 15, 4, 10, 4, 2, 2, 1},
    0,
    true,    // items
    true,    // holes
    true,    // balls die
    false,   // picture assist
    false,   // start on touch
    false,   // offer in every state
    false,   // game-over sound
    false,   // account shields
    &g_KP2NoteMaker,
    [] { return g_pKP2HellowScene; },
    [](KP2HelloWorld* layer) { g_pKP2HellowScene = layer; },
    [] { return g_KP2Player; },
    [](cKP2Player* player) { g_KP2Player = player; },
    [] { return cKP2Player::create(); },
    [] { return cKP2Block::create(); },
    [](const char* frame) { return cKP2Ball::ballWithFile(frame); },
};

namespace {

// The ball's launch direction: the point at angle 3437.7468 rad with its x negated.
const eng::Point kLaunchDir(-0.6641f, 0.7476f);

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }
eng::Point centre() { return eng::Point(winSize().width / 2, winSize().height / 2); }
// Can be null, so callers test it before each use.
cGameUILayer* hud() { return g_GameUILayer; }

// Which toss-wall effect plays next; shared by every round.
int s_tossWallNext = 0;

} // namespace

// --- construction ---

KP2HelloWorld* KP2HelloWorld::create() { return breakoutCreate<KP2HelloWorld>(); }

KP2HelloWorld::KP2HelloWorld(const sBreakoutRules& rules) : m_rules(rules) {}

KP2HelloWorld::~KP2HelloWorld() {
    Release();
    // Only while they are this round's: a newer round may already have taken the globals.
    if (m_rules.layer() == this) m_rules.setLayer(nullptr);
    if (player() == m_player) m_rules.setPlayer(nullptr);
}

bool KP2HelloWorld::init() {
    if (!eng::Layer::init()) return false;
    // Set before onEnter creates the catcher, blocks and balls, so m_rules.layer() already names
    // this round when they are made.
    m_rules.setLayer(this);
    // The lookups wait for loadSoundsLater, past the entry frame and the item offer's.
    m_sound = new cKP2Sound();
    setTouchEnabled(true);
    return true;
}

// Empties the layer and drops what it owns. The rows are cleared before releasePool because
// removed blocks go back to the pools, and pointers are nulled so that a repeated call finds
// nothing to free twice.
void KP2HelloWorld::Release() {
    notes().release();
    for (cKP2Item* item : m_items) item->removeFromParentAndCleanup(true);
    m_items.clear();
    RemoveBallAll();
    RemoveBlockAll();
    particlePool.destroy();
    delete m_sound;
    m_sound = nullptr;
    releasePool();
    // Gives back the reference taken in onEnter. If onExit ran first, it left null here and the
    // manager is not released a second time.
    for (sCCBINode& n : m_tossWall) {
        if (n.animationManager) n.animationManager->release();
        n.animationManager = nullptr;
    }
}

// --- entering and leaving ---

void KP2HelloWorld::registerWithTouchDispatcher() {
    eng::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// The setup runs on the first entry only. A later entry passes through the base class and returns,
// so the round in progress is not reset.
void KP2HelloWorld::onEnter() {
    const bool first = !m_entered;
    m_entered = true;
    // The balance row is taken before the touch registration; nothing of either reads the other.
    if (first) {
        if (const cBalanceTable::sBalanceData* row = g_BalanceTable.getData(m_rules.gameType)) row->Copy(m_balance);
        else eng::log("%s: no balance row for game type %d; hits score 0", getClassName(), m_rules.gameType);
    }
    eng::Layer::onEnter();
    if (!first) return;
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/gm_ui.plist");
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/bubbles.plist");
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/catch2.plist");
    if (m_rules.sheet) eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(m_rules.sheet);

    if (eng::Node* bg = g_CCBIDataManager.load(m_rules.background, this)) addChild(bg);
    else eng::ccbAssertMessage(__FILE__, __FUNCTION__, __LINE__);

    m_player = m_rules.makePlayer();
    m_rules.setPlayer(m_player);
    if (m_player) addChild(m_player, 23);
    makePool();
    for (sCCBINode& n : m_tossWall) {
        n.node = g_CCBIDataManager.loadbyCache("game_ccb/toss_wall.ccbi", this, &n.animationManager);
        if (!n.node) continue;
        addChild(n.node);
        n.node->setVisible(false);
    }
    if (hud() && hud()->getMainLayer()) {
        eng::Layer* main = hud()->getMainLayer();
        // What the window has left above the main layer: with a window 960 high and a layer 800
        // high at y 60, the bar height is 100.
        g_toupui_height = winSize().height - main->getContentSize().height - main->getPositionY();
    }
    if (hud()) hud()->setGameLayer(this);
    m_ready = makeBanner("ready.png");
    m_go = makeBanner("go.png");
    cGameUILayer::scheduleBuilder(this, static_cast<eng::SEL_SCHEDULE>(&KP2HelloWorld::loadSoundsLater), 2.0f / 60);
    StageReset();
}

void KP2HelloWorld::loadSoundsLater(float) {
    if (m_sound) m_sound->ensureLoaded();
}

void KP2HelloWorld::onExit() {
    eng::Layer::onExit();
    eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    for (sCCBINode& n : m_tossWall) {
        if (n.animationManager) n.animationManager->release();
        n.animationManager = nullptr;
    }
}

eng::Sprite* KP2HelloWorld::makeBanner(const char* frame) {
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
    if (!s) {
        // A sheet without the frame: the banner still times the start.
        eng::log("%s: no sprite frame %s", getClassName(), frame);
        s = eng::Sprite::create();
    }
    s->setPosition(centre());
    s->setVisible(false);
    addChild(s, 29);
    return s;
}

// Puts the round back to its start. The order matters: the catcher is reset before createBall asks
// it for the ball's position, blockId restarts after the old blocks are gone and before new ones
// are made, and the level index is zeroed before addBlockByLevel reads it.
void KP2HelloWorld::StageReset() {
    m_splitEnded = true;
    m_level2Item = false;
    m_itemAllowance = 2;
    RemoveBallAll();
    RemoveBlockAll();
    blockId = 1000;
    if (player()) player()->reset();
    // Must precede createBall, which hands this velocity to the new ball. The direction has a
    // length of about 1, so the speed is kept: a speed of 500 gives roughly (-332, 374), up and to
    // the left.
    m_launchVelocity = kLaunchDir * notes().getBallSpeed(0);
    createBall();
    m_combo = 0;
    m_gauge = 0;
    m_score = 0;
    m_shownScore = 0;
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    if (g_Account.getItemEffect(9) > 0 && player()) player()->ExtandPaddle();
    if (hud()) hud()->setNextGoalScore(g_GameScoreRank.getBestScore());
    m_levelIndex = 0;
    addBlockByLevel();
    SetFeverState(0, true);
    // Removed first so that a repeated reset leaves one Update schedule.
    unschedule(static_cast<eng::SEL_SCHEDULE>(&KP2HelloWorld::Update));
    schedule(static_cast<eng::SEL_SCHEDULE>(&KP2HelloWorld::Update));
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&KP2HelloWorld::readyforgameOnce), 0);
}

// --- the round clock's contract ---

void KP2HelloWorld::onStartReady() {
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    // A start bonus of 3 leaves a fresh combo at 2 with the bonus flag set; a bonus of 0 leaves
    // both off. The test for zero also keeps the unsigned counter from wrapping when it is
    // decremented.
    m_combo += static_cast<unsigned>(g_Account.getStartZunk());
    if (m_combo != 0) {
        --m_combo;
        m_bonusPending = true;
    } else {
        m_bonusPending = false;
    }
    // Without account shields, effect 3 counts once and effect 6 twice: one of each gives 3
    // shields.
    m_shields = m_rules.accountShields ? g_Account.getShieldCount()
                                       : g_Account.getItemEffect(3) + 2 * g_Account.getItemEffect(6);
    // The smaller game offers its tutorial on entering state 0.
    if (m_rules.startOnTouch) SetGameState(GAME_STATE_NONE);
    else showTutorialOrReady();
}

void KP2HelloWorld::showTutorialOrReady() {
    if (hud() && hud()->showTutorial(true, true))
        hud()->setTuClose(this, static_cast<eng::SEL_CallFunc>(&KP2HelloWorld::setTutorialClose));
    else
        ready();
}

void KP2HelloWorld::readySchedule(float) { SetGameState(GAME_STATE_READY); }

void KP2HelloWorld::setTutorialClose() {
    // Where a touch can start the round, the tutorial may close after the round has started;
    // starting it again would throw the ball back onto the catcher.
    if (m_rules.startOnTouch && m_state != GAME_STATE_NONE) return;
    SetGameState(GAME_STATE_READY);
}

void KP2HelloWorld::onTimeUp(float) { GameOver(); }

// Resumes after bought time with fresh balls and blocks. Unlike StageReset it does not itself zero
// the score, combo or level index. unscheduleAllSelectors also removes Update, so it has to be
// scheduled again at the end, and the balls get CMD_ON_PADDLE only after createBall has made the
// new one.
void KP2HelloWorld::onGameExtended() {
    unscheduleAllSelectors();
    m_gauge = 0;
    if (hud()) hud()->setFever(100, 100, 2);
    RemoveBallAll();
    RemoveBlockAll();
    addBlockByLevel();
    createBall();
    SetFeverState(3, false);
    cmdToBalls(CMD_ON_PADDLE);
    readySchedule(0);
    schedule(static_cast<eng::SEL_SCHEDULE>(&KP2HelloWorld::Update));
}

// --- states ---

void KP2HelloWorld::runBanner(eng::Sprite* banner, float wait, eGameState next) {
    // A second run (after bought time) starts from the banner's full look again.
    banner->stopAllActions();
    banner->setOpacity(255);
    banner->setScale(1.0f);
    banner->setVisible(true);
    // The two effects run together and last as long as the longer one, 0.7 s, before the wait
    // begins. The ready banner therefore takes 0.7 + 1.0 = 1.7 s and the go banner 0.7 + 0.7 = 1.4
    // s.
    auto* look = eng::Spawn::createWithTwoActions(eng::FadeOut::create(0.7f), eng::ScaleTo::create(0.5f, 1.4f));
    // The next state travels as an integer inside the callback's data pointer;
    // SetGameStateBySender casts it back, so the pointer must not be dereferenced.
    auto* done = eng::CallFuncND::create(this, static_cast<eng::SEL_CallFuncND>(&KP2HelloWorld::SetGameStateBySender),
                                         reinterpret_cast<void*>(static_cast<intptr_t>(next)));
    banner->runAction(eng::Sequence::create(look, eng::DelayTime::create(wait), done, nullptr));
}

// The state is stored before the switch because some cases call back into this method. State 3
// reaches state 4 within the same call, and storing the value afterwards would overwrite the newer
// state.
void KP2HelloWorld::SetGameState(eGameState s) {
    m_state = s;
    switch (s) {
    case GAME_STATE_NONE:
        if (m_rules.startOnTouch) showTutorialOrReady();
        break;
    case GAME_STATE_READY:
        if (hud()) hud()->gameStart();
        runBanner(m_ready, 1.0f, GAME_STATE_GO);
        playsoundeffect(cKP2Sound::E_READY, false, 1);
        if (m_sound) {
            m_sound->stopbg();
            m_sound->playbg(0);
        }
        break;
    case GAME_STATE_GO:
        m_ready->setVisible(false);
        runBanner(m_go, 0.7f, GAME_STATE_START);
        playsoundeffect(cKP2Sound::E_GO, false, 1);
        // GameOver turned touches off; a round extended with bought time passes through here again
        // and gets them back.
        setTouchEnabled(true);
        ballPosUpdateByPlayer();
        break;
    case GAME_STATE_START:
        m_go->setVisible(false);
        GameStart();
        break;
    case GAME_STATE_OVER: setGameResult(); break;
    default: break;
    }
}

void KP2HelloWorld::SetGameStateBySender(eng::Node*, void* data) {
    SetGameState(static_cast<eGameState>(reinterpret_cast<intptr_t>(data)));
}

// The pools are completed before play begins, so this work does not fall into the running round.
// The state changes before CMD_START goes out, so isEnableBallMove is already true when the balls
// receive it.
void KP2HelloWorld::GameStart() {
    cPoolFill::finish(this);
    SetGameState(GAME_STATE_PLAY);
    cmdToBalls(CMD_START);
}

void KP2HelloWorld::GameOver() {
    setTouchEnabled(false);
    onLastShotEnd(0);
}

void KP2HelloWorld::onLastShotEnd(float) {
    // Keeps a second call from sounding the end and reporting the result again.
    if (m_state == GAME_STATE_OVER) return;
    if (m_rules.gameOverSound) playsoundeffect(cKP2Sound::E_GAMEOVER, false, 1);
    SetGameState(GAME_STATE_OVER);
}

void KP2HelloWorld::setGameResult() {
    const int type = m_rules.resultType ? m_rules.resultType : cMainmenuLayer::getGameType();
    if (hud()) hud()->gameOver(type, m_score);
}

// True in states 1 to 4 while the director is not paused, so the catcher can already be moved
// under the banners.
bool KP2HelloWorld::isEnablePlayerMove() const {
    return !eng::Director::getInstance()->isPaused() && m_state != GAME_STATE_NONE && m_state != GAME_STATE_OVER;
}

// --- the frame ---

void KP2HelloWorld::Update(float dt) {
    // 1. balls
    if (m_state == GAME_STATE_OVER) {
        // After the round the balls keep moving, but the result of move is ignored: they are
        // neither caught nor removed.
        for (cKP2Ball* b : m_balls) b->move(dt);
    } else if (m_state == GAME_STATE_PLAY) {
        for (auto it = m_balls.begin(); it != m_balls.end();) {
            cKP2Ball* b = *it;
            if (b->move(dt)) {
                if (b->IsDead()) {
                    // The list entry goes first, since removing the node may free the ball; erase
                    // also supplies the next iterator, hence the continue.
                    it = m_balls.erase(it);
                    b->removeFromParentAndCleanup(true);
                    continue;
                }
                b->collideWithPlayerPaddle(player());
                // Lets the rows test this ball again after collideLines flagged it for a hit.
                b->SetCollisionCheck(false);
            }
            ++it;
        }
    }
    // 2. falling items
    for (auto it = m_items.begin(); it != m_items.end();) {
        cKP2Item* item = *it;
        if (item->onUpdate(dt)) {
            it = m_items.erase(it);
            item->removeFromParentAndCleanup(true);
        } else {
            ++it;
        }
    }
    // 3. blocks
    cKP2Ball* alive = GetAliveBall();
    // m_levelPlaced holds back the next level while rows of the current one are still to come;
    // otherwise a briefly empty field would count as cleared.
    if (m_levelPlaced && IsBlockAllDead() && alive && !alive->IsDead()) {
        addBlockByLevel();
    } else if (!m_lines.empty()) {
        collideLines(dt);
        if (m_levelPlaced && m_state == GAME_STATE_PLAY && m_referenceLine && !m_referenceLine->IsMoveDown())
            rebuildLinks();
    }
    // 4. to 6.
    addBlockByLevelRow(dt);
    updateScoreString(dt);
    // The clock advances in play only, so the banners cost no round time.
    if (m_state == GAME_STATE_PLAY) updateTime(dt);
}

// Moves every row in each state, then offers it the balls. A ball that hits is flagged and skipped
// by the remaining rows, and the break limits a row to one hit per frame, though another ball can
// still hit a later row. Stones show no bomb effect.
void KP2HelloWorld::collideLines(float dt) {
    for (auto line = m_lines.rbegin(); line != m_lines.rend(); ++line) {
        line->Update(dt);
        if (m_state != GAME_STATE_PLAY && !m_rules.offerInEveryState) continue;
        for (cKP2Ball* b : m_balls) {
            if (b->IsDead() || !b->IsEnableCollide() || b->IsCollisionCheck()) continue;
            cKP2Block* hit = line->UpdateCollide(b);
            if (!hit) continue;
            b->SetCollisionCheck(true);
            if (!hit->IsStone()) hit->showEffectBomb();
            break;
        }
    }
}

// Works as mark and sweep: clear every link, mark from the reference line, then let each row deal
// with its unlinked blocks. The caller must have checked m_referenceLine. Only empty rows numbered
// above it are erased, so with reference 3 an empty row 5 goes and an empty row 2 stays; the
// reference itself survives and the pointer remains valid.
void KP2HelloWorld::rebuildLinks() {
    const int reference = m_referenceLine->Getline();
    for (auto it = m_lines.begin(); it != m_lines.end();) {
        if (it->Getline() > reference && it->IsEmpty()) {
            it = m_lines.erase(it);
            continue;
        }
        it->ClearLinked();
        ++it;
    }
    m_referenceLine->SetLinkedAll();
    for (cKP2Blockline& line : m_lines) line.ExcuteUnLinked();
}

// --- touches ---

bool KP2HelloWorld::ccTouchBegan(eng::Touch* touch, eng::Event* event) {
    // With no catcher the touch is still claimed.
    return player() ? player()->touchBegan(touch, event) : true;
}

void KP2HelloWorld::ccTouchMoved(eng::Touch* touch, eng::Event* event) {
    if (player()) player()->touchMoved(touch, event);
}

void KP2HelloWorld::keyBackClicked() {
    if (hud()) hud()->onPause(this);
}

// --- balls and items ---

cKP2Ball* KP2HelloWorld::createBall() {
    // Without a catcher the ball starts where one standing at mid-width would hold it.
    const eng::Point at = player() ? player()->getstartballpos()
                                      : cKP2Player::getBallPos(eng::Point(winSize().width / 2, cKP2Player::kCatcherY));
    return createBallByFile(at, "ball_01.png");
}

// The layer's child list keeps the ball alive while m_balls stores a bare pointer, so both entries
// must be removed together. Callers have to expect null when the ball cannot be made.
cKP2Ball* KP2HelloWorld::createBallByFile(const eng::Point& at, const char* frame) {
    cKP2Ball* ball = m_rules.makeBall(frame);
    if (!ball) return nullptr;
    ball->setVelocity(getBallVelocitySrc());
    ball->reset(at);
    addChild(ball, 28);
    m_balls.push_back(ball);
    return ball;
}

void KP2HelloWorld::cmdToBalls(int cmd) {
    for (cKP2Ball* b : m_balls) b->CmdEvent(cmd);
}

void KP2HelloWorld::RemoveBallAll() {
    for (cKP2Ball* b : m_balls) b->removeFromParentAndCleanup(true);
    m_balls.clear();
}

cKP2Ball* KP2HelloWorld::GetAliveBall() const {
    for (cKP2Ball* b : m_balls)
        if (!b->IsDead()) return b;
    return nullptr;
}

int KP2HelloWorld::GetAliveBallCount() const {
    int n = 0;
    for (cKP2Ball* b : m_balls) n += b->IsDead() ? 0 : 1;
    return n;
}

// Counts the balls whose isWillDead is false: with three balls and one so marked, the result is 2.
int KP2HelloWorld::GetWillDeadBallCount() const {
    int n = 0;
    for (cKP2Ball* b : m_balls) n += b->isWillDead() ? 0 : 1;
    return n;
}

// Adds two balls at the first live ball's position, turned 30 degrees to either side at the same
// speed. One flying at 90 degrees gets companions at 120 and 60. Catching another item restarts
// the split time instead of leaving the earlier timer to end it early.
void KP2HelloWorld::CreateBallFromItem() {
    cKP2Ball* alive = GetAliveBall();
    if (!alive) return;
    const eng::Point v = alive->getVelocity();
    const eng::Point p = alive->getPosition();
    const float s = alive->getScalarVel();
    const bool fever = IsFevermode();
    const float a = v.getAngle();
    constexpr float kSplitAngle = 3.14159265358979f / 6;
    for (float turn : {kSplitAngle, -kSplitAngle})
        if (cKP2Ball* b = createBall()) b->setDivBall(p, eng::Point::forAngle(a + turn) * s, s, fever);
    unschedule(static_cast<eng::SEL_SCHEDULE>(&KP2HelloWorld::endDiv));
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&KP2HelloWorld::endDiv), kSplitTime);
    m_splitEnded = false;
}

// Once the split time is over, keeps the given ball and marks the other live ones dead. They stay
// in m_balls until Update removes them, so a caller looping over the list is not disturbed; during
// the split this does nothing.
void KP2HelloWorld::setDivAliveBall(cKP2Ball* ball) {
    if (!m_splitEnded) return;
    for (cKP2Ball* b : m_balls) {
        if (b == ball || b->IsDead()) continue;
        b->SetStateDead();
        b->disappear();
    }
    endDiv(0);
}

void KP2HelloWorld::endDiv(float) { m_splitEnded = true; }

void KP2HelloWorld::AddItem(const eng::Point& at, int type) {
    if (!m_rules.items) return;
    cKP2Item* item = cKP2Item::create(type, at);
    if (!item) return;
    addChild(item, 24);
    m_items.push_back(item);
}

void KP2HelloWorld::onTossWall(const eng::Point& at) {
    // Wraps before indexing, so the slots run 0, 1, 2, 0 and up to three wall effects can overlap.
    if (s_tossWallNext > 2) s_tossWallNext = 0;
    sCCBINode& n = m_tossWall[s_tossWallNext++];
    if (!n.node) return;
    n.node->setVisible(true);
    n.node->setPosition(at);
    n.SetAni("Default Timeline", false);
}

unsigned KP2HelloWorld::playsoundeffect(int index, bool loop, int extra) {
    return m_sound ? m_sound->playeffect(index, loop, extra) : 0;
}
