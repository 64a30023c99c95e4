// The app's native entry points (static native methods of com.quill.kakao.Natives, bound by
// name). Each converts its Java arguments and hands them to the facade that owns the subject;
// none keeps state. A null string is taken as an empty text (or, for onInit, as a step to
// skip); nothing is reported back to Java.
#include "Classes/core/NativeEntries.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cPurchase.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cConfig.h"
#include "Classes/popup/cShopPending.h"
#include "jni/VUMPJniFunHelper.h"
#include "jni/VUMPJniValueHelper.h"

#include "engine/base/StorageWorker.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/jni/JniHelper.h"

#include <jni.h>

#include <cstdio>
#include <string>

namespace {

std::string text(JNIEnv* env, jstring s) {
    std::string out;
    VUMPJniValueHelper::GetString(env, s, out);
    return out;
}

sPurchaseArg purchaseArg(JNIEnv* env, jint resultCode, jint statusCode, jstring data, jstring signature) {
    sPurchaseArg arg;
    arg.resultCode = resultCode;
    arg.statusCode = statusCode;
    arg.purchaseData = text(env, data);
    arg.dataSignature = text(env, signature);
    return arg;
}

} // namespace

void applyNativeInit(const std::string* storagePath, const std::string* startupError, const std::string* language) {
    if (storagePath) {
        const std::string& root = *storagePath;
        cFileUtil::SetStorePath(root);
        eng::FileUtils::getInstance()->setWritablePath(root);
        // A process killed during a save or a download leaves its temporary files; nothing
        // else would ever remove them: on the storage worker, ahead of every write of this run, as
        // a walk of the storage root (a translated patch's hundreds of files) kept the app's start
        // waiting. The walk removes only other processes' files, so it never meets a write of
        // this run.
        if (!root.empty())
            eng::StorageWorker::get().post([store = cFileUtil::GetStorePath()] {
                eng::FileUtils::getInstance()->removeAtomicWriteLeftovers(store);
            });
        // The unconfirmed store purchases, read and tidied behind the launch, and the reserve
        // that keeps room for a paid purchase on a storage that fills up later, sized from them.
        cShopPending::open();
    }
    if (startupError) g_Error = *startupError;
    // Keeps the device's media scanner out of the downloaded pictures and sounds. Without a
    // storage root there is nowhere of the app's own to put it, and the process's working
    // folder is not the app's to write in.
    if (!cFileUtil::GetStorePath().empty() && !cFileUtil::IsExistStorePath(cFileUtil::kNoMediaName)) {
        std::string path;
        cFileUtil::AppendStorePath(cFileUtil::kNoMediaName, path);
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);
    }
    if (language) g_Config.setLaugauge(*language);
}

void applyNativeBuy(const sPurchaseArg& arg) {
    if (g_ResumeDelegate) g_ResumeDelegate->removeRequesting();
    const bool paid = arg.resultCode == 0 && !arg.purchaseData.empty();
    cShopPending::recordArrival(arg);
    g_Purchase.Notify(&cPurchaseObserver::onBuy, arg);
    // Saved over the reserve of a full storage, or held in memory and sent until the server
    // answers: the box, over whatever the purchase opened, says which and why.
    if (paid) cShopPending::showStorageBox();
}

extern "C" {

JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onInit(JNIEnv* env, jclass, jstring storagePath,
                                                           jstring startupError, jint, jint, jstring language) {
    VUMPJniFunHelper::Init(env);
    const std::string root = storagePath ? text(env, storagePath) : std::string();
    const std::string error = startupError ? text(env, startupError) : std::string();
    const std::string code = language ? text(env, language) : std::string();
    applyNativeInit(storagePath ? &root : nullptr, startupError ? &error : nullptr, language ? &code : nullptr);
}

#define PLATFORM_ANSWER(NAME)                                                                        \
    JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_##NAME(JNIEnv* env, jclass, jint type,      \
                                                               jint httpStatus, jint kakaoStatus,   \
                                                               jstring json) {                      \
        g_Kakao.NAME(type, httpStatus, kakaoStatus, text(env, json));                                \
    }

PLATFORM_ANSWER(onLogin)
PLATFORM_ANSWER(onLocalUser)
PLATFORM_ANSWER(onFriends)
PLATFORM_ANSWER(onLogout)
PLATFORM_ANSWER(onUnregister)
PLATFORM_ANSWER(onMessage)
PLATFORM_ANSWER(onMessageCurPopup)
PLATFORM_ANSWER(onTimeline)

#undef PLATFORM_ANSWER

// While the title is on screen, the platform's resume answer is the answer to its login. The
// title's flag is read through the session node's link (cCiLayer::isIn once launched), so the
// session node and this entry point always agree on whether the title is up.
JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onResume(JNIEnv* env, jclass, jint type, jint httpStatus,
                                                             jint kakaoStatus, jstring json) {
    const std::string answer = text(env, json);
    const cResumeDelegate::Links& links = cResumeDelegate::links();
    if (links.isTitleShowing && links.isTitleShowing())
        g_Kakao.onLogin(type, httpStatus, kakaoStatus, answer);
    else
        g_Kakao.onResume(type, httpStatus, kakaoStatus, answer);
}

JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onSingeOuted(JNIEnv*, jclass, jint httpStatus,
                                                                 jint kakaoStatus) {
    if (g_ResumeDelegate) g_ResumeDelegate->removeRequesting();
    g_Kakao.onResume(1, httpStatus, kakaoStatus, std::string());
}

// The overlay the purchase put up goes before any observer sees the result, so an observer
// that opens a popup does not open it under the overlay. A paid purchase is written down before
// this returns (or, on a storage that takes no write, held in memory until the server has it):
// the app's store counts it as handed over once the call is back.
JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onBuy(JNIEnv* env, jclass, jint resultCode, jint statusCode,
                                                          jstring purchaseData, jstring dataSignature) {
    applyNativeBuy(purchaseArg(env, resultCode, statusCode, purchaseData, dataSignature));
}

JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onConsume(JNIEnv* env, jclass, jint resultCode,
                                                              jint statusCode, jstring purchaseData,
                                                              jstring dataSignature) {
    g_Purchase.onConsume(purchaseArg(env, resultCode, statusCode, purchaseData, dataSignature));
}

JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onWebviewPopup(JNIEnv*, jclass) { g_Kakao.onWebviewPopup(); }

JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_exitGame(JNIEnv*, jclass) { g_Kakao.exitGame(); }

JNIEXPORT void JNICALL Java_com_quill_kakao_Natives_onRecvPacket(JNIEnv* env, jclass, jint, jstring text1,
                                                                 jstring text2) {
    // The packet notice carries nothing this library acts on.
    (void)text(env, text1);
    (void)text(env, text2);
}

JNIEXPORT jstring JNICALL Java_com_quill_kakao_Natives_getVersion(JNIEnv* env, jclass) {
    return eng::JniHelper::newString(env, g_Version);
}

} // extern "C"
