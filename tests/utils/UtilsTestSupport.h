#pragma once
// Helpers for the utility tests: a scratch folder, a zip image built in memory (stored or
// deflated members, written with minizip), the scrambling of an image, and a clean state of the
// process-wide tables between cases.
#include "Classes/cGameDataFile.h"
#include "Classes/core/VUMPString.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "engine/platform/FileUtils.h"

#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace utiltest {

const uint32_t kWord = 0x5A3C96E1u;

struct Member {
    std::string name;
    std::string data;
    bool deflate = true;
};

class ScratchDir {
public:
    ScratchDir() {
        char tmpl[] = "/tmp/zunk_utils_XXXXXX";
        const char* p = mkdtemp(tmpl);
        m_path = p ? p : "/tmp";
        m_path += "/";
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }
    std::string write(const std::string& rel, const std::string& data) const {
        std::string full = m_path + rel;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
        return full;
    }

private:
    std::string m_path;
};

inline std::vector<unsigned char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The zip image of the members, in the given order (= central-directory order).
inline std::vector<unsigned char> makeZip(const std::vector<Member>& members) {
    ScratchDir dir;
    std::string path = dir.path() + "a.zip";
    zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (const Member& m : members) {
        zip_fileinfo zi{};
        zipOpenNewFileInZip(zf, m.name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr,
                            m.deflate ? Z_DEFLATED : 0, m.deflate ? Z_DEFAULT_COMPRESSION : 0);
        if (!m.data.empty()) zipWriteInFileInZip(zf, m.data.data(), static_cast<unsigned>(m.data.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    return readAll(path);
}

inline std::vector<unsigned char> scramble(std::vector<unsigned char> bytes, uint32_t word = kWord) {
    cGameDataFile::xorData(bytes.data(), bytes.size(), 0, word);
    return bytes;
}

// Opens the members as the scrambled archive of the shared object.
inline bool openArchive(const std::vector<Member>& members) {
    cGameDataFile* f = cGameDataFile::sharedGameDataFile();
    f->setScrambleWord(kWord);
    std::vector<unsigned char> img = scramble(makeZip(members));
    return f->openZipFromMemory(img.data(), img.size());
}

inline std::string memberText(const char* name) {
    unsigned long size = 0;
    unsigned char* d = cGameDataFile::sharedGameDataFile()->getFileData(name, "rb", &size);
    if (!d) return "<null>";
    std::string s(reinterpret_cast<char*>(d), size);
    delete[] d;
    return s;
}

// Forgets the archive (an image that is not a zip leaves the index empty).
inline void closeArchive() {
    const unsigned char junk[4] = {1, 2, 3, 4};
    cGameDataFile::sharedGameDataFile()->openZipFromMemory(junk, sizeof junk);
}

inline void useUtc() {
    setenv("TZ", "UTC", 1);
    tzset();
}

} // namespace utiltest
