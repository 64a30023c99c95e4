package com.quill.host;

import java.util.HashSet;
import java.util.Set;

/**
 * What a player would see draw nothing, asked of the library ten times a second (every sixth
 * frame) in one walk of the running scene, and logged each place once a session
 * ({"ev":KIND,"scene":class,"path":name path}), so a summary counts them beside what the resources
 * lack: the sprites without a picture ("frameless") and the bitmap-font labels with a character
 * their font lacks ("glyphless"). The question is the host's, outside the library's timed part of
 * the frame; it walks the scene's shown nodes, which on every frame would cost a lobby session a
 * third more time.
 */
final class BlankPlaces {
    static final int EVERY = 6;
    private final Set<String> seen = new HashSet<>();

    void check(long frame) {
        if (frame % EVERY != 0) return;
        String lines = HostNatives.blankPlaces();
        if (lines == null || lines.isEmpty()) return;
        String scene = null;
        for (String line : lines.split("\n")) {
            int tab = line.indexOf('\t');
            if (tab <= 0 || !seen.add(line)) continue;
            if (scene == null) scene = HostNatives.runningSceneClass();
            HostLog.event(Json.obj("ev", line.substring(0, tab), "scene", scene, "path", line.substring(tab + 1)));
        }
    }
}
