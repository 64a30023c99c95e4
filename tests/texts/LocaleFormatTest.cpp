// Numbers, percentages, decimals, dates and ranks as each language writes them, with that
// language's own tables in the archive: the grouped score, the bonus line of the new total best,
// the shop's bonus, the event's end, the tournament's period and the HUD's ranks.
#include "Classes/core/VUMPTime.h"
#include "Classes/core/cLocaleFormat.h"
#include "Classes/core/cStringUtil.h"
#include "Classes/popup/cShopEventPopupLayer.h"
#include "tests/support/NumbersIn.h"
#include "tests/support/UpdateTable.h"
#include "tests/texts/TextTables.h"

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using eng::test::NumbersIn;
using L = cLocaleFormat;

// One language's main table as the downloaded archive holds it, and its number forms.
class InLanguage {
public:
    InLanguage(const char* folder, L::Language language) : m_numbers(language), m_table("string.csv", rows(folder)) {}

private:
    static std::vector<std::string> rows(const char* folder) {
        const VUMPString::Table t = texttest::load(folder, "string.csv");
        return std::vector<std::string>(t.begin(), t.end());
    }
    NumbersIn m_numbers;
    eng::test::GameDataTable m_table;
};

TEST(LocaleFormat, NumbersPercentagesAndDecimalsInEachLanguage) {
    const struct {
        L::Language language;
        const char *grouped, *negative, *decimal, *percent, *percentDecimal, *multiplier;
    } kCases[] = {
        {L::ENGLISH, "7,485", "-1,234,567", "2.5", "10%", "2.0%", "1.25"},
        {L::KOREAN, "7,485", "-1,234,567", "2.5", "10%", "2.0%", "1.25"},
        {L::JAPANESE, "7,485", "-1,234,567", "2.5", "10%", "2.0%", "1.25"},
        {L::TURKISH, "7.485", "-1.234.567", "2,5", "%10", "%2,0", "1,25"},
        {L::CHINESE, "7,485", "-1,234,567", "2.5", "10%", "2.0%", "1.25"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.language);
        const NumbersIn numbers(c.language);
        EXPECT_EQ(cStringUtil::getStringFromUInt(7485), c.grouped);
        EXPECT_EQ(cStringUtil::getStringFromInt(-1234567), c.negative);
        EXPECT_EQ(cStringUtil::getStringFromUInt(999), "999");
        EXPECT_EQ(L::decimal(2.5, 1), c.decimal);
        EXPECT_EQ(L::percent(10), c.percent);
        EXPECT_EQ(L::percent(2.0, 1), c.percentDecimal);
        EXPECT_EQ(L::decimal(1.25, 2), c.multiplier);
        // A real conversion of a table text takes the same decimal mark; integers stay as they are.
        EXPECT_EQ(cTextFormat::formatText("%.2f / %d", 1.25, 2014), std::string(c.multiplier) + " / 2014");
    }
}

TEST(LocaleFormat, DecimalsOfValuesOutsideTheirRange) {
    const NumbersIn english(L::ENGLISH);
    EXPECT_EQ(L::decimal(std::nan(""), 1), "0.0");
    EXPECT_EQ(L::decimal(std::numeric_limits<double>::infinity(), 2), "0.00");
    EXPECT_EQ(L::decimal(2.5, -3), "2");      // digits pinned to 0..6 (2.5 rounds to even)
    EXPECT_EQ(L::decimal(1.0, 40), "1.000000");
    EXPECT_EQ(L::decimal(-std::numeric_limits<double>::max(), 0).size(), 310u);
}

TEST(LocaleFormat, TheScreensNumbersReadAsEachLanguageWritesThem) {
    const struct {
        const char* folder;
        L::Language language;
        const char* bonus;   // the new total best's bonus line: character +2.0 %, level +7,485
        const char* times;   // the shop's bonus of 150 % more: two and a half times
        const char* more;    // and of 10 %
    } kCases[] = {
        {"en", L::ENGLISH, "Character bonus +2.0%, level bonus +7,485", "2.5 times as much", "10% more"},
        {"kr", L::KOREAN, "캐릭터 보너스 +2.0%, 레벨 보너스 +7,485", "2.5배", "10% 추가"},
        {"jp", L::JAPANESE, "キャラクターボーナス +2.0%、レベルボーナス +7,485", "2.5倍", "10%増量"},
        {"tr", L::TURKISH, "Karakter bonusu +%2,0, seviye bonusu +7.485", "2,5 kat", "%10 daha fazla"},
        {"cn", L::CHINESE, "角色加成 +2.0%，等级加成 +7,485", "2.5倍", "多送10%"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.folder);
        const InLanguage in(c.folder, c.language);
        EXPECT_EQ(VUMPString::Format(92, 2.0, cStringUtil::getStringFromUInt(7485)), c.bonus);
        EXPECT_EQ(cShopEventPopupLayer::bonusText(150), c.times);
        EXPECT_EQ(cShopEventPopupLayer::bonusText(10), c.more);
    }
}

TEST(LocaleFormat, DatesReadAsEachLanguageWritesThem) {
    const struct {
        const char* folder;
        L::Language language;
        const char* end;      // the event's end: Monday 4 May, 21:30
        const char* period;   // the tournament: 2 to 9 March
    } kCases[] = {
        {"en", L::ENGLISH, "Event ends May 4 (Mon) 21:30", "3/2 - 3/9"},
        {"kr", L::KOREAN, "이벤트 종료 5월 4일 (월) 21:30", "3/2 ~ 3/9"},
        {"jp", L::JAPANESE, "イベント終了 5月4日(月) 21:30", "3/2～3/9"},
        {"tr", L::TURKISH, "Etkinlik bitişi: 4 Mayıs (Pzt) 21:30", "2 Mart - 9 Mart"},
        {"cn", L::CHINESE, "活动结束 5月4日（一）21:30", "3/2～3/9"},
    };
    VUMPTime end;
    end.set(2026, 5, 4, 21, 30);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.folder);
        const InLanguage in(c.folder, c.language);
        EXPECT_EQ(L::dateTime(519, end, 2), c.end);
        EXPECT_EQ(L::dateRange(355, 3, 2, 3, 9), c.period);
    }
}

// A date text names its form by its conversions; months and weekdays out of range are pinned,
// and a text of no date form is shown with its arguments after it, as any mismatched text.
TEST(LocaleFormat, ADateTakesTheFormItsTextWrites) {
    const NumbersIn english(L::ENGLISH);
    const struct {
        const char* text;
        int month, weekday;
        const char* expected;
    } kCases[] = {
        {"%s %d (%s) %02d:%02d", 5, 2, "May 4 (Mon) 21:30"},
        {"%d %s (%s) %02d:%02d", 5, 2, "4 May (Mon) 21:30"},
        {"%d/%d (%s) %02d:%02d", 5, 2, "5/4 (Mon) 21:30"},
        {"%s %d (%s) %02d:%02d", 13, INT_MAX, "Dec 4 (Sat) 21:30"},
        {"%s %d (%s) %02d:%02d", 0, INT_MIN, "Jan 4 (Sun) 21:30"},
        {"%d %d %d", 5, 2, "%d %d %d May 4 Mon 21 30"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> rows(520);
        rows[517] = "Sun,Mon,Tue,Wed,Thu,Fri,Sat";
        rows[518] = "Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec";
        rows[519] = c.text;
        const eng::test::GameDataTable table("string.csv", rows);
        VUMPTime end;
        end.set(2026, c.month, 4, 21, 30);
        EXPECT_EQ(L::dateTime(519, end, c.weekday), c.expected);
    }
}

TEST(LocaleFormat, RanksReadAsEachLanguageWritesThem) {
    const unsigned kRanks[] = {1, 2, 3, 4, 11, 12, 13, 21, 22, 23, 101, 111, 1234};
    const struct {
        const char* folder;
        L::Language language;
        std::vector<std::string> expected;
    } kCases[] = {
        {"en", L::ENGLISH, {"1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st", "22nd", "23rd", "101st", "111th", "1234th"}},
        {"kr", L::KOREAN, {"1위", "2위", "3위", "4위", "11위", "12위", "13위", "21위", "22위", "23위", "101위", "111위", "1,234위"}},
        {"jp", L::JAPANESE, {"1位", "2位", "3位", "4位", "11位", "12位", "13位", "21位", "22位", "23位", "101位", "111位", "1,234位"}},
        {"tr", L::TURKISH, {"1. sıra", "2. sıra", "3. sıra", "4. sıra", "11. sıra", "12. sıra", "13. sıra", "21. sıra",
                            "22. sıra", "23. sıra", "101. sıra", "111. sıra", "1.234. sıra"}},
        {"cn", L::CHINESE, {"第1名", "第2名", "第3名", "第4名", "第11名", "第12名", "第13名", "第21名", "第22名", "第23名", "第101名", "第111名", "第1,234名"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.folder);
        const InLanguage in(c.folder, c.language);
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(L::rank(kRanks[i]), c.expected[i]) << kRanks[i];
    }
}

} // namespace
