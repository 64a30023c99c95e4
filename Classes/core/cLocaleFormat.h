#pragma once
// Numbers, percentages, decimals, dates and ranks as the player's language writes them:
//
//   language   grouped   decimal   percent   rank      date and time
//   English    12,345    2.5       10%       1st       May 4 (Mon) 21:30
//   Korean     12,345    2.5       10%       1위       5월 4일 (월) 21:30
//   Japanese   12,345    2.5       10%       1位       5月4日(月) 21:30
//   Turkish    12.345    2,5       %10       1. sıra   4 Mayıs (Pzt) 21:30
//   Chinese    12,345    2.5       10%       第1名     5月4日（一）21:30
//
// The marks (the thousands separator, the decimal mark, the percent sign's side) belong to the
// language and live here; the words belong to the string tables: a rank is UI text 554 filled
// with the number (English alone writes its ordinal suffixes, "1st" "2nd" "3rd" "4th" "11th"
// "21st"), the month and weekday names are UI texts 518 and 517, and a date text names its own
// order through its conversions (see dateTime).
//
// Who holds a format places the percent sign: a table text writes it where its language does
// ("%%%d" in Turkish), and a text the code builds takes percent(). Real conversions of table
// texts (cTextFormat) write this decimal mark too, and the grouped integers of cStringUtil
// (getStringFromUInt, getStringFromInt) this thousands separator. A plain integer conversion
// ("%d") is never grouped: it also writes years, levels and counts.
//
// The language is the configuration's target locale (cConfig::initLanguageType sets it), in its
// numbering: 0 Korean, 1 Japanese, 2 Turkish, 3 English, 4 Chinese. Main thread only.
#include <string>

class VUMPTime;

class cLocaleFormat {
public:
    enum Language { KOREAN = 0, JAPANESE = 1, TURKISH = 2, ENGLISH = 3, CHINESE = 4 };

    // Any other value counts as English.
    static void setLanguage(int targetLocale);
    static Language language();

    static char groupSeparator();   // "," or "."
    static char decimalMark();      // "." or ","

    // value with `digits` decimals (0 to 6; others are pinned) and the language's decimal mark;
    // a value that is not a finite number shows as 0.
    static std::string decimal(double value, int digits);
    // The percent sign on the language's side of the number: "10%", "%10", "%2,5".
    static std::string percent(long long value);
    static std::string percent(double value, int digits);

    // The rank as the language writes one: "1st" ... "11th" ... "23rd" in English, UI text 554
    // filled with the grouped number in the others ("1위", "1位", "1. sıra", "第1名").
    static std::string rank(unsigned rank);

    // Month 1 to 12 (pinned) as the date texts write it: its entry in UI text 518, the number
    // where the list lacks it.
    static std::string monthName(int month);
    // The server's weekday 1 (Sunday) to 7 (pinned) as its entry in UI text 517, the number
    // where the list lacks it.
    static std::string weekdayName(int weekday);

    // UI text `id` filled with a date and time: the month, the day, the weekday name, the hour and
    // the minute. The text's conversions say how it writes the date: "%s %d" the month's name
    // then the day, "%d %s" the day then the month's name, "%d/%d" the month's number then the
    // day; the weekday name, hour and minute follow ("%s) %02d:%02d").
    static std::string dateTime(int id, const VUMPTime& when, int weekday);
    // UI text `id` filled with a period of two days, each written as dateTime writes its date.
    static std::string dateRange(int id, int fromMonth, int fromDay, int toMonth, int toDay);
};
