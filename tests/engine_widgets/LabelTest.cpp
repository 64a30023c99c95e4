// Label measuring (each character half the font size wide, lines 1.2 font sizes high), wrapping,
// the ellipsis mode, bitmap-font labels and the shared label interface.
#include "tests/engine_widgets/WidgetsFixture.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/label/TextMeasure.h"
#include "engine/platform/Log.h"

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
