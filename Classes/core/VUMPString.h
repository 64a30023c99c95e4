#pragma once
// The indexed string tables. Every text the player reads is taken by number: the main table
// comes from the downloaded game-data archive, the packaged copy in the language's string folder
// stands in for it before the archive arrives, when the device settings switch patches off, and
// for entries the main table leaves empty or lacks. Five side tables of the archive hold the
// update notes, daily-mission, tutorial, pet and mission texts.
//
// A stored copy of the packaged table (in the storage root) stands in for it only when it is
// whole (LoadFixed). Tables load on first use and are never cleared, so every returned pointer
// stays valid for the process; a table whose file is missing stays empty and is tried again at
// the next call. The entries are kept in deques: appending never moves an entry that was
// already handed out.
//
// Asking for a text that is empty (or beyond its table) is logged once as "[text] empty UI 7":
// the player would see nothing where a text belongs.
//
// A text may be a printf format. Fill it only through Format (or cTextFormat), never printf:
// a downloaded table is data and is checked against the arguments first.
#include "Classes/core/cTextFormat.h"

#include <cstddef>
#include <deque>
#include <string>

class VUMPString {
public:
    using Table = std::deque<std::string>;

    static const char* Get(int n);
    static const char* GetFixedString(int n);
    static const char* GetUpdateString(int n);
    static const char* GetDailyMissionString(int n);
    static int GetDailyMissionSize();
    static const char* GetTutorialString(int n);
    static const char* GetPetString(int n);
    static const char* GetMissionString(int n);

    // UI text n formatted with the arguments, the packaged text n standing in when the text
    // does not take them (see cTextFormat).
    template <typename... A>
    static std::string Format(int n, const A&... args) {
        return cTextFormat::formatNamed(nameOf("UI", n).c_str(), Get(n), GetFixedString(n), args...);
    }
    // Side-table forms: no packaged copy exists, so a mismatch shows the text with the
    // arguments appended.
    template <typename... A>
    static std::string FormatPet(int n, const A&... args) {
        return cTextFormat::formatNamed(nameOf("pet", n).c_str(), GetPetString(n), nullptr, args...);
    }
    template <typename... A>
    static std::string FormatMission(int n, const A&... args) {
        return cTextFormat::formatNamed(nameOf("mission", n).c_str(), GetMissionString(n), nullptr, args...);
    }
    template <typename... A>
    static std::string FormatDailyMission(int n, const A&... args) {
        return cTextFormat::formatNamed(nameOf("daily mission", n).c_str(), GetDailyMissionString(n), nullptr, args...);
    }
    template <typename... A>
    static std::string FormatTutorial(int n, const A&... args) {
        return cTextFormat::formatNamed(nameOf("tutorial", n).c_str(), GetTutorialString(n), nullptr, args...);
    }

    // Appends the entries of a packaged file (through the engine's file lookup) to table.
    static void Load(const char* path, Table& table);
    // The same for the packaged table's name: a table in the storage root (a download or patch)
    // that shadows the packaged one is taken only when it is whole, with the packaged table's
    // rows and a text in every row where that one has a text, none of them cut, blank or in two
    // columns (CheckStored); otherwise the packaged table is appended and the name logged once.
    static void LoadFixed(const char* path, Table& table);
    // How a stored copy of a packaged table (its bytes) falls short of the packaged table, counted
    // over the packaged rows that hold a text: the stored row is missing or empty (lacking), its
    // text was cut by a zero byte (cut), is only blanks where the packaged one is not (blank), or
    // reads as two spreadsheet cells, quote comma quote, where the packaged one does not
    // (columns). Whole: the same number of rows and none of these.
    struct Shortfall {
        size_t rows = 0, lacking = 0, cut = 0, blank = 0, columns = 0;
        bool whole = false;
    };
    // stored receives the stored table's entries as Parse gives them.
    static Shortfall CheckStored(const unsigned char* data, size_t size, const Table& packaged, Table& stored);
    // Appends the entries of a game-data archive member to table.
    static void LoadByPatchData(const char* name, Table& table);
    // The table parser over a whole file in memory: one text per CR LF line between quotes
    // (anything before the first quote ignored, inner quotes kept, a zero byte ends a text,
    // a line without its closing quote gives an empty entry, bytes after the last CR LF ignored).
    static void Parse(const unsigned char* data, size_t size, Table& table);

    // "UI 7", "pet 16": how the text diagnostics name an entry.
    static std::string nameOf(const char* table, int n) { return std::string(table) + " " + std::to_string(n); }

    // Drops every table (tests only: pointers handed out before become invalid).
    static void ResetForTest();

private:
    // Entry n of t; an empty one is reported under the table's name unless the table is one
    // whose empty rows mean "nothing here" (the update notes).
    static const char* entry(const Table& t, int n, const char* table);

    static Table m_v_strData;
    static int m_Size;
    static Table m_v_strFixed;
    static int m_FixedSize;
    static Table m_v_strUpdate;
    static Table m_v_strDailyMission;
    static Table m_v_strTutorial;
    static Table m_v_strPet;
    static Table m_v_strMission;
};
