// The host build's load hook, in place of the app's (Classes/core/LoadHook.cpp): the VM for the
// engine's Java support, then the host's additions (setUpHost), before the host calls any entry
// point.
#include "host/native/Classes/core/cHostSetup.h"

#include "engine/platform/jni/Renderer.h"

#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    const jint version = eng::onJniLoad(vm);
    setUpHost();
    return version;
}
