#pragma once
// The base of every modal popup. A popup is modal by taking touch handlers away rather than by
// swallowing touches: when it is attached to a parent it takes every registered handler out of
// the parent's subtree (its own subtree excepted) and stops the subtree's scroll views, and with
// parent pause it also pauses the subtree's schedules and actions; when it is detached it gives
// all of that back. Popups tagged 99990 to 99992 announce themselves with "popupopen" and
// "popupclose"; `close` re-activates the topmost 99990 popup of the current main layer.
//
// Ownership: the captured and paused nodes are retained until the detach (the parent itself
// excepted: it owns the popup, and a reference back would keep both alive for ever), so a node
// taken out of the tree while captured is never touched after it is gone.
#include "engine/node/Layer.h"
#include "engine/base/Selectors.h"
#include "engine/ccb/CCBProtocols.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/ui/Control.h"

#include <string>
#include <vector>

namespace eng {
class CCBAnimationManager;
class CCBAnimationManagerDelegate;
class ControlButton;
class LabelTTF;
class ScrollView;
} // namespace eng

// A callback pair: a target and one of its member functions without arguments. The target is
// not retained: the caller keeps it alive until the popup has closed (as a rule it is the
// calling layer itself).
struct sPopupCallback {
    eng::Ref* target = nullptr;
    eng::SEL_CallFunc selector = nullptr;
    sPopupCallback() = default;
    sPopupCallback(eng::Ref* t, eng::SEL_CallFunc s) : target(t), selector(s) {}
    bool isSet() const { return target && selector; }
    void call() const {
        if (isSet()) (target->*selector)();
    }
};

class cPopupLayer : public eng::Layer {
public:
    // Node tags of modal layers.
    static constexpr int kTagPopup = 99990;          // every cPopupLayer unless changed
    static constexpr int kTagResumePopup = 99991;    // on the running scene
    static constexpr int kTagSessionPopup = 99992;   // on the running scene
    static constexpr int kTagRequesting = 99993;     // the waiting overlay
    static constexpr int kTagSceneRequesting = 99994;

    static cPopupLayer* create();
    cPopupLayer();
    ~cPopupLayer() override;

    // The hook for attach (parent given) and detach (nullptr).
    void setParent(eng::Node* parent) override;
    // Told when the popup above it closed through close(), while callbackActive is set.
    virtual void onActive() {}

    // The two walks of attach.
    void saveTouchesUnder(eng::Node* parent);
    void saveSchedulerRecursive(eng::Node* node);
    // Called right after the touch walk; does nothing.
    void saveToAddTouchesFromDispatcher() {}

    // Removes the popup from its parent (with cleanup: what it captured goes back), then tells
    // the topmost 99990 child of the current main layer, when it is a popup waiting for it,
    // that it is active again. Nothing for nullptr. The popup may be destroyed inside.
    static void close(cPopupLayer* popup);
    // A button callback: close(this).
    void close(eng::Ref* sender);
    void closePopup() { close(this); }

    // Nodes whose schedules no popup pauses (their actions still pause; their children are not
    // excluded). A registered node removes itself before it is destroyed.
    static void addExcludeScheduler(eng::Node* node);
    static void removeExcludeScheduler(eng::Node* node);
    static bool isExcudeScheduler(const eng::Node* node);
    static bool isExcludeScheduler(const eng::Node* node) { return isExcudeScheduler(node); }

    // 99990, 99991 and 99992: the tags that post "popupopen" and "popupclose".
    static bool isPopupTag(int tag);

    void setCallbackActive(bool on) { m_callbackActive = on; }
    bool IsCallbackActive() const { return m_callbackActive; }
    // Must be set before the popup is attached.
    void setParentPause(bool pause) { m_parentPause = pause; }
    bool isParentPause() const { return m_parentPause; }

    // What the popup holds now (tests and the debug dump).
    size_t getCapturedCount() const { return m_captured.size(); }
    size_t getPausedSchedulerCount() const { return m_pausedSchedulers.size(); }
    size_t getPausedActionCount() const { return m_pausedActions.size(); }
    bool isCapturing(const eng::Node* node) const;
    // The popups attached now, in the order they were attached.
    static const std::vector<cPopupLayer*>& getAttachedPopups();
    // Told once per attach, when the popup is on screen with the texts its show() or enter set.
    // None is installed in the app; null removes it.
    typedef void (*ShownObserver)(const cPopupLayer& popup);
    static void setShownObserver(ShownObserver observer);
    // Whether the popup, attached now, keeps touches from the node: the node is in the tree of
    // the popup's parent and not in the popup's own. False for a null node.
    bool covers(const eng::Node* node) const;

    // Binds a scene-file member: a node of kind T is retained into slot (releasing the one
    // before); a node of another kind shows the "Assert error" box naming source (the class's
    // file under Classes/), function and line, and slot stays as it was. Always true (handled).
    template <class T>
    static bool bindMember(T*& slot, eng::Node* node, const char* source, const char* function, int line) {
        T* cast = dynamic_cast<T*>(node);
        if (!cast) {
            eng::ccbAssertMessage(source, function, line);
        } else if (cast != slot) {
            cast->retain();
            if (slot) slot->release();
            slot = cast;
        }
        return true;
    }

    void onEnterTransitionDidFinish() override;
    const char* getClassName() const override { return "cPopupLayer"; }

protected:
    // Reads a popup's scene file with a fresh default loader library in which loader is
    // registered under className (when given) and with owner as the file's owner. The root is
    // autoreleased; *manager is the file's animation manager, borrowed (the root keeps it), or
    // nullptr. nullptr when the file is missing or broken.
    static eng::Node* readLayout(const std::string& file, eng::Ref* owner, const char* className,
                                 eng::NodeLoader* loader, eng::CCBAnimationManager** manager);
    // The layout path of the message boxes and the waiting overlay: "result_ccb/" + name once
    // the resource download has completed, before that the localized title folder +
    // "title_ccb/" + name.
    static std::string downloadedOrTitleLayout(const char* name);
    // The touch dispatcher's global switch.
    static void setTouchDispatch(bool on);
    // Keeps a layout's animation manager in slot (retained) with delegate as its delegate.
    static void keepAnimationManager(eng::CCBAnimationManager*& slot, eng::CCBAnimationManager* manager,
                                     eng::CCBAnimationManagerDelegate* delegate);
    // Releases the manager in slot (clearing its delegate when it is delegate); slot becomes null.
    static void dropAnimationManager(eng::CCBAnimationManager*& slot, eng::CCBAnimationManagerDelegate* delegate);
    // Runs the named sequence; false when there is no manager or no such sequence.
    static bool runSequence(eng::CCBAnimationManager* manager, const char* name);
    // The close of a popup that leaves through its "exit" timeline: once only (closing keeps
    // the mark), touch dispatch off until the popup is gone (its onExit turns it on again);
    // without that timeline the popup closes at once. The popup may be destroyed inside. A few
    // layouts name the timeline otherwise ("Exit").
    void closeThroughExit(eng::CCBAnimationManager* manager, bool& closing, const char* sequence = "exit");
    // Pieces of the bare popup built when a layout cannot be read: a button calling the control
    // selector on this popup, and a label (retained into slot) at a design point.
    eng::ControlButton* addBareButton(const char* name, const char* title, float x, float y,
                                      eng::SEL_CCControlHandler selector);
    eng::LabelTTF* addBareLabel(const char* name, float x, float y, eng::LabelTTF*& slot);
    // Keeps a manager that a scene-file cache load handed over with a reference already taken.
    static void adoptAnimationManager(eng::CCBAnimationManager*& slot, eng::CCBAnimationManager* manager,
                                      eng::CCBAnimationManagerDelegate* delegate);
    // The text label with the tag among all descendants, or nullptr.
    eng::LabelTTF* findDescendantLabel(int tag) const;
    // A caption the scene file names but binds to no member (a title) set to a text of the
    // tables, so it reads in the player's language; a file without that label changes nothing.
    void setCaption(const char* name, const char* text);

private:
    struct Held {
        eng::Node* node = nullptr;
        bool retained = false;
    };
    struct Captured {
        Held held;
        bool standard = false;
        int priority = 0;
        bool swallows = false;
        // A layer that registered itself without its touch switch is given back all the same;
        // one whose switch was on and went off meanwhile is not.
        bool switchedOn = false;
    };

    Held hold(eng::Node* node) const;
    static void letGo(const Held& held);
    void attach(eng::Node* parent);
    void detach();
    // The popup attached after this one that now blocks the node (its parent's subtree holds
    // the node, its own subtree does not), or nullptr.
    cPopupLayer* successorCovering(eng::Node* node, bool forPause) const;
    void takeOver(Captured entry);
    void takeOverPause(Held held, bool schedule);
    void restore(const Captured& entry);
    void dropEverything();

    std::vector<eng::ScrollView*> m_scrollViews;   // within one attach
    std::vector<Captured> m_captured;
    std::vector<Held> m_pausedSchedulers;
    std::vector<Held> m_pausedActions;
    bool m_parentPause = false;
    bool m_callbackActive = false;
    eng::Node* m_attachedTo = nullptr;   // the parent of the attach in force
    bool m_shownTold = false;   // the shown observer heard of this attach
};

class cPopupLayerLoader : public eng::CustomLayerLoader<cPopupLayer> {
public:
};
