package com.quill.host;

import com.quill.engine.EngineRenderer;
import com.quill.kakao.Natives;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;

/**
 * The headless host: loads the game library, hands it the start-up data as the app does,
 * initialises the renderer and steps frames with a fixed frame time of 1/60 s for a number
 * of virtual seconds, running a script of player input and writing the session log.
 *
 * Exit status: 0 done, 1 bad usage or unreadable files, 2 the script failed (a wait timed
 * out or a tap found nothing), 3 the time ran out before the script ended.
 */
public final class Main {
    private String storage = "build/host-storage";
    private String scenarioFile;
    private String scriptFile;
    private String logFile;
    private String libPath;
    private String serverUrl;
    private int width = 480, height = 800;
    private double seconds = 10;
    private boolean dump;
    private boolean noStorage;
    private String resources;

    private final List<Map<String, Object>> steps = new ArrayList<>();
    private int stepIndex;
    private long stepStartFrame = -1;
    private int stepEventMark;
    private boolean background;
    private String failure;

    public static void main(String[] args) {
        Main m = new Main();
        int rc;
        try {
            rc = m.run(args);
        } catch (IllegalArgumentException | IOException e) {
            System.err.println("host: " + e.getMessage());
            rc = 1;
        }
        HostLog.close();
        System.out.flush();
        System.exit(rc);
    }

    private static void usage() {
        System.err.println("usage: Main [--lib PATH] [--storage DIR | --no-storage] [--resources DIR:DIR...]\n"
                           + "            [--scenario FILE] [--script FILE] [--size WxH] [--seconds S]\n"
                           + "            [--log FILE] [--server URL] [--dump]");
    }

    private void parse(String[] args) {
        for (int i = 0; i < args.length; i++) {
            String a = args[i];
            if (a.equals("--dump")) { dump = true; continue; }
            if (a.equals("--no-storage")) { noStorage = true; continue; }
            if (i + 1 >= args.length) { usage(); throw new IllegalArgumentException("missing value for " + a); }
            String v = args[++i];
            switch (a) {
            case "--storage": storage = v; break;
            case "--scenario": scenarioFile = v; break;
            case "--script": scriptFile = v; break;
            case "--log": logFile = v; break;
            case "--lib": libPath = v; break;
            case "--server": serverUrl = v; break;
            case "--resources": resources = v; break;
            case "--seconds": seconds = Double.parseDouble(v); break;
            case "--size": {
                String[] wh = v.toLowerCase().split("x");
                if (wh.length != 2) throw new IllegalArgumentException("--size wants WxH");
                width = Integer.parseInt(wh[0]);
                height = Integer.parseInt(wh[1]);
                break;
            }
            default: usage(); throw new IllegalArgumentException("unknown option " + a);
            }
        }
    }

    private static Object readJson(String path) throws IOException {
        return Json.parse(new String(Files.readAllBytes(Paths.get(path)), StandardCharsets.UTF_8));
    }

    private int run(String[] args) throws IOException {
        parse(args);
        HostLog.open(logFile);
        Map<String, Object> scenario = scenarioFile == null ? Json.obj() : Json.asMap(readJson(scenarioFile));
        if (scenario == null) throw new IllegalArgumentException("the scenario is not a JSON object");
        if (serverUrl != null) Scenario.setServerUrl(serverUrl);
        Scenario.load(scenario);
        if (scriptFile != null) {
            List<Object> list = Json.asList(readJson(scriptFile));
            if (list == null) throw new IllegalArgumentException("the script is not a JSON list");
            for (Object o : list) {
                Map<String, Object> step = Json.asMap(o);
                if (step == null) throw new IllegalArgumentException("a script step is not an object");
                steps.add(step);
            }
        }

        String storagePath = null;
        if (!noStorage) {
            File root = new File(storage).getAbsoluteFile();
            if (!root.isDirectory() && !root.mkdirs()) throw new IOException("cannot create " + root);
            storagePath = root.getPath() + File.separator;
        }
        String[] resourceFolders = resourceFolders();

        if (libPath != null) System.load(new File(libPath).getAbsolutePath());
        else System.loadLibrary("game");
        HostLog.event(Json.obj("ev", "host", "size", width + "x" + height, "seconds", seconds));

        native_("nativeSetResourcePaths");
        try {
            EngineRenderer.nativeSetResourcePaths(resourceFolders);
        } catch (UnsatisfiedLinkError e) {
            HostLog.event(Json.obj("ev", "unbound", "method", "nativeSetResourcePaths"));
        }
        native_("onInit");
        try {
            Natives.onInit(storagePath, Scenario.startupError(), 0, 0, Scenario.language());
        } catch (UnsatisfiedLinkError e) {
            HostLog.event(Json.obj("ev", "unbound", "method", "onInit"));
        }
        native_("nativeInit");
        EngineRenderer.nativeInit(width, height);

        long frames = Math.round(seconds / HostLog.FRAME);
        long frame = 0;
        while (frame < frames && failure == null && !HostLog.ended()) {
            HostLog.setFrame(frame);
            runScript(frame);
            if (failure != null) break;
            if (!background) {
                Scenario.tick();
                EngineRenderer.nativeRender((float) HostLog.FRAME);
            }
            frame++;
        }
        HostLog.setFrame(frame);
        HostLog.event(Json.obj("ev", "frames", "count", frame));
        int rc = 0;
        if (failure != null) {
            HostLog.event(Json.obj("ev", "script", "error", failure, "step", (long) stepIndex));
            rc = 2;
        } else if (stepIndex < steps.size() && !HostLog.ended()) {
            HostLog.event(Json.obj("ev", "script", "error", "time ran out", "step", (long) stepIndex));
            rc = 3;
        }
        if (dump) {
            String text = EngineRenderer.nativeDumpScene();
            HostLog.event(Json.obj("ev", "dump", "text", text));
            System.out.println(text);
        }
        return rc;
    }

    /**
     * The packaged resource folders in lookup order: the --resources list, else those of
     * "Resources" (the working folder's) and "resources" beside the library that exist.
     */
    private String[] resourceFolders() {
        List<String> out = new ArrayList<>();
        if (resources != null) {
            for (String d : resources.split(File.pathSeparator))
                if (!d.isEmpty()) out.add(new File(d).getAbsolutePath() + File.separator);
        } else {
            List<File> guesses = new ArrayList<>();
            guesses.add(new File("Resources"));
            if (libPath != null) guesses.add(new File(new File(libPath).getAbsoluteFile().getParentFile(), "resources"));
            for (File d : guesses)
                if (d.isDirectory()) out.add(d.getAbsolutePath() + File.separator);
        }
        HostLog.event(Json.obj("ev", "resources", "folders", new ArrayList<Object>(out)));
        return out.toArray(new String[0]);
    }

    private static void native_(String method) {
        HostLog.event(Json.obj("ev", "native", "method", method));
    }

    // --- the script ---

    /** Runs the steps that can finish in this frame; a waiting step holds the rest back. */
    private void runScript(long frame) {
        while (stepIndex < steps.size() && failure == null) {
            Map<String, Object> step = steps.get(stepIndex);
            if (stepStartFrame < 0) {
                stepStartFrame = frame;
                stepEventMark = HostLog.eventCount();
                // Arguments of delivered answers can carry tokens: the log names the step only.
                Map<String, Object> shown = new java.util.LinkedHashMap<>(step);
                shown.remove("args");
                HostLog.event(Json.obj("ev", "step", "i", (long) stepIndex, "do", shown));
            }
            if (!runStep(step, frame - stepStartFrame)) return;
            stepIndex++;
            stepStartFrame = -1;
        }
    }

    /** True when the step is done; sets failure when it cannot be. */
    private boolean runStep(Map<String, Object> step, long elapsedFrames) {
        double elapsed = elapsedFrames * HostLog.FRAME;
        if (step.containsKey("wait")) {
            double timeout = Json.num(step, "timeout", 10);
            String what = Json.str(step, "wait", "");
            boolean done;
            switch (what) {
            case "scene":
                done = Json.str(step, "class", "").equals(EngineRenderer.nativeRunningSceneClass());
                break;
            case "node":
                done = EngineRenderer.nativeFindNode(Json.str(step, "path", ""));
                break;
            case "java":
                done = seen(Json.obj("ev", "java", "method", Json.str(step, "method", "")));
                break;
            case "event":
                Map<String, Object> match = Json.asMap(step.get("match"));
                if (match == null) { failure = "wait event needs a match object"; return false; }
                done = seen(match);
                break;
            default:
                failure = "unknown wait: " + what;
                return false;
            }
            if (done) return true;
            if (elapsed >= timeout) failure = "timed out waiting for " + Json.write(step);
            return false;
        }
        if (step.containsKey("tap")) {
            String path = Json.str(step, "tap", "");
            native_("nativeTapNode");
            if (!EngineRenderer.nativeTapNode(path) && !Json.bool(step, "optional", false))
                failure = "nothing to tap at " + path;
            return true;
        }
        if (step.containsKey("touch")) {
            List<Object> xy = Json.asList(step.get("touch"));
            if (xy == null || xy.size() != 2) { failure = "touch wants [x, y] in frame pixels"; return false; }
            float x = ((Number) xy.get(0)).floatValue(), y = ((Number) xy.get(1)).floatValue();
            native_("nativeTouchesBegin");
            EngineRenderer.nativeTouchesBegin(0, x, y);
            native_("nativeTouchesEnd");
            EngineRenderer.nativeTouchesEnd(0, x, y);
            return true;
        }
        if (step.containsKey("back")) {
            native_("nativeKeyDown");
            EngineRenderer.nativeKeyDown(4);
            return true;
        }
        if (step.containsKey("background")) {
            if (!background) {
                native_("nativeOnPause");
                EngineRenderer.nativeOnPause();
                background = true;
            }
            return true;
        }
        if (step.containsKey("foreground")) {
            if (background) {
                if (Json.bool(step, "newContext", false)) {
                    native_("nativeInit");
                    EngineRenderer.nativeInit(width, height);
                }
                native_("nativeOnResume");
                EngineRenderer.nativeOnResume();
                background = false;
            }
            return true;
        }
        if (step.containsKey("seconds")) {
            return elapsed >= Json.num(step, "seconds", 0);
        }
        if (step.containsKey("call")) {
            List<Object> a = Json.asList(step.get("args"));
            Scenario.deliver(Json.str(step, "call", ""), a == null ? new ArrayList<>() : a);
            return true;
        }
        if (step.containsKey("dump")) {
            HostLog.event(Json.obj("ev", "dump", "text", EngineRenderer.nativeDumpScene()));
            return true;
        }
        failure = "unknown step " + Json.write(step);
        return false;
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
}
