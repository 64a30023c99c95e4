// The library's entry from the Java side's engine classes: the renderer's init and the packaged
// resource folders. The app's own entry points are in NativeEntries.cpp, the load hook in
// LoadHook.cpp.
//
// Where the packaged resources are is the host's to say: on a phone they are the app's
// assets, here they are folders on disk (the source tree's Resources/ and the build's
// resources/). The Java side passes them, in lookup order, before it calls onInit; the
// storage root is put in front of them at launch, so downloaded files win.
#include "Classes/core/AppDelegate.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/jni/JniHelper.h"

#include <jni.h>

#include <string>
#include <vector>

extern "C" {

JNIEXPORT void JNICALL Java_com_quill_engine_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    onRendererInit(width, height);
}

// The packaged resource folders in lookup order; null entries and an empty or null array
// leave the lookup as it is.
JNIEXPORT void JNICALL Java_com_quill_engine_EngineRenderer_nativeSetResourcePaths(JNIEnv* env, jclass,
                                                                                  jobjectArray folders) {
    if (!env || !folders) return;
    std::vector<std::string> paths;
    const jsize n = env->GetArrayLength(folders);
    for (jsize i = 0; i < n; ++i) {
        auto folder = static_cast<jstring>(env->GetObjectArrayElement(folders, i));
        if (eng::JniHelper::checkException(env)) return;
        if (!folder) continue;
        std::string path = eng::JniHelper::jstringToString(env, folder);
        env->DeleteLocalRef(folder);
        if (!path.empty()) paths.push_back(path);
    }
    if (paths.empty()) return;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setSearchPaths(paths);
    // The app's assets never change while it runs: listed once, off the frame thread.
    files->listReadOnlyFolders(paths);
}

} // extern "C"
