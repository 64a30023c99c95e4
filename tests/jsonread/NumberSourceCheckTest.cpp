// Every number read from outside reaches an integer through engine/base/Number.h (the JSON reader's
// integer reads convert there too). What counts, in every .cpp/.h under Classes/, jni/, engine/
// and host/native/ other than Number.cpp itself, comments and string contents left out:
//   - a call of the C or C++ library's text-to-number functions (atoi, strtol, stoi, sscanf, ...);
//   - a cast to an integer type (static_cast, a C cast or a functional cast; a template's type
//     parameter counts, as it can be an int) whose operand holds a real read of the JSON reader
//     (toD, toF, getD, getF, doubleOf, floatOf, D, F), or a name the same file fills from one
//     (declared or assigned from it, or given as its out argument);
//   - an integer declared with such a read or name as its whole initial value (a conversion
//     without any cast).
#include "tests/jsonread/SourceText.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The integer types a declaration may name; a cast may also name a template's type (a lone capital).
const std::string kIntNames =
    R"(unsigned\s+(?:int|long\s+long|long|short|char)|signed\s+char|long\s+long|unsigned|int|long|short|char)"
    R"(|(?:std::)?u?int(?:8|16|32|64)_t|(?:std::)?s?size_t|Json::(?:ArrayIndex|U?Int(?:64)?|LargestU?Int))"
    R"(|j(?:int|long|short|byte|char))";
const std::string kDeclType = "(?:" + kIntNames + ")";
const std::string kCastType = "(?:" + kIntNames + "|[A-Z])";

// The end of the parenthesised group that opens at `open`, or npos.
size_t closing(const std::string& s, size_t open) {
    int depth = 0;
    for (size_t i = open; i < s.size(); ++i) {
        if (s[i] == '(') ++depth;
        else if (s[i] == ')' && --depth == 0) return i;
    }
    return std::string::npos;
}

// What a C cast applies to, or an initial value: up to the first , ; ? or unmatched ) or ] at
// its own depth.
std::string operandFrom(const std::string& s, size_t from) {
    int depth = 0;
    size_t i = from;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '(' || c == '[') ++depth;
        else if ((c == ')' || c == ']') && depth-- == 0) break;
        else if ((c == ',' || c == ';' || c == '?') && depth == 0) break;
    }
    return s.substr(from, i - from);
}

// The identifiers of a text that can stand for a number: not the marks of a blanked literal, and
// not an object whose member follows (out.x).
std::set<std::string> wordsOf(const std::string& s) {
    std::set<std::string> out;
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '"' || s[i] == '\'') {
            const size_t close = s.find(s[i], i + 1);
            i = close == std::string::npos ? s.size() : close + 1;
            continue;
        }
        if (!(std::isalpha(static_cast<unsigned char>(s[i])) || s[i] == '_')) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
        if (s.compare(j, 1, ".") != 0 && s.compare(j, 2, "->") != 0) out.insert(s.substr(i, j - i));
        i = j;
    }
    return out;
}

bool any(const std::set<std::string>& words, const std::set<std::string>& of) {
    for (const std::string& w : words)
        if (of.count(w)) return true;
    return false;
}

// One source file as the check reads it.
class Reads {
public:
    explicit Reads(const sourcetext::File& f) {
        for (const std::string& s : f.lines)
            if (s.find("using namespace eng::jsonread") != std::string::npos || s.find("using namespace acctjson") != std::string::npos)
                m_unqualified = true;
        // The names the file fills from a real read: assigned or declared from one, or its out argument.
        static const std::regex filled(R"((\w+)\s*(?:\[[^\]]*\]\s*)?=[^=])");
        static const std::regex outArgument(R"(\b(?:toD|toF|getD|getF)\s*\()");
        static const std::regex lastArgument(R"(,\s*(\w+)\s*$)");
        for (const std::string& s : f.lines) {
            if (!realRead(s)) continue;
            for (std::sregex_iterator it(s.begin(), s.end(), filled), e; it != e; ++it) {
                const std::string value = operandFrom(s, static_cast<size_t>(it->position() + it->length()) - 1);
                if (realRead(value)) m_names.insert((*it)[1]);
            }
            for (std::sregex_iterator it(s.begin(), s.end(), outArgument), e; it != e; ++it) {
                const size_t open = static_cast<size_t>(it->position() + it->length() - 1);
                const size_t close = closing(s, open);
                if (close == std::string::npos) continue;
                const std::string args = s.substr(open + 1, close - open - 1);
                std::smatch last;
                if (std::regex_search(args, last, lastArgument)) m_names.insert(last[1]);
            }
        }
    }

    // A text that holds a real read of the JSON reader: one of its real readers by name, and D( or
    // F( qualified by the reader's namespace (or unqualified where the file uses its names).
    bool realRead(const std::string& s) const {
        static const std::set<std::string> kReaders = {"doubleOf", "floatOf", "toD", "toF", "getD", "getF"};
        static const std::regex qualified(R"(\b(?:jr|jsonread|acctjson)::(?:D|F)\s*\()");
        static const std::regex unqualified(R"((?:^|[^\w.>:])(?:D|F)\s*\()");
        const std::set<std::string> words = wordsOf(s);
        if (any(words, kReaders)) return true;
        if (!words.count("D") && !words.count("F")) return false;
        return std::regex_search(s, qualified) || (m_unqualified && std::regex_search(s, unqualified));
    }

    // A text that holds a real read or a name filled from one, outside the checked conversion's calls.
    bool real(std::string s) const {
        for (size_t at; (at = s.find("number::")) != std::string::npos;) {
            const size_t open = s.find('(', at);
            const size_t close = open == std::string::npos ? std::string::npos : closing(s, open);
            s.erase(at, close == std::string::npos ? std::string::npos : close + 1 - at);
        }
        return realRead(s) || any(wordsOf(s), m_names);
    }

    // An initial value that is one real read (the whole call) or one such name.
    bool wholeRead(const std::string& value) const {
        static const std::regex call(R"(\s*(?:[\w:]+\s*\(.*\)|\w+)\s*\}?\s*)");
        static const std::regex operators(R"([<>!=+*/%&|-])");
        std::string v = value;
        for (size_t at; (at = v.find("::")) != std::string::npos;) v.replace(at, 2, "__");
        if (!std::regex_match(v, call) || std::regex_search(v, operators)) return false;
        return real(value);
    }

    bool names(const std::set<std::string>& words) const { return any(words, m_names); }

private:
    bool m_unqualified = false;
    std::set<std::string> m_names;
};

std::vector<std::string> findings(const fs::path& root) {
    static const std::set<std::string> kTextToNumber = {
        "atoi",  "atol",   "atoll", "atof",  "strtol", "strtoll", "strtoul",    "strtoull", "strtoimax", "strtoumax",
        "strtof", "strtod", "strtold", "stoi", "stol",  "stoll",   "stoul",      "stoull",   "stof",      "stod",
        "stold", "sscanf", "from_chars"};
    static const std::regex textToNumber(
        R"((?:^|[^\w.>:]|std::)(atoi|atol|atoll|atof|strtol|strtoll|strtoul|strtoull|strtoimax|strtoumax|strtof|strtod|strtold)"
        R"(|stoi|stol|stoll|stoul|stoull|stof|stod|stold|sscanf|from_chars)\s*\()");
    static const std::regex staticCast("static_cast<\\s*" + kCastType + "\\s*>\\s*\\(");
    static const std::regex cCast("(?:^|[^\\w>])\\(\\s*" + kCastType + "\\s*\\)\\s*(?=[\\w(])");
    static const std::regex functionalCast("(?:^|[^\\w:.>])(?:int|unsigned|long|short|size_t|u?int(?:8|16|32|64)_t)\\s*\\(");
    static const std::regex intDeclared("(?:^|[^\\w:])(?:const\\s+)?" + kDeclType + "\\s+\\w+\\s*(?:=|\\{)");
    std::vector<std::string> out;
    for (const sourcetext::File& f : sourcetext::library(root)) {
        // The conversion itself, and the JSON reader, which converts through it.
        if (f.path == "engine/base/Number.cpp" || f.path == "engine/base/JsonRead.cpp") continue;
        const Reads reads(f);
        for (size_t n = 0; n < f.lines.size(); ++n) {
            const std::string& s = f.lines[n];
            const std::set<std::string> words = wordsOf(s);
            std::string why;
            std::smatch m;
            if (any(words, kTextToNumber) && std::regex_search(s, m, textToNumber)) why = m[1].str() + "(";
            if (why.empty() && !reads.realRead(s) && !reads.names(words)) continue;
            for (const std::regex* cast : {&staticCast, &functionalCast}) {
                for (std::sregex_iterator it(s.begin(), s.end(), *cast), e; why.empty() && it != e; ++it) {
                    const size_t open = static_cast<size_t>(it->position() + it->length() - 1);
                    const size_t close = closing(s, open);
                    if (reads.real(s.substr(open, close == std::string::npos ? std::string::npos : close - open)))
                        why = "cast " + it->str();
                }
            }
            for (std::sregex_iterator it(s.begin(), s.end(), cCast), e; why.empty() && it != e; ++it)
                if (reads.real(operandFrom(s, static_cast<size_t>(it->position() + it->length())))) why = "cast " + it->str();
            for (std::sregex_iterator it(s.begin(), s.end(), intDeclared), e; why.empty() && it != e; ++it)
                if (reads.wholeRead(operandFrom(s, static_cast<size_t>(it->position() + it->length()))))
                    why = "converted " + it->str();
            if (!why.empty()) out.push_back(f.path + ":" + std::to_string(n + 1) + ": " + why);
        }
    }
    return out;
}

TEST(NumberSources, EveryOutsideNumberReachesAnIntegerThroughTheCheckedConversion) {
    const std::vector<std::string> found = findings(ZUNK_SOURCE_DIR);
    std::ostringstream list;
    for (const std::string& f : found) list << "\n  " << f;
    EXPECT_TRUE(found.empty()) << "convert these through engine/base/Number.h:" << list.str();
}

// The check itself: it sees the conversions it names and lets the checked ones and plain
// arithmetic pass.
TEST(NumberSources, TheCheckSeesUncheckedConversionsAndLetsTheOthersPass) {
    const fs::path dir = fs::temp_directory_path() / ("number_check_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Classes");
    std::ofstream(dir / "Classes" / "a.cpp") << "template <class T> void f(const Json::Value& v, T& out) {\n"
                                                "  int a = std::atoi(text.c_str());\n"                 // 2: atoi
                                                "  long b = strtol(p, &end, 10);\n"                    // 3: strtol
                                                "  int c = static_cast<int>(jr::doubleOf(v));\n"       // 4: cast of a read
                                                "  double d = 0;\n"
                                                "  if (jr::toD(v, d)) out = static_cast<T>(d);\n"      // 6: out argument
                                                "  const float speed = jr::F(v, \"speed\");\n"
                                                "  int steps = (int)speed;\n"                          // 8: C cast of a name
                                                "  int e = jr::D(v, \"k\");\n"                         // 9: no cast at all
                                                "  int g = eng::number::clampInt(jr::D(v, \"k\"));\n"  // checked
                                                "  int h = static_cast<int>(count * 2.5f);\n"          // not a read
                                                "  bool on = jr::F(v, \"x\") > 0;\n"                   // a comparison
                                                "  int i = number::leadingInt(\"12\");\n"               // the checked reader
                                                "  float k = speed * 2;\n"                             // stays real
                                                "  // int z = std::atoi(s);\n"                         // a comment
                                                "  size_t n = std::stoul(s);\n"                        // 16: stoul
                                                "}\n";
    const std::vector<std::string> found = findings(dir);
    std::vector<std::string> lines;
    for (const std::string& f : found) lines.push_back(f.substr(0, f.find(':', f.find(':') + 1)));
    EXPECT_EQ(lines, (std::vector<std::string>{"Classes/a.cpp:2", "Classes/a.cpp:3", "Classes/a.cpp:4", "Classes/a.cpp:6",
                                                "Classes/a.cpp:8", "Classes/a.cpp:9", "Classes/a.cpp:16"}))
        << ::testing::PrintToString(found);
    fs::remove_all(dir);
}

}  // namespace
