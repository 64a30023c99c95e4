package com.quill.engine;

/**
 * The engine's renderer entry points. On a phone a GL renderer calls them on its thread; here
 * the host's frame loop does, on one thread, with a fixed frame time. Touch points are in frame
 * pixels with the origin at the top left.
 */
public final class EngineRenderer {
    private EngineRenderer() {}

    /**
     * The folders of the packaged resources (on a phone, the app's assets), in lookup order.
     * Called once, before Natives.onInit; the library puts the storage root in front of them.
     */
    public static native void nativeSetResourcePaths(String[] folders);
    /** First call launches the application; a later one only restores GL state. */
    public static native void nativeInit(int width, int height);
    public static native void nativeRender(float dt);
    /** Waits up to ms of wall time until no transfer is queued or running; false when it ran out. */
    public static native boolean nativeWaitForNetwork(int ms);
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    /** Android key codes: back 4, menu 82. True when the game took the key. */
    public static native boolean nativeKeyDown(int keyCode);
    public static native void nativeOnPause();
    public static native void nativeOnResume();

    // Host and test helpers. A name path is "a/b/c" from the running scene; each part is a child
    // name, else the first descendant of that name; "#N" matches a tag.
    public static native boolean nativeTapNode(String namePath);
    public static native String nativeDumpScene();
    public static native String nativeRunningSceneClass();
    /**
     * The running scene's sprites, 9-slice images and image menu items a player would see showing
     * no picture (shown with all their ancestors, not transparent, neither a frame nor an image),
     * one name path a line.
     */
    public static native String nativeFramelessSprites();
    /**
     * The running scene's bitmap-font labels a player would see with a character their font lacks
     * (shown with all their ancestors, not transparent), one name path a line.
     */
    public static native String nativeGlyphlessLabels();
    /**
     * The running scene's labels a player would read (shown with all their ancestors, not
     * transparent, not empty), one a line: the name path, a tab, the text with "\\", tab and line
     * end written as "\\\\", "\\t" and "\\n".
     */
    public static native String nativeVisibleTexts();
    public static native boolean nativeFindNode(String namePath);
    /**
     * The running scene's nodes of a class (by "class") or a name (by "name"), depth first, as a
     * JSON list of {"x","y" (centre in frame pixels), "live" (running and visible with all its
     * ancestors), "class", "name", "tag"}.
     */
    public static native String nativeNodeTargets(String by, String key);
    /** Pins the library's one random seam (both generator families) to the seed. */
    public static native void nativePinSeed(long seed);
    /** Sets the device clock the library reads for dates and countdowns (epoch milliseconds). */
    public static native void nativeSetClock(long epochMillis);
    /** Runs the library's host action of that name (a screen no button opens yet); false when
     *  the library has no such action or it failed. */
    public static native boolean nativeHostAction(String name);
    /** Works out the library's aims for the round of the running scene (marks placed, nodes
     *  named for a scripted player), when that scene is of the class named; false when it is not
     *  or the class has none. */
    public static native boolean nativeHostAim(String sceneClass);
    /** Replaces the running scene with a new one of a scene class the library registered for tests. */
    public static native boolean nativeRunTestScene(String className);
}
