// Timing and values of every interval action family: a table of cases, each stepped at 1/60 s
// and checked at chosen frames, with the action still running one frame before its end and
// gone at its end, and exact values at the end.
#include "ActionsFixture.h"

#include <functional>

using namespace eng;
using namespace actions_test;

namespace {

// Drives interval actions frame by frame and compares node properties with values worked out by
// hand. Each table row prepares a fresh probe, builds one action, states how many frames it lasts
// and lists the properties to check at chosen frames. Prop names a property and read() fetches it
// as a float, so a single loop can check position, scale, colour or visibility alike. The tests
// after the table cover what a row cannot express: one step longer than the whole action, a
// duration changed during the run, and reversed actions.
enum class Prop { X, Y, ScaleX, ScaleY, Rotation, Opacity, Red, Green, Blue, Visible, Percentage };

// Turns any property into a float so that one Check type fits them all: colour channels and
// opacity keep their 0 to 255 range, and visibility becomes 1 or 0.
float read(const Probe* p, Prop prop) {
    switch (prop) {
    case Prop::X: return p->getPositionX();
    case Prop::Y: return p->getPositionY();
    case Prop::ScaleX: return p->getScaleX();
    case Prop::ScaleY: return p->getScaleY();
    case Prop::Rotation: return p->getRotation();
    case Prop::Opacity: return p->getOpacity();
    case Prop::Red: return p->getColor().r;
    case Prop::Green: return p->getColor().g;
    case Prop::Blue: return p->getColor().b;
    case Prop::Visible: return p->isVisible() ? 1.0f : 0.0f;
    case Prop::Percentage: return p->getPercentage();
    }
    // Reached only by a value outside the enum. A new Prop also needs a case above, or its checks
    // would quietly compare against 0.
    return 0;
}

// One expected value at one frame. Several checks may share a frame, and their order in the list
// does not matter, because the whole list is searched at every frame.
struct Check {
    int frame;  // 0 = right after the start, before any step
    Prop prop;
    float expected;
    // Needed between the ends, where float arithmetic, or rounding to whole colour and opacity
    // steps, keeps the value from being exact. End values mostly use 0, since an action has to
    // land exactly on its target.
    float tolerance;  // 0 = exact
};

// A row of the table. setup runs before make, and both before the action starts, so the action
// picks up its start values from the prepared probe.
struct TimingCase {
    const char* name;
    std::function<void(Probe*)> setup;
    std::function<Action*()> make;
    // Duration times 60: 0.5 s gives 30, and 7 * 0.0333 s gives 14. Zero and negative durations
    // still need one step, so they use 1.
    int framesToDone;
    std::vector<Check> checks;
};

// Some expected values worked out. RotateTo from 350 to 10 turns by +20, so it reads 360 halfway
// but ends on 10, not 370. JumpTo with two jumps of height 30 towards y = 60 reads 15 + 30 = 45 at
// a quarter of the time, and 30 halfway, where it touches the straight line between the jumps.
// Blink with 4 blinks in 0.8 s has slices of 12 frames, so frame 3 is hidden, 9 visible and 15
// hidden again.
const std::vector<TimingCase>& cases() {
    static const std::vector<TimingCase> table = {
        {"MoveTo", [](Probe* p) { p->setPosition(0, 0); },
         [] { return MoveTo::create(0.5f, Point(100, 50)); }, 30,
         {{15, Prop::X, 50, 1e-3f}, {15, Prop::Y, 25, 1e-3f}, {30, Prop::X, 100, 0}, {30, Prop::Y, 50, 0}}},
        {"MoveTo ends exactly on awkward floats", [](Probe* p) { p->setPosition(0.1f, 0.2f); },
         [] { return MoveTo::create(0.3f, Point(0.3f, 0.7f)); }, 18,
         {{0, Prop::X, 0.1f, 0}, {18, Prop::X, 0.3f, 0}, {18, Prop::Y, 0.7f, 0}}},
        {"MoveBy", [](Probe* p) { p->setPosition(10, 10); },
         [] { return MoveBy::create(0.05f, Point(5, -3)); }, 3,
         {{1, Prop::X, 10 + 5.0f / 3, 1e-3f}, {3, Prop::X, 15, 0}, {3, Prop::Y, 7, 0}}},
        {"the first step advances by its dt", [](Probe* p) { p->setPosition(0, 0); },
         [] { return MoveBy::create(1.0f, Point(60, 0)); }, 60,
         {{1, Prop::X, 1, 1e-4f}, {59, Prop::X, 59, 1e-3f}, {60, Prop::X, 60, 0}}},
        {"a zero duration ends on the first step", [](Probe* p) { p->setPosition(0, 0); },
         [] { return MoveTo::create(0, Point(5, 5)); }, 1, {{1, Prop::X, 5, 0}, {1, Prop::Y, 5, 0}}},
        {"a negative duration runs as zero", [](Probe* p) { p->setPosition(0, 0); },
         [] { return MoveBy::create(-1, Point(5, 0)); }, 1, {{1, Prop::X, 5, 0}}},
        {"ScaleTo", [](Probe* p) { p->setScale(1); },
         [] { return ScaleTo::create(0.5f, 1.4f); }, 30,
         {{15, Prop::ScaleX, 1.2f, 1e-4f}, {30, Prop::ScaleX, 1.4f, 0}, {30, Prop::ScaleY, 1.4f, 0}}},
        {"ScaleTo per axis", [](Probe* p) { p->setScale(1); },
         [] { return ScaleTo::create(0.1f, 2, 0.5f); }, 6,
         {{6, Prop::ScaleX, 2, 0}, {6, Prop::ScaleY, 0.5f, 0}}},
        {"ScaleBy multiplies the start", [](Probe* p) { p->setScale(1.5f); },
         [] { return ScaleBy::create(0.2f, 2); }, 12, {{6, Prop::ScaleX, 2.25f, 1e-4f}, {12, Prop::ScaleX, 3, 0}}},
        {"RotateTo goes the short way up", [](Probe* p) { p->setRotation(350); },
         [] { return RotateTo::create(0.1f, 10); }, 6, {{3, Prop::Rotation, 360, 1e-3f}, {6, Prop::Rotation, 10, 0}}},
        {"RotateTo goes the short way down", [](Probe* p) { p->setRotation(10); },
         [] { return RotateTo::create(0.1f, 350); }, 6, {{3, Prop::Rotation, 0, 1e-3f}, {6, Prop::Rotation, 350, 0}}},
        {"RotateBy", [](Probe* p) { p->setRotation(0); },
         [] { return RotateBy::create(0.5f, 360); }, 30,
         {{15, Prop::Rotation, 180, 1e-3f}, {30, Prop::Rotation, 360, 0}}},
        {"FadeIn always starts transparent", [](Probe* p) { p->setOpacity(255); },
         [] { return FadeIn::create(0.5f); }, 30, {{1, Prop::Opacity, 8.5f, 1}, {30, Prop::Opacity, 255, 0}}},
        {"FadeOut always starts opaque", [](Probe* p) { p->setOpacity(40); },
         [] { return FadeOut::create(1.0f); }, 60, {{30, Prop::Opacity, 127.5f, 1}, {60, Prop::Opacity, 0, 0}}},
        {"FadeTo from the current opacity", [](Probe* p) { p->setOpacity(255); },
         [] { return FadeTo::create(0.5f, 90); }, 30, {{15, Prop::Opacity, 172.5f, 1}, {30, Prop::Opacity, 90, 0}}},
        {"FadeTo in scene-file frames (7 x 1/30 s)", [](Probe* p) { p->setOpacity(255); },
         [] { return FadeTo::create(7 * 0.033333335f, 0); }, 14, {{14, Prop::Opacity, 0, 0}}},
        {"TintTo", [](Probe* p) { p->setColor(Color3B(255, 255, 255)); },
         [] { return TintTo::create(0.1f, 255, 0, 0); }, 6,
         {{3, Prop::Green, 127.5f, 1}, {6, Prop::Red, 255, 0}, {6, Prop::Green, 0, 0}, {6, Prop::Blue, 0, 0}}},
        {"TintBy", [](Probe* p) { p->setColor(Color3B(200, 200, 200)); },
         [] { return TintBy::create(0.1f, -100, 0, 50); }, 6,
         {{6, Prop::Red, 100, 0}, {6, Prop::Green, 200, 0}, {6, Prop::Blue, 250, 0}}},
        {"JumpTo is linear plus h*4t(1-t)", [](Probe* p) { p->setPosition(0, 0); },
         [] { return JumpTo::create(1.0f, Point(100, 0), 400, 1); }, 60,
         {{15, Prop::Y, 300, 0.05f}, {30, Prop::X, 50, 1e-2f}, {30, Prop::Y, 400, 1e-2f},
          {60, Prop::X, 100, 0}, {60, Prop::Y, 0, 0}}},
        {"JumpTo with two jumps", [](Probe* p) { p->setPosition(0, 0); },
         [] { return JumpTo::create(0.2f, Point(30, 60), 30, 2); }, 12,
         {{3, Prop::Y, 45, 0.1f}, {6, Prop::Y, 30, 0.1f}, {12, Prop::X, 30, 0}, {12, Prop::Y, 60, 0}}},
        {"JumpBy", [](Probe* p) { p->setPosition(500, 100); },
         [] { return JumpBy::create(0.4f, Point(-460, -20), 50, 1); }, 24,
         {{12, Prop::Y, 140, 0.1f}, {24, Prop::X, 40, 0}, {24, Prop::Y, 80, 0}}},
        {"BezierBy", [](Probe* p) { p->setPosition(10, 10); },
         [] { return BezierBy::create(1, BezierConfig{Point(100, 0), Point(0, 100), Point(100, 100)}); }, 60,
         {{30, Prop::X, 60, 0.01f}, {30, Prop::Y, 85, 0.01f}, {60, Prop::X, 110, 0}, {60, Prop::Y, 10, 0}}},
        {"BezierTo", [](Probe* p) { p->setPosition(10, 10); },
         [] { return BezierTo::create(1, BezierConfig{Point(100, 0), Point(10, 110), Point(100, 110)}); }, 60,
         {{30, Prop::X, 55, 0.01f}, {30, Prop::Y, 83.75f, 0.01f}, {60, Prop::X, 100, 0}, {60, Prop::Y, 0, 0}}},
        {"Blink hides the first half of each slice", [](Probe* p) { p->setVisible(true); },
         [] { return Blink::create(0.8f, 4); }, 48,
         {{3, Prop::Visible, 0, 0}, {9, Prop::Visible, 1, 0}, {15, Prop::Visible, 0, 0}, {48, Prop::Visible, 1, 0}}},
        {"Blink restores a hidden node", [](Probe* p) { p->setVisible(false); },
         [] { return Blink::create(0.8f, 4); }, 48, {{9, Prop::Visible, 1, 0}, {48, Prop::Visible, 0, 0}}},
        {"DelayTime", [](Probe* p) { p->setPosition(3, 4); },
         [] { return DelayTime::create(2.5f); }, 150, {{150, Prop::X, 3, 0}}},
        {"ProgressTo", [](Probe* p) { p->setPercentage(20); },
         [] { return ProgressTo::create(0.1f, 80); }, 6,
         {{3, Prop::Percentage, 50, 1e-3f}, {6, Prop::Percentage, 80, 0}}},
        {"ProgressFromTo", [](Probe* p) { p->setPercentage(55); },
         [] { return ProgressFromTo::create(0.1f, 0, 100); }, 6,
         {{1, Prop::Percentage, 100.0f / 6, 0.01f}, {6, Prop::Percentage, 100, 0}}},
    };
    // The Bezier rows weight start, two controls and end by 1/8, 3/8, 3/8 and 1/8 halfway.
    // BezierBy gives x = 10 + 37.5 + 12.5 = 60 and y = 10 + 37.5 + 37.5 = 85. For BezierTo the
    // points are absolute, so the start counts as well: x = 1.25 + 3.75 + 37.5 + 12.5 = 55.
    return table;
}

} // namespace

TEST_F(ActionsTest, IntervalActionsTable) {
    for (const TimingCase& c : cases()) {
        SCOPED_TRACE(c.name);
        // A new probe for each row keeps the values and running actions of one case out of the
        // next.
        Probe* p = probe();
        c.setup(p);
        Action* a = c.make();
        ASSERT_NE(a, nullptr);
        run(a, p);
        auto verify = [&](int f) {
            for (const Check& k : c.checks) {
                if (k.frame != f) continue;
                SCOPED_TRACE("frame " + std::to_string(f));
                // A tolerance of 0 selects plain equality, so a row that asks for an exact value
                // fails on the smallest rounding error.
                if (k.tolerance == 0)
                    EXPECT_EQ(read(p, k.prop), k.expected);
                else
                    EXPECT_NEAR(read(p, k.prop), k.expected, k.tolerance);
            }
        };
        // Frame 0 is looked at after run() but before any update, to show that starting an action
        // leaves the node where setup put it.
        verify(0);
        for (int f = 1; f <= c.framesToDone; ++f) {
            manager.update(kFrame);
            verify(f);
            // Checked on every frame, not only the last: an action that ends a frame early fails
            // here just like one that ends late. The frame number is in the message because this
            // line is outside the trace set in verify.
            EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), f < c.framesToDone ? 1u : 0u) << "frame " << f;
        }
    }
}

TEST_F(ActionsTest, OneLongStepEndsExactly) {
    Probe* p = probe();
    p->setPosition(1, 2);
    run(Sequence::create(MoveBy::create(0.3f, Point(0.1f, 0.2f)), JumpTo::create(0.7f, Point(9, 9), 50, 3),
                         nullptr),
        p);
    // The second argument is the length of the step: 10 s for a sequence of 1 s. Both parts must
    // finish within this one update, the move before the jump, and the node must not be carried
    // beyond the target.
    step(1, 10.0f);
    EXPECT_EQ(p->getPosition(), Point(9, 9));
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 0u);
}

TEST_F(ActionsTest, ChangingTheDurationOfARunningActionMovesItsEnd) {
    Probe* p = probe();
    MoveBy* move = MoveBy::create(1.0f, Point(60, 0));
    run(move, p);
    step(30);
    // 30 frames have used 0.5 s. The time already spent is kept, so a duration of 0.75 s leaves
    // 0.25 s or 15 frames: still running after 14, gone after one more.
    move->setDuration(0.75f);
    step(14);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 1u);
    step(1);
    EXPECT_EQ(manager.numberOfRunningActionsInTarget(p), 0u);
    // The whole distance is covered even though the duration was cut, because progress is measured
    // against the new duration.
    EXPECT_EQ(p->getPositionX(), 60);
}

TEST_F(ActionsTest, ToActionsHaveNoReverseAndByActionsUndoThemselves) {
    EXPECT_EQ(MoveTo::create(1, Point(1, 1))->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(1, 2)->reverse(), nullptr);
    // A single part without a reverse is enough to leave the whole sequence without one.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Point(1, 0)), MoveTo::create(1, Point(0, 0)), nullptr)->reverse(),
              nullptr);

    Probe* p = probe();
    p->setPosition(5, 5);
    p->setRotation(30);
    p->setScale(2);
    // The three parts run side by side for 0.2 s, so each direction takes 12 frames. The reverse
    // is built before anything has run and therefore depends only on the amounts given here.
    FiniteTimeAction* forward = Spawn::create(MoveBy::create(0.2f, Point(30, -10)), RotateBy::create(0.2f, 360),
                                              ScaleBy::create(0.2f, 4), nullptr);
    run(Sequence::create(forward, forward->reverse(), nullptr), p);
    step(12);
    EXPECT_EQ(p->getPosition(), Point(35, -5));
    // RotateBy adds 360 to the starting 30 and does not wrap the result; the scale goes from 2 to
    // 2 * 4 = 8.
    EXPECT_EQ(p->getRotation(), 390);
    EXPECT_EQ(p->getScale(), 8);
    step(12);
    EXPECT_EQ(p->getPosition(), Point(5, 5));
    EXPECT_EQ(p->getRotation(), 30);
    // The reverse scales by 1/4, and 8 / 4 = 2 is exact in floats, so the comparison needs no
    // tolerance.
    EXPECT_EQ(p->getScale(), 2);
    EXPECT_EQ(manager.numberOfRunningActions(), 0u);
}
