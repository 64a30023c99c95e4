#pragma once
// The director owns the running scene and the frame loop. Time is given by the caller:
// mainLoop(dt) runs exactly one frame, so tests and the host are deterministic.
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

    // One frame: main-thread queue and HTTP replies due, scheduler, actions, the delayed scene
    // change, the pending scene swap, then the autorelease pool drain. Does nothing but drain
    // while animation is stopped or the director is paused (timers do not advance).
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
    // Retains the scene, switches touch dispatch off, waits `frames` frames, replaces the
    // running scene with it and switches touch dispatch back on.
    void replaceSceneAfterFrames(Scene* scene, int frames);
    Scene* getRunningScene() const { return m_runningScene; }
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
    void setGLDefaultValues() { ++m_glDefaultsCount; }
    int getGLDefaultsCount() const { return m_glDefaultsCount; }

    void setOpenGLView(GLView* view) { m_glView = view; }
    GLView* getOpenGLView() const { return m_glView; }
    Size getWinSize() const;           // design size
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    float getContentScaleFactor() const;
    void setContentScaleFactor(float f);

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    TouchDispatcher* getTouchDispatcher() const { return m_touchDispatcher; }
    KeypadDispatcher* getKeypadDispatcher() const { return m_keypadDispatcher; }

    // Removes the running scene and resets the frame counters (tests start each case clean).
    void reset();

private:
    Director();
    void setNextScene();

    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
    TouchDispatcher* m_touchDispatcher;
    KeypadDispatcher* m_keypadDispatcher;
    GLView* m_glView = nullptr;
    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    std::vector<Scene*> m_sceneStack;
    Scene* m_delayedScene = nullptr;
    int m_delayedFrames = 0;
    bool m_sendCleanupToScene = false;
    bool m_paused = false;
    bool m_animating = true;
    bool m_ended = false;
    bool m_displayStats = false;
    int m_glDefaultsCount = 0;
    double m_animationInterval = 1.0 / 60;
    unsigned int m_totalFrames = 0;
    double m_totalTime = 0;
    std::string m_debugText;
    std::function<void()> m_endHook;
    std::function<void(Scene*)> m_sceneObserver;
};

} // namespace eng
