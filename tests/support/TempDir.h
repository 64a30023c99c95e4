/*
 * Creates a uniquely named folder with mkdtemp on construction and deletes it through a shell rm
 * -rf on destruction. The stored path ends in a slash, so write and read join their file names
 * straight onto it.
 */
#pragma once
// A scratch folder under /tmp for one test, removed with its files.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace eng {
namespace test {

class TempDir {
public:
    explicit TempDir(const char* prefix = "zunk") {
        std::string pattern = std::string("/tmp/") + prefix + "_XXXXXX";
        const char* made = mkdtemp(&pattern[0]);
        m_path = made ? std::string(made) + "/" : std::string("/tmp/");
    }
    ~TempDir() { std::system(("rm -rf '" + m_path + "'").c_str()); }
    // Copying is off because two objects with one path would each remove the folder, the first
    // while the other still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    // Writes the file, making its folders.
    void write(const std::string& name, const std::string& content) const {
        const std::string full = m_path + name;
        std::system(("mkdir -p '" + full.substr(0, full.rfind('/')) + "'").c_str());
        std::ofstream(full, std::ios::binary) << content;
    }
    // A file that cannot be opened reads as an empty string.
    std::string read(const std::string& name) const {
        std::ifstream in(m_path + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_path;
};

} // namespace test
} // namespace eng
