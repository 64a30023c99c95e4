package com.quill.host;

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
}
