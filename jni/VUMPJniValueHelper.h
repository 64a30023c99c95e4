#pragma once
// Java strings into the game's UTF-8 text.
#include <jni.h>

#include <string>

class VUMPJniValueHelper {
public:
    // A null string leaves text unchanged; otherwise text becomes the string's characters as
    // UTF-8 (characters outside the Basic Multilingual Plane included; an unpaired surrogate
    // becomes U+FFFD).
    static void GetString(JNIEnv* env, jstring string, std::string& text);
};
