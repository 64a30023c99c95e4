/*
 * Picks out of a session's output the lines that report something missing. missingLineKinds()
 * supplies the table, and missingLines() tests the start of each line against it.
 */
#include "tests/support/MissingLines.h"

#include <algorithm>
#include <sstream>

namespace eng {
namespace test {

const std::vector<MissingLineKind>& missingLineKinds() {
    static const std::vector<MissingLineKind> kinds = {
        {"[missing] file ", "a missing file", {"[missing] file sound/", "[missing] file sound_line/"}},
        {"[missing] frame ", "a sprite frame in no loaded sheet", {}},
        {"[missing] timeline ", "a timeline the scene file lacks", {}},
        {"[missing] loader ", "a class without a loader", {}},
        {"[text] empty ", "an empty text asked for", {}},
        {"[text] format mismatch ", "a text whose conversions do not match its arguments", {}},
    };
    return kinds;
}

std::vector<std::string> missingLines(const std::string& output) {
    std::vector<std::string> out;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        // Output with Windows line ends would otherwise count the same line twice, once with and
        // once without the "\r".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (const MissingLineKind& kind : missingLineKinds()) {
            if (line.rfind(kind.prefix, 0) != 0) continue;
            // "[missing] file sound/a.ogg" matches the first row but is allowed, so it is dropped,
            // while "[missing] file ui/a.png" is kept the first time it appears.
            const bool allowed = std::any_of(kind.allowed.begin(), kind.allowed.end(),
                                             [&](const char* a) { return line.rfind(a, 0) == 0; });
            if (!allowed && std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
            break;
        }
    }
    return out;
}

} // namespace test
} // namespace eng
