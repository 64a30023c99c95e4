package com.quill.host;


import java.util.HashSet;
import java.util.Set;

/**
 * Texts that draw blank: ten times a second (every sixth frame) the host asks the library for the
 * running scene's bitmap-font labels a player would see with a character their font lacks (a
 * device draws nothing for it) and logs each place once a session
 * ({"ev":"glyphless","scene":class,"path":name path}), so a summary counts them beside the
 * sprites without a picture. Asked outside the library's timed part of the frame, as those are.
 */
final class GlyphlessLabels {
    static final int EVERY = FramelessSprites.EVERY;
    private final Set<String> seen = new HashSet<>();

    void check(long frame) {
        if (frame % EVERY != 0) return;
        String lines = HostNatives.glyphlessLabels();
        if (lines == null || lines.isEmpty()) return;
        String scene = null;
        for (String path : lines.split("\n")) {
            if (path.isEmpty() || !seen.add(path)) continue;
            if (scene == null) scene = HostNatives.runningSceneClass();
            HostLog.event(Json.obj("ev", "glyphless", "scene", scene, "path", path));
        }
    }
}
