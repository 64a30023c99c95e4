/*
 * Runs one bubble through its life: it loads its pictures once, flies a spline after a delay, and
 * ends by passing, being popped or being removed. The state guards these endings: an ending is
 * taken only while the bubble still flies, so one flight is not ended twice. The endings meet in
 * finish, which hides the pictures, reports a cat to the manager's wave count and hands the bubble
 * back to the pool. A reused bubble needs InitData before InitPattern, because InitPattern
 * overwrites the state InitData looks at.
 */
#include "games/touch/cmBubble.h"

#include "Classes/core/cCCBIDataManager.h"
#include "games/touch/cmBubbleManager.h"
#include "games/touch/cmGameLayer.h"

#include "engine/actions/ActionSpline.h"
#include "engine/actions/Actions.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/WidgetLoaders.h"
#include "engine/platform/Log.h"

#include <algorithm>

const char* const cmBubble::BUBBLE_CAT[3] = {"game_ccb/bubblecat_blue.ccbi", "game_ccb/bubblecat_yellow.ccbi",
                                             "game_ccb/bubblecat_pink.ccbi"};
const char* const cmBubble::BUBBLE_ESC[3] = {"game_ccb/bubble_esc_blue.ccbi", "game_ccb/bubble_esc_yellow.ccbi",
                                             "game_ccb/bubble_esc_pink.ccbi"};
const char* const cmBubble::BUBBLE_ESP = "game_ccb/bubble_exp.ccbi";
const char* const cmBubble::BUBBLE_ROCK = "game_ccb/poo.ccbi";
const char* const cmBubble::BUBBLE_ROCK_S = "game_ccb/poo_s.ccbi";

namespace {
// A flight never runs backwards or in no time, whatever the pattern and the fever bonus say.
constexpr float kShortestFlight = 0.1f;

void runTimeline(eng::CCBAnimationManager* manager, const char* name) {
    if (manager) manager->runAnimationsForSequenceNamed(name);
}

// Takes the pointer by reference and clears it, so a second call on the same field does nothing.
void releaseManager(eng::CCBAnimationManager*& manager) {
    if (manager) manager->release();
    manager = nullptr;
}
} // namespace

cmBubbleCat* cmBubbleCat::create() {
    auto* s = new cmBubbleCat();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

cmBubble* cmBubble::create() {
    auto* b = new cmBubble();
    if (!b->init()) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

cmBubble::~cmBubble() {
    // The flight's last step calls back into this bubble, so the nodes' actions and timers are
    // stopped before the bubble is gone.
    for (eng::Node* node : {m_mainNode, m_escapeNode, m_popNode}) {
        if (!node) continue;
        node->stopAllActions();
        node->unscheduleAllSelectors();
    }
    releaseManager(m_mainAnimation);
    releaseManager(m_escapeAnimation);
    releaseManager(m_popAnimation);
}

void cmBubble::create(int type, bool small) {
    // The type also indexes the three-entry file tables below, so anything outside kBlue to kStone
    // leaves the bubble without nodes. Stones take their own branch and never reach those tables.
    if (type < kBlue || type > kStone) return;
    m_bubbleType = type;
    if (type == kStone) {
        m_isStone = 1;
        m_mainNode = g_CCBIDataManager.loadbyCache(small ? BUBBLE_ROCK_S : BUBBLE_ROCK, this, &m_mainAnimation);
        if (!m_mainNode) {
            eng::log("cmBubble: the stone's scene file cannot be read; an empty stone stands in");
            m_mainNode = eng::Sprite::create();
        }
        m_mainNode->setScale(small ? 1.0f : 1.3f);
        m_mainNode->setPosition(eng::Point(0, 0));
        m_mainNode->setAnchorPoint(eng::Point(0.5f, 0.5f));
        addChild(m_mainNode);
        return;
    }
    m_isStone = 0;
    m_mainNode = g_CCBIDataManager.loadbyCache(BUBBLE_CAT[type], this, &m_mainAnimation, "cmBubbleCat",
                                               eng::CustomNodeLoader<cmBubbleCat, eng::SpriteLoader>::loader());
    if (!m_mainNode) {
        eng::log("cmBubble: %s cannot be read; a bare cat stands in", BUBBLE_CAT[type]);
        m_mainNode = cmBubbleCat::create();
    }
    m_mainNode->setScale(kCatScale);
    addChild(m_mainNode);
    m_escapeNode = g_CCBIDataManager.loadbyCache(BUBBLE_ESC[type], this, &m_escapeAnimation);
    if (!m_escapeNode) m_escapeNode = eng::Node::create();
    m_escapeNode->setScale(kEscapeScale);
    // The escape and pop pictures are loaded now and kept hidden, so that a hit only has to place
    // them and start their timelines.
    m_escapeNode->setVisible(false);
    addChild(m_escapeNode);
    m_popNode = g_CCBIDataManager.loadbyCache(BUBBLE_ESP, this, &m_popAnimation);
    if (!m_popNode) m_popNode = eng::Node::create();
    m_popNode->setScale(kPopScale);
    m_popNode->setVisible(false);
    addChild(m_popNode);
}

void cmBubble::InitData() {
    // reset leaves the state alone, so a bubble that was destroyed comes back from the pool still
    // in kRemoving, with its "downscale" or "pushed" timeline played. The default timeline brings
    // its picture back before the next flight.
    if (m_state == kRemoving) runTimeline(m_mainAnimation, "Default Timeline");
}

void cmBubble::InitPattern(const std::vector<eng::Point>& path, float gap, int orderIdx, float speedBonus,
                           float actiontime, int tension, float startdelay, int stageNum) {
    m_state = kFlying;
    m_orderIdx = orderIdx;
    m_stageNum = stageNum;
    if (!m_mainNode) return;
    // The order index spaces out a row: with a start delay of 1, a gap of 0.3 and index 2 the
    // bubble leaves after 1.6 seconds. The bonus shortens the flight: 3 seconds less 0.9 gives
    // 2.1, while 0.5 less 0.9 is raised to 0.1.
    const float delay = std::max(0.0f, startdelay + static_cast<float>(orderIdx) * gap);
    const float duration = std::max(kShortestFlight, actiontime - speedBonus);
    m_mainNode->stopAllActions();
    m_mainNode->setVisible(true);
    if (!m_isStone) m_mainNode->setScale(kCatScale);
    std::vector<eng::FiniteTimeAction*> steps;
    steps.push_back(eng::DelayTime::create(delay));
    // If no spline can be made, the sequence is just the delay and the callback, so the bubble
    // still ends and returns to the pool.
    if (eng::CardinalSplineBy* flight = eng::CardinalSplineBy::create(duration, path, static_cast<float>(tension)))
        steps.push_back(flight);
    steps.push_back(eng::CallFunc::create(this, static_cast<eng::SEL_CallFunc>(&cmBubble::PassBubble)));
    eng::Action* action = eng::Sequence::create(steps);
    action->setTag(kFlightTag);
    m_mainNode->runAction(action);
}

void cmBubble::reset() {
    if (m_mainNode) {
        m_mainNode->stopAllActions();
        // The spline moves relative to where the node stands, so the next flight has to start from
        // the origin again or its whole path would be shifted.
        m_mainNode->setPosition(eng::Point(0, 0));
        m_mainNode->setVisible(false);
    }
    if (m_escapeNode) m_escapeNode->setVisible(false);
    if (m_popNode) m_popNode->setVisible(false);
}

void cmBubble::finish(bool countCat) {
    // Keeps this bubble alive while the pool takes it from its parent.
    retain();
    reset();
    // The parent is looked up before the pool takes the bubble, since it has none afterwards.
    // Stones are never reported, because a wave's count holds cats only.
    auto* manager = dynamic_cast<cmBubbleManager*>(getParent());
    if (manager && countCat && !m_isStone) manager->DecreaseNum(m_stageNum, m_orderIdx);
    if (m_mainNode) m_mainNode->stopAllActions();
    if (manager) manager->pushBlockPool(this);
    release();
}

void cmBubble::PassBubble() {
    if (m_state == kEscaping || m_state == kRemoving) return;
    finish(true);
}

void cmBubble::Remove() { finish(true); }

void cmBubble::scheduleRemove() {
    // The wait runs on the bubble itself rather than on its main node, whose actions are stopped
    // when a bubble is hit or destroyed. The 0.8 seconds leave the closing timelines time to be
    // seen.
    runAction(eng::Sequence::createWithTwoActions(eng::DelayTime::create(kRemoveDelay),
                                                  eng::CallFunc::create(this, static_cast<eng::SEL_CallFunc>(&cmBubble::Remove))));
}

void cmBubble::setEscape(const eng::Point& point) {
    if (m_state == kEscaping || m_state == kRemoving) return;
    if (cmGameLayer* game = GetGameLayer()) game->addCombo(point);
    // Leaving kFlying makes isCollision false, so a second marker cannot score the same cat while
    // its escape plays.
    m_state = kEscaping;
    stopAllActions();
    // The bubble layer stays at the origin and only the main node flies, so the effects have to be
    // moved to the main node's position before it is hidden.
    const eng::Point at = m_mainNode ? m_mainNode->getPosition() : eng::Point();
    if (m_escapeNode) {
        m_escapeNode->setPosition(at);
        m_escapeNode->setVisible(true);
        m_escapeNode->setScale(kEscapeScale);
    }
    if (m_popNode) {
        m_popNode->setPosition(at);
        m_popNode->setVisible(true);
        m_popNode->setScale(kPopScale);
    }
    runTimeline(m_escapeAnimation, "Default Timeline");
    runTimeline(m_popAnimation, "Default Timeline");
    if (m_mainNode) {
        m_mainNode->stopAllActions();
        m_mainNode->setVisible(false);
    }
    scheduleRemove();
}

void cmBubble::DestoryBubble() {
    if (m_state == kEscaping || m_state == kRemoving) return;
    // The bubble stops counting as a target at once, but its cat is taken off the wave only when
    // Remove runs after the delay.
    m_state = kRemoving;
    if (m_mainNode) m_mainNode->stopAllActions();
    if (m_isStone) {
        if (m_mainNode) m_mainNode->setVisible(false);
    } else {
        runTimeline(m_mainAnimation, "downscale");
    }
    scheduleRemove();
}

void cmBubble::ShowStoneAnimation() {
    if (m_state == kEscaping || m_state == kRemoving) return;
    m_state = kRemoving;
    if (m_mainNode) m_mainNode->stopAllActions();
    // Unlike DestoryBubble, this leaves the stone visible, so the player sees the "pushed"
    // timeline of the stone that was hit.
    runTimeline(m_mainAnimation, "pushed");
    scheduleRemove();
}

bool cmBubble::isInGameView(int left, int bottom, int right, int top) const {
    if (!m_mainNode) return false;
    const eng::Point p = m_mainNode->getPosition();
    // The bounds are exclusive: a bubble exactly on an edge is outside.
    return left < p.x && p.x < right && bottom < p.y && p.y < top;
}

cmGameLayer* cmBubble::GetGameLayer() const {
    // The chain is bubble, manager, game layer. An idle pooled bubble has no parent and gets null.
    eng::Node* manager = getParent();
    return manager ? dynamic_cast<cmGameLayer*>(manager->getParent()) : nullptr;
}
