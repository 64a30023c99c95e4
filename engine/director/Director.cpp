// The frame loop. One call of mainLoop(dt) is one frame; nothing here reads a clock.
// Order within a frame (and why):
//   0. the release of the scene the previous frame's swap replaced: it left in that frame, and
//      freeing its tree is a cost of its own, kept out of the frame that shows the new scene;
//   1. a pending end(): asked for during the previous frame, so nothing of the old scene is on
//      the stack when it goes;
//   2. work handed over from other threads and the HTTP replies: they run even while paused,
//      so a request made from a pause popup still gets its answer;
//   3. the delayed scene change's countdown;
//   4. the scheduler, which steps the action manager first (system priority) and then the
//      per-frame updates and timers; skipped while paused;
//   5. the scene swap named during the frame, then the visit of the running scene (draw hooks);
//   6. the autorelease pool drain.
#include "engine/director/Director.h"

#include "engine/actions/Action.h"
#include "engine/director/GLView.h"
#include "engine/draw/GLRecorder.h"
#include "engine/draw/MatrixStack.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Layer.h"
#include "engine/platform/FileUtils.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/TouchDispatcher.h"

namespace eng {
Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach the scheduler.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : m_scheduler(new Scheduler()),
      m_actionManager(new ActionManager()),
      m_touchDispatcher(new TouchDispatcher()),
      m_keypadDispatcher(new KeypadDispatcher()) {
    m_glView = GLView::getInstance();
    ActionManager* actions = m_actionManager;
    m_scheduler->setPreUpdateHook([actions](float dt) { actions->update(dt); });
}

void Director::mainLoop(float dt) {
    safeRelease(m_replacedScene);
    FileUtils::beginFrame();
    struct FrameEnd {
        ~FrameEnd() { FileUtils::endFrame(); }
    } frameEnd;
    if (m_endRequested) {
        m_endRequested = false;
        purgeScenes();
        m_ended = true;
        if (m_endHook) m_endHook();
    }
    if (m_ended || !m_animating) {
        AutoreleasePool::getInstance()->clear();
        return;
    }
    ++m_totalFrames;

    m_scheduler->runFunctionsInMainThread();
    HttpClient::getInstance()->dispatchResponses();

    if (m_delayedScene) {
        if (--m_delayedFrames <= 0) {
            Scene* scene = m_delayedScene;
            m_delayedScene = nullptr;
            m_delayedFrames = 0;
            replaceScene(scene);
            scene->release();
            m_touchDispatcher->setDispatchEvents(true);
        }
    }

    if (!m_paused) {
        m_scheduler->update(dt);
        m_totalTime += dt;
    }

    if (m_nextScene) setNextScene();
    if (m_runningScene) {
        MatrixStack::getInstance()->beginFrame();
        GLRecorder::getInstance()->beginFrame();
        m_runningScene->visit();
    }
    for (size_t i = 0; i < m_frameEndHooks.size(); ++i) m_frameEndHooks[i]();

    AutoreleasePool::getInstance()->clear();
}

void Director::setNextScene() {
    Scene* next = m_nextScene;   // the reference m_nextScene held becomes the running one
    m_nextScene = nullptr;
    Scene* old = m_runningScene;
    if (next == old) {
        next->release();
        return;
    }
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (m_sendCleanupToScene) old->cleanup();
    }
    m_runningScene = next;
    if (old) {
        // A second swap before the next frame releases the scene replaced first.
        safeRelease(m_replacedScene);
        m_replacedScene = old;
    }
    next->onEnter();
    next->onEnterTransitionDidFinish();
    if (m_sceneObserver) m_sceneObserver(next);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (m_runningScene || !m_sceneStack.empty()) {
        replaceScene(scene);
        return;
    }
    m_ended = false;
    scene->retain();
    m_sceneStack.push_back(scene);
    m_sendCleanupToScene = true;
    assignRetained(m_nextScene, scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (m_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    m_sceneStack.back()->release();
    m_sceneStack.back() = scene;
    m_sendCleanupToScene = true;
    assignRetained(m_nextScene, scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    if (m_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    m_sceneStack.push_back(scene);
    m_sendCleanupToScene = false;
    assignRetained(m_nextScene, scene);
}

void Director::popScene() {
    if (m_sceneStack.empty()) return;
    m_sceneStack.back()->release();
    m_sceneStack.pop_back();
    if (m_sceneStack.empty()) {
        end();
        return;
    }
    m_sendCleanupToScene = true;
    assignRetained(m_nextScene, m_sceneStack.back());
}

void Director::end() { m_endRequested = true; }

void Director::purgeScenes() {
    safeRelease(m_replacedScene);
    safeRelease(m_delayedScene);
    m_delayedFrames = 0;
    safeRelease(m_nextScene);
    if (Scene* running = m_runningScene) {
        m_runningScene = nullptr;
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
        running->release();
    }
    std::vector<Scene*> stack;
    stack.swap(m_sceneStack);
    for (Scene* s : stack) s->release();
}

void Director::replaceSceneAfterFrames(Scene* scene, int frames) {
    if (!scene) return;
    assignRetained(m_delayedScene, scene);
    m_delayedFrames = frames;
    m_touchDispatcher->setDispatchEvents(false);
}

void Director::pause() { m_paused = true; }
void Director::resume() { m_paused = false; }
void Director::stopAnimation() { m_animating = false; }
void Director::startAnimation() { m_animating = true; }

void Director::setMultiTouch(bool on) { m_touchDispatcher->setMultiTouchEnabled(on); }
bool Director::isMultiTouch() const { return m_touchDispatcher->isMultiTouchEnabled(); }

Size Director::getWinSize() const {
    const GLView* view = m_glView ? m_glView : GLView::getInstance();
    const Size& design = view->getDesignResolutionSize();
    if (view->getResolutionPolicy() != ResolutionPolicy::UNKNOWN && design.width > 0 && design.height > 0)
        return design;
    return view->getFrameSize();
}

Size Director::getWinSizeInPixels() const {
    Size s = getWinSize();
    float f = getContentScaleFactor();
    return Size(s.width * f, s.height * f);
}

float Director::getContentScaleFactor() const {
    return (m_glView ? m_glView : GLView::getInstance())->getContentScaleFactor();
}

void Director::setContentScaleFactor(float f) { (m_glView ? m_glView : GLView::getInstance())->setContentScaleFactor(f); }

void Director::addFrameEndHook(void (*hook)()) {
    if (!hook) return;
    for (auto* h : m_frameEndHooks)
        if (h == hook) return;
    m_frameEndHooks.push_back(hook);
}

void Director::reset() {
    m_endRequested = false;
    purgeScenes();

    m_scheduler->unscheduleAll();
    m_scheduler->discardFunctionsInMainThread();
    m_scheduler->setTimeScale(1.0f);
    m_actionManager->removeAllActions();
    m_touchDispatcher->removeAllDelegates();
    m_touchDispatcher->setTouchLock(nullptr, {});
    m_touchDispatcher->setDispatchEvents(true);
    m_touchDispatcher->setMultiTouchEnabled(false);
    m_keypadDispatcher->removeAllDelegates();

    m_sendCleanupToScene = false;
    m_paused = false;
    m_animating = true;
    m_ended = false;
    m_displayStats = false;
    m_glDefaultsCount = 0;
    m_animationInterval = 1.0 / 60;
    m_totalFrames = 0;
    m_totalTime = 0;
    m_debugText.clear();
    m_endHook = nullptr;
    m_sceneObserver = nullptr;
    AutoreleasePool::getInstance()->clear();
    // Objects released by the drain may have scheduled or registered on their way out.
    m_scheduler->unscheduleAll();
    m_actionManager->removeAllActions();
}

} // namespace eng
