#pragma once
// The engine's side of the Java renderer (com.quill.engine.EngineRenderer): one frame, touches,
// keys, pause and resume. The renderer's init entry point belongs to the game, which launches its
// application there.
#include <jni.h>

#include <functional>
#include <vector>

namespace eng {

// What the library's JNI_OnLoad does for the engine: keeps the VM (JniHelper::setJavaVM).
// Returns the JNI version to report (1.4).
jint onJniLoad(JavaVM* vm);

// Told of every batch of touches the platform hands over, before the game gets them: the phase
// ("began", "moved", "ended", "cancelled") and each touch's id and design point. Nothing is
// told while none is installed (an empty function removes it). Main thread only.
struct TouchInput {
    const char* phase;
    int count;
    const int* ids;
    const float* xs;
    const float* ys;
};
void setTouchInputObserver(std::function<void(const TouchInput&)> observer);

struct RendererNative {
    const char* name;
    const char* signature;
};
// The native methods of com.quill.engine.EngineRenderer the library implements (nativeInit and
// nativeSetResourcePaths, from the game, included).
const std::vector<RendererNative>& rendererNatives();

} // namespace eng
