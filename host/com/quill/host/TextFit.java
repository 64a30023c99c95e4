package com.quill.host;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;

/**
 * The app's text fitting: a text cut so that it, with a trailing "...", fits a width in points
 * at a font size, measured by the advance widths of a real proportional font (DejaVu Sans, the
 * system's sans-serif), as a phone measures with its system font: narrow letters keep more of a
 * name than wide ones. The widths are read from the font file itself (its character map and
 * horizontal metrics): the JDK's own font rasteriser is native code that trips the checked-JNI
 * mode the host and the tests run in. The font is the file named by the system property
 * "zunk.font", else the first DejaVu Sans of the usual places; without one, {@link #fit} answers
 * null and the library falls back to its own fixed-advance cut.
 */
public final class TextFit {
    private TextFit() {}

    public static final String ELLIPSIS = "...";

    private static final String[] PLACES = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
    };

    private static Metrics metrics;
    private static boolean loaded;

    /** The advance widths of one font: per code point, in font units. */
    static final class Metrics {
        final int unitsPerEm;
        final int[] advances;        // by glyph
        final ByteBuffer cmap;       // the chosen character map subtable
        final int format;

        Metrics(int unitsPerEm, int[] advances, ByteBuffer cmap, int format) {
            this.unitsPerEm = unitsPerEm;
            this.advances = advances;
            this.cmap = cmap;
            this.format = format;
        }

        int glyph(int cp) {
            ByteBuffer b = cmap;
            if (format == 12) {
                long groups = b.getInt(12) & 0xFFFFFFFFL;
                for (int i = 0; i < groups; ++i) {
                    int at = 16 + 12 * i;
                    long start = b.getInt(at) & 0xFFFFFFFFL, end = b.getInt(at + 4) & 0xFFFFFFFFL;
                    if (cp >= start && cp <= end) return (int) ((b.getInt(at + 8) & 0xFFFFFFFFL) + (cp - start));
                }
                return 0;
            }
            if (cp > 0xFFFF) return 0;
            int segments = (b.getShort(6) & 0xFFFF) / 2;
            int ends = 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments, ranges = deltas + 2 * segments;
            for (int s = 0; s < segments; ++s) {
                int end = b.getShort(ends + 2 * s) & 0xFFFF;
                if (cp > end) continue;
                int start = b.getShort(starts + 2 * s) & 0xFFFF;
                if (cp < start) return 0;
                int delta = b.getShort(deltas + 2 * s);
                int range = b.getShort(ranges + 2 * s) & 0xFFFF;
                if (range == 0) return (cp + delta) & 0xFFFF;
                int at = ranges + 2 * s + range + 2 * (cp - start);
                if (at + 1 >= b.limit()) return 0;
                int g = b.getShort(at) & 0xFFFF;
                return g == 0 ? 0 : (g + delta) & 0xFFFF;
            }
            return 0;
        }

        /** A glyph the font lacks counts one em wide. */
        int advance(int cp) {
            int g = glyph(cp);
            if (g <= 0) return unitsPerEm;
            return advances[Math.min(g, advances.length - 1)];
        }
    }

    private static synchronized Metrics metrics() {
        if (loaded) return metrics;
        loaded = true;
        List<String> places = new ArrayList<>();
        String named = System.getProperty("zunk.font");
        if (named != null && !named.isEmpty()) places.add(named);
        for (String p : PLACES) places.add(p);
        for (String p : places) {
            Path path = Paths.get(p);
            if (!Files.isRegularFile(path)) continue;
            try {
                metrics = read(ByteBuffer.wrap(Files.readAllBytes(path)));
                if (metrics != null) break;
            } catch (IOException | RuntimeException ex) {
                metrics = null;
            }
        }
        return metrics;
    }

    private static ByteBuffer table(ByteBuffer font, String tag) {
        int tables = font.getShort(4) & 0xFFFF;
        for (int i = 0; i < tables; ++i) {
            int at = 12 + 16 * i;
            String name = new String(new byte[] {font.get(at), font.get(at + 1), font.get(at + 2), font.get(at + 3)},
                                     java.nio.charset.StandardCharsets.US_ASCII);
            if (!name.equals(tag)) continue;
            int offset = font.getInt(at + 8), length = font.getInt(at + 12);
            if (offset < 0 || length < 0 || offset + length > font.limit()) return null;
            ByteBuffer t = font.duplicate();
            t.position(offset);
            t.limit(offset + length);
            return t.slice();
        }
        return null;
    }

    static Metrics read(ByteBuffer font) {
        ByteBuffer head = table(font, "head"), hhea = table(font, "hhea"), hmtx = table(font, "hmtx"),
                   cmap = table(font, "cmap");
        if (head == null || hhea == null || hmtx == null || cmap == null) return null;
        int unitsPerEm = head.getShort(18) & 0xFFFF;
        int metricsCount = hhea.getShort(34) & 0xFFFF;
        if (unitsPerEm == 0 || metricsCount == 0 || hmtx.limit() < 4 * metricsCount) return null;
        int[] advances = new int[metricsCount];
        for (int i = 0; i < metricsCount; ++i) advances[i] = hmtx.getShort(4 * i) & 0xFFFF;
        // The Unicode map: the full one (format 12) when there is one, else the BMP one (format 4).
        ByteBuffer best = null;
        int bestFormat = 0;
        int maps = cmap.getShort(2) & 0xFFFF;
        for (int i = 0; i < maps; ++i) {
            int at = 4 + 8 * i;
            int platform = cmap.getShort(at) & 0xFFFF, encoding = cmap.getShort(at + 2) & 0xFFFF;
            int offset = cmap.getInt(at + 4);
            if (offset < 0 || offset + 4 > cmap.limit()) continue;
            boolean unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
            int format = cmap.getShort(offset) & 0xFFFF;
            if (!unicode || (format != 4 && format != 12) || format <= bestFormat) continue;
            ByteBuffer sub = cmap.duplicate();
            sub.position(offset);
            best = sub.slice();
            bestFormat = format;
        }
        return best == null ? null : new Metrics(unitsPerEm, advances, best, bestFormat);
    }

    /** The width of the text in points at the font size; -1 without a font. */
    public static double width(String text, float fontSize) {
        Metrics m = metrics();
        if (m == null) return -1;
        long units = 0;
        for (int cp : text.codePoints().toArray()) units += m.advance(cp);
        return (double) units * fontSize / m.unitsPerEm;
    }

    /**
     * The text when it fits maxWidth; otherwise its longest prefix (whole code points) that fits
     * together with "..." after it, or "..." alone. A null text gives the empty text; null when
     * no font can be read.
     */
    public static String fit(String text, float maxWidth, float fontSize) {
        if (text == null) return "";
        if (metrics() == null) return null;
        if (fontSize <= 0 || width(text, fontSize) <= maxWidth) return text;
        int[] points = text.codePoints().toArray();
        int low = 0, high = points.length;   // the longest fitting prefix lies in [low, high]
        while (low < high) {
            int mid = (low + high + 1) / 2;
            if (width(new String(points, 0, mid) + ELLIPSIS, fontSize) <= maxWidth) low = mid;
            else high = mid - 1;
        }
        return new String(points, 0, low) + ELLIPSIS;
    }
}
