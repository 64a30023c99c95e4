#include "host/native/engine/platform/jni/HostNatives.h"

#include "engine/base/BackgroundWork.h"
#include "engine/base/Number.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/label/LabelProtocol.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Layer.h"
#include "engine/node/Node.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "host/native/engine/director/TestScenes.h"
#include "host/native/engine/label/VisibleTexts.h"
#include "host/native/engine/platform/AimCover.h"
#include "host/native/engine/platform/HostActions.h"
#include "host/native/engine/platform/HostAim.h"
#include "host/native/engine/platform/jni/HostLog.h"
#include "host/native/engine/label/GlyphlessLabels.h"
#include "host/native/engine/node/ShownNodes.h"
#include "host/native/engine/sprites/FramelessSprites.h"

#include <jni.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace eng {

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

const std::vector<HostNative>& hostNatives() {
    static const std::vector<HostNative> table = {
        {"nativeTapNode", "(Ljava/lang/String;)Z"},
        {"nativeDumpScene", "()Ljava/lang/String;"},
        {"nativeRunningSceneClass", "()Ljava/lang/String;"},
        {"nativeBlankPlaces", "()Ljava/lang/String;"},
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

// The host's network model: a transfer takes no virtual time, so each reply reaches the game in
// the frame after its request, however long the local server took in wall time; so does the
// storing of what a reply brought, done off the frame thread.
JNIEXPORT jboolean JNICALL Java_com_quill_host_HostNatives_nativeWaitForNetwork(JNIEnv*, jclass, jint ms) {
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

JNIEXPORT jboolean JNICALL Java_com_quill_host_HostNatives_nativeTapNode(JNIEnv* env, jclass, jstring path) {
    eng::Node* node = eng::findNodeByPath(eng::JniHelper::jstringToString(env, path));
    eng::TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (!node || !dispatcher) return JNI_FALSE;
    return dispatcher->tapNode(node) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_quill_host_HostNatives_nativeFindNode(JNIEnv* env, jclass, jstring path) {
    return eng::findNodeByPath(eng::JniHelper::jstringToString(env, path)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_com_quill_host_HostNatives_nativeNodeTargets(JNIEnv* env, jclass, jstring by,
                                                                                 jstring key) {
    return eng::JniHelper::newString(env, eng::nodeTargets(eng::JniHelper::jstringToString(env, by),
                                                           eng::JniHelper::jstringToString(env, key)));
}

JNIEXPORT jboolean JNICALL Java_com_quill_host_HostNatives_nativeHostAction(JNIEnv* env, jclass, jstring name) {
    return eng::HostActions::run(eng::JniHelper::jstringToString(env, name)) ? JNI_TRUE : JNI_FALSE;
}

// The host's aims for the running round, worked out now: only when the running scene is of the
// class named, so an aim never meets a scene it was not written for.
JNIEXPORT jboolean JNICALL Java_com_quill_host_HostNatives_nativeHostAim(JNIEnv* env, jclass, jstring sceneClass) {
    eng::Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || eng::JniHelper::jstringToString(env, sceneClass) != scene->getClassName()) return JNI_FALSE;
    return eng::HostAim::run(scene) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quill_host_HostNatives_nativePinSeed(JNIEnv*, jclass, jlong seed) {
    eng::Random::pinSeed(static_cast<long>(seed));
}

// The host's virtual time: the device clock reads what the host says, frame by frame.
JNIEXPORT void JNICALL Java_com_quill_host_HostNatives_nativeSetClock(JNIEnv*, jclass, jlong epochMillis) {
    eng::Clock::setFixedMillis(static_cast<int64_t>(epochMillis));
}

JNIEXPORT jboolean JNICALL Java_com_quill_host_HostNatives_nativeRunTestScene(JNIEnv* env, jclass, jstring name) {
    return eng::runTestScene(eng::JniHelper::jstringToString(env, name)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_com_quill_host_HostNatives_nativeDumpScene(JNIEnv* env, jclass) {
    eng::Scene* scene = Director::getInstance()->getRunningScene();
    return eng::JniHelper::newString(env, scene ? scene->dump() : std::string());
}

// What draws blank in the running scene, in one walk of its shown nodes: a line per visible
// sprite that shows no picture ("frameless", a tab, its path) and per visible bitmap-font label
// with a character its font lacks ("glyphless", a tab, its path); "" when there is none.
JNIEXPORT jstring JNICALL Java_com_quill_host_HostNatives_nativeBlankPlaces(JNIEnv* env, jclass) {
    std::string lines;
    eng::forEachShownNode(Director::getInstance()->getRunningScene(),
                          [&lines](const eng::Node* node, const std::vector<const eng::Node*>& chain) {
                              const char* kind = eng::drawsNoPicture(node) ? "frameless"
                                                 : eng::lacksAGlyph(node)   ? "glyphless"
                                                                            : nullptr;
                              if (kind) lines += std::string(kind) + "\t" + eng::shownNodePath(chain) + "\n";
                          });
    return eng::JniHelper::newString(env, lines);
}

// One line per visible label of the running scene whose text may hold a Latin word (eng::visibleTextLines,
// eng::mayHoldLatinWord): the only ones the host's English count looks at.
JNIEXPORT jstring JNICALL Java_com_quill_host_HostNatives_nativeVisibleTexts(JNIEnv* env, jclass) {
    return eng::JniHelper::newString(env, eng::visibleTextLines(Director::getInstance()->getRunningScene(),
                                                                 eng::mayHoldLatinWord));
}

JNIEXPORT jstring JNICALL Java_com_quill_host_HostNatives_nativeRunningSceneClass(JNIEnv* env, jclass) {
    eng::Scene* scene = Director::getInstance()->getRunningScene();
    return eng::JniHelper::newString(env, scene ? scene->getClassName() : "");
}

} // extern "C"
