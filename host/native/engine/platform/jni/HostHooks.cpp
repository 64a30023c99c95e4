// The engine's observers feed the host log. This lives in the engine's Java layer, not in
// game code, so every scene, request and sound of any game shows up without the game
// knowing about the host.
#include "host/native/engine/platform/jni/HostLog.h"

#include "engine/director/Director.h"
#include "engine/node/Layer.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/MessageBox.h"

namespace eng {
namespace hostlog {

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
}

} // namespace hostlog
} // namespace eng
