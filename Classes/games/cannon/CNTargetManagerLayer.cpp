/*
 * Sends groups and balloons on timers according to the spawn mode, and recycles groups and bubbles
 * through two pools. setMode() picks a list and one of its patterns and restarts both timers;
 * onAdd() then sends the group at m_index, and remove() takes finished groups back. When the
 * pattern is spent and only the carrier remains, remove() asks for base mode and tells the game
 * layer. The carrier, taken on entry, is a group that holds the balloons. Each pool owns one
 * reference per item, which popping turns into an autoreleased one.
 */
#include "games/cannon/CNTargetManagerLayer.h"

#include "Classes/core/VUMPUtil.h"
#include "games/cannon/CNBubbleLayer.h"
#include "games/cannon/CNGameLayer.h"
#include "games/cannon/CNTargetLayer.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

#include <algorithm>

CNTargetManagerLayer* CNTargetManagerLayer::create() {
    auto* s = new CNTargetManagerLayer();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool CNTargetManagerLayer::init() {
    if (!eng::Layer::init()) return false;
    // Failing here comes before the registration below, so an unusable spawner never becomes the
    // groups' manager.
    if (!m_patterns.load()) return false;
    CNTargetLayer::setTargetManager(this);
    // The pools are filled from the entry on (fillPool, one item a call); a group or bubble asked
    // for before then is built at once.
    return true;
}

CNTargetManagerLayer::~CNTargetManagerLayer() {
    destroyPool();
    // Another spawner may have registered since; its pointer must not be wiped.
    if (CNTargetLayer::getTargetManager() == this) CNTargetLayer::setTargetManager(nullptr);
}

void CNTargetManagerLayer::update(float dt) { m_clock += dt; }

void CNTargetManagerLayer::takeCarrier() {
    m_carrier = popTarget();
    addChild(m_carrier);
    m_lastTime = getCurrentSecond();
}

void CNTargetManagerLayer::onEnter() {
    takeCarrier();
    scheduleUpdate();
    eng::Layer::onEnter();
}

void CNTargetManagerLayer::onExit() {
    eng::Layer::onExit();
    clearChild();
    // clearChild() has just pooled the carrier; the null makes bomb() and onAddBalloon() do
    // nothing until the next entry.
    m_carrier = nullptr;
}

void CNTargetManagerLayer::clearChild() {
    const std::vector<eng::Node*> children = getChildren();
    for (eng::Node* n : children)
        if (auto* g = dynamic_cast<CNTargetLayer*>(n)) pushTarget(g);
    removeAllChildrenWithCleanup(true);
}

// --- modes ---

void CNTargetManagerLayer::setMode(int mode, bool resetIndex, bool sendNow) {
    // The final mode latches: later requests, including the return to base in remove(), are
    // ignored until setExtendTimePattern() overwrites m_mode.
    if (m_mode == kFinal) return;
    const sPatternList* list = m_patterns.get(mode);
    if (!list) return;   // a loaded file holds every key; nothing else gets here
    m_mode = mode;
    m_list = list;
    m_pattern = m_patterns.getPattern(mode);
    if (resetIndex) m_index = 0;
    // Skips one group for each one still rising unhit: reset to 0 with 3 such groups, the fever
    // pattern starts at index 3.
    if (mode == kFever1) m_index += getPentCount();
    unschedule(schedule_selector(CNTargetManagerLayer::onAddBalloon));
    schedule(schedule_selector(CNTargetManagerLayer::onAddBalloon), list->balloonAppearDuration);
    unschedule(schedule_selector(CNTargetManagerLayer::onAdd));
    if (sendNow) {
        schedule(schedule_selector(CNTargetManagerLayer::onAdd), list->bubbleCreatDuration);
        onAdd(0);
        return;
    }
    const double elapsed = getCurrentSecond() - m_lastTime;
    // Keeps the rhythm of the last send and adds the gap, clamped between the gap and interval
    // plus gap. With a 2 s interval and 0.5 s gap, 1.5 s elapsed gives a wait of 1 s, while 5 s
    // elapsed gives -2.5, raised to 0.5.
    const double wait = std::min(std::max(list->bubbleCreatDuration - elapsed + list->bubbleGapDuration,
                                          static_cast<double>(list->bubbleGapDuration)),
                                 static_cast<double>(list->bubbleCreatDuration + list->bubbleGapDuration));
    schedule(schedule_selector(CNTargetManagerLayer::onAdd), list->bubbleCreatDuration, eng::Node::kRepeatForever,
             static_cast<float>(wait));
}

bool CNTargetManagerLayer::isTargetEnd() const {
    return !m_pattern || m_index >= static_cast<int>(m_pattern->targets.size());
}

void CNTargetManagerLayer::onAdd(float) {
    if (!m_pattern || !m_list) return;
    if (isTargetEnd()) {
        // Base and final patterns repeat; a fever pattern is over (a loop, not a second call,
        // so a pattern always has a group to send).
        if (m_mode != kBase && m_mode != kFinal) return;
        m_index = 0;
    }
    // One colour is drawn per group, so all its cats match.
    add(m_list->bubbleUpDuration, m_pattern->targets[static_cast<size_t>(m_index)]->cells, getNextCatType());
    ++m_index;
}

void CNTargetManagerLayer::onAddBalloon(float) {
    if (!m_list || !m_carrier) return;
    const float u = RandomFloat();
    // Negating the comparison means a percentage that is not a number sends no balloon.
    if (!(m_list->balloonAppearPercent >= u)) return;
    const float rise = RandomFloatRange(m_list->balloonMinUpDuration, m_list->balloonMaxUpDuration);
    m_carrier->addBalloon(rise, (eng::Random::lrand48() & 1) ? CNBubbleLayer::kBalloon : CNBubbleLayer::kBalloonB);
}

CNTargetLayer* CNTargetManagerLayer::add(float duration, const uint8_t* cells, int colour) {
    // setMode() measures its wait from this moment, so each send has to stamp it.
    m_lastTime = getCurrentSecond();
    CNTargetLayer* g = popTarget();
    g->reset(duration, cells, colour);
    addChild(g);
    return g;
}

void CNTargetManagerLayer::remove(CNTargetLayer* group) {
    if (!group || group->getParent() != this) return;
    // This reference is not released here; it becomes the pool's own when the group is pushed
    // below.
    group->retain();
    removeChild(group, true);
    m_targetPool.push_back(group);
    // The one child left is the carrier. setMode() comes first, so outside the final mode the
    // first base group is already sent when endTarget() runs.
    if (getChildrenCount() == 1 && isTargetEnd()) {
        setMode(kBase, true, true);
        if (g_cnGameLayer) g_cnGameLayer->endTarget();
    }
}

int CNTargetManagerLayer::getPentCount() const {
    int live = 0;
    for (eng::Node* n : getChildren()) {
        auto* g = dynamic_cast<CNTargetLayer*>(n);
        // The carrier's status stays 0 as well, so it has to be excluded by pointer.
        if (g && g != m_carrier && g->getStatus() == 0) ++live;
    }
    return live;
}

int CNTargetManagerLayer::getNextCatType() {
    // Cycles through 0, 1 and 2; the result goes to popBubble() as a type, so these must stay the
    // cats' type values.
    m_catType = (m_catType + 1) % 3;
    return m_catType;
}

// --- pools ---

bool CNTargetManagerLayer::fillPool() {
    static const int kCats[] = {CNBubbleLayer::kBlue, CNBubbleLayer::kYellow, CNBubbleLayer::kPink};
    static const int kOthers[] = {CNBubbleLayer::kBalloon, CNBubbleLayer::kBomb, CNBubbleLayer::kBalloonB};
    constexpr int kCatSteps = kPoolCats * 3, kOtherSteps = kPoolOthers * 3;
    // Groups already built (the carrier, taken at the entry) count towards the pool's groups.
    while (m_fillStep < kPoolTargets && m_targetsMade > m_fillStep) ++m_fillStep;
    // One item is built per call: groups first, then the cat types in turn, then balloons and
    // bombs in turn. If kPoolTargets were 10, step 12 would load kCats[2]. Calls past the last
    // step build nothing and return false.
    const int step = m_fillStep++;
    if (step < kPoolTargets) loadTarget();
    else if (step < kPoolTargets + kCatSteps) loadBubble(kCats[(step - kPoolTargets) % 3]);
    else if (step < kPoolTargets + kCatSteps + kOtherSteps)
        loadBubble(kOthers[(step - kPoolTargets - kCatSteps) % 3]);
    return m_fillStep < kPoolTargets + kCatSteps + kOtherSteps;
}

void CNTargetManagerLayer::loadTarget() {
    if (CNTargetLayer* g = CNTargetLayer::create()) {
        ++m_targetsMade;
        // create() returns an autoreleased group, so the pool needs a reference of its own.
        g->retain();
        m_targetPool.push_back(g);
    }
}

void CNTargetManagerLayer::loadBubble(int type) {
    if (CNBubbleLayer* b = CNBubbleLayer::create()) {
        b->retain();
        b->load(type);
        m_bubblePool.push_back(b);
    }
}

CNTargetLayer* CNTargetManagerLayer::popTarget() {
    if (m_targetPool.empty()) loadTarget();
    CNTargetLayer* g = m_targetPool.back();
    m_targetPool.pop_back();
    // A pooled group may still carry a pending onDead() from its last launch, which would end the
    // new one early.
    g->stopAllActions();
    g->unscheduleAllSelectors();
    g->autorelease();   // the caller's addChild takes it over
    return g;
}

void CNTargetManagerLayer::pushTarget(CNTargetLayer* group) {
    group->retain();
    m_targetPool.push_back(group);
}

CNBubbleLayer* CNTargetManagerLayer::getBubble(int type) {
    // Bubbles are matched by the type they were loaded with, so one type is never handed out for
    // another.
    auto it = std::find_if(m_bubblePool.begin(), m_bubblePool.end(),
                           [type](CNBubbleLayer* b) { return b->getType() == type; });
    if (it == m_bubblePool.end()) return nullptr;
    CNBubbleLayer* b = *it;
    m_bubblePool.erase(it);
    b->autorelease();   // the caller's addChild takes it over
    return b;
}

CNBubbleLayer* CNTargetManagerLayer::popBubble(int type) {
    CNBubbleLayer* b = getBubble(type);
    if (b) return b;
    loadBubble(type);
    b = getBubble(type);
    if (b) {
        b->stopAllActions();
        b->unscheduleAllSelectors();
    }
    return b;
}

void CNTargetManagerLayer::pushBubble(CNBubbleLayer* bubble) {
    // The callers remove the bubble from its parent afterwards; without this reference that
    // removal could destroy it while pooled.
    bubble->retain();
    m_bubblePool.push_back(bubble);
}

void CNTargetManagerLayer::destroyPool() {
    for (CNTargetLayer* g : m_targetPool) {
        g->cleanup();
        g->release();
    }
    for (CNBubbleLayer* b : m_bubblePool) {
        b->cleanup();
        b->releaseAnimationManager();
        b->release();
    }
    m_targetPool.clear();
    m_bubblePool.clear();
}

// --- the round's turns ---

void CNTargetManagerLayer::bomb(const eng::Point& point, float area) {
    // Only balloons react to a blast and they all hang on the carrier, so the other groups need
    // not be asked.
    if (m_carrier) m_carrier->bomb(point, area);
}

void CNTargetManagerLayer::setFinalPattern() {
    m_final = true;
    // The index is kept: after 4 groups the final pattern carries on at index 4, and onAdd() wraps
    // to 0 if it is shorter.
    setMode(kFinal, false, false);
}

void CNTargetManagerLayer::resetExtendTime() {
    clearChild();
    // clearChild() has pooled the old carrier too, so one must be taken again before any balloon
    // can appear; this also restarts the send time.
    takeCarrier();
}

void CNTargetManagerLayer::setExtendTimePattern() {
    // Written directly to lift the final latch; otherwise setMode() would return at once.
    m_mode = kBase;
    setMode(kUltra, true, false);
}
