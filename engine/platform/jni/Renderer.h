#pragma once
// The engine's side of the Java renderer (com.quill.engine.EngineRenderer): one frame, touches,
// keys, pause and resume, plus the host's helpers (tap a node by name path, scene dump).
// The renderer's init entry point belongs to the game, which launches its application there.
#include <jni.h>

#include <string>
#include <vector>

namespace eng {

class Node;

// What the library's JNI_OnLoad does for the engine: keeps the VM (JniHelper::setJavaVM) and
// wires the engine's observers to the host log. Returns the JNI version to report (1.4).
jint onJniLoad(JavaVM* vm);

// The node at a name path from the running scene, or nullptr. Segments are separated by "/";
// each is a child name, else the first descendant of that name; "#N" matches by tag.
Node* findNodeByPath(const std::string& path);

// The nodes of the running scene whose class (by "class") or name (by "name") is key, depth
// first, or the one node at a name path (by "path"),
// as a JSON list of {"x","y" (the centre of what the node draws, in frame pixels, origin
// top-left), "boxX","boxY" (its content box's centre), "live" (running and visible with all its
// ancestors), "drawn", "inFrame", "covered" (a modal layer of the game keeps touches from it: AimCover),
// "class", "name", "tag"}; "[]" for anything else.
std::string nodeTargets(const std::string& by, const std::string& key);

struct RendererNative {
    const char* name;
    const char* signature;
};
// The native methods of com.quill.engine.EngineRenderer the library implements (nativeInit and
// nativeSetResourcePaths, from the game, included).
const std::vector<RendererNative>& rendererNatives();

} // namespace eng
