/*
 * Sets up a round and runs its frame: it loads the speeds, patterns, bubble pool and effects,
 * feeds bubble stretches in at the path's entry, moves the line, and loads, fires and inserts the
 * bullet. FrameMove drives it and has two modes, ordinary play and a fast-forward that holds the
 * bullet and the match rules still until it has run out. The line vector and the bubbles' own
 * prev, next and bind links describe the same order, so code that adds a bubble has to update
 * both. Bubbles come from the pool through getNewBubble and go back through destroyBubble or
 * pushBubbleToMgr. The shell has to set the map before this layer enters the stage, since the
 * finish distance is read there.
 */
#include "games/chain/ZMGameMain.h"

#include "Classes/GameUI/cPoolFill.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cRoundWatch.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/data/cAccount.h"
#include "games/chain/ZMBubble.h"
#include "games/chain/ZMGameLayer.h"
#include "games/chain/ZMMap.h"
#include "games/chain/ZMObstacle.h"
#include "games/chain/ZMPlayer.h"
#include "games/chain/ZMScript.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

// --- sections: tables, construction, the frame, links, the line, the bullet ---

namespace {
// The position in this table is the id given to playEffect, so entries cannot be reordered freely:
// buildLine asks for 6, which is SPEEDLINE.
const char* const kSounds[20] = {
    "REVERSELINE_02", "BOMBLINE_02",    "PAINTLINE_02",   "MOLELINE_01",    "BUBBLEDASH",
    "LINEFOREST_01",  "SPEEDLINE",      "E_OBSTACLE_COL", "E_Match_Bomb_04", "E_CANNON",
    "E_MISS",         "good",           "Match_08",       "Match_FEVER_01", "Match_FEVER_01",
    "Match_FEVER_01", "E_READY",        "E_GO",           "E_GAMEOVER",     "E_LAST_COUNT"};

// Ordered by colour number less one: colour 1 takes the first file and colour 4 the last, as
// getPaintEffect looks them up.
const char* const kPaintFiles[4] = {"game_ccb/line_paint_blue.ccbi", "game_ccb/line_paint_pink.ccbi",
                                    "game_ccb/line_paint_yellow.ccbi", "game_ccb/line_paint_green.ccbi"};

cGameUILayer* hud() { return g_GameUILayer; }

} // namespace

const char* const* ZMGameMain::soundTable() { return kSounds; }

// --- construction ---

ZMGameMain* ZMGameMain::create() {
    auto* main = new ZMGameMain();
    if (!main->init()) {
        delete main;
        return nullptr;
    }
    main->autorelease();
    return main;
}

ZMGameMain::ZMGameMain() = default;

ZMGameMain::~ZMGameMain() {
    // A layer destroyed without leaving the stage still hands its bubbles back, so the pool's
    // tear-down frees every one of them.
    pushBubbleToMgr();
    for (sCCBINode& paint : m_paint) releaseManager(paint);
    releaseManager(m_leaf);
}

// Clearing the pointer makes a second call harmless. onExit and the destructor both release the
// same managers, and the later pass finds null.
void ZMGameMain::releaseManager(sCCBINode& ccb) {
    if (ccb.animationManager) ccb.animationManager->release();
    ccb.animationManager = nullptr;
}

bool ZMGameMain::init() {
    if (!eng::Layer::init()) return false;
    initObstacle();
    createCache();
    LoadScript();

    m_running = m_over = false;
    m_line.clear();
    m_level = 0;
    m_score = 0;
    if (hud()) hud()->setScore(0, true);
    m_feverCount = 0;
    m_feverMode = -1;
    m_feverTime = 0;
    // Read once per round; it selects which of the two speed tables getChainSpeed uses.
    m_gameItem = g_Account.getItemEffect(kGameItemEffect) != 0;
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));

    m_inFlight = false;
    m_fastForward = false;
    m_fastRemaining = 0;
    m_pendingColour = 0;
    m_recentAngle = 0;
    m_bgManager = nullptr;
    m_obstacleTimers.clear();

    for (int i = 0; i < 4; ++i) {
        loadEffect(kPaintFiles[i], m_paint[i]);
        if (m_paint[i].node) m_paint[i].node->setPosition(eng::Point(-100, -100));
    }
    loadEffect("game_ccb/line_leaf.ccbi", m_leaf);

    // Left to the scheduler because create has not returned yet: the shell, map and player can
    // only be set on this object afterwards, and onStartReady needs the shell to show the ready
    // display.
    scheduleOnce(static_cast<eng::SEL_SCHEDULE>(&ZMGameMain::readyforgameOnce), 0);
    return true;
}

// The node is held as a child of this layer, while the animation manager is kept in the struct and
// given up through releaseManager. When loading fails the node stays null, so users of an effect
// have to check it.
void ZMGameMain::loadEffect(const char* file, sCCBINode& out) {
    out.node = g_CCBIDataManager.loadbyCache(file, this, &out.animationManager);
    if (!out.node) return;
    out.node->setVisible(false);
    addChild(out.node, 2);
}

void ZMGameMain::readyforgameOnce(float dt) { readyforgame(dt); }

// Speeds fall back to zero first, so a missing script or table leaves the chain without any push
// of its own. The shared pointer is held to the end because the values below are references into
// that document.
void ZMGameMain::LoadScript() {
    m_speeds = Speeds();
    const std::shared_ptr<const Json::Value> doc = zm::scriptOf();
    if (!doc || !doc->isObject()) return;
    const Json::Value& script = *doc;
    static const char* const kKeys[4] = {"normal_speed", "fever_speed", "super_speed", "hyper_speed"};
    const Json::Value& noItem = jr::field(script, "no_item");
    const Json::Value& useItem = jr::field(script, "use_item");
    for (int i = 0; i < 4; ++i) {
        if (noItem.isObject()) m_speeds.noItem[i] = zm::floatOf(jr::field(noItem, kKeys[i]));
        if (useItem.isObject()) m_speeds.useItem[i] = zm::floatOf(jr::field(useItem, kKeys[i]));
    }
    if (jr::field(script, "keepspeed").isBool()) m_speeds.keepSpeed = jr::boolOf(jr::field(script, "keepspeed"));
}

void ZMGameMain::onEnter() {
    eng::Layer::onEnter();
    // Without a map the finish stays at 0, and updateBubble would then take any bubble at distance
    // 0 or more as having arrived.
    if (m_map) m_finish = m_map->getFinishDistance();
}

void ZMGameMain::onExit() {
    // Actions stop before the bubbles are handed back and the pool is torn down, so none runs on a
    // bubble that is gone.
    stopAllActions();
    destroyCache();
    for (sCCBINode& paint : m_paint) {
        if (paint.node) paint.node->removeFromParentAndCleanup(true);
        paint.node = nullptr;
        releaseManager(paint);
    }
    if (m_leaf.node) m_leaf.node->removeFromParentAndCleanup(true);
    m_leaf.node = nullptr;
    releaseManager(m_leaf);
    eng::Layer::onExit();
}

void ZMGameMain::onStartReady() {
    initGameTimer(kRoundTime, static_cast<float>(g_Account.getExtendTime()));
    const int startZunk = g_Account.getStartZunk();
    // A positive start count is lowered by one, so 3 becomes 2; zero stays zero.
    m_zunkCount = startZunk > 0 ? startZunk - 1 : startZunk;
    m_shields = g_Account.getShieldCount();
    if (m_shell) m_shell->ready();
}

bool ZMGameMain::ccTouchBegan(eng::Touch*, eng::Event*) { return m_running && !m_over; }

void ZMGameMain::playEffect(int id, int flag) {
    if (m_shell) m_shell->PlaySFX(id, flag);
}

eng::Node* ZMGameMain::getPaintEffect(int colour) const {
    return ZMBubble::isColour(colour) ? m_paint[colour - 1].node : nullptr;
}

// --- the frame ---

void ZMGameMain::FrameMove(float dt) {
    if (m_over) return;
    // While the round is extended and not running, a pending fast-forward is the one thing that
    // moves; the clock, bullet and obstacles wait.
    if (isGameExtended() && !m_running) {
        if (!m_fastForward) return;
        frameFastForward();
    }
    updateTime(dt);
    if (m_fastForward) {
        frameFastForward();
    } else {
        // The bullet and the line move first, so the collision check compares positions of the
        // same frame.
        updateBullet(dt);
        updateBubble(dt);
        checkCollision();
        checkExplode();
        checkBind();
        frameDetonate();
    }
    frameAppear(dt);
    for (ZMObstacle* obstacle : m_obstacles)
        if (obstacle) obstacle->frame(dt);
    // Comes last so that a line emptied by this frame's bursts is refilled before the next one.
    rebuildLine();
}

float ZMGameMain::getChainSpeed() const {
    const float* set = m_gameItem ? m_speeds.useItem : m_speeds.noItem;
    // Fever mode -1 gives entry 0 and mode 2 gives entry 3. With keepSpeed the level is the index
    // instead, and the clamp holds level 5 at entry 3.
    int index = m_speeds.keepSpeed ? m_level : m_feverMode + 1;
    index = std::max(0, std::min(3, index));
    return set[index];
}

eng::Point ZMGameMain::pathPosition(float distance) const {
    return m_map ? m_map->getPositionFromDistance(distance) : eng::Point(0, 0);
}

void ZMGameMain::placeOnPath(ZMBubble* bubble) const { bubble->setPosition(pathPosition(bubble->getDistance())); }

void ZMGameMain::updateBubble(float dt) {
    if (m_line.empty()) return;
    const float step = getChainSpeed() * dt;
    // Follows the bind links from the tail, so the push ends at the first gap; bubbles beyond it
    // move by their stored pushes alone.
    for (ZMBubble* b = m_line.front(); b; b = b->getBindNext()) b->moveBasic(step);
    for (ZMBubble* b : m_line) {
        b->moveStore();
        const eng::Point target = pathPosition(b->getDistance());
        // A bubble just shot in slides to its place by 10 points a frame instead of jumping: 25
        // points from a still target, it moves 10, 10 and then snaps. The snap below 10 also keeps
        // the division away from a zero length.
        if (b->getStacking()) {
            const eng::Point gap = target - b->getPosition();
            const float len = gap.length();
            if (len < kStackSlide) {
                b->setPosition(target);
                b->setStacking(false);
            } else {
                b->setPosition(b->getPosition() + gap * (kStackSlide / len));
            }
        } else {
            b->setPosition(target);
        }
        // Reaching the finish does not end the round here: the whole line is sent back 1800
        // points, which is 90 frames of 20. Leaving the loop early is fine because the rewind
        // places every bubble again.
        if (m_finish <= b->getDistance()) {
            setFastForward(kFinishRewind);
            resetCombo();
            break;
        }
    }
}

// The sign is the direction, positive toward the finish. A new amount replaces whatever was still
// left to run.
void ZMGameMain::setFastForward(float amount) {
    m_fastForward = true;
    m_fastRemaining = amount;
}

// Moves by a fixed step per call, not by time. 25 bubbles' worth is 1050 points: 52 calls of 20,
// then one of 10 that also clears the flag.
void ZMGameMain::frameFastForward() {
    if (m_line.empty()) return;
    const bool backward = m_fastRemaining < 0;
    const float left = std::fabs(m_fastRemaining);
    float step = backward ? -kFastStep : kFastStep;
    if (left < kFastStep) {
        step = m_fastRemaining;
        m_fastRemaining = 0;
        m_fastForward = false;
    } else {
        m_fastRemaining -= step;
    }
    // A rewind carries every bubble by the same step, so gaps keep their width and no links
    // change.
    if (backward) {
        for (ZMBubble* b : m_line) {
            b->moveBasic(step);
            placeOnPath(b);
        }
        return;
    }
    ZMBubble* last = nullptr;
    for (ZMBubble* b = m_line.front(); b; b = b->getBindNext()) {
        b->moveBasic(step);
        placeOnPath(b);
        last = b;
    }
    // Going forward, only the group bound to the tail moves, so it can run into the bubble across
    // the gap. Once that one is closer than 42 points the two are bound, and the group it heads is
    // pushed on to exact spacing, each bubble measured from the one before it.
    ZMBubble* after = last ? last->getNext() : nullptr;
    if (after && after->getDistance() < last->getDistance() + kSpacing) {
        bindBubble(last, after);
        // The same mark insertBullet gives a shot bubble: two equal colours meeting here count as
        // a fresh contact.
        if (after->getType() == last->getType() && ZMBubble::isColour(after->getType())) after->setExplodable(true);
        for (ZMBubble* b = after; b; b = b->getBindNext()) {
            b->setDistance(b->getPrev()->getDistance() + kSpacing);
            placeOnPath(b);
        }
    }
}

// --- links ---

void ZMGameMain::bindBubble(ZMBubble* a, ZMBubble* b) {
    // Here a is the tail side and b the head side. A null on one side makes the other bubble an
    // end of the line by clearing its links in that direction.
    if (!a && !b) return;
    if (!b) {
        a->setNext(nullptr);
        a->setBindNext(nullptr);
    } else if (!a) {
        b->setPrev(nullptr);
        b->setBindPrev(nullptr);
    } else {
        a->setNext(b);
        a->setBindNext(b);
        b->setPrev(a);
        b->setBindPrev(a);
    }
}

// Makes the two neighbours and keeps the state of the spot between them: touching if either was
// bound on that side, a gap otherwise. The test has to come before the links are overwritten.
void ZMGameMain::bindBubbleIfbind(ZMBubble* a, ZMBubble* b) {
    if (!a || !b) {
        bindBubble(a, b);
        return;
    }
    const bool bound = a->getBindNext() != nullptr || b->getBindPrev() != nullptr;
    a->setNext(b);
    b->setPrev(a);
    a->setBindNext(bound ? b : nullptr);
    b->setBindPrev(bound ? a : nullptr);
}

// Neighbours with a gap between them: order is recorded, but a push along the bind links does not
// cross.
void ZMGameMain::bindBubbleUnbind(ZMBubble* a, ZMBubble* b) {
    if (!a || !b) {
        bindBubble(a, b);
        return;
    }
    a->setNext(b);
    b->setPrev(a);
    a->setBindNext(nullptr);
    b->setBindPrev(nullptr);
}

// The outer link goes first. hit's old prev is read there, and its bind link still tells whether
// it touched hit; the second call overwrites hit's side.
void ZMGameMain::pushPrev(ZMBubble* hit, ZMBubble* added) {
    bindBubbleIfbind(hit->getPrev(), added);
    bindBubble(added, hit);
}

// Mirror of pushPrev: the old next has to be read before hit is linked to the new bubble.
void ZMGameMain::pushNext(ZMBubble* hit, ZMBubble* added) {
    bindBubbleIfbind(added, hit->getNext());
    bindBubble(hit, added);
}

// --- the line ---

ZMBubble* ZMGameMain::getNewBubble(int type) {
    ZMBubble* bubble = m_pool.popBubble(type);
    if (!bubble) {
        bubble = ZMBubble::create();
        if (!bubble) return nullptr;
        bubble->setType(type);
        // This extra reference keeps the bubble alive when it is taken off the layer and put in
        // the pool.
        bubble->retain();
    }
    bubble->stopAllActions();
    bubble->reset();
    addChild(bubble, 1);
    return bubble;
}

// Takes the bubble out of the vector only; its neighbours' prev, next and bind links stay as they
// were.
void ZMGameMain::removeFromLine(ZMBubble* bubble) {
    auto it = std::find(m_line.begin(), m_line.end(), bubble);
    if (it != m_line.end()) m_line.erase(it);
}

void ZMGameMain::destroyBubble(ZMBubble* bubble) {
    if (!bubble) return;
    if (bubble->getParent() == this) removeChild(bubble, true);
    m_pool.pushBubble(bubble);
    // A pooled bubble must stay in no list, whoever hands it back.
    removeBubbleFromList(bubble);
}

void ZMGameMain::removeBubbleFromList(ZMBubble* bubble) {
    removeFromLine(bubble);
    auto it = std::find(m_specials.begin(), m_specials.end(), bubble);
    if (it != m_specials.end()) m_specials.erase(it);
}

void ZMGameMain::createCache() {
    m_patterns.LoadPattern();
    // The bubbles are made over the ready screen's frames; the round's start makes the rest.
    m_pool.startCache();
    cPoolFill::start(this, [this] { return m_pool.fillOne(); });
}

void ZMGameMain::pushBubbleToMgr() {
    // Every bubble child goes back, exploding ones too: a bubble that is in no list while its
    // explosion plays would otherwise never return and never be freed.
    std::vector<ZMBubble*> bubbles;
    // Collected first and removed afterwards, because removeChild changes the very list this loop
    // walks.
    for (eng::Node* child : getChildren())
        if (auto* bubble = dynamic_cast<ZMBubble*>(child)) bubbles.push_back(bubble);
    for (ZMBubble* bubble : bubbles) {
        removeChild(bubble, true);
        m_pool.pushBubble(bubble);
    }
    m_bullet = nullptr;
    m_line.clear();
    m_detonations.clear();
    m_specials.clear();
}

void ZMGameMain::destroyCache() {
    pushBubbleToMgr();
    m_pool.destroyCache(true);
}

void ZMGameMain::insertFront(ZMBubble* bubble) { m_line.insert(m_line.begin(), bubble); }

// If the given bubble is not in the line, the new one lands at the head end.
void ZMGameMain::insertBefore(ZMBubble* at, ZMBubble* bubble) {
    auto it = std::find(m_line.begin(), m_line.end(), at);
    m_line.insert(it, bubble);
}

void ZMGameMain::insertAfter(ZMBubble* at, ZMBubble* bubble) {
    auto it = std::find(m_line.begin(), m_line.end(), at);
    // The end check avoids stepping past the end when the given bubble is not found.
    m_line.insert(it == m_line.end() ? it : it + 1, bubble);
}

// Adds one pattern of the current level at the tail, growing backward from the entry. With the
// front at 100 the new bubbles stand at 58, 16, -26; with an empty line they start at 0, then -42.
// The count does not limit how many are made, it only sets how far the fast-forward runs.
void ZMGameMain::buildLine(int, bool fastForward, int count) {
    const sZMPatternData& pattern = m_patterns.GetPattern(m_level);
    ZMBubble* before = m_line.empty() ? nullptr : m_line.front();
    const float base = before ? before->getDistance() - kSpacing : 0.0f;
    int placed = 0;
    for (int type : pattern.types) {
        // A skipped entry does not raise placed, so it leaves no hole in the spacing.
        if (type < ZMBubble::kFirstType || type > ZMBubble::kLastType) continue;   // no such kind
        ZMBubble* bubble = getNewBubble(type);
        if (!bubble) continue;
        // The new stretch is bound to the old front, so from now on the chain speed pushes both as
        // one group.
        bindBubble(bubble, before);
        bubble->setDistance(base - kSpacing * placed);
        placeOnPath(bubble);
        bubble->setActive(true);
        insertFront(bubble);
        before = bubble;
        ++placed;
    }
    if (!m_line.empty()) {
        m_line.front()->setPrev(nullptr);
        m_line.front()->setBindPrev(nullptr);
    }
    if (fastForward) {
        setFastForward(count * kSpacing);
        playEffect(6, 1);
    }
    // The line has changed, so the bullet being held is checked against the colours now in view.
    refreshBulletType();
}

void ZMGameMain::rebuildLine() {
    if (m_line.empty()) buildLine(2, true, 25);
    // A refill of an empty line normally ends here, since it has just started a fast-forward. The
    // check for empty also guards the front and back reads below.
    if (m_fastForward || m_line.empty()) return;
    int shown = 0;
    for (ZMBubble* b : m_line)
        if (b->isShow()) ++shown;
    // With few bubbles in view, or a head that has not got past 530, a stretch is rushed in: 9
    // shown gives 16 places, or 672 points. Otherwise a stretch is added quietly once the tail
    // passes -200, so the supply behind the entry does not run dry.
    if (shown <= 9 || m_line.back()->getDistance() < 530) buildLine(2, true, 25 - shown);
    else if (m_line.front()->getDistance() > -200) buildLine(1, false, 25);
}

void ZMGameMain::addBubble(int type) {
    if (m_line.empty()) return;
    // Puts a pattern between two specials so they do not enter side by side. The front is read
    // after this because buildLine changes it.
    if (ZMBubble::isSpecial(m_line.front()->getType())) buildLine(1, false, 25);
    ZMBubble* front = m_line.front();
    ZMBubble* bubble = getNewBubble(type);
    if (!bubble) return;
    bindBubble(bubble, front);
    bubble->setDistance(front->getDistance() - kSpacing);
    placeOnPath(bubble);
    bubble->setActive(true);
    insertFront(bubble);
    m_specials.push_back(bubble);
}

// --- the bullet ---

eng::Point ZMGameMain::getBulletPositionByAngle(float angle) const {
    eng::Point c;
    if (m_player) {
        c = m_player->getCharacterPosition();
    } else {
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        c = eng::Point(win.width / 2 + 20, ZMPlayer::kCharacterY);
    }
    // Degrees to radians, with the turn reversed. Angle 0 puts the bullet 35 points straight below
    // the pivot, and angle 90 puts it about 35 to the left.
    const double t = -static_cast<double>(angle) / 57.3;
    return eng::Point(c.x + static_cast<float>(kBulletDrop * std::sin(t)), c.y - static_cast<float>(kBulletDrop * std::cos(t)));
}

void ZMGameMain::setBulletPositionByAngle(float angle) {
    // Remembered even with no bullet or one in flight, so the next bullet appears where the
    // character is aiming.
    m_recentAngle = angle;
    if (m_bullet && !m_inFlight) m_bullet->setPosition(getBulletPositionByAngle(angle));
}

// The direction's length scales the speed, so a unit vector gives 1200 points per second. Once in
// flight, the bullet no longer follows the character's angle.
void ZMGameMain::shootBullet(const eng::Point& direction) {
    if (!m_bullet) return;
    m_direction = direction;
    m_loaded = false;
    m_inFlight = true;
    m_bullet->stopAllActions();
    m_bullet->setPosition(getBulletPositionByRecent());
}

int ZMGameMain::getBulletType() {
    if (m_line.empty()) return RandomIntRange(1, 4);
    int colours = 0;
    for (ZMBubble* b : m_line)
        if (ZMBubble::isColour(b->getType())) ++colours;
    // A line of specials alone has no colour to weigh: any colour will do.
    if (colours == 0) return RandomIntRange(1, 4);
    // Picking a bubble rather than a colour weighs colours by how often they occur. For a line of
    // 1, 1, 1, 2 the picks 0 to 2 give colour 1 and pick 3 gives colour 2.
    int pick = RandomIntRange(0, colours - 1);
    for (ZMBubble* b : m_line) {
        if (!ZMBubble::isColour(b->getType())) continue;
        if (pick-- == 0) return b->getType();
    }
    return 1;
}

void ZMGameMain::readyBullet() {
    const int type = m_pendingColour != 0 ? m_pendingColour : getBulletType();
    // A pending colour serves for one bullet only.
    m_pendingColour = 0;
    m_bullet = getNewBubble(type);
    if (!m_bullet) return;
    m_bullet->setPosition(getBulletPositionByRecent());
    reorderChild(m_bullet, 1);
    m_bullet->setVisible(true);
    m_bullet->setAni("line_default");
    m_loaded = true;
    // updateBullet adds the direction every frame, so one left from the last shot would carry the
    // new bullet away at once.
    m_direction = eng::Point(0, 0);
}

// Swaps the held bullet only when no shown bubble shares its type, so the player is not left with
// a colour that matches nothing in view. A bullet in flight is left alone.
void ZMGameMain::refreshBulletType() {
    if (!m_bullet || m_inFlight || m_line.empty()) return;
    const int held = m_bullet->getType();
    const bool inSight = std::any_of(m_line.begin(), m_line.end(),
                                     [held](const ZMBubble* b) { return b->isShow() && b->getType() == held; });
    if (!inSight) {
        destroyBubble(m_bullet);
        m_bullet = getNewBubble(getBulletType());
        // With m_bullet null and nothing in flight, updateBullet tries again through readyBullet.
        if (!m_bullet) return;
        m_bullet->setPosition(getBulletPositionByRecent());
        reorderChild(m_bullet, 1);
        m_bullet->setAni("line_stop");
    }
    m_bullet->setVisible(true);
    m_loaded = true;
}

// A held bullet has a zero direction and stays put; a fired one covers 20 points in a sixtieth of
// a second. A new one is made only after the last shot has ended and while there is a line to
// shoot at.
void ZMGameMain::updateBullet(float dt) {
    if (m_bullet) m_bullet->setPosition(m_bullet->getPosition() + m_direction * (kBulletSpeed * dt));
    if (!m_bullet && !m_inFlight && !m_line.empty()) readyBullet();
}

void ZMGameMain::insertBullet(ZMBubble* hit) {
    ZMBubble* b = m_bullet;
    const float d = hit->getDistance();
    const eng::Point p = b->getPosition();
    // Compares the bullet with the path one point either side of the hit bubble, which tells the
    // side even where the path bends.
    const bool behind = p.distance(pathPosition(d - 1)) < p.distance(pathPosition(d + 1));
    b->reset();
    b->setActive(true);
    b->setStacking(true);
    b->setPosition(p);
    b->setExplodable(true);
    b->setAni("line_elasticity");
    // With hit at 500, a bullet from behind takes 500 and hit is pushed toward 542; one from ahead
    // takes 542 and hit stays.
    if (behind) {
        b->setDistance(d);
        pushPrev(hit, b);
        insertBefore(hit, b);
    } else {
        b->setDistance(d + kSpacing);
        pushNext(hit, b);
        insertAfter(hit, b);
    }
    // Makes room through the stored pushes, paid out over frames. Only bubbles bound ahead of the
    // new one get it, so those past a gap stay where they are.
    for (ZMBubble* x = b->getBindNext(); x; x = x->getBindNext()) x->addDistanceStore(kSpacing);
    m_bullet = nullptr;
    m_inFlight = false;
    // A shot that joins the line reached the board, whether or not it bursts anything.
    cRoundWatch::hit();
}

// Only forgets the shot so that updateBullet can ready another; the bubble itself is neither
// removed nor returned to the pool here.
void ZMGameMain::endShot() {
    m_bullet = nullptr;
    m_inFlight = false;
}
