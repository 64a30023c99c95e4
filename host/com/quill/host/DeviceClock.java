package com.quill.host;

import com.quill.engine.EngineRenderer;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.time.Instant;
import java.time.OffsetDateTime;
import java.time.format.DateTimeParseException;

/**
 * The device's date and time as the library sees it in a host run: it starts at the scenario's
 * "date", else at a fixed date when the seed is pinned (so seeded runs stay identical), else at
 * the date of the launch, and moves with virtual time, exactly frame by frame, plus what the
 * script moved it forward. The library's countdowns, day flags and alarms then follow the run,
 * however fast the machine steps frames. The storage root is the device: a seeded run on a
 * storage that an earlier run left goes on from where that run's clock ended, never back.
 */
final class DeviceClock {
    /** Where a run under a pinned seed starts when the scenario names no date: a Monday morning. */
    static final String PINNED_DATE = "2026-03-02T09:00:00Z";

    private final long startMillis;
    private long forwardMillis;

    private DeviceClock(long startMillis) {
        this.startMillis = startMillis;
    }

    /** Where a run leaves its clock's last reading in the storage root (the host's own file). */
    static final String LAST_READING = ".host-clock";

    /**
     * The clock of a run: from the scenario's "date" (null: none), the seed in force (or where
     * the storage's last run ended, when later), or now. storage may be null (no storage).
     */
    static DeviceClock forRun(Object scenarioDate, boolean seedPinned, String storage) {
        String from;
        long start;
        if (scenarioDate != null) {
            start = parseDate(scenarioDate, "the scenario's \"date\"");
            from = "scenario";
        } else if (seedPinned) {
            start = parseDate(PINNED_DATE, "the pinned date");
            from = "seed";
            Long last = lastReading(storage);
            if (last != null && last > start) {
                start = last;
                from = "storage";
            }
        } else {
            start = System.currentTimeMillis();
            from = "launch";
        }
        HostLog.event(Json.obj("ev", "clock", "date", iso(start), "from", from));
        return new DeviceClock(start);
    }

    /**
     * A date as epoch milliseconds: an ISO-8601 text with its zone ("2026-03-02T09:00:00Z",
     * "2026-03-02T18:00:00+09:00") or a number of seconds since the epoch.
     */
    static long parseDate(Object v, String what) {
        if (v instanceof Number) return Math.round(((Number) v).doubleValue() * 1000);
        if (v instanceof String) {
            try {
                return OffsetDateTime.parse((String) v).toInstant().toEpochMilli();
            } catch (DateTimeParseException e) {
                // falls through to the message below
            }
        }
        throw new IllegalArgumentException(what + " wants an ISO-8601 date with its zone"
                                           + " (\"2026-03-02T09:00:00Z\") or epoch seconds, not " + Json.write(v));
    }

    private static Long lastReading(String storage) {
        if (storage == null) return null;
        try {
            return Long.parseLong(new String(Files.readAllBytes(new File(storage, LAST_READING).toPath()),
                                             StandardCharsets.UTF_8).trim());
        } catch (IOException | NumberFormatException e) {
            return null;   // no earlier run, or a file that is not ours: the fixed date stands
        }
    }

    /** Leaves the reading at that frame in the storage root for the next run (null: no storage). */
    void keep(String storage, long frame) {
        if (storage == null) return;
        try {
            Files.write(new File(storage, LAST_READING).toPath(),
                        Long.toString(millisAt(frame)).getBytes(StandardCharsets.UTF_8));
        } catch (IOException e) {
            HostLog.event(Json.obj("ev", "clock", "error", "cannot keep the clock: " + e.getMessage()));
        }
    }

    static String iso(long millis) {
        return Instant.ofEpochMilli(millis).toString();
    }

    /** What the clock reads at the start of that frame: whole milliseconds of virtual time. */
    long millisAt(long frame) {
        return startMillis + forwardMillis + frame * 1000 / 60;
    }

    /** Hands the library the clock's reading for that frame. */
    void apply(long frame) {
        EngineRenderer.nativeSetClock(millisAt(frame));
    }

    /** Moves the clock forward (never back) and hands the library the new reading at once. */
    void forward(long millis, long frame) {
        if (millis < 0) throw new IllegalArgumentException("the clock only moves forward");
        forwardMillis += millis;
        apply(frame);
        HostLog.event(Json.obj("ev", "clock", "date", iso(millisAt(frame)), "forward", millis / 1000.0));
    }
}
