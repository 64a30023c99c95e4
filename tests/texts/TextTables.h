#pragma once
// The text tables of one language as the client reads them, from the game-data sources the pack
// turns into each archive, and a text filled with a list of arguments as the callers fill it.
#include "Classes/core/VUMPString.h"
#include "Classes/core/cTextFormat.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace texttest {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A table as the client reads it. The sources keep the CR LF line ends the client's parser needs:
// the build copies "string.csv" as it stands for the packaged fallback.
inline VUMPString::Table load(const std::string& lang, const char* file) {
    const std::string path = std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/" + lang + "/" + file;
    const std::string text = readFile(path);
    EXPECT_FALSE(text.empty()) << path;
    VUMPString::Table table;
    VUMPString::Parse(reinterpret_cast<const unsigned char*>(text.data()), text.size(), table);
    EXPECT_GT(table.size(), 0u) << path << " has no CR LF lines";
    return table;
}

// The text filled with these arguments (at most five), and whether it takes them.
inline std::string fill(const char* text, const std::vector<cTextFormat::Arg>& a, bool* matched) {
    using F = cTextFormat;
    switch (a.size()) {
    case 0: *matched = F::matches(text, {}); return F::formatNamed("test", text, nullptr, {});
    case 1: *matched = F::matches(text, {a[0]}); return F::formatNamed("test", text, nullptr, {a[0]});
    case 2: *matched = F::matches(text, {a[0], a[1]}); return F::formatNamed("test", text, nullptr, {a[0], a[1]});
    case 3:
        *matched = F::matches(text, {a[0], a[1], a[2]});
        return F::formatNamed("test", text, nullptr, {a[0], a[1], a[2]});
    case 4:
        *matched = F::matches(text, {a[0], a[1], a[2], a[3]});
        return F::formatNamed("test", text, nullptr, {a[0], a[1], a[2], a[3]});
    case 5:
        *matched = F::matches(text, {a[0], a[1], a[2], a[3], a[4]});
        return F::formatNamed("test", text, nullptr, {a[0], a[1], a[2], a[3], a[4]});
    default: *matched = false; return std::string();
    }
}

// Whether the text takes these arguments (at most five), without filling it.
inline bool takes(const char* text, const std::vector<cTextFormat::Arg>& a) {
    using F = cTextFormat;
    switch (a.size()) {
    case 0: return F::matches(text, {});
    case 1: return F::matches(text, {a[0]});
    case 2: return F::matches(text, {a[0], a[1]});
    case 3: return F::matches(text, {a[0], a[1], a[2]});
    case 4: return F::matches(text, {a[0], a[1], a[2], a[3]});
    case 5: return F::matches(text, {a[0], a[1], a[2], a[3], a[4]});
    default: return false;
    }
}

} // namespace texttest
