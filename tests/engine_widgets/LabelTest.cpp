// Label measuring (each character half the font size wide, lines 1.2 font sizes high), wrapping,
// the ellipsis mode, bitmap-font labels and the shared label interface.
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
    const MeasureCase cases[] = {
        {"abcd", 20, Size(), 0, Size(40, 24), "abcd"},
        {"ab\ncd", 20, Size(), 0, Size(20, 48), "ab\ncd"},
        // UTF-8 counts characters, not bytes.
        {"\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4", 20, Size(), 0, Size(30, 24), "\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4"},
        // Width with free height: words wrap inside 60 points (6 characters).
        {"hello world", 20, Size(60, 0), 0, Size(60, 48), "hello\nworld"},
        // A word wider than the line is cut by characters.
        {"abcdefghij", 20, Size(40, 0), 0, Size(40, 72), "abcd\nefgh\nij"},
        {"abc", 20, Size(100, 50), 0, Size(100, 50), "abc"},
        // Mode 1: wider than the label -> cut to fit width - 8 with "..." (92 points = 9 chars).
        {"abcdefghijkl", 20, Size(100, 0), 1, Size(100, 24), "abcdef..."},
        {"abcdefghij", 20, Size(100, 0), 1, Size(100, 24), "abcdefghij"},
        {"\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4\xeb\x9d\xbc\xeb\xa7\x88\xeb\xb0\x94\xec\x82\xac", 30, Size(90, 0), 1,
         Size(90, 36), "\xea\xb0\x80\xeb\x82\x98..."},
        // Mode 1 without a width cuts nothing.
        {"abcdefghijkl", 20, Size(), 1, Size(120, 24), "abcdefghijkl"},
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
    EXPECT_FLOAT_EQ(l->getContentSize().width, 25.0f);
    l->setColor(Color3B(10, 20, 30));
    EXPECT_EQ(l->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(l->describe(), "text=\"score\"");
}

TEST_F(LabelTest, EllipsisFittingMatchesTheMeasuringRule) {
    EXPECT_EQ(fitTextWithEllipsis("short", 200, 20), "short");
    // 200 points at 20 = 20 characters: 17 kept and "...".
    EXPECT_EQ(fitTextWithEllipsis("abcdefghijklmnopqrstuvwxyz", 200, 20), "abcdefghijklmnopq...");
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
    EXPECT_EQ(wrapText("hello world", std::numeric_limits<float>::infinity(), 10),
              std::vector<std::string>({"hello world"}));
    EXPECT_EQ(wrapText("hello world", 3e38f, 1e-30f), std::vector<std::string>({"hello world"}));
    EXPECT_FALSE(wrapText("ab", std::numeric_limits<float>::quiet_NaN(), 10).empty());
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
        EXPECT_EQ(wrapText(c.text, c.width, 10), c.lines);
    }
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
        const std::vector<std::string> lines = wrapText(*text, 400, 9);   // 44 characters a line
        const std::string again = wrapText(*text, std::numeric_limits<float>::infinity(), 9).front();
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
    EXPECT_FLOAT_EQ(free->getContentSize().width, float(kLabelMaxLaidOutChars) * 10);
    free->setString(huge + "!");
    LabelTTF* boxed = LabelTTF::create(wide, "Helvetica", 20, Size(400, 0), kTextAlignmentLeft);
    EXPECT_EQ(utf8Length(boxed->getDisplayedString()), kLabelMaxLaidOutChars + boxed->getLineCount() - 1);
    EXPECT_EQ(boxed->getLineCount(), (kLabelMaxLaidOutChars + 39) / 40);
    LabelTTF* cut = LabelTTF::create(huge, "Helvetica", 20, Size(100, 0), kTextAlignmentLeft);
    cut->setLineBreakMode(kLineBreakModeEllipsis);
    EXPECT_EQ(cut->getDisplayedString(), std::string(6, 'n') + "...");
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
    Node* offScene = LabelTTF::create("Exit", "Arial", 20);
    offScene->retain();
    EXPECT_TRUE(visibleTexts(offScene).empty());
    offScene->release();
    EXPECT_TRUE(visibleTexts(nullptr).empty());
}
