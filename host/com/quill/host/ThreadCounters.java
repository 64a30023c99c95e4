package com.quill.host;

import java.io.IOException;
import java.io.RandomAccessFile;

/**
 * The frame thread's own counters from the kernel, read once before and once after each frame: its
 * page faults (minor and major, from /proc/thread-self/stat) and the times it was put on a core
 * (from /proc/thread-self/schedstat; a frame that counts more than none was switched out and back
 * in while it ran). A frame's CPU time on this virtual machine includes the kernel's work for its
 * page faults, and a switch can cost it caches, so a slow frame with either is told apart from one
 * whose own work grew. Made on the frame thread (the files name the thread that opens them); on a
 * system without these files every count reads as -1.
 */
final class ThreadCounters {
    private final RandomAccessFile stat, sched;
    private final byte[] buf = new byte[1024];

    ThreadCounters() {
        stat = open("/proc/thread-self/stat");
        sched = open("/proc/thread-self/schedstat");
    }

    private static RandomAccessFile open(String path) {
        try {
            return new RandomAccessFile(path, "r");
        } catch (IOException | SecurityException e) {
            return null;
        }
    }

    private String read(RandomAccessFile f) {
        if (f == null) return null;
        try {
            f.seek(0);
            int n = 0, got;
            while (n < buf.length && (got = f.read(buf, n, buf.length - n)) > 0) n += got;
            return new String(buf, 0, n, java.nio.charset.StandardCharsets.US_ASCII);
        } catch (IOException e) {
            return null;
        }
    }

    /** {page faults, times put on a core} so far; -1 for a count that cannot be read. */
    long[] now() {
        long faults = -1, slices = -1;
        String s = read(stat);
        if (s != null) {
            // After the command name (in parentheses, which may hold spaces): state, ppid, pgrp,
            // session, tty, tpgid, flags, minflt, cminflt, majflt.
            int close = s.lastIndexOf(')');
            String[] f = close < 0 ? new String[0] : s.substring(close + 1).trim().split(" ");
            if (f.length > 9) {
                try {
                    faults = Long.parseLong(f[7]) + Long.parseLong(f[9]);
                } catch (NumberFormatException ignored) {
                }
            }
        }
        String q = read(sched);
        if (q != null) {
            String[] f = q.trim().split(" ");
            if (f.length > 2) {
                try {
                    slices = Long.parseLong(f[2]);
                } catch (NumberFormatException ignored) {
                }
            }
        }
        return new long[] {faults, slices};
    }

    /** What the counters went up by between two reads (-1 where either could not be read). */
    static long[] since(long[] before, long[] after) {
        long[] d = new long[2];
        for (int i = 0; i < 2; i++) d[i] = before[i] < 0 || after[i] < 0 ? -1 : after[i] - before[i];
        return d;
    }
}
