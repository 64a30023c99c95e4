// Game timing comes from the frames alone: no source file of a game or of the round shell reads
// the device clock (or any other wall clock), so a round plays the same however fast frames are
// stepped and a pinned seed replays it. The device clock is for the lobby's dates and countdowns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The games (Classes/games and the folders of the games that have one of their own) and the
// round shell every game stands on.
const char* const kGameFolders[] = {
    "Classes/games",       "Classes/GameUI",      "Classes/Flipper",   "Classes/Flyzunk",
    "Classes/Jumper",      "Classes/Keypad",      "Classes/Math",      "Classes/Typing",
    "Classes/cardZunk",    "Classes/crossZunk",   "Classes/cuttingZunk", "Classes/divideZunk",
    "Classes/ladderZunk",  "Classes/numberZunk",  "Classes/targetZunk", "Classes/tfoZunk",
};

// Comments and string literals blanked out, line breaks kept, so a finding names its line.
std::string codeOnly(const std::string& text) {
    std::string out = text;
    enum { kCode, kLine, kBlock, kString, kChar } state = kCode;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i], next = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (state) {
        case kCode:
            if (c == '/' && next == '/') state = kLine;
            else if (c == '/' && next == '*') state = kBlock;
            else if (c == '"') state = kString;
            else if (c == '\'') state = kChar;
            else continue;
            if (state == kLine || state == kBlock) out[i] = ' ';
            break;
        case kLine:
            if (c == '\n') state = kCode;
            else out[i] = ' ';
            break;
        case kBlock:
            if (c == '*' && next == '/') {
                out[i] = out[i + 1] = ' ';
                ++i;
                state = kCode;
            } else if (c != '\n') {
                out[i] = ' ';
            }
            break;
        case kString:
        case kChar:
            if (c == '\\') {
                out[i] = ' ';
                if (i + 1 < out.size() && out[i + 1] != '\n') out[++i] = ' ';
            } else if (c == (state == kString ? '"' : '\'')) {
                state = kCode;
            } else if (c != '\n') {
                out[i] = ' ';
            }
            break;
        }
    }
    return out;
}

// Reads of a clock: the device clock, the standard library's clocks, the C time calls. (A date a
// screen of the round shell stamps, such as when an update notice was seen, goes through the
// core's date helpers, which read the device clock as the lobby does.)
const std::regex& clockRead() {
    static const std::regex re(
        R"(\bClock\s*::|\bchrono\b|\bgettimeofday\b|\bclock_gettime\b|\bclock\s*\(\s*\)|)"
        R"((^|[^\w.>:]|std::)time\s*\(|\blocaltime(_r)?\s*\(|\bgmtime(_r)?\s*\()");
    return re;
}

// Includes of a clock header.
const std::regex& clockInclude() {
    static const std::regex re(R"(#\s*include\s*[<"](engine/platform/Clock\.h|chrono|ctime|time\.h|sys/time\.h)[>"])");
    return re;
}

// "file:line: text" of each clock read or include in the file.
std::vector<std::string> findings(const fs::path& file, const std::string& shown) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream raw;
    raw << in.rdbuf();
    const std::string text = raw.str(), code = codeOnly(text);
    std::vector<std::string> out;
    std::istringstream codeLines(code), textLines(text);
    std::string codeLine, textLine;
    // Every form the patterns catch holds one of these words; the rest skip the (slow) regex.
    auto candidate = [](const std::string& line) {
        return line.find("lock") != std::string::npos || line.find("time") != std::string::npos ||
               line.find("chrono") != std::string::npos;
    };
    for (int n = 1; std::getline(codeLines, codeLine) && std::getline(textLines, textLine); ++n)
        if ((candidate(codeLine) && std::regex_search(codeLine, clockRead())) ||
            (candidate(textLine) && std::regex_search(textLine, clockInclude())))
            out.push_back(shown + ":" + std::to_string(n) + ": " + textLine);
    return out;
}

std::vector<std::string> scan(const fs::path& root, const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        for (std::string& f : findings(entry.path(), fs::relative(entry.path(), root).string())) out.push_back(f);
    }
    return out;
}

} // namespace

TEST(GameClockSourceTest, NoGameOrRoundShellFileReadsAClock) {
    const fs::path root(ZUNK_SOURCE_DIR);
    std::vector<std::string> found;
    for (const char* folder : kGameFolders) {
        // A folder renamed away would silently leave the check.
        ASSERT_TRUE(fs::is_directory(root / folder)) << folder << " is gone: update the list";
        for (std::string& f : scan(root, folder)) found.push_back(f);
    }
    std::string listed;
    for (const std::string& f : found) listed += "\n  " + f;
    EXPECT_TRUE(found.empty()) << "game timing must come from the frames' dt; the device clock is for the "
                                  "lobby's dates:"
                               << listed;
}

TEST(GameClockSourceTest, TheCheckSeesEveryFormOfAClockReadButNotWordsInCommentsOrTexts) {
    const struct {
        const char* code;
        bool flagged;
    } cases[] = {
        {"double t = eng::Clock::nowMillis() / 1000.0;", true},
        {"using eng::Clock; auto t = Clock :: now();", true},
        {"auto t = std::chrono::steady_clock::now();", true},
        {"time_t t = time(nullptr);", true},
        {"time_t t = std::time(0);", true},
        {"gettimeofday(&tv, nullptr);", true},
        {"clock_gettime(CLOCK_MONOTONIC, &ts);", true},
        {"long c = clock();", true},
        {"std::tm tm = *localtime(&t);", true},
        {"#include \"engine/platform/Clock.h\"", true},
        {"#include <chrono>", true},
        {"m_clock += dt;  // the round's own clock, not eng::Clock::now()", false},
        {"/* time(nullptr) would tie the round to the machine */ m_time += dt;", false},
        {"eng::log(\"Clock::now() is for dates\");", false},
        {"float t = m_beatClock; updateTime(dt); m_state.time(3); getGameTime();", false},
    };
    const fs::path dir = fs::temp_directory_path() / ("zunk_clockcheck_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const auto& c : cases) {
        const fs::path file = dir / "Case.cpp";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "void f() {\n" << c.code << "\n}\n";
        EXPECT_EQ(!findings(file, "Case.cpp").empty(), c.flagged) << c.code;
    }
    fs::remove_all(dir);
}
