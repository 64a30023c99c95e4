package com.quill.host;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Set;

/**
 * English on a screen of another language: ten times a second the host asks the library for the
 * running scene's visible labels and logs each label a reader of the session's language would
 * read as English, once a session for its scene, label and text
 * ({"ev":"english","scene":class,"path":name path,"text":text}); the session's first event says
 * whether it counts at all ({"ev":"englishcount","counted":true,"language":L}, or false with the
 * reason: no list given or readable, an English session, a language the game does not know).
 *
 * What a reader sees as English is judged word by word. A word is a run of two or more Latin
 * letters; a lone letter is a key, a mark or a unit. A word is not English when it is
 * - part of a code: its run of letters, digits, dots and underscores holds a digit ("LV1", "X1",
 *   "100M", "ver.1.68.1"; but small letters right after a number are an English ending or unit,
 *   "1st", "10sec"), or it is an abbreviation of two or three capitals ("VS", "LV", "VIP", "MAX");
 * - part of a name: the platform's (the player's and the friends' names and ids of the scenario,
 *   their words, also cut short with "..." to their box, and their ends, which follow "player" for
 *   a player without a name) or the data's (the characters', pets' and cats' names in every
 *   language, and the few the list gives: the publisher's logo, a currency);
 * - the language's own: a word its translated texts use (the list's "translated": the texts of
 *   the language that read otherwise than their English), compared without case: "LINE" in
 *   Korean, the whole vocabulary in Turkish.
 * In Korean, Japanese and Chinese a text is English when one of its words is. Turkish writes in
 * Latin letters too, so there a text is English when the English session shows it the same: it is
 * one of the English data's texts (the list's "en"; tables, captions, server texts) and holds a
 * word that is neither code nor name, or it holds a word that no Turkish text uses (a text of the
 * code's own, which every session shows alike). Numbers, times and signs hold no word.
 *
 * Each distinct text is judged once (a text without two Latin letters in a row is passed over at
 * once, so changing scores cost nothing), and only the texts of the scene's labels are asked for.
 */
final class EnglishTexts {
    static final int EVERY = 6;
    // Asked in another frame than the sprites without a picture, so the two walks do not add up.
    static final int OFFSET = 3;
    // Judged texts kept at most; a session that shows more (a long round's ever new texts) starts again.
    private static final int JUDGED_MAX = 20000;

    private final boolean latinScript;
    private final Set<String> english;
    private final Set<String> ownWords;
    private final List<String> names;
    private final Set<String> platformWords;
    private final Set<String> nameWords;
    private final Map<String, Boolean> judged = new HashMap<>();
    private final Set<String> seen = new HashSet<>();

    private EnglishTexts(String language, Set<String> english, Set<String> ownWords, Set<String> dataNames,
                         Set<String> platformNames) {
        this.latinScript = "tr".equals(language);
        this.english = english;
        this.ownWords = ownWords;
        Set<String> all = new HashSet<>(dataNames);
        all.addAll(platformNames);
        all.removeIf(n -> words(n).isEmpty());
        this.names = new ArrayList<>(all);
        names.sort(Comparator.comparingInt(String::length).reversed().thenComparing(Comparator.naturalOrder()));
        this.platformWords = wordsOf(platformNames);
        this.nameWords = wordsOf(all);
    }

    private static Set<String> wordsOf(Set<String> texts) {
        Set<String> out = new HashSet<>();
        for (String t : texts)
            for (int[] w : words(t)) out.add(t.substring(w[0], w[1]));
        return out;
    }

    /** The archive code of the language the Java side reports; null for one the game does not know. */
    static String archiveLanguage(String code) {
        if (code == null) return null;
        switch (code) {
        case "ko": return "kr";
        case "ja": return "jp";
        case "tr": return "tr";
        case "cn": return "cn";
        case "en": return "en";
        default: return null;
        }
    }

    /**
     * The count of a session whose platform reports the language `code`, from the pack's list
     * `file` (null: none given), with the names of `scenario`; null when it does not count, which
     * the log's "englishcount" event says with the reason.
     */
    static EnglishTexts start(String file, String code, Map<String, Object> scenario) {
        String language = archiveLanguage(code);
        String why = null;
        EnglishTexts count = null;
        if (file == null) why = "no list of English texts given";
        else if (language == null) why = "the session's language " + Json.write(code) + " is none the game knows";
        else if (language.equals("en")) why = "the session is in English";
        else {
            try {
                count = fromList(new String(Files.readAllBytes(Paths.get(file)), StandardCharsets.UTF_8), language, scenario);
            } catch (IOException e) {
                why = "the list " + file + " cannot be read (" + e.getMessage() + ")";
                System.err.println("host: English texts not counted: " + why);
            }
        }
        if (count == null) {
            HostLog.event(Json.obj("ev", "englishcount", "counted", false, "why", why));
        } else {
            HostLog.event(Json.obj("ev", "englishcount", "counted", true, "language", language));
        }
        return count;
    }

    /** The count for `language` (an archive code other than "en") from the list's JSON text. */
    static EnglishTexts fromList(String listJson, String language, Map<String, Object> scenario) throws IOException {
        Map<String, Object> doc;
        try {
            doc = Json.asMap(Json.parse(listJson));
        } catch (IllegalArgumentException e) {
            throw new IOException(e.getMessage());
        }
        Map<String, Object> translated = doc == null ? null : Json.asMap(doc.get("translated"));
        if (doc == null || !(doc.get("en") instanceof List) || translated == null || !(doc.get("names") instanceof List))
            throw new IOException("not a list of English texts ({\"en\", \"translated\", \"names\"})");
        if (!(translated.get(language) instanceof List)) throw new IOException("no texts of " + language);
        Set<String> english = new HashSet<>();
        if ("tr".equals(language)) addTexts(english, doc.get("en"));
        Set<String> ownWords = new HashSet<>();
        for (Object t : (List<?>) translated.get(language))
            if (t instanceof String) {
                String s = (String) t;
                for (int[] w : words(s)) ownWords.add(fold(s.substring(w[0], w[1])));
            }
        Set<String> dataNames = new HashSet<>();
        addTexts(dataNames, doc.get("names"));
        Set<String> platform = new HashSet<>();
        platformNames(platform, scenario);
        return new EnglishTexts(language, english, ownWords, dataNames, platform);
    }

    private static void addTexts(Set<String> out, Object v) {
        if (v instanceof String) out.add((String) v);
        else if (v instanceof List) for (Object o : (List<?>) v) addTexts(out, o);
        else if (v instanceof Map) for (Object o : ((Map<?, ?>) v).values()) addTexts(out, o);
    }

    /**
     * The names the platform gives: every text under a key that holds "name" or ends in "id" (the
     * nicknames, the friends' names, the user ids that a screen shows for a player it has no name of).
     */
    private static void platformNames(Set<String> out, Object v) {
        if (v instanceof List) {
            for (Object o : (List<?>) v) platformNames(out, o);
        } else if (v instanceof Map) {
            for (Map.Entry<?, ?> e : ((Map<?, ?>) v).entrySet()) {
                String key = String.valueOf(e.getKey()).toLowerCase(Locale.ROOT);
                if (key.contains("name") || key.endsWith("id")) addTexts(out, e.getValue());
                else platformNames(out, e.getValue());
            }
        }
    }

    // --- the judgement ---

    static boolean isLatinLetter(int cp) {
        return Character.isLetter(cp) && Character.UnicodeScript.of(cp) == Character.UnicodeScript.LATIN;
    }

    private static boolean isWordChar(int cp) {
        return isLatinLetter(cp) || (cp >= '0' && cp <= '9');
    }

    private static boolean isCodeChar(int cp) {
        return isLatinLetter(cp) || (cp >= '0' && cp <= '9') || cp == '.' || cp == '_';
    }

    /** The words of a text: [start, end) of each run of two or more Latin letters. */
    static List<int[]> words(String s) {
        List<int[]> out = new ArrayList<>();
        int i = 0;
        while (i < s.length()) {
            int cp = s.codePointAt(i);
            if (!isLatinLetter(cp)) { i += Character.charCount(cp); continue; }
            int start = i, letters = 0;
            while (i < s.length() && isLatinLetter(cp = s.codePointAt(i))) { i += Character.charCount(cp); letters++; }
            if (letters >= 2) out.add(new int[] {start, i});
        }
        return out;
    }

    /** Two Latin letters in a row somewhere: the cheap look before a text is judged. */
    static boolean mayHoldAWord(String s) {
        boolean last = false;
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            boolean letter = c < 0x80 ? (c | 0x20) >= 'a' && (c | 0x20) <= 'z' : isLatinLetter(s.codePointAt(i));
            if (letter && last) return true;
            last = letter;
        }
        return false;
    }

    private static String fold(String word) {
        return word.toLowerCase(Locale.ROOT);
    }

    /**
     * The word at [start, end) of `s` is part of a code: its run of letters, digits, dots and
     * underscores holds a digit ("LV1", "ver.1.68"), or it is two or three capitals. Small letters
     * right after a number are no code but an English ending or unit ("1st", "10sec").
     */
    static boolean isCode(String s, int start, int end) {
        int from = start, to = end;
        while (from > 0 && isCodeChar(s.codePointBefore(from))) from -= Character.charCount(s.codePointBefore(from));
        while (to < s.length() && isCodeChar(s.codePointAt(to))) to += Character.charCount(s.codePointAt(to));
        boolean afterDigits = start > 0 && s.charAt(start - 1) >= '0' && s.charAt(start - 1) <= '9';
        if (afterDigits && isLowerCase(s, start, end)) return false;
        for (int i = from; i < to; i++)
            if (s.charAt(i) >= '0' && s.charAt(i) <= '9') return true;
        int letters = s.codePointCount(start, end);
        if (letters > 3) return false;
        for (int i = start; i < end; i += Character.charCount(s.codePointAt(i)))
            if (!Character.isUpperCase(s.codePointAt(i))) return false;
        return true;
    }

    private static boolean isLowerCase(String s, int start, int end) {
        for (int i = start; i < end; i += Character.charCount(s.codePointAt(i)))
            if (!Character.isLowerCase(s.codePointAt(i))) return false;
        return true;
    }

    /** The word at [start, end) of `s` is a name cut short to its box: followed by "..." or "…", the start of a name's word. */
    private boolean isCutName(String s, int start, int end) {
        if (!s.startsWith("...", end) && !s.startsWith("\u2026", end)) return false;
        String part = s.substring(start, end);
        for (String w : nameWords)
            if (w.startsWith(part)) return true;
        return false;
    }

    private boolean endsAPlatformWord(String part) {
        for (String w : platformWords)
            if (w.endsWith(part)) return true;
        return false;
    }

    /** `s` with each whole occurrence of the name blanked: not inside a longer word ("Tom" of "Tombala"). */
    static String withoutName(String s, String name) {
        StringBuilder out = null;
        int from = 0;
        for (int at = s.indexOf(name); at >= 0; at = s.indexOf(name, at + 1)) {
            int end = at + name.length();
            if (at < from) continue;
            boolean alone = (at == 0 || !isWordChar(s.codePointBefore(at)) || !isWordChar(name.codePointAt(0)))
                    && (end == s.length() || !isWordChar(s.codePointAt(end)) || !isWordChar(name.codePointBefore(name.length())));
            if (!alone) continue;
            if (out == null) out = new StringBuilder(s.length());
            out.append(s, from, at).append(' ');
            from = end;
        }
        return out == null ? s : out.append(s, from, s.length()).toString();
    }

    /** Whether a reader of the session's language reads `text` as English. */
    boolean counts(String text) {
        if (!mayHoldAWord(text)) return false;
        Boolean known = judged.get(text);
        if (known != null) return known;
        boolean english = judge(text);
        if (judged.size() >= JUDGED_MAX) judged.clear();
        judged.put(text, english);
        return english;
    }

    private boolean judge(String text) {
        // The names go first, whole: a name of several words is no English ("Best Friend Zunk").
        String s = text;
        for (String n : names)
            if (s.contains(n)) s = withoutName(s, n);
        boolean foreignWord = false;
        boolean unknownWord = false;
        for (int[] w : words(s)) {
            if (isCode(s, w[0], w[1]) || isCutName(s, w[0], w[1])) continue;
            String word = s.substring(w[0], w[1]);
            // A word of the platform's names alone (a nickname the app shows in part, "Kai" of "Kai
            // (school)"), or the end of one (a player it has no name of is "player" and the id's end).
            if (platformWords.contains(word) || endsAPlatformWord(word)) continue;
            foreignWord = true;
            if (!ownWords.contains(fold(word))) unknownWord = true;
        }
        if (latinScript) return unknownWord || (foreignWord && english.contains(text));
        return unknownWord;
    }

    // --- the host's look at the screen ---

    /** A line of the library's answer: the name path, a tab, the text with "\\", tab and line end escaped. */
    static String[] splitLine(String line) {
        int tab = line.indexOf('\t');
        if (tab < 0) return null;
        StringBuilder text = new StringBuilder();
        for (int i = tab + 1; i < line.length(); i++) {
            char c = line.charAt(i);
            if (c == '\\' && i + 1 < line.length()) {
                char n = line.charAt(++i);
                text.append(n == 'n' ? '\n' : n == 't' ? '\t' : n);
            } else {
                text.append(c);
            }
        }
        return new String[] {line.substring(0, tab), text.toString()};
    }

    void check(long frame) {
        if (frame % EVERY != OFFSET) return;
        String lines = HostNatives.visibleTexts();
        if (lines == null || lines.isEmpty()) return;
        String scene = null;
        for (String line : lines.split("\n")) {
            String[] pathText = splitLine(line);
            if (pathText == null || !counts(pathText[1])) continue;
            if (scene == null) scene = HostNatives.runningSceneClass();
            if (!seen.add(scene + "\n" + pathText[0] + "\n" + pathText[1])) continue;
            HostLog.event(Json.obj("ev", "english", "scene", scene, "path", pathText[0], "text", pathText[1]));
        }
    }
}
