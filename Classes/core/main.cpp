// The library's entry from Java: the load hook and the renderer's init, which launches the
// application once and afterwards only restores what a new GL context needs.
#include "Classes/core/AppDelegate.h"

#include "jni/VUMPJniFunHelper.h"
#include "jni/VUMPJniValueHelper.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/jni/Renderer.h"

#include <jni.h>

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) { return eng::onJniLoad(vm); }

JNIEXPORT void JNICALL Java_com_quill_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    if (eng::Application::getInstance()) {
        // The GL context was lost and re-created: nothing is launched again.
        eng::NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
        eng::Director::getInstance()->setGLDefaultValues();
        return;
    }
    eng::GLView::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    (new AppDelegate())->run();
}

// Start-up data from the app: the bridge's class and the storage root. Weak, so the full
// entry point of the start-up code takes its place when it is linked in.
JNIEXPORT __attribute__((weak)) void JNICALL Java_com_quill_kakao_Natives_onInit(JNIEnv* env, jclass,
                                                                                 jstring storage, jstring,
                                                                                 jint, jint, jstring) {
    VUMPJniFunHelper::Init(env);
    if (storage) {
        std::string path;
        VUMPJniValueHelper::GetString(env, storage, path);
        eng::FileUtils::getInstance()->setWritablePath(path);
    }
}

} // extern "C"
