#pragma once
// The director owns the running scene and the frame loop. Time is given by the caller:
// mainLoop(dt) runs exactly one frame, so tests and the host are deterministic.
//
// Scene changes are never made inside the call that asks for them: replace, push and pop name
// the next scene, which takes over at the end of the frame, and end() takes effect at the start
// of the next frame. So a button of the running scene can change or end the scene without its
// own objects going away under it. Transitions are instant. A replaced scene has left (exit and
// cleanup) in the frame of the swap, but is released at the start of the next frame: freeing a
// round's whole tree is not added to the frame that builds and shows the lobby.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Scene;
class Scheduler;
class ActionManager;
class TouchDispatcher;
class KeypadDispatcher;
class GLView;

class Director {
public:
    static Director* getInstance();

    // One frame, in this order: the release of the scene the last frame replaced; a pending end(); the main-thread queue and the HTTP replies due;
    // the delayed scene change's countdown; the scheduler with the actions (skipped while
    // paused: timers and actions do not advance); the pending scene swap; the visit of the
    // running scene (Node::visit, the draw hooks; also while paused); the autorelease pool drain. While animation is stopped or after the end it only drains the pool.
    void mainLoop(float dt);
    unsigned int getTotalFrames() const { return m_totalFrames; }
    // Virtual seconds stepped so far by mainLoop (while animating and not paused).
    double getTotalTime() const { return m_totalTime; }

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // Ends the director: the running scene exits and the host is told (end hook); the process goes on.
    void end();
    bool hasEnded() const { return m_ended; }
    void setEndHook(const std::function<void()>& hook) { m_endHook = hook; }
    // A function run at the end of every frame mainLoop steps, after the visit, in the order
    // added; adding one already there does nothing. For work a frame may ask for many times and
    // that should be done once per frame (a settings file write). Kept across reset().
    void addFrameEndHook(void (*hook)());
    // Retains the scene, switches touch dispatch off, waits `frames` frames, replaces the
    // running scene with it and switches touch dispatch back on. The countdown starts with the
    // frame after the call: with 6, the new scene runs from the end of the 6th frame on.
    // A second call before the change replaces the waiting scene and restarts the count.
    void replaceSceneAfterFrames(Scene* scene, int frames);
    Scene* getDelayedScene() const { return m_delayedScene; }
    int getDelayedFramesLeft() const { return m_delayedFrames; }
    Scene* getNextScene() const { return m_nextScene; }
    size_t getSceneStackSize() const { return m_sceneStack.size(); }
    Scene* getRunningScene() const { return m_runningScene; }
    // The scene the frame's swap replaced, until the next frame releases it; null otherwise.
    Scene* getReplacedScene() const { return m_replacedScene; }
    // Observer told whenever a new scene starts running (the host logs it).
    void setSceneObserver(const std::function<void(Scene*)>& observer) { m_sceneObserver = observer; }

    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return m_animating; }
    void setAnimationInterval(double interval) { m_animationInterval = interval; }
    double getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }
    void setNotificationNode(const std::string& text) { m_debugText = text; }
    const std::string& getNotificationText() const { return m_debugText; }
    // The multi-touch switch (of the touch dispatcher).
    void setMultiTouch(bool on);
    bool isMultiTouch() const;
    void setGLDefaultValues() { ++m_glDefaultsCount; }
    int getGLDefaultsCount() const { return m_glDefaultsCount; }

    void setOpenGLView(GLView* view) { m_glView = view; }
    GLView* getOpenGLView() const { return m_glView; }
    Size getWinSize() const;           // design size
    Size getWinSizeInPixels() const;
    float getContentScaleFactor() const;
    void setContentScaleFactor(float f);

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher; }
    // Puts another dispatcher where layers register their touch handlers and gives back the one it
    // replaces, which the caller puts back: a check that registers a node tree's handlers with a
    // dispatcher of its own, to hit-test them, leaves the running screen's alone. Main thread.
    TouchDispatcher* swapTouchDispatcher(TouchDispatcher* dispatcher) {
        TouchDispatcher* previous = m_touchDispatcher;
        m_touchDispatcher = dispatcher;
        return previous;
    }
    KeypadDispatcher* getKeypadDispatcher() const { return m_keypadDispatcher; }

    // Tests start each case clean: the scenes exit and go, every schedule, action, queued
    // main-thread function, touch and keypad delegate is dropped, the touch lock is released,
    // dispatch is on, multi-touch off, the flags and counters are back to their start values
    // and the pool is drained. The GL view is left as it is.
    void reset();

private:
    Director();
    void setNextScene();
    void purgeScenes();

    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
    TouchDispatcher* m_touchDispatcher;
    KeypadDispatcher* m_keypadDispatcher;
    GLView* m_glView = nullptr;
    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    Scene* m_replacedScene = nullptr;
    std::vector<Scene*> m_sceneStack;
    Scene* m_delayedScene = nullptr;
    int m_delayedFrames = 0;
    bool m_sendCleanupToScene = false;
    bool m_paused = false;
    bool m_animating = true;
    bool m_ended = false;
    bool m_endRequested = false;
    bool m_displayStats = false;
    int m_glDefaultsCount = 0;
    double m_animationInterval = 1.0 / 60;
    unsigned int m_totalFrames = 0;
    double m_totalTime = 0;
    std::string m_debugText;
    std::function<void()> m_endHook;
    std::vector<void (*)()> m_frameEndHooks;
    std::function<void(Scene*)> m_sceneObserver;
};

} // namespace eng
