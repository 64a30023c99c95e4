// The bubble shooter's shots: the next kind, the hop onto the launcher, the flight in half-cell
// steps with rebounds off the side walls, the catch on the board or at the top line, the snap
// into a free cell, and the path preview the aim guide draws.
#include "games/bubble/STGameMain.h"

#include "Classes/GameUI/cRoundWatch.h"
#include "Classes/core/VUMPUtil.h"
#include "games/bubble/STSound.h"

#include "engine/actions/Actions.h"
#include "engine/ccb/AnimationManager.h"

#include <algorithm>
#include <cmath>

// Shared by all boards, so it outlives any one of them. getBulletType clears it when it hands out
// a rescue bomb and sets it again when it picks a colour, so a colour must come before the next
// rescue.
bool STGameMain::s_rescueBombAllowed = true;

namespace {
// The longest stretch a shot flies between two touch tests. A frame's travel of 60 is taken as
// 26.5, 26.5 and 7; in one piece it could jump over a bubble.
constexpr float kFlightStep = 26.5f;

float distanceSquared(const eng::Point& a, const eng::Point& b) { return (a - b).lengthSquared(); }
} // namespace

void STGameMain::readyBullet() {
    // This guard also protects the bomb countdown, which getBulletType lowers on each call.
    if (m_bullet) return;
    const eng::Size w = winSize();
    STBubbleLayer* b = getNewBubble(getBulletType());
    if (!b) return;
    m_bullet = b;
    m_loaded = false;
    b->stopAllActions();
    b->setPosition(eng::Point(w.width / 2 - 180, 35));
    b->runAction(eng::Sequence::createWithTwoActions(
        eng::JumpTo::create(0.2f, eng::Point(w.width / 2, 70), 70, 1),
        eng::CallFunc::create(this, callfunc_selector(STGameMain::loadedBullet))));
    if (m_dog.animationManager) m_dog.animationManager->runAnimationsForSequenceNamed("bubble_pass");
    // With no direction, the steps in update leave the waiting shot where it is.
    m_direction = eng::Point(0, 0);
}


void STGameMain::getBubbleCount(int row, int* counts) const {
    // Adds to what counts already holds; the array needs an entry for every type a bubble in the
    // row can have.
    for (int c = 0; c < kColumns; ++c) {
        const STBubbleLayer* b = getBubbleByCoord(STPoint(c, row));
        if (b && b->isValid()) ++counts[b->getType()];
    }
}

int STGameMain::getBulletType() {
    // Counts calls: a countdown reset to 10 makes the tenth call after it a bomb.
    if (--m_bombCountdown <= 0) {
        m_bombCountdown = RandomIntRange(10, 15);
        return ST_KIND_BOMB;
    }
    int counts[STBubbleLayer::kKinds + 1] = {};
    getBubbleCount(8, counts);
    int inRow8 = 0;
    for (int n : counts) inRow8 += n;
    if (s_rescueBombAllowed && inRow8 >= 4) {
        s_rescueBombAllowed = false;
        return ST_KIND_BOMB;
    }
    int found = 0;
    // Goes up from row 8 until two rows with bubbles have been counted. Bubbles of any kind make a
    // row count, but the choice below is between three colours; a tie is settled by a coin toss,
    // which also covers an empty board.
    for (int row = 8; row >= 0 && found < 2; --row) {
        int before = 0, after = 0;
        for (int n : counts) before += n;
        getBubbleCount(row, counts);
        for (int n : counts) after += n;
        if (after > before) ++found;
    }
    int best = ST_KIND_PINK;
    for (int kind : {ST_KIND_BLUE, ST_KIND_YELLOW})
        if (counts[kind] > counts[best] || (counts[kind] == counts[best] && RandomIntRange(0, 1) == 1)) best = kind;
    s_rescueBombAllowed = true;
    return best;
}

void STGameMain::loadedBullet() { m_loaded = true; }

STBubbleLayer* STGameMain::loadBullet(int kind) {
    if (m_bullet) destroyBubble(m_bullet);
    m_bullet = getNewBubble(kind);
    if (!m_bullet) return nullptr;
    m_bullet->setPosition(eng::Point(winSize().width / 2, 70));
    m_loaded = true;
    m_direction = eng::Point(0, 0);
    return m_bullet;
}

void STGameMain::shootBullet(const eng::Point& direction) {
    if (!m_bullet) return;
    const eng::Size w = winSize();
    // move multiplies this by a distance and nothing here normalises it, so the caller must pass a
    // unit vector for the speed to hold.
    m_direction = direction;
    m_loaded = false;
    // Stopping the hop also drops its closing loadedBullet, which would mark the shot as loaded in
    // mid-flight.
    m_bullet->stopAllActions();
    m_bullet->setPosition(eng::Point(w.width / 2, 70));
}

void STGameMain::update(float dt) {
    if (m_timeUp) {
        for (STBubbleLayer* b : m_board)
            if (b->isValid()) b->setPosition(b->getPosition() + eng::Point(0, dt * kRiseSpeed));
        return;
    }
    if (m_started) {
        updateTime(dt);
        // The score has gone out with the round's end: nothing lands after it.
        if (m_timeUp) return;
    }
    updateY(dt);
    float left = dt * kShotSpeed;
    while (left > 0 && m_bullet) {
        const float step = std::min(left, kFlightStep);
        left -= step;
        const bool top = move(dt, step);
        // Tested even when the top was reached; a touch then wins and the shot stacks on the
        // bubble.
        STBubbleLayer* hit = checkColllision();
        bool landed = false;
        bool scored = false;
        if (hit) {
            // A shot that meets a bubble of its own colour reached what it was aimed at.
            if (hit->getType() == m_bullet->getType() || m_bullet->getType() == ST_KIND_BOMB) cRoundWatch::hit();
            // The order matters: stackBullet gives the shot the cell checkExplode starts from, and
            // checkExplode finds the shot in m_bullet, so that is cleared afterwards. Row 9 is
            // tested last, so a shot landing there may still burst.
            if (stackBullet(hit)) scored = checkExplode();
            m_bullet = nullptr;
            removeOverLimitRowBubbles();
            landed = true;
        } else if (top) {
            if (attachToTop()) scored = checkExplode();
            m_bullet = nullptr;
            landed = true;
        }
        if (landed) afterLanding(scored);
    }
    if (!m_bullet && !m_clearing) readyBullet();
}

void STGameMain::afterLanding(bool scored) {
    // Every fifth landing schedules buildMapRowStoneOnce, replacing a request still waiting; the
    // landing that clears the board is not counted.
    if (!m_clearing && ++m_shots % 5 == 0) {
        unschedule(schedule_selector(STGameMain::buildMapRowStoneOnce));
        scheduleOnce(schedule_selector(STGameMain::buildMapRowStoneOnce), 0.4f);
    }
    if (m_clearing) setPlayerAni(4);
    else if (scored) setPlayerAni(3);
    else resetCombo();
}

bool STGameMain::move(float, float step) {
    const eng::Size w = winSize();
    eng::Point p = m_bullet->getPosition() + m_direction * step;
    // Tested before the walls. The shot stays at its last place under the line, from which
    // attachToTop measures.
    if (p.y >= w.height - kTopMargin - kRadius) return true;
    if (p.x < kRadius) {
        // The overshoot is dropped: the shot is set on the wall line and flies on from there.
        p.x = kRadius;
        m_direction.x = -m_direction.x;
        playEffect(STSound::kBoundWall, true);
    } else if (p.x > w.width - kRadius) {
        p.x = w.width - kRadius;
        m_direction.x = -m_direction.x;
        playEffect(STSound::kBoundWall, true);
    }
    m_bullet->setPosition(p);
    return false;
}

STBubbleLayer* STGameMain::checkColllision() {
    // The latest entries of m_board come first, and the first touch found is taken. The shot is
    // moved back along its path by the overlap, so that stackBullet measures from about the point
    // of contact.
    for (auto it = m_board.rbegin(); it != m_board.rend(); ++it) {
        STBubbleLayer* b = *it;
        if (!b->isValid()) continue;
        const float overlap = kTouch - b->getPosition().distance(m_bullet->getPosition());
        if (overlap >= 0) {
            m_bullet->setPosition(m_bullet->getPosition() - m_direction * overlap);
            return b;
        }
    }
    return nullptr;
}

void STGameMain::takeCell(STBubbleLayer* shot, const STPoint& cell, bool fullLine) {
    // The map serves the neighbour lookups, m_board the touch tests and the fall, so a landed shot
    // must be entered in both.
    shot->setFullLine(fullLine);
    shot->setCoord(cell);
    setMap(cell, shot);
    shot->setPosition(getPosByCoord(cell, fullLine));
    m_board.push_back(shot);
}

void STGameMain::landBullet(const STPoint& cell) {
    // A row is full when its number and m_rowCount are both even or both odd: with m_rowCount 3,
    // row 1 is full and row 0 is not.
    if (m_bullet) takeCell(m_bullet, cell, (cell.y % 2 == 0) == (m_rowCount % 2 == 0));
}

void STGameMain::vanish(STBubbleLayer* shot) {
    shot->hideCat();
    // A kind without a burst node never reports its end: it waits in the board list, out of
    // play, until the board is next cleared out, instead of staying on the board for good.
    if (!shot->getBurstNode()) m_board.push_back(shot);
}

bool STGameMain::stackBullet(STBubbleLayer* hit) {
    const eng::Point at = m_bullet->getPosition();
    bool found = false;
    STPoint best;
    bool bestFull = true;
    float bestDistance = 0;
    // The nearest free cell around the bubble hit wins, on a tie the one of the lower direction.
    // Full rows alternate with the others, so a cell in a neighbouring row has the opposite flag.
    for (int d = 0; d < 6; ++d) {
        const STPoint c = getAdjacencyCoord(hit, d);
        const bool full = c.y == hit->getCoordY() ? hit->isFullLine() : !hit->isFullLine();
        if (!isValidCoord(c, full) || getBubbleByCoord(c)) continue;
        const float dist = distanceSquared(at, getPosByCoord(c, full));
        if (!found || dist < bestDistance) {
            found = true;
            best = c;
            bestFull = full;
            bestDistance = dist;
        }
    }
    // Without a free cell around the bubble hit the shot is lost, and false makes it a miss.
    if (!found) {
        vanish(m_bullet);
        return false;
    }
    takeCell(m_bullet, best, bestFull);
    return true;
}

bool STGameMain::isTopFullline() const {
    // Rows alternate, so row 8 is of the same sort as row 0 and any valid bubble in it gives the
    // answer. Without one the parity of m_rowCount decides, as in landBullet.
    for (int c = 0; c < kColumns; ++c) {
        const STBubbleLayer* b = getBubbleByCoord(STPoint(c, 8));
        if (b && b->isValid()) return b->isFullLine();
    }
    return m_rowCount % 2 == 0;
}

bool STGameMain::attachToTop() {
    const bool full = isTopFullline();
    const eng::Point at = m_bullet->getPosition();
    int best = -1;
    float bestDistance = 0;
    for (int c = 0; c < kColumns; ++c) {
        const STPoint cell(c, 0);
        if (!isValidCoord(cell, full) || getBubbleByCoord(cell)) continue;
        const float dist = distanceSquared(at, getPosByCoord(cell, full));
        if (best < 0 || dist < bestDistance) {
            best = c;
            bestDistance = dist;
        }
    }
    if (best < 0) {
        vanish(m_bullet);
        return false;
    }
    takeCell(m_bullet, STPoint(best, 0), full);
    return true;
}

void STGameMain::removeOverLimitRowBubbles() {
    bool any = false;
    for (int c = 0; c < kColumns; ++c) {
        const STPoint cell(c, 9);
        STBubbleLayer* b = getBubbleByCoord(cell);
        if (!b || !b->isValid()) continue;
        b->hideCat();
        m_map[cell.y * kColumns + cell.x] = nullptr;
        any = true;
    }
    // One call, however many bubbles were cut off in row 9.
    if (any) resetCombo();
}

// --- the path preview ---

int STGameMain::findLineCircleIntersections(const eng::Point& centre, float radius, const eng::Point& p1,
                                            const eng::Point& p2, eng::Point& out1, eng::Point& out2) {
    // Puts p1 + t * d into the circle's equation and solves for t, smaller root first. t is not
    // limited to 0..1, so a point may lie outside p1..p2. Centre (0, 0), radius 5, p1 (-10, 3) and
    // p2 (0, 3) give a = 100, b = -200, c = 84, hence t = 0.6 and 1.4 and the points (-4, 3) and
    // (4, 3).
    const eng::Point d = p2 - p1;
    const eng::Point f = p1 - centre;
    const float a = d.dot(d);
    const float b = 2 * f.dot(d);
    const float c = f.dot(f) - radius * radius;
    const float disc = b * b - 4 * a * c;
    if (a <= 0.0000001f || disc < 0) return 0;
    if (disc == 0) {
        out1 = p1 + d * (-b / (2 * a));
        return 1;
    }
    const float root = std::sqrt(disc);
    out1 = p1 + d * ((-b - root) / (2 * a));
    out2 = p1 + d * ((-b + root) / (2 * a));
    return 2;
}

namespace {
// Where the segments p..p2 and q..q2 cross, with both parameters.
bool segmentCross(const eng::Point& p, const eng::Point& p2, const eng::Point& q, const eng::Point& q2, float& s,
                  float& t) {
    // s runs along p..p2 and t along q..q2. Neither is limited here; the caller checks the ranges.
    // Parallel lines give false and leave both untouched.
    const eng::Point r = p2 - p;
    const eng::Point u = q2 - q;
    const float denom = r.cross(u);
    if (std::fabs(denom) < 1e-9f) return false;
    const eng::Point qp = q - p;
    s = qp.cross(u) / denom;
    t = qp.cross(r) / denom;
    return true;
}
} // namespace

int STGameMain::getPreViewEnd(const eng::Point& a, eng::Point b, eng::Point& end) const {
    // Returns 0 when the path ends at a bubble or the top line, 1 when it meets a side wall, and
    // -1 when nothing is met, with end left as it was.
    std::vector<eng::Point> hits;
    for (auto it = m_board.rbegin(); it != m_board.rend(); ++it) {
        const STBubbleLayer* bubble = *it;
        if (!bubble->isValid()) continue;
        eng::Point h1, h2;
        const int n = findLineCircleIntersections(bubble->getPosition(), kTouch, a, b, h1, h2);
        if (n >= 1) hits.push_back(h1);
        if (n == 2) hits.push_back(h2);
    }
    if (!hits.empty()) {
        end = *std::min_element(hits.begin(), hits.end(), [&](const eng::Point& l, const eng::Point& r) {
            return distanceSquared(l, a) < distanceSquared(r, a);
        });
        return 0;
    }
    eng::Point unit;
    if (!(b - a).normalize(&unit)) return -1;
    b = a + unit * 1600;
    const eng::Size w = winSize();
    float s = 0, t = 0;
    const float top = w.height - kTopMargin;
    if (segmentCross(a, b, eng::Point(kRadius, top), eng::Point(w.width - kRadius, top), s, t) && s >= 0 && s <= 1 &&
        t >= 0 && t <= 1) {
        end = a + (b - a) * s;
        return 0;
    }
    const float walls[2] = {kRadius, w.width - kRadius};
    for (float x : walls) {
        // A segment that starts on a wall has s = 0 there. The margin of 0.01, which is 16 units
        // of the 1600, keeps it from ending at once on that same wall.
        if (segmentCross(a, b, eng::Point(x, 0), eng::Point(x, 800), s, t) && s > 0.01f && s < 0.99f && t > 0.01f &&
            t < 0.99f) {
            end = a + (b - a) * s;
            return 1;
        }
    }
    return -1;
}
