package com.quill.kakao;

import com.quill.host.Scenario;

/**
 * The app's bridge class, as the library sees it: the native entry points it exports and the
 * static methods it calls by name and JNI signature (names spelled as the library spells
 * them). Every static method logs one {"ev":"java"} line and answers from the scenario.
 * Each call is logged with its arguments, secrets masked (tokens, secret-named JSON keys and query values).
 */
public final class Natives {
    private Natives() {}

    // --- entry points of the library ---
    public static native void onInit(String storagePath, String startupError, int unused1, int unused2,
                                     String language);
    public static native void onLogin(int type, int httpStatus, int kakaoStatus, String json);
    public static native void onLocalUser(int type, int httpStatus, int kakaoStatus, String json);
    public static native void onFriends(int type, int httpStatus, int kakaoStatus, String json);
    public static native void onLogout(int type, int httpStatus, int kakaoStatus, String json);
    public static native void onUnregister(int type, int httpStatus, int kakaoStatus, String json);
    public static native void onMessage(int type, int httpStatus, int kakaoStatus, String json);
    public static native void onMessageCurPopup(int type, int httpStatus, int kakaoStatus, String json);
    public static native void onTimeline(int type, int httpStatus, int kakaoStatus, String json);
    public static native void onResume(int type, int httpStatus, int kakaoStatus, String json);
    public static native void onSingeOuted(int httpStatus, int kakaoStatus);
    public static native void onBuy(int resultCode, int statusCode, String purchaseData, String dataSignature);
    public static native void onConsume(int resultCode, int statusCode, String purchaseData, String dataSignature);
    public static native void onWebviewPopup();
    public static native void exitGame();
    public static native void onRecvPacket(int kind, String text1, String text2);
    public static native String getVersion();

    // --- social platform ---
    public static void login() { Scenario.call("login", "()V"); }
    public static void logout() { Scenario.call("logout", "()V"); }
    public static void localuser() { Scenario.call("localuser", "()V"); }
    public static void friends() { Scenario.call("friends", "()V"); }
    public static void unregister() { Scenario.call("unregister", "()V"); }
    public static void resume() { Scenario.call("resume", "()V"); }

    public static boolean hasTocken() {
        Scenario.call("hasTocken", "()Z");
        return Scenario.hasToken();
    }

    public static boolean isAlpha() {
        Scenario.call("isAlpha", "()Z");
        return Scenario.isAlpha();
    }

    public static String getGameServerUrl() {
        Scenario.call("getGameServerUrl", "()Ljava/lang/String;");
        return Scenario.gameServerUrl();
    }

    public static void messageCurPopup(String nickname, String text, String title, String body) {
        Scenario.call("messageCurPopup", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                      nickname, text, title, body);
    }

    public static void registerTimeline(long number, String text1, String text2, String text3, String text4) {
        Scenario.call("registerTimeline",
                      "(JLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                      number, text1, text2, text3, text4);
    }

    public static void oepnUrlFromLine(String url) { Scenario.call("oepnUrlFromLine", "(Ljava/lang/String;)V", url); }
    public static void openMarket() { Scenario.call("openMarket", "()V"); }
    public static void openNotice() { Scenario.call("openNotice", "()V"); }
    public static void openHelp() { Scenario.call("openHelp", "()V"); }
    public static void openTerms(int which) { Scenario.call("openTerms", "(I)V", which); }

    // --- store ---
    public static void buy(String productId) { Scenario.call("buy", "(Ljava/lang/String;)V", productId); }
    public static void consume(String productId) { Scenario.call("consume", "(Ljava/lang/String;)V", productId); }

    // --- native loading picture ---
    public static void addLoading(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2, int x3, int y3,
                                  int w3, int h3) {
        Scenario.call("addLoading", "(IIIIIIIIIIII)V", x1, y1, w1, h1, x2, y2, w2, h2, x3, y3, w3, h3);
    }

    public static void removeLoading() { Scenario.call("removeLoading", "()V"); }

    // --- web views ---
    public static void showWebView(String url, int x, int y, int width, int height) {
        Scenario.call("showWebView", "(Ljava/lang/String;IIII)V", url, x, y, width, height);
    }

    public static void showNoticeView(String url, int x, int y, int width, int height) {
        Scenario.call("showNoticeView", "(Ljava/lang/String;IIII)V", url, x, y, width, height);
    }

    public static void showWebViewKeyInput(String url, int x, int y, int width, int height) {
        Scenario.call("showWebViewKeyInput", "(Ljava/lang/String;IIII)V", url, x, y, width, height);
    }

    public static void visibleView() { Scenario.call("visibleView", "()V"); }
    public static void invisibleView() { Scenario.call("invisibleView", "()V"); }
    public static void removeWebView() { Scenario.call("removeWebView", "()V"); }

    // --- device ---
    public static void openUrl(String url) { Scenario.call("openUrl", "(Ljava/lang/String;)V", url); }
    /** The only apps the game may start: the publisher's two partner games. */
    public static final java.util.Set<String> PARTNER_APPS =
        java.util.Collections.unmodifiableSet(new java.util.HashSet<>(java.util.Arrays.asList(
            "com.quillgames.quelbo", "com.quillgames.dizidozedozur")));

    /** Starts an allowed partner app (logged as {"ev":"app","launched":P}); any other name is refused. */
    public static void excuteApp(String packageName) {
        Scenario.call("excuteApp", "(Ljava/lang/String;)V", packageName);
        boolean allowed = packageName != null && PARTNER_APPS.contains(packageName);
        com.quill.host.HostLog.event(com.quill.host.Json.obj("ev", "app", allowed ? "launched" : "refused", packageName));
    }

    public static boolean isInstalledApp(String packageName) {
        Scenario.call("isInstalledApp", "(Ljava/lang/String;)Z", packageName);
        return Scenario.isInstalled(packageName);
    }

    public static void openAdpopcornIgaw(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
        Scenario.call("openAdpopcornIgaw", "(IIIIIIII)V", x1, y1, w1, h1, x2, y2, w2, h2);
    }

    public static void startAlram(String seconds, String title, String text, String id) {
        Scenario.call("startAlram", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                      seconds, title, text, id);
    }

    // --- text ---
    /** The text shortened with "..." to fit width points at fontSize, measured with a real font. */
    public static String getStringWithEllipsis(String text, float width, float fontSize) {
        Scenario.call("getStringWithEllipsis", "(Ljava/lang/String;FF)Ljava/lang/String;", text, width, fontSize);
        // The measuring is the app's answer (its first call reads the font), not the library's time.
        com.quill.host.HostTime.enter();
        try {
            return com.quill.host.TextFit.fit(text, width, fontSize);
        } finally {
            com.quill.host.HostTime.exit();
        }
    }

    public static void keepScreenOn() { Scenario.call("keepScreenOn", "()V"); }
    public static void keepScreenOff() { Scenario.call("keepScreenOff", "()V"); }
}
