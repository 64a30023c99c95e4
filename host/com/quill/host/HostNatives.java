package com.quill.host;

/**
 * The host build's own native methods (libgame_host.so; the phone's libgame.so has none): what
 * the host and its scripts need of the library beyond the app's entry points. A name path is
 * "a/b/c" from the running scene; each part is a child name, else the first descendant of that
 * name; "#N" matches a tag.
 *
 * With the phone's library loaded (Main's --phone) none of them is called: each method here then
 * throws {@link Missing} instead of reaching the library, and the script step that wanted it fails.
 */
public final class HostNatives {
    private HostNatives() {}

    private static boolean bound = true;

    /** A host helper asked for while the library loaded is the phone's. */
    static final class Missing extends RuntimeException {
        Missing(String method) {
            super(method + " is the host build's: the phone's library has only the app's entry points");
        }
    }

    /** The library loaded is the phone's: nothing here calls into it from now on. */
    static void unbind() { bound = false; }

    /** Whether the library loaded is the host build (it has the methods below). */
    static boolean bound() { return bound; }

    private static void need(String method) {
        if (!bound) throw new Missing(method);
    }

    /** Taps the centre of what the node at the name path draws; false when there is none. */
    static boolean tapNode(String namePath) { need("nativeTapNode"); return nativeTapNode(namePath); }
    static String dumpScene() { need("nativeDumpScene"); return nativeDumpScene(); }
    static String runningSceneClass() { need("nativeRunningSceneClass"); return nativeRunningSceneClass(); }
    /**
     * What a player would see draw blank in the running scene (shown with all its ancestors, not
     * transparent), one place a line, its kind, a tab and its name path: "frameless" for a sprite,
     * 9-slice image or image menu item showing no picture (neither a frame nor an image),
     * "glyphless" for a bitmap-font label with a character its font lacks.
     */
    static String blankPlaces() { need("nativeBlankPlaces"); return nativeBlankPlaces(); }
    /**
     * The running scene's labels a player would read (shown with all their ancestors, not
     * transparent, not empty) whose text may hold a word of Latin letters (the others hold no
     * English to count), one a line: the name path, a tab, the text with "\\", tab and line end
     * written as "\\\\", "\\t" and "\\n".
     */
    static String visibleTexts() { need("nativeVisibleTexts"); return nativeVisibleTexts(); }
    static boolean findNode(String namePath) { need("nativeFindNode"); return nativeFindNode(namePath); }
    /** Waits up to ms of wall time until no transfer is queued or running; false when it ran out. */
    static boolean waitForNetwork(int ms) { need("nativeWaitForNetwork"); return nativeWaitForNetwork(ms); }
    /**
     * The running scene's nodes of a class (by "class"), a name (by "name"), a sprite frame (by
     * "frame") or at a name path (by "path"), depth first, as a JSON list of {"x","y" (centre in
     * frame pixels), "live" (running and visible with all its ancestors), "class", "name", "tag"...}.
     */
    static String nodeTargets(String by, String key) { need("nativeNodeTargets"); return nativeNodeTargets(by, key); }
    /** Pins the library's one random seam (both generator families) to the seed. */
    static void pinSeed(long seed) { need("nativePinSeed"); nativePinSeed(seed); }
    /** Sets the device clock the library reads for dates and countdowns (epoch milliseconds). */
    static void setClock(long epochMillis) { need("nativeSetClock"); nativeSetClock(epochMillis); }
    /** Runs the library's host action of that name (a screen no button opens yet); false when
     *  the library has no such action or it failed. */
    static boolean hostAction(String name) { need("nativeHostAction"); return nativeHostAction(name); }
    /** Works out the library's aims for the round of the running scene (marks placed, nodes
     *  named for a scripted player), when that scene is of the class named; false when it is not
     *  or the class has none. */
    static boolean hostAim(String sceneClass) { need("nativeHostAim"); return nativeHostAim(sceneClass); }
    /** Replaces the running scene with a new one of a scene class the library registered for tests. */
    static boolean runTestScene(String className) { need("nativeRunTestScene"); return nativeRunTestScene(className); }

    private static native boolean nativeTapNode(String namePath);
    private static native String nativeDumpScene();
    private static native String nativeRunningSceneClass();
    private static native String nativeBlankPlaces();
    private static native String nativeVisibleTexts();
    private static native boolean nativeFindNode(String namePath);
    private static native boolean nativeWaitForNetwork(int ms);
    private static native String nativeNodeTargets(String by, String key);
    private static native void nativePinSeed(long seed);
    private static native void nativeSetClock(long epochMillis);
    private static native boolean nativeHostAction(String name);
    private static native boolean nativeHostAim(String sceneClass);
    private static native boolean nativeRunTestScene(String className);
}
