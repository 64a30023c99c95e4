package com.quill.host;

import java.lang.management.ManagementFactory;
import java.lang.management.ThreadMXBean;

/**
 * Who spends the frame thread's time: the library, or the host's own Java inside the library's
 * calls (logging its events, the stand-in app's answers). On a phone that Java is the app's, and
 * far lighter (no log to write), so the frame times leave it out.
 *
 * Each span is taken in wall time and in the frame thread's CPU time. On a shared machine most of
 * a frame's wall time can be other processes running while the thread waits for a core, so the
 * budgets are judged on CPU time and wall time is shown beside it. The CPU clock is the JVM's
 * current-thread CPU time (CLOCK_THREAD_CPUTIME_ID on Linux: nanosecond resolution, under a
 * microsecond a read); where the JVM lacks it, CPU time falls back to wall time.
 *
 * Only the frame thread counts: a call from another thread (the library's workers) neither adds
 * to nor takes from the frame's time. Nested calls count once.
 */
public final class HostTime {
    private static final ThreadMXBean THREADS = ManagementFactory.getThreadMXBean();
    private static final boolean CPU = cpuClock();

    private static Thread frameThread;
    // The host's Java inside library calls, so far.
    private static long hostWall, hostCpu;
    private static int depth;
    private static long sinceWall, sinceCpu;
    // The library's time in the current frame, so far (its render step, input and answers).
    private static long libWall, libCpu;

    private HostTime() {}

    private static boolean cpuClock() {
        try {
            if (!THREADS.isCurrentThreadCpuTimeSupported()) return false;
            if (!THREADS.isThreadCpuTimeEnabled()) THREADS.setThreadCpuTimeEnabled(true);
            return THREADS.getCurrentThreadCpuTime() >= 0;
        } catch (UnsupportedOperationException | SecurityException e) {
            return false;
        }
    }

    /** Whether CPU time is measured (otherwise it repeats wall time). */
    public static boolean cpuMeasured() {
        return CPU;
    }

    /** The calling thread's CPU nanoseconds (wall nanoseconds when not measured). */
    static long cpuNow() {
        return CPU ? THREADS.getCurrentThreadCpuTime() : System.nanoTime();
    }

    /** The thread that steps frames: the only one whose time is counted. */
    static synchronized void setFrameThread(Thread t) {
        frameThread = t;
    }

    private static boolean onFrameThread() {
        return frameThread == null || Thread.currentThread() == frameThread;
    }

    public static void enter() {
        if (!onFrameThread()) return;
        synchronized (HostTime.class) {
            if (depth++ != 0) return;
        }
        long wall = System.nanoTime(), cpu = cpuNow();
        synchronized (HostTime.class) {
            sinceWall = wall;
            sinceCpu = cpu;
        }
    }

    public static void exit() {
        if (!onFrameThread()) return;
        long wall = System.nanoTime(), cpu = cpuNow();
        synchronized (HostTime.class) {
            if (depth > 0 && --depth == 0) {
                hostWall += wall - sinceWall;
                hostCpu += cpu - sinceCpu;
            }
        }
    }

    /**
     * Runs a call into the library on the frame thread and adds its time, less the host's Java
     * inside it, to the current frame's. Returns the call's answer.
     */
    static boolean library(java.util.function.BooleanSupplier call) {
        long hostWallBefore, hostCpuBefore;
        synchronized (HostTime.class) {
            hostWallBefore = hostWall;
            hostCpuBefore = hostCpu;
        }
        long wall = System.nanoTime(), cpu = cpuNow();
        try {
            return call.getAsBoolean();
        } finally {
            long wallSpent = System.nanoTime() - wall, cpuSpent = cpuNow() - cpu;
            synchronized (HostTime.class) {
                libWall += Math.max(0, wallSpent - (hostWall - hostWallBefore));
                libCpu += Math.max(0, cpuSpent - (hostCpu - hostCpuBefore));
            }
        }
    }

    static void library(Runnable call) {
        library(() -> {
            call.run();
            return true;
        });
    }

    /** The library's {wall, cpu} nanoseconds since the last call: one frame's. */
    static synchronized long[] takeFrame() {
        long[] r = {libWall, libCpu};
        libWall = 0;
        libCpu = 0;
        return r;
    }

    /** Drops what was counted since the last frame (time spent while no frame is rendered). */
    static synchronized void dropFrame() {
        libWall = 0;
        libCpu = 0;
    }
}
