// The path-chain shooter's rules: what a shot hits, matches, gaps, the explosions' score,
// fever, obstacles, misses and the clock.
#include "games/chain/ZMGameMain.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/core/VUMPUtil.h"
#include "Classes/data/cSetting.h"
#include "games/chain/ZMBubble.h"
#include "games/chain/ZMChainPlace.h"
#include "games/chain/ZMGameLayer.h"
#include "games/chain/ZMObstacle.h"
#include "games/chain/ZMPlayer.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/director/Director.h"

#include <algorithm>

namespace {

// A tag is the lowest fever mode in which the obstacle at that place may rise; AppearObstacle
// compares it with the mode in force.
struct ObstaclePlace {
    float x, y, rotation;
    int tag;
};

// The heights are taken before the 54 point drop that obstaclePosition applies. Two places share
// each tag, so modes 0, 1 and 2 have two, four and six candidates.
const ObstaclePlace kObstaclePlaces[ZMGameMain::kObstacles] = {
    {53, 439, -90, 0}, {128, 211, -135, 0}, {316, 171, 160, 1},
    {423, 317, 100, 1}, {386, 515, 45, 2},  {168, 553, -45, 2},
};

// Indexed by fever mode + 1.
const float kFeverTime[4] = {10, 10, 10, 8};
// Indexed by the mode itself, without the + 1 of kFeverTime: it is read only when a fever rises,
// and then the mode is at least 0.
const int kFeverSpecial[3] = {ZMBubble::kBomb, ZMBubble::kRainbow, ZMBubble::kPaint};

enum eEffect {
    kEffReverse = 0,
    kEffBomb = 1,
    kEffPaint = 2,
    kEffObstacleWave = 3,
    kEffDash = 4,
    kEffLost = 5,
    kEffObstacleHit = 7,
    kEffRainbow = 8,
    kEffMiss = 10,
    kEffExplode = 12,   // 12 to 15 by fever mode -1 to 2
};

cGameUILayer* hud() { return g_GameUILayer; }

eng::Point centre() {
    const eng::Size w = eng::Director::getInstance()->getWinSize();
    return eng::Point(w.width / 2, w.height / 2);
}

// A distance equal to the radius does not count as a hit.
bool near(const eng::Node* node, const eng::Point& p, float radius) { return node->getPosition().distance(p) < radius; }

} // namespace

// The first place, for example, ends up at (53, 385). An index outside the table gives (0, 0)
// instead of reading past it.
eng::Point ZMGameMain::obstaclePosition(int i) {
    if (i < 0 || i >= kObstacles) return eng::Point(0, 0);
    return eng::Point(kObstaclePlaces[i].x, kObstaclePlaces[i].y - 54.0f);
}

// --- shots ---

void ZMGameMain::checkCollision() {
    // The tests below run in order of priority: obstacles, special bubbles, the line, then the
    // window's edge. Each hit returns at once, so a shot has one outcome even when it touches
    // several things.
    if (!m_bullet || !m_inFlight) return;
    const eng::Point p = m_bullet->getPosition();

    for (ZMObstacle* obstacle : m_obstacleOrder) {
        if (!obstacle->getValid() || !near(obstacle, p, kHitRadius)) continue;
        // A blocked shot counts as a miss, so it costs a shield or the combo.
        resetCombo();
        obstacle->setDisappear();
        destroyBubble(m_bullet);
        endShot();
        playEffect(kEffObstacleHit, 1);
        return;
    }

    for (ZMBubble* special : m_specials) {
        if (!special->isShow() || !near(special, p, kSpecialHitRadius)) continue;
        const int colour = m_bullet->getType();
        switch (special->getType()) {
        case ZMBubble::kBomb:
            playEffect(kEffBomb, 1);
            explodeNear(special, 2);
            break;
        case ZMBubble::kRainbow:
            playEffect(kEffRainbow, 1);
            // The rainbow is marked by hand because explodeType only reaches bubbles of the chosen
            // colour, which the rainbow's own type is not.
            special->setForcedExplode(true);
            explodeType(rainbowColour());
            break;
        case ZMBubble::kPaint:
            playEffect(kEffPaint, 1);
            if (ZMBubble::isColour(colour)) {
                // Colours start at 1 and the effects at 0. The effect also takes its position
                // before paintNear, which may replace and destroy the special bubble.
                sCCBINode& effect = m_paint[colour - 1];
                if (effect.node) {
                    effect.node->setPosition(special->getPosition());
                    effect.node->setVisible(true);
                }
                if (effect.animationManager) effect.animationManager->runAnimationsForSequenceIdTweenDuration(0, 0);
                paintNear(special, 3, colour);
                m_pendingColour = colour;
            }
            break;
        default:
            break;
        }
        destroyBubble(m_bullet);
        endShot();
        // The paint bubble has been handed back already; a bomb stays in the line to explode.
        auto it = std::find(m_specials.begin(), m_specials.end(), special);
        if (it != m_specials.end()) m_specials.erase(it);
        // Leaving here is required as well as quick: the erase above invalidates the iterator of
        // the loop over m_specials.
        return;
    }

    for (ZMBubble* b : m_line) {
        if (!b->isShow() || !near(b, p, kHitRadius)) continue;
        insertBullet(b);
        return;
    }

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    if (p.x < 0 || p.x > win.width || p.y < 0 || p.y > win.height) {
        if (m_leaf.node) {
            // The leaf is held to the window's edge where the shot left. Past the top it goes to
            // kLeafTop instead of the window's height.
            const float x = std::max(0.0f, std::min(win.width, p.x));
            const float y = p.y < 0 ? 0.0f : (p.y > win.height ? kLeafTop : p.y);
            m_leaf.node->setPosition(eng::Point(x, y));
            m_leaf.node->setVisible(true);
        }
        m_leaf.SetAni("line_leaf", false);
        resetCombo();
        destroyBubble(m_bullet);
        endShot();
        playEffect(kEffLost, 1);
    }
}

// --- special bubbles ---

void ZMGameMain::explodeNear(ZMBubble* bubble, int count) {
    // Only marks the bubbles; checkExplode gathers them later. The walk follows bind links, so a
    // gap in the line stops the blast. With a count of 2 at most five bubbles go: the centre and
    // two on either side.
    bubble->setForcedExplode(true);
    ZMBubble* b = bubble->getBindPrev();
    for (int i = 0; b && i < count; ++i, b = b->getBindPrev()) b->setForcedExplode(true);
    b = bubble->getBindNext();
    for (int i = 0; b && i < count; ++i, b = b->getBindNext()) b->setForcedExplode(true);
}

// Searches the whole line, across gaps. A bubble that is already forced is passed over and so does
// not get the rainbow mark.
void ZMGameMain::explodeType(int colour) {
    for (ZMBubble* b : m_line) {
        if (!b->isShow() || b->getType() != colour || b->getForcedExplode()) continue;
        b->setRainbowExplode(true);
        b->setForcedExplode(true);
    }
}

// Picks the most frequent colour among the shown bubbles. Slot 0 stays unused so that colours
// index directly. The strict comparison gives a tie to the lower colour: counts of 3, 5, 5 and 0
// yield colour 2. A line without colours yields 1.
int ZMGameMain::rainbowColour() const {
    int counts[5] = {0, 0, 0, 0, 0};
    for (const ZMBubble* b : m_line)
        if (b->isShow() && ZMBubble::isColour(b->getType())) ++counts[b->getType()];
    int best = 1;
    for (int c = 2; c <= 4; ++c)
        if (counts[c] > counts[best]) best = c;
    return best;
}

// Swaps one bubble for another at the same place in the chain. The old one must stay in the list
// until the new one is in, since it marks the insertion point, and it is destroyed only once no
// neighbour links to it.
void ZMGameMain::replaceBubble(ZMBubble* old, ZMBubble* fresh) {
    ZMBubble* prev = old->getPrev();
    ZMBubble* next = old->getNext();
    takeOverChainPlace(old, fresh);
    // Left apart from the second shooter: a neighbour's bind link moves only where it led here.
    if (prev) {
        prev->setNext(fresh);
        if (prev->getBindNext() == old) prev->setBindNext(fresh);
    }
    if (next) {
        next->setPrev(fresh);
        if (next->getBindPrev() == old) next->setBindPrev(fresh);
    }
    insertBefore(old, fresh);
    removeBubbleFromList(old);
    destroyBubble(old);
}

// Recolours by replacing bubbles, not by changing their type. The first loop includes the centre,
// the second does not, so a count of 3 covers up to seven bubbles. Where no new bubble can be had,
// the old one stays.
void ZMGameMain::paintNear(ZMBubble* centre, int count, int colour) {
    // Read before the first loop, which may destroy the centre and its links with it; each
    // neighbour below is saved ahead of its replacement for the same reason.
    ZMBubble* ahead = centre->getBindNext();
    ZMBubble* b = centre;
    for (int i = 0; b && i <= count; ++i) {
        ZMBubble* prev = b->getBindPrev();
        if (ZMBubble* fresh = getNewBubble(colour)) replaceBubble(b, fresh);
        b = prev;
    }
    b = ahead;
    for (int i = 0; b && i < count; ++i) {
        ZMBubble* next = b->getBindNext();
        if (ZMBubble* fresh = getNewBubble(colour)) replaceBubble(b, fresh);
        b = next;
    }
}

// --- matches and gaps ---

void ZMGameMain::searchTypeBindPrev(std::vector<ZMBubble*>& group, ZMBubble* bubble) const {
    // Collects the unbroken run of one type behind the bubble, which is not added itself. A gap,
    // another type or a hidden bubble ends the run.
    for (ZMBubble* b = bubble->getBindPrev(); b && b->getType() == bubble->getType() && b->isShow(); b = b->getBindPrev())
        group.push_back(b);
}

void ZMGameMain::searchTypeBindNext(std::vector<ZMBubble*>& group, ZMBubble* bubble) const {
    for (ZMBubble* b = bubble->getBindNext(); b && b->getType() == bubble->getType(); b = b->getBindNext())
        group.push_back(b);
}

void ZMGameMain::checkExplode() {
    // A bubble enters the detonation list once, even when it is forced and also in a match:
    // twice would score it twice and hand it back twice.
    auto add = [this](ZMBubble* b) {
        if (std::find(m_detonations.begin(), m_detonations.end(), b) == m_detonations.end()) m_detonations.push_back(b);
    };
    // At most one match is tested per call: the loop breaks after the first bubble that is ready,
    // and later flagged bubbles keep their flags for the next call.
    for (ZMBubble* b : m_line) {
        if (b->getForcedExplode()) add(b);
        // A bubble that is inactive or still stacking keeps its explodable flag, so its match is
        // tested once it has settled.
        if (!b->getExplodable() || !b->getActive() || b->getStacking()) continue;
        m_group.clear();
        m_group.push_back(b);
        searchTypeBindPrev(m_group, b);
        searchTypeBindNext(m_group, b);
        if (m_group.size() >= 3)
            for (ZMBubble* member : m_group) add(member);
        // Cleared even when the group was too small, or the same bubble would be tested on every
        // call and hold up those after it.
        b->setExplodable(false);
        break;
    }
}

// Keeps bound neighbours kSpacing apart and closes gaps. A bound bubble is set from the one behind
// it. Across a gap the bubble ahead is drawn back if it has the same type or is special, and it is
// bound as soon as it comes closer than the spacing.
void ZMGameMain::checkBind() {
    for (ZMBubble* b : m_line) {
        if (ZMBubble* n = b->getBindNext()) {
            if (n->getDistanceStore() == 0) n->setDistance(b->getDistance() + kSpacing);
            continue;
        }
        ZMBubble* n = b->getNext();
        if (!n) continue;
        float d = n->getDistance();
        const bool sameType = n->getType() == b->getType();
        if (sameType || ZMBubble::isSpecial(n->getType())) {
            // The flag lets the sound play once when the pull begins, not on each call while the
            // gap closes. It is cleared on contact.
            if (!n->getReverse()) {
                n->setReverse(true);
                playEffect(kEffReverse, 1);
            }
            d -= kGapPull;
        }
        if (d < b->getDistance() + kSpacing) {
            // The last pull may overshoot, so the distance is put back to exactly one spacing
            // before the two are bound.
            d = b->getDistance() + kSpacing;
            bindBubble(b, n);
            for (ZMBubble* x = b; x; x = x->getBindNext()) x->setAni("line_move");
            // Only two of the same type meeting can start a chain reaction. The bubbles bound
            // behind the contact then get the recoil, but the contact bubble itself does not.
            if (sameType) {
                b->setExplodable(true);
                for (ZMBubble* x = b->getBindPrev(); x; x = x->getBindPrev()) x->addVelocityStore(kRecoil);
                playEffect(kEffDash, 1);
            }
            n->setReverse(false);
        }
        n->setDistance(d);
    }
}

// --- scoring and fever ---

void ZMGameMain::frameDetonate() {
    // A call with detonations is one step of the combo, however many bubbles go. Each bubble
    // scores the full points: below the caps, the third step outside a fever gives 300 x 1 apiece,
    // so three bubbles add 900.
    if (m_detonations.empty()) return;
    if (m_zunkCount < kZunkCap) ++m_zunkCount;
    ++m_feverCount;
    const int points = std::min(kPointsCap, 100 * m_zunkCount);
    const int multiplier = getMagPoint();

    for (ZMBubble* x : m_detonations) {
        for (ZMBubble* b = x->getBindNext(); b; b = b->getBindNext()) b->setAni("line_stop");
        // The neighbours are joined up while the bubble still knows both of them, so this has to
        // come before its removal from the list.
        bindBubbleUnbind(x->getPrev(), x->getNext());
        x->setZunkPoint(points, multiplier);
        x->Detonate();
        m_score += points * multiplier;
        removeBubbleFromList(x);
    }
    m_detonations.clear();
    if (hud()) hud()->setScore(static_cast<unsigned>(m_score), true);

    const int mode = getFeverModeByFeverCount();
    // The mode can only climb here; it drops through resetFever. The old gauge is shown full
    // first, because m_feverMode still holds the previous mode on the next line.
    if (mode > m_feverMode) {
        if (hud()) hud()->setFeverPercent(100, std::min(m_feverMode + 1, 2));
        m_feverMode = mode;
        if (hud()) {
            hud()->setFeverMode(mode, true);
            hud()->setFeverModeText(mode, centre());
        }
        m_feverTime = kFeverTime[mode + 1];
        setPlayerAni(0);
        // Obstacles of the previous mode go, and assigning the timers discards its outstanding
        // waves. The new ones come 1 and 5 seconds into the fever.
        HideObstacle();
        m_obstacleTimers.assign({1.0f, 5.0f});
        addBubble(kFeverSpecial[mode]);
        if (m_bgManager) m_bgManager->runAnimationsForSequenceNamed("fever");
        // The level climbs with each rise of the mode and stops at 3.
        if (m_level <= 2) ++m_level;
        g_Setting.setHideTutorialWhenNextPlay(kGameType);
    }
    if (hud()) hud()->setFeverPercent(getFeverModePercent() * 100, std::min(m_feverMode + 1, 2));
    refreshBulletType();
    // Uses the mode after any rise, unlike the score: the step that enters mode 0 plays effect 13.
    playEffect(kEffExplode + m_feverMode + 1, 1);
}

// The modes begin at counts of 4, 10 and 18. getFeverModePercent relies on the same limits, so the
// two must change together.
int ZMGameMain::getFeverModeByFeverCount() const {
    if (m_feverCount <= 3) return -1;
    if (m_feverCount <= 9) return 0;
    if (m_feverCount <= 17) return 1;
    return 2;
}

// The share of the present band that is filled, from 0 to 1. A count of 7 lies in mode 0 and gives
// (7 - 4) / 6 = 0.5; the last mode has no further goal and stays full.
float ZMGameMain::getFeverModePercent() const {
    switch (getFeverModeByFeverCount()) {
    case -1: return m_feverCount / 4.0f;
    case 0: return (m_feverCount - 4) / 6.0f;
    case 1: return (m_feverCount - 10) / 8.0f;
    default: return 1.0f;
    }
}

// The multiplier of the mode in force: a frame that raises the mode scores at the old one.
int ZMGameMain::getMagPoint() const { return m_feverMode + 2; }

// Leaves the combo count and the level alone, so a fever that runs out by the clock does not break
// the combo. resetCombo clears those two itself.
void ZMGameMain::resetFever() {
    m_feverMode = -1;
    m_feverCount = 0;
    // The fever's clock goes with it: left running it would end a later build-up early.
    m_feverTime = 0;
    if (hud()) {
        hud()->setFeverZero();
        hud()->setFeverMode(-1, true);
    }
    HideObstacle();
    if (m_bgManager) m_bgManager->runAnimationsForSequenceNamed("Default Timeline");
    m_obstacleTimers.clear();
}

void ZMGameMain::resetCombo() {
    // Without a combo there is nothing to lose, so the miss does not use up a shield either.
    if (m_zunkCount == 0) return;
    // A shield absorbs the whole miss: combo, fever and level all stay.
    if (m_shields > 0) {
        --m_shields;
        if (hud()) hud()->showShield(centre());
        return;
    }
    resetFever();
    m_level = 0;
    m_zunkCount = 0;
    if (hud()) {
        hud()->setMissUiPos(centre());
        hud()->setComboBreak();
    }
    setPlayerAni(2);
    playEffect(kEffMiss, 1);
}

void ZMGameMain::setPlayerAni(int n) {
    if (m_player) m_player->setAni(n);
}

// --- obstacles ---

void ZMGameMain::initObstacle() {
    m_obstacleOrder.clear();
    for (int i = 0; i < kObstacles; ++i) {
        ZMObstacle* obstacle = ZMObstacle::create();
        m_obstacles[i] = obstacle;
        // A failed obstacle is left out of m_obstacleOrder, which is why the loops over that list
        // need no null test.
        if (!obstacle) continue;
        obstacle->setPosition(obstaclePosition(i));
        obstacle->setRotation(kObstaclePlaces[i].rotation);
        obstacle->setFever(kObstaclePlaces[i].tag);
        addChild(obstacle, 2);
        m_obstacleOrder.push_back(obstacle);
    }
}

void ZMGameMain::frameAppear(float dt) {
    bool appeared = false;
    for (float& timer : m_obstacleTimers) {
        if (timer <= 0) continue;
        // Clamping to 0 makes the test below exact, and the skip above then keeps a spent timer
        // from firing again.
        timer = std::max(0.0f, timer - dt);
        if (timer == 0) {
            AppearObstacle();
            appeared = true;
        }
    }
    if (appeared) playEffect(kEffObstacleWave, 1);
}

void ZMGameMain::AppearObstacle() {
    if (m_feverMode < 0) return;
    // Shuffles the list in place, so the choice varies between waves. Positions and tags belong to
    // the obstacles and do not move with the order.
    for (size_t i = m_obstacleOrder.size(); i > 1; --i)
        std::swap(m_obstacleOrder[i - 1], m_obstacleOrder[static_cast<size_t>(RandomIntRange(0, static_cast<int>(i) - 1))]);
    // One, two or three obstacles rise in modes 0 to 2. Those already blocking are passed over, as
    // are those tagged for a higher mode; fewer rise when candidates run out.
    int num = m_feverMode + 1;
    for (ZMObstacle* obstacle : m_obstacleOrder) {
        if (num == 0) break;
        if (obstacle->getValid()) continue;
        if (obstacle->getFever() > m_feverMode) continue;
        obstacle->setAppear();
        --num;
    }
}

void ZMGameMain::HideObstacle() {
    for (ZMObstacle* obstacle : m_obstacleOrder) obstacle->setHide();
}

// --- the clock ---

void ZMGameMain::updateTime(float dt) {
    if (!m_running) return;
    cGameTimer::updateTime(dt);
    // A clock of 0 means no timed fever. The test keeps resetFever from running on every tick
    // outside one.
    if (m_feverTime > 0) {
        m_feverTime -= dt;
        if (m_feverTime <= 0) resetFever();
    }
}

void ZMGameMain::onTimeUp(float) {
    // The game over is reported to the shell once, even if time runs out again.
    if (m_over) return;
    m_over = true;
    if (m_shell) m_shell->setGameOver(m_score);
}

void ZMGameMain::onGameExtended() {
    m_running = false;
    m_over = false;
    // Any count above 17 means mode 2, so the next detonation sees no rise: it adds no special
    // bubble and starts no obstacle waves. The extended round simply opens with 8 seconds of the
    // top fever, after which resetFever takes the count to 0.
    m_feverCount = 99;
    m_feverMode = 2;
    if (hud()) {
        hud()->setFeverPercent(100, 2);
        hud()->setFeverMode(2, false);
    }
    m_feverTime = 8;
    setPlayerAni(0);
    if (m_shell) m_shell->RestartGame();
}
