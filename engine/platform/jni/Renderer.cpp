#include "engine/platform/jni/Renderer.h"

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/touch/TouchDispatcher.h"

#include <vector>

namespace eng {

jint onJniLoad(JavaVM* vm) {
    JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

namespace {

std::function<void(const TouchInput&)>& touchInputObserver() {
    static std::function<void(const TouchInput&)> observer;
    return observer;
}

// Touch points arrive in frame pixels with the origin top-left.
void dispatchTouches(const char* phase, void (TouchDispatcher::*deliver)(int, const int*, const float*, const float*),
                     const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys) {
    size_t n = ids.size();
    if (xs.size() < n) n = xs.size();
    if (ys.size() < n) n = ys.size();
    if (n == 0) return;
    std::vector<float> dx(n), dy(n);
    const GLView* view = GLView::getInstance();
    for (size_t i = 0; i < n; ++i) {
        Point p = view->screenToDesign(xs[i], ys[i]);
        dx[i] = p.x;
        dy[i] = p.y;
    }
    if (const auto& observer = touchInputObserver())
        observer(TouchInput{phase, static_cast<int>(n), ids.data(), dx.data(), dy.data()});
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (dispatcher) (dispatcher->*deliver)(static_cast<int>(n), ids.data(), dx.data(), dy.data());
}

void dispatchOne(const char* phase, void (TouchDispatcher::*deliver)(int, const int*, const float*, const float*),
                 jint id, jfloat x, jfloat y) {
    dispatchTouches(phase, deliver, {static_cast<int>(id)}, {x}, {y});
}

void dispatchArrays(JNIEnv* env, const char* phase, void (TouchDispatcher::*deliver)(int, const int*, const float*, const float*),
                    jintArray ids, jfloatArray xs, jfloatArray ys) {
    if (!ids || !xs || !ys) return;
    jsize n = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) < n) n = env->GetArrayLength(xs);
    if (env->GetArrayLength(ys) < n) n = env->GetArrayLength(ys);
    if (n <= 0) return;
    std::vector<jint> jids(n);
    std::vector<float> fx(n), fy(n);
    env->GetIntArrayRegion(ids, 0, n, jids.data());
    env->GetFloatArrayRegion(xs, 0, n, fx.data());
    env->GetFloatArrayRegion(ys, 0, n, fy.data());
    if (JniHelper::checkException(env)) return;
    std::vector<int> iids(jids.begin(), jids.end());
    dispatchTouches(phase, deliver, iids, fx, fy);
}

} // namespace

void setTouchInputObserver(std::function<void(const TouchInput&)> observer) {
    touchInputObserver() = std::move(observer);
}

const std::vector<RendererNative>& rendererNatives() {
    static const std::vector<RendererNative> table = {
        {"nativeInit", "(II)V"},
        {"nativeSetResourcePaths", "([Ljava/lang/String;)V"},
        {"nativeRender", "(F)V"},
        {"nativeTouchesBegin", "(IFF)V"},
        {"nativeTouchesMove", "([I[F[F)V"},
        {"nativeTouchesEnd", "(IFF)V"},
        {"nativeTouchesCancel", "([I[F[F)V"},
        {"nativeKeyDown", "(I)Z"},
        {"nativeOnPause", "()V"},
        {"nativeOnResume", "()V"},
    };
    return table;
}

} // namespace eng

using eng::Director;

extern "C" {

JNIEXPORT void JNICALL Java_com_quill_engine_EngineRenderer_nativeRender(JNIEnv*, jclass, jfloat dt) {
    Director::getInstance()->mainLoop(dt);
}

JNIEXPORT void JNICALL Java_com_quill_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                               jfloat y) {
    eng::dispatchOne("began", &eng::TouchDispatcher::touchesBegan, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quill_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                             jfloat y) {
    eng::dispatchOne("ended", &eng::TouchDispatcher::touchesEnded, id, x, y);
}

JNIEXPORT void JNICALL Java_com_quill_engine_EngineRenderer_nativeTouchesMove(JNIEnv* env, jclass, jintArray ids,
                                                                              jfloatArray xs, jfloatArray ys) {
    eng::dispatchArrays(env, "moved", &eng::TouchDispatcher::touchesMoved, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_com_quill_engine_EngineRenderer_nativeTouchesCancel(JNIEnv* env, jclass, jintArray ids,
                                                                                jfloatArray xs, jfloatArray ys) {
    eng::dispatchArrays(env, "cancelled", &eng::TouchDispatcher::touchesCancelled, ids, xs, ys);
}

// Android key codes: back 4, menu 82. True when some keypad delegate took the key.
JNIEXPORT jboolean JNICALL Java_com_quill_engine_EngineRenderer_nativeKeyDown(JNIEnv*, jclass, jint keyCode) {
    eng::KeypadDispatcher* keypad = Director::getInstance()->getKeypadDispatcher();
    if (!keypad) return JNI_FALSE;
    int key = 0;
    if (keyCode == 4) key = eng::KeypadDispatcher::kTypeBackClicked;
    else if (keyCode == 82) key = eng::KeypadDispatcher::kTypeMenuClicked;
    else return JNI_FALSE;
    return keypad->dispatchKeypadMSG(key) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quill_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    if (eng::Application* app = eng::Application::getInstance()) app->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_quill_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    if (eng::Application* app = eng::Application::getInstance()) app->applicationWillEnterForeground();
}

} // extern "C"
