#pragma once
// Actions that take time.
//
// Timing: an interval action counts the seconds it has been stepped (in double, from the
// float dt of each frame). The first step after it starts uses its dt as given, like every
// other step, so an action started before a frame's action pass advances in that frame. It is
// done at the step where elapsed >= duration (within a microsecond per second of duration, which
// absorbs the float rounding of durations such as 0.1 stepped at 1/60), and that step calls
// update(1.0) exactly, so end values are exact. A zero duration completes on its first step.
//
// Containers decide in seconds: a Sequence child ends when the sequence's time reaches the
// child's end, and the next child starts in the same step with the leftover time (a leftover
// within that tolerance counts as zero, so the next child begins at its exact start); an instant
// child fires once, in the step where its time is reached. Repeat counts whole runs the same way.
// Sequences move forwards only (a finished child is never rewound), which is all the games do.
//
// Every create() constructs, initialises and autoreleases (nullptr when a required argument is
// missing); clone() and reverse() return autoreleased actions as well; reverse() is nullptr where
// an action has no meaningful reverse (the "To" actions).
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace eng {

class Animation;

// A node that shows a percentage (the progress timer).
class PercentageTarget {
public:
    virtual ~PercentageTarget() = default;
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

// A node that shows a sprite frame by name (the sprite).
class FrameTarget {
public:
    virtual ~FrameTarget() = default;
    virtual void setDisplayFrameName(const std::string& frameName) = 0;
    virtual std::string getDisplayFrameName() const = 0;
};

namespace actiontime {
// The float rounding allowed around a moment `end` (seconds).
inline double tolerance(double end) { return 1e-6 * (end > 1 ? end : 1); }
// True when `time` has reached `end`, allowing for float rounding of either.
inline bool reached(double time, double end) { return time >= end - tolerance(end); }
// `time` carried past a boundary just reached: rounding noise around it counts as the boundary
// itself, so what starts there starts from exactly its start values.
inline double past(double time, double boundary) {
    return time - boundary <= tolerance(boundary) ? boundary : time;
}
} // namespace actiontime

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    float getElapsed() const { return static_cast<float>(m_elapsed); }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    double m_elapsed = 0;
};

// --- motion ---

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    Point m_delta, m_start;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Point& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    Point m_end, m_start;
};

// Linear motion plus height * 4f(1 - f) per jump, f the fraction of the current jump.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Point& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    Point m_delta, m_start;
    float m_height = 0;
    int m_jumps = 1;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Point& position, float height, int jumps);
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    Point m_end;
};

struct BezierConfig {
    Point endPosition;
    Point controlPoint1;
    Point controlPoint2;
};

// A cubic Bezier from the start position; the config's points are relative to it.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    BezierConfig m_config;
    Point m_start;
};

// A cubic Bezier from the start position through absolute control points to an absolute end.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }
    void update(float t) override;
};

// --- scale and rotation ---

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    float m_startX = 1, m_startY = 1, m_endX = 1, m_endY = 1;
};

// Multiplies the start scale.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
protected:
    float m_byX = 1, m_byY = 1;
};

// Degrees clockwise, the short way round; ends exactly on the given angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    float m_end = 0, m_start = 0, m_diff = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    float m_delta = 0, m_start = 0;
};

// --- opacity and colour ---

// From the current opacity to the given one.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, unsigned char opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    unsigned char m_to = 0, m_from = 0;
};

// Always the whole way, from transparent (0) to opaque (255), whatever the opacity at start.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
};

// Always the whole way, from opaque (255) to transparent (0).
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, unsigned char red, unsigned char green, unsigned char blue);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    Color3B m_to, m_from;
};

// Adds signed amounts to each channel (clamped to 0..255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, short deltaRed, short deltaGreen, short deltaBlue);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    short m_dr = 0, m_dg = 0, m_db = 0;
    Color3B m_from;
};

// --- visibility, waiting, progress, frames ---

// Hidden in the first half and shown in the second half of each of `blinks` slices; the
// visibility at start is restored at the end.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned int blinks);
    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
protected:
    unsigned int m_blinks = 1;
    bool m_originalVisible = true;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float) override {}
};

// Drives a PercentageTarget from its current percentage. Other targets are left alone.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    float m_to = 0, m_from = 0;
    PercentageTarget* m_progress = nullptr;
};

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    float m_from = 0, m_to = 0;
    PercentageTarget* m_progress = nullptr;
};

// Shows the frames of an Animation on a FrameTarget: frame i from its start time (the sum of the
// delays before it) on; every loop starts over at frame 0; the last frame stays at the end. With
// the animation's restore flag the frame shown before the start comes back when it finishes.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    Animation* getAnimation() const { return m_animation; }
    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateToTime(double seconds) override;
protected:
    Animation* m_animation = nullptr;
    FrameTarget* m_frames = nullptr;
    std::string m_originalFrame;
    int m_shownLoop = -1, m_shownFrame = -1;
};

// --- composition ---

// Runs actions one after the other; its duration is the sum of theirs.
class Sequence : public ActionInterval {
public:
    // A null-terminated list: Sequence::create(a, b, c, nullptr) (the compiler warns without it).
    static Sequence* create(FiniteTimeAction* first, ...) __attribute__((sentinel));
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Sequence() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateToTime(double seconds) override;
protected:
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> m_actions;
    std::vector<double> m_starts;   // start time of each child, taken at start
    size_t m_current = 0;           // first child not yet finished
    bool m_currentStarted = false;
};

// Runs actions together; its duration is the longest, the shorter ones simply end early.
class Spawn : public ActionInterval {
public:
    static Spawn* create(FiniteTimeAction* first, ...) __attribute__((sentinel));
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Spawn() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateToTime(double seconds) override;
protected:
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> m_actions;
    std::vector<double> m_durations;
    std::vector<char> m_finished;
};

// Runs an action `times` times in a row (restarted from the target's state each time); its
// duration is times x the action's. Instant actions fire once per run.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    FiniteTimeAction* getInnerAction() const { return m_inner; }
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateToTime(double seconds) override;
protected:
    FiniteTimeAction* m_inner = nullptr;
    unsigned int m_times = 0;
    unsigned int m_completed = 0;
    bool m_innerRunning = false;
};

// Restarts an action whenever it ends, carrying the extra time of the step into the next run.
// Never done; a zero-length action runs once per step.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    ActionInterval* getInnerAction() const { return m_inner; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
protected:
    ActionInterval* m_inner = nullptr;
};

// Steps an action at `speed` times the frame time.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;
    float getSpeed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    ActionInterval* getInnerAction() const { return m_inner; }
    Speed* clone() const override;
    Speed* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
protected:
    ActionInterval* m_inner = nullptr;
    float m_speed = 1;
};

// Plays an action backwards in time (update(t) drives it with 1 - t).
class ReverseTime : public ActionInterval {
public:
    static ReverseTime* create(FiniteTimeAction* action);
    ~ReverseTime() override;
    ReverseTime* clone() const override;
    // The action itself again (a copy).
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
protected:
    FiniteTimeAction* m_other = nullptr;
};

// Runs an action on another node (retained) while it is part of this action's timeline.
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;
    Node* getForcedTarget() const { return m_forcedTarget; }
    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateToTime(double seconds) override;
protected:
    Node* m_forcedTarget = nullptr;
    FiniteTimeAction* m_action = nullptr;
};

} // namespace eng
