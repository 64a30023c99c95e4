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
import java.util.Random;

/**
 * The headless host: loads the game library, hands it the start-up data as the app does,
 * initialises the renderer and steps frames with a fixed frame time of 1/60 s for a number
 * of virtual seconds, running a script of player input and writing the session log.
 *
 * Exit status: 0 done, 1 bad usage or unreadable files, 2 the script failed (a wait timed
 * out or a tap found nothing), 3 the time ran out before the script ended.
 */
public final class Main implements Script.Host {
    private String storage = "build/host-storage";
    private String storeFile;
    private String scenarioFile;
    private String scriptFile;
    private String logFile;
    private String framesFile;
    private String libPath;
    private String serverUrl;
    private int width = 480, height = 800;
    private double seconds = 10;
    private boolean dump;
    private boolean noStorage;
    private boolean phone;
    private String resources;
    private String englishTextsFile;
    private int netWaitMs = 10000;

    private Long seed;
    private DeviceClock clock;
    private Script script;
    private boolean background;
    // The host's own picks (a random aimed tap) follow the seed in force, so a pinned run replays.
    private Random picks = new Random();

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
                           + "            [--log FILE] [--frames FILE] [--server URL] [--net-wait MS] [--seed N] [--store FILE] [--dump]\n"
                           + "            [--english-texts FILE] [--phone]");
    }

    private void parse(String[] args) {
        for (int i = 0; i < args.length; i++) {
            String a = args[i];
            if (a.equals("--dump")) { dump = true; continue; }
            if (a.equals("--no-storage")) { noStorage = true; continue; }
            if (a.equals("--phone")) { phone = true; continue; }
            if (i + 1 >= args.length) { usage(); throw new IllegalArgumentException("missing value for " + a); }
            String v = args[++i];
            switch (a) {
            case "--storage": storage = v; break;
            case "--store": storeFile = v; break;
            case "--scenario": scenarioFile = v; break;
            case "--script": scriptFile = v; break;
            case "--log": logFile = v; break;
            case "--frames": framesFile = v; break;
            case "--lib": libPath = v; break;
            case "--server": serverUrl = v; break;
            case "--resources": resources = v; break;
            case "--english-texts": englishTextsFile = v; break;
            case "--seconds": seconds = Double.parseDouble(v); break;
            case "--net-wait": netWaitMs = Integer.parseInt(v); break;
            case "--seed": seed = Long.parseLong(v); break;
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
        // The phone's library has only the app's entry points: nothing of the host build's is
        // called (a seed, the device clock, the network's model, the looks at the scene).
        if (phone) {
            if (seed != null) throw new IllegalArgumentException("--seed needs the host build's library, not --phone");
            if (dump) throw new IllegalArgumentException("--dump needs the host build's library, not --phone");
            if (englishTextsFile != null)
                throw new IllegalArgumentException("--english-texts needs the host build's library, not --phone");
            HostNatives.unbind();
        }
        HostLog.open(logFile);
        Map<String, Object> scenario = scenarioFile == null ? Json.obj() : Json.asMap(readJson(scenarioFile));
        if (scenario == null) throw new IllegalArgumentException("the scenario is not a JSON object");
        if (serverUrl != null) Scenario.setServerUrl(serverUrl);
        Scenario.load(scenario);
        script = new Script(this, scriptFile == null ? new ArrayList<>() : Script.steps(readJson(scriptFile), "the script"), 0);

        String storagePath = null;
        if (!noStorage) {
            File root = new File(storage).getAbsoluteFile();
            if (!root.isDirectory() && !root.mkdirs()) throw new IOException("cannot create " + root);
            storagePath = root.getPath() + File.separator;
            // The store keeps its book beside the app's files, not among them.
            if (storeFile == null) storeFile = root.getPath() + ".store.json";
        }
        Store.open(storeFile == null ? null : new File(storeFile));
        String[] resourceFolders = resourceFolders();

        if (libPath != null) System.load(new File(libPath).getAbsolutePath());
        else System.loadLibrary(phone ? "game" : "game_host");
        HostLog.event(Json.obj("ev", "host", "size", width + "x" + height, "seconds", seconds));
        // Pinned before the launch, so the library's first numbers already follow it. Unpinned,
        // the library seeds as it always does (from the device clock).
        if (seed != null) pinSeed(seed);
        else HostLog.event(Json.obj("ev", "seed", "seed", null, "pinned", false));
        // The device clock follows virtual time from before the launch on, so what the library
        // reads at start-up (and seeds from, unpinned) is already the run's own date.
        clock = DeviceClock.forRun(scenario.get("date"), seed != null);
        if (!phone) clock.apply(0);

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
        Scenario.redeliverPurchases();

        long frames = Math.round(seconds / HostLog.FRAME);
        long frame = 0;
        // The frame times go beside the session log unless named: a seed does not replay them,
        // so they stay out of the log that a seeded run writes again.
        if (framesFile == null && logFile != null)
            framesFile = new File(new File(logFile).getAbsoluteFile().getParentFile(), "frames.log").getPath();
        FrameTimes times = new FrameTimes(framesFile);
        BlankPlaces blank = new BlankPlaces();
        EnglishTexts englishTexts = EnglishTexts.start(englishTextsFile, Scenario.language(), scenario);
        HostTime.setFrameThread(Thread.currentThread());
        HostTime.dropFrame();
        ThreadCounters counters = new ThreadCounters();
        // With the phone's library the frames race the network, so virtual time says nothing of
        // how long the walk takes: the run ends with its script (--seconds is then a bound).
        while (frame < frames && script.failure() == null && !HostLog.ended() && !(phone && script.done())) {
            HostLog.setFrame(frame);
            if (!phone) clock.apply(frame);
            int mark = HostLog.eventCount();
            // Transfers take no virtual time: what the last frame sent is answered before this one
            // runs, its input included (bounded in wall time; --net-wait 0 lets frames race the
            // network). A request sent from this frame's input is answered in the next frame, as
            // one sent from its step: no frame both sends a request and handles its reply.
            // The phone's library cannot hold a frame for the network: its frames race it.
            if (!background && netWaitMs > 0 && !phone) HostNatives.waitForNetwork(netWaitMs);
            long[] countedBefore = counters.now();
            script.run(frame);
            if (script.failure() != null) break;
            if (!background) {
                // The library's part of the frame is timed: the platform answers due now, its
                // step, and its answers to the script's input (Script times those). The script's
                // own work, the network wait and the host's Java inside the library's calls are
                // the host's.
                HostTime.library(Scenario::tick);
                HostTime.library(() -> EngineRenderer.nativeRender((float) HostLog.FRAME));
                long[] spent = HostTime.takeFrame();
                long[] counted = ThreadCounters.since(countedBefore, counters.now());
                times.frame(HostLog.time(), spent[0], spent[1], counted, HostLog.eventsFrom(mark));
                if (!phone) blank.check(frame);
                if (englishTexts != null) englishTexts.check(frame);
            } else {
                // No frame is drawn in the background: what ran there belongs to no frame.
                HostTime.dropFrame();
            }
            frame++;
        }
        HostLog.setFrame(frame);
        times.end();
        HostLog.event(Json.obj("ev", "frames", "count", frame));
        int rc = 0;
        if (script.failure() != null) {
            HostLog.event(Json.obj("ev", "script", "error", script.failure(), "step", (long) script.index()));
            System.err.println("host: script step " + script.index() + " failed: " + script.failure());
            rc = 2;
        } else if (!script.done() && !HostLog.ended()) {
            HostLog.event(Json.obj("ev", "script", "error", "time ran out", "step", (long) script.index()));
            rc = 3;
        }
        if (dump) {
            Script.askAims();
            String text = HostNatives.dumpScene();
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

    // --- what the script needs of the host ---

    @Override public int width() { return width; }
    @Override public int height() { return height; }
    @Override public boolean background() { return background; }
    @Override public void setBackground(boolean b) { background = b; }
    @Override public Random picks() { return picks; }
    @Override public long clockMillis() { return clock.millisAt(HostLog.frame()); }
    @Override
    public void clockForward(long millis) {
        clock.forward(millis, HostLog.frame());
        // The local server's clock goes along, so the two agree on what has run out.
        ServerClock.follow(millis / 1000, clock.millisAt(HostLog.frame()) / 1000);
    }

    @Override
    public void pinSeed(long seed) {
        HostNatives.pinSeed(seed);
        picks = new Random(seed);
        HostLog.event(Json.obj("ev", "seed", "seed", seed, "pinned", true));
    }
}
