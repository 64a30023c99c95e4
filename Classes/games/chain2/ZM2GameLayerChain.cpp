// The second chain shooter's chain: bubbles sit on the path by distance, rear first in
// m_chainList. Only the rearmost part (a run joined by bind links) is driven; the parts ahead
// stand until it catches up, unless a part rolls back toward a matching or special edge.
#include "Classes/games/chain2/ZM2GameLayer.h"

#include "Classes/GameUI/cRoundWatch.h"
#include "Classes/games/chain2/ZM2Bubble.h"
#include "Classes/games/chain/ZMChainPlace.h"
#include "Classes/games/chain2/ZM2Obstacle.h"

#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>

namespace {
bool contains(const ZM2GameLayer::BubbleList& list, const ZM2Bubble* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}
// Removes each entry equal to b. A bubble that is not listed changes nothing, so callers need not
// ask first.
void erase(ZM2GameLayer::BubbleList& list, const ZM2Bubble* b) {
    list.erase(std::remove(list.begin(), list.end(), b), list.end());
}
} // namespace

// --- links ---

void ZM2GameLayer::bindBubble(ZM2Bubble* p, ZM2Bubble* q) {
    // p is the bubble behind and q the one ahead. A null side marks an end of the chain. Two
    // bubbles get the neighbour links and also the bind links that make them move as one part.
    if (!p && !q) return;
    if (p) {
        if (!q) {
            p->setNext(nullptr);
            p->setBindNext(nullptr);
            return;
        }
        p->setNext(q);
        p->setBindNext(q);
    }
    q->setPrev(p);
    q->setBindPrev(p);
}

// Makes p and q neighbours across a gap: prev and next keep the order, while the cleared bind
// links let the two parts move apart.
void ZM2GameLayer::bindBubbleUnbind(ZM2Bubble* p, ZM2Bubble* q) {
    if (!p && !q) return;
    if (p) {
        if (!q) {
            p->setNext(nullptr);
            p->setBindNext(nullptr);
            return;
        }
        p->setNext(q);
        p->setBindNext(nullptr);
    }
    q->setPrev(p);
    q->setBindPrev(nullptr);
}

void ZM2GameLayer::bindBubbleIfbind(ZM2Bubble* p, ZM2Bubble* q) {
    if (!p && !q) return;
    if (!p) {
        q->setPrev(nullptr);
        q->setBindPrev(nullptr);
        return;
    }
    if (!q) {
        p->setNext(nullptr);
        p->setBindNext(nullptr);
        return;
    }
    // Read before the links are overwritten. When a shot goes between a bound pair, one side still
    // holds its old bind link, and that is enough to keep the part whole. At a gap neither is set
    // and the gap stays.
    const bool bound = p->getBindNext() || q->getBindPrev();
    p->setNext(q);
    p->setBindNext(bound ? q : nullptr);
    q->setPrev(p);
    q->setBindPrev(bound ? p : nullptr);
}

// The outer joint comes first, because binding b to hit overwrites hit's prev and with it the way
// to the old neighbour.
void ZM2GameLayer::pushPrev(ZM2Bubble* hit, ZM2Bubble* b) {
    bindBubbleIfbind(hit->getPrev(), b);
    bindBubble(b, hit);
}

void ZM2GameLayer::pushNext(ZM2Bubble* hit, ZM2Bubble* b) {
    bindBubbleIfbind(b, hit->getNext());
    bindBubble(hit, b);
}

// Follows bind links, so a bubble of the same type across a gap does not count. b itself is not
// added; the caller puts it into the list.
void ZM2GameLayer::searchTypeBindPrev(BubbleList& list, ZM2Bubble* b) {
    for (ZM2Bubble* x = b->getBindPrev(); x && x->getType() == b->getType() && x->isShow(); x = x->getBindPrev())
        list.push_back(x);
}

void ZM2GameLayer::searchTypeBindNext(BubbleList& list, ZM2Bubble* b) {
    for (ZM2Bubble* x = b->getBindNext(); x && x->getType() == b->getType(); x = x->getBindNext()) list.push_back(x);
}

void ZM2GameLayer::placeOnPath(ZM2Bubble* b) const { b->setPosition(m_mapMgr.getPositionFromDistance(b->getDistance())); }

std::vector<int> ZM2GameLayer::shownColours() const {
    std::vector<int> colours;
    for (const ZM2Bubble* b : m_chainList)
        if (b->isShow() && b->isColorBubble() && std::find(colours.begin(), colours.end(), b->getType()) == colours.end())
            colours.push_back(b->getType());
    return colours;
}

// --- the pool ---

ZM2Bubble* ZM2GameLayer::getNewBubble(int type) {
    // Null when the pool gives nothing; callers then leave that place in the chain as it was.
    ZM2Bubble* b = m_bubbleMgr.popBubble(type);
    if (!b) return nullptr;
    b->stopAllActions();
    b->reset();
    if (b->getParent()) b->removeFromParentAndCleanup(true);
    addChild(b, kZBubble);
    return b;
}

// Clears the bullet slot and all four lists before pooling, so none of them points at a bubble
// that may be handed out again. The neighbours' links are not touched: for a chain bubble they
// have to be moved first, as replaceBubble does.
void ZM2GameLayer::destroyBubble(ZM2Bubble* b) {
    if (!b) return;
    if (b == m_bullet) m_bullet = nullptr;
    erase(m_chainList, b);
    erase(m_specialList, b);
    erase(m_detonateList, b);
    erase(m_bursting, b);
    if (b->getParent()) b->removeFromParentAndCleanup(true);
    m_bubbleMgr.pushBubble(b);
}

// Leaves m_detonateList alone, since frameDetonate calls this while walking that list.
void ZM2GameLayer::removeBubbleFromList(ZM2Bubble* b) {
    erase(m_chainList, b);
    erase(m_specialList, b);
}

// A bubble due to burst stands in both the chain and the detonate list until frameDetonate runs,
// so duplicates are dropped and none is pooled twice. The specials need no pass of their own,
// being in the chain too.
void ZM2GameLayer::pushBubbleToMgr() {
    BubbleList all;
    if (m_bullet) all.push_back(m_bullet);
    for (BubbleList* list : {&m_chainList, &m_detonateList, &m_bursting})
        for (ZM2Bubble* b : *list)
            if (!contains(all, b)) all.push_back(b);
    for (ZM2Bubble* b : all) {
        if (b->getParent()) b->removeFromParentAndCleanup(true);
        m_bubbleMgr.pushBubble(b);
    }
    m_chainList.clear();
    m_specialList.clear();
    m_detonateList.clear();
    m_bursting.clear();
    m_bullet = nullptr;
}

// --- advance ---

void ZM2GameLayer::frameBubble(float dt) {
    if (m_chainList.empty()) return;
    const int level = std::max(0, std::min(3, m_level));
    const float speed = static_cast<float>((m_hasGameItem ? m_speedUseItem : m_speedNoItem)[level]) * dt;
    // Only the rearmost bubble is moved here. Those bound to it follow in checkBind, which sets
    // each one a pitch ahead of the one behind.
    m_chainList.front()->moveBasic(speed);
    const float finish = m_mapMgr.getFinishDistance();
    bool warning = false, end = false;
    for (ZM2Bubble* b : m_chainList) {
        b->moveStore();
        const eng::Point place = m_mapMgr.getPositionFromDistance(b->getDistance());
        // An inserted shot glides from the point of impact to its place. From 42 away, with the
        // place at rest, it comes to 32, 22, 12 and 2, and the fifth call sets it down. The snap
        // also keeps a zero length out of the division.
        if (b->getStacking()) {
            const eng::Point to = place - b->getPosition();
            const float len = to.length();
            if (len < kStackStep) {
                b->setPosition(place);
                b->setStacking(false);
            } else {
                b->setPosition(b->getPosition() + to * (kStackStep / len));
            }
        } else {
            b->setPosition(place);
        }
        // A path of no length has no end to reach.
        if (finish <= 0) continue;
        const float d = b->getDistance();
        // With the finish at 2000 the warning comes at 1600, once until it is armed again. Both
        // results are only noted in the loop, because changeLastBubble inserts into and erases
        // from m_chainList, which would invalidate the iteration.
        if (m_isEndWarningArmed && d >= kWarningShare * finish) {
            m_isEndWarningArmed = false;
            warning = true;
        } else if (d >= finish) {
            end = true;
        }
    }
    if (warning) {
        changeLastBubble(1, ZM2Bubble::kReturn);
        playSFX(kSndEndWarning, 1);
    }
    if (end) {
        setFastForward(kFinishPullBack);
        resetCombo();
    }
}

// Replaces a movement still under way instead of adding to it. A positive d rushes the rear part
// forward, a negative one pulls the whole chain back.
void ZM2GameLayer::setFastForward(float d) {
    m_isFastForward = true;
    m_fastForwardLeft = d;
}

void ZM2GameLayer::frameFastForward() {
    if (!m_isFastForward || m_chainList.empty()) return;
    // Full steps, then a shorter last one: -50 goes as -20, -20, -10. An exact multiple needs one
    // more call with a step of 0 to clear the flag, so -1000 ends on call 51.
    float step = m_fastForwardLeft < 0 ? -kFastStep : kFastStep;
    if (std::fabs(m_fastForwardLeft) < kFastStep) {
        step = m_fastForwardLeft;
        m_fastForwardLeft = 0;
        m_isFastForward = false;
    } else {
        m_fastForwardLeft -= step;
    }
    // Pulling back shifts all bubbles alike, so gaps keep their width and no joint can close.
    if (step < 0) {
        for (ZM2Bubble* b : m_chainList) {
            b->moveBasic(step);
            placeOnPath(b);
        }
        return;
    }
    ZM2Bubble* last = nullptr;
    for (ZM2Bubble* b = m_chainList.front(); b; b = b->getBindNext()) {
        b->moveBasic(step);
        placeOnPath(b);
        last = b;
    }
    ZM2Bubble* next = last ? last->getNext() : nullptr;
    if (!next || last->getDistance() + kPitch <= next->getDistance()) return;
    // The driven part caught up with the part ahead: they join.
    bindBubble(last, next);
    const int t = last->getType();
    // Only marks the joint for checkExplode. No bind bonus is set here, unlike at a joint closed
    // by checkBind.
    if (t == next->getType() && t != ZM2Bubble::kBomb && t != ZM2Bubble::kRainbow && t != ZM2Bubble::kPaint)
        next->setExplodable(true);
    // Pushes the part ahead out to even spacing, starting from the joint; its first bubble has
    // last as its prev since the bind above.
    for (ZM2Bubble* b = next; b; b = b->getBindNext()) {
        b->setDistance(b->getPrev()->getDistance() + kPitch);
        placeOnPath(b);
    }
}

// One pass from rear to lead is enough: each distance is settled before the next bubble is placed
// from it, so a shift at the rear of a part runs through the whole part in the same call.
void ZM2GameLayer::checkBind() {
    for (ZM2Bubble* b : m_chainList) {
        if (ZM2Bubble* n = b->getBindNext()) {
            // A part is rigid; a bubble with a pending store slides instead.
            if (n->getDistanceStore() == 0) n->setDistance(b->getDistance() + kPitch);
            continue;
        }
        ZM2Bubble* n = b->getNext();
        if (!n) continue;
        float e = n->getDistance();
        // A gap closes by itself only if one edge is special or both have one type. Otherwise the
        // part ahead waits for the driven one. The reverse flag limits the sound to one per
        // roll-back.
        if (b->isSpecialBubble() || n->isSpecialBubble() || n->getType() == b->getType()) {
            if (!n->getReverse()) {
                n->setReverse(true);
                playSFX(kSndRollBack, 1);
            }
            e -= kRollBackStep;
        }
        // With b resting at 300 and n at 400, n goes to 390, 380, 370, 360 and 350. The sixth step
        // would reach 340, below 342, so n is set to 342 and bound. The same test catches a rear
        // part that has advanced into n.
        if (b->getDistance() + kPitch > e) {
            e = b->getDistance() + kPitch;
            bindBubble(b, n);
            for (ZM2Bubble* x = b->getBindNext(); x; x = x->getBindNext()) x->setAni("line_move");
            if (n->getType() == b->getType() && b->isColorBubble()) {
                // b is the seed from which checkExplode searches both ways through the new joint.
                // It drops the bonus mark again if the run is too short.
                b->setExplodable(true);
                b->setBindBonus(true);
                for (ZM2Bubble* x = b->getBindPrev(); x; x = x->getBindPrev()) x->addVelocityStore(kJoinRecoil);
                playSFX(kSndJoin, 1);
            }
            n->setReverse(false);
        }
        n->setDistance(e);
    }
}

// --- shots ---

void ZM2GameLayer::checkCollision_Bubble() {
    if (!m_bullet) return;
    const eng::Point p = m_bullet->getPosition();
    ZM2Bubble* hit = nullptr;
    // The first shown bubble in reach counts, searched from the rear, even if another one is
    // nearer.
    for (ZM2Bubble* b : m_chainList)
        if (b->isShow() && b->getPosition().distance(p) < kHitRadius) {
            hit = b;
            break;
        }
    if (!hit) return;
    const float d = hit->getDistance();
    // Compares the shot with the path points one unit ahead of and behind the hit bubble, which
    // tells the side on bends too. A tie puts the shot ahead.
    const bool behind = p.distance(m_mapMgr.getPositionFromDistance(d + 1)) > p.distance(m_mapMgr.getPositionFromDistance(d - 1));
    ZM2Bubble* b = m_bullet;
    b->reset();
    b->setStacking(true);
    // The point of impact is where the glide starts. While stacking lasts, checkExplode passes the
    // shot over, so a burst waits until it has landed.
    b->setPosition(p);
    b->setExplodable(true);
    b->setAni("line_elasticity");
    auto at = std::find(m_chainList.begin(), m_chainList.end(), hit);
    if (behind) {
        // With hit at 500 the shot takes 500, and hit slides on to 542.
        b->setDistance(d);
        pushPrev(hit, b);
        m_chainList.insert(at, b);
    } else {
        // With hit at 500 the shot takes 542, and a bubble bound there slides on to 584.
        b->setDistance(d + kPitch);
        pushNext(hit, b);
        m_chainList.insert(at + 1, b);
    }
    if (b->isSpecialBubble() && !contains(m_specialList, b)) m_specialList.push_back(b);
    // The part ahead of the shot slides on by one pitch, 10 a frame.
    for (ZM2Bubble* x = b->getBindNext(); x; x = x->getBindNext()) x->addDistanceStore(kPitch);
    m_bullet = nullptr;
    // A shot that joins the chain reached the board, whether or not it bursts anything.
    cRoundWatch::hit();
}

// A shot that touches a special is used up and not inserted. Bomb and rainbow only mark bubbles;
// checkExplode collects the marked ones afterwards.
void ZM2GameLayer::checkCollision_Item() {
    if (!m_bullet) return;
    const eng::Point p = m_bullet->getPosition();
    ZM2Bubble* special = nullptr;
    for (ZM2Bubble* s : m_specialList)
        if (s->isShow() && s->getPosition().distance(p) < kSpecialHitRadius) {
            special = s;
            break;
        }
    if (!special) return;
    switch (special->getType()) {
    case ZM2Bubble::kBomb:
        playSFX(kSndBomb, 1);
        explodeNear(special, 2);
        break;
    case ZM2Bubble::kRainbow:
        playSFX(kSndRainbow, 1);
        special->setForcedExplode(true);
        explodeMostType();
        break;
    case ZM2Bubble::kPaint: {
        playSFX(kSndPaint, 1);
        // Colour and place are read first, because paintNear sends the special back to the pool.
        const int colour = m_bullet->getType();
        const eng::Point at = special->getPosition();
        paintNear(special, 3, colour);
        special = nullptr;   // replaced and back in the pool
        if (colour >= 1 && colour <= 4) buildPaint(colour - 1);
        if (colour >= 1 && colour <= 4 && m_paintEffect[colour - 1].node) {
            m_paintEffect[colour - 1].node->setPosition(at);
            m_paintEffect[colour - 1].SetVisible(true);
            m_paintEffect[colour - 1].SetAni("Default Timeline", false);
        }
        if (ZM2Bubble::isValidType(colour) && colour <= ZM2Bubble::kGreen) m_nextBulletType = colour;
        break;
    }
    case ZM2Bubble::kReturn:
        playSFX(kSndRush, 1);
        setFastForward(kReturnPullBack);
        special->setForcedExplode(true);
        break;
    default: break;
    }
    destroyBubble(m_bullet);
    // The special stays in the chain until it bursts, but leaves this list so that another shot
    // cannot set it off again.
    if (special) erase(m_specialList, special);
    m_bullet = nullptr;
}

void ZM2GameLayer::checkCollision_Obstacle() {
    if (!m_bullet) return;
    const eng::Point p = m_bullet->getPosition();
    for (ZM2Obstacle* o : m_obstacles) {
        if (!o || !o->getValid() || o->getPosition().distance(p) >= kObstacleHitRadius) continue;
        resetCombo();
        o->setDisappear();
        destroyBubble(m_bullet);
        playSFX(kSndObstacleHit, 1);
        m_bullet = nullptr;
        return;
    }
}

void ZM2GameLayer::checkCollision_Out() {
    if (!m_bullet) return;
    const eng::Point p = m_bullet->getPosition();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // A shot exactly on the edge is still in play. One that leaves the screen costs the combo.
    if (p.x >= 0 && p.x <= win.width && p.y >= 0 && p.y <= win.height) return;
    resetCombo();
    destroyBubble(m_bullet);
    m_bullet = nullptr;
}

// --- specials ---

void ZM2GameLayer::explodeNear(ZM2Bubble* center, int count) {
    // Bind links end at a gap, and so does the blast. A count of 2 marks up to five bubbles, the
    // centre included.
    ZM2Bubble* x = center->getBindPrev();
    for (int i = 0; i < count && x; ++i, x = x->getBindPrev()) x->setForcedExplode(true);
    center->setForcedExplode(true);
    x = center->getBindNext();
    for (int i = 0; i < count && x; ++i, x = x->getBindNext()) x->setForcedExplode(true);
}

void ZM2GameLayer::explodeMostType() {
    int counts[5] = {0, 0, 0, 0, 0};
    for (const ZM2Bubble* b : m_chainList)
        if (b->isShow() && b->getType() >= 1 && b->getType() <= 4) ++counts[b->getType()];
    // A tie keeps the lower colour: counts of 3, 5, 5 and 1 give colour 2. If no colour is shown,
    // best stays 1 and explodeType finds nothing to mark.
    int best = 1;
    for (int c = 2; c <= 4; ++c)
        if (counts[c] > counts[best]) best = c;
    explodeType(best);
}

void ZM2GameLayer::explodeType(int colour) {
    for (ZM2Bubble* b : m_chainList)
        if (b->isShow() && b->getType() == colour && !b->getForcedExplode()) {
            b->setRainbowExplode();
            b->setForcedExplode(true);
        }
}

void ZM2GameLayer::replaceBubble(ZM2Bubble* old, ZM2Bubble* fresh) {
    ZM2Bubble* prev = old->getPrev();
    ZM2Bubble* next = old->getNext();
    takeOverChainPlace(old, fresh);
    // Left apart from the first shooter: here a neighbour's bind link moves whenever it is set.
    if (prev) {
        prev->setNext(fresh);
        if (prev->getBindNext()) prev->setBindNext(fresh);
    }
    if (next) {
        next->setPrev(fresh);
        if (next->getBindPrev()) next->setBindPrev(fresh);
    }
    // fresh goes in beside old before old is erased, so the chain keeps its order. Entering it in
    // m_specialList is left to the caller.
    auto at = std::find(m_chainList.begin(), m_chainList.end(), old);
    m_chainList.insert(at, fresh);
    destroyBubble(old);
}

void ZM2GameLayer::paintNear(ZM2Bubble* paint, int count, int colour) {
    // Gathered before the first swap, because each swap pools a bubble whose links the walk would
    // still need. A count of 3 gives up to seven, the paint bubble included.
    BubbleList targets{paint};
    ZM2Bubble* x = paint->getBindPrev();
    for (int i = 0; i < count && x; ++i, x = x->getBindPrev()) targets.push_back(x);
    x = paint->getBindNext();
    for (int i = 0; i < count && x; ++i, x = x->getBindNext()) targets.push_back(x);
    for (ZM2Bubble* old : targets) {
        ZM2Bubble* fresh = getNewBubble(colour);
        if (fresh) replaceBubble(old, fresh);
    }
}

// Returns null and keeps the old bubble if the pool gives none. fresh joins the specials whatever
// its type, so type has to be a special one.
ZM2Bubble* ZM2GameLayer::changeBubble(ZM2Bubble* old, int type) {
    ZM2Bubble* fresh = getNewBubble(type);
    if (!fresh) return nullptr;
    replaceBubble(old, fresh);
    m_specialList.push_back(fresh);
    return fresh;
}

void ZM2GameLayer::changeLastBubble(int count, int type) {
    if (m_chainList.empty()) return;
    int changed = 0;
    // Goes from the lead toward the rear and passes specials over without counting them. After a
    // swap old is in the pool, so the walk continues from fresh.
    for (ZM2Bubble* b = m_chainList.back(); b && changed < count;) {
        if (!b->isColorBubble()) {
            b = b->getPrev();
            continue;
        }
        ZM2Bubble* fresh = changeBubble(b, type);
        if (!fresh) return;
        ++changed;
        b = fresh->getPrev();
    }
}

void ZM2GameLayer::addBubble(int type) {
    if (m_chainList.empty()) return;
    // A pattern line is put between the old special and the new one. The rear is read afterwards,
    // since buildLine moves it.
    if (m_chainList.front()->isSpecialBubble()) buildLine(false, 25);
    ZM2Bubble* rear = m_chainList.front();
    ZM2Bubble* b = getNewBubble(type);
    if (!b) return;
    bindBubble(b, rear);
    b->setDistance(rear->getDistance() - kPitch);
    placeOnPath(b);
    m_chainList.insert(m_chainList.begin(), b);
    m_specialList.push_back(b);
}

// --- matching and bursts ---

void ZM2GameLayer::checkExplode() {
    // One run is tested per call, that of the first landed explodable bubble from the rear. Forced
    // bubbles ahead of it are collected by a later call.
    ZM2Bubble* check = nullptr;
    for (ZM2Bubble* b : m_chainList) {
        if (b->getForcedExplode() && !contains(m_detonateList, b)) m_detonateList.push_back(b);
        if (b->getExplodable() && !b->getStacking()) {
            check = b;
            break;
        }
    }
    if (!check) return;
    BubbleList run{check};
    searchTypeBindPrev(run, check);
    searchTypeBindNext(run, check);
    // check counts itself, so with a minimum of 3 one match on each side is enough.
    if (static_cast<int>(run.size()) < m_explodeMin) {
        check->setBindBonus(false);
    } else {
        for (ZM2Bubble* b : run)
            if (!contains(m_detonateList, b)) m_detonateList.push_back(b);
    }
    // Cleared either way; otherwise a run that is too short would be tested again on each call and
    // hold up those ahead.
    check->setExplodable(false);
}

void ZM2GameLayer::frameDetonate() {
    if (m_detonateList.empty()) return;
    // With A, x, y, B in line and x and y bursting, taking out x makes A and y neighbours, then
    // taking out y does so for A and B. The order does not matter. The joint left is open, and
    // checkBind decides whether it closes.
    for (ZM2Bubble* b : m_detonateList) {
        for (ZM2Bubble* x = b->getBindNext(); x; x = x->getBindNext()) x->setAni("line_stop");
        bindBubbleUnbind(b->getPrev(), b->getNext());
        removeBubbleFromList(b);
    }
    // Scoring works on a copy with the member already empty, so changes to the member cannot
    // disturb it and no bubble is detonated twice.
    const BubbleList bursting = m_detonateList;
    m_detonateList.clear();
    calcScore(bursting);
}

// --- refill ---

void ZM2GameLayer::checkRebuild() {
    if (m_buildDelay > 0) {
        --m_buildDelay;
        return;
    }
    if (m_chainList.empty()) {
        // The second line is bound behind the first, and the rush moves both: a start length of 20
        // gives 840. The 25 has no effect without a rush.
        buildLine(false, 25);
        buildLine(true, m_startLength);
        return;
    }
    // A new rush would overwrite the distance still left of this one.
    if (m_isFastForward) return;
    int shown = 0;
    for (const ZM2Bubble* b : m_chainList)
        if (b->isShow()) ++shown;
    const float lead = m_chainList.back()->getDistance();
    // A minimum of 11 puts the limit for the lead at 462. With 8 bubbles shown and a maximum of 25
    // the rush covers 17 pitches, 714.
    if (shown < m_regenMin || lead < static_cast<float>(m_regenMin) * kPitch) buildLine(true, m_regenMax - shown);
    else if (m_chainList.front()->getDistance() > kRefillRear) buildLine(false, 25);
}

// Adds the level's whole pattern behind the rear. count does not limit the bubbles; it sets how
// many pitches a rush covers.
void ZM2GameLayer::buildLine(bool rush, int count) {
    const sZM2PatternData& pattern = m_patternMgr.GetPattern(m_level);
    ZM2Bubble* ahead = m_chainList.empty() ? nullptr : m_chainList.front();
    // With the rear at 0 the new bubbles stand at -42, -84, -126. In an empty chain the first one
    // starts at 0.
    const float base = ahead ? ahead->getDistance() - kPitch : 0.0f;
    ZM2Bubble* last = nullptr;
    int k = 0;
    for (int type : pattern.types) {
        ZM2Bubble* b = getNewBubble(type);
        // k stays as it is too, so a bubble the pool cannot give leaves no hole.
        if (!b) continue;
        bindBubble(b, ahead);
        b->setDistance(base - static_cast<float>(k) * kPitch);
        placeOnPath(b);
        m_chainList.insert(m_chainList.begin(), b);
        // A special in a pattern can be hit as one.
        if (b->isSpecialBubble()) m_specialList.push_back(b);
        ahead = last = b;
        ++k;
    }
    if (last) bindBubble(nullptr, last);
    if (rush) {
        setFastForward(static_cast<float>(count) * kPitch);
        playSFX(kSndRush, 1);
    }
    refreshBulletType();
}

// --- help for weak rounds ---

void ZM2GameLayer::checkNewbie() {
    if (isGameExtended()) return;
    for (sNEWBIE& rule : m_newbieRules) {
        if (rule.done) continue;
        // A rule of time 30, score 5000 and bonus 2 turns the two leading colour bubbles into
        // rainbows once game time is below 30 with the score under 5000. With an empty chain it
        // stays pending. The cast keeps the comparison signed.
        if (getGameTime() < static_cast<float>(rule.time) && static_cast<int64_t>(m_score) < rule.score && !m_chainList.empty()) {
            changeLastBubble(rule.bonus, ZM2Bubble::kRainbow);
            rule.done = true;
        }
    }
}
