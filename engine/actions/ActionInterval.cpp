/*
 * Runs actions that last for a time, and the containers that combine them. ActionInterval::step()
 * adds up elapsed time and passes seconds to updateToTime(); plain actions work from update(t), a
 * fraction from 0 to 1, while Animate, Sequence, Spawn and Repeat work in seconds so that a long
 * step can be split exactly between children or frames. startWithTarget() must come before
 * updates, since it records the start values that they build on, and stop() ends a run. Containers
 * retain their children and drive them through the same start, update, stop order.
 */
#include "engine/actions/ActionInterval.h"

#include "engine/actions/ActionCreate.h"

#include "engine/actions/Animation.h"
#include "engine/node/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

namespace eng {

namespace {

// Takes the init result along with the new action, so a create() can end in one line. Here only
// Sequence and Spawn can pass false, when their list holds a null.
template <class T> T* finish(T* action, bool ok) { return detail::finishCreate(action, ok); }

// Negative and NaN durations run as zero.
float cleanDuration(float d) { return d > 0 ? d : 0; }

// Exact at both ends: lerp(a, b, 0) == a and lerp(a, b, 1) == b.
float lerp(float a, float b, float t) { return a * (1 - t) + b * t; }
Point lerp(const Point& a, const Point& b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// Written as !(v > 0) so that NaN also becomes 0. Both limits are tested before rounding, which
// keeps the cast in range; halves round up, so 127.5 gives 128.
unsigned char toByte(float v) {
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<unsigned char>(std::lround(v));
}

void applyScale(Node* target, float sx, float sy) {
    if (sx == sy) {
        target->setScale(sx);
    } else {
        target->setScaleX(sx);
        target->setScaleY(sy);
    }
}

// Cubic Bezier for one coordinate: a and d are the ends, b and c the control values. At t = 0 only
// a remains and at t = 1 only d. With 0, 0, 100, 100 and t = 0.5 the result is 37.5 + 12.5 = 50.
float bezier(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

// Reads arguments until the first null pointer, so a variadic call must end with nullptr; without
// it va_arg would read past the arguments. A null in the middle therefore ends the list there,
// whereas the vector overloads reject a list that contains one.
std::vector<FiniteTimeAction*> collect(FiniteTimeAction* first, va_list args) {
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* a = first; a; a = va_arg(args, FiniteTimeAction*)) list.push_back(a);
    return list;
}

} // namespace

// --- ActionInterval ---

bool ActionInterval::initWithDuration(float duration) {
    // Elapsed time is cleared here and again in startWithTarget(), which lets the same action run
    // more than once.
    m_duration = cleanDuration(duration);
    m_elapsed = 0;
    return true;
}

bool ActionInterval::isDone() const { return actiontime::reached(m_elapsed, m_duration); }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
}

void ActionInterval::step(float dt) {
    // A zero or negative dt does not move time, but the update below still runs. RepeatForever
    // relies on this when it steps a new run by 0 to show its first state.
    if (dt > 0) m_elapsed += dt;
    // The last update gets the exact duration, while m_elapsed keeps the overshoot. With a
    // duration of 1 and 1.3 elapsed, the update sees 1 and RepeatForever can still read 1.3 and
    // carry 0.3 into the next run.
    updateToTime(isDone() ? static_cast<double>(m_duration) : m_elapsed);
}

// --- MoveBy / MoveTo ---

MoveBy* MoveBy::create(float duration, const Point& delta) {
    MoveBy* a = new MoveBy();
    a->m_delta = delta;
    return finish(a, a->initWithDuration(duration));
}
MoveBy* MoveBy::clone() const { return create(m_duration, m_delta); }
MoveBy* MoveBy::reverse() const { return create(m_duration, -m_delta); }
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}
void MoveBy::update(float t) {
    // Computed from the recorded start, not from the last position, so step sizes do not matter
    // and rounding does not pile up. It also means that position changes made by others during the
    // run are overwritten: two MoveBy actions on one node at the same time do not add up.
    if (m_target) m_target->setPosition(m_start + m_delta * t);
}

MoveTo* MoveTo::create(float duration, const Point& position) {
    MoveTo* a = new MoveTo();
    a->m_end = position;
    return finish(a, a->initWithDuration(duration));
}
MoveTo* MoveTo::clone() const { return create(m_duration, m_end); }
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}
void MoveTo::update(float t) {
    // Interpolates between both ends rather than adding a difference to the start, so at t = 1 the
    // node stands exactly on m_end.
    if (m_target) m_target->setPosition(lerp(m_start, m_end, t));
}

// --- JumpBy / JumpTo ---

namespace {
// Height above the straight path. The fraction f runs from 0 to 1 within each jump, and 4f(1 - f)
// is a parabola that peaks at 1 when f = 0.5. With 2 jumps, t = 0.25 gives the full height, and t
// = 0.5 and t = 1 give 0, on the ground.
float jumpHeight(float height, int jumps, float t) {
    if (jumps <= 0) return 0;
    double f = std::fmod(static_cast<double>(t) * jumps, 1.0);
    // fmod keeps the sign of its input, so a t below 0 would give a negative fraction; adding 1
    // brings it back into the parabola's range.
    if (f < 0) f += 1;
    return static_cast<float>(height * 4 * f * (1 - f));
}
} // namespace

JumpBy* JumpBy::create(float duration, const Point& delta, float height, int jumps) {
    JumpBy* a = new JumpBy();
    a->m_delta = delta;
    a->m_height = height;
    a->m_jumps = jumps;
    return finish(a, a->initWithDuration(duration));
}
JumpBy* JumpBy::clone() const { return create(m_duration, m_delta, m_height, m_jumps); }
// Height and jump count stay as they are because the arc is symmetric in time; only the travel is
// negated.
JumpBy* JumpBy::reverse() const { return create(m_duration, -m_delta, m_height, m_jumps); }
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}
void JumpBy::update(float t) {
    if (!m_target) return;
    Point p = m_start + m_delta * t;
    p.y += jumpHeight(m_height, m_jumps, t);
    m_target->setPosition(p);
}

JumpTo* JumpTo::create(float duration, const Point& position, float height, int jumps) {
    JumpTo* a = new JumpTo();
    a->m_end = position;
    a->m_height = height;
    a->m_jumps = jumps;
    return finish(a, a->initWithDuration(duration));
}
JumpTo* JumpTo::clone() const { return create(m_duration, m_end, m_height, m_jumps); }
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Derived here because the start position is known only once the action runs. update() does
    // not need it, as it interpolates to m_end directly.
    m_delta = m_end - m_start;
}
void JumpTo::update(float t) {
    if (!m_target) return;
    Point p = lerp(m_start, m_end, t);
    p.y += jumpHeight(m_height, m_jumps, t);
    m_target->setPosition(p);
}

// --- BezierBy / BezierTo ---

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    BezierBy* a = new BezierBy();
    a->m_config = config;
    return finish(a, a->initWithDuration(duration));
}
BezierBy* BezierBy::clone() const { return create(m_duration, m_config); }
// Walks the same curve backwards, so the control points swap and are measured from the old end,
// which is the new start. In x, with controls 20 and 70 and end 100, the result is controls -30
// and -80 and end -100; seen from 100 these are 70, 20 and 0.
BezierBy* BezierBy::reverse() const {
    BezierConfig r;
    r.endPosition = -m_config.endPosition;
    r.controlPoint1 = m_config.controlPoint2 - m_config.endPosition;
    r.controlPoint2 = m_config.controlPoint1 - m_config.endPosition;
    return create(m_duration, r);
}
void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}
void BezierBy::update(float t) {
    if (!m_target) return;
    const BezierConfig& c = m_config;
    // The configuration is relative to the start, so the curve begins at 0 and m_start is added
    // afterwards.
    m_target->setPosition(m_start + Point(bezier(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                                          bezier(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t)));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    BezierTo* a = new BezierTo();
    a->m_config = config;
    return finish(a, a->initWithDuration(duration));
}
BezierTo* BezierTo::clone() const { return create(m_duration, m_config); }
void BezierTo::update(float t) {
    if (!m_target) return;
    const BezierConfig& c = m_config;
    // Here the configuration holds absolute positions, so m_start is the curve's first point
    // instead of an offset.
    m_target->setPosition(Point(bezier(m_start.x, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                                bezier(m_start.y, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t)));
}

// --- ScaleTo / ScaleBy ---

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    ScaleTo* a = new ScaleTo();
    a->m_endX = scaleX;
    a->m_endY = scaleY;
    return finish(a, a->initWithDuration(duration));
}
ScaleTo* ScaleTo::clone() const { return create(m_duration, m_endX, m_endY); }
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (m_target) applyScale(m_target, lerp(m_startX, m_endX, t), lerp(m_startY, m_endY, t));
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    ScaleBy* a = new ScaleBy();
    a->m_byX = scaleX;
    a->m_byY = scaleY;
    return finish(a, a->initWithDuration(duration));
}
ScaleBy* ScaleBy::clone() const { return create(m_duration, m_byX, m_byY); }
ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 has no inverse. The null result makes the reverse() of an enclosing Sequence,
    // Spawn, Repeat, RepeatForever, Speed or TargetedAction return null as well.
    if (m_byX == 0 || m_byY == 0) return nullptr;
    return create(m_duration, 1 / m_byX, 1 / m_byY);
}
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Must follow ScaleTo::startWithTarget(), which fills m_startX and m_startY. A start of 2 and
    // a factor of 1.5 give an end of 3, and the inherited update() does the rest. The factors are
    // kept apart from the ends so that another run multiplies the scale found then.
    m_endX = m_startX * m_byX;
    m_endY = m_startY * m_byY;
}

// --- RotateTo / RotateBy ---

RotateTo* RotateTo::create(float duration, float angle) {
    RotateTo* a = new RotateTo();
    a->m_end = angle;
    return finish(a, a->initWithDuration(duration));
}
RotateTo* RotateTo::clone() const { return create(m_duration, m_end); }
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // remainder() brings the difference into -180 to 180, so the node turns the short way. From
    // 350 to 10 the plain difference is -340 and the result is 20, passing through 360 instead of
    // turning almost all the way back.
    m_diff = static_cast<float>(std::remainder(static_cast<double>(m_end) - m_start, 360.0));
}
void RotateTo::update(float t) {
    if (!m_target) return;
    // The last value is the angle asked for, not start + diff (the same direction, maybe 360 apart).
    m_target->setRotation(t == 1.0f ? m_end : m_start + m_diff * t);
}

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    RotateBy* a = new RotateBy();
    a->m_delta = deltaAngle;
    return finish(a, a->initWithDuration(duration));
}
RotateBy* RotateBy::clone() const { return create(m_duration, m_delta); }
RotateBy* RotateBy::reverse() const { return create(m_duration, -m_delta); }
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}
void RotateBy::update(float t) {
    // The delta is not reduced to a half turn as in RotateTo: 720 makes two full turns.
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

// --- FadeTo / FadeIn / FadeOut ---

FadeTo* FadeTo::create(float duration, unsigned char opacity) {
    FadeTo* a = new FadeTo();
    a->m_to = opacity;
    return finish(a, a->initWithDuration(duration));
}
FadeTo* FadeTo::clone() const { return create(m_duration, m_to); }
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}
void FadeTo::update(float t) {
    if (m_target) m_target->setOpacity(toByte(lerp(m_from, m_to, t)));
}

FadeIn* FadeIn::create(float duration) {
    FadeIn* a = new FadeIn();
    a->m_to = 255;
    return finish(a, a->initWithDuration(duration));
}
FadeIn* FadeIn::clone() const { return create(m_duration); }
ActionInterval* FadeIn::reverse() const { return FadeOut::create(m_duration); }
void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // Set after the base call, which has just stored the target's current opacity in m_from. A
    // fade in thus begins at 0 whatever the node showed before; FadeOut does the same with 255.
    m_from = 0;
}

FadeOut* FadeOut::create(float duration) {
    FadeOut* a = new FadeOut();
    a->m_to = 0;
    return finish(a, a->initWithDuration(duration));
}
FadeOut* FadeOut::clone() const { return create(m_duration); }
ActionInterval* FadeOut::reverse() const { return FadeIn::create(m_duration); }
void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    m_from = 255;
}

// --- TintTo / TintBy ---

TintTo* TintTo::create(float duration, unsigned char red, unsigned char green, unsigned char blue) {
    TintTo* a = new TintTo();
    a->m_to = Color3B(red, green, blue);
    return finish(a, a->initWithDuration(duration));
}
TintTo* TintTo::clone() const { return create(m_duration, m_to.r, m_to.g, m_to.b); }
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}
void TintTo::update(float t) {
    if (!m_target) return;
    m_target->setColor(Color3B(toByte(lerp(m_from.r, m_to.r, t)), toByte(lerp(m_from.g, m_to.g, t)),
                               toByte(lerp(m_from.b, m_to.b, t))));
}

TintBy* TintBy::create(float duration, short deltaRed, short deltaGreen, short deltaBlue) {
    TintBy* a = new TintBy();
    a->m_dr = deltaRed;
    a->m_dg = deltaGreen;
    a->m_db = deltaBlue;
    return finish(a, a->initWithDuration(duration));
}
TintBy* TintBy::clone() const { return create(m_duration, m_dr, m_dg, m_db); }
TintBy* TintBy::reverse() const {
    return create(m_duration, static_cast<short>(-m_dr), static_cast<short>(-m_dg), static_cast<short>(-m_db));
}
// Only the start colour is recorded; the deltas are applied to it on each update, so clamping one
// step does not affect the next.
void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}
void TintBy::update(float t) {
    if (!m_target) return;
    // A channel that leaves the byte range is clamped, not wrapped: 200 with a delta of 100
    // reaches 255 at t = 0.55 and stays there.
    m_target->setColor(Color3B(toByte(m_from.r + m_dr * t), toByte(m_from.g + m_dg * t),
                               toByte(m_from.b + m_db * t)));
}

// --- Blink ---

Blink* Blink::create(float duration, unsigned int blinks) {
    Blink* a = new Blink();
    a->m_blinks = blinks;
    return finish(a, a->initWithDuration(duration));
}
Blink* Blink::clone() const { return create(m_duration, m_blinks); }
Blink* Blink::reverse() const { return clone(); }
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}
// Each blink is hidden for its first half and visible for its second. With 2 blinks, t = 0.1 gives
// f = 0.2, hidden, and t = 0.3 gives f = 0.6, visible. The end is handled first because at t = 1
// the fraction is 0, which would leave the node hidden.
void Blink::update(float t) {
    if (!m_target) return;
    if (t >= 1 || m_blinks == 0) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    double x = static_cast<double>(t) * m_blinks;
    double f = x - std::floor(x);
    m_target->setVisible(f > 0.5);
}
void Blink::stop() {
    // Restores the visibility also when the action is cut short in a hidden phase. It has to
    // happen before the base stop, while m_target is still set.
    if (m_target) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

// --- DelayTime ---

DelayTime* DelayTime::create(float duration) {
    // Sets up nothing but a duration. Inside a Sequence that length moves the start of the
    // children after it.
    DelayTime* a = new DelayTime();
    return finish(a, a->initWithDuration(duration));
}
DelayTime* DelayTime::clone() const { return create(m_duration); }
DelayTime* DelayTime::reverse() const { return create(m_duration); }

// --- ProgressTo / ProgressFromTo ---

ProgressTo* ProgressTo::create(float duration, float percentage) {
    ProgressTo* a = new ProgressTo();
    a->m_to = percentage;
    return finish(a, a->initWithDuration(duration));
}
ProgressTo* ProgressTo::clone() const { return create(m_duration, m_to); }
void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A target that has no percentage leaves this null; the action then still takes its full time
    // but changes nothing, so a surrounding Sequence keeps its timing.
    m_progress = dynamic_cast<PercentageTarget*>(target);
    m_from = m_progress ? m_progress->getPercentage() : 0;
}
void ProgressTo::update(float t) {
    if (m_target && m_progress) m_progress->setPercentage(lerp(m_from, m_to, t));
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    ProgressFromTo* a = new ProgressFromTo();
    a->m_from = fromPercentage;
    a->m_to = toPercentage;
    return finish(a, a->initWithDuration(duration));
}
ProgressFromTo* ProgressFromTo::clone() const { return create(m_duration, m_from, m_to); }
ProgressFromTo* ProgressFromTo::reverse() const { return create(m_duration, m_to, m_from); }
// Unlike ProgressTo, the start value is part of the configuration. It must not be read from the
// target here, as clone() and reverse() pass m_from on.
void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_progress = dynamic_cast<PercentageTarget*>(target);
}
void ProgressFromTo::update(float t) {
    if (m_target && m_progress) m_progress->setPercentage(lerp(m_from, m_to, t));
}

// --- Animate ---

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    Animate* a = new Animate();
    a->m_animation = animation;
    animation->retain();
    // The length is fixed at creation, while updateToTime() reads frames, delays and loops from
    // the animation each time. Changing the animation afterwards would make the two disagree.
    return finish(a, a->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops())));
}
Animate::~Animate() { safeRelease(m_animation); }
Animate* Animate::clone() const { return create(m_animation); }
Animate* Animate::reverse() const {
    // Works on a copy because clone() hands the same Animation to other actions, and reordering
    // the shared one would change them too. Each frame keeps its own delay as it moves.
    Animation* r = m_animation->clone();
    std::vector<Animation::Frame> frames(m_animation->getFrames().rbegin(), m_animation->getFrames().rend());
    r->setFrames(frames);
    return create(r);
}
void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_frames = dynamic_cast<FrameTarget*>(target);
    m_originalFrame = m_frames ? m_frames->getDisplayFrameName() : std::string();
    // -1 matches no loop or frame, so the first update of a run always sets a frame, even frame 0
    // of loop 0.
    m_shownLoop = -1;
    m_shownFrame = -1;
}
void Animate::stop() {
    // The frame goes back before m_frames and the target are given up. Clearing m_frames also
    // makes a second stop() skip the restore.
    if (m_target && m_frames && m_animation->getRestoreOriginalFrame())
        m_frames->setDisplayFrameName(m_originalFrame);
    m_frames = nullptr;
    ActionInterval::stop();
}
void Animate::update(float t) { updateToTime(static_cast<double>(t) * m_duration); }
// Turns a time into a loop and a time within it, then finds the frame. With delays of 1, 2 and 1
// units of 0.1 s and 2 loops, a loop lasts 0.4 s; at 0.55 s this gives loop 1 and local time 0.15,
// which is frame 1, as frames start at 0, 0.1 and 0.3.
void Animate::updateToTime(double seconds) {
    if (!m_target || !m_frames) return;
    const std::vector<Animation::Frame>& frames = m_animation->getFrames();
    const unsigned int loops = m_animation->getLoops();
    if (frames.empty() || loops == 0) return;
    const double unit = m_animation->getDelayPerUnit();
    const double loopLength = static_cast<double>(m_animation->getTotalDelayUnits()) * unit;

    int loop = 0;
    double local = 0;
    if (loopLength <= 0 || actiontime::reached(seconds, loopLength * loops)) {
        // At the end, or when a loop has no length, the last loop is shown at its full length.
        // Otherwise the end time would count as the start of one more loop and show the first
        // frame again.
        loop = static_cast<int>(loops) - 1;
        local = loopLength;
    } else if (seconds > 0) {
        loop = static_cast<int>(std::floor(seconds / loopLength));
        // Rounding in the division can land just below a whole loop, so the boundary is tested
        // once more. The min() below keeps the result on an existing loop.
        if (actiontime::reached(seconds, (loop + 1) * loopLength)) ++loop;
        loop = std::min(loop, static_cast<int>(loops) - 1);
        local = seconds - loop * loopLength;
    }

    int index = 0;
    double start = 0;
    // Picks the last frame whose start has been reached. Of several frames with the same start,
    // the later one wins, so a frame without delay is passed over.
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!actiontime::reached(local, start)) break;
        index = static_cast<int>(i);
        start += frames[i].delayUnits * unit;
    }
    // Sets the frame only when something changed. The loop is compared too, so a single-frame
    // animation sets its frame again at each new loop.
    if (loop != m_shownLoop || index != m_shownFrame) {
        m_shownLoop = loop;
        m_shownFrame = index;
        m_frames->setDisplayFrameName(frames[static_cast<size_t>(index)].name);
    }
}

// --- Sequence ---

Sequence* Sequence::create(FiniteTimeAction* first, ...) {
    if (!first) return nullptr;
    va_list args;
    va_start(args, first);
    std::vector<FiniteTimeAction*> list = collect(first, args);
    va_end(args);
    return create(list);
}
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    Sequence* a = new Sequence();
    return finish(a, a->initWithActions(actions));
}
Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}
// All entries are checked before any is retained. On failure m_actions is still empty, so the
// destructor has nothing to release. An action listed twice is retained twice, which matches one
// release per entry.
bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) return false;
        total += a->getDuration();
    }
    for (FiniteTimeAction* a : actions) a->retain();
    m_actions = actions;
    return initWithDuration(static_cast<float>(total));
}
Sequence::~Sequence() {
    for (FiniteTimeAction* a : m_actions) a->release();
}
Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : m_actions) copies.push_back(a->clone());
    return create(copies);
}
// Both the order and each child are reversed. A child without a reverse makes the whole result
// null rather than leaving a gap.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Start times are summed in double and stored once per run. The children are not started yet:
    // each must start only when its turn comes, so that a MoveBy, for example, records the
    // position its predecessor left.
    m_starts.clear();
    double t = 0;
    for (FiniteTimeAction* a : m_actions) {
        m_starts.push_back(t);
        t += a->getDuration();
    }
    m_current = 0;
    m_currentStarted = false;
}
void Sequence::stop() {
    // Only the child in progress needs stopping; earlier ones were stopped as they finished and
    // later ones never started.
    if (m_currentStarted && m_current < m_actions.size()) m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}
void Sequence::update(float t) { updateToTime(static_cast<double>(t) * m_duration); }
void Sequence::updateToTime(double seconds) {
    while (m_current < m_actions.size()) {
        FiniteTimeAction* child = m_actions[m_current];
        const double start = m_starts[m_current];
        const double length = child->getDuration();
        if (!m_currentStarted) {
            if (!m_target) return;  // stopped from inside a child's callback
            child->startWithTarget(m_target);
            m_currentStarted = true;
        }
        if (actiontime::reached(seconds, start + length)) {
            // The finishing update uses the child's full length, however far the step went, so its
            // end state is set before the next child starts. If a callback in here stops the
            // sequence, the child's stop() runs there and again below, so a child's stop() must
            // bear being called twice.
            child->updateToTime(length);
            child->stop();
            m_currentStarted = false;
            ++m_current;
            if (m_current < m_starts.size()) seconds = actiontime::past(seconds, m_starts[m_current]);
            continue;
        }
        child->updateToTime(seconds - start);
        break;
    }
}

// --- Spawn ---

Spawn* Spawn::create(FiniteTimeAction* first, ...) {
    if (!first) return nullptr;
    va_list args;
    va_start(args, first);
    std::vector<FiniteTimeAction*> list = collect(first, args);
    va_end(args);
    return create(list);
}
Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    Spawn* a = new Spawn();
    return finish(a, a->initWithActions(actions));
}
Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create(std::vector<FiniteTimeAction*>{first, second});
}
// The longest child sets the length. As in Sequence, nothing is retained until the whole list has
// been checked.
bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) return false;
        longest = std::max(longest, a->getDuration());
    }
    for (FiniteTimeAction* a : actions) a->retain();
    m_actions = actions;
    return initWithDuration(longest);
}
Spawn::~Spawn() {
    for (FiniteTimeAction* a : m_actions) a->release();
}
Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : m_actions) copies.push_back(a->clone());
    return create(copies);
}
Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    // The order in the list is kept, since all children start together.
    for (FiniteTimeAction* a : m_actions) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_durations.clear();
    m_finished.assign(m_actions.size(), 0);
    for (FiniteTimeAction* a : m_actions) {
        // Lengths are noted at the start so that each child is finished at its own time, not at
        // the end of the group.
        m_durations.push_back(a->getDuration());
        a->startWithTarget(target);
    }
}
void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size() && i < m_finished.size(); ++i) {
        if (!m_finished[i]) m_actions[i]->stop();
        m_finished[i] = 1;
    }
    ActionInterval::stop();
}
void Spawn::update(float t) { updateToTime(static_cast<double>(t) * m_duration); }
// Each child gets the group's time up to its own end. With lengths 1 and 3 and a jump to 2 s, the
// first is updated to 1 and stopped while the second is updated to 2; later updates skip the
// first.
void Spawn::updateToTime(double seconds) {
    for (size_t i = 0; i < m_actions.size() && i < m_finished.size(); ++i) {
        if (!m_target) return;  // removed from inside a child's callback
        if (m_finished[i]) continue;
        if (actiontime::reached(seconds, m_durations[i])) {
            // Marked before the update, because a callback in it may call stop() on this group.
            // That stop() then passes over this child, which is stopped two lines below.
            m_finished[i] = 1;
            m_actions[i]->updateToTime(m_durations[i]);
            m_actions[i]->stop();
        } else {
            m_actions[i]->updateToTime(seconds);
        }
    }
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) return nullptr;
    Repeat* a = new Repeat();
    a->m_inner = action;
    action->retain();
    a->m_times = times;
    // With times at 0 the duration is 0 and the loop in updateToTime() does not run, so the inner
    // action never starts.
    return finish(a, a->initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times)));
}
Repeat::~Repeat() { safeRelease(m_inner); }
// The inner action is cloned, not shared, because it holds the state of a run.
Repeat* Repeat::clone() const { return create(m_inner->clone(), m_times); }
Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = m_inner->reverse();
    return r ? create(r, m_times) : nullptr;
}
void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerRunning = false;
}
void Repeat::stop() {
    if (m_innerRunning) m_inner->stop();
    m_innerRunning = false;
    ActionInterval::stop();
}
void Repeat::update(float t) { updateToTime(static_cast<double>(t) * m_duration); }
// Splits a step over as many runs as it covers. With a length of 0.5, 3 times and a jump to 1.2 s,
// two runs finish and the third is updated to 0.2. If the length is 0, all runs happen in one
// step.
void Repeat::updateToTime(double seconds) {
    const double length = m_inner->getDuration();
    while (m_completed < m_times) {
        if (!m_innerRunning) {
            if (!m_target) return;  // stopped from inside a callback
            // Starting again for each run makes relative actions build on the state the last run
            // left, so a MoveBy repeated 3 times travels three times its delta.
            m_inner->startWithTarget(m_target);
            m_innerRunning = true;
        }
        // Run limits are multiplied from the count, not added up run by run, so rounding errors do
        // not grow with the number of runs.
        const double start = length * m_completed;
        const double end = length * (m_completed + 1);
        if (actiontime::reached(seconds, end)) {
            m_inner->updateToTime(length);
            m_inner->stop();
            m_innerRunning = false;
            ++m_completed;
            seconds = actiontime::past(seconds, end);
            continue;
        }
        m_inner->updateToTime(seconds - start);
        break;
    }
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    RepeatForever* a = new RepeatForever();
    a->m_inner = action;
    action->retain();
    return finish(a, true);
}
RepeatForever::~RepeatForever() { safeRelease(m_inner); }
RepeatForever* RepeatForever::clone() const { return create(m_inner->clone()); }
RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? create(r) : nullptr;
}
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}
void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}
void RepeatForever::step(float dt) {
    Node* target = m_target;
    if (!target) return;
    // The inner action keeps its own clock here; there is no total length to measure against,
    // unlike in Repeat.
    m_inner->step(dt);
    if (m_inner->getDuration() <= 0) {
        // Nothing to carry: one run per step.
        if (m_inner->isDone() && m_target) {
            m_inner->stop();
            m_inner->startWithTarget(target);
        }
        return;
    }
    // A step longer than a run finishes several runs; each new run gets what is left of the step.
    for (int guard = 0; guard < 100000 && m_inner->isDone() && m_target; ++guard) {
        double length = m_inner->getDuration();
        // The surplus must be read before the inner action is started again, as that sets its
        // elapsed time to 0. With a length of 1 and a step of 3.5, the surplus goes 2.5, 1.5, 0.5,
        // and the fourth run ends up at 0.5.
        double over = actiontime::past(m_inner->getElapsed(), length) - length;
        m_inner->stop();
        m_inner->startWithTarget(target);
        m_inner->step(static_cast<float>(over > 0 ? over : 0));
    }
}

// --- Speed ---

Speed* Speed::create(ActionInterval* action, float speed) {
    if (!action) return nullptr;
    Speed* a = new Speed();
    a->m_inner = action;
    action->retain();
    a->m_speed = speed;
    return finish(a, true);
}
Speed::~Speed() { safeRelease(m_inner); }
Speed* Speed::clone() const { return create(m_inner->clone(), m_speed); }
Speed* Speed::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? create(r, m_speed) : nullptr;
}
void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}
void Speed::stop() {
    m_inner->stop();
    Action::stop();
}
// Scales time before the inner action sees it: at speed 2 a step of 0.1 counts as 0.2, so it
// finishes in half the time. With a speed of 0 or below the inner action gets no positive time and
// stands still.
void Speed::step(float dt) { m_inner->step(dt * m_speed); }
bool Speed::isDone() const { return m_inner->isDone(); }

// --- ReverseTime ---

ReverseTime* ReverseTime::create(FiniteTimeAction* action) {
    if (!action) return nullptr;
    ReverseTime* a = new ReverseTime();
    a->m_other = action;
    action->retain();
    return finish(a, a->initWithDuration(action->getDuration()));
}
ReverseTime::~ReverseTime() { safeRelease(m_other); }
ReverseTime* ReverseTime::clone() const { return create(m_other->clone()); }
// Undoing the time reversal is just the wrapped action played forwards, so a plain copy is
// returned. The cast is needed because the result must be an ActionInterval.
ActionInterval* ReverseTime::reverse() const {
    FiniteTimeAction* copy = m_other->clone();
    if (ActionInterval* interval = dynamic_cast<ActionInterval*>(copy)) return interval;
    return create(copy);  // an instant action: played backwards it is the same
}
void ReverseTime::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_other->startWithTarget(target);
}
void ReverseTime::stop() {
    m_other->stop();
    ActionInterval::stop();
}
// Feeds the mirrored fraction. For a MoveBy of 100 from x = 0, t = 0 puts the node at 100, t =
// 0.25 at 75 and t = 1 back at 0; the first update therefore jumps to the end state.
void ReverseTime::update(float t) { m_other->update(1 - t); }

// --- TargetedAction ---

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    if (!target || !action) return nullptr;
    TargetedAction* a = new TargetedAction();
    a->m_forcedTarget = target;
    // The node is retained because it need not be the one the action is run on, so the runner's
    // target does not keep it alive. The reference is dropped in the destructor, not in stop().
    target->retain();
    a->m_action = action;
    action->retain();
    return finish(a, a->initWithDuration(action->getDuration()));
}
TargetedAction::~TargetedAction() {
    safeRelease(m_action);
    safeRelease(m_forcedTarget);
}
// The copy acts on the same node but gets its own inner action, so both can run without sharing
// progress.
TargetedAction* TargetedAction::clone() const { return create(m_forcedTarget, m_action->clone()); }
TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* r = m_action->reverse();
    return r ? create(m_forcedTarget, r) : nullptr;
}
// The base keeps the node it was run on, while the inner action is started on the forced one.
void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_action->startWithTarget(m_forcedTarget);
}
void TargetedAction::stop() {
    m_action->stop();
    ActionInterval::stop();
}
void TargetedAction::update(float t) { m_action->update(t); }
// Passes the seconds on unchanged, so an inner Sequence or Animate gets the time itself rather
// than one rebuilt from a fraction.
void TargetedAction::updateToTime(double seconds) { m_action->updateToTime(seconds); }

} // namespace eng
