#include "engine/ccb/AnimationManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Number.h"
#include "engine/ccb/CCBNodeKinds.h"
#include "engine/node/Node.h"
#include "engine/platform/Log.h"
#include "engine/platform/Missing.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Accumulated float frame times land a hair below exact sums (60 x 1/60 = 0.99999994...).
constexpr double kTimeEpsilon = 1e-6;

double ease(ccb::Easing easing, double f) {
    switch (easing) {
    case ccb::Easing::kIn: return f * f;
    case ccb::Easing::kOut: return 1 - (1 - f) * (1 - f);
    case ccb::Easing::kInOut: return f < 0.5 ? 2 * f * f : 1 - 2 * (1 - f) * (1 - f);
    case ccb::Easing::kLinear: break;
    }
    return f;
}

// Rounds half away from zero as std::lround does, inline: timelines round colours and
// opacities for every track of every frame, and the libm call showed in busy rounds.
inline long roundToLong(double v) { return v >= 0 ? static_cast<long>(v + 0.5) : -static_cast<long>(0.5 - v); }

bool isStepProperty(ccb::TrackProperty p) {
    return p == ccb::TrackProperty::kVisible || p == ccb::TrackProperty::kFrame;
}

ccb::KeyValue lerp(ccb::TrackProperty property, const ccb::KeyValue& from, const ccb::KeyValue& to, double f) {
    if (isStepProperty(property)) return f >= 1 ? to : from;
    ccb::KeyValue r = to;
    r.a = static_cast<float>(from.a + (to.a - from.a) * f);
    r.b = static_cast<float>(from.b + (to.b - from.b) * f);
    auto mix = [f](unsigned char x, unsigned char y) {
        return static_cast<unsigned char>(roundToLong(x + (static_cast<double>(y) - x) * f));
    };
    r.color = Color3B(mix(from.color.r, to.color.r), mix(from.color.g, to.color.g), mix(from.color.b, to.color.b));
    return r;
}
} // namespace

namespace ccb {
KeyValue evaluateTrack(const Track& track, double t) {
    if (!track.keys || track.keys->empty()) return {};
    const std::vector<Keyframe>& keys = *track.keys;
    if (t <= keys.front().t) return keys.front().value;
    if (t >= keys.back().t) return keys.back().value;
    // First key after t; the segment is [i-1, i].
    size_t i = 1;
    while (i < keys.size() && keys[i].t <= t) ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    double span = b.t - a.t;
    double f = span > 0 ? (t - a.t) / span : 1;
    return lerp(track.property, a.value, b.value, ease(a.easing, f));
}

void applyTrackValue(Node* node, TrackProperty property, const KeyValue& v) {
    if (!node) return;
    switch (property) {
    case TrackProperty::kOpacity: {
        // A key's opacity is any number its file gives; half up, as the colours round.
        const int o = number::clampInt(static_cast<double>(v.a) + 0.5);
        node->setOpacity(static_cast<unsigned char>(std::clamp(o, 0, 255)));
        break;
    }
    case TrackProperty::kPosition: node->setPosition(Point(v.a, v.b)); break;
    case TrackProperty::kScale: node->setScaleX(v.a); node->setScaleY(v.b); break;
    case TrackProperty::kRotation: node->setRotation(v.a); break;
    case TrackProperty::kVisible: node->setVisible(v.flag); break;
    case TrackProperty::kColor: node->setColor(v.color); break;
    case TrackProperty::kFrame: setNodeSpriteFrame(node, v.text); break;
    }
}

KeyValue readTrackValue(Node* node, TrackProperty property) {
    KeyValue v;
    if (!node) return v;
    switch (property) {
    case TrackProperty::kOpacity: v.a = node->getOpacity(); break;
    case TrackProperty::kPosition: v.a = node->getPositionX(); v.b = node->getPositionY(); break;
    case TrackProperty::kScale: v.a = node->getScaleX(); v.b = node->getScaleY(); break;
    case TrackProperty::kRotation: v.a = node->getRotation(); break;
    case TrackProperty::kVisible: v.flag = node->isVisible(); break;
    case TrackProperty::kColor: v.color = node->getColor(); break;
    case TrackProperty::kFrame: v.text = getNodeSpriteFrameName(node); break;
    }
    return v;
}

} // namespace ccb

// --- the actions -------------------------------------------------------------------------
// The driver on the root counts the run's time and sets every track itself, so a run is
// always consistent (no frame where one node is a step ahead of another) and pausing the
// root freezes all of it. Each track also has a token action on its own node: while the
// action manager holds the token (its reference count is above the manager's one), the node
// is alive and nobody stopped its actions; once the token is gone the track is left alone.
// Both kinds hold the timeline's data by shared pointer, so they never depend on the
// manager's lifetime; the manager detaches them (they then report done) when a run ends.

class TimelineTrackAction : public Action {
public:
    TimelineTrackAction(std::shared_ptr<const ccb::Sequence> seq, size_t index, double tween, Node* node)
        : m_seq(std::move(seq)), m_index(index), m_tween(tween), m_node(node) {
        if (m_tween > 0) m_from = ccb::readTrackValue(node, track().property);
    }
    Action* clone() const override {
        auto* a = new TimelineTrackAction(m_seq, m_index, m_tween, m_node);
        a->m_from = m_from;
        a->m_detached = true;   // a copy is not part of any run
        a->autorelease();
        return a;
    }
    bool isDone() const override { return m_detached; }
    // Time is the driver's business.
    void step(float dt) override { (void)dt; }
    void applyAt(double e) {
        // Past its last key a track has set its final value once and then leaves the node
        // alone, as a sequence of key actions would: most tracks of a long timeline end early.
        if (m_settled) return;
        const ccb::Track& tr = track();
        ccb::KeyValue v = e < m_tween ? lerp(tr.property, m_from, ccb::evaluateTrack(tr, 0), e / m_tween)
                                      : ccb::evaluateTrack(tr, e - m_tween);
        ccb::applyTrackValue(m_node, tr.property, v);
        m_settled = e >= m_tween && e - m_tween >= tr.keys->back().t;
    }
    bool isVisibilityTrack() const { return track().property == ccb::TrackProperty::kVisible; }
    // Held by the action manager besides the run: the node lives and still runs the track.
    bool isLive() const { return !m_detached && getReferenceCount() > 1; }
    Node* node() const { return m_node; }
    void detach() { m_detached = true; }

private:
    const ccb::Track& track() const { return m_seq->tracks[m_index]; }

    std::shared_ptr<const ccb::Sequence> m_seq;
    size_t m_index;
    double m_tween;
    Node* m_node;
    ccb::KeyValue m_from;
    bool m_detached = false;
    bool m_settled = false;
};

class TimelineDriverAction : public Action {
public:
    TimelineDriverAction(CCBAnimationManager* manager, std::shared_ptr<const ccb::Sequence> seq, double tween)
        : m_manager(manager), m_seq(std::move(seq)), m_tween(tween) {}
    Action* clone() const override {
        auto* a = new TimelineDriverAction(nullptr, m_seq, m_tween);   // a copy drives nothing
        a->autorelease();
        return a;
    }
    bool isDone() const override { return m_manager == nullptr || m_done; }
    void step(float dt) override {
        if (isDone()) return;
        // Callbacks and the delegate may stop this run, destroy the tree or release the
        // manager; both objects stay alive until the step is over.
        retain();
        CCBAnimationManager* manager = m_manager;
        manager->retain();
        m_elapsed += dt;
        double end = m_tween + m_seq->duration;
        bool finished = m_elapsed + kTimeEpsilon >= end;
        manager->applyTracks(finished ? std::max(m_elapsed, end) : m_elapsed);
        const std::vector<ccb::CallbackKey>& keys = m_seq->callbacks;
        while (m_manager && m_nextCallback < keys.size() &&
               keys[m_nextCallback].t + m_tween <= m_elapsed + kTimeEpsilon) {
            ccb::CallbackKey key = keys[m_nextCallback++];
            m_manager->fireCallback(key);
        }
        if (m_manager && finished) {
            m_done = true;
            m_manager->driverFinished(this);
        }
        manager->release();
        release();
    }
    void detach() { m_manager = nullptr; }

private:
    CCBAnimationManager* m_manager;
    std::shared_ptr<const ccb::Sequence> m_seq;
    double m_tween;
    double m_elapsed = 0;
    size_t m_nextCallback = 0;
    bool m_done = false;
};

// --- the manager -------------------------------------------------------------------------

CCBAnimationManager* CCBAnimationManager::create() {
    auto* m = new CCBAnimationManager();
    m->autorelease();
    return m;
}

CCBAnimationManager* CCBAnimationManager::fromNode(Node* root) {
    return root ? dynamic_cast<CCBAnimationManager*>(root->getUserObject()) : nullptr;
}

CCBAnimationManager::~CCBAnimationManager() {
    detachRun();
    safeRelease(m_retainedDelegate);
}

int CCBAnimationManager::addSequence(ccb::Sequence&& sequence) {
    auto added = std::make_shared<ccb::Sequence>(std::move(sequence));
    added->id = static_cast<int>(m_sequences.size());
    m_sequences.push_back(added);
    return added->id;
}

const std::shared_ptr<const ccb::Sequence>* CCBAnimationManager::findSequence(int id) const {
    if (id < 0 || id >= static_cast<int>(m_sequences.size())) return nullptr;
    return &m_sequences[id];
}

bool CCBAnimationManager::setChainedSequenceNamed(const char* name, const char* next) {
    const int id = getSequenceId(name);
    const int nextId = getSequenceId(next);
    if (id < 0 || nextId < 0) return false;
    // Sequences are shared with a run in progress: replace the record instead of changing it.
    auto copy = std::make_shared<ccb::Sequence>(*m_sequences[static_cast<size_t>(id)]);
    copy->chainedId = nextId;
    m_sequences[static_cast<size_t>(id)] = copy;
    return true;
}

int CCBAnimationManager::getSequenceId(const char* name) const {
    if (!name) return -1;
    for (const auto& s : m_sequences)
        if (s->name == name) return s->id;
    return -1;
}

std::vector<std::string> CCBAnimationManager::getSequenceNames() const {
    std::vector<std::string> names;
    for (const auto& s : m_sequences) names.push_back(s->name);
    return names;
}

float CCBAnimationManager::getSequenceDuration(const char* name) const {
    int id = getSequenceId(name);
    return id < 0 ? -1.0f : static_cast<float>(m_sequences[id]->duration);
}

const char* CCBAnimationManager::getRunningSequenceName() const {
    return m_running ? m_running->name.c_str() : m_lastName.c_str();
}

bool CCBAnimationManager::isRunningSequence() const {
    // The driver is referenced by the action manager while it runs, and by us.
    return m_running && m_driver && m_driver->getReferenceCount() > 1;
}

void CCBAnimationManager::runAnimationsForSequenceNamed(const char* name) {
    runAnimationsForSequenceNamedTweenDuration(name, 0);
}

void CCBAnimationManager::runAnimationsForSequenceNamedTweenDuration(const char* name, float tween) {
    int id = getSequenceId(name);
    if (id < 0) {
        logMissing("timeline", name ? name : "(null)", m_root ? "node \"" + m_root->getName() + "\"" : std::string());
        return;
    }
    runAnimationsForSequenceIdTweenDuration(id, tween);
}

void CCBAnimationManager::runAnimationsForSequenceIdTweenDuration(int id, float tween) {
    const std::shared_ptr<const ccb::Sequence>* found = findSequence(id);
    if (!found) {
        log("[ccb] no timeline with id %d", id);
        return;
    }
    if (!m_root) {
        log("[ccb] timeline \"%s\" has no root node to run on", (*found)->name.c_str());
        return;
    }
    std::shared_ptr<const ccb::Sequence> seq = *found;
    detachRun();
    m_running = seq;
    m_lastName = seq->name;
    double tw = tween > 0 ? tween : 0;
    for (size_t i = 0; i < seq->tracks.size(); ++i) {
        const ccb::Track& tr = seq->tracks[i];
        if (!tr.node || !tr.keys || tr.keys->empty()) continue;
        auto* action = new TimelineTrackAction(seq, i, tw, tr.node);
        if (tw == 0) action->applyAt(0);
        m_tracks.push_back(action);
        tr.node->runAction(action);
    }
    m_driver = new TimelineDriverAction(this, seq, tw);
    m_root->runAction(m_driver);
}

void CCBAnimationManager::detachRun() {
    if (m_driver) {
        m_driver->detach();
        m_driver->release();
        m_driver = nullptr;
    }
    for (TimelineTrackAction* t : m_tracks) {
        t->detach();
        t->release();
    }
    m_tracks.clear();
    m_running.reset();
}

void CCBAnimationManager::applyTracks(double elapsed) {
    ActionManager* actions = m_root ? m_root->getActionManager() : nullptr;
    // A paused node keeps its value (a popup froze that part of the tree).
    auto runs = [actions](TimelineTrackAction* t) {
        return t->isLive() && !(actions && actions->isTargetPaused(t->node()));
    };
    // Visibility first, so a node that a timeline shows this frame gets its other values in
    // the same frame; a hidden node's other tracks wait (a pool's idle items run timelines
    // nobody sees), and catch up on the first frame it shows, since a track is a function of
    // the run's time.
    for (TimelineTrackAction* t : m_tracks)
        if (t->isVisibilityTrack() && runs(t)) t->applyAt(elapsed);
    for (TimelineTrackAction* t : m_tracks)
        if (!t->isVisibilityTrack() && t->node()->isVisible() && runs(t)) t->applyAt(elapsed);
}

void CCBAnimationManager::fireCallback(const ccb::CallbackKey& key) {
    if (key.target && key.selector) (key.target->*key.selector)(m_root);
}

void CCBAnimationManager::driverFinished(TimelineDriverAction* driver) {
    if (driver != m_driver) return;
    retain();
    std::string name = m_running->name;
    int chained = m_running->chainedId;
    detachRun();
    m_lastName = name;
    m_lastCompleted = name;
    // The chained timeline starts before the delegate hears of the end, so a delegate that
    // runs another timeline has the last word.
    if (chained >= 0) runAnimationsForSequenceIdTweenDuration(chained, 0);
    if (m_delegate) {
        Ref* keep = m_retainedDelegate;
        safeRetain(keep);
        m_delegate->completedAnimationSequenceNamed(name.c_str());
        if (keep) keep->release();
    }
    if (m_completedTarget && m_completedCallback) (m_completedTarget->*m_completedCallback)();
    release();
}

void CCBAnimationManager::setDelegate(CCBAnimationManagerDelegate* delegate) {
    Ref* ref = delegate ? dynamic_cast<Ref*>(delegate) : nullptr;
    if (ref && ref == static_cast<Ref*>(m_root)) ref = nullptr;   // the root owns the manager
    safeRetain(ref);
    safeRelease(m_retainedDelegate);
    m_retainedDelegate = ref;
    m_delegate = delegate;
}

void CCBAnimationManager::setAnimationCompletedCallback(Ref* target, SEL_CallFunc callback) {
    m_completedTarget = target;
    m_completedCallback = callback;
}

} // namespace eng
