#pragma once
// The library's sources as the source checks read them: every .cpp/.h under Classes/, jni/ and
// engine/, each line with its comments and the insides of its text and character literals left out.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sourcetext {

// A line with comments and the insides of text and character literals blanked out (quotes
// kept, so ["key"] still shows as a literal subscript). `inBlock` carries /* */ across lines.
inline std::string code(const std::string& line, bool& inBlock) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        if (inBlock) {
            if (line.compare(i, 2, "*/") == 0) { inBlock = false; ++i; }
            continue;
        }
        if (line.compare(i, 2, "/*") == 0) { inBlock = true; ++i; continue; }
        if (line.compare(i, 2, "//") == 0) break;
        const char c = line[i];
        if (c == '"' || c == '\'') {
            // Raw strings are rare in these sources and hold no code; treat R"( as plain text.
            out += c;
            size_t j = i + 1;
            while (j < line.size() && line[j] != c) {
                if (line[j] == '\\') ++j;
                ++j;
            }
            out += std::string(j > i + 1 ? 1 : 0, 'x');   // a non-empty literal keeps one mark
            if (j < line.size()) out += c;
            i = j;
            continue;
        }
        out += c;
    }
    return out;
}

struct File {
    std::string path;                 // from the repository root
    std::vector<std::string> lines;   // as code() leaves them
};

// The sources under root's Classes/, jni/, engine/ and host/native/ (the host build's) folders.
inline std::vector<File> library(const std::filesystem::path& root) {
    std::vector<File> out;
    for (const char* top : {"Classes", "jni", "engine", "host/native"}) {
        if (!std::filesystem::is_directory(root / top)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            File f;
            f.path = std::filesystem::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            bool inBlock = false;
            for (std::string line; std::getline(in, line);) f.lines.push_back(code(line, inBlock));
            out.push_back(std::move(f));
        }
    }
    return out;
}

}  // namespace sourcetext
