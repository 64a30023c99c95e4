package com.quill.engine;

/**
 * The engine's renderer entry points. On a phone a GL renderer calls them on its thread; here
 * the host's frame loop does, on one thread, with a fixed frame time. Touch points are in frame
 * pixels with the origin at the top left. The host's own helpers are com.quill.host.HostNatives.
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
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);
    /** Android key codes: back 4, menu 82. True when the game took the key. */
    public static native boolean nativeKeyDown(int keyCode);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
