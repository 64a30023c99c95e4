#pragma once
// Reading the host's scene dumps (one node a line, as the engine's debug dump writes them).
#include <regex>
#include <sstream>
#include <string>

namespace eng {
namespace test {

// The text of the first label of that name in a scene dump ("" when there is none).
inline std::string labelText(const std::string& dump, const std::string& name) {
    std::istringstream lines(dump);
    const std::regex text("text=\"([^\"]*)\"");
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"" + name + "\"") == std::string::npos) continue;
        std::smatch m;
        if (std::regex_search(line, m, text)) return m[1];
    }
    return "";
}

} // namespace test
} // namespace eng
