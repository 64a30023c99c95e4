/*
 * Runs a round of the second chain shooter. The first entry picks one of four paths at random,
 * builds the player, obstacles, guide and bubble pool, and resets the stage from the script. Each
 * frame, Update then moves the bullet, the chain and the obstacles, and resolves hits, explosions
 * and bonuses. m_isPlaying gates both touches and that work, while m_roundOver marks a round that
 * time has ended. Bubbles come from m_bubbleMgr and carry its reference, so each one leaving play
 * has to be pushed back.
 */
#include "Classes/games/chain2/ZM2GameLayer.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cPoolFill.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cSetting.h"
#include "Classes/games/chain2/ZM2Bubble.h"
#include "Classes/games/chain2/ZM2Guide.h"
#include "Classes/games/chain2/ZM2Obstacle.h"
#include "Classes/games/chain2/ZM2Player.h"

#include "engine/base/Json.h"
#include "engine/base/JsonRead.h"
#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace jr = eng::jsonread;

int ZM2GameLayer::MapIndex = 0;

namespace {
// The position is the sound's index. calcScore adds the fever level to kSndBurst, so the burst
// sounds must stay next to each other. The array has one slot more than effectCount, for the music
// at the end.
const char* const kSounds[ZM2GameLayer::kSoundCount + 1] = {
    "E_ITEM_BACK_01", "REVERSELINE_02", "BOMBLINE_02", "PAINTLINE_02", "MOLELINE_02", "BUBBLEDASH", "LINEFOREST_01",
    "SPEEDLINE", "E_OBSTACLE_COL", "E_Match_Bomb_04", "E_CANNON", "E_MISS", "good", "Match_08", "Match_FEVER_01",
    "Match_FEVER_01", "Match_FEVER_01", "E_READY", "E_GO", "E_GAMEOVER", "E_LAST_COUNT", "BGM_Match"};

// In the order of the colour types kBlue to kGreen, but counted from 0.
const char* const kPaintFiles[4] = {"game_ccb/line_paint_blue.ccbi", "game_ccb/line_paint_pink.ccbi",
                                    "game_ccb/line_paint_yellow.ccbi", "game_ccb/line_paint_green.ccbi"};

cBoardGameLayer::sBoardGame chainGame() {
    cBoardGameLayer::sBoardGame game;
    game.gameType = ZM2GameLayer::kGameType;
    game.dataFile = "gamedata/zumazunk2.json";
    game.sounds = kSounds;
    game.effectCount = ZM2GameLayer::kSoundCount;
    game.musicVolume = 0.99f;
    game.effectVolume = 0.99f;
    game.touchPriority = 0;
    game.bannerZ = ZM2GameLayer::kZTop;
    game.readyEffect = ZM2GameLayer::kSndReady;
    game.goEffect = ZM2GameLayer::kSndGo;
    game.missEffect = ZM2GameLayer::kSndMiss;
    game.comboPoint = eng::Point(409, 649);
    return game;
}

// At most four integers of an array key into out; other entries keep theirs.
void readFour(const Json::Value& root, const char* key, int out[4]) {
    const Json::Value* list = jr::array(root, key);
    if (!list) return;
    for (Json::ArrayIndex i = 0; i < 4 && i < list->size(); ++i) jr::toI(jr::at(*list, i), out[i]);
}

// Both numbers are read into locals first, so a failure leaves out as it was. [240, 355] gives the
// point (240, 355); [240] alone returns false.
bool pointOf(const Json::Value& v, const char* key, eng::Point& out) {
    const Json::Value* xy = jr::array(v, key);
    int x = 0, y = 0;
    if (!xy || xy->size() < 2 || !jr::toI(jr::at(*xy, 0), x) || !jr::toI(jr::at(*xy, 1), y)) return false;
    out = eng::Point(static_cast<float>(x), static_cast<float>(y));
    return true;
}
} // namespace

// --- construction ---

ZM2GameLayer* ZM2GameLayer::create() {
    auto* layer = new ZM2GameLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

ZM2GameLayer::ZM2GameLayer() : cBoardGameLayer(chainGame()) {}

// Repeats part of onExit for a layer that is deleted without one. What onExit already dropped is
// null or empty by now, and the pool is freed at once here rather than over later frames.
ZM2GameLayer::~ZM2GameLayer() {
    destroyBase();
    m_background.Unload();
    m_bonusScore.Unload();
    m_bubbleMgr.destroyCache(false);
}

bool ZM2GameLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void ZM2GameLayer::onEnter() {
    eng::Layer::onEnter();
    if (m_built) return;
    m_built = true;
    createBanners();
    // The cat bubbles, the specials and the guide's dot, then this game's own pictures.
    addOptSpriteFramesWithFile("game_tps/bubbles.plist");
    addOptSpriteFramesWithFile("game_tps/line.plist");
    addOptSpriteFramesWithFile("game_tps/line2.plist");
    eng::Random::seedFromClock();
    // Must be chosen before resetStage, because the path data is picked by this index. The
    // background's sequences count from 1, so index 2 plays road3.
    MapIndex = static_cast<int>(eng::Random::lrand48() % 4);
    setTouchEnabled(true);
    if (m_background.Load("game_ccb/line2_bg.ccbi", this, nullptr)) {
        addChild(m_background.node, kZBackground);
        char road[16];
        std::snprintf(road, sizeof road, "road%d", MapIndex + 1);
        m_background.SetAni(road, false);
        m_feverBackground = m_background.node->findDescendantByTag(100);
    }
    if (m_bonusScore.Load("game_ccb/sky_bonusscore.ccbi", this, nullptr)) {
        addChild(m_bonusScore.node, kZTop);
        m_bonusScore.SetVisible(false);
        m_bonusLabel = dynamic_cast<eng::LabelBMFont*>(m_bonusScore.node->findDescendantByTag(1000));
    }
    m_player = ZM2Player::create();
    if (m_player) {
        addChild(m_player, kZPlayer);
        m_player->setAnimation(ZM2Player::kIdle);
        m_player->setAnchorPoint(eng::Point(0.5f, 0.5f));
    }
    createCache();
    createSound();
    createBase();
    // Comes last because setMapData skips a player, guide or obstacle that does not exist yet, and
    // its position would be lost.
    resetStage();
}

void ZM2GameLayer::onExit() {
    eng::Layer::onExit();
    setTouchEnabled(false);
    m_background.ReleaseManager();
    m_bonusScore.ReleaseManager();
    destroySound();
    destroyBase();
    destroyCache();
}

void ZM2GameLayer::createBase() {
    for (int i = 0; i < kObstacles; ++i) {
        if (m_obstacles[i]) continue;
        m_obstacles[i] = ZM2Obstacle::create();
        if (!m_obstacles[i]) continue;
        // A reference of the layer's own besides the parent's; destroyBase gives it back.
        m_obstacles[i]->retain();
        addChild(m_obstacles[i], kZObstacle);
    }
    // The paint bursts stay hidden until a paint bubble lands, so they are built one a frame
    // behind the banners rather than in the entry frame; a paint before then builds its own.
    m_paintsBuilt = 0;
    cPoolFill::start(this, [this] { return buildNextPaint(); }, 1);
    if (!m_guide) {
        m_guide = new ZM2Guide();
        m_guide->autorelease();
        addChild(m_guide, kZGuide);
        m_guide->setVisible(false);
    }
}

// Builds one picture per call and returns whether more remain. Colours that a landing paint has
// already built are passed over: with colour 0 present, the first call builds colour 1 and returns
// true, and the call that builds colour 3 returns false.
bool ZM2GameLayer::buildNextPaint() {
    while (m_paintsBuilt < 4 && m_paintEffect[m_paintsBuilt].node) ++m_paintsBuilt;
    if (m_paintsBuilt >= 4) return false;
    buildPaint(m_paintsBuilt++);
    return m_paintsBuilt < 4;
}

void ZM2GameLayer::buildPaint(int colourIndex) {
    sCCBINode& paint = m_paintEffect[colourIndex];
    if (paint.node || m_paintFailed[colourIndex]) return;
    if (!paint.Load(kPaintFiles[colourIndex], this, nullptr)) {
        m_paintFailed[colourIndex] = true;   // looked for once a round, not at every paint
        return;
    }
    paint.SetVisible(false);
    addChild(paint.node, kZPaint);
}

// Can run more than once, since each obstacle pointer is nulled after its release. Clearing the
// failure flags lets the next createBase look for the paint files again.
void ZM2GameLayer::destroyBase() {
    for (ZM2Obstacle*& obstacle : m_obstacles) {
        if (!obstacle) continue;
        obstacle->removeFromParentAndCleanup(true);
        obstacle->release();
        obstacle = nullptr;
    }
    for (sCCBINode& paint : m_paintEffect) paint.Unload();
    for (bool& failed : m_paintFailed) failed = false;
}

void ZM2GameLayer::createCache() {
    // The pool is made over the frames behind the banners (two bubbles a frame) and finished at
    // "go"; a type asked for before it is full makes its bubble then.
    m_bubbleMgr.startCache();
    cPoolFill::start(this, [this] { return m_bubbleMgr.fillOne(); });
}

void ZM2GameLayer::destroyCache() {
    // Brings the bubbles in play back first, as the pool frees only what lies in its own lists.
    pushBubbleToMgr();
    m_bubbleMgr.destroyCache(true);
}

// --- data ---

bool ZM2GameLayer::isUsableScript(const unsigned char* bytes, size_t size) {
    // Stricter than loadGameKeys, which keeps going with whatever it finds. MapIndex may be any of
    // 0 to 3, so one path missing or shorter than two points rejects the whole script. At least
    // one pattern, a positive bullet speed and a minimum group of 1 are needed as well.
    Json::Value root;
    if (!bytes || !eng::parseJson(reinterpret_cast<const char*>(bytes), size, root) || !root.isObject()) return false;
    bool paths[4] = {false, false, false, false};
    if (const Json::Value* maps = jr::array(root, "map"))
        for (Json::ArrayIndex i = 0; i < maps->size(); ++i) {
            const Json::Value& m = jr::at(*maps, i);
            int index = -1;
            if (!jr::getI(m, "index", index) || index < 0 || index > 3) continue;
            // Sets the flag but never clears it: when an index occurs twice, one entry with enough
            // points is enough.
            if (ZM2MapMgr::pointsOf(jr::field(m, "pos")).size() >= 2) paths[index] = true;
        }
    for (bool p : paths)
        if (!p) return false;
    ZM2PatternMgr patterns;
    patterns.LoadPattern(jr::field(root, "bubble"));
    return !patterns.isEmpty() && jr::F(root, "bullet_speed") > 0 && jr::I(root, "explode_min") >= 1;
}

void ZM2GameLayer::loadGameKeys(const Json::Value& root) {
    // A missing or unreadable file leaves every value as it was.
    if (!root.isObject()) return;
    if (const Json::Value* maps = jr::array(root, "map")) {
        bool found = false;
        for (Json::ArrayIndex i = 0; i < maps->size(); ++i) {
            const Json::Value& m = jr::at(*maps, i);
            // The default of -1 never equals a path index, so an entry without one is skipped. If
            // two entries share the index, the later is applied over the earlier.
            if (jr::I(m, "index", -1) != MapIndex) continue;
            setMapData(m);
            found = true;
        }
        if (!found) eng::log("ZM2GameLayer: no path %d in the data file; the bubbles stand still", MapIndex);
    }
    // One round per layer: the table holds this file's patterns only.
    m_patternMgr.clear();
    m_patternMgr.LoadPattern(jr::field(root, "bubble"));
    if (m_patternMgr.isEmpty()) eng::log("ZM2GameLayer: the data file has no bubble pattern");
    m_newbieRules.clear();
    if (const Json::Value* rules = jr::array(root, "newbie"))
        for (Json::ArrayIndex i = 0; i < rules->size(); ++i) {
            const Json::Value& r = jr::at(*rules, i);
            sNEWBIE rule;
            rule.time = jr::I(r, "time");
            rule.score = jr::I(r, "score");
            rule.bonus = jr::I(r, "bonus");
            m_newbieRules.push_back(rule);
        }
    // The arrays keep their present values where the script has no number to give.
    readFour(root, "no_item", m_speedNoItem);
    readFour(root, "use_item", m_speedUseItem);
    m_bulletSpeed = static_cast<float>(jr::D(root, "bullet_speed"));
    m_explodeMin = jr::I(root, "explode_min");
    m_buildDelay = jr::I(root, "build_delay", 60);
}

// A balance row wins over the script's bind_score. With neither, the old value stays.
void ZM2GameLayer::loadGameBalance(const Json::Value& root, const cBalanceTable::sBalanceData* row) {
    if (row) m_bindScore = row->getBonusValue(0);
    else if (root.isObject()) m_bindScore = jr::I(root, "bind_score");
}

// Places everything that depends on the path: the chain's route, the shooter with its guide and
// bonus label, and the obstacles with their groups. A missing position leaves that object where it
// is.
void ZM2GameLayer::setMapData(const Json::Value& m) {
    m_mapMgr.setData(jr::field(m, "pos"));
    if (m_mapMgr.getSegments().empty()) eng::log("ZM2GameLayer: path %d has fewer than two points", MapIndex);
    m_regenMin = jr::I(m, "regen_min", 11);
    m_regenMax = jr::I(m, "regen_max", 25);
    m_startLength = jr::I(m, "start_length", 20);
    eng::Point at;
    if (pointOf(m, "character", at)) {
        if (m_player) m_player->setCharacterPosition(at);
        if (m_guide) {
            m_guide->setStart(at);
            // One unit below the start, so the guide points straight down until the first touch.
            m_guide->setEnd(at - eng::Point(0, 1));
        }
        if (m_bonusScore.node) m_bonusScore.node->setPosition(at - eng::Point(0, 100));
    }
    if (const Json::Value* list = jr::array(m, "obstacle"))
        for (Json::ArrayIndex i = 0; i < list->size() && i < static_cast<Json::ArrayIndex>(kObstacles); ++i) {
            // The entry's place in the list is the obstacle's index, and the group members below
            // refer to that same index.
            ZM2Obstacle* obstacle = m_obstacles[i];
            if (!obstacle) continue;
            const Json::Value& o = jr::at(*list, i);
            if (pointOf(o, "position", at)) obstacle->setPosition(at);
            obstacle->setRotation(jr::F(o, "rotate"));
        }
    for (auto& groups : m_obstacleGroups) groups.clear();
    if (const Json::Value* list = jr::array(m, "obstacle_group"))
        for (Json::ArrayIndex i = 0; i < list->size(); ++i) {
            const Json::Value& g = jr::at(*list, i);
            sOBSTACLE_GROUP group;
            group.fever = jr::I(g, "fever");
            // The script counts fever levels from 1 and m_feverState from 0, so a group of fever 2
            // is filed at index 1, where appearObstacle looks for it during state 1.
            if (group.fever < 1 || group.fever > 3) continue;
            if (const Json::Value* members = jr::array(g, "member"))
                for (Json::ArrayIndex k = 0; k < members->size(); ++k) {
                    int index = -1;
                    // An index outside the obstacle array is dropped, and the rest of the group is
                    // kept.
                    if (jr::toI(jr::at(*members, k), index) && index >= 0 && index < kObstacles) group.member.push_back(index);
                }
            m_obstacleGroups[group.fever - 1].push_back(group);
        }
}

void ZM2GameLayer::setFeverTable(const int mag[4], const int time[4], const int combo[4], int unitStep, int scoreStart) {
    for (int i = 0; i < 4; ++i) m_feverMag[i] = mag[i], m_feverTime[i] = time[i], m_feverCombo[i] = combo[i];
    m_scoreUnitStep = unitStep;
    m_scoreStart = scoreStart;
}

// --- the round ---

void ZM2GameLayer::resetStage() {
    loadScript();
    // The last round's chain and bullet return to the pool before the new round takes bubbles from
    // it.
    pushBubbleToMgr();
    m_nextBulletType = kNoBulletType;
    m_bulletDirection = eng::Point(0, 0);
    m_fastForwardLeft = 0;
    m_isFastForward = false;
    m_isPlaying = false;
    m_roundOver = false;
    m_isEndWarningArmed = true;
    m_level = 0;
    m_obstacleTimers.clear();
    for (sNEWBIE& rule : m_newbieRules) rule.done = false;
    // The unit, a 60 s clock plus the item time, the fever off (which also reshuffles the
    // obstacle groups), the round-start offers.
    resetShell();
    if (m_feverBackground) m_feverBackground->setVisible(false);
    m_hasGameItem = g_Account.getItemEffect(kGameItemEffect) > 0;
    // The stage stands still until ready or setGameStateReady schedules the update again.
    unscheduleUpdate();
}

void ZM2GameLayer::onStartReady() {
    takeRoundItems();
    // A positive start bonus replaces the opening score unit; otherwise the unit set by the reset
    // stays.
    if (m_startBonus > 0) m_scoreUnit = static_cast<unsigned>(m_startBonus);
    readySchedule(0);
}

// Updates begin while m_isPlaying is still false, so Update only runs the fast-forward and rebuild
// steps until start opens play.
void ZM2GameLayer::ready() {
    cBoardGameLayer::ready();
    scheduleUpdate();
}

void ZM2GameLayer::setGameStateReady(float) {
    playBGM();
    scheduleUpdate();
    readyBanner();
}

void ZM2GameLayer::start() {
    // Play never pays for the pool.
    cPoolFill::finish(this);
    setTouchEnabled(true);
    // From here on processPoint accepts touches and Update runs the whole step.
    m_isPlaying = true;
    m_roundOver = false;
}

void ZM2GameLayer::update(float dt) { Update(dt); }

void ZM2GameLayer::Update(float dt) {
    // A long frame is dropped rather than integrated, so the chain never jumps.
    if (dt >= kLongFrame) return;
    frameFastForward();
    if (m_isPlaying) {
        updateTime(dt);
        // Time-up froze the layer in this very step.
        if (m_roundOver) return;
        checkNewbie();
        // Everything moves before anything is tested, so collisions compare positions of the same
        // frame. Explosions are looked for after the hits, since a bullet that has just landed may
        // complete a group.
        frameBullet(dt);
        frameBubble(dt);
        frameObstacle(dt);
        checkCollision();
        checkExplode();
        checkBind();
        frameDetonate();
    }
    checkRebuild();
}

// The round clock goes first, as it can end the round; the fever is then left alone. A fever with
// 0.01 s left and a step of 0.03 s falls to -0.02 and is reset in that same frame.
void ZM2GameLayer::updateTime(float dt) {
    cGameTimer::updateTime(dt);
    if (m_roundOver) return;
    if (m_feverTimeLeft > 0) {
        m_feverTimeLeft -= dt;
        if (m_feverTimeLeft <= 0) resetFever();
    }
}

// Play is switched off before the game-over work starts, so touches are ignored from that moment.
// A call after the round has ended does nothing.
void ZM2GameLayer::onTimeUp(float) {
    if (m_roundOver) return;
    m_isPlaying = false;
    setGameOver(m_score);
}

void ZM2GameLayer::setGameOver(unsigned int score) {
    m_score = score;
    if (m_guide) m_guide->setVisible(false);
    unscheduleUpdate();
    gameOver();
}

void ZM2GameLayer::onGameExtended() {
    // The chain, the loaded bubble, the level, the obstacles and the used help rules stay.
    m_roundOver = false;
    // Play resumes through the same ready banner as a first start, and m_isPlaying stays false
    // until start.
    takeExtendedLevel();
    setGameStateReady(0);
}

void ZM2GameLayer::resetFever() {
    cBoardGameLayer::resetFever();
    if (m_feverBackground) m_feverBackground->setVisible(false);
    if (m_player) m_player->setFeverAnimation(false);
    shuffleObstacleGroups();
}

// Since appearObstacle takes the first unused group, a new order with all marks cleared gives
// random waves without a repeat until the next shuffle.
void ZM2GameLayer::shuffleObstacleGroups() {
    for (auto& groups : m_obstacleGroups) {
        for (sOBSTACLE_GROUP& g : groups) g.used = false;
        eng::randomShuffle(groups);
    }
}

// --- aiming and shooting ---

void ZM2GameLayer::processTouch(eng::Touch* touch) { processTouch(touch, 1); }

void ZM2GameLayer::ccTouchMoved(eng::Touch* touch, eng::Event*) {
    // A finger that was already down when the game paused neither aims nor fires.
    if (eng::Director::getInstance()->isPaused()) return;
    processTouch(touch, 2);
}

void ZM2GameLayer::ccTouchEnded(eng::Touch* touch, eng::Event*) {
    if (eng::Director::getInstance()->isPaused()) return;
    processTouch(touch, 3);
}

void ZM2GameLayer::processTouch(eng::Touch* touch, int phase) {
    if (touch) processPoint(touch->getLocation(), phase);
}

// Phases 1 and 2, press and drag, move the guide's end, turn the player and carry the loaded
// bubble along. Phase 3, the release, fires along the guide as it was last set; the release point
// itself is not used. A bubble in flight is never moved by aiming.
void ZM2GameLayer::processPoint(const eng::Point& at, int phase) {
    if (!m_isPlaying || !m_guide) return;
    if (phase == 1 || phase == 2) {
        m_guide->setVisible(true);
        m_guide->setEnd(at);
        if (m_player) m_player->setAngle(m_guide->getAngle());
        if (m_bullet && !isShooting()) m_bullet->setPosition(getBulletPositionByRecent());
    } else if (phase == 3) {
        m_guide->setVisible(false);
        shootBullet(m_guide->getDirection());
    }
}

// Turns the muzzle's resting point around the guide's start by the aim angle, with the sign
// reversed and degrees made radians: -90 becomes about +1.571, a quarter turn. Without a guide the
// muzzle is returned unturned.
eng::Point ZM2GameLayer::getBulletPositionByRecent() const {
    const eng::Point muzzle = m_player ? m_player->getBulletPosition() : eng::Point(0, 0);
    if (!m_guide) return muzzle;
    return muzzle.rotateByAngle(m_guide->getStart(), -m_guide->getAngle() / 57.3f);
}

// The direction doubles as the flight flag. That is why reloadBullet zeroes it and shootBullet
// refuses a vector of length 0.
bool ZM2GameLayer::isShooting() const { return m_bulletDirection.length() != 0; }

void ZM2GameLayer::shootBullet(const eng::Point& d) {
    if (!m_bullet || isShooting()) return;
    // A release on the shooter itself gives no direction: nothing is fired.
    if (d.length() == 0) return;
    if (m_player) {
        m_player->setAnimation(ZM2Player::kShoot);
        m_player->showEffect();
    }
    // Stored without being normalised, so its length scales the speed in frameBullet. From here
    // until the next reload isShooting is true and a second shot is refused.
    m_bulletDirection = d;
    m_bullet->setPosition(getBulletPositionByRecent());
    playSFX(kSndShot, 1);
}

// With no bullet the frame goes to loading one, and a failed load is tried again next frame. A
// loaded bullet has a zero direction and stays put; in flight, a unit direction at speed 800 and a
// step of 0.02 s moves it 16 units.
void ZM2GameLayer::frameBullet(float dt) {
    if (!m_bullet) {
        reloadBullet();
        return;
    }
    m_bullet->setPosition(m_bullet->getPosition() + m_bulletDirection * (m_bulletSpeed * dt));
}

void ZM2GameLayer::reloadBullet() {
    if (m_bullet) return;
    // A queued type is used once and then cleared; otherwise the colour is drawn from the chain.
    int colour = m_nextBulletType;
    if (colour != kNoBulletType) m_nextBulletType = kNoBulletType;
    else colour = getBulletType();
    m_bullet = getNewBubble(colour);
    m_bulletDirection = eng::Point(0, 0);
    if (!m_bullet) return;
    m_bullet->setPosition(getBulletPositionByRecent());
    m_bullet->setVisible(true);
    m_bullet->setAni("line_default");
}

// Each chain bubble adds its colour once, so the draw is weighted by how common a colour is: with
// two blue and one pink, blue comes up two times in three. Special bubbles do not count.
int ZM2GameLayer::getBulletType() {
    std::vector<int> colours;
    for (const ZM2Bubble* b : m_chainList)
        if (b->isColorBubble()) colours.push_back(b->getType());
    // With no colour in the chain the first three colours only.
    if (colours.empty()) return 1 + static_cast<int>(eng::Random::lrand48() % 3);
    return colours[static_cast<size_t>(eng::Random::lrand48()) % colours.size()];
}

// Swaps a loaded bubble whose colour is not among shownColours. A bullet in flight is left alone,
// a kReturn bubble is kept whatever the chain shows, and an empty chain forces no swap.
void ZM2GameLayer::refreshBulletType() {
    if (!m_bullet || isShooting()) return;
    if (m_bullet->getType() != ZM2Bubble::kReturn && !m_chainList.empty()) {
        const std::vector<int> shown = shownColours();
        if (std::find(shown.begin(), shown.end(), m_bullet->getType()) == shown.end()) {
            // The pool's reference keeps the bubble alive after it leaves its parent, and
            // pushBubble then hands that reference back.
            m_bullet->removeFromParentAndCleanup(true);
            m_bubbleMgr.pushBubble(m_bullet);
            m_bullet = getNewBubble(getBulletType());
            if (!m_bullet) return;
            m_bullet->setPosition(getBulletPositionByRecent());
            m_bullet->setAni("line_stop");
        }
    }
    m_bullet->setVisible(true);
}

// Each check may use up the bullet, so m_bullet is tested again before the next one. The order
// sets the priority: an obstacle is checked before an item or the chain, and leaving the screen
// comes last.
void ZM2GameLayer::checkCollision() {
    if (!m_bullet || !isShooting()) return;
    checkCollision_Obstacle();
    if (m_bullet) checkCollision_Item();
    if (m_bullet) checkCollision_Bubble();
    if (m_bullet) checkCollision_Out();
}

// --- scoring ---

void ZM2GameLayer::calcScore(const BubbleList& list) {
    if (list.empty()) return;
    // Runs before the unit is read, so that this group is scored with whatever unit it leaves.
    useStartBonus();
    ++m_comboCount;
    // Unit and multiplier are fixed for the whole list; the growth and the fever step further down
    // count from the next group on. Three bubbles at unit 100 and multiplier 2 give 600, and a
    // bind score of 500 on one of them makes it 1100.
    const unsigned u = m_scoreUnit;
    const int m = getMagFromFever();
    int64_t points = 0;
    for (ZM2Bubble* b : list) {
        // The label takes an int, so the shown unit is capped at the largest one. The total uses
        // the full unit in 64 bits.
        b->setZunkPoint(static_cast<int>(std::min<unsigned>(u, 0x7fffffff)), m);
        b->Detonate();
        // A bubble that is already bursting stays listed once.
        if (std::find(m_bursting.begin(), m_bursting.end(), b) == m_bursting.end()) m_bursting.push_back(b);
        points += static_cast<int64_t>(u) * m;
        if (b->getBindBonus()) {
            m_bonusScore.SetVisible(true);
            m_bonusScore.SetAni("touch", false);
            if (m_bonusLabel) m_bonusLabel->setString(std::to_string(m_bindScore));
            points += m_bindScore;
        }
    }
    addActPoints(points);
    growScoreUnit();
    showActCombo();
    const int n = stepFeverLevel();
    showFeverGauge(n);
    // Played after the fever step so it follows the new level: with the fever off the state is -1
    // and the index is kSndBurst itself, and level 0 takes the next one.
    playSFX(kSndBurst + m_feverState + 1, 1);
    refreshBulletType();
}

// Clears the obstacles of the level before, then sets two waves, due after 1 and 5 seconds. The
// levels 0, 1 and 2 also add a bomb, a rainbow or a paint bubble, as kBomb + level gives 5, 6 or
// 7. m_level stops rising at 3.
void ZM2GameLayer::onFeverLevelChanged(int level) {
    if (m_feverBackground) m_feverBackground->setVisible(true);
    if (m_player) m_player->setFeverAnimation(true);
    hideObstacle();
    m_obstacleTimers = {1.0f, 5.0f};
    if (level >= 0 && level <= 2) addBubble(ZM2Bubble::kBomb + level);
    if (m_level < 3) ++m_level;
    g_Setting.setHideTutorialWhenNextPlay(kGameType);
}

// --- obstacle waves ---

void ZM2GameLayer::frameObstacle(float dt) {
    // With the fever off neither the wave timers nor the obstacles advance.
    if (m_feverState == -1) return;
    bool wave = false;
    for (float& t : m_obstacleTimers) {
        // Exactly 0 marks a timer that has fired, which is why the countdown is clamped to 0. With
        // steps of 0.4 s a timer of 1.0 goes to 0.6, 0.2 and 0, and fires on the third. Two timers
        // ending together share one sound.
        if (t == 0) continue;
        t = t - dt > 0 ? t - dt : 0;
        if (t == 0) {
            appearObstacle();
            wave = true;
        }
    }
    if (wave) playSFX(kSndObstacleWave, 1);
    for (ZM2Obstacle* o : m_obstacles)
        if (o) o->frame(dt);
}

// Each call shows one whole group of the current level and marks it used. When all are used, no
// obstacle appears until a shuffle clears the marks.
void ZM2GameLayer::appearObstacle() {
    if (m_feverState < 0 || m_feverState > 2) return;
    for (sOBSTACLE_GROUP& g : m_obstacleGroups[m_feverState]) {
        if (g.used) continue;
        g.used = true;
        for (int i : g.member)
            if (i >= 0 && i < kObstacles && m_obstacles[i]) m_obstacles[i]->setAppear();
        return;
    }
}

void ZM2GameLayer::hideObstacle() {
    for (ZM2Obstacle* o : m_obstacles)
        if (o) o->setHide();
}
