package com.quill.host;

/**
 * The wall time the host's own Java spends answering the library inside its frames: logging its
 * events and the stand-in app's answers to its calls. On a phone that work is the app's, and far
 * lighter (no log to write), so the frame times leave it out. Nested calls count once.
 */
public final class HostTime {
    private static long total;
    private static int depth;
    private static long since;

    private HostTime() {}

    public static synchronized void enter() {
        if (depth++ == 0) since = System.nanoTime();
    }

    public static synchronized void exit() {
        if (depth > 0 && --depth == 0) total += System.nanoTime() - since;
    }

    /** Nanoseconds spent so far. */
    public static synchronized long total() {
        return total;
    }
}
