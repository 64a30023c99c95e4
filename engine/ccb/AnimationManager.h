#pragma once
// The timelines of one scene-file document and the object that plays them.
//
// A timeline runs as node actions, so everything the game does to actions applies to it: a
// driver action on the document's root counts the timeline's time, sets the tracks, fires
// the callback keyframes and ends it, and each animated node carries a token action of its
// track. Cleaning the root up (or stopping its actions) stops the timeline without a
// completion; pausing the root's actions freezes it; stopping one node's actions (or
// destroying the node) frees that node from its track; a paused node keeps its value.
// Time comes only from the action manager's steps (Director::mainLoop), so a timeline
// played with a fixed dt is exact: a timeline of duration d completes in the frame where its
// time reaches d, after every track has been set to its end value.
//
// References:
// - The root node keeps its manager alive: the reader sets the manager as the root's user
//   object. Nodes of the tree and callback targets are not retained (the tree owns its
//   nodes; retaining the owner would make a cycle with owners that keep the manager).
//   A manager must not be asked to run timelines after its root has been destroyed.
// - setDelegate retains the delegate when it is a Ref, and releases the previous one, so
//   an owner that keeps the manager and is its delegate must clear the delegate (or release
//   the manager) when it leaves, or the two keep each other alive. The one exception is the
//   document's root itself (a popup is usually both): the root already owns the manager,
//   so the manager does not retain it.
// - The manager keeps itself alive while it calls the delegate and callbacks, so a delegate
//   that removes and destroys the whole tree from inside completedAnimationSequenceNamed
//   is safe.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Node;
class TimelineDriverAction;
class TimelineTrackAction;

class CCBAnimationManagerDelegate {
public:
    virtual ~CCBAnimationManagerDelegate() = default;
    // Every timeline end, with the timeline's name (also timelines that chain to another).
    virtual void completedAnimationSequenceNamed(const char* name) = 0;
};

namespace ccb {
enum class TrackProperty { kOpacity, kPosition, kScale, kRotation, kVisible, kFrame, kColor };
// Rate-2 easing of the segment that starts at a key: in f^2, out 1-(1-f)^2, inout both halves.
enum class Easing { kLinear, kIn, kOut, kInOut };

struct KeyValue {
    float a = 0, b = 0;         // opacity / rotation: a; position and scale: (a, b)
    bool flag = false;          // visible
    std::string text;           // sprite frame name
    Color3B color;
};

struct Keyframe {
    double t = 0;               // seconds from the timeline's start
    KeyValue value;
    Easing easing = Easing::kLinear;   // towards the next key
};

struct Track {
    Node* node = nullptr;
    std::string nodeName;
    TrackProperty property = TrackProperty::kOpacity;
    // Sorted by time, at least one; shared by every build of the same scene file.
    std::shared_ptr<const std::vector<Keyframe>> keys;
};

struct CallbackKey {
    double t = 0;
    Ref* target = nullptr;             // not retained
    SEL_CallFuncN selector = nullptr;
    std::string selectorName;
};

struct Sequence {
    std::string name;
    int id = -1;
    double duration = 0;
    int chainedId = -1;
    std::vector<Track> tracks;
    std::vector<CallbackKey> callbacks;   // sorted by time
};

// The value of a track at time t (clamped to its first and last keys).
KeyValue evaluateTrack(const Track& track, double t);
// Sets the property on the node.
void applyTrackValue(Node* node, TrackProperty property, const KeyValue& value);
// Reads the property from the node (the start of a tween).
KeyValue readTrackValue(Node* node, TrackProperty property);

} // namespace ccb

class CCBAnimationManager : public Ref {
public:
    // Autoreleased.
    static CCBAnimationManager* create();
    // The manager a read left on its root (the root's user object), or nullptr.
    static CCBAnimationManager* fromNode(Node* root);
    ~CCBAnimationManager() override;

    // --- set-up (the reader) ---
    void setRootNode(Node* root) { m_root = root; }
    Node* getRootNode() const { return m_root; }
    // Ids are the order of addition, from 0 (the sequence's own id is overwritten).
    int addSequence(ccb::Sequence&& sequence);
    void setAutoPlaySequenceId(int id) { m_autoPlayId = id; }
    int getAutoPlaySequenceId() const { return m_autoPlayId; }
    // Makes the named timeline start next when it ends (next = name loops it); a run already
    // going keeps the chain it started with. False when either name is unknown.
    bool setChainedSequenceNamed(const char* name, const char* next);

    // --- queries ---
    // -1 when there is no timeline of that exact name.
    int getSequenceId(const char* name) const;
    std::vector<std::string> getSequenceNames() const;
    // Seconds; -1 for an unknown name.
    float getSequenceDuration(const char* name) const;
    // The running timeline's name; when none runs, the last one run (or completed); ""
    // before any. Never null.
    const char* getRunningSequenceName() const;
    // False once the run was stopped from outside too (the root cleaned up, its actions stopped).
    bool isRunningSequence() const;
    const char* getLastCompletedSequenceName() const { return m_lastCompleted.c_str(); }

    // --- playing ---
    // Stops the running timeline (no completion), sets every track to its value at time 0
    // and plays the timeline from there. An unknown name or id is logged and ignored (the
    // running timeline goes on).
    void runAnimationsForSequenceNamed(const char* name);
    void runAnimationsForSequenceNamedTweenDuration(const char* name, float tween);
    // With tween > 0 the tracks first move from their current values to their time-0
    // values in tween seconds; callbacks and the end come tween seconds later.
    void runAnimationsForSequenceIdTweenDuration(int id, float tween);

    // --- completion ---
    void setDelegate(CCBAnimationManagerDelegate* delegate);
    CCBAnimationManagerDelegate* getDelegate() const { return m_delegate; }
    // Called (after the delegate) at every timeline end; the target is not retained.
    void setAnimationCompletedCallback(Ref* target, SEL_CallFunc callback);

private:
    friend class TimelineDriverAction;
    CCBAnimationManager() = default;
    void detachRun();
    void applyTracks(double elapsed);
    void fireCallback(const ccb::CallbackKey& key);
    void driverFinished(TimelineDriverAction* driver);
    const std::shared_ptr<const ccb::Sequence>* findSequence(int id) const;

    Node* m_root = nullptr;
    std::vector<std::shared_ptr<const ccb::Sequence>> m_sequences;
    int m_autoPlayId = -1;

    std::shared_ptr<const ccb::Sequence> m_running;
    TimelineDriverAction* m_driver = nullptr;              // retained while running
    std::vector<TimelineTrackAction*> m_tracks;            // retained while running
    std::string m_lastName;
    std::string m_lastCompleted;

    CCBAnimationManagerDelegate* m_delegate = nullptr;
    Ref* m_retainedDelegate = nullptr;
    Ref* m_completedTarget = nullptr;
    SEL_CallFunc m_completedCallback = nullptr;
};

// The reader's signatures use this name.
using AnimationManager = CCBAnimationManager;

} // namespace eng
