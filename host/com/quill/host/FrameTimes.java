package com.quill.host;

import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.Map;

/**
 * The library's wall time of every frame (its render step, not the host's scripting or its wait
 * for the network): the session's worst frames, and for every scene that ran its worst entry
 * frame (the frame before the scene took over, which builds it, that frame and the next few) and
 * its worst frame after those. Only a frame that makes a list is described (when it is logged).
 * They go to their own file (one JSON object a line, as the session log), not to the session log:
 * wall time is the one thing a seeded run does not replay, and the session log must.
 */
final class FrameTimes {
    static final int WORST = 5;
    /** Frames from the scene's first one on that count as its entry. */
    static final int ENTRY_FRAMES = 6;

    static final class Frame {
        final double t;
        final long nanos;
        final String scene;
        final List<Map<String, Object>> events;

        Frame(double t, long nanos, String scene, List<Map<String, Object>> events) {
            this.t = t;
            this.nanos = nanos;
            this.scene = scene;
            this.events = events;
        }

        Map<String, Object> json() {
            return Json.obj("t", Math.round(t * 10000) / 10000.0, "ms", Math.round(nanos / 1000.0) / 1000.0,
                            "scene", scene, "what", what(events));
        }
    }

    private final Writer out;
    private final List<Frame> worst = new ArrayList<>();
    private long[] all = new long[4096];
    private int count;

    // The running scene's span.
    private String scene;
    private double sceneFrom;
    private int sceneFrames;
    private long sceneNanos;
    private Frame entry, play;
    private Frame last;

    /** Writes to the file (null: measures, writes nothing). */
    FrameTimes(String path) throws IOException {
        out = path == null ? null : new OutputStreamWriter(new FileOutputStream(path), StandardCharsets.UTF_8);
    }

    private void write(Map<String, Object> fields) {
        if (out == null) return;
        Map<String, Object> line = Json.obj("t", Math.round(HostLog.time() * 10000) / 10000.0);
        line.putAll(fields);
        try {
            out.write(Json.write(line));
            out.write('\n');
            out.flush();
        } catch (IOException ignored) {
        }
    }

    /**
     * One frame: its virtual time, the library's nanoseconds, and the events logged since the
     * frame began (the script's step included), which say what it did and whether a scene took over.
     */
    void frame(double t, long nanos, List<Map<String, Object>> events) {
        if (count == all.length) all = Arrays.copyOf(all, count * 2);
        all[count++] = nanos;
        String took = null;
        for (Map<String, Object> e : events)
            if ("scene".equals(e.get("ev")) && e.get("class") != null) took = String.valueOf(e.get("class"));
        Frame before = last;
        if (took != null) {
            endScene();
            scene = took;
            sceneFrom = t;
            // The frame that replaced the scene did the new one's building.
            if (before != null) entry = before;
        }
        boolean inWorst = worst.size() < WORST || nanos > worst.get(worst.size() - 1).nanos;
        boolean inEntry = scene != null && sceneFrames < ENTRY_FRAMES;
        boolean better = scene != null && (inEntry ? entry == null || nanos > entry.nanos
                                                   : play == null || nanos > play.nanos);
        Frame f = new Frame(t, nanos, scene == null ? "-" : scene, events);
        last = f;
        if (scene != null) {
            sceneFrames++;
            sceneNanos += nanos;
            if (better) {
                if (inEntry) entry = f;
                else play = f;
            }
        }
        if (inWorst) {
            worst.add(f);
            worst.sort(Comparator.comparingLong((Frame x) -> x.nanos).reversed());
            if (worst.size() > WORST) worst.remove(WORST);
        }
    }

    /** What the frame did, as the host saw it: the kinds of events it logged, in order. */
    static String what(List<Map<String, Object>> events) {
        List<String> parts = new ArrayList<>();
        for (Map<String, Object> e : events) {
            Object ev = e.get("ev");
            String part;
            if ("scene".equals(ev) || "popup".equals(ev)) part = ev + " " + e.get("class");
            else if ("http".equals(ev)) part = "request " + e.get("tag");
            else if ("step".equals(ev)) {
                Map<String, Object> step = Json.asMap(e.get("do"));
                part = "step " + (step == null || step.isEmpty() ? "" : step.keySet().iterator().next());
            } else if ("java".equals(ev)) part = "java " + e.get("method");
            else if ("touch".equals(ev)) part = "touch " + e.get("phase");
            else if ("sound".equals(ev) || "aim".equals(ev)) continue;
            else part = String.valueOf(ev);
            if (!parts.contains(part)) parts.add(part);
        }
        if (parts.isEmpty()) return "play";
        return String.join(", ", parts.subList(0, Math.min(parts.size(), 6)))
                + (parts.size() > 6 ? ", ..." : "");
    }

    private void endScene() {
        if (scene != null && sceneFrames > 0)
            write(Json.obj("ev", "sceneframes", "scene", scene, "from", Math.round(sceneFrom * 10000) / 10000.0,
                                   "count", (long) sceneFrames,
                                   "mean_us", Math.round(sceneNanos / 1000.0 / sceneFrames),
                                   "entry", entry == null ? null : entry.json(),
                                   "play", play == null ? null : play.json()));
        sceneFrames = 0;
        sceneNanos = 0;
        entry = null;
        play = null;
    }

    /** Writes the last scene's span and the session's worst frames, and closes the file. */
    void end() {
        endScene();
        List<Object> list = new ArrayList<>();
        for (Frame f : worst) list.add(f.json());
        long[] sorted = Arrays.copyOf(all, count);
        Arrays.sort(sorted);
        write(Json.obj("ev", "frametimes", "count", (long) count,
                       "median_us", count == 0 ? 0L : Math.round(sorted[count / 2] / 1000.0),
                       "p99_us", count == 0 ? 0L : Math.round(sorted[Math.min(count - 1, count * 99 / 100)] / 1000.0),
                       "worst", list));
        if (out != null) {
            try {
                out.close();
            } catch (IOException ignored) {
            }
        }
    }
}
