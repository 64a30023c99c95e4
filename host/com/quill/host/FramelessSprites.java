package com.quill.host;

import java.util.HashSet;
import java.util.Set;

/**
 * Art that draws nothing: ten times a second (every sixth frame) the host asks the library for the
 * running scene's sprites a player would see without a picture and logs each place once a session
 * ({"ev":"frameless","scene":class,"path":name path}), so a summary counts them beside what the
 * resources lack. The question is the host's, outside the library's timed part of the frame; it
 * walks the scene's shown nodes, which on every frame would cost a lobby session a third more time.
 */
final class FramelessSprites {
    static final int EVERY = 6;
    private final Set<String> seen = new HashSet<>();

    void check(long frame) {
        if (frame % EVERY != 0) return;
        String lines = HostNatives.framelessSprites();
        if (lines == null || lines.isEmpty()) return;
        String scene = null;
        for (String path : lines.split("\n")) {
            if (path.isEmpty() || !seen.add(path)) continue;
            if (scene == null) scene = HostNatives.runningSceneClass();
            HostLog.event(Json.obj("ev", "frameless", "scene", scene, "path", path));
        }
    }
}
