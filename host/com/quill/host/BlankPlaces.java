package com.quill.host;

import java.util.HashSet;
import java.util.Set;
import java.util.function.Supplier;

/**
 * What a player would see draw nothing, asked of the library ten times a second (every sixth
 * frame) and logged each place once a session ({"ev":EVENT,"scene":class,"path":name path}), so a
 * summary counts them beside what the resources lack: the sprites without a picture ("frameless")
 * and the bitmap-font labels with a character their font lacks ("glyphless"). The questions are
 * the host's, outside the library's timed part of the frame; each walks the scene's shown nodes,
 * which on every frame would cost a lobby session a third more time.
 */
final class BlankPlaces {
    static final int EVERY = 6;
    private final String event;
    private final Supplier<String> ask;
    private final Set<String> seen = new HashSet<>();

    private BlankPlaces(String event, Supplier<String> ask) {
        this.event = event;
        this.ask = ask;
    }

    static BlankPlaces framelessSprites() { return new BlankPlaces("frameless", HostNatives::framelessSprites); }

    static BlankPlaces glyphlessLabels() { return new BlankPlaces("glyphless", HostNatives::glyphlessLabels); }

    void check(long frame) {
        if (frame % EVERY != 0) return;
        String lines = ask.get();
        if (lines == null || lines.isEmpty()) return;
        String scene = null;
        for (String path : lines.split("\n")) {
            if (path.isEmpty() || !seen.add(path)) continue;
            if (scene == null) scene = HostNatives.runningSceneClass();
            HostLog.event(Json.obj("ev", event, "scene", scene, "path", path));
        }
    }
}
