#pragma once
// What several fuzz targets share: a scratch folder removed however the run ends, a storage
// root in it with quiet logs, the end of an input, a text laid out as labels lay it out, a zip
// image built in memory (stored members, so the mutations of a table's text reach its parser
// unchanged), the game-data archive opened over one table, and the input cut in two at a mark.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/cGameDataFile.h"
#include "Classes/core/cFileUtil.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/label/TextMeasure.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"

namespace fuzzsupport {

// A folder of this process's own for the files a target writes: under TMPDIR when set, else
// under the build tree's "fuzz-scratch" folder, made fresh for each run. It goes at a normal
// exit, and also when the run ends any other way: libFuzzer ends a run that crashed, timed out
// or ran out of memory without the exit handlers, so a watcher process forked here waits for
// the end of a pipe this process holds, which closes however it ends, and removes the folder
// then. The watcher only blocks and runs rm (what is safe after a fork in a threaded process),
// and ignores the signals a terminal or a test runner sends to the whole group.
// A target that writes files at each input (a save with its flush to the disk and rename) asks
// for a folder in memory: under /dev/shm when the machine has it, else as above, so the disk's
// flushes do not set its pace.
enum class Scratch { Storage, Memory };

inline bool writableFolder(const char* path) { return access(path, W_OK | X_OK) == 0; }

inline std::string makeScratchFolder(const char* name, Scratch where = Scratch::Storage) {
    const char* tmp = getenv("TMPDIR");
    const std::string base = where == Scratch::Memory && writableFolder("/dev/shm") ? std::string("/dev/shm")
                             : tmp && *tmp ? std::string(tmp)
                                           : std::string(ZUNK_BINARY_DIR) + "/fuzz-scratch";
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    std::string pattern = base + "/fuzz_" + name + "_XXXXXX";
    char* made = mkdtemp(&pattern[0]);
    if (!made) abort();
    static std::vector<std::string> folders;
    if (folders.empty())
        atexit([] {
            std::error_code ignored;
            for (const std::string& f : folders) std::filesystem::remove_all(f, ignored);
        });
    folders.push_back(made);
    const char* const argv[] = {"rm", "-rf", "--", folders.back().c_str(), nullptr};
    int ends[2];
    if (pipe(ends) != 0) abort();
    const pid_t watcher = fork();
    if (watcher < 0) abort();
    if (watcher == 0) {
        close(ends[1]);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaction(signal, &ignore, nullptr);
        const int null = open("/dev/null", O_RDWR);
        for (int fd = 0; fd < 3; ++fd) dup2(null, fd);
        char byte;
        while (read(ends[0], &byte, 1) < 0 && errno == EINTR) {
        }
        execv("/bin/rm", const_cast<char* const*>(argv));
        _exit(1);
    }
    close(ends[0]);
    fcntl(ends[1], F_SETFD, FD_CLOEXEC);   // held open, unwritten, until this process ends
    return folders.back() + "/";
}

inline std::string& scratchRoot() {
    static std::string root;
    return root;
}

// A scratch folder (above) that becomes the storage root of the library and the engine, with
// the logs kept quiet. Once per process.
inline const std::string& setUpScratchRoot(const char* name, Scratch where = Scratch::Storage) {
    if (!scratchRoot().empty()) return scratchRoot();
    scratchRoot() = makeScratchFolder(name, where);
    cFileUtil::SetStorePath(scratchRoot());
    eng::FileUtils::getInstance()->setWritablePath(scratchRoot());
    eng::setLogToStderr(false);
    return scratchRoot();
}

// What the library keeps from one input that must not pile up over a run: the platform's
// message boxes shown, the file lookup's remembered answers (inputs name files of their own)
// and the files written since it last looked (a game looks every frame, a target may never),
// the audio engine's record of the calls made, and the autoreleased objects. Called at the end of
// each input.
inline void endInput() {
    eng::clearMessageBoxHistory();
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    eng::FileUtils::noteFilesChanged();
    eng::FileUtils::getInstance()->purgeCachedEntries();
    eng::AutoreleasePool::getInstance()->clear();
}

// A text laid out as labels lay out texts from outside (a nickname, a notice, a server's
// message): wrapped at a width, cut with "..." to fit, measured, and set on both kinds of label.
// The shape byte picks the width and the line-break mode; layOutPart does one of the five
// (part 0 to 4), layOut all of them.
inline void layOutPart(const std::string& text, unsigned shape, unsigned part) {
    const float widths[] = {0, 1, 44, 400, -5, 1e30f};
    const float width = widths[shape % 6];
    switch (part % 5) {
    case 0: (void)eng::wrapText(text, width, eng::TextAdvance::systemFont(18)); break;
    case 1: (void)eng::fitTextWithEllipsis(text, width, 18); break;
    case 2: (void)eng::measureTextWidth(text, eng::TextAdvance::systemFont(18)); break;
    case 3: {
        eng::LabelTTF* label =
            eng::LabelTTF::create(text, "Helvetica", 18, eng::Size(width, 0), eng::kTextAlignmentLeft);
        if (label) {
            label->retain();
            label->setLineBreakMode((shape >> 3) & 1);
            (void)label->getDisplayedString();
            label->release();
        }
        break;
    }
    default:
        if (eng::LabelBMFont* bitmap = eng::LabelBMFont::create(text, "", width, eng::kTextAlignmentLeft, eng::Point())) {
            bitmap->retain();
            bitmap->release();
        }
        break;
    }
}

inline void layOut(const std::string& text, unsigned shape) {
    for (unsigned part = 0; part < 5; ++part) layOutPart(text, shape, part);
}

inline void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}
inline void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// A zip image of stored (uncompressed) members in order.
inline std::string storedZip(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string zip, central;
    for (const auto& m : members) {
        const uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(m.second.data()), static_cast<uInt>(m.second.size())));
        const uint32_t offset = static_cast<uint32_t>(zip.size());
        const uint32_t size = static_cast<uint32_t>(m.second.size());
        const uint32_t nameLength = static_cast<uint32_t>(m.first.size());
        put32(zip, 0x04034b50);
        put16(zip, 10); put16(zip, 0); put16(zip, 0); put16(zip, 0); put16(zip, 0);
        put32(zip, crc); put32(zip, size); put32(zip, size);
        put16(zip, nameLength); put16(zip, 0);
        zip += m.first + m.second;
        put32(central, 0x02014b50);
        put16(central, 20); put16(central, 10); put16(central, 0); put16(central, 0);
        put16(central, 0); put16(central, 0);
        put32(central, crc); put32(central, size); put32(central, size);
        put16(central, nameLength); put16(central, 0); put16(central, 0); put16(central, 0);
        put16(central, 0); put32(central, 0); put32(central, offset);
        central += m.first;
    }
    const uint32_t centralOffset = static_cast<uint32_t>(zip.size());
    zip += central;
    put32(zip, 0x06054b50);
    put16(zip, 0); put16(zip, 0);
    put16(zip, static_cast<uint32_t>(members.size())); put16(zip, static_cast<uint32_t>(members.size()));
    put32(zip, static_cast<uint32_t>(central.size())); put32(zip, centralOffset);
    put16(zip, 0);
    return zip;
}

// Opens the game-data archive (scrambling word 0) over one table, as the connect step does.
inline void openArchiveWith(const std::string& member, const std::string& text) {
    std::string zip = storedZip({{"gamedata/" + member, text}});
    cGameDataFile* file = cGameDataFile::sharedGameDataFile();
    file->setScrambleWord(0);
    file->openZipFromMemory(reinterpret_cast<const unsigned char*>(zip.data()), zip.size());
    eng::clearMessageBoxHistory();   // the missing care-table box
}

// The input before and after the first mark; the second part is empty without one.
inline std::pair<std::string, std::string> cut(const uint8_t* data, size_t size, const std::string& mark) {
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t at = input.find(mark);
    if (at == std::string::npos) return {input, std::string()};
    return {input.substr(0, at), input.substr(at + mark.size())};
}

}  // namespace fuzzsupport
