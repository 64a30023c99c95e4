#pragma once
// The app's native entry points: static native methods of com.quill.kakao.Natives, exported by
// name. Declared once here so the definitions and their callers (the JVM, and tests that call
// them directly) agree on every signature.
#include <jni.h>

#include <string>

struct sPurchaseArg;

// What onInit does with its texts once converted (a null text: that step is skipped), and what
// onBuy does with the store's result; the entry points and the fuzz targets call these.
void applyNativeInit(const std::string* storagePath, const std::string* startupError, const std::string* language);
void applyNativeBuy(const sPurchaseArg& arg);

extern "C" {
JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onInit(JNIEnv*, jclass, jstring storagePath,
                                                          jstring startupError, jint, jint, jstring language);
JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onLogin(JNIEnv*, jclass, jint, jint, jint, jstring);
JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onLocalUser(JNIEnv*, jclass, jint, jint, jint, jstring);
JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onFriends(JNIEnv*, jclass, jint, jint, jint, jstring);
JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onLogout(JNIEnv*, jclass, jint, jint, jint, jstring);
JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onUnregister(JNIEnv*, jclass, jint, jint, jint, jstring);
JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onMessage(JNIEnv*, jclass, jint, jint, jint, jstring);
JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onMessageCurPopup(JNIEnv*, jclass, jint, jint, jint, jstring);
JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onTimeline(JNIEnv*, jclass, jint, jint, jint, jstring);
JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onResume(JNIEnv*, jclass, jint, jint, jint, jstring);
JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onSingeOuted(JNIEnv*, jclass, jint, jint);
JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onBuy(JNIEnv*, jclass, jint, jint, jstring, jstring);
JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onConsume(JNIEnv*, jclass, jint, jint, jstring, jstring);
JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onWebviewPopup(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_exitGame(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onRecvPacket(JNIEnv*, jclass, jint, jstring, jstring);
JNIEXPORT jstring JNICALL Java_com_quill_kakao_Natives_getVersion(JNIEnv*, jclass);
}
