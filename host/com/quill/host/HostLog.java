package com.quill.host;

import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.io.PrintStream;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.Map;

/**
 * The session log: one JSON object a line, each stamped with the virtual time "t" (frames
 * stepped times the fixed frame time). The host build of the library calls {@link #event(String)}
 * (the phone's library never does); the host and the Java stand-in call {@link #event(Map)}.
 * Lines are also kept in memory for the host's script (waits on events) and for tests that run
 * the library inside their own VM.
 */
public final class HostLog {
    public static final double FRAME = 1.0 / 60;

    private static Writer out;
    private static long frame;
    private static boolean ended;
    private static final List<Map<String, Object>> events = new ArrayList<>();
    private static final List<String> pending = new ArrayList<>();

    private HostLog() {}

    /** Writes to the file (null: standard output). */
    public static synchronized void open(String path) throws IOException {
        close();
        out = path == null
                ? new OutputStreamWriter(new PrintStream(new FileOutputStream(java.io.FileDescriptor.out), true),
                                         StandardCharsets.UTF_8)
                : new OutputStreamWriter(new FileOutputStream(path), StandardCharsets.UTF_8);
    }

    public static synchronized void close() {
        if (out == null) return;
        try {
            out.flush();
            out.close();
        } catch (IOException ignored) {
        }
        out = null;
    }

    public static synchronized void setFrame(long f) {
        frame = f;
    }

    public static synchronized long frame() {
        return frame;
    }

    public static synchronized double time() {
        return frame * FRAME;
    }

    public static synchronized boolean ended() {
        return ended;
    }

    /** An event from the library: a JSON object text. Anything else is logged as a fault. */
    public static void event(String json) {
        HostTime.enter();
        try {
            eventText(json);
        } finally {
            HostTime.exit();
        }
    }

    private static synchronized void eventText(String json) {
        Map<String, Object> m;
        try {
            m = Json.asMap(Json.parse(json));
        } catch (IllegalArgumentException e) {
            m = null;
        }
        if (m == null) m = Json.obj("ev", "bad-event", "text", json);
        event(m);
    }

    public static synchronized void event(Map<String, Object> fields) {
        Map<String, Object> line = Json.obj("t", Math.round(time() * 10000) / 10000.0);
        for (Map.Entry<String, Object> e : fields.entrySet())
            if (!e.getKey().equals("t")) line.put(e.getKey(), e.getValue());
        if ("end".equals(line.get("ev"))) ended = true;
        events.add(line);
        String text = Json.write(line);
        if (out == null) pending.add(text);
        else {
            try {
                out.write(text);
                out.write('\n');
                out.flush();
            } catch (IOException ignored) {
            }
        }
    }

    /** Every event logged since start, oldest first (the same maps that were written). */
    public static synchronized List<Map<String, Object>> events() {
        return new ArrayList<>(events);
    }

    /**
     * The lines logged since the last drain while no output was open, joined by newlines (tests
     * that run the library in their own VM read them through JNI).
     */
    public static synchronized String drain() {
        String s = String.join("\n", pending);
        pending.clear();
        return s;
    }

    public static synchronized int eventCount() {
        return events.size();
    }

    /** The events from index from on (oldest first). */
    public static synchronized List<Map<String, Object>> eventsFrom(int from) {
        return new ArrayList<>(events.subList(Math.min(from, events.size()), events.size()));
    }

    /** Forgets everything (tests). */
    public static synchronized void reset() {
        events.clear();
        pending.clear();
        ended = false;
        frame = 0;
    }

    static String format(double t) {
        return String.format(Locale.ROOT, "%.3f", t);
    }
}
