package com.quill.host;

import com.quill.kakao.Natives;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.Iterator;
import java.util.List;
import java.util.Map;

/**
 * What the app's platform side answers, read from a scenario file. Each static Java method the
 * library calls is logged; its answer (if any) is one or more native entry points called after
 * a number of frames, from the frame loop's thread as the real app posts them to the GL thread.
 *
 * Scenario keys (all optional): "hasToken", "alpha", "gameServerUrl" (string or null),
 * "language", "startupError", "installedApps" (list), "token" (the login answer's access token
 * instead of the issued one; never logged), "loginKey" (the key tokens are issued under),
 * "localUser" and "friends" (the platform's JSON answers), "storeKey" (the key the stand-in
 * store signs purchase records with; default: the local server's development key),
 * "throw" (method names whose Java
 * side throws, for fault tests) and "answers": { method: [ {"native": N, "after": frames,
 * "args": [...], "call": k} ] } replacing the default answers of that method ("call" limits an
 * answer to the k-th call, counting from 1; "${0}" in a text argument is the call's first
 * argument, "${token}" the login token, "${server}" the game server's "scheme://host:port", so
 * picture addresses reach the local server on its port). The default login answer is success with the JSON
 * {"access_token": token}. Each call is logged with its arguments, secrets masked.
 */
public final class Scenario {
    private static Map<String, Object> conf = Json.obj();
    private static final Map<String, Integer> callCounts = new HashMap<>();
    private static final List<Pending> queue = new ArrayList<>();
    private static final Map<String, List<Object>> lastArgs = new HashMap<>();
    private static boolean tokenHeld;
    private static boolean serverOverridden;
    private static String serverUrl = "";

    private static final class Pending {
        int framesLeft;
        final String nativeName;
        final List<Object> args;

        Pending(int frames, String nativeName, List<Object> args) {
            this.framesLeft = frames;
            this.nativeName = nativeName;
            this.args = args;
        }
    }

    private Scenario() {}

    public static synchronized void load(Map<String, Object> scenario) {
        conf = scenario == null ? Json.obj() : scenario;
        callCounts.clear();
        lastArgs.clear();
        queue.clear();
        tokenHeld = Json.bool(conf, "hasToken", false);
        if (!serverOverridden) {
            Object url = conf.containsKey("gameServerUrl") ? conf.get("gameServerUrl") : "";
            serverUrl = url instanceof String ? (String) url : null;
        }
    }

    /** The same from JSON text (tests that drive the stand-in from C++). */
    public static void loadText(String json) {
        load(Json.asMap(Json.parse(json)));
    }

    /** The game server's address as the app would report it (a host option wins over the file). */
    public static synchronized void setServerUrl(String url) {
        serverUrl = url;
        serverOverridden = true;
    }

    /** The language code onInit passes: "ko" when the scenario has none, null when it says null. */
    public static synchronized String language() {
        if (conf.containsKey("language") && conf.get("language") == null) return null;
        return Json.str(conf, "language", "ko");
    }

    public static synchronized String startupError() {
        return Json.str(conf, "startupError", null);
    }

    // --- called by the stand-in for each static method ---

    /** Logs the call, schedules its answers, and throws when the scenario makes it fail. */
    public static void call(String method, String sig, Object... args) {
        HostTime.enter();
        try {
            answer(method, sig, args);
        } finally {
            HostTime.exit();
        }
    }

    private static void answer(String method, String sig, Object... args) {
        HostLog.event(Json.obj("ev", "java", "method", method, "sig", sig, "args", maskedArgs(args)));
        synchronized (Scenario.class) {
            int n = callCounts.merge(method, 1, Integer::sum);
            List<Object> argList = new ArrayList<>();
            for (Object a : args) argList.add(a instanceof Integer ? Long.valueOf((Integer) a) : a);
            lastArgs.put(method, argList);
            List<Object> answers = answersFor(method, args);
            for (Object o : answers) {
                Map<String, Object> a = Json.asMap(o);
                if (a == null) continue;
                if (a.containsKey("call") && (long) Json.num(a, "call", 0) != n) continue;
                String nativeName = Json.str(a, "native", null);
                if (nativeName == null) continue;
                List<Object> list = Json.asList(a.get("args"));
                List<Object> resolved = new ArrayList<>();
                if (list != null)
                    for (Object v : list) resolved.add(substitute(v, args));
                queue.add(new Pending((int) Json.num(a, "after", 2), nativeName, resolved));
            }
            List<Object> failing = Json.asList(conf.get("throw"));
            if (failing != null && failing.contains(method))
                throw new IllegalStateException("the app failed in " + method);
        }
    }

    // --- what of a call's arguments the log may show ---

    /**
     * The arguments as the log shows them, with secrets masked as the local server's log masks
     * them: the login token wherever it appears, the values of secret-named keys of a JSON
     * object text, and the values of secret-named query parameters of an address.
     */
    static List<Object> maskedArgs(Object[] args) {
        String token;
        synchronized (Scenario.class) {
            token = loginToken();
        }
        List<Object> out = new ArrayList<>();
        for (Object a : args) {
            if (a instanceof Integer) out.add(Long.valueOf((Integer) a));
            else if (a instanceof String) out.add(maskText((String) a, token));
            else out.add(a);
        }
        return out;
    }

    static boolean secretKey(String key) {
        String k = key.toLowerCase(java.util.Locale.ROOT);
        return k.equals("bsid") || k.equals("sessionid") || k.equals("session") || k.equals("sid") || k.equals("key")
               || k.equals("sig") || k.equals("signature") || k.equals("passwd") || k.endsWith("token")
               || k.endsWith("secret") || k.endsWith("password") || k.endsWith("_key");
    }

    static String maskText(String s, String token) {
        if (token != null && !token.isEmpty() && s.contains(token)) s = s.replace(token, "***");
        String t = s.trim();
        if (t.startsWith("{")) {
            try {
                Object parsed = Json.parse(t);
                if (parsed instanceof Map) return Json.write(maskJson(parsed));
            } catch (IllegalArgumentException ignored) {
                // not JSON after all: shown as text
            }
        }
        int q = s.indexOf('?');
        if (q < 0 || !s.regionMatches(true, 0, "http", 0, 4)) return s;
        StringBuilder b = new StringBuilder(s.substring(0, q + 1));
        String[] pairs = s.substring(q + 1).split("&", -1);
        for (int i = 0; i < pairs.length; i++) {
            if (i > 0) b.append('&');
            int eq = pairs[i].indexOf('=');
            if (eq > 0 && secretKey(pairs[i].substring(0, eq))) b.append(pairs[i], 0, eq + 1).append("***");
            else b.append(pairs[i]);
        }
        return b.toString();
    }

    private static Object maskJson(Object v) {
        Map<String, Object> m = Json.asMap(v);
        if (m != null) {
            Map<String, Object> out = new java.util.LinkedHashMap<>();
            for (Map.Entry<String, Object> e : m.entrySet()) {
                Object x = e.getValue();
                boolean hide = secretKey(e.getKey()) && x != null && !"".equals(x);
                out.put(e.getKey(), hide ? "***" : maskJson(x));
            }
            return out;
        }
        List<Object> l = Json.asList(v);
        if (l != null) {
            List<Object> out = new ArrayList<>();
            for (Object x : l) out.add(maskJson(x));
            return out;
        }
        return v;
    }

    public static synchronized boolean hasToken() {
        return tokenHeld;
    }

    public static synchronized boolean isAlpha() {
        return Json.bool(conf, "alpha", false);
    }

    public static synchronized String gameServerUrl() {
        return serverUrl;
    }

    public static synchronized boolean isInstalled(String packageName) {
        List<Object> apps = Json.asList(conf.get("installedApps"));
        return apps != null && apps.contains(packageName);
    }

    /** The arguments of the method's last call as JSON (tests; never logged). */
    public static synchronized String lastArgs(String method) {
        List<Object> l = lastArgs.get(method);
        return l == null ? null : Json.write(l);
    }

    public static synchronized int callCount(String method) {
        return callCounts.getOrDefault(method, 0);
    }

    // --- called by the frame loop ---

    /** One frame: answers whose delay has run out are delivered, in the order they were asked. */
    public static void tick() {
        List<Pending> due = new ArrayList<>();
        synchronized (Scenario.class) {
            for (Iterator<Pending> it = queue.iterator(); it.hasNext();) {
                Pending p = it.next();
                if (--p.framesLeft <= 0) {
                    due.add(p);
                    it.remove();
                }
            }
        }
        for (Pending p : due) deliver(p.nativeName, p.args);
    }

    /** After a launch: the purchases the store charged and the game never took, handed over again. */
    public static synchronized void redeliverPurchases() {
        for (List<Object> args : Store.undeliveredResults()) {
            HostLog.event(Json.obj("ev", "store", "redeliver", args.get(2)));
            queue.add(new Pending(2, "onBuy", args));
        }
    }

    public static synchronized int pendingAnswers() {
        return queue.size();
    }

    /** Calls a native entry point of the app's class now; false when the library lacks it. */
    public static boolean deliver(String nativeName, List<Object> args) {
        Map<String, Object> ev = Json.obj("ev", "native", "method", nativeName);
        try {
            switch (nativeName) {
            case "onInit":
                HostLog.event(ev);
                Natives.onInit(s(args, 0), s(args, 1), i(args, 2), i(args, 3), s(args, 4));
                break;
            case "onLogin":
            case "onLocalUser":
            case "onFriends":
            case "onLogout":
            case "onUnregister":
            case "onMessage":
            case "onMessageCurPopup":
            case "onTimeline":
            case "onResume":
                HostLog.event(ev);
                platformAnswer(nativeName, i(args, 0), i(args, 1), i(args, 2), hostText(args, 3));
                break;
            case "onSingeOuted":
                HostLog.event(ev);
                Natives.onSingeOuted(i(args, 0), i(args, 1));
                break;
            case "onBuy":
                HostLog.event(ev);
                Natives.onBuy(i(args, 0), i(args, 1), s(args, 2), s(args, 3));
                // Back from the game: it has the purchase now, so the store's book lets it go.
                if (i(args, 0) == 0 && s(args, 2) != null) Store.delivered(s(args, 2));
                break;
            case "onConsume":
                HostLog.event(ev);
                Natives.onConsume(i(args, 0), i(args, 1), s(args, 2), s(args, 3));
                break;
            case "onWebviewPopup":
                HostLog.event(ev);
                Natives.onWebviewPopup();
                break;
            case "exitGame":
                HostLog.event(ev);
                Natives.exitGame();
                break;
            case "onRecvPacket":
                HostLog.event(ev);
                Natives.onRecvPacket(i(args, 0), s(args, 1), s(args, 2));
                break;
            case "getVersion":
                HostLog.event(ev);
                HostLog.event(Json.obj("ev", "version", "text", Natives.getVersion()));
                break;
            default:
                HostLog.event(Json.obj("ev", "native", "method", nativeName, "error", "unknown entry point"));
                return false;
            }
        } catch (UnsatisfiedLinkError e) {
            HostLog.event(Json.obj("ev", "unbound", "method", nativeName));
            return false;
        }
        return true;
    }

    private static void platformAnswer(String name, int type, int http, int status, String json) {
        switch (name) {
        case "onLogin": Natives.onLogin(type, http, status, json); break;
        case "onLocalUser": Natives.onLocalUser(type, http, status, json); break;
        case "onFriends": Natives.onFriends(type, http, status, json); break;
        case "onLogout": Natives.onLogout(type, http, status, json); break;
        case "onUnregister": Natives.onUnregister(type, http, status, json); break;
        case "onMessage": Natives.onMessage(type, http, status, json); break;
        case "onMessageCurPopup": Natives.onMessageCurPopup(type, http, status, json); break;
        case "onTimeline": Natives.onTimeline(type, http, status, json); break;
        default: Natives.onResume(type, http, status, json); break;
        }
        synchronized (Scenario.class) {
            // The platform holds a token after a successful login and none after logging out.
            if (type == 0 && name.equals("onLogin")) tokenHeld = true;
            if (type == 0 && (name.equals("onLogout") || name.equals("onUnregister"))) tokenHeld = false;
        }
    }

    // --- answers ---

    private static List<Object> answersFor(String method, Object[] callArgs) {
        Map<String, Object> custom = Json.asMap(conf.get("answers"));
        if (custom != null && custom.containsKey(method)) {
            List<Object> l = Json.asList(custom.get(method));
            return l == null ? new ArrayList<>() : l;
        }
        List<Object> l = new ArrayList<>();
        String ok = "";
        switch (method) {
        case "login": l.add(answer("onLogin", 0, 200, 0, Json.obj("access_token", loginToken()))); break;
        case "logout": l.add(answer("onLogout", 0, 200, 0, ok)); break;
        case "unregister": l.add(answer("onUnregister", 0, 200, 0, ok)); break;
        case "resume": l.add(answer("onResume", 0, 200, 0, ok)); break;
        case "localuser": l.add(answer("onLocalUser", 0, 200, 0, localUser())); break;
        case "friends": l.add(answer("onFriends", 0, 200, 0, friends())); break;
        case "messageCurPopup": l.add(answer("onMessageCurPopup", 0, 200, 0, ok)); break;
        case "registerTimeline": l.add(answer("onTimeline", 0, 200, 0, ok)); break;
        case "buy": {
            // The stand-in store charges the purchase (its book first), then answers.
            String product = callArgs.length > 0 && callArgs[0] != null ? callArgs[0].toString() : "";
            String record = Store.charge(product);
            l.add(answer("onBuy", 0, 0, record, storeSignature(record)));
            break;
        }
        case "consume": {
            String product = callArgs.length > 0 && callArgs[0] != null ? callArgs[0].toString() : "";
            int n = callCount(method);
            Map<String, Object> data = Json.obj("orderId", "order-" + method + "-" + n, "productId", product,
                                                "purchaseState", 0L, "purchaseToken", "purchase-token-" + n);
            String record = Json.write(data);
            l.add(answer("onConsume", 0, 0, record, storeSignature(record)));
            break;
        }
        default: break;
        }
        return l;
    }

    /** The access token the platform gives the local user at login: the scenario's "token" when it
     *  has one (a test may hand out a token the server must refuse), else "zlt1." and the lower-case
     *  hex HMAC-SHA256 of "login:" + the local user's id under the login key: the scenario's
     *  "loginKey", else ZUNK_LOGIN_KEY, else the local server's development key
     *  (tools/server/login_token.py checks it the same way). Never logged. */
    public static synchronized String loginToken() {
        String token = Json.str(conf, "token", null);
        if (token != null) return token;
        String key = Json.str(conf, "loginKey", null);
        if (key == null || key.isEmpty()) key = System.getenv("ZUNK_LOGIN_KEY");
        if (key == null || key.isEmpty()) key = "zunk-development-login-key-not-for-release";
        Map<String, Object> user = Json.asMap(localUser());
        String id = user == null ? "" : Json.str(user, "user_id", "");
        return "zlt1." + hmacHex(key, "login:" + id);
    }

    private static String hmacHex(String key, String text) {
        try {
            javax.crypto.Mac mac = javax.crypto.Mac.getInstance("HmacSHA256");
            mac.init(new javax.crypto.spec.SecretKeySpec(key.getBytes(java.nio.charset.StandardCharsets.UTF_8),
                                                         "HmacSHA256"));
            byte[] digest = mac.doFinal(text.getBytes(java.nio.charset.StandardCharsets.UTF_8));
            StringBuilder hex = new StringBuilder();
            for (byte b : digest) hex.append(String.format("%02x", b & 0xff));
            return hex.toString();
        } catch (java.security.GeneralSecurityException e) {
            throw new IllegalStateException("no HMAC-SHA256 in this VM", e);
        }
    }

    /** The development store key: the scenario's "storeKey", else ZUNK_STORE_KEY, else the local
     *  server's default (tools/server/commands/purchase.py). Never logged. */
    private static String storeKey() {
        String key = Json.str(conf, "storeKey", null);
        if (key == null || key.isEmpty()) key = System.getenv("ZUNK_STORE_KEY");
        if (key == null || key.isEmpty()) key = "zunk-development-store-key-not-for-release";
        return key;
    }

    /** The store's signature of a purchase record as the local server checks it: HMAC-SHA256 of the
     *  record's UTF-8 bytes under the store key, lower-case hex. */
    public static String storeSignature(String record) {
        return hmacHex(storeKey(), record);
    }

    private static Map<String, Object> answer(String nativeName, Object... args) {
        List<Object> list = new ArrayList<>();
        for (Object a : args) list.add(a instanceof Integer ? Long.valueOf((Integer) a) : a);
        return Json.obj("native", nativeName, "after", 2L, "args", list);
    }

    private static Object localUser() {
        Object v = conf.get("localUser");
        if (v != null) return v;
        return Json.obj("user_id", "u-local", "nickname", "Player", "profile_image_url",
                        "${server}/profile/u-local.png", "status", 0L, "message_blocked", false);
    }

    private static Object friends() {
        Object v = conf.get("friends");
        if (v != null) return v;
        List<Object> platform = new ArrayList<>();
        List<Object> app = new ArrayList<>();
        app.add(Json.obj("user_id", "u-mimi", "nickname", "Mimi \uD83D\uDC31", "friend_nickname", "Mimi",
                         "profile_image_url", "${server}/profile/u-mimi.jpg", "message_blocked", false,
                         "supported_device", true));
        app.add(Json.obj("user_id", "u-bo", "nickname", "Bo", "friend_nickname", "Bo", "profile_image_url",
                         "${server}/profile/u-bo.png", "message_blocked", false, "supported_device", true));
        platform.add(Json.obj("user_id", "u-kai", "nickname", "Kai", "friend_nickname", "Kai",
                              "profile_image_url", "${server}/profile/u-kai.jpg", "message_blocked",
                              false, "supported_device", true));
        return Json.obj("friends_info", platform, "app_friends_info", app);
    }

    private static Object substitute(Object v, Object[] callArgs) {
        if (v instanceof Map) {
            Map<String, Object> out = Json.obj();
            for (Map.Entry<String, Object> e : Json.asMap(v).entrySet()) out.put(e.getKey(), substitute(e.getValue(), callArgs));
            return out;
        }
        if (v instanceof List) {
            List<Object> out = new ArrayList<>();
            for (Object o : Json.asList(v)) out.add(substitute(o, callArgs));
            return out;
        }
        if (!(v instanceof String)) return v;
        String s = (String) v;
        if (s.contains("${token}")) s = s.replace("${token}", loginToken());
        if (s.contains("${server}")) s = s.replace("${server}", serverOrigin());
        for (int k = 0; k < callArgs.length; k++)
            s = s.replace("${" + k + "}", callArgs[k] == null ? "" : callArgs[k].toString());
        return s;
    }

    /** Where the game server is, as "scheme://host[:port]" of its address, so a scenario's picture
     *  addresses reach the server a run started on a free port; "http://127.0.0.1" without one. */
    static synchronized String serverOrigin() {
        if (serverUrl != null && !serverUrl.isEmpty()) {
            try {
                java.net.URI u = new java.net.URI(serverUrl);
                if (u.getScheme() != null && u.getHost() != null)
                    return u.getScheme() + "://" + u.getHost() + (u.getPort() >= 0 ? ":" + u.getPort() : "");
            } catch (java.net.URISyntaxException e) {
                // An address that is no URI: the pictures fall back to the default host.
            }
        }
        return "http://127.0.0.1";
    }

    private static int i(List<Object> args, int k) {
        Object v = k < args.size() ? args.get(k) : null;
        return v instanceof Number ? (int) ((Number) v).longValue() : 0;
    }

    /** s(args, k), written by the stand-in platform: its time is the host's, not the frame's. */
    private static String hostText(List<Object> args, int k) {
        HostTime.enter();
        try {
            return s(args, k);
        } finally {
            HostTime.exit();
        }
    }

    private static String s(List<Object> args, int k) {
        Object v = k < args.size() ? args.get(k) : null;
        if (v == null) return null;
        if (v instanceof String) return (String) v;
        return Json.write(v);
    }
}
