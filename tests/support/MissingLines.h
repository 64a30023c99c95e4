#pragma once
// The library's lines about what its resources lack, as a session's output shows them. One table
// lists the kinds of line (a prefix each) and the lines that are not faults (sound files, which
// do not ship); a new kind of line is one more row.
#include <string>
#include <vector>

namespace eng {
namespace test {

struct MissingLineKind {
    const char* prefix;                 // the line starts with it
    const char* what;                   // for messages
    std::vector<const char*> allowed;   // prefixes of lines of this kind that are no fault
};

// Every kind the library writes.
const std::vector<MissingLineKind>& missingLineKinds();

// The output's lines of any kind, allowed ones left out, each once, in order of appearance.
std::vector<std::string> missingLines(const std::string& output);

} // namespace test
} // namespace eng
