package com.quill.host;

import java.time.Instant;
import java.time.OffsetDateTime;
import java.time.format.DateTimeParseException;

/**
 * The device's date and time as the library sees it in a host run: it starts at the scenario's
 * "date", else at a fixed date when the seed is pinned (so seeded runs stay identical), else at
 * the date of the launch, and moves with virtual time, exactly frame by frame, plus what the
 * script moved it forward. The library's countdowns, day flags and alarms then follow the run,
 * however fast the machine steps frames.
 */
final class DeviceClock {
    /** Where a run under a pinned seed starts when the scenario names no date: a Monday morning. */
    static final String PINNED_DATE = "2026-03-02T09:00:00Z";

    private final long startMillis;
    private long forwardMillis;

    private DeviceClock(long startMillis) {
        this.startMillis = startMillis;
    }

    /** The clock of a run: from the scenario's "date" (null: none), the seed in force, or now. */
    static DeviceClock forRun(Object scenarioDate, boolean seedPinned) {
        String from;
        long start;
        if (scenarioDate != null) {
            start = parseDate(scenarioDate, "the scenario's \"date\"");
            from = "scenario";
        } else if (seedPinned) {
            start = parseDate(PINNED_DATE, "the pinned date");
            from = "seed";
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

    static String iso(long millis) {
        return Instant.ofEpochMilli(millis).toString();
    }

    /** What the clock reads at the start of that frame: whole milliseconds of virtual time. */
    long millisAt(long frame) {
        return startMillis + forwardMillis + frame * 1000 / 60;
    }

    /** Hands the library the clock's reading for that frame. */
    void apply(long frame) {
        HostNatives.setClock(millisAt(frame));
    }

    /** Moves the clock forward (never back) and hands the library the new reading at once. */
    void forward(long millis, long frame) {
        if (millis < 0) throw new IllegalArgumentException("the clock only moves forward");
        forwardMillis += millis;
        apply(frame);
        HostLog.event(Json.obj("ev", "clock", "date", iso(millisAt(frame)), "forward", millis / 1000.0));
    }
}
