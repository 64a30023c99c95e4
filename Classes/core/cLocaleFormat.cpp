/*
 * Formats numbers, ranks and dates by the one language in s_language, which setLanguage changes
 * and which is Korean until then. Separators, decimal marks and the percent side are picked in
 * code from that variable; words are fetched from the string tables on each call, so no text is
 * cached here. The date functions first build the names, then let formOf test the table's text
 * against the possible argument orders, and finally fill the text with the order found.
 */
#include "Classes/core/cLocaleFormat.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/VUMPTime.h"
#include "Classes/core/cStringUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTextRank = 554;
constexpr int kTextWeekdays = 517;
constexpr int kTextMonths = 518;

cLocaleFormat::Language s_language = cLocaleFormat::KOREAN;

// The entries of a comma-separated list, empty ones kept so that positions stay.
std::vector<std::string> listOf(const char* text) {
    // An empty entry keeps its place: "a,,b" gives "a", "", "b". Null or empty text gives one
    // empty entry, so the result is never an empty vector.
    std::vector<std::string> out;
    const std::string s = text ? text : "";
    size_t start = 0;
    for (;;) {
        const size_t comma = s.find(',', start);
        out.push_back(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

int pin(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

// How a date text writes its date, read from the kinds of its conversions.
enum class DateForm { MonthName, DayFirst, MonthNumber };
// Also the order of trial in formOf: the first form a text accepts wins.
const DateForm kForms[] = {DateForm::MonthName, DateForm::DayFirst, DateForm::MonthNumber};

// The form the text of UI text id takes (the packaged text where the table's takes none of them);
// the month-name form when neither does, so that Format reports the text as it does any other.
template <typename Takes>
DateForm formOf(int id, Takes takes) {
    // Each form is tried on the table's text before the packaged text is looked at, so a usable
    // table text decides the form. Null and empty texts are skipped.
    for (const char* text : {VUMPString::Get(id), VUMPString::GetFixedString(id)})
        for (DateForm f : kForms)
            if (text && *text && takes(text, f)) return f;
    return DateForm::MonthName;
}

// The sign goes outside the finished number, so a minus stays beside its digits: -5 becomes "%-5"
// in Turkish and "-5%" elsewhere.
std::string withPercent(const std::string& number) {
    return s_language == cLocaleFormat::TURKISH ? "%" + number : number + "%";
}

} // namespace

void cLocaleFormat::setLanguage(int targetLocale) {
    // The range test relies on the enum running without gaps from KOREAN to CHINESE, so a language
    // added after CHINESE must move the upper bound. A value such as 7 becomes ENGLISH.
    s_language = targetLocale >= KOREAN && targetLocale <= CHINESE ? static_cast<Language>(targetLocale) : ENGLISH;
}

cLocaleFormat::Language cLocaleFormat::language() { return s_language; }

char cLocaleFormat::groupSeparator() { return s_language == TURKISH ? '.' : ','; }

char cLocaleFormat::decimalMark() { return s_language == TURKISH ? ',' : '.'; }

std::string cLocaleFormat::decimal(double value, int digits) {
    if (!std::isfinite(value)) value = 0;
    char text[400];   // the largest double has 309 digits before the mark
    // With the digits pinned to 6, the longest result is a minus, 309 digits, the mark and 6
    // decimals, 317 characters, which fits the buffer with its terminator.
    std::snprintf(text, sizeof text, "%.*f", pin(digits, 0, 6), value);
    std::string out = text;
    const char mark = decimalMark();
    // Only the mark changes, and no grouping is added: 12345.5 with one digit gives "12345,5" in
    // Turkish.
    if (mark != '.') std::replace(out.begin(), out.end(), '.', mark);
    return out;
}

std::string cLocaleFormat::percent(long long value) { return withPercent(std::to_string(value)); }

std::string cLocaleFormat::percent(double value, int digits) { return withPercent(decimal(value, digits)); }

std::string cLocaleFormat::rank(unsigned rank) {
    if (s_language != ENGLISH) return VUMPString::Format(kTextRank, cStringUtil::getStringFromUInt(rank));
    // 11th, 12th and 13th, as every number ending in them; a rank of 0 reads as a first.
    const unsigned lastTwo = rank % 100;
    const char* suffix = "th";
    if (rank == 0) suffix = "st";
    else if (lastTwo < 11 || lastTwo > 13) {
        // 112 has 12 as its last two digits and keeps "th"; 121 has 21, gets here, and its last
        // digit 1 gives "121st".
        switch (rank % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return std::to_string(rank) + suffix;
}

std::string cLocaleFormat::monthName(int month) {
    const int m = pin(month, 1, 12);
    const std::vector<std::string> names = listOf(VUMPString::Get(kTextMonths));
    const size_t at = static_cast<size_t>(m - 1);
    // The size test covers a list that is too short, the empty test a gap in it: with "Jan,,Mar"
    // month 2 gives "2" and month 3 gives "Mar".
    return at < names.size() && !names[at].empty() ? names[at] : std::to_string(m);
}

std::string cLocaleFormat::weekdayName(int weekday) {
    // Pinning comes before the index is taken, so a weekday of 0 reads as 1 and takes the first
    // entry.
    const int w = pin(weekday, 1, 7);
    const std::vector<std::string> names = listOf(VUMPString::Get(kTextWeekdays));
    const size_t at = static_cast<size_t>(w - 1);
    return at < names.size() && !names[at].empty() ? names[at] : std::to_string(w);
}

std::string cLocaleFormat::dateTime(int id, const VUMPTime& when, int weekday) {
    // Pinned here as well as in monthName, because the month-number form passes this value
    // directly and must agree with the name.
    const int month = pin(when.getMonth(), 1, 12);
    const int day = when.getDay(), hour = when.getHour(), minute = when.getMinute();
    const std::string name = monthName(month);
    const std::string dayName = weekdayName(weekday);
    // Each case lists its arguments exactly as the Format call for the same form does below.
    // Change both switches together, or a text is tested with one order and filled with another.
    const DateForm form = formOf(id, [&](const char* text, DateForm f) {
        switch (f) {
        case DateForm::MonthName: return cTextFormat::matchesArgs(text, name, day, dayName, hour, minute);
        case DateForm::DayFirst: return cTextFormat::matchesArgs(text, day, name, dayName, hour, minute);
        default: return cTextFormat::matchesArgs(text, month, day, dayName, hour, minute);
        }
    });
    switch (form) {
    case DateForm::MonthName: return VUMPString::Format(id, name, day, dayName, hour, minute);
    case DateForm::DayFirst: return VUMPString::Format(id, day, name, dayName, hour, minute);
    default: return VUMPString::Format(id, month, day, dayName, hour, minute);
    }
}

std::string cLocaleFormat::dateRange(int id, int fromMonth, int fromDay, int toMonth, int toDay) {
    const int m1 = pin(fromMonth, 1, 12), m2 = pin(toMonth, 1, 12);
    const std::string n1 = monthName(m1), n2 = monthName(m2);
    // One form covers both ends of the period. In the day-first form, May 4 to May 6 is passed as
    // 4, the name of May, 6, the name of May.
    const DateForm form = formOf(id, [&](const char* text, DateForm f) {
        switch (f) {
        case DateForm::MonthName: return cTextFormat::matchesArgs(text, n1, fromDay, n2, toDay);
        case DateForm::DayFirst: return cTextFormat::matchesArgs(text, fromDay, n1, toDay, n2);
        default: return cTextFormat::matchesArgs(text, m1, fromDay, m2, toDay);
        }
    });
    switch (form) {
    case DateForm::MonthName: return VUMPString::Format(id, n1, fromDay, n2, toDay);
    case DateForm::DayFirst: return VUMPString::Format(id, fromDay, n1, toDay, n2);
    default: return VUMPString::Format(id, m1, fromDay, m2, toDay);
    }
}
