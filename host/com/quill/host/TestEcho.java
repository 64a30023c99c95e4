package com.quill.host;

import java.io.IOException;
import java.util.List;
import java.util.Map;

/** Test-only methods that the C++ tests call through the engine's Java support. */
public final class TestEcho {
    private TestEcho() {}

    public static String echo(String s) {
        return s;
    }

    /** The string's code points as "U+XXXX" words, to check what Java received. */
    public static String codePoints(String s) {
        if (s == null) return "null";
        StringBuilder b = new StringBuilder();
        s.codePoints().forEach(cp -> {
            if (b.length() > 0) b.append(' ');
            b.append(String.format("U+%04X", cp));
        });
        return b.toString();
    }

    /** A string built from code points in Java, to check what C++ receives. */
    public static String fromCodePoints(int[] cps) {
        return new String(cps, 0, cps.length);
    }

    /** Every Unicode scalar value (no surrogates), in order. */
    public static String allScalarValues() {
        StringBuilder b = new StringBuilder();
        for (int cp = 0; cp <= 0x10FFFF; cp++)
            if (cp < 0xD800 || cp > 0xDFFF) b.appendCodePoint(cp);
        return b.toString();
    }

    /** A lone high surrogate, which no UTF-8 text can hold. */
    public static String loneSurrogate() {
        return "a\uD83Db";
    }

    public static String nothing() {
        return null;
    }

    public static void fail() {
        throw new IllegalStateException("TestEcho.fail");
    }

    /**
     * The host's English count of texts: {"list": the pack's list, "language": an archive code,
     * "scenario": the platform's answers, "texts": [...]} gives one "1" (read as English) or "0"
     * a text, or "error: ..." when the list cannot be read.
     */
    public static String englishCount(String request) {
        Map<String, Object> r = Json.asMap(Json.parse(request));
        try {
            EnglishTexts count = EnglishTexts.fromList(Json.write(r.get("list")), Json.str(r, "language", ""),
                                                       Json.asMap(r.get("scenario")));
            StringBuilder out = new StringBuilder();
            for (Object t : (List<?>) r.get("texts")) out.append(count.counts((String) t) ? '1' : '0');
            return out.toString();
        } catch (IOException e) {
            return "error: " + e.getMessage();
        }
    }

    /** Whether a session counts: {"file": the list's path or null, "code": the platform's language code}. */
    public static String englishCountStarts(String request) {
        Map<String, Object> r = Json.asMap(Json.parse(request));
        return EnglishTexts.start(Json.str(r, "file", null), Json.str(r, "code", null), Json.obj()) != null ? "counts" : "not counted";
    }
}
