// The library's load hook: the VM goes to the engine's Java support, and the VM is told the JNI
// version. The host build links its own hook in place of this one.
#include "engine/platform/jni/Renderer.h"

#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) { return eng::onJniLoad(vm); }
