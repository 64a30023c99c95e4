package com.quill.host;

import java.io.IOException;
import java.io.RandomAccessFile;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;

/**
 * The frame thread's own counters from the kernel, read once before and once after each frame: its
 * page faults (minor and major, from /proc/thread-self/stat) and the times it was put on a core
 * (from /proc/thread-self/schedstat; a frame that counts more than none was switched out and back
 * in while it ran). A frame's CPU time on this virtual machine includes the kernel's work for its
 * page faults, and a switch can cost it caches, so a slow frame with either is told apart from one
 * whose own work grew. Made on the frame thread (the files name the thread that opens them); on a
 * system without these files every count reads as -1.
 *
 * Read four times a frame for a whole session, so each read is one positional read into a buffer
 * kept for it and parsed where it lies, with no text made of it (a session's worth of strings
 * grew the host's heap by a hundred megabytes and cost it a sixth of its CPU). What a read makes is
 * the two numbers.
 */
final class ThreadCounters {
    private final FileChannel stat, sched;
    private final ByteBuffer buf = ByteBuffer.allocate(1024);

    ThreadCounters() {
        stat = open("/proc/thread-self/stat");
        sched = open("/proc/thread-self/schedstat");
    }

    private static FileChannel open(String path) {
        try {
            return new RandomAccessFile(path, "r").getChannel();
        } catch (IOException | SecurityException e) {
            return null;
        }
    }

    /** The file's text into buf (from 0 to its limit); false when it cannot be read. A file of
     *  the kernel's this small comes whole in one read. */
    private boolean read(FileChannel f) {
        if (f == null) return false;
        buf.clear();
        try {
            if (f.read(buf, 0) <= 0) return false;
        } catch (IOException e) {
            return false;
        }
        buf.flip();
        return true;
    }

    /** The whole decimal number starting at i in buf, or -1 when none starts there. */
    private long numberAt(int i) {
        long n = 0;
        int digits = 0;
        for (; i < buf.limit(); i++, digits++) {
            byte b = buf.get(i);
            if (b < '0' || b > '9') break;
            n = n * 10 + (b - '0');
        }
        return digits == 0 ? -1 : n;
    }

    /** The index in buf of the field'th space-separated field from `from` on (0: from itself), or -1. */
    private int field(int from, int field) {
        int i = from;
        for (int f = 0; f < field && i < buf.limit(); i++)
            if (buf.get(i) == ' ') f++;
        return i < buf.limit() ? i : -1;
    }

    /** {page faults, times put on a core} so far; -1 for a count that cannot be read. */
    long[] now() {
        long faults = -1, slices = -1;
        // The core count first: taken last, right before the frame, it made the frames timed
        // after it a few per cent slower on a loaded machine (the page faults' read does not).
        if (read(sched)) {
            int at = field(0, 2);
            if (at >= 0) slices = numberAt(at);
        }
        if (read(stat)) {
            // After the command name (in parentheses, which may hold spaces): state, ppid, pgrp,
            // session, tty, tpgid, flags, minflt, cminflt, majflt.
            int close = -1;
            for (int i = buf.limit() - 1; i >= 0 && close < 0; i--)
                if (buf.get(i) == ')') close = i;
            int minflt = close < 0 ? -1 : field(close + 2, 7);
            int majflt = close < 0 ? -1 : field(close + 2, 9);
            long min = minflt < 0 ? -1 : numberAt(minflt), maj = majflt < 0 ? -1 : numberAt(majflt);
            if (min >= 0 && maj >= 0) faults = min + maj;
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
