#pragma once
// The per-language game-data archive, held in memory exactly as downloaded: a zip image
// scrambled position by position with the 32-bit scrambling word (byte p XORed with byte p mod 4
// of the word, least significant first). No plain copy is ever made. minizip reads the image
// through file functions whose handle is this object; the read function descrambles each piece
// at its absolute position, which is what lets the reader seek anywhere. Members are inflated on
// demand and checked: a member that does not inflate, is shorter than declared or fails its CRC
// gives no data, and a declared size is capped before anything is allocated.
//
// Members are indexed by the part of their path after the last "/", compared byte for byte; the
// first member of a name in central-directory order wins. A read past the end of the image is
// reported to the zip reader as an error, so a truncated archive fails to open. Main thread only (the read position is
// shared by every reader opened over the image).
#include "engine/platform/FileUtils.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class cGameDataFile {
public:
    // A member's declared size above this is refused without allocating.
    static const uint32_t MAX_MEMBER_SIZE = 64u * 1024u * 1024u;

    static cGameDataFile* sharedGameDataFile();

    // Keeps a copy of the scrambled bytes and indexes the archive. True when every entry was
    // indexed; false for bytes that are not a zip (index empty) or a damaged directory (the
    // entries before the damage stay indexed).
    bool openZipFromMemory(const unsigned char* data, unsigned long length);
    // The plain content of the member named by the file-name part of path, as a new[] buffer
    // the caller delete[]s (not zero-terminated; *size gets its length). Null, with *size left
    // unchanged, when no member has that name or the member is damaged. The mode is not used.
    unsigned char* getFileData(const char* path, const char* mode, unsigned long* size);

    // The part of path after its last "/" (the extension stays).
    static std::string getFilenameWithoutExt(const std::string& path);
    // A new[] descrambled copy of a whole scrambled file (same length, not terminated).
    unsigned char* unpack(const unsigned char* data, unsigned long length, unsigned long* size);
    // XORs length bytes in place; buffer[0] has the absolute position start in its file.
    static void xorData(unsigned char* buffer, unsigned long length, unsigned long start, uint32_t word);

    // The reader over the image used by the zip file functions.
    unsigned long read(void* buffer, unsigned long count);
    unsigned long tell() const { return m_position; }
    long seek(long offset, int origin);
    // True when the last read gave fewer bytes than asked (the zip reader's error test).
    bool lastReadWasShort() const { return m_lastReadShort; }

    // The scrambling word: taken from the key file when the first archive or file is
    // descrambled, unless set here first.
    void setScrambleWord(uint32_t word);
    uint32_t getScrambleWord();

    size_t getMemberCount() const { return m_index.size(); }
    // Changes whenever what the members read as may have changed (an archive opened, a patch
    // applied, the scrambling word set): what was judged from the members under one generation
    // holds only while it stays.
    unsigned getGeneration() const { return m_generation; }
    std::vector<std::string> getMemberNames() const;
    bool hasMember(const std::string& name) const { return m_index.count(getFilenameWithoutExt(name)) != 0; }

    ~cGameDataFile();

private:
    cGameDataFile() = default;
    cGameDataFile(const cGameDataFile&) = delete;
    cGameDataFile& operator=(const cGameDataFile&) = delete;

    // Closes the kept zip reader (before the image changes or goes).
    void closeReader();

    unsigned char* m_image = nullptr;
    // The zip reader over the image, opened at the first member read and kept: opening one
    // searches the image's end for the directory, which cost more than most members' inflation.
    void* m_reader = nullptr;
    uint32_t m_length = 0;
    uint32_t m_position = 0;
    std::map<std::string, eng::VUMPFileTreeNode> m_index;
    uint32_t m_word = 0;
    bool m_wordSet = false;
    bool m_lastReadShort = false;
    unsigned m_generation = 0;
};
