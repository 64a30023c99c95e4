#include "jni/VUMPJniValueHelper.h"

#include "engine/platform/jni/JniHelper.h"

void VUMPJniValueHelper::GetString(JNIEnv* env, jstring string, std::string& text) {
    if (!env || !string) return;
    // Through UTF-16 rather than GetStringUTFChars: the VM's modified UTF-8 is not the UTF-8
    // the rest of the game reads (emoji would arrive as two encoded surrogates).
    text = eng::JniHelper::jstringToString(env, string);
}
