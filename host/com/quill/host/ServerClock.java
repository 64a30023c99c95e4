package com.quill.host;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.HttpURLConnection;
import java.net.URL;
import java.nio.charset.StandardCharsets;

/**
 * The local server's clock, moved with the device's by a script's clock step, so the cool-downs
 * and bonus times the server counts end when the device shows them ended. The server answers on
 * its control path ("/_control/clock") from 127.0.0.1 only; a run against any other game server
 * (or none) moves the device clock alone, as a player who sets the phone's date does.
 */
final class ServerClock {
    private ServerClock() {}

    /**
     * Asks the server to move its clock `seconds` forward and on to the device's reading
     * `deviceSeconds` when that is later; logs whether the server did.
     */
    static void follow(long seconds, long deviceSeconds) {
        String origin = Scenario.serverOrigin();
        String url = controlUrl(origin);
        if (url == null) {
            HostLog.event(Json.obj("ev", "serverClock", "moved", false, "why", "no local server"));
            return;
        }
        String body = Json.write(Json.obj("forward", seconds, "atLeast", deviceSeconds));
        boolean moved = false;
        String why = null;
        HttpURLConnection c = null;
        try {
            c = (HttpURLConnection) new URL(url).openConnection();
            c.setRequestMethod("POST");
            c.setConnectTimeout(3000);
            c.setReadTimeout(5000);
            c.setDoOutput(true);
            c.setRequestProperty("Content-Type", "application/json");
            try (OutputStream out = c.getOutputStream()) {
                out.write(body.getBytes(StandardCharsets.UTF_8));
            }
            int status = c.getResponseCode();
            try (InputStream in = status < 400 ? c.getInputStream() : c.getErrorStream()) {
                if (in != null) while (in.read() >= 0) { /* drained, so the connection can be reused */ }
            }
            moved = status == 200;
            if (!moved) why = "status " + status;
        } catch (IOException e) {
            why = "unreachable";
        } finally {
            if (c != null) c.disconnect();
        }
        if (moved) HostLog.event(Json.obj("ev", "serverClock", "moved", true, "forward", seconds));
        else HostLog.event(Json.obj("ev", "serverClock", "moved", false, "why", why));
    }

    /** The control address of a server on this machine, else null. */
    static String controlUrl(String origin) {
        if (origin == null || !(origin.startsWith("http://127.0.0.1:") || origin.startsWith("http://localhost:")))
            return null;
        return origin + "/_control/clock";
    }
}
