#include "tests/support/EngineTestSupport.h"

#include "engine/base/BackgroundWork.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Layer.h"
#include "engine/touch/TouchDispatcher.h"

#include <cmath>

namespace eng {
namespace test {

void stepFrames(int n, float dt) {
    Director* director = Director::getInstance();
    // As the host does: the storage work a frame started is done before the next frame.
    for (int i = 0; i < n; ++i) {
        director->mainLoop(dt);
        eng::waitForBackgroundWork(10000);
    }
}

void stepSeconds(float s, float dt) {
    if (s <= 0 || dt <= 0) return;
    // The tolerance keeps 1.0 s at 1/60 at 60 frames despite float rounding.
    int frames = static_cast<int>(std::ceil(static_cast<double>(s) / dt - 1e-4));
    stepFrames(frames < 1 ? 1 : frames, dt);
}

void resetEngine() {
    Director* director = Director::getInstance();
    director->reset();
    GLView* view = GLView::getInstance();
    view->reset();
    view->setFrameSize(480, 800);
    view->setDesignResolutionSize(480, 800, ResolutionPolicy::SHOW_ALL);
    AutoreleasePool::getInstance()->clear();
}

Node* findPath(const std::string& namePath) {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? scene->findByPath(namePath) : nullptr;
}

bool tapPath(const std::string& namePath) {
    Node* node = findPath(namePath);
    return node && Director::getInstance()->getTouchDispatcher()->tapNode(node);
}

} // namespace test
} // namespace eng
