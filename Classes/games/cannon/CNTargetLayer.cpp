/*
 * Runs one group of bubbles from launch until they go back to the spawner's pool. reset() takes
 * bubbles through TARGET_MANAGER and starts their rise, collisionWithBall() tests a ball against
 * each child and reports hits to the game layer, and onDead() hands the group back. m_status goes
 * from 0 to 1 at the first escape, so a group's cats score once per launch. The same class serves
 * as the balloon carrier, through addBalloon() and bomb(). The spawner must be registered first,
 * as without it popBubble() gives null and nothing is laid out.
 */
#include "games/cannon/CNTargetLayer.h"

#include "games/cannon/CNBallLayer.h"
#include "games/cannon/CNBubbleLayer.h"
#include "games/cannon/CNGameLayer.h"
#include "games/cannon/CNSound.h"
#include "games/cannon/CNTargetManagerLayer.h"

#include "engine/actions/Actions.h"
#include "engine/platform/Random.h"

#include <cmath>
#include <vector>

CNTargetManagerLayer* CNTargetLayer::TARGET_MANAGER = nullptr;
const eng::Point CNTargetLayer::TARGET_START_POS(6 * CNBubbleLayer::RADIUS + 25, -4 * CNBubbleLayer::RADIUS);
const eng::Point CNTargetLayer::BALLOON_START_POS(6 * CNBubbleLayer::RADIUS + 25, -4 * CNBubbleLayer::RADIUS);
const eng::Point CNTargetLayer::BALLOON_START_POS_2(7 * CNBubbleLayer::RADIUS + 25, -4 * CNBubbleLayer::RADIUS);
// The travel undoes the start 4 radii below zero and ends 4 radii above 630: -4R + 8R + 630 = 4R +
// 630.
const eng::Point CNTargetLayer::RISE(0, 8 * CNBubbleLayer::RADIUS + 630);

CNTargetLayer* CNTargetLayer::create() {
    auto* t = new CNTargetLayer();
    if (!t->init()) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

CNTargetLayer::~CNTargetLayer() = default;

void CNTargetLayer::onExit() {
    clearChild();
    eng::Layer::onExit();
}

CNBubbleLayer* CNTargetLayer::popBubble(int type) { return TARGET_MANAGER ? TARGET_MANAGER->popBubble(type) : nullptr; }

void CNTargetLayer::pushBubble(CNBubbleLayer* bubble) {
    if (TARGET_MANAGER) TARGET_MANAGER->pushBubble(bubble);
}

void CNTargetLayer::reset(float duration, const uint8_t* cells, int colour) {
    // Groups are reused from a pool, so the escape mark of the last launch has to be cleared.
    m_status = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j) {
            const uint8_t c = cells[5 * i + j];
            if (c == 0) continue;
            CNBubbleLayer* b = popBubble(c == 1 ? colour : CNBubbleLayer::kBomb);
            if (!b) continue;
            const float r2 = 2 * CNBubbleLayer::RADIUS;
            // Row 0 is the top, so the factor shrinks as i grows: row 0 sits 8 radii above the
            // base offset and row 3 sits 2. Columns step by one diameter.
            b->reset(TARGET_START_POS + eng::Point(j * r2 + TARGET_CELL_START_X, (4 - i) * r2 + TARGET_CELL_START_Y));
            b->runAction(eng::MoveBy::create(duration, RISE));
            addChild(b);
        }
    // The margin lets the bubbles finish rising first: a 4 s rise ends the group at 4.4 s.
    scheduleOnce(schedule_selector(CNTargetLayer::onDead), duration * 1.1f);
}

int CNTargetLayer::setEscape() {
    if (m_status == 1) return 0;
    m_status = 1;
    int count = 0;
    // Escaping does not change the children; a copy keeps the walk safe all the same.
    const std::vector<eng::Node*> children = getChildren();
    for (eng::Node* n : children) {
        auto* b = dynamic_cast<CNBubbleLayer*>(n);
        if (!b || b->isBalloon() || b->getType() == CNBubbleLayer::kBomb) continue;
        b->setEscape();
        ++count;
    }
    // A group without cats, such as one of bombs alone, still reports 1, because callers read 0 as
    // already escaped and would score nothing.
    return count > 0 ? count : 1;
}

bool CNTargetLayer::collisionWithBall(CNBallLayer* ball) {
    CNGameLayer* game = g_cnGameLayer;
    bool scored = false;
    const eng::Point at = ball->getPosition();
    const float radius = ball->getRadius();
    // A copy, because handling a hit may change the child list; the parent check below skips a
    // bubble that has left the group meanwhile.
    const std::vector<eng::Node*> children = getChildren();
    for (eng::Node* n : children) {
        auto* b = dynamic_cast<CNBubbleLayer*>(n);
        if (!b || b->getParent() != this || !b->collision(at, radius)) continue;
        if (b->getType() == CNBubbleLayer::kBomb) {
            if (!b->setEscape()) continue;
            // The blast reaches the carrier's balloons even when this group's cats have already
            // escaped; only the combo and fever depend on the count from setEscape().
            if (TARGET_MANAGER) TARGET_MANAGER->bomb(b->getPosition(), CNBubbleLayer::BOMB_AREA);
            const int escaped = setEscape();
            if (escaped && game) {
                game->increaseCombo(b->getPosition(), escaped);
                game->increateFever();
                ball->increaseCollision();
                game->playEffect(CNSound::kBomb, 1);
                scored = true;
            }
        } else if (b->isBalloon()) {
            // A balloon escapes alone and m_status is left untouched, so the carrier's other
            // balloons can still be hit.
            if (!b->setEscape()) continue;
            if (game) {
                game->increaseBonus(b->getPosition(), b->getType());
                game->playEffect(CNSound::kBalloon, 1);
            }
            ball->increaseCollision();
            scored = true;
        } else {
            // The first cat touched frees the whole group; further cats touched by the same ball
            // get 0 here and add no combo.
            const int escaped = setEscape();
            if (escaped && game) {
                game->increaseCombo(b->getPosition(), escaped);
                game->increateFever();
                ball->increaseCollision();
                game->playEffectCombo();
                scored = true;
            }
        }
    }
    return scored;
}

void CNTargetLayer::addBalloon(float riseTime, int type) {
    CNBubbleLayer* b = popBubble(type);
    if (!b) return;
    // An odd draw starts the balloon one radius further right, at 7 radii instead of 6.
    b->reset((eng::Random::lrand48() & 1) ? BALLOON_START_POS_2 : BALLOON_START_POS);
    // A kBalloonB covers the same distance in less time: a 4 s rise becomes 3.4 s.
    const float time = type == CNBubbleLayer::kBalloonB ? riseTime * 0.85f : riseTime;
    b->runAction(eng::Sequence::createWithTwoActions(
        eng::MoveBy::create(time, RISE), eng::CallFuncN::create([this](eng::Node* n) {
            if (auto* balloon = dynamic_cast<CNBubbleLayer*>(n)) onReomveBalloon(balloon);
        })));
    addChild(b);
}

void CNTargetLayer::onReomveBalloon(CNBubbleLayer* bubble) {
    if (!bubble || bubble->getParent() != this) return;
    // Keeps the bubble alive between removeChild(), which drops the parent's reference, and
    // pushBubble(), which takes the pool's.
    bubble->retain();
    removeChild(bubble, true);
    pushBubble(bubble);
    bubble->release();
}

void CNTargetLayer::bomb(const eng::Point& point, float area) {
    CNGameLayer* game = g_cnGameLayer;
    const std::vector<eng::Node*> children = getChildren();
    for (eng::Node* n : children) {
        auto* b = dynamic_cast<CNBubbleLayer*>(n);
        if (!b || !b->isBalloon()) continue;
        const eng::Point d = b->getPosition() - point;
        // Measured to the balloon's rim, not its centre; one that only just touches the area is
        // spared.
        if (std::sqrt(d.x * d.x + d.y * d.y) >= area + CNBubbleLayer::RADIUS) continue;
        if (b->setEscape() && game) game->increaseBonus(b->getPosition(), b->getType());
    }
}

void CNTargetLayer::onDead(float) {
    if (TARGET_MANAGER) TARGET_MANAGER->remove(this);
}

void CNTargetLayer::clearChild() {
    // The bubbles are pushed first so that the pool holds its own reference before the removal
    // drops the parent's.
    const std::vector<eng::Node*> children = getChildren();
    for (eng::Node* n : children)
        if (auto* b = dynamic_cast<CNBubbleLayer*>(n)) pushBubble(b);
    removeAllChildrenWithCleanup(true);
}
