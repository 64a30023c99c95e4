package com.quill.host;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * English on a screen of another language: ten times a second the host asks the library for the
 * running scene's visible labels and logs each label showing an English text once a session
 * ({"ev":"english","scene":class,"path":name path,"text":text}), so a summary counts the texts a
 * player of the session's language would read in English and names where they were.
 *
 * The English texts are the pack's list (the content's "_server/english_texts.json": the English
 * string and game-data tables, the packaged scene files' captions, the server's tables and notice),
 * less the session language's own texts that read the same (a name such as "VS") and less what
 * the platform gives (every text of the scenario: the player's and the friends' names). Numbers,
 * times and signs are in no language and never on the list. An English session checks nothing.
 */
final class EnglishTexts {
    static final int EVERY = 6;
    // Asked in another frame than the sprites without a picture, so the two walks do not add up.
    static final int OFFSET = 3;

    private final Set<String> english;
    private final Set<String> seen = new HashSet<>();

    private EnglishTexts(Set<String> english) {
        this.english = english;
    }

    /** The archive code of the language the Java side reports ("ko" is "kr"; anything unknown reads English). */
    static String archiveLanguage(String code) {
        if (code == null) return "en";
        switch (code) {
        case "ko": return "kr";
        case "ja": return "jp";
        case "tr": return "tr";
        case "cn": return "cn";
        default: return "en";
        }
    }

    /** The check for a session in `language` (the archive code); null for English. */
    static EnglishTexts load(String file, String language, Map<String, Object> scenario) throws IOException {
        if ("en".equals(language)) return null;
        Map<String, Object> doc = Json.asMap(Json.parse(new String(Files.readAllBytes(Paths.get(file)), StandardCharsets.UTF_8)));
        if (doc == null) throw new IOException(file + " is not a JSON object");
        Set<String> english = new HashSet<>();
        addTexts(english, doc.get("en"));
        Map<String, Object> own = Json.asMap(doc.get("own"));
        Set<String> mine = new HashSet<>();
        if (own != null) addTexts(mine, own.get(language));
        english.removeAll(mine);
        Set<String> platform = new HashSet<>();
        addTexts(platform, scenario);
        english.removeAll(platform);
        return new EnglishTexts(english);
    }

    private static void addTexts(Set<String> out, Object v) {
        if (v instanceof String) out.add((String) v);
        else if (v instanceof List) for (Object o : (List<?>) v) addTexts(out, o);
        else if (v instanceof Map) for (Object o : ((Map<?, ?>) v).values()) addTexts(out, o);
    }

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
            if (pathText == null || !english.contains(pathText[1])) continue;
            if (scene == null) scene = HostNatives.runningSceneClass();
            if (!seen.add(scene + "\n" + pathText[0] + "\n" + pathText[1])) continue;
            HostLog.event(Json.obj("ev", "english", "scene", scene, "path", pathText[0], "text", pathText[1]));
        }
    }
}
