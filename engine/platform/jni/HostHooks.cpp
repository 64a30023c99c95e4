// The engine's observers feed the host log. This lives in the engine's Java layer, not in
// game code, so every scene, request and sound of any game shows up without the game
// knowing about the host.
#include "engine/platform/jni/HostLog.h"

#include "engine/director/Director.h"
#include "engine/node/Layer.h"

#if __has_include("engine/audio/SimpleAudioEngine.h")
#include "engine/audio/SimpleAudioEngine.h"
#define HOSTLOG_AUDIO 1
#endif
#if __has_include("engine/platform/MessageBox.h")
#include "engine/platform/MessageBox.h"
#define HOSTLOG_BOX 1
#endif

namespace eng {
namespace hostlog {

void installEngineHooks() {
    Director* director = Director::getInstance();
    director->setSceneObserver([](Scene* scene) {
        event("{\"ev\":\"scene\",\"class\":" + quote(scene ? scene->getClassName() : "") + "}");
    });
    director->setEndHook([] { event("{\"ev\":\"end\"}"); });
#ifdef HOSTLOG_AUDIO
    SimpleAudioEngine::getInstance()->setObserver([](const AudioEvent& e) {
        if (e.kind == AudioEvent::Kind::PlayBackgroundMusic) sound("music", e.path);
        else if (e.kind == AudioEvent::Kind::PlayEffect) sound("effect", e.path);
    });
#endif
#ifdef HOSTLOG_BOX
    setMessageBoxObserver([](const MessageBoxRecord& box) {
        event("{\"ev\":\"box\",\"title\":" + quote(box.title) + ",\"text\":" + quote(box.message) + "}");
    });
#endif
}

} // namespace hostlog
} // namespace eng
