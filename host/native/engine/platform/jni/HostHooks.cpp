// The engine's observers feed the host log, so every scene, request, sound and touch of any game
// shows up without the game knowing about the host.
#include "host/native/engine/platform/jni/HostLog.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Layer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/jni/Renderer.h"

#include <cstdio>

namespace eng {
namespace hostlog {

namespace {

// What the game is handed, in design points, so a script's touches can be checked in the log.
void logTouches(const TouchInput& input) {
    std::string logged;
    for (int i = 0; i < input.count; ++i) {
        char one[96];
        std::snprintf(one, sizeof one, "%s[%d,%.2f,%.2f]", i ? "," : "", input.ids[i], input.xs[i], input.ys[i]);
        logged += one;
    }
    event(std::string("{\"ev\":\"touch\",\"phase\":\"") + input.phase + "\",\"touches\":[" + logged + "]}");
}

// What the launch chose: the frame, the design resolution, the resource folder (null for none)
// and the frame interval.
void logLaunch() {
    const GLView* view = GLView::getInstance();
    const std::string& folder = FileUtils::getInstance()->getResourceDirectory();
    char text[256];
    std::snprintf(text, sizeof text,
                  "{\"ev\":\"launch\",\"frame\":\"%dx%d\",\"design\":\"%dx%d\",\"resourceFolder\":%s,"
                  "\"interval\":%.9f}",
                  static_cast<int>(view->getFrameSize().width), static_cast<int>(view->getFrameSize().height),
                  static_cast<int>(view->getDesignResolutionSize().width),
                  static_cast<int>(view->getDesignResolutionSize().height),
                  folder.empty() ? "null" : quote(folder).c_str(), Director::getInstance()->getAnimationInterval());
    event(text);
}

} // namespace

void installEngineHooks() {
    Director* director = Director::getInstance();
    director->setSceneObserver([](Scene* scene) {
        event("{\"ev\":\"scene\",\"class\":" + quote(scene ? scene->getClassName() : "") + "}");
    });
    director->setEndHook([] { event("{\"ev\":\"end\"}"); });
    HttpClient::getInstance()->setRequestObserver([](const HttpRequest& request) {
        http(request.getRequestType() == HttpRequest::Type::POST ? "POST" : "GET", request.getUrl(),
             request.getTag());
    });
    SimpleAudioEngine::getInstance()->setObserver([](const AudioEvent& e) {
        if (e.kind == AudioEvent::Kind::PlayBackgroundMusic) sound("music", e.path);
        else if (e.kind == AudioEvent::Kind::PlayEffect) sound("effect", e.path);
    });
    setMessageBoxObserver([](const MessageBoxRecord& box) {
        event("{\"ev\":\"box\",\"title\":" + quote(box.title) + ",\"text\":" + quote(box.message) + "}");
    });
    setTouchInputObserver(logTouches);
    Application::setLaunchObserver(logLaunch);
}

} // namespace hostlog
} // namespace eng
