// Easing curves: exact ends, known midpoints, no jump next to the ends, and eased actions that
// end exactly where the plain action does.
#include "ActionsFixture.h"

#include <cmath>
#include <functional>

using namespace eng;
using namespace actions_test;

namespace {

// Checks easing actions in two ways: by calling their curve function directly and by running them
// to the end on a probe. One table gives each curve a name, a factory that wraps a given interval
// action, and the value expected at t = 0.5. The first two tests walk that table, so a curve added
// there gets both the curve check and the end-position check. The remaining tests cover what a
// table row cannot show: overshoot in mid-run, a sequence driven by eased time, and what reverse()
// returns.
struct EaseCase {
    const char* name;
    std::function<ActionEase*(ActionInterval*)> make;
    float atHalf;
};

// Built once, on the first call, and shared by the tests that loop over it. The midpoints can be
// worked out by hand: EaseIn with rate 2 gives 0.5^2 = 0.25, with rate 3 gives 0.125, and EaseOut
// with rate 2 gives 0.5^(1/2) = 0.7071. The exponential, sine, back, bounce and elastic In/Out
// pairs add up to 1, and each InOut curve passes through 0.5.
const std::vector<EaseCase>& easeCases() {
    static const std::vector<EaseCase> table = {
        {"EaseIn 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.25f},
        {"EaseIn 3", [](ActionInterval* a) { return EaseIn::create(a, 3); }, 0.125f},
        {"EaseOut 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.70710678f},
        {"EaseInOut 2", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.5f},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.0303030f},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 0.9696970f},
        {"EaseExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, 0.5f},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.29289322f},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.70710678f},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.5f},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -0.0876975f},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 1.0876975f},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, 0.5f},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.234375f},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.765625f},
        {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, 0.5f},
        {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, -0.015625f},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 1.015625f},
        {"EaseElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); }, 0.5f},
    };
    return table;
}

} // namespace

TEST_F(ActionsTest, EaseCurvesEndExactlyAndPassTheirMidpoints) {
    for (const EaseCase& c : easeCases()) {
        SCOPED_TRACE(c.name);
        ActionEase* e = c.make(MoveBy::create(1, Point(1, 0)));
        ASSERT_NE(e, nullptr);
        // Both ends are compared without tolerance, because an eased action can only land exactly
        // on its target if its curve gives exactly 0 and 1.
        EXPECT_EQ(e->ease(0), 0.0f);
        EXPECT_EQ(e->ease(1), 1.0f);
        EXPECT_NEAR(e->ease(0.5f), c.atHalf, 1e-5f);
        // Continuous into the ends: exact ends are not a jump.
        EXPECT_NEAR(e->ease(1e-4f), 0.0f, 0.01f);
        EXPECT_NEAR(e->ease(1 - 1e-4f), 1.0f, 0.01f);
        EXPECT_FLOAT_EQ(e->getDuration(), 1.0f);
    }
}

TEST_F(ActionsTest, EasedMovesEndExactlyOnTheirTarget) {
    for (const EaseCase& c : easeCases()) {
        SCOPED_TRACE(c.name);
        Probe* p = probe();
        // Neither 0.1 nor 100.3 has an exact float form, so start plus difference could miss the
        // target by a rounding error; the exact comparison below would show it.
        p->setPosition(0.1f, 0);
        run(c.make(MoveTo::create(0.5f, Point(100.3f, 7.7f))), p);
        // 0.5 s is 30 frames of 1/60 s: after 29 the action must still be registered, and the 30th
        // ends it.
        step(29);
        EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 1u);
        step(1);
        EXPECT_EQ(p->getPosition(), Point(100.3f, 7.7f));
        EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 0u);
    }
}

TEST_F(ActionsTest, ElasticOutOvershootsAndSettles) {
    Probe* p = probe();
    run(EaseElasticOut::create(ScaleTo::create(0.5f, 2.0f)), p);
    // The peak lies somewhere inside the run, so the scale is sampled after every frame instead of
    // only at the end.
    float highest = 0;
    for (int f = 0; f < 30; ++f) {
        step(1);
        highest = std::max(highest, p->getScale());
    }
    EXPECT_GT(highest, 2.0f);
    EXPECT_EQ(p->getScale(), 2.0f);
}

TEST_F(ActionsTest, EasedSequenceFiresItsCallbackAtTheEasedTime) {
    Probe* p = probe();
    run(EaseInOut::create(Sequence::create(MoveBy::create(0.25f, Point(10, 0)), mark("half"),
                                           MoveBy::create(0.25f, Point(10, 0)), nullptr),
                          2),
        p);
    // At frame 14, t is 14/30 = 0.467, which eases to 0.5 * (2 * 0.467)^2 = 0.436, still short of
    // the callback in the middle.
    step(14);
    EXPECT_TRUE(events.empty());
    step(1);  // t = 0.5 eases to 0.5: the middle of the sequence
    EXPECT_EQ(events, std::vector<std::string>{"half@15"});
    step(15);
    EXPECT_EQ(p->getPositionX(), 20);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ActionsTest, EaseReverseMirrorsTheCurve) {
    auto* in = EaseIn::create(MoveBy::create(1, Point(1, 0)), 2.5f);
    auto* out = dynamic_cast<EaseOut*>(in->reverse());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->getRate(), 2.5f);

    auto* elastic = dynamic_cast<EaseElasticOut*>(EaseElasticIn::create(MoveBy::create(1, Point(1, 0)), 0.4f)->reverse());
    ASSERT_NE(elastic, nullptr);
    EXPECT_EQ(elastic->getPeriod(), 0.4f);

    EXPECT_NE(dynamic_cast<EaseBounceIn*>(EaseBounceOut::create(MoveBy::create(1, Point(1, 0)))->reverse()), nullptr);
    // MoveTo has no reverse, so the ease around it has none either and returns null.
    EXPECT_EQ(EaseIn::create(MoveTo::create(1, Point(1, 0)), 2)->reverse(), nullptr);
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);

    // Mirrored curves: out(t) = 1 - in(1 - t).
    auto* sineIn = EaseSineIn::create(MoveBy::create(1, Point(1, 0)));
    auto* sineOut = dynamic_cast<ActionEase*>(sineIn->reverse());
    ASSERT_NE(sineOut, nullptr);
    // For t = 0.1, sine out gives sin(9 degrees) = 0.156, and sine in at 0.9 gives 0.844, so 1 -
    // 0.844 matches.
    for (float t : {0.1f, 0.3f, 0.7f}) EXPECT_NEAR(sineOut->ease(t), 1 - sineIn->ease(1 - t), 1e-6f);
}
