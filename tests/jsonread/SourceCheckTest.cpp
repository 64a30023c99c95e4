// No code outside the checked reader (engine/base/JsonRead.*) reads a JSON value through a
// jsoncpp accessor that can throw. What counts, in every .cpp/.h under Classes/, jni/, engine/
// and host/native/, comments and string contents left out:
//   - a call of a converting or member accessor: .asInt( .asUInt( .asInt64( .asUInt64(
//     .asLargestInt( .asLargestUInt( .asFloat( .asDouble( .asBool( .asString( .asCString(
//     .isMember( .getMemberNames( .removeMember( (also through ->), and a two-argument .get(
//     (these names are jsoncpp's own in this code);
//   - a subscript with a text literal, ["..."], that reads (a subscript chain followed by a
//     plain assignment writes a value the program builds, which cannot throw);
//   - a subscript of a name the same file declares as a Json::Value (value, reference or
//     const reference), read the same way.
// A value reached through `auto` is not seen by the last rule; the first two still catch its
// accessors. The allow-list below names the few reads of values the program built itself.
#include "tests/jsonread/SourceText.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Allowed {
    const char* file;       // path from the repository root
    const char* fragment;   // text of the line (after comments are left out)
};

// Reads of values the program built itself, or of containers that are not JSON.
const Allowed kAllowed[] = {
    // The reader itself converts only after checking the type.
    {"engine/base/JsonRead.cpp", ""},
    // The parser's own file.
    {"engine/base/Json.cpp", ""},
    // The game-data archive's own member list (not a JSON value).
    {"Classes/cGameDataFile.h", "getMemberNames()"},
    {"Classes/cGameDataFile.cpp", "getMemberNames()"},
    // The request's parameters: an object the list itself builds and writes into.
    {"Classes/core/cParamList.cpp", "Json::Value& member = value[entry.first]"},
    // Vectors that share a name with a JSON value elsewhere in the file.
    {"Classes/cuttingZunk/CUTBubblePatternMaker.cpp", "wave = list[m_position]"},
    {"Classes/games/connect/cSzechwanNodeMaker.cpp", "cells[candidates[i]]"},
};

using sourcetext::code;

bool allowed(const std::string& file, const std::string& text) {
    for (const Allowed& a : kAllowed)
        if (file == a.file && text.find(a.fragment) != std::string::npos) return true;
    return false;
}

// The end of the subscript chain that starts at `open` ('['), or npos.
size_t chainEnd(const std::string& s, size_t open) {
    size_t i = open;
    while (i < s.size() && s[i] == '[') {
        int depth = 0;
        for (; i < s.size(); ++i) {
            if (s[i] == '[') ++depth;
            else if (s[i] == ']' && --depth == 0) break;
        }
        if (i >= s.size()) return std::string::npos;
        ++i;
        while (i < s.size() && s[i] == ' ') ++i;
    }
    return i;
}

// A subscript chain that is assigned to (=, not ==) or appended to writes a built value.
bool writes(const std::string& s, size_t open) {
    size_t end = chainEnd(s, open);
    if (end == std::string::npos) return false;
    if (s.compare(end, 1, "=") == 0 && s.compare(end, 2, "==") != 0) return true;
    return s.compare(end, 8, ".append(") == 0;
}

std::vector<std::string> findings(const fs::path& root) {
    static const std::regex accessor(
        R"((\.|->)(asInt|asUInt|asInt64|asUInt64|asLargestInt|asLargestUInt|asFloat|asDouble|asBool|asString|asCString|isMember|getMemberNames|removeMember)\s*\()"
        R"(|(\.|->)get\s*\([^()]*,)");
    static const std::regex literal(R"(\["x?"\])");
    static const std::regex declared(R"(Json::Value\s*(?:const\s*)?&?\s*(\w+)\s*[;=,)(:])");
    std::vector<std::string> out;
    for (const char* top : {"Classes", "jni", "engine", "host/native"}) {
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::vector<std::string> lines;
            std::set<std::string> names;
            bool inBlock = false;
            for (std::string line; std::getline(in, line);) {
                lines.push_back(code(line, inBlock));
                const std::string& s = lines.back();
                for (std::sregex_iterator m(s.begin(), s.end(), declared), e; m != e; ++m) names.insert((*m)[1]);
            }
            names.erase("const");
            std::string alternatives;
            for (const std::string& name : names) alternatives += (alternatives.empty() ? "" : "|") + name;
            // Not a member of another object (p.cells[i]).
            const std::regex use("(^|[^.\\w>])(" + alternatives + ")\\s*\\[");
            for (size_t n = 0; n < lines.size(); ++n) {
                const std::string& s = lines[n];
                if (allowed(file, s)) continue;
                std::string why;
                std::smatch m;
                if (std::regex_search(s, m, accessor)) why = m.str();
                for (std::sregex_iterator it(s.begin(), s.end(), literal), e; why.empty() && it != e; ++it)
                    if (!writes(s, static_cast<size_t>(it->position()))) why = it->str();
                if (!names.empty() && s.find('[') != std::string::npos)
                    for (std::sregex_iterator it(s.begin(), s.end(), use), e; why.empty() && it != e; ++it) {
                        const size_t open = static_cast<size_t>(it->position() + it->length() - 1);
                        if (!writes(s, open)) why = (*it)[2].str() + "[";
                    }
                if (!why.empty()) out.push_back(file + ":" + std::to_string(n + 1) + ": " + why);
            }
        }
    }
    return out;
}

TEST(JsonSources, NoThrowingAccessorOutsideTheReader) {
    const std::vector<std::string> found = findings(ZUNK_SOURCE_DIR);
    std::ostringstream list;
    for (const std::string& f : found) list << "\n  " << f;
    EXPECT_TRUE(found.empty()) << "read these through engine/base/JsonRead.h:" << list.str();
}

// The check itself: it sees the reads it names and lets writes of built values pass.
TEST(JsonSources, TheCheckSeesReadsAndLetsWritesPass) {
    const fs::path dir = fs::temp_directory_path() / ("jsonread_check_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Classes");
    fs::create_directories(dir / "jni");
    fs::create_directories(dir / "engine");
    std::ofstream(dir / "Classes" / "a.cpp") << "void f(const Json::Value& v, Json::Value out) {\n"
                                                "  int a = v[\"n\"].isInt() ? 1 : 0;\n"       // 2: literal read
                                                "  out[\"x\"] = 1;\n"                         // write
                                                "  out[\"y\"][\"z\"] = v.size();\n"          // write
                                                "  bool b = v[0].isNull();\n"                 // 5: name subscript
                                                "  // v.asInt() in a comment\n"
                                                "  std::string s = \"v.asString()\";\n"      // inside a text
                                                "  x = w->asDouble();\n"                      // 8: accessor
                                                "  if (out[\"k\"] == 1) {}\n"                 // 9: comparison reads
                                                "  y = v.get(\"k\", 0);\n"                    // 10: two-argument get
                                                "  p = holder.get();\n"                       // a smart pointer
                                                "}\n";
    const std::vector<std::string> found = findings(dir);
    std::vector<std::string> lines;
    for (const std::string& f : found) lines.push_back(f.substr(0, f.find(':', f.find(':') + 1)));
    EXPECT_EQ(lines, (std::vector<std::string>{"Classes/a.cpp:2", "Classes/a.cpp:5", "Classes/a.cpp:8",
                                                "Classes/a.cpp:9", "Classes/a.cpp:10"}));
    fs::remove_all(dir);
}

}  // namespace
