#include "engine/platform/jni/Renderer.h"

#include "engine/base/BackgroundWork.h"
#include "engine/base/Number.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/TestScenes.h"
#include "engine/label/LabelProtocol.h"
#include "engine/label/GlyphlessLabels.h"
#include "engine/label/VisibleTexts.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Layer.h"
#include "engine/node/Node.h"
#include "engine/platform/AimCover.h"
#include "engine/platform/Clock.h"
#include "engine/platform/HostActions.h"
#include "engine/platform/HostAim.h"
#include "engine/platform/jni/HostLog.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/Random.h"
#include "engine/sprites/FramelessSprites.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace eng {

jint onJniLoad(JavaVM* vm) {
    JniHelper::setJavaVM(vm);
    hostlog::installEngineHooks();
    return JNI_VERSION_1_4;
}

namespace {

Node* findSegment(Node* from, const std::string& segment) {
    if (segment.empty()) return from;
    if (segment[0] == '#' && segment.size() > 1) {
        int tag = 0;
        if (number::parseInt(segment.substr(1), tag)) {
            if (Node* child = from->getChildByTag(tag)) return child;
            return from->findDescendantByTag(tag);
        }
    }
    if (Node* child = from->getChildByName(segment)) return child;
    return from->findDescendantByName(segment);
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
    std::string logged;
    for (size_t i = 0; i < n; ++i) {
        Point p = view->screenToDesign(xs[i], ys[i]);
        dx[i] = p.x;
        dy[i] = p.y;
        char one[96];
        std::snprintf(one, sizeof one, "%s[%d,%.2f,%.2f]", i ? "," : "", ids[i], p.x, p.y);
        logged += one;
    }
    // What the game is handed, in design points, so a script's touches can be checked in the log.
    hostlog::event(std::string("{\"ev\":\"touch\",\"phase\":\"") + phase + "\",\"touches\":[" + logged + "]}");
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

// The text a player reads on a node: its own label text, else that of its first label
// descendant (depth first); empty when there is none.
const std::string* nodeText(const Node* node) {
    if (const auto* label = dynamic_cast<const LabelProtocol*>(node)) return &label->getString();
    for (const Node* child : node->getChildren())
        if (const std::string* text = nodeText(child)) return text;
    return nullptr;
}

// Where a player aims at the node: the centre of what it draws; the content box's centre too,
// for a script that wants it. "drawn" says whether it draws anything at all, "inFrame" whether
// that centre is in the window: a picture still past the edge is not there to touch; "covered"
// whether a modal layer of the game keeps touches from it (AimCover).
void appendTarget(const Node* node, bool shown, std::string& out) {
    const GLView* view = GLView::getInstance();
    const Rect window(view->getVisibleOrigin(), view->getVisibleSize());
    Rect picture;
    const bool drawn = TouchDispatcher::drawnRectInWorld(node, picture);
    const Point aimed = TouchDispatcher::drawnCentreInWorld(node);
    const bool inFrame = window.containsPoint(aimed);
    const Point at = view->designToScreen(aimed);
    const Point box = view->designToScreen(TouchDispatcher::nodeCentreInWorld(node));
    char pos[128];
    std::snprintf(pos, sizeof pos, "\"x\":%.2f,\"y\":%.2f,\"boxX\":%.2f,\"boxY\":%.2f", at.x, at.y, box.x,
                  box.y);
    if (out.size() > 1) out += ",";
    out += std::string("{") + pos + ",\"live\":" + (shown && node->isRunning() ? "true" : "false") +
           ",\"drawn\":" + (drawn ? "true" : "false") + ",\"inFrame\":" + (inFrame ? "true" : "false") +
           ",\"covered\":" + (AimCover::covered(node) ? "true" : "false") +
           ",\"class\":" + hostlog::quote(node->getClassName()) + ",\"name\":" + hostlog::quote(node->getName()) +
           ",\"tag\":" + std::to_string(node->getTag());
    if (const std::string* text = nodeText(node)) out += ",\"text\":" + hostlog::quote(*text);
    out += "}";
}

enum class AimBy { Class, Name, Frame };

bool aimMatches(const Node* node, AimBy by, const std::string& key) {
    switch (by) {
    case AimBy::Class: return key == node->getClassName();
    case AimBy::Name: return key == node->getName();
    case AimBy::Frame: {
        const auto* sprite = dynamic_cast<const Sprite*>(node);
        return sprite && key == sprite->getDisplayFrameName();
    }
    }
    return false;
}

// Depth first, a node before its children, children in their order.
void collectTargets(const Node* node, AimBy by, const std::string& key, bool shownAbove, std::string& out) {
    const bool shown = shownAbove && node->isVisible();
    if (aimMatches(node, by, key)) appendTarget(node, shown, out);
    for (const Node* child : node->getChildren()) collectTargets(child, by, key, shown, out);
}

} // namespace

std::string nodeTargets(const std::string& by, const std::string& key) {
    std::string out = "[";
    Node* scene = Director::getInstance()->getRunningScene();
    if (scene && (by == "class" || by == "name" || by == "frame")) {
        collectTargets(scene, by == "class" ? AimBy::Class : by == "name" ? AimBy::Name : AimBy::Frame, key, true, out);
    } else if (scene && by == "path") {
        if (const Node* node = findNodeByPath(key)) appendTarget(node, node->isVisibleInHierarchy(), out);
    }
    return out + "]";
}

Node* findNodeByPath(const std::string& path) {
    Node* node = Director::getInstance()->getRunningScene();
    size_t pos = 0;
    while (node && pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos) slash = path.size();
        node = findSegment(node, path.substr(pos, slash - pos));
        pos = slash + 1;
    }
    return node;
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
        {"nativeTapNode", "(Ljava/lang/String;)Z"},
        {"nativeDumpScene", "()Ljava/lang/String;"},
        {"nativeRunningSceneClass", "()Ljava/lang/String;"},
        {"nativeFramelessSprites", "()Ljava/lang/String;"},
        {"nativeGlyphlessLabels", "()Ljava/lang/String;"},
        {"nativeVisibleTexts", "()Ljava/lang/String;"},
        {"nativeFindNode", "(Ljava/lang/String;)Z"},
        {"nativeWaitForNetwork", "(I)Z"},
        {"nativeNodeTargets", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"},
        {"nativePinSeed", "(J)V"},
        {"nativeSetClock", "(J)V"},
        {"nativeHostAction", "(Ljava/lang/String;)Z"},
        {"nativeHostAim", "(Ljava/lang/String;)Z"},
        {"nativeRunTestScene", "(Ljava/lang/String;)Z"},
    };
    return table;
}

} // namespace eng

using eng::Director;
using eng::HttpClient;

extern "C" {

JNIEXPORT void JNICALL Java_com_quill_engine_EngineRenderer_nativeRender(JNIEnv*, jclass, jfloat dt) {
    Director::getInstance()->mainLoop(dt);
}

// The host's network model: a transfer takes no virtual time, so each reply reaches the game in
// the frame after its request, however long the local server took in wall time; so does the
// storing of what a reply brought, done off the frame thread.
JNIEXPORT jboolean JNICALL Java_com_quill_engine_EngineRenderer_nativeWaitForNetwork(JNIEnv*, jclass, jint ms) {
    const auto start = std::chrono::steady_clock::now();
    if (!eng::waitForBackgroundWork(ms)) return JNI_FALSE;
    const int spent = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    HttpClient* http = HttpClient::getInstance();
    const bool idle = http->waitForIdle(ms > spent ? ms - spent : 0);
    // Only what is answered now reaches this frame: a request the frame's input sends is answered
    // in the next one, whenever the server's reply comes in.
    http->releaseFinishedReplies();
    return idle ? JNI_TRUE : JNI_FALSE;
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

JNIEXPORT jboolean JNICALL Java_com_quill_engine_EngineRenderer_nativeTapNode(JNIEnv* env, jclass, jstring path) {
    eng::Node* node = eng::findNodeByPath(eng::JniHelper::jstringToString(env, path));
    eng::TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (!node || !dispatcher) return JNI_FALSE;
    return dispatcher->tapNode(node) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_quill_engine_EngineRenderer_nativeFindNode(JNIEnv* env, jclass, jstring path) {
    return eng::findNodeByPath(eng::JniHelper::jstringToString(env, path)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_com_quill_engine_EngineRenderer_nativeNodeTargets(JNIEnv* env, jclass, jstring by,
                                                                                 jstring key) {
    return eng::JniHelper::newString(env, eng::nodeTargets(eng::JniHelper::jstringToString(env, by),
                                                           eng::JniHelper::jstringToString(env, key)));
}

JNIEXPORT jboolean JNICALL Java_com_quill_engine_EngineRenderer_nativeHostAction(JNIEnv* env, jclass, jstring name) {
    return eng::HostActions::run(eng::JniHelper::jstringToString(env, name)) ? JNI_TRUE : JNI_FALSE;
}

// The host's aims for the running round, worked out now: only when the running scene is of the
// class named, so an aim never meets a scene it was not written for.
JNIEXPORT jboolean JNICALL Java_com_quill_engine_EngineRenderer_nativeHostAim(JNIEnv* env, jclass, jstring sceneClass) {
    eng::Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || eng::JniHelper::jstringToString(env, sceneClass) != scene->getClassName()) return JNI_FALSE;
    return eng::HostAim::run(scene) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quill_engine_EngineRenderer_nativePinSeed(JNIEnv*, jclass, jlong seed) {
    eng::Random::pinSeed(static_cast<long>(seed));
}

// The host's virtual time: the device clock reads what the host says, frame by frame.
JNIEXPORT void JNICALL Java_com_quill_engine_EngineRenderer_nativeSetClock(JNIEnv*, jclass, jlong epochMillis) {
    eng::Clock::setFixedMillis(static_cast<int64_t>(epochMillis));
}

JNIEXPORT jboolean JNICALL Java_com_quill_engine_EngineRenderer_nativeRunTestScene(JNIEnv* env, jclass, jstring name) {
    return eng::runTestScene(eng::JniHelper::jstringToString(env, name)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_com_quill_engine_EngineRenderer_nativeDumpScene(JNIEnv* env, jclass) {
    eng::Scene* scene = Director::getInstance()->getRunningScene();
    return eng::JniHelper::newString(env, scene ? scene->dump() : std::string());
}

// One line per visible sprite of the running scene that shows no picture; "" when there is none.
JNIEXPORT jstring JNICALL Java_com_quill_engine_EngineRenderer_nativeFramelessSprites(JNIEnv* env, jclass) {
    std::string lines;
    for (const std::string& path : eng::framelessSprites(Director::getInstance()->getRunningScene()))
        lines += path + "\n";
    return eng::JniHelper::newString(env, lines);
}

// One line per visible bitmap-font label of the running scene with a character its font lacks; ""
// when there is none.
JNIEXPORT jstring JNICALL Java_com_quill_engine_EngineRenderer_nativeGlyphlessLabels(JNIEnv* env, jclass) {
    std::string lines;
    for (const std::string& path : eng::glyphlessLabels(Director::getInstance()->getRunningScene()))
        lines += path + "\n";
    return eng::JniHelper::newString(env, lines);
}

// One line per visible label of the running scene that holds a text (eng::visibleTextLines).
JNIEXPORT jstring JNICALL Java_com_quill_engine_EngineRenderer_nativeVisibleTexts(JNIEnv* env, jclass) {
    return eng::JniHelper::newString(env, eng::visibleTextLines(Director::getInstance()->getRunningScene()));
}

JNIEXPORT jstring JNICALL Java_com_quill_engine_EngineRenderer_nativeRunningSceneClass(JNIEnv* env, jclass) {
    eng::Scene* scene = Director::getInstance()->getRunningScene();
    return eng::JniHelper::newString(env, scene ? scene->getClassName() : "");
}

} // extern "C"
