// Label measuring (a Hangul, kana or Han character one font size wide, any other 0.55 font sizes,
// lines 1.2 font sizes high), wrapping (closing punctuation never starts a line), the ellipsis
// mode, bitmap-font labels and the characters their fonts lack, and the shared label interface.
#include "tests/engine_widgets/WidgetsFixture.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/label/TextMeasure.h"
#include "host/native/engine/label/VisibleTexts.h"
#include "engine/ui/ControlButton.h"
#include "engine/platform/Log.h"

#include <ctime>
#include <limits>

using namespace eng;
using widgets_test::WidgetsTest;

namespace {
class LabelTest : public WidgetsTest {};

struct MeasureCase {
    const char* text;
    float fontSize;
    Size dimensions;
    int lineBreakMode;
    Size expectedSize;
    const char* expectedShown;
};
} // namespace

TEST_F(LabelTest, TtfLabelMeasuresWrapsAndCutsDeterministically) {
    // At 20 points a Latin character is 11 wide, a Hangul one 20, a line 24 high.
    const MeasureCase cases[] = {
        {"abcd", 20, Size(), 0, Size(44, 24), "abcd"},
        {"ab\ncd", 20, Size(), 0, Size(22, 48), "ab\ncd"},
        // A Hangul syllable is a square: three take the width of five and a half Latin letters.
        {"\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4", 20, Size(), 0, Size(60, 24), "\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4"},
        {"ab\xea\xb0\x80", 20, Size(), 0, Size(42, 24), "ab\xea\xb0\x80"},
        // Width with free height: words wrap inside 60 points.
        {"hello world", 20, Size(60, 0), 0, Size(60, 48), "hello\nworld"},
        // A word wider than the line is cut by characters; four fill 44 points exactly.
        {"abcdefghij", 20, Size(44, 0), 0, Size(44, 72), "abcd\nefgh\nij"},
        {"abc", 20, Size(100, 50), 0, Size(100, 50), "abc"},
        // Mode 1: wider than the label -> cut to fit width - 8 with "..." (92 points: 5 letters and the dots).
        {"abcdefghijkl", 20, Size(100, 0), 1, Size(100, 24), "abcde..."},
        {"abcdefghi", 20, Size(100, 0), 1, Size(100, 24), "abcdefghi"},
        {"\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4\xeb\x9d\xbc\xeb\xa7\x88\xeb\xb0\x94\xec\x82\xac", 30, Size(120, 0), 1,
         Size(120, 36), "\xea\xb0\x80\xeb\x82\x98..."},
        // Mode 1 without a width cuts nothing.
        {"abcdefghijkl", 20, Size(), 1, Size(132, 24), "abcdefghijkl"},
        {"", 20, Size(), 0, Size(0, 0), ""},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.text);
        LabelTTF* l = LabelTTF::create("", "Helvetica", c.fontSize, c.dimensions, kTextAlignmentLeft);
        ASSERT_NE(l, nullptr);
        l->setString(c.text, c.lineBreakMode);
        EXPECT_EQ(l->getContentSize(), c.expectedSize);
        EXPECT_EQ(l->getDisplayedString(), c.expectedShown);
        EXPECT_EQ(l->getString(), c.text);
    }
}

TEST_F(LabelTest, TtfLabelKeepsItsSettingsAndRemeasuresOnChange) {
    LabelTTF* l = LabelTTF::create("score", "font/nanum.ttf", 24, Size(200, 0), kTextAlignmentRight,
                                   kVerticalTextAlignmentCenter);
    EXPECT_EQ(l->getFontName(), "font/nanum.ttf");
    EXPECT_EQ(l->getHorizontalAlignment(), kTextAlignmentRight);
    EXPECT_EQ(l->getVerticalAlignment(), kVerticalTextAlignmentCenter);
    l->setFontSize(10);
    EXPECT_FLOAT_EQ(l->getContentSize().height, 12.0f);
    l->setDimensions(Size());
    EXPECT_FLOAT_EQ(l->getContentSize().width, 27.5f);
    l->setColor(Color3B(10, 20, 30));
    EXPECT_EQ(l->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(l->describe(), "text=\"score\"");
}

TEST_F(LabelTest, EllipsisFittingMatchesTheMeasuringRule) {
    EXPECT_EQ(fitTextWithEllipsis("short", 200, 20), "short");
    // 200 points at 20: the dots take 33, 15 letters of 11 the rest.
    EXPECT_EQ(fitTextWithEllipsis("abcdefghijklmnopqrstuvwxyz", 200, 20), "abcdefghijklmno...");
    // Kana are nearly twice as wide: of eleven (220), 8 and the dots in 200.
    EXPECT_EQ(fitTextWithEllipsis("\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82"
                                  "\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82",
                                  200, 20),
              "\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82\xe3\x81\x82...");
    EXPECT_EQ(fitTextWithEllipsis("abcdef", 20, 20), "...");
    // A label narrower than the ellipsis margin, or a width or size from a file that is no number.
    EXPECT_EQ(fitTextWithEllipsis("abcdef", -5, 18), "...");
    EXPECT_EQ(fitTextWithEllipsis("abcdef", std::numeric_limits<float>::quiet_NaN(), 18), "...");
    EXPECT_EQ(fitTextWithEllipsis("abcdef", 40, std::numeric_limits<float>::quiet_NaN()), "...");
    EXPECT_EQ(fitTextWithEllipsis("ab\nabcdefgh", 1e30f, 18), "ab\nabcdefgh");
    EXPECT_EQ(utf8Length("a\xc3\xa9z"), 3u);
    EXPECT_EQ(utf8Prefix("a\xc3\xa9z", 2), "a\xc3\xa9");
}

TEST_F(LabelTest, BitmapFontLabelMeasuresByLineHeightWithOrWithoutItsFile) {
    LabelBMFont::purgeCachedData();
    ScopedLogCapture log;
    LabelBMFont* plain = LabelBMFont::create("1234", "font/all.fnt");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getContentSize(), Size(64, 32));
    // A font the resources lack is counted with the other missing files, once.
    EXPECT_TRUE(log.contains("[missing] file font/all.fnt"));
    log.clear();
    LabelBMFont::create("5", "font/all.fnt");
    EXPECT_FALSE(log.contains("font/all.fnt"));

    writeResource("font/big.fnt", "info face=\"big\" size=40\ncommon lineHeight=40 base=32 scaleW=256\n");
    LabelBMFont* big = LabelBMFont::create("12\n345", "font/big.fnt");
    EXPECT_FLOAT_EQ(big->getLineHeight(), 40.0f);
    EXPECT_EQ(big->getContentSize(), Size(60, 80));
    big->setString("");
    EXPECT_EQ(big->getContentSize(), Size(0, 0));
    EXPECT_EQ(big->getFntFile(), "font/big.fnt");
}

// A bitmap font draws only its own characters: each one a text needs that its font lacks is
// logged once per font, like a missing file, and the label says it lacks a glyph while its text
// holds one. A label without a font lacks every character; one whose font file is missing draws
// nothing but is logged only as the missing file.
TEST_F(LabelTest, BitmapFontLabelLogsEachCharacterItsFontLacksOnce) {
    LabelBMFont::purgeCachedData();
    writeResource("fonts/digits.fnt", "info face=\"digits\" size=24\ncommon lineHeight=32 base=26\n"
                                      "page id=0 file=\"digits.png\"\nchars count=12\n"
                                      "char id=48 x=0 y=0 width=18 xadvance=18\nchar id=49 x=19 xadvance=18\n"
                                      "char id=50\nchar id=51\nchar id=52\nchar id=53\nchar id=54\nchar id=55\n"
                                      "char id=56\nchar id=57\nchar id=37\nchar id=32\n");
    ScopedLogCapture log;
    LabelBMFont* percent = LabelBMFont::create("12 %", "fonts/digits.fnt");
    EXPECT_FALSE(percent->lacksAGlyph());
    EXPECT_TRUE(LabelBMFont::fontHasGlyph("fonts/digits.fnt", '%'));
    EXPECT_FALSE(LabelBMFont::fontHasGlyph("fonts/digits.fnt", '.'));
    EXPECT_TRUE(log.lines().empty());
    percent->setString("10.5%");
    EXPECT_TRUE(percent->lacksAGlyph());
    percent->setString("1.0\n2.5");   // the same character again: no second line
    EXPECT_TRUE(percent->lacksAGlyph());
    LabelBMFont* word = LabelBMFont::create("\xeb\xb3\xb4\xec\x83\x81 1", "fonts/digits.fnt");   // 보상 1
    EXPECT_TRUE(word->lacksAGlyph());
    percent->setString("100");
    EXPECT_FALSE(percent->lacksAGlyph());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "[missing] glyph U+002E \".\" (in fonts/digits.fnt)",
                               "[missing] glyph U+BCF4 \"\xeb\xb3\xb4\" (in fonts/digits.fnt)",
                               "[missing] glyph U+C0C1 \"\xec\x83\x81\" (in fonts/digits.fnt)",
                           }));
    log.clear();
    LabelBMFont* noFont = LabelBMFont::create("7", "");
    EXPECT_TRUE(noFont->lacksAGlyph());
    EXPECT_TRUE(log.contains("[missing] glyph U+0037 \"7\" (in a label without a font)"));
    log.clear();
    LabelBMFont* lost = LabelBMFont::create("12", "fonts/lost.fnt");
    EXPECT_TRUE(lost->lacksAGlyph());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"[missing] file fonts/lost.fnt"}));
    lost->setString("");
    EXPECT_FALSE(lost->lacksAGlyph());
}

TEST_F(LabelTest, AnyLabelTakesTextThroughTheSharedInterface) {
    Node* labels[] = {LabelTTF::create("a", "Helvetica", 20), LabelBMFont::create("b", "font/all.fnt")};
    for (Node* n : labels) {
        auto* l = dynamic_cast<LabelProtocol*>(n);
        ASSERT_NE(l, nullptr) << n->getClassName();
        l->setString("12,345");
        EXPECT_EQ(l->getString(), "12,345");
        EXPECT_GT(n->getContentSize().width, 0);
    }
}

// A width read from a scene file can be anything: past every count of characters, or not a
// number at all. Wrapping still gives lines (and no cast of an infinity).
TEST_F(LabelTest, WrappingTakesWidthsBeyondAnyCount) {
    EXPECT_EQ(wrapText("hello world", std::numeric_limits<float>::infinity(), TextAdvance::fixed(10)),
              std::vector<std::string>({"hello world"}));
    EXPECT_EQ(wrapText("hello world", 3e38f, TextAdvance::fixed(1e-30f)), std::vector<std::string>({"hello world"}));
    EXPECT_FALSE(wrapText("ab", std::numeric_limits<float>::quiet_NaN(), TextAdvance::fixed(10)).empty());
    EXPECT_FALSE(wrapText("ab", 40, TextAdvance::systemFont(std::numeric_limits<float>::quiet_NaN())).empty());
}

// Wrapping keeps words whole where they fit, joins them by the spaces between them and cuts a
// word wider than a line by characters (multi-byte characters stay whole), paragraph by paragraph.
TEST_F(LabelTest, WrappingCutsByWordsThenByCharacters) {
    const struct {
        const char* text;
        float width;   // at an advance of 10: width / 10 characters per line
        std::vector<std::string> lines;
    } cases[] = {
        {"", 40, {""}},
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 130, {"one two three"}},
        {"a  b", 40, {"a  b"}},                       // blanks between words are kept
        {"ab cdefghijk lm", 40, {"ab", "cdef", "ghij", "k lm"}},
        {"abcdefgh", 40, {"abcd", "efgh"}},           // a cut exactly at the word's end
        {"ab\n\ncdefg hi", 40, {"ab", "", "cdef", "g hi"}},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 20, {"\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9", "\xc3\xa9"}},
        {"x \xea\xb0\x80\xea\xb0\x80\xea\xb0\x80", 20, {"x", "\xea\xb0\x80\xea\xb0\x80", "\xea\xb0\x80"}},
        {"abc", 5, {"a", "b", "c"}},                  // at least one character a line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wrapText(c.text, c.width, TextAdvance::fixed(10)), c.lines);
    }
}

// Japanese and Chinese lines break before or after any kana or Han character, a run of Latin
// letters or digits among them stays whole, and closing punctuation (the stops, commas, closing
// brackets, the prolonged sound mark, small kana) stays with the character before it: no line
// starts with one.
TEST_F(LabelTest, WideTextBreaksBetweenCharactersButNeverBeforeClosingPunctuation) {
    const struct {
        const char* text;
        float width;   // at 20 points: a wide character 20, any other 11
        std::vector<std::string> lines;
    } cases[] = {
        // Nine fit a line: the stop would start the second alone, so the one before goes with it.
        {"\xe3\x83\x8f\xe3\x83\xbc\xe3\x83\x88\xe3\x82\x92\xe9\x80\x81\xe3\x82\x8a\xe3\x81\xbe\xe3\x81\x97"
         "\xe3\x81\x9f\xe3\x80\x82",
         180,
         {"\xe3\x83\x8f\xe3\x83\xbc\xe3\x83\x88\xe3\x82\x92\xe9\x80\x81\xe3\x82\x8a\xe3\x81\xbe\xe3\x81\x97",
          "\xe3\x81\x9f\xe3\x80\x82"}},   // ハートを送りまし / た。
        // 你好，世界。 two characters a line: the comma and the stop stay with theirs.
        {"\xe4\xbd\xa0\xe5\xa5\xbd\xef\xbc\x8c\xe4\xb8\x96\xe7\x95\x8c\xe3\x80\x82", 40,
         {"\xe4\xbd\xa0", "\xe5\xa5\xbd\xef\xbc\x8c", "\xe4\xb8\x96", "\xe7\x95\x8c\xe3\x80\x82"}},
        // レベル15になりました: "15" is not split; five wide characters fill 100 exactly.
        {"\xe3\x83\xac\xe3\x83\x99\xe3\x83\xab" "15" "\xe3\x81\xab\xe3\x81\xaa\xe3\x82\x8a\xe3\x81\xbe\xe3\x81\x97"
         "\xe3\x81\x9f",
         100,
         {"\xe3\x83\xac\xe3\x83\x99\xe3\x83\xab" "15", "\xe3\x81\xab\xe3\x81\xaa\xe3\x82\x8a\xe3\x81\xbe\xe3\x81\x97",
          "\xe3\x81\x9f"}},
        // 「はい」と言った。 four a line: the closing bracket, the small tsu and the stop keep theirs.
        {"\xe3\x80\x8c\xe3\x81\xaf\xe3\x81\x84\xe3\x80\x8d\xe3\x81\xa8\xe8\xa8\x80\xe3\x81\xa3\xe3\x81\x9f"
         "\xe3\x80\x82",
         80,
         {"\xe3\x80\x8c\xe3\x81\xaf\xe3\x81\x84\xe3\x80\x8d", "\xe3\x81\xa8\xe8\xa8\x80\xe3\x81\xa3",
          "\xe3\x81\x9f\xe3\x80\x82"}},
        // Korean breaks at its spaces, not between the syllables of a word (하트를 보냈어요.).
        {"\xed\x95\x98\xed\x8a\xb8\xeb\xa5\xbc \xeb\xb3\xb4\xeb\x83\x88\xec\x96\xb4\xec\x9a\x94.", 100,
         {"\xed\x95\x98\xed\x8a\xb8\xeb\xa5\xbc", "\xeb\xb3\xb4\xeb\x83\x88\xec\x96\xb4\xec\x9a\x94."}},
        // A word cut by characters gives its mark a letter to lead the next line; a line of marks
        // alone is cut where it must be.
        {"abc.def", 33, {"ab", "c.d", "ef"}},
        {"\xe3\x80\x82\xe3\x80\x82\xe3\x80\x82", 40, {"\xe3\x80\x82\xe3\x80\x82", "\xe3\x80\x82"}},
        // A stop after an ASCII letter among wide text stays too.
        {"\xe3\x81\x82" "A" "\xe3\x80\x82", 31, {"\xe3\x81\x82", "A" "\xe3\x80\x82"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wrapText(c.text, c.width, TextAdvance::systemFont(20)), c.lines);
    }
    // What counts as wide and as closing.
    EXPECT_TRUE(isWideChar(0xAC00));    // 가
    EXPECT_TRUE(isWideChar(0x30A2));    // ア
    EXPECT_TRUE(isWideChar(0x6F22));    // 漢
    EXPECT_TRUE(isWideChar(0xFF01));    // ！
    EXPECT_FALSE(isWideChar(0xFF76));   // half-width ｶ
    EXPECT_FALSE(isWideChar(0x00E7));   // ç
    EXPECT_TRUE(isLineStartForbidden(0x30FC));   // ー
    EXPECT_FALSE(isLineStartForbidden(0x300C));  // 「
    size_t next = 0;
    EXPECT_EQ(decodeUtf8At("\xea\xb0\x80", 0, &next), 0xAC00u);
    EXPECT_EQ(next, 3u);
    EXPECT_EQ(decodeUtf8At("\xea\xb0", 0, &next), 0xFFFDu);   // cut short
    EXPECT_EQ(decodeUtf8At("\x80z", 0, &next), 0xFFFDu);       // a stray continuation byte
    EXPECT_EQ(next, 1u);
}

namespace {
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
} // namespace

// A text from outside can be one word of a megabyte (a nickname, a notice, a server's error
// message). Wrapping walks it once: a re-measure of the rest on every cut took seconds here.
// The bound is many times the time taken (see bench/text_layout.cpp), far below the old cost.
TEST_F(LabelTest, AMegabyteWordWrapsInOnePass) {
    const std::string word(1 << 20, 'w');
    const std::string words = [] {
        std::string s;
        while (s.size() < (1u << 20)) s += "word ";
        return s;
    }();
    for (const std::string* text : {&word, &words}) {
        const double start = threadCpuMs();
        const std::vector<std::string> lines = wrapText(*text, 400, TextAdvance::fixed(9));   // 44 characters a line
        const std::string again =
            wrapText(*text, std::numeric_limits<float>::infinity(), TextAdvance::fixed(9)).front();
        const double spent = threadCpuMs() - start;
        EXPECT_LT(spent, 250.0) << "milliseconds of thread time";
        ASSERT_FALSE(lines.empty());
        size_t total = 0;
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), 44u);
            total += line.size();
        }
        if (text == &word) {
            EXPECT_EQ(lines.size(), ((1u << 20) + 43) / 44);
            EXPECT_EQ(total, word.size());
        }
        EXPECT_EQ(again, *text);
    }
}

// A label keeps the whole text it is given but lays out only its first 16384 characters, logged
// once per label.
TEST_F(LabelTest, LabelsLayOutAtMostTheCap) {
    const std::string huge(1 << 20, 'n');
    std::string wide;   // two bytes a character: the cap counts characters
    for (size_t i = 0; i < kLabelMaxLaidOutChars + 10; ++i) wide += "\xc3\xa9";
    ScopedLogCapture logs;
    LabelTTF* free = LabelTTF::create(huge, "Helvetica", 20);
    EXPECT_EQ(free->getString().size(), huge.size());
    EXPECT_EQ(free->getDisplayedString().size(), kLabelMaxLaidOutChars);
    EXPECT_FLOAT_EQ(free->getContentSize().width, float(kLabelMaxLaidOutChars) * 11);
    free->setString(huge + "!");
    LabelTTF* boxed = LabelTTF::create(wide, "Helvetica", 20, Size(400, 0), kTextAlignmentLeft);
    EXPECT_EQ(utf8Length(boxed->getDisplayedString()), kLabelMaxLaidOutChars + boxed->getLineCount() - 1);
    EXPECT_EQ(boxed->getLineCount(), (kLabelMaxLaidOutChars + 35) / 36);   // 36 of 11 points in 400
    LabelTTF* cut = LabelTTF::create(huge, "Helvetica", 20, Size(100, 0), kTextAlignmentLeft);
    cut->setLineBreakMode(kLineBreakModeEllipsis);
    EXPECT_EQ(cut->getDisplayedString(), std::string(5, 'n') + "...");
    LabelBMFont* bitmap = LabelBMFont::create(huge, "font/all.fnt");
    EXPECT_EQ(bitmap->getLines().front().size(), kLabelMaxLaidOutChars);
    EXPECT_EQ(bitmap->getString().size(), huge.size());
    size_t noted = 0;
    for (const std::string& line : logs.lines())
        if (line.find("shows only its first 16384 characters") != std::string::npos) ++noted;
    EXPECT_EQ(noted, 4u);   // one for each label, however often its text is set
    // A text at the cap is laid out whole.
    LabelTTF* atCap = LabelTTF::create(std::string(kLabelMaxLaidOutChars, 'k'), "Helvetica", 20);
    EXPECT_EQ(atCap->getDisplayedString().size(), kLabelMaxLaidOutChars);
}

// The texts a player reads are those of shown, running, not transparent labels of either kind and a
// button's title; hidden subtrees, empty labels and nodes off the scene are not. A text's own line
// ends and tabs are written so that each label stays one line of the host's answer.
TEST_F(LabelTest, VisibleTextsAreTheShownLabelsWithATextOneALine) {
    const auto add = [](Node* parent, Node* child, const char* name) {
        child->setName(name);
        parent->addChild(child);
        return child;
    };
    Node* popup = add(scene(), Node::create(), "pause");
    add(popup, LabelTTF::create("PAUSE", "Arial", 20), "title");
    add(popup, LabelTTF::create("", "Arial", 20), "empty");
    add(popup, LabelTTF::create("gone", "Arial", 20), "clear")->setOpacity(0);
    add(popup, LabelBMFont::create("0:30", "fonts/time.fnt"), "time");
    Node* hidden = add(popup, Node::create(), "hidden");
    hidden->setVisible(false);
    add(hidden, LabelTTF::create("Replay", "Arial", 20), "replay");
    add(popup, ControlButton::create("Continue", "Arial", 20), "mContinue");
    add(popup, LabelTTF::create("Line one\nline\ttwo \\ end", "Arial", 20), "howto");

    using Texts = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(visibleTexts(scene()), (Texts{{"Scene/pause/title", "PAUSE"},
                                            {"Scene/pause/time", "0:30"},
                                            {"Scene/pause/mContinue/LabelTTF", "Continue"},
                                            {"Scene/pause/howto", "Line one\nline\ttwo \\ end"}}));
    hidden->setVisible(true);
    EXPECT_EQ(visibleTextLines(popup), "pause/title\tPAUSE\n"
                                       "pause/time\t0:30\n"
                                       "pause/hidden/replay\tReplay\n"
                                       "pause/mContinue/LabelTTF\tContinue\n"
                                       "pause/howto\tLine one\\nline\\ttwo \\\\ end\n");
    // The host's English count asks only for the texts that may hold a Latin word.
    EXPECT_EQ(visibleTextLines(popup, mayHoldLatinWord), "pause/title\tPAUSE\n"
                                                         "pause/hidden/replay\tReplay\n"
                                                         "pause/mContinue/LabelTTF\tContinue\n"
                                                         "pause/howto\tLine one\\nline\\ttwo \\\\ end\n");
    Node* offScene = LabelTTF::create("Exit", "Arial", 20);
    offScene->retain();
    EXPECT_TRUE(visibleTexts(offScene).empty());
    offScene->release();
    EXPECT_TRUE(visibleTexts(nullptr).empty());
}

// The host's cheap look before it judges a text: never a text that may hold a word of Latin
// letters left out (Turkish letters, full-width Latin), and the texts that cannot hold one spared.
TEST(VisibleTextsTest, OnlyTextsThatMayHoldALatinWordAreAskedFor) {
    const struct {
        const char* text;
        bool may;
    } cases[] = {
        {"PAUSE", true},          {"1st", true},         {"Kayıt ol", true},       {"çğ", true},
        {"\xEF\xBC\xAC\xEF\xBC\xA9", true},   // full-width "LI"
        {"12,345", false},        {"0:30", false},       {"X1", false},            {"+%2,0", false},
        {"\xEB\xB3\xB4\xEB\x82\xB4\xEA\xB8\xB0", false},   // Korean "보내기"
        {"\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xBC\xE3\x83\xB3\xE3\x83\x88", false},   // "プレゼント"
        {"\xE7\xAC\xAC" "1" "\xE5\x90\x8D", false},   // "第1名"
        {"\xEB\xA0\x88\xEB\xB2\xA8 15\xEA\xB0\x80 LINE", true},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(mayHoldLatinWord(c.text), c.may) << c.text;
}
