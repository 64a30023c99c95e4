package com.quill.host;

import com.quill.engine.EngineRenderer;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Random;

/**
 * A list of script steps run in order against the library, one frame at a time: a step that
 * takes time (a wait, a drag, a repeat) holds back the rest. host/README.md documents every
 * step. A repeat runs its own list as a nested script, so steps compose.
 */
final class Script {
    /** What the steps need of the host that runs them. */
    interface Host {
        int width();
        int height();
        boolean background();
        void setBackground(boolean b);
        /** Pins the random seam (library and host picks) and logs the seed. */
        void pinSeed(long seed);
        /** The host's own generator for random picks, seeded with the seed in force. */
        Random picks();
        /** What the device clock reads now, in epoch milliseconds. */
        long clockMillis();
        /** Moves the device clock forward by that much (a day change, an event's end). */
        void clockForward(long millis);
    }

    private final Host host;
    private final List<Map<String, Object>> steps;
    private final int depth;
    private int index;
    private long stepStartFrame = -1;
    private int stepEventMark;
    private String failure;
    // A drag in progress: where it goes from and to, in frame pixels.
    private double[] dragFrom, dragTo;
    // A repeat in progress: its current run and when that run began.
    private Script repeatRun;
    private long repeatRunStart;
    // An echo in progress: what it has heard, when it last heard something, and its answer.
    private List<Object> echoHeard;
    private long echoLastFrame;
    private Script echoRun;
    // Points the player remembered, by list name; shared with the repeats' nested scripts.
    private final Map<String, List<double[]>> memory;
    // Where the last aim of the whole script went (the node's point), for "near": "last".
    private static double[] lastAim;
    private static String lastAimName;
    private static double[] lastAimBox;
    // The frame being run, and where the nodes of each aim stood in the frames they were last
    // looked at, for "still": a stone at rest stood in the same place a frame before.
    private static long currentFrame;
    private static final Map<String, Sighting> sightings = new LinkedHashMap<>();
    // Set when a "still" aim has no sight of the frame before yet: the step looks again next frame.
    private boolean stillPending;
    // A drag that has pressed (its ends found) and the frame it pressed in.
    private long dragStart = -1;

    Script(Host host, List<Map<String, Object>> steps, int depth) {
        this(host, steps, depth, new LinkedHashMap<>());
    }

    private Script(Host host, List<Map<String, Object>> steps, int depth, Map<String, List<double[]>> memory) {
        this.host = host;
        this.steps = steps;
        this.depth = depth;
        this.memory = memory;
    }

    /** Reads a JSON list of step objects; throws IllegalArgumentException otherwise. */
    static List<Map<String, Object>> steps(Object json, String what) {
        List<Object> list = Json.asList(json);
        if (list == null) throw new IllegalArgumentException(what + " is not a JSON list");
        List<Map<String, Object>> out = new ArrayList<>();
        for (Object o : list) {
            Map<String, Object> step = Json.asMap(o);
            if (step == null) throw new IllegalArgumentException("a step of " + what + " is not an object");
            out.add(step);
        }
        return out;
    }

    boolean done() { return index >= steps.size(); }
    String failure() { return failure; }
    int index() { return index; }

    /** Runs the steps that can finish in this frame; a step that takes time holds the rest back. */
    void run(long frame) {
        currentFrame = frame;
        while (index < steps.size() && failure == null) {
            Map<String, Object> step = steps.get(index);
            if (stepStartFrame < 0) {
                stepStartFrame = frame;
                stepEventMark = HostLog.eventCount();
                // Arguments of delivered answers can carry tokens: the log names the step only.
                Map<String, Object> shown = new LinkedHashMap<>(step);
                shown.remove("args");
                Map<String, Object> ev = Json.obj("ev", "step", "i", (long) index);
                if (depth > 0) ev.put("depth", (long) depth);
                ev.put("do", shown);
                HostLog.event(ev);
            }
            try {
                if (!runStep(step, frame, frame - stepStartFrame)) return;
            } catch (HostNatives.Missing e) {
                failure = e.getMessage();
                return;
            }
            index++;
            stepStartFrame = -1;
        }
    }

    /** True when the step is done; sets failure when it cannot be. */
    private boolean runStep(Map<String, Object> step, long frame, long elapsedFrames) {
        double elapsed = elapsedFrames * HostLog.FRAME;
        // Guards: a step runs only while a live node of "whenLive" is there, or none of "whenNone".
        if (elapsedFrames == 0) {
            Map<String, Object> live = Json.asMap(step.get("whenLive")), none = Json.asMap(step.get("whenNone"));
            boolean skip = (live != null && liveNodes(live).isEmpty()) || (none != null && !liveNodes(none).isEmpty());
            stillPending = false;   // a guard looks once: "still" is for aims
            if (skip) return true;
        }
        if (step.containsKey("remember")) {
            Map<String, Object> spec = Json.asMap(step.get("remember"));
            if (spec == null) { failure = "remember wants an aimed node {\"class\"|\"name\"|..: ..}"; return false; }
            List<double[]> list = memory.computeIfAbsent(Json.str(step, "as", ""), k -> new ArrayList<>());
            for (Map<String, Object> n : liveNodes(spec)) {
                double[] at = {Json.num(n, "x", 0), Json.num(n, "y", 0)};
                boolean known = false;
                for (double[] p : list) known |= Math.abs(p[0] - at[0]) < 1 && Math.abs(p[1] - at[1]) < 1;
                if (!known) list.add(at);
            }
            return true;
        }
        if (step.containsKey("forget")) {
            memory.remove(Json.str(step, "forget", ""));
            return true;
        }
        if (step.containsKey("wait")) {
            Boolean holds = condition(step);
            if (holds == null) return false;
            if (holds) return true;
            if (elapsed >= Json.num(step, "timeout", 10)) failure = "timed out waiting for " + Json.write(step);
            return false;
        }
        if (step.containsKey("repeat")) return repeat(step, frame, elapsed);
        if (step.containsKey("drag")) return drag(step, elapsedFrames);
        if (step.containsKey("echo")) return echo(step, frame, elapsed);
        if (step.containsKey("tap")) {
            Object what = step.get("tap");
            if (what instanceof Map) {
                double[] at = aim(Json.asMap(what), "tap");
                if (at == null && takePending()) return false;
                if (at == null) return Json.bool(step, "optional", false) && clearFailure();
                int id = (int) Json.num(step, "id", 0);
                touch("nativeTouchesBegin", id, at);
                touch("nativeTouchesEnd", id, at);
                return true;
            }
            String path = Json.str(step, "tap", "");
            native_("nativeTapNode");
            if (!timedAnswer(() -> HostNatives.tapNode(path)) && !Json.bool(step, "optional", false))
                failure = "nothing to tap at " + path;
            return true;
        }
        if (step.containsKey("open")) {
            String name = Json.str(step, "open", "");
            native_("nativeHostAction");
            if (!timedAnswer(() -> HostNatives.hostAction(name))) failure = "no host action " + name;
            return true;
        }
        if (step.containsKey("touch")) {
            double[] at = point(step.get("touch"), "touch");
            if (at == null) return false;
            touch("nativeTouchesBegin", 0, at);
            touch("nativeTouchesEnd", 0, at);
            return true;
        }
        if (step.containsKey("press") || step.containsKey("move") || step.containsKey("release")) {
            String kind = step.containsKey("press") ? "press" : step.containsKey("move") ? "move" : "release";
            List<Object[]> touches = touches(step, kind);
            if (touches == null) {
                takePending();
                return false;
            }
            if (kind.equals("move")) {
                int[] ids = new int[touches.size()];
                float[] xs = new float[ids.length], ys = new float[ids.length];
                for (int i = 0; i < ids.length; i++) {
                    ids[i] = (Integer) touches.get(i)[0];
                    double[] at = (double[]) touches.get(i)[1];
                    xs[i] = (float) at[0];
                    ys[i] = (float) at[1];
                }
                native_("nativeTouchesMove");
                timed(() -> EngineRenderer.nativeTouchesMove(ids, xs, ys));
            } else {
                for (Object[] t : touches)
                    touch(kind.equals("press") ? "nativeTouchesBegin" : "nativeTouchesEnd", (Integer) t[0],
                          (double[]) t[1]);
            }
            return true;
        }
        if (step.containsKey("seed")) {
            Object v = step.get("seed");
            if (!(v instanceof Number)) { failure = "seed wants a whole number"; return false; }
            host.pinSeed(((Number) v).longValue());
            return true;
        }
        if (step.containsKey("clockForward")) return clockForward(step.get("clockForward"));
        if (step.containsKey("back")) {
            native_("nativeKeyDown");
            timedAnswer(() -> EngineRenderer.nativeKeyDown(4));
            return true;
        }
        if (step.containsKey("background")) {
            if (!host.background()) {
                native_("nativeOnPause");
                EngineRenderer.nativeOnPause();
                host.setBackground(true);
            }
            return true;
        }
        if (step.containsKey("foreground")) {
            if (host.background()) {
                if (Json.bool(step, "newContext", false)) {
                    native_("nativeInit");
                    EngineRenderer.nativeInit(host.width(), host.height());
                }
                native_("nativeOnResume");
                EngineRenderer.nativeOnResume();
                host.setBackground(false);
            }
            return true;
        }
        if (step.containsKey("seconds")) return elapsed >= Json.num(step, "seconds", 0);
        if (step.containsKey("call")) {
            List<Object> a = Json.asList(step.get("args"));
            String name = Json.str(step, "call", "");
            List<Object> callArgs = a == null ? new ArrayList<>() : a;
            timed(() -> Scenario.deliver(name, callArgs));
            return true;
        }
        if (step.containsKey("testScene")) {
            String name = Json.str(step, "testScene", "");
            native_("nativeRunTestScene");
            if (!timedAnswer(() -> HostNatives.runTestScene(name))) {
                failure = "testScene: no test scene of class \"" + name + "\"";
                return false;
            }
            return true;
        }
        if (step.containsKey("dump")) {
            askAims();
            HostLog.event(Json.obj("ev", "dump", "text", HostNatives.dumpScene()));
            return true;
        }
        failure = "unknown step " + Json.write(step);
        return false;
    }

    /** Seconds forward, or a date to move forward to (never back: that fails the step). */
    private boolean clockForward(Object v) {
        long millis;
        if (v instanceof Number) {
            millis = Math.round(((Number) v).doubleValue() * 1000);
        } else {
            try {
                millis = DeviceClock.parseDate(v, "clockForward") - host.clockMillis();
            } catch (IllegalArgumentException e) {
                failure = e.getMessage();
                return false;
            }
        }
        if (millis < 0) {
            failure = "clockForward: the clock only moves forward (it reads "
                      + DeviceClock.iso(host.clockMillis()) + ")";
            return false;
        }
        host.clockForward(millis);
        return true;
    }

    private boolean clearFailure() {
        failure = null;
        return true;
    }

    // --- waits ---

    /** Whether the wait step's condition holds now; null (failure set) when it is malformed. */
    private Boolean condition(Map<String, Object> step) {
        String what = Json.str(step, "wait", "");
        switch (what) {
        case "scene":
            return Json.str(step, "class", "").equals(HostNatives.runningSceneClass());
        case "node":
            askAims();
            return HostNatives.findNode(Json.str(step, "path", ""));
        case "java":
            return seen(Json.obj("ev", "java", "method", Json.str(step, "method", "")));
        case "popup": {
            Map<String, Object> m = Json.obj("ev", "popup");
            if (step.containsKey("class")) m.put("class", step.get("class"));
            if (step.containsKey("tag")) m.put("tag", step.get("tag"));
            return seen(m);
        }
        case "request": {
            // A request sent: its tag is the command's name for the game server's requests.
            Map<String, Object> m = Json.obj("ev", "http");
            if (step.containsKey("command")) m.put("tag", step.get("command"));
            return seen(m);
        }
        case "event": {
            Map<String, Object> match = Json.asMap(step.get("match"));
            if (match == null) { failure = "wait event needs a match object"; return null; }
            return seen(match);
        }
        default:
            failure = "unknown wait: " + what;
            return null;
        }
    }

    /** True when an event logged since the current step began has all the given fields. */
    private boolean seen(Map<String, Object> match) {
        for (Map<String, Object> e : HostLog.eventsFrom(stepEventMark)) {
            boolean all = true;
            for (Map.Entry<String, Object> f : match.entrySet()) {
                Object v = e.get(f.getKey());
                if (v == null || !Json.write(v).equals(Json.write(f.getValue()))) { all = false; break; }
            }
            if (all) return true;
        }
        return false;
    }

    // --- repeat ---

    private boolean repeat(Map<String, Object> step, long frame, double elapsed) {
        Map<String, Object> until = Json.asMap(step.get("until"));
        boolean timed = step.containsKey("for");
        if (until == null && !timed) { failure = "repeat wants \"until\" (a wait step) or \"for\" (seconds)"; return false; }
        if (until != null && !until.containsKey("wait")) { failure = "repeat's \"until\" must be a wait step"; return false; }
        if (until != null) {
            Boolean holds = condition(until);
            if (holds == null) return false;
            if (holds) { repeatRun = null; return true; }
        }
        if (timed && elapsed >= Json.num(step, "for", 0)) { repeatRun = null; return true; }
        if (until != null && !timed && elapsed >= Json.num(step, "timeout", 10)) {
            failure = "repeat timed out waiting for " + Json.write(until);
            repeatRun = null;
            return false;
        }
        double every = Json.num(step, "every", 1);
        if (repeatRun == null || (repeatRun.done() && (frame - repeatRunStart) * HostLog.FRAME >= every - 1e-9)) {
            List<Map<String, Object>> body;
            try {
                body = steps(step.get("repeat"), "repeat");
            } catch (IllegalArgumentException e) {
                failure = e.getMessage();
                return false;
            }
            repeatRun = new Script(host, body, depth + 1, memory);
            repeatRunStart = frame;
        }
        if (!repeatRun.done()) {
            repeatRun.run(frame);
            if (repeatRun.failure() != null) {
                failure = repeatRun.failure();
                repeatRun = null;
            }
        }
        return false;
    }

    // --- echo ---

    /**
     * Call and response: from the step's start, listens to events with the "match" fields whose
     * "key" field has a value in "map"; once something was heard and nothing more for "quiet"
     * seconds, runs the mapped step of each value heard, in order, "every" seconds apart. Done
     * after the answer, or when nothing was heard within "timeout" seconds.
     */
    private boolean echo(Map<String, Object> step, long frame, double elapsed) {
        Map<String, Object> spec = Json.asMap(step.get("echo"));
        Map<String, Object> match = spec == null ? null : Json.asMap(spec.get("match"));
        Map<String, Object> map = spec == null ? null : Json.asMap(spec.get("map"));
        String key = spec == null ? null : Json.str(spec, "key", null);
        if (match == null || map == null || key == null) {
            failure = "echo wants {\"match\": {..}, \"key\": field, \"map\": {value: step}}";
            return false;
        }
        if (echoRun != null) {
            echoRun.run(frame);
            if (echoRun.failure() != null) failure = echoRun.failure();
            if (echoRun.done() || failure != null) {
                echoRun = null;
                echoHeard = null;
                return failure == null;
            }
            return false;
        }
        if (echoHeard == null) echoHeard = new ArrayList<>();
        List<Object> values = new ArrayList<>();
        for (Map<String, Object> e : HostLog.eventsFrom(stepEventMark)) {
            boolean all = true;
            for (Map.Entry<String, Object> f : match.entrySet()) {
                Object v = e.get(f.getKey());
                if (v == null || !Json.write(v).equals(Json.write(f.getValue()))) { all = false; break; }
            }
            Object v = e.get(key);
            if (all && v instanceof String && map.containsKey(v)) values.add(v);
        }
        if (values.size() > echoHeard.size()) {
            echoHeard = values;
            echoLastFrame = frame;
        }
        if (echoHeard.isEmpty()) {
            if (elapsed >= Json.num(step, "timeout", 10)) { echoHeard = null; return true; }
            return false;
        }
        if ((frame - echoLastFrame) * HostLog.FRAME < Json.num(step, "quiet", 0.5) - 1e-9) return false;
        List<Map<String, Object>> answer = new ArrayList<>();
        double every = Json.num(step, "every", 0.2);
        for (Object v : echoHeard) {
            Map<String, Object> one = Json.asMap(map.get(v));
            if (one == null) { failure = "echo: the step for " + v + " is not an object"; return false; }
            if (!answer.isEmpty()) answer.add(Json.obj("seconds", every));
            answer.add(one);
        }
        echoRun = new Script(host, answer, depth + 1, memory);
        return false;
    }

    // --- touches ---

    // The library's own time answering this frame's input (touches, keys, taps, host steps and
    // platform answers), less the host's Java inside those calls: it belongs to the frame as much
    // as the render step does.
    private static boolean timedAnswer(java.util.function.BooleanSupplier call) {
        askAims();
        return HostTime.library(call);
    }

    private static void timed(Runnable call) {
        askAims();
        HostTime.library(call);
    }

    /**
     * The library works out what a player reads off a round (the breakout's mark, the chain's
     * bubbles worth a shot...) only when the host asks: before every look of the script at the
     * scene and every input to it, so a frame the script does nothing in asks nothing. The
     * library keeps what follows the frame as the first ask after the frame step found it, and
     * works out anew what a touch changes (eng::HostAim). Not timed: a player's eyes are not
     * the library's frame.
     */
    static void askAims() {
        if (!HostNatives.bound()) return;
        String scene = HostNatives.runningSceneClass();
        if (scene != null && !scene.isEmpty()) HostNatives.hostAim(scene);
    }

    private static void native_(String method) {
        HostLog.event(Json.obj("ev", "native", "method", method));
    }

    private static void touch(String method, int id, double[] at) {
        native_(method);
        if (method.equals("nativeTouchesBegin"))
            timed(() -> EngineRenderer.nativeTouchesBegin(id, (float) at[0], (float) at[1]));
        else
            timed(() -> EngineRenderer.nativeTouchesEnd(id, (float) at[0], (float) at[1]));
    }

    /** [x, y] in frame pixels, else null with failure set. */
    private double[] point(Object v, String what) {
        List<Object> xy = Json.asList(v);
        if (xy == null || xy.size() != 2 || !(xy.get(0) instanceof Number) || !(xy.get(1) instanceof Number)) {
            failure = what + " wants [x, y] in frame pixels";
            return null;
        }
        return new double[] {((Number) xy.get(0)).doubleValue(), ((Number) xy.get(1)).doubleValue()};
    }

    /** A point or an aimed node: [x, y] or {"class"|"name"|"path": .., "pick": .., "near": [x, y]}. */
    private double[] place(Object v, String what) {
        Map<String, Object> m = Json.asMap(v);
        return m != null ? aim(m, what) : point(v, what);
    }

    /**
     * The touches of a press, move or release: [x, y] with "id" (default 0), or a list of
     * {"id": N, "at": [x, y] or an aimed node}.
     */
    private List<Object[]> touches(Map<String, Object> step, String kind) {
        Object v = step.get(kind);
        List<Object[]> out = new ArrayList<>();
        List<Object> list = Json.asList(v);
        if (list != null && !list.isEmpty() && list.get(0) instanceof Map) {
            for (Object o : list) {
                Map<String, Object> t = Json.asMap(o);
                if (t == null) { failure = kind + " wants a list of {\"id\", \"at\"}"; return null; }
                double[] at = place(t.get("at"), kind);
                if (at == null) return null;
                out.add(new Object[] {(int) Json.num(t, "id", 0), at});
            }
            return out;
        }
        double[] at = place(v, kind);
        if (at == null) return null;
        out.add(new Object[] {(int) Json.num(step, "id", 0), at});
        return out;
    }

    /**
     * {"drag": {"from": A, "to": B}, "seconds": S, "id": N}: pressed at A in the step's first
     * frame, one move a frame along the line, released at B in the last. Both ends are found
     * when the drag begins; with "optional" a drag whose ends are not there is skipped.
     */
    private boolean drag(Map<String, Object> step, long elapsedFrames) {
        int id = (int) Json.num(step, "id", 0);
        long frames = Math.max(1, Math.round(Json.num(step, "seconds", 0.5) / HostLog.FRAME));
        if (elapsedFrames == 0) dragStart = -1;
        if (dragStart < 0) {
            Map<String, Object> d = Json.asMap(step.get("drag"));
            if (d == null) { failure = "drag wants {\"from\": .., \"to\": ..}"; return false; }
            dragFrom = place(d.get("from"), "drag from");
            if (dragFrom == null && takePending()) return false;
            if (dragFrom == null) return Json.bool(step, "optional", false) && clearFailure();
            dragTo = place(d.get("to"), "drag to");
            if (dragTo == null && takePending()) return false;
            if (dragTo == null) return Json.bool(step, "optional", false) && clearFailure();
            touch("nativeTouchesBegin", id, dragFrom);
            dragStart = elapsedFrames;
            return false;
        }
        elapsedFrames -= dragStart;
        double f = Math.min(1.0, (double) elapsedFrames / frames);
        float x = (float) (dragFrom[0] + (dragTo[0] - dragFrom[0]) * f);
        float y = (float) (dragFrom[1] + (dragTo[1] - dragFrom[1]) * f);
        native_("nativeTouchesMove");
        timed(() -> EngineRenderer.nativeTouchesMove(new int[] {id}, new float[] {x}, new float[] {y}));
        if (elapsedFrames < frames) return false;
        touch("nativeTouchesEnd", id, dragTo);
        return true;
    }

    /**
     * The live nodes of an aimed node's "class", "name", "path" or "frame"; none without one.
     * Each node's "x" and "y" are where it is aimed at: the centre of what it draws, or of its
     * content box with "centre": "box"; only nodes whose aimed point is inside the window.
     * With "inside": [x0, y0, x1, y1] (frame pixels, edges included) only those whose centre is
     * in that box: a player who waits for a ball to reach the bat; with "around" only those in
     * a box about another node. With "joinable" only the
     * tiles of a connect board that a line can join to their pair (see joinable).
     */
    private List<Map<String, Object>> liveNodes(Map<String, Object> spec) {
        String by = aimBy(spec);
        if (by == null) return new ArrayList<>();
        List<Map<String, Object>> live = liveTargets(by, Json.str(spec, by, ""));
        // A node is aimed at the centre of what it draws; "centre": "box" takes its content
        // box's centre instead, for a script that means the box. A player touches only what is
        // inside the window: a picture whose centre is still past the edge is not there yet.
        String centre = Json.str(spec, "centre", "drawn");
        if (centre.equals("box")) {
            for (Map<String, Object> n : live) {
                n.put("x", n.get("boxX"));
                n.put("y", n.get("boxY"));
            }
            live.removeIf(n -> !inWindow(Json.num(n, "x", -1), Json.num(n, "y", -1)));
        } else {
            live.removeIf(n -> !Json.bool(n, "inFrame", false));
        }
        // "still": only nodes that stood where they are a frame ago (a stone that has landed, not
        // one still falling); the first look at an aim has nothing to go by and waits a frame.
        if (Json.bool(spec, "still", false)) {
            List<double[]> before = sighting(by + ":" + Json.str(spec, by, "") + ":" + centre, live);
            if (before == null) {
                stillPending = true;
                live.clear();
            } else {
                live.removeIf(n -> {
                    for (double[] p : before)
                        if (Math.abs(p[0] - Json.num(n, "x", 0)) < 0.5 && Math.abs(p[1] - Json.num(n, "y", 0)) < 0.5) return false;
                    return true;
                });
            }
        }
        // "named": N keeps the nodes of that name: a card's picture by its frame that is still to take.
        String named = Json.str(spec, "named", null);
        if (named != null) live.removeIf(n -> !named.equals(Json.str(n, "name", "")));
        List<Object> box = Json.asList(spec.get("inside"));
        if (box != null && box.size() == 4) {
            double[] b = new double[4];
            for (int i = 0; i < 4; i++) b[i] = box.get(i) instanceof Number ? ((Number) box.get(i)).doubleValue() : 0;
            live.removeIf(n -> {
                double x = Json.num(n, "x", 0), y = Json.num(n, "y", 0);
                return x < b[0] || x > b[2] || y < b[1] || y > b[3];
            });
        }
        // "around": {"aim": A, "box": [dx0, dy0, dx1, dy1]} keeps the nodes whose centre is in
        // that box about the first live node of A: what is within reach of the player's piece.
        Map<String, Object> around = Json.asMap(spec.get("around"));
        if (around != null) {
            Map<String, Object> anchorSpec = Json.asMap(around.get("aim"));
            List<Object> reach = Json.asList(around.get("box"));
            List<Map<String, Object>> anchor = anchorSpec == null ? new ArrayList<>() : liveNodes(anchorSpec);
            if (anchor.isEmpty() || reach == null || reach.size() != 4) {
                live.clear();
            } else {
                double ax = Json.num(anchor.get(0), "x", 0), ay = Json.num(anchor.get(0), "y", 0);
                double[] r = new double[4];
                for (int i = 0; i < 4; i++) r[i] = reach.get(i) instanceof Number ? ((Number) reach.get(i)).doubleValue() : 0;
                live.removeIf(n -> {
                    double x = Json.num(n, "x", 0) - ax, y = Json.num(n, "y", 0) - ay;
                    return x < r[0] || x > r[2] || y < r[1] || y > r[3];
                });
            }
        }
        Map<String, Object> join = Json.asMap(spec.get("joinable"));
        if (join != null) live = joinable(live, join, "last".equals(spec.get("near")));
        return live;
    }

    /** Where an aim's nodes stood in the frame before this one and in this one. */
    private static final class Sighting {
        long frame = -2;
        List<double[]> now = new ArrayList<>(), before;
    }

    /**
     * Notes where the nodes of an aim stand in this frame and answers where they stood in the
     * frame before; null when the aim was not looked at then.
     */
    private static List<double[]> sighting(String key, List<Map<String, Object>> live) {
        Sighting s = sightings.computeIfAbsent(key, k -> new Sighting());
        if (s.frame != currentFrame) {
            s.before = s.frame == currentFrame - 1 ? s.now : null;
            s.now = new ArrayList<>();
            for (Map<String, Object> n : live) s.now.add(new double[] {Json.num(n, "x", 0), Json.num(n, "y", 0)});
            s.frame = currentFrame;
        }
        return s.before;
    }

    /** True (and cleared, with no failure) when an aim only waits for a second look. */
    private boolean takePending() {
        if (!stillPending) return false;
        stillPending = false;
        failure = null;
        return true;
    }

    // --- pairs that a line can join ---

    /**
     * The nodes of a two-tile connect board that a line can join to a tile of the same name: the
     * line runs from cell to cell through free cells of the board's grid, turning at most
     * "turns" times (default 2). The board is what the "board" aim finds (default the nodes
     * themselves): each of its nodes stands on a cell, filling it when it draws something, the
     * grid is read off their boxes, and the line stays inside the cells they span. With "near": "last" only the nodes that a line joins
     * to the tile the last aim went to (the second tile of a pair). None when the board cannot be
     * read as a grid.
     */
    private List<Map<String, Object>> joinable(List<Map<String, Object>> live, Map<String, Object> join, boolean toLast) {
        List<Map<String, Object>> out = new ArrayList<>();
        if (live.isEmpty() || (toLast && lastAimBox == null)) return out;
        // The cells are read off the content boxes, which stand alike on every cell of one kind of
        // node, drawn or not: an empty cell draws nothing and is still a cell of the board.
        Map<String, Object> boardSpec = Json.asMap(join.get("board"));
        List<Map<String, Object>> board = new ArrayList<>();
        if (boardSpec != null && aimBy(boardSpec) != null) {
            String by = aimBy(boardSpec);
            board = liveTargets(by, Json.str(boardSpec, by, ""));
            board.removeIf(n -> !inWindow(Json.num(n, "boxX", -1), Json.num(n, "boxY", -1)));
        } else {
            board.addAll(live);
        }
        List<double[]> points = new ArrayList<>();
        for (Map<String, Object> n : board) points.add(boxOf(n));
        for (Map<String, Object> n : live) points.add(boxOf(n));
        if (toLast) points.add(lastAimBox);
        Grid grid = Grid.read(points);
        if (grid == null) return out;
        boolean[][] full = new boolean[grid.columns][grid.rows];
        for (Map<String, Object> n : board) {
            if (!Json.bool(n, "drawn", false)) continue;
            int[] c = grid.cell(boxOf(n));
            full[c[0]][c[1]] = true;
        }
        for (Map<String, Object> n : live) {
            int[] c = grid.cell(boxOf(n));
            full[c[0]][c[1]] = true;
        }
        int turns = (int) Json.num(join, "turns", 2);
        for (Map<String, Object> n : live) {
            int[] at = grid.cell(boxOf(n));
            String name = Json.str(n, "name", "");
            if (toLast) {
                int[] from = grid.cell(lastAimBox);
                boolean same = from[0] == at[0] && from[1] == at[1];
                if (!same && name.equals(lastAimName) && grid.joins(full, from, at, turns)) out.add(n);
                continue;
            }
            for (Map<String, Object> m : live) {
                int[] to = grid.cell(boxOf(m));
                if (m == n || (to[0] == at[0] && to[1] == at[1]) || !name.equals(Json.str(m, "name", ""))) continue;
                if (grid.joins(full, at, to, turns)) {
                    out.add(n);
                    break;
                }
            }
        }
        return out;
    }

    private static double[] boxOf(Map<String, Object> n) {
        return new double[] {Json.num(n, "boxX", 0), Json.num(n, "boxY", 0)};
    }

    /** The cells of a board read off the centres of what stands on it, in frame pixels. */
    static final class Grid {
        final double x0, y0, pitchX, pitchY;
        final int columns, rows;

        private Grid(double x0, double pitchX, int columns, double y0, double pitchY, int rows) {
            this.x0 = x0;
            this.pitchX = pitchX;
            this.columns = columns;
            this.y0 = y0;
            this.pitchY = pitchY;
            this.rows = rows;
        }

        /** The grid the points stand on; null when they do not line up on one. */
        static Grid read(List<double[]> points) {
            double[] xs = new double[points.size()], ys = new double[points.size()];
            for (int i = 0; i < xs.length; i++) {
                xs[i] = points.get(i)[0];
                ys[i] = points.get(i)[1];
            }
            double[] ax = axis(xs), ay = axis(ys);
            if (ax == null || ay == null) return null;
            return new Grid(ax[0], ax[1], (int) ax[2], ay[0], ay[1], (int) ay[2]);
        }

        /**
         * {first, pitch, count} of one axis: the smallest gap between distinct values, or a
         * whole part of it, that every value sits on (within a tenth of a cell). An empty line
         * of cells between two full ones makes the pitch look twice as long; a line found on
         * that coarser grid is still a line on the board.
         */
        private static double[] axis(double[] values) {
            double[] v = values.clone();
            java.util.Arrays.sort(v);
            double first = v[0], last = v[v.length - 1];
            double gap = Double.MAX_VALUE;
            for (int i = 1; i < v.length; i++)
                if (v[i] - v[i - 1] > 2) gap = Math.min(gap, v[i] - v[i - 1]);
            if (gap == Double.MAX_VALUE) return new double[] {first, 1, 1};
            for (int part = 1; part <= 4; part++) {
                double pitch = gap / part;
                boolean fits = true;
                for (double x : v) {
                    double k = (x - first) / pitch;
                    if (Math.abs(k - Math.rint(k)) * pitch > Math.max(2, pitch / 10)) { fits = false; break; }
                }
                if (fits) return new double[] {first, pitch, Math.rint((last - first) / pitch) + 1};
            }
            return null;
        }

        int[] cell(double[] at) {
            int c = (int) Math.rint((at[0] - x0) / pitchX), r = (int) Math.rint((at[1] - y0) / pitchY);
            return new int[] {Math.max(0, Math.min(columns - 1, c)), Math.max(0, Math.min(rows - 1, r))};
        }

        /**
         * Whether a line of straight runs through free cells joins the two cells with at most
         * that many turns; the cells themselves are the pair's and do not block.
         */
        boolean joins(boolean[][] full, int[] from, int[] to, int turns) {
            final int[][] dirs = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            // The fewest turns that reach each cell heading each way; breadth first by turns.
            int[][][] best = new int[columns][rows][4];
            for (int[][] col : best)
                for (int[] cell : col) java.util.Arrays.fill(cell, Integer.MAX_VALUE);
            java.util.ArrayDeque<int[]> queue = new java.util.ArrayDeque<>();
            for (int d = 0; d < 4; d++) queue.add(new int[] {from[0], from[1], d, 0});
            while (!queue.isEmpty()) {
                int[] s = queue.poll();
                int x = s[0] + dirs[s[2]][0], y = s[1] + dirs[s[2]][1];
                // One straight run from this cell; every cell on it may turn next.
                while (x >= 0 && x < columns && y >= 0 && y < rows) {
                    if (x == to[0] && y == to[1]) return true;
                    if (full[x][y] || best[x][y][s[2]] <= s[3]) break;
                    best[x][y][s[2]] = s[3];
                    if (s[3] < turns)
                        for (int d = 0; d < 4; d++)
                            if (d != s[2]) queue.add(new int[] {x, y, d, s[3] + 1});
                    x += dirs[s[2]][0];
                    y += dirs[s[2]][1];
                }
            }
            return false;
        }
    }

    /**
     * The centre of a node found by "class", "name", "path" or "frame" (a sprite showing that
     * sprite frame) among the live ones (running, and
     * visible with all ancestors): "pick" "nearest" (to "near", default the frame's centre),
     * "first" (in tree order) or "random" (the host's seeded generator). With "sameTextAs" only
     * the nodes that read the text another node shows are taken (see readText). Null, with
     * failure set, when none is live.
     */
    private double[] aim(Map<String, Object> spec, String what) {
        if (spec.containsKey("remembered")) {
            String name = Json.str(spec, "remembered", "");
            List<double[]> list = memory.get(name);
            if (list == null || list.isEmpty()) {
                failure = what + ": nothing remembered as \"" + name + "\"";
                return null;
            }
            double[] at = list.remove(0);
            HostLog.event(Json.obj("ev", "aim", "by", "remembered", "key", name, "x", at[0], "y", at[1]));
            return at;
        }
        String by = aimBy(spec);
        if (by == null) { failure = what + " wants a point or {\"class\"|\"name\"|\"path\"|\"frame\": ..}"; return null; }
        String key = Json.str(spec, by, "");
        String centre = Json.str(spec, "centre", "drawn");
        if (!centre.equals("drawn") && !centre.equals("box")) {
            failure = what + ": centre is \"drawn\" or \"box\", not \"" + centre + "\"";
            return null;
        }
        List<Map<String, Object>> live = liveNodes(spec);
        if (live.isEmpty()) {
            failure = what + ": no live visible node of " + by + " \"" + key + "\"";
            return null;
        }
        Map<String, Object> same = Json.asMap(spec.get("sameTextAs"));
        if (same != null) {
            String text = readText(same, what + " sameTextAs");
            if (text == null) return null;
            live.removeIf(n -> !text.equals(Json.str(n, "text", null)));
            if (live.isEmpty()) {
                failure = what + ": no live visible node of " + by + " \"" + key + "\" reads \"" + text + "\"";
                return null;
            }
        }
        String pick = Json.str(spec, "pick", "nearest");
        Map<String, Object> chosen;
        switch (pick) {
        case "first":
            chosen = live.get(0);
            break;
        case "last":
            chosen = live.get(live.size() - 1);
            break;
        case "random":
            chosen = live.get(host.picks().nextInt(live.size()));
            break;
        case "nearest": {
            double[] near;
            if ("last".equals(spec.get("near"))) {
                // The nearest other node to where the last aim touched: the second tile of a pair.
                if (lastAim == null) {
                    failure = what + ": near \"last\" before any aim";
                    return null;
                }
                near = lastAim;
                live.removeIf(n -> Math.abs(Json.num(n, "x", 0) - lastAim[0]) < 1 && Math.abs(Json.num(n, "y", 0) - lastAim[1]) < 1);
                if (live.isEmpty()) {
                    failure = what + ": no other live visible node of " + by + " \"" + key + "\"";
                    return null;
                }
            } else {
                near = spec.containsKey("near") ? point(spec.get("near"), what + " near")
                                                : new double[] {host.width() / 2.0, host.height() / 2.0};
            }
            if (near == null) return null;
            // "within": R keeps only what is that near (frame pixels): the stone beside the first.
            if (spec.containsKey("within")) {
                double r = Json.num(spec, "within", 0);
                double[] from = near;
                live.removeIf(n -> Math.hypot(Json.num(n, "x", 0) - from[0], Json.num(n, "y", 0) - from[1]) > r);
                if (live.isEmpty()) {
                    failure = what + ": no live visible node of " + by + " \"" + key + "\" within " + Json.write(r);
                    return null;
                }
            }
            chosen = null;
            double best = Double.MAX_VALUE;
            for (Map<String, Object> n : live) {
                double dx = Json.num(n, "x", 0) - near[0], dy = Json.num(n, "y", 0) - near[1];
                double d = dx * dx + dy * dy;
                if (d < best) { best = d; chosen = n; }
            }
            break;
        }
        default:
            failure = what + ": pick is \"nearest\", \"first\", \"last\" or \"random\", not \"" + pick + "\"";
            return null;
        }
        // "offset": [dx, dy] (frame pixels) aims beside the node: a bat that meets the ball off
        // its middle sends it at an angle.
        double[] at = {Json.num(chosen, "x", 0), Json.num(chosen, "y", 0)};
        if (spec.containsKey("offset")) {
            double[] shift = point(spec.get("offset"), what + " offset");
            if (shift == null) return null;
            at[0] += shift[0];
            at[1] += shift[1];
        }
        // "spread": [sx, sy] misses the point by up to that much either way, drawn from the host's
        // seeded generator: a hand that does not meet the ball the same way twice.
        if (spec.containsKey("spread")) {
            double[] spread = point(spec.get("spread"), what + " spread");
            if (spread == null) return null;
            at[0] += (host.picks().nextDouble() * 2 - 1) * spread[0];
            at[1] += (host.picks().nextDouble() * 2 - 1) * spread[1];
        }
        // A finger touches the screen only: an offset or spread past the window's edge stops there.
        at[0] = Math.max(0, Math.min(host.width(), at[0]));
        at[1] = Math.max(0, Math.min(host.height(), at[1]));
        HostLog.event(Json.obj("ev", "aim", "by", by, "key", key, "pick", pick, "live", (long) live.size(),
                               "x", at[0], "y", at[1], "name", chosen.get("name"), "tag", chosen.get("tag")));
        lastAim = new double[] {Json.num(chosen, "x", 0), Json.num(chosen, "y", 0)};
        lastAimName = Json.str(chosen, "name", "");
        lastAimBox = boxOf(chosen);
        return at;
    }

    /** Whether a point in frame pixels is inside the window. */
    private boolean inWindow(double x, double y) {
        return x >= 0 && x <= host.width() && y >= 0 && y <= host.height();
    }

    private static String aimBy(Map<String, Object> spec) {
        return spec.containsKey("class") ? "class" : spec.containsKey("name") ? "name" : spec.containsKey("path") ? "path"
             : spec.containsKey("frame") ? "frame" : null;
    }

    /**
     * The live nodes (running, visible with all ancestors, and not covered: the game keeps
     * touches from the round under an open offer to buy) found by "class", "name", "path" or
     * "frame": a player does not reach through the offer for the board.
     */
    private static List<Map<String, Object>> liveTargets(String by, String key) {
        List<Map<String, Object>> live = new ArrayList<>();
        askAims();
        List<Object> all = Json.asList(Json.parse(HostNatives.nodeTargets(by, key)));
        if (all != null)
            for (Object o : all) {
                Map<String, Object> n = Json.asMap(o);
                if (n != null && Json.bool(n, "live", false) && !Json.bool(n, "covered", false)) live.add(n);
            }
        return live;
    }

    /**
     * What a player reads on a node: the text of the live node found by the spec among those
     * that show one ("pick" "first", the default, or "last" in tree order). Null, with failure
     * set, when no live node shows a text.
     */
    private String readText(Map<String, Object> spec, String what) {
        String by = aimBy(spec);
        if (by == null) { failure = what + " wants {\"class\"|\"name\"|\"path\"|\"frame\": ..}"; return null; }
        String key = Json.str(spec, by, "");
        List<Map<String, Object>> shown = liveTargets(by, key);
        shown.removeIf(n -> Json.str(n, "text", "").isEmpty());
        if (shown.isEmpty()) {
            failure = what + ": no live visible node of " + by + " \"" + key + "\" shows a text";
            return null;
        }
        String pick = Json.str(spec, "pick", "first");
        return Json.str(pick.equals("last") ? shown.get(shown.size() - 1) : shown.get(0), "text", "");
    }
}
