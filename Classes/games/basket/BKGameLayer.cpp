// The basket game's board: the pieces, the round reset, the lanes and the frame step (see
// BKGameLayer.h).
#include "Classes/games/basket/BKGameLayer.h"

#include "Classes/GameUI/cGameScoreRank.h"
#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/data/cAccount.h"
#include "Classes/games/basket/BKBasket.h"
#include "Classes/games/basket/BKContactListener.h"
#include "Classes/games/basket/BKPlayer.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <box2d/box2d.h>

namespace {
// The order is the index: entries from 16 on must line up with the kSnd names in BKGameLayer.h, so
// that kSndSecondBasket = 16 plays "E_FRIEND_02_03" and kSndHint = 25 plays the last one. An entry
// inserted in the middle shifts every sound after it.
const char* const kSounds[BKGameLayer::kSoundCount] = {
    "E_READY",        "E_GO",           "E_LAST_COUNT",   "E_GAMEOVER",     "E_MISS",          "Pang-01",
    "Pang-02",        "Pang-03",        "Pang-04",        "Pang-05",        "Pang-06",         "Pang-07",
    "Pang-08",        "Pang-fever",     "Pang-fever_02",  "Pang-fever_03",  "E_FRIEND_02_03",  "E_GOOD_JUMP_03",
    "E_BASKET_CLEAN", "E_BASKET_GOOD",  "E_BASKET_SHOT",  "E_BOUNCE_ONE_02", "E_BOUNCE_TWO_02", "E_SLOW_02_07",
    "V_BONUS",        "E_Hint"};

constexpr float kWidth = 480;   // the design screen's, in pixels
const eng::Size kBasketSize(137, 80);
// These points are in metres, as the layer itself is scaled by 30: the hand at (8, 5) is pixel
// (240, 150), and the reserve ball at y -1.67 waits 50 px below the bottom edge until it rises
// into the hand.
const eng::Point kHandPos(8, 5);
const eng::Point kReservePos(8, -1.6666666f);
const eng::Point kPlayerPos(8, 2.6666667f);
const eng::Point kComboPos(8, 13.333333f);
constexpr float kComboDrop = 2;
constexpr float kLeaveRight = (kWidth + 68) / 30;   // 18.266666 m
constexpr float kLeaveLeft = -2.2666667f;           // -68 px

sPatternRules bkRules() {
    sPatternRules r;
    r.gameType = BKGameLayer::kGameType;
    r.signZ = 9;
    r.signScale = 1 / BKGameLayer::kPtm;
    // Only the address of the table is handed over, which works because kSounds is static and
    // lives as long as the program.
    r.effects = kSounds;
    r.effectCount = BKGameLayer::kSoundCount;
    r.bgm = "BGM_Match";
    r.gameItem = BKGameLayer::kGameItem;
    r.firstHitUsesStart = true;
    r.startBonusStep = sPatternRules::kBonusPlusStart;
    r.comboPoint = eng::Point(260, 626);
    r.comboSound = sPatternRules::kComboSoundNone;
    r.bonusValues = 3;
    return r;
}
} // namespace

BKGameLayer::BKGameLayer() : cPatternGameLayer(bkRules()) {}

BKGameLayer::~BKGameLayer() {
    for (sBall& b : m_ballNodes) eng::safeRelease(b.node.animationManager);
    m_ballNodes.clear();
    // m_userDataList is the one owner of the records; the bodies' user data and sBall::data merely
    // point at them.
    for (BK_UserData* record : m_userDataList) delete record;
    m_userDataList.clear();
    for (int line = 0; line < kLines; ++line)
        for (int slot = 0; slot < kSlots; ++slot) {
            eng::safeRelease(m_goalEffects[line][slot].animationManager);
            eng::safeRelease(m_comboEffects[line][slot].animationManager);
            // The world goes first; the rims go with it.
            if (m_baskets[line][slot]) m_baskets[line][slot]->SetWorld(nullptr);
            if (m_basketFronts[line][slot]) m_basketFronts[line][slot]->SetWorld(nullptr);
        }
    eng::safeRelease(m_handBall.animationManager);
    eng::safeRelease(m_nextBall.animationManager);
    eng::safeRelease(m_bgNode.animationManager);
    delete m_world;
    m_world = nullptr;
    // The listener goes after the world, which holds a plain pointer to it.
    delete m_contactListener;
    m_contactListener = nullptr;
    cSound::unloadEffect();
}

// Slot 0 starts furthest along its lane and the others queue up behind it, 207 px (6.9 m, the same
// as kPitch) apart. Slot 3 of a right-moving lane starts at 480 - 621 = -141 px, or -4.7 m; slot 3
// of the middle lane starts at 621 px, or 20.7 m.
eng::Point BKGameLayer::startPos(int slot, int line) {
    const float px = line == 1 ? 207.0f * static_cast<float>(slot) : kWidth - 207.0f * static_cast<float>(slot);
    return eng::Point(px / kPtm, lineY(line));
}

BKBasket* BKGameLayer::loadBasket(const char* file) {
    eng::CCBAnimationManager* manager = nullptr;
    auto* basket = dynamic_cast<BKBasket*>(g_CCBIDataManager.loadbyCache(file, this, &manager, "BKBasket", BKBasketLoader::loader()));
    if (!basket) basket = BKBasket::create();   // a bare basket still scores where the file gives none
    basket->SetAniMgr(manager);
    // The loader's reference is given up here, whereas an sCCBINode filled by loadEffect keeps its
    // own until the node is cleaned up.
    eng::safeRelease(manager);
    basket->SetWorld(m_world);
    basket->setContentSize(kBasketSize);
    basket->setScale(1 / kPtm);
    basket->SetAni(0);
    return basket;
}

void BKGameLayer::loadEffect(sCCBINode& node, const char* file, int z, bool cached) {
    node.node = cached ? g_CCBIDataManager.loadbyCache(file, this, &node.animationManager)
                       : g_CCBIDataManager.load(file, this, &node.animationManager);
    // With no node in the file the sCCBINode stays empty, which is why callers test node before
    // they place it.
    if (!node.node) return;
    node.node->setScale(1 / kPtm);
    addChild(node.node, z);
}

void BKGameLayer::loadBall(sCCBINode& node, int z) {
    loadEffect(node, "game_ccb/basket_ball.ccbi", z, true);
    node.SetAni("ball", false);
}

void BKGameLayer::placeSigns() {
    const eng::Size w = eng::Director::getInstance()->getWinSize();
    for (eng::Sprite* sign : {m_readySprite, m_goSprite}) {
        // The centre is converted to metres and the sign shrunk by 30, because the layer's own
        // scale multiplies both again: a width of 480 px gives x = 8.
        sign->setPosition(eng::Point(w.width / 2 / kPtm, w.height / 2 / kPtm));
        sign->setAnchorPoint(eng::Point(0.5f, 0.5f));
        sign->setScale(1 / kPtm);
    }
}

// Builds everything that lives for the whole layer, once; later rounds go through ResetStage
// alone. The world has to exist before the baskets, since loadBasket passes m_world on and
// MakeRing follows at once.
void BKGameLayer::buildStage() {
    if (m_built) return;
    m_built = true;
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_tps/basket.plist");
    m_bgNode.node = g_CCBIDataManager.loadbyCache("game_ccb/basket_bg.ccbi", this, &m_bgNode.animationManager);
    if (m_bgNode.node) {
        m_bgNode.node->setAnchorPoint(eng::Point(0, 0));
        m_bgNode.node->setPosition(eng::Point(0, 0));
        m_bgNode.node->setScale(1 / kPtm);
        addChild(m_bgNode.node, 0);
    }
    if (g_GameUILayer) g_GameUILayer->setNextGoalScore(g_GameScoreRank.getBestScore());
    setAnchorPoint(eng::Point(0, 0));
    setPosition(eng::Point(0, 0));
    // From here on children are placed in metres, and each picture needs a scale of 1/30 to come
    // out at its pixel size.
    setScale(kPtm);

    m_world = new b2World(b2Vec2(0, -80));
    m_world->SetAllowSleeping(true);
    m_world->SetContinuousPhysics(true);
    m_contactListener = new BKContactListener();
    m_world->SetContactListener(m_contactListener);

    for (int line = 0; line < kLines; ++line)
        for (int slot = 0; slot < kSlots; ++slot) {
            BKBasket* back = loadBasket("game_ccb/basket_basket_A.ccbi");
            // The two halves sandwich the ball: back at z 1, balls in flight at z 3, front at z 4,
            // so a falling ball is drawn inside the basket. The back half alone gets a ring and
            // answers the goal checks; the front is a picture that follows it.
            addChild(back, 1);
            back->MakeRing(line, slot);
            m_baskets[line][slot] = back;
            BKBasket* front = loadBasket("game_ccb/basket_basket_B.ccbi");
            addChild(front, 4);
            m_basketFronts[line][slot] = front;
        }
    // The goal and combo effects and the score pop-ups are hidden until a goal: they are made a
    // few baskets a frame behind the ready screen, not in the entry frame.
    schedule(static_cast<eng::SEL_SCHEDULE>(&BKGameLayer::buildEffectsStep), 0);

    loadBall(m_handBall, 5);
    if (m_handBall.node) m_handBall.node->setPosition(kHandPos);
    loadBall(m_nextBall, 5);
    if (m_nextBall.node) {
        m_nextBall.node->setPosition(kReservePos);
        m_nextBall.node->setVisible(true);
    }

    m_player = BKPlayer::create();
    if (m_player) {
        m_player->setAnchorPoint(eng::Point(0, 0));
        m_player->setPosition(kPlayerPos);
        m_player->setScale(1 / kPtm);
        m_player->setVisible(true);
        m_player->SetAni(BKPlayer::kIdle);
        addChild(m_player, 6);
    }

    // The patterns are loaded before the reset, which deals the first baskets from them.
    m_patternMaker.JsonLoad();
    LoadBallanceTable();
    ResetStage();
}

void BKGameLayer::buildSlotEffects(int line, int slot) {
    sCCBINode& goal = m_goalEffects[line][slot];
    loadEffect(goal, "game_ccb/basket_eff_goal.ccbi", 2, true);
    goal.SetAni("eff", false);
    // This is only a starting place: during play MoveButton carries the goal and combo effects
    // along with their basket.
    if (goal.node) goal.node->setPosition(kHandPos);
    goal.SetVisible(false);

    cScoreFont* font = cScoreFont::create();
    if (font) {
        font->setAnchorPoint(eng::Point(0, 0));
        // Divides the font's own scale rather than replacing it, so whatever size create() gave
        // survives the change to metres.
        font->setScale(font->getScale() / kPtm);
        font->setVisible(false);
        addChild(font, 7);
    }
    m_scoreFonts[line][slot] = font;

    sCCBINode& combo = m_comboEffects[line][slot];
    loadEffect(combo, "game_ccb/basket_eff_combo.ccbi", 8, false);
    if (combo.node) combo.node->setPosition(kComboPos);
    combo.SetVisible(false);
}

void BKGameLayer::buildEffects(int count) {
    for (; m_effectsBuilt < kLines * kSlots && count > 0; ++m_effectsBuilt, --count)
        buildSlotEffects(m_effectsBuilt / kSlots, m_effectsBuilt % kSlots);
    // The per-frame job ends itself here, also when a goal forced the rest to be built early.
    if (m_effectsBuilt >= kLines * kSlots)
        unschedule(static_cast<eng::SEL_SCHEDULE>(&BKGameLayer::buildEffectsStep));
}

void BKGameLayer::buildEffectsStep(float) { buildEffects(kEffectsPerFrame); }

// Puts the board back to the start of a round without building anything again. It relies on
// buildStage having filled both basket arrays, which are used below without a null check.
void BKGameLayer::ResetStage() {
    m_gameState = BK_GAME_STATE_READY;
    m_isSmallBall = false;
    scheduleReadyForGame();
    setScale(kPtm);

    resetScoring();
    m_bgNode.SetAni("bg01_nor", false);
    m_bgNode.SetVisible(true);
    if (g_GameUILayer) g_GameUILayer->setScore(m_score, true);

    m_isSlow = false;
    m_slowTime = 0;
    m_isShot = false;
    m_shotTime = 0;
    m_isRingSound = false;
    m_ringSoundTime = 0;
    // Ball numbers start again from 0 with the round; MakeBall gives each ball the current count
    // as its index.
    m_ballCount = 0;

    if (m_handBall.node) {
        m_handBall.node->setVisible(true);
        m_handBall.node->setPosition(kHandPos);
        m_handBall.node->setScale(1 / kPtm);
    }
    if (m_nextBall.node) m_nextBall.node->setPosition(kReservePos);

    // Stands before the loop because the loop reads m_curPattern and m_linePos, the two things
    // onFeverStateAfter changes.
    setFeverState(0);
    for (int slot = 0; slot < kSlots; ++slot) {
        for (int line = 0; line < kLines; ++line) {
            BKBasket* back = m_baskets[line][slot];
            BKBasket* front = m_basketFronts[line][slot];
            const eng::Point at = startPos(slot, line);
            back->setPosition(at);
            front->setPosition(at);
            back->SetWay(lineWay(line));
            int kind = 0;
            const int n = m_curPattern ? static_cast<int>(m_curPattern->m_linePattern[line].size()) : 0;
            if (n > 0) kind = m_curPattern->m_linePattern[line][static_cast<size_t>(m_linePos[line] % n)];
            // The position runs on unwrapped here. With a row of 3 kinds the four slots read
            // entries 0, 1, 2 and 0 and leave the position at 4, which nextKind wraps to 1, so the
            // row continues without a gap or a repeat.
            ++m_linePos[line];
            showKind(line, slot, kind);
        }
        for (int line = 0; line < kLines; ++line)
            if (m_scoreFonts[line][slot]) m_scoreFonts[line][slot]->setVisible(false);
    }

    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    if (g_GameUILayer) g_GameUILayer->resetStage();
    unscheduleUpdateTimer();
}

// --- the lanes ---

void BKGameLayer::showKind(int line, int slot, int kind) {
    BKBasket* back = m_baskets[line][slot];
    BKBasket* front = m_basketFronts[line][slot];
    back->SetBasketType(kind);
    front->SetBasketType(kind);
    back->SetAni(kind);
    front->SetAni(kind);
}

int BKGameLayer::nextKind(int line) {
    const int n = m_curPattern ? static_cast<int>(m_curPattern->m_linePattern[line].size()) : 0;
    // Without a pattern, or with an empty row, the basket is kind 0 and the position stays put;
    // this also keeps the modulo below from dividing by zero.
    if (n == 0) return 0;
    // A row swapped in by a round extension may be read from a position past its end: it wraps.
    if (m_linePos[line] < 0 || m_linePos[line] >= n) m_linePos[line] = ((m_linePos[line] % n) + n) % n;
    const int kind = m_curPattern->m_linePattern[line][static_cast<size_t>(m_linePos[line])];
    m_linePos[line] = (m_linePos[line] + 1) % n;
    return kind;
}

// The speed is metres per frame, not per second, so a lane's pace follows the number of frames and
// not dt. Without a pattern the lanes stand still.
float BKGameLayer::lineSpeed(int line) const {
    const float s = m_curPattern ? m_curPattern->m_lineSpeed[line] : 0;
    return m_isSlow ? s / 2 : s;
}

// Moves the back half only; MoveButton copies the result to the front half and the effects.
void BKGameLayer::ButtonMove(int slot, int line, int way, const eng::Point& p) {
    const float s = lineSpeed(line);
    m_baskets[line][slot]->setPosition(eng::Point(way == 1 ? p.x + s : p.x - s, p.y));
}

// Moves every basket one step and sends those that have left the screen to the back of their lane.
// Outside the play state nothing moves.
void BKGameLayer::MoveButton() {
    if (m_gameState != BK_GAME_STATE_PLAY) return;
    for (int slot = 0; slot < kSlots; ++slot) {
        for (int line = 0; line < kLines; ++line) {
            BKBasket* back = m_baskets[line][slot];
            ButtonMove(slot, line, back->GetWay(), back->getPosition());
            // The rims are physics bodies apart from the picture and have to be carried along each
            // frame, or balls would bounce where the basket used to be.
            back->UpdateRingPos();
            const eng::Point p = back->getPosition();
            m_basketFronts[line][slot]->setPosition(p);
            if (m_goalEffects[line][slot].node) m_goalEffects[line][slot].node->setPosition(p);
            if (m_comboEffects[line][slot].node)
                m_comboEffects[line][slot].node->setPosition(eng::Point(p.x, p.y - kComboDrop));
        }
        for (int line = 0; line < kLines; ++line) {
            BKBasket* back = m_baskets[line][slot];
            const eng::Point p = back->getPosition();
            const bool right = back->GetWay() == 1;
            if (right ? p.x < kLeaveRight : p.x > kLeaveLeft) continue;
            // The slots form a ring in which slot 0 queues behind slot 3. In a right-moving lane
            // with slot 3 at -2.43 m, slot 0 passes 18.27 m and is put at -2.43 - 6.9 = -9.33 m.
            const BKBasket* before = m_baskets[line][slot == 0 ? kSlots - 1 : slot - 1];
            const float x = before->getPosition().x + (right ? -kPitch : kPitch);
            back->setPosition(eng::Point(x, p.y));
            // The basket comes back as a new one: its state is reset and it takes the lane's next
            // kind. The front half and the effects catch up in position on the next call.
            back->ResetBasketState();
            showKind(line, slot, nextKind(line));
        }
    }
}

// --- the frame step ---

void BKGameLayer::UpdateTimer(float dt) {
    // The step is a fixed 1/60 s whatever dt is, while the timers below count real dt.
    if (m_world) m_world->Step(1.0f / 60, 8, 3);
    UpdateEffSound(dt);
    UpdateRingHit(dt);
    UpdateBallGoalCheck(dt);
    // The goal check can end the round, and then the lanes, timers and clock are left alone.
    if (m_gameState == BK_GAME_STATE_OVER) return;
    UpdateBallDestroy(dt);
    UpdateSlow(dt);
    UpdateShot(dt);
    MoveButton();
    FeverTimeUpdate(dt);
    updateTime(dt);
}

// --- scoring rows ---

int BKGameLayer::hitPoints(const sPatternHit& hit) const {
    const int line = hit.line >= 0 && hit.line < kLines ? hit.line : 0;
    const int slot = hit.slot >= 0 && hit.slot < kSlots ? hit.slot : 0;
    return m_baskets[line][slot] && m_baskets[line][slot]->GetBasketType() == BKBasket::kX2 ? 2 * m_scoreStep
                                                                                             : m_scoreStep;
}

void BKGameLayer::showPoints(const sPatternHit& hit, int points, int mult) {
    const int line = hit.line >= 0 && hit.line < kLines ? hit.line : 0;
    const int slot = hit.slot >= 0 && hit.slot < kSlots ? hit.slot : 0;
    // A goal may come before the frame-by-frame build is done, so the missing pop-ups are made
    // now.
    buildEffects(kLines * kSlots);
    cScoreFont* font = m_scoreFonts[line][slot];
    if (!font) return;
    font->setVisible(true);
    // The pop-up stays where the goal was made; unlike the effects, it does not follow the basket.
    font->setPosition(m_baskets[line][slot]->getPosition());
    showPointsOn(font, points, mult);
}

// A level without a pattern keeps the current one, but the lanes are rewound to the start of their
// rows either way.
void BKGameLayer::onFeverStateAfter(int level) {
    if (const BKPattern* p = m_patternMaker.GetPattern(level)) m_curPattern = p;
    for (int& pos : m_linePos) pos = 0;
}

// Unlike a fever change this does not rewind m_linePos, so the new row is picked up in mid-count
// and nextKind has to wrap.
void BKGameLayer::extendAfter() {
    if (const BKPattern* p = m_patternMaker.GetPattern(3)) m_curPattern = p;
}

void BKGameLayer::onReadyState() {
    if (m_player) m_player->SetAni(BKPlayer::kReady);
}

// --- the small-ball item ---

float BKGameLayer::restScale() const { return m_isSmallBall ? 1 / 34.5f : 1 / kPtm; }

float BKGameLayer::flightScale() const { return m_isSmallBall ? 0.7f / 34.5f : 0.7f / kPtm; }

// Changes the look only if both the frame and the sprite tagged 999 are found; otherwise the ball
// keeps its normal picture.
void BKGameLayer::setBallPicture(eng::Node* ball) {
    if (!ball) return;
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("basket_ball_s.png");
    if (!frame) return;
    if (auto* sprite = dynamic_cast<eng::Sprite*>(ball->getChildByTagByChildren(999))) sprite->setDisplayFrame(frame);
}

// The flag covers balls made from now on. The hand and reserve balls already exist, so they are
// resized and given the new picture here.
void BKGameLayer::useGameItem() {
    m_isSmallBall = true;
    for (sCCBINode* ball : {&m_handBall, &m_nextBall}) {
        if (!ball->node) continue;
        ball->node->setScale(1 / 34.5f);
        setBallPicture(ball->node);
    }
}
