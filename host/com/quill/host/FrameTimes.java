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
 * The library's time of every frame (its render step, the platform answers and its answers to the
 * frame's input; not the host's scripting or its wait for the network), in the frame thread's CPU
 * time and in wall time: the session's worst frames by each, and for every scene that ran its worst
 * entry frame (the frame before the scene took over, which builds it, that frame and the next few)
 * and its worst frame after those. The budgets are judged on CPU time ("ms"; "wall_ms" beside it):
 * on a busy machine a frame's wall time is mostly the thread waiting for a core, which says nothing
 * of the library. Only a frame that makes a list is described (when it is logged).
 * They go to their own file (one JSON object a line, as the session log), not to the session log:
 * wall time is the one thing a seeded run does not replay, and the session log must.
 */
final class FrameTimes {
    static final int WORST = 5;
    /** Frames from the scene's first one on that count as its entry. */
    static final int ENTRY_FRAMES = 6;
    /**
     * Frames from the scene's first one on whose times are written one by one ("first_ms"): a
     * round's busiest but its result frame, which the benches time frame by frame.
     */
    static final int FIRST_FRAMES = 9;
    /**
     * The budget of a play frame or a lobby tap, in CPU nanoseconds: each frame over it is written
     * as it ends ("over"), so a run shows every frame that missed, not only the worst few, and so is
     * each frame that opened a popup ("popupframe" when within budget). Entries and returns (the
     * first frames of a scene) have a budget of their own.
     */
    static final long BUDGET = 2_000_000L;
    static final long ENTRY_BUDGET = 5_000_000L;

    static final class Frame {
        final double t;
        final long nanos;   // CPU
        final long wall;
        final String scene;
        final List<Map<String, Object>> events;
        // The frame thread's page faults and times put on a core over the whole frame (the host's
        // script and Java included; ThreadCounters), -1 where not read.
        final long faults, onCore;

        Frame(double t, long nanos, long wall, long[] counted, String scene, List<Map<String, Object>> events) {
            this.t = t;
            this.nanos = nanos;
            this.wall = wall;
            this.faults = counted[0];
            this.onCore = counted[1];
            this.scene = scene;
            this.events = events;
        }

        Map<String, Object> json() {
            Map<String, Object> o = Json.obj("t", Math.round(t * 10000) / 10000.0, "ms", millis(nanos),
                                             "wall_ms", millis(wall), "scene", scene, "what", what(events));
            if (faults >= 0) o.put("faults", faults);
            if (onCore >= 0) o.put("on_core", onCore);
            return o;
        }
    }

    static double millis(long nanos) {
        return Math.round(nanos / 1000.0) / 1000.0;
    }

    private final Writer out;
    private final List<Frame> worst = new ArrayList<>();
    private final List<Frame> worstWall = new ArrayList<>();
    private long[] all = new long[4096];
    private long[] allWall = new long[4096];
    private int count;

    // The running scene's span.
    private String scene;
    private double sceneFrom;
    private int sceneFrames;
    private long sceneNanos, sceneWall;
    private Frame entry, play;
    private final List<Object> first = new ArrayList<>();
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
     * One frame: its virtual time, the library's wall and CPU nanoseconds, and the events logged
     * since the frame began (the script's step included), which say what it did and whether a
     * scene took over.
     */
    void frame(double t, long wall, long nanos, long[] counted, List<Map<String, Object>> events) {
        if (count == all.length) {
            all = Arrays.copyOf(all, count * 2);
            allWall = Arrays.copyOf(allWall, count * 2);
        }
        allWall[count] = wall;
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
        boolean inEntry = scene != null && sceneFrames < ENTRY_FRAMES;
        boolean better = scene != null && (inEntry ? entry == null || nanos > entry.nanos
                                                   : play == null || nanos > play.nanos);
        Frame f = new Frame(t, nanos, wall, counted, scene == null ? "-" : scene, events);
        last = f;
        if (scene != null) {
            if (sceneFrames < FIRST_FRAMES) first.add(millis(nanos));
            sceneFrames++;
            sceneNanos += nanos;
            sceneWall += wall;
            if (better) {
                if (inEntry) entry = f;
                else play = f;
            }
        }
        // Judged a frame late: the frame a scene takes over after built that scene, an entry.
        judge(before, took != null);
        lastInEntry = inEntry;
        keepWorst(worst, f, Comparator.comparingLong((Frame x) -> x.nanos).reversed());
        keepWorst(worstWall, f, Comparator.comparingLong((Frame x) -> x.wall).reversed());
    }

    private boolean lastInEntry;

    private void judge(Frame f, boolean builtScene) {
        if (f == null) return;
        boolean entryFrame = builtScene || lastInEntry;
        long budget = entryFrame ? ENTRY_BUDGET : BUDGET;
        // A frame that opened a popup is a tap a player waits on: each is written, over budget
        // or not, so runs can be compared tap by tap.
        boolean opened = false;
        for (Map<String, Object> e : f.events)
            if ("popup".equals(e.get("ev")) && !"cRequestingLayer".equals(e.get("class"))) opened = true;
        if (f.nanos <= budget && !opened) return;
        Map<String, Object> line = Json.obj("ev", f.nanos > budget ? "over" : "popupframe", "budget_ms", millis(budget),
                                            "entry", entryFrame);
        line.putAll(f.json());
        write(line);
    }

    private static void keepWorst(List<Frame> list, Frame f, Comparator<Frame> longestFirst) {
        if (list.size() >= WORST && longestFirst.compare(f, list.get(list.size() - 1)) >= 0) return;
        list.add(f);
        list.sort(longestFirst);
        if (list.size() > WORST) list.remove(WORST);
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
                                   "wall_mean_us", Math.round(sceneWall / 1000.0 / sceneFrames),
                                   "entry", entry == null ? null : entry.json(),
                                   "play", play == null ? null : play.json(), "first_ms", new ArrayList<>(first)));
        sceneFrames = 0;
        sceneNanos = 0;
        sceneWall = 0;
        entry = null;
        play = null;
        first.clear();
    }

    /** The median and 99th percentile of the frames' nanoseconds, in microseconds, named with prefix. */
    private static Map<String, Object> spread(String prefix, long[] sorted) {
        Arrays.sort(sorted);
        int n = sorted.length;
        return Json.obj(prefix + "median_us", n == 0 ? 0L : Math.round(sorted[n / 2] / 1000.0),
                        prefix + "p99_us", n == 0 ? 0L : Math.round(sorted[Math.min(n - 1, n * 99 / 100)] / 1000.0));
    }

    /** Writes the last scene's span and the session's worst frames, and closes the file. */
    void end() {
        judge(last, false);
        endScene();
        List<Object> list = new ArrayList<>();
        for (Frame f : worst) list.add(f.json());
        List<Object> listWall = new ArrayList<>();
        for (Frame f : worstWall) listWall.add(f.json());
        Map<String, Object> line = Json.obj("ev", "frametimes", "count", (long) count, "clock",
                                            HostTime.cpuMeasured() ? "thread cpu" : "wall (no thread cpu clock)");
        line.putAll(spread("", Arrays.copyOf(all, count)));
        line.putAll(spread("wall_", Arrays.copyOf(allWall, count)));
        line.put("worst", list);
        line.put("worst_wall", listWall);
        write(line);
        if (out != null) {
            try {
                out.close();
            } catch (IOException ignored) {
            }
        }
    }
}
