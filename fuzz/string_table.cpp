// Fuzzes the string-table reader and the checked formatter: any bytes as a downloaded table,
// checked as a stored copy of a packaged table would be, then every entry used as a format with a
// few typical argument lists (numbers, texts, both).
#include "Classes/core/VUMPString.h"
#include "Classes/core/cTextFormat.h"
#include "engine/platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        eng::setLogToStderr(false);
        return true;
    }();
    (void)once;
    VUMPString::Table table;
    VUMPString::Parse(data, size, table);
    {
        // The same bytes as a stored copy of a packaged table: the check that decides whether it
        // may stand in gives the rows Parse gives.
        static const VUMPString::Table packaged = {"Connecting...", "", "Say \"yes\",\"no\"", "Level %d of %d"};
        VUMPString::Table stored;
        const VUMPString::Shortfall s = VUMPString::CheckStored(data, size, packaged, stored);
        if (stored.size() != table.size() || s.rows != stored.size()) __builtin_trap();
        if (s.whole && s.lacking + s.cut + s.blank + s.columns != 0) __builtin_trap();
    }
    const std::string name = "Zunk";
    for (const std::string& text : table) {
        const char* t = text.c_str();
        cTextFormat::formatText(t);
        cTextFormat::formatText(t, 12);
        cTextFormat::formatText(t, -3, 4000000000u);
        cTextFormat::format(t, "%s got %d", name, 7);
        cTextFormat::formatText(t, 1.5, name, 'x');
        char small[16];
        cTextFormat::formatTo(small, sizeof small, t, nullptr, name);
    }
    return 0;
}
