/*
 * Easing actions that wrap one inner interval action and reshape its time ratio. create() hands
 * the inner action to initWithAction, which retains it and takes over its duration; start and stop
 * are passed on to it, and each update(t) becomes the inner action's update(ease(t)). The curve
 * formulas are free functions in double precision, and every ease() sends its result through
 * exact(), which pins both ends. clone() and reverse() build a new wrapper around a cloned or
 * reversed inner action, carrying the rate or period along.
 */
#include "engine/actions/ActionEase.h"

#include "engine/actions/ActionCreate.h"

#include <cmath>

namespace eng {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBackOvershoot = 1.70158;

template <class T> T* finish(T* action, bool ok) { return detail::finishCreate(action, ok); }

// Every curve passes exactly through (0, 0) and (1, 1), whatever the rounding of its formula.
float exact(float t, double value) {
    // Only the two ends are pinned. Values in between are not clamped, because back and elastic
    // curves have to leave [0, 1].
    if (t == 0) return 0;
    if (t == 1) return 1;
    return static_cast<float>(value);
}

double expIn(double t) {
    // The plain curve 2^(10(t - 1)) starts at 2^-10, about 0.001, instead of 0. Subtracting that
    // floor and dividing by what remains gives 0 at t = 0 and still 1 at t = 1; t = 0.5 gives
    // about 0.030.
    const double floor = std::pow(2.0, -10.0);
    return (std::pow(2.0, 10 * (t - 1)) - floor) / (1 - floor);
}
double expOut(double t) { return 1 - expIn(1 - t); }

// Negative while t < s / (s + 1), which is the pull back. With s = 1.70158 that lasts until t =
// 0.63, and the lowest point is about -0.1 near t = 0.42.
double backIn(double t, double s) { return t * t * ((s + 1) * t - s); }
// Equals 1 - backIn(1 - t, s), written out with u = t - 1, so the dip below 0 becomes an overshoot
// above 1.
double backOut(double t, double s) {
    double u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}
double bounceIn(double t) { return 1 - bounceOut(1 - t); }

double elasticIn(double t, double period) {
    // A quarter period of shift puts the sine at its extreme when t = 1, so the value there is
    // exactly the full amplitude, 1. At t = 0 a small rest is left, about -0.0005 for period 0.3,
    // which exact() replaces with 0.
    double s = period / 4;
    double u = t - 1;
    return -std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * kPi / period);
}
double elasticOut(double t, double period) {
    double s = period / 4;
    // Here the shifted sine is -1 at t = 0, which cancels the + 1. The rest now sits at the end,
    // about 1.0005 at t = 1 for period 0.3, and exact() removes it.
    return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

} // namespace

// --- ActionEase ---

bool ActionEase::initWithAction(ActionInterval* action) {
    // A null inner action fails the init, and create() then deletes the half-built wrapper and
    // returns nullptr.
    if (!action) return false;
    m_inner = action;
    action->retain();
    // The duration is read once, here. Changing the inner action's duration later does not change
    // the wrapper's.
    return initWithDuration(action->getDuration());
}
ActionEase::~ActionEase() { safeRelease(m_inner); }
void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action is driven only through this wrapper, so it must get the target here before
    // the first update reaches it.
    m_inner->startWithTarget(target);
}
void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}
// For back and elastic curves the inner action receives ratios below 0 or above 1 and has to
// extrapolate.
void ActionEase::update(float t) { m_inner->update(ease(t)); }

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    m_rate = rate;
    return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    // The elastic formulas divide by the period, so zero or a negative value falls back to the
    // default 0.3.
    m_period = period > 0 ? period : 0.3f;
    return ActionEase::initWithAction(action);
}

// --- rate curves ---

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    EaseIn* a = new EaseIn();
    return finish(a, a->initWithAction(action, rate));
}
EaseIn* EaseIn::clone() const { return create(m_inner->clone(), m_rate); }
ActionEase* EaseIn::reverse() const {
    ActionInterval* r = m_inner->reverse();
    // An inner action without a reverse yields nullptr here, before any wrapper is allocated. The
    // other reverse() methods follow the same pattern.
    return r ? EaseOut::create(r, m_rate) : nullptr;
}
float EaseIn::ease(float t) const {
    return exact(t, std::pow(static_cast<double>(t), static_cast<double>(m_rate)));
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    EaseOut* a = new EaseOut();
    return finish(a, a->initWithAction(action, rate));
}
EaseOut* EaseOut::clone() const { return create(m_inner->clone(), m_rate); }
ActionEase* EaseOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseIn::create(r, m_rate) : nullptr;
}
float EaseOut::ease(float t) const {
    // The root is the inverse function of EaseIn's power: with rate 2, EaseIn maps 0.5 to 0.25 and
    // this maps 0.25 back to 0.5.
    return exact(t, std::pow(static_cast<double>(t), 1.0 / m_rate));
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    EaseInOut* a = new EaseInOut();
    return finish(a, a->initWithAction(action, rate));
}
EaseInOut* EaseInOut::clone() const { return create(m_inner->clone(), m_rate); }
ActionEase* EaseInOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    // InOut curves are symmetric about their midpoint, so the reverse keeps the same class and
    // rate instead of swapping In and Out.
    return r ? EaseInOut::create(r, m_rate) : nullptr;
}
float EaseInOut::ease(float t) const {
    // x runs from 0 to 2, one unit per half, and both branches give 0.5 at x = 1. With rate 2, t =
    // 0.25 gives 0.5 * 0.5^2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    double x = 2.0 * t;
    if (x < 1) return exact(t, 0.5 * std::pow(x, static_cast<double>(m_rate)));
    return exact(t, 1 - 0.5 * std::pow(2 - x, static_cast<double>(m_rate)));
}

// --- exponential ---

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    EaseExponentialIn* a = new EaseExponentialIn();
    return finish(a, a->initWithAction(action));
}
EaseExponentialIn* EaseExponentialIn::clone() const { return create(m_inner->clone()); }
ActionEase* EaseExponentialIn::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseExponentialOut::create(r) : nullptr;
}
float EaseExponentialIn::ease(float t) const {
    return exact(t, expIn(t));
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    EaseExponentialOut* a = new EaseExponentialOut();
    return finish(a, a->initWithAction(action));
}
EaseExponentialOut* EaseExponentialOut::clone() const { return create(m_inner->clone()); }
ActionEase* EaseExponentialOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseExponentialIn::create(r) : nullptr;
}
float EaseExponentialOut::ease(float t) const {
    return exact(t, expOut(t));
}

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    EaseExponentialInOut* a = new EaseExponentialInOut();
    return finish(a, a->initWithAction(action));
}
EaseExponentialInOut* EaseExponentialInOut::clone() const { return create(m_inner->clone()); }
ActionEase* EaseExponentialInOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseExponentialInOut::create(r) : nullptr;
}
float EaseExponentialInOut::ease(float t) const {
    double x = 2.0 * t;
    // The first half is the In curve at half size, the second the Out curve at half size raised by
    // 0.5. The back, bounce and elastic InOut curves are joined in the same way. t = 0.25 gives
    // half of expIn(0.5), about 0.015.
    return exact(t, x < 1 ? 0.5 * expIn(x) : 0.5 + 0.5 * expOut(x - 1));
}

// --- sine ---

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    EaseSineIn* a = new EaseSineIn();
    return finish(a, a->initWithAction(action));
}
EaseSineIn* EaseSineIn::clone() const { return create(m_inner->clone()); }
ActionEase* EaseSineIn::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseSineOut::create(r) : nullptr;
}
float EaseSineIn::ease(float t) const {
    return exact(t, 1 - std::cos(t * kPi / 2));
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    EaseSineOut* a = new EaseSineOut();
    return finish(a, a->initWithAction(action));
}
EaseSineOut* EaseSineOut::clone() const { return create(m_inner->clone()); }
ActionEase* EaseSineOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseSineIn::create(r) : nullptr;
}
float EaseSineOut::ease(float t) const {
    return exact(t, std::sin(t * kPi / 2));
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    EaseSineInOut* a = new EaseSineInOut();
    return finish(a, a->initWithAction(action));
}
EaseSineInOut* EaseSineInOut::clone() const { return create(m_inner->clone()); }
ActionEase* EaseSineInOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseSineInOut::create(r) : nullptr;
}
float EaseSineInOut::ease(float t) const {
    // Half a cosine wave covers both halves in one formula, so no branch is needed: t = 0.25 gives
    // about 0.146 and t = 0.5 gives 0.5.
    return exact(t, 0.5 * (1 - std::cos(t * kPi)));
}

// --- back ---

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    EaseBackIn* a = new EaseBackIn();
    return finish(a, a->initWithAction(action));
}
EaseBackIn* EaseBackIn::clone() const { return create(m_inner->clone()); }
ActionEase* EaseBackIn::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseBackOut::create(r) : nullptr;
}
float EaseBackIn::ease(float t) const {
    return exact(t, backIn(t, kBackOvershoot));
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    EaseBackOut* a = new EaseBackOut();
    return finish(a, a->initWithAction(action));
}
EaseBackOut* EaseBackOut::clone() const { return create(m_inner->clone()); }
ActionEase* EaseBackOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseBackIn::create(r) : nullptr;
}
float EaseBackOut::ease(float t) const {
    return exact(t, backOut(t, kBackOvershoot));
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    EaseBackInOut* a = new EaseBackInOut();
    return finish(a, a->initWithAction(action));
}
EaseBackInOut* EaseBackInOut::clone() const { return create(m_inner->clone()); }
ActionEase* EaseBackInOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseBackInOut::create(r) : nullptr;
}
float EaseBackInOut::ease(float t) const {
    // Halving the curve would also halve its pull back. The larger overshoot, about 2.595, dips to
    // -0.2 before halving, so the eased value still reaches about -0.1 as in EaseBackIn.
    const double s = kBackOvershoot * 1.525;
    double x = 2.0 * t;
    return exact(t, x < 1 ? 0.5 * backIn(x, s) : 0.5 + 0.5 * backOut(x - 1, s));
}

// --- bounce ---

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    EaseBounceIn* a = new EaseBounceIn();
    return finish(a, a->initWithAction(action));
}
EaseBounceIn* EaseBounceIn::clone() const { return create(m_inner->clone()); }
ActionEase* EaseBounceIn::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseBounceOut::create(r) : nullptr;
}
float EaseBounceIn::ease(float t) const {
    return exact(t, bounceIn(t));
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    EaseBounceOut* a = new EaseBounceOut();
    return finish(a, a->initWithAction(action));
}
EaseBounceOut* EaseBounceOut::clone() const { return create(m_inner->clone()); }
ActionEase* EaseBounceOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseBounceIn::create(r) : nullptr;
}
float EaseBounceOut::ease(float t) const {
    return exact(t, bounceOut(t));
}

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) {
    EaseBounceInOut* a = new EaseBounceInOut();
    return finish(a, a->initWithAction(action));
}
EaseBounceInOut* EaseBounceInOut::clone() const { return create(m_inner->clone()); }
ActionEase* EaseBounceInOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseBounceInOut::create(r) : nullptr;
}
float EaseBounceInOut::ease(float t) const {
    double x = 2.0 * t;
    // t = 0.25 becomes x = 0.5, where bounceIn is 1 - 0.765625 = 0.234375, so the result is about
    // 0.117.
    return exact(t, x < 1 ? 0.5 * bounceIn(x) : 0.5 + 0.5 * bounceOut(x - 1));
}

// --- elastic ---

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    EaseElasticIn* a = new EaseElasticIn();
    return finish(a, a->initWithAction(action, period));
}
EaseElasticIn* EaseElasticIn::clone() const { return create(m_inner->clone(), m_period); }
ActionEase* EaseElasticIn::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseElasticOut::create(r, m_period) : nullptr;
}
float EaseElasticIn::ease(float t) const {
    return exact(t, elasticIn(t, m_period));
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    EaseElasticOut* a = new EaseElasticOut();
    return finish(a, a->initWithAction(action, period));
}
EaseElasticOut* EaseElasticOut::clone() const { return create(m_inner->clone(), m_period); }
ActionEase* EaseElasticOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseElasticIn::create(r, m_period) : nullptr;
}
float EaseElasticOut::ease(float t) const {
    return exact(t, elasticOut(t, m_period));
}

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    EaseElasticInOut* a = new EaseElasticInOut();
    return finish(a, a->initWithAction(action, period));
}
EaseElasticInOut* EaseElasticInOut::clone() const { return create(m_inner->clone(), m_period); }
ActionEase* EaseElasticInOut::reverse() const {
    ActionInterval* r = m_inner->reverse();
    return r ? EaseElasticInOut::create(r, m_period) : nullptr;
}
float EaseElasticInOut::ease(float t) const {
    double x = 2.0 * t;
    // The period applies to x, which covers each half separately, so a period of 0.3 swings once
    // per 0.15 of the whole duration.
    return exact(t, x < 1 ? 0.5 * elasticIn(x, m_period) : 0.5 + 0.5 * elasticOut(x - 1, m_period));
}

} // namespace eng
