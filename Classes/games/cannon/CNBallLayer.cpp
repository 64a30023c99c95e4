/*
 * Flies the cannon's balls and recycles them through a pool. A shot enters through add(), which
 * takes an idle ball or makes one, restarts it with reset() and puts it in the child list. The
 * last action of its flight calls onDead(), which reports a miss if nothing was hit and hands the
 * ball back through remove(). A ball is held either by the child list or by m_idle, so each move
 * between them must pass on one reference.
 */
#include "games/cannon/CNBallLayer.h"

#include "Classes/data/cAccount.h"
#include "games/cannon/CNBallManagerLayer.h"
#include "games/cannon/CNGameLayer.h"
#include "games/cannon/CNSound.h"

#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Sprite.h"

const eng::Point CNBallLayer::DEFAULT_TO_POS(-460, -20);

CNBallLayer* CNBallLayer::create() {
    auto* b = new CNBallLayer();
    if (!b->init()) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

CNBallLayer::~CNBallLayer() {
    if (m_sprite) m_sprite->release();
}

void CNBallLayer::load() {
    if (m_sprite) return;
    const char* frame = CNResources::get(g_Account.getItemEffect(CNGameLayer::kOwnItemEffect) > 0 ? 1 : 0);
    m_sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!m_sprite) {
        eng::log("CNBallLayer: no sprite frame %s", frame);
        m_sprite = eng::Sprite::create();
    }
    m_sprite->retain();
    addChild(m_sprite);
}

void CNBallLayer::reset(const eng::Point& position, bool strong) {
    if (m_sprite) m_sprite->setVisible(true);
    m_collision = 0;
    setPosition(position);
    setScale(DEFAULT_SCALE);
    runAction(eng::Sequence::createWithTwoActions(
        eng::JumpBy::create(DEFAULT_DURATION, DEFAULT_TO_POS, DEFAULT_JUMP_HEIGHT, 1),
        eng::CallFunc::create([this] { onDead(); })));
    // Runs beside the jump for the same 0.4 s, so getRadius() grows from 20.5 to 30.75 by the end
    // of the flight.
    if (strong) runAction(eng::ScaleTo::create(DEFAULT_DURATION, STRONG_SCALE));
}

void CNBallLayer::onDead() {
    if (m_collision == 0 && g_cnGameLayer) g_cnGameLayer->breakCombo();
    if (auto* container = dynamic_cast<CNBallManagerLayer*>(getParent())) container->remove(this);
}

// --- the container ---

CNBallManagerLayer* CNBallManagerLayer::create() {
    auto* m = new CNBallManagerLayer();
    if (!m->init()) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

CNBallManagerLayer::CNBallManagerLayer() { createPool(); }

CNBallManagerLayer::~CNBallManagerLayer() {
    for (CNBallLayer* b : m_idle) b->release();
}

void CNBallManagerLayer::createPool() {
    for (int i = 0; i < 2; ++i)
        if (CNBallLayer* b = CNBallLayer::create()) {
            b->load();
            b->retain();
            m_idle.push_back(b);
        }
}

CNBallLayer* CNBallManagerLayer::add(const eng::Point& position, bool strong) {
    CNBallLayer* b = nullptr;
    // The pool has no upper limit: a third ball in flight is made here and joins the idle ones
    // later.
    if (m_idle.empty()) {
        b = CNBallLayer::create();
        if (!b) return nullptr;
        b->load();
        b->retain();
    } else {
        b = m_idle.back();
        m_idle.pop_back();
    }
    // reset() only adds actions, so one left running would mix with the new jump.
    b->stopAllActions();
    b->unscheduleAllSelectors();
    b->reset(position, strong);
    addChild(b);
    b->release();   // the child list holds it now
    return b;
}

void CNBallManagerLayer::remove(CNBallLayer* ball) {
    // A ball that is no longer a child is ignored, which keeps it from entering m_idle twice.
    if (!ball || ball->getParent() != this) return;
    // Taken before removeChild(), which may drop the last other reference; the pool then owns this
    // one.
    ball->retain();
    removeChild(ball, true);
    m_idle.push_back(ball);
}

void CNBallManagerLayer::onExit() {
    const std::vector<eng::Node*> flying = getChildren();
    for (eng::Node* n : flying)
        if (auto* b = dynamic_cast<CNBallLayer*>(n)) {
            b->retain();
            m_idle.push_back(b);
        }
    removeAllChildrenWithCleanup(true);
    eng::Layer::onExit();
}
