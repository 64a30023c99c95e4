#include "Classes/cGameDataFile.h"

#include "Classes/core/cKeyFile.h"
#include "Classes/data/cConfig.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"

#include <unzip.h>

#include <cstdio>
#include <cstring>

namespace {

// --- zip file functions over the archive object -------------------------------------------
// The "file name" handed to unzOpen2 is the archive object itself; open returns it as the
// stream, and every other function casts the stream back.

voidpf ZCALLBACK zOpen(voidpf, const char* filename, int) {
    return reinterpret_cast<voidpf>(const_cast<char*>(filename));
}

uLong ZCALLBACK zRead(voidpf, voidpf stream, void* buf, uLong size) {
    return static_cast<cGameDataFile*>(stream)->read(buf, size);
}

uLong ZCALLBACK zWrite(voidpf, voidpf, const void*, uLong) { return 0; }

long ZCALLBACK zTell(voidpf, voidpf stream) {
    return static_cast<long>(static_cast<cGameDataFile*>(stream)->tell());
}

long ZCALLBACK zSeek(voidpf, voidpf stream, uLong offset, int origin) {
    if (origin != 0 && origin != 1 && origin != 2) return -1;
    return static_cast<cGameDataFile*>(stream)->seek(static_cast<long>(offset), origin);
}

int ZCALLBACK zClose(voidpf, voidpf) { return 0; }

// minizip reads a header field byte by byte and takes a failed read as the end of the file,
// which it does not count as an error: the missing bytes of a cut-off record read as zeros and
// a truncated archive opens with a directory made up of them. Reporting a short read as an
// error turns every read past the end of the image into the failure it is.
int ZCALLBACK zError(voidpf, voidpf stream) {
    return static_cast<cGameDataFile*>(stream)->lastReadWasShort() ? 1 : 0;
}

unzFile openOver(cGameDataFile* archive) {
    zlib_filefunc_def funcs;
    std::memset(&funcs, 0, sizeof funcs);
    funcs.zopen_file = zOpen;
    funcs.zread_file = zRead;
    funcs.zwrite_file = zWrite;
    funcs.ztell_file = zTell;
    funcs.zseek_file = zSeek;
    funcs.zclose_file = zClose;
    funcs.zerror_file = zError;
    funcs.opaque = nullptr;
    return unzOpen2(reinterpret_cast<const char*>(archive), &funcs);
}

const unsigned kNameBuffer = 256;

// The largest plain size a member of this compressed size and method can honestly have.
// Deflate expands at most about 1032:1; a stored member is exactly its compressed size.
bool plausibleSize(const unz_file_info& info) {
    if (info.uncompressed_size > cGameDataFile::MAX_MEMBER_SIZE) return false;
    if (info.compression_method == 0) return info.uncompressed_size == info.compressed_size;
    if (info.compression_method == Z_DEFLATED)
        return info.uncompressed_size <= static_cast<uLong>(info.compressed_size) * 1032u + 1024u;
    return false;
}

} // namespace

cGameDataFile* cGameDataFile::sharedGameDataFile() {
    static cGameDataFile instance;
    return &instance;
}

cGameDataFile::~cGameDataFile() {
    closeReader();
    delete[] m_image;
}

void cGameDataFile::closeReader() {
    if (m_reader) unzClose(static_cast<unzFile>(m_reader));
    m_reader = nullptr;
}

std::vector<std::string> cGameDataFile::getMemberNames() const {
    std::vector<std::string> names;
    names.reserve(m_index.size());
    for (const auto& kv : m_index) names.push_back(kv.first);
    return names;
}

void cGameDataFile::setScrambleWord(uint32_t word) {
    m_word = word;
    m_wordSet = true;
    ++m_generation;
}

uint32_t cGameDataFile::getScrambleWord() {
    if (!m_wordSet) {
        cKeyFile* keys = cKeyFile::sharedKeyFile();
        m_word = keys->getScrambleWord();
        m_wordSet = keys->isLoaded();   // without a key file, ask again next time
    }
    return m_word;
}

std::string cGameDataFile::getFilenameWithoutExt(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void cGameDataFile::xorData(unsigned char* buffer, unsigned long length, unsigned long start, uint32_t word) {
    if (!buffer) return;
    const unsigned char key[4] = {static_cast<unsigned char>(word), static_cast<unsigned char>(word >> 8),
                                  static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 24)};
    unsigned long i = 0;
    unsigned s = static_cast<unsigned>(start % 4);
    for (; s != 0 && s < 4 && i < length; ++s, ++i) buffer[i] ^= key[s];
    for (; i + 4 <= length; i += 4) {
        buffer[i] ^= key[0];
        buffer[i + 1] ^= key[1];
        buffer[i + 2] ^= key[2];
        buffer[i + 3] ^= key[3];
    }
    for (unsigned k = 0; i < length; ++i, ++k) buffer[i] ^= key[k];
}

unsigned char* cGameDataFile::unpack(const unsigned char* data, unsigned long length, unsigned long* size) {
    unsigned char* out = new unsigned char[length ? length : 1];
    if (data && length) std::memcpy(out, data, length);
    xorData(out, data ? length : 0, 0, getScrambleWord());
    if (size) *size = data ? length : 0;
    return out;
}

unsigned long cGameDataFile::read(void* buffer, unsigned long count) {
    m_lastReadShort = count != 0;
    if (!buffer || !m_image || m_position >= m_length) return 0;
    unsigned long avail = m_length - m_position;
    unsigned long n = count < avail ? count : avail;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    std::memcpy(out, m_image + m_position, n);
    xorData(out, n, m_position, m_word);
    m_position += static_cast<uint32_t>(n);
    m_lastReadShort = n < count;
    return n;
}

long cGameDataFile::seek(long offset, int origin) {
    uint64_t target;
    switch (origin) {
    case 0:
        if (offset < 0 || static_cast<uint64_t>(offset) > m_length) return -1;
        target = static_cast<uint64_t>(offset);
        break;
    case 1:
        // Taken as unsigned: a step back past the start wraps to a huge value and fails.
        target = static_cast<uint64_t>(m_position) + static_cast<uint64_t>(offset);
        if (target > m_length) return -1;
        break;
    case 2:
        if (offset > 0 || static_cast<uint64_t>(0) - static_cast<uint64_t>(offset) > m_length) return -1;
        target = static_cast<uint64_t>(m_length) - (static_cast<uint64_t>(0) - static_cast<uint64_t>(offset));
        break;
    default:
        return -1;
    }
    m_position = static_cast<uint32_t>(target);
    return 0;
}

bool cGameDataFile::openZipFromMemory(const unsigned char* data, unsigned long length) {
    ++m_generation;
    closeReader();
    delete[] m_image;
    m_image = nullptr;
    m_length = 0;
    m_position = 0;
    m_index.clear();
    if (!data || length > 0xFFFFFFFFul) return false;
    m_image = new unsigned char[length ? length : 1];
    if (length) std::memcpy(m_image, data, length);
    m_length = static_cast<uint32_t>(length);
    getScrambleWord();

    unzFile uf = openOver(this);
    if (!uf) return false;
    unz_global_info gi;
    if (unzGetGlobalInfo(uf, &gi) != UNZ_OK) {
        unzClose(uf);
        return false;
    }
    bool complete = true;
    for (uLong i = 0; i < gi.number_entry; ++i) {
        unz_file_info info;
        char name[kNameBuffer + 1];
        if (unzGetCurrentFileInfo(uf, &info, name, kNameBuffer, nullptr, 0, nullptr, 0) != UNZ_OK) {
            complete = false;
            break;
        }
        name[kNameBuffer] = '\0';
        unz_file_pos pos;
        if (unzGetFilePos(uf, &pos) != UNZ_OK) {
            complete = false;
            break;
        }
        if (info.size_filename < kNameBuffer) {
            eng::VUMPFileTreeNode node;
            node.fileNumber = static_cast<uint32_t>(pos.num_of_file);
            node.dirOffset = static_cast<uint32_t>(pos.pos_in_zip_directory);
            node.size = static_cast<uint32_t>(info.uncompressed_size);
            m_index.emplace(getFilenameWithoutExt(name), node);   // never replaces: first wins
        } else {
            eng::log("game data: a member name of %lu bytes is too long; member skipped",
                     static_cast<unsigned long>(info.size_filename));
        }
        if (i + 1 < gi.number_entry && unzGoToNextFile(uf) != UNZ_OK) {
            complete = false;
            break;
        }
    }
    unzClose(uf);

    std::string care;
    g_Config.getFilenameFromGamedata("s_caresystem.json", care);
    if (m_index.find(getFilenameWithoutExt(care)) == m_index.end()) {
        char msg[256];
        std::snprintf(msg, sizeof msg, "%s function:%s line:%d", "jni/../../Classes/cGameDataFile",
                      "openZipFromMemory", 215);
        eng::MessageBox(msg, "Assert error");
    }
    return complete;
}

unsigned char* cGameDataFile::getFileData(const char* path, const char*, unsigned long* size) {
    if (!path || !m_image) return nullptr;
    auto it = m_index.find(getFilenameWithoutExt(path));
    if (it == m_index.end()) return nullptr;
    const eng::VUMPFileTreeNode& node = it->second;

    if (!m_reader) m_reader = openOver(this);
    unzFile uf = static_cast<unzFile>(m_reader);
    if (!uf) return nullptr;
    unsigned char* buffer = nullptr;
    bool ok = false;
    unz_file_pos pos;
    pos.pos_in_zip_directory = node.dirOffset;
    pos.num_of_file = node.fileNumber;
    unz_file_info info;
    if (unzGoToFilePos(uf, &pos) == UNZ_OK &&
        unzGetCurrentFileInfo(uf, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
        info.uncompressed_size == node.size && plausibleSize(info) &&
        unzOpenCurrentFile(uf) == UNZ_OK) {
        buffer = new unsigned char[node.size ? node.size : 1];
        uint32_t got = 0;
        bool failed = false;
        while (got < node.size) {
            int r = unzReadCurrentFile(uf, buffer + got, node.size - got);
            if (r <= 0) {
                failed = true;
                break;
            }
            got += static_cast<uint32_t>(r);
        }
        // Closing checks the CRC once the whole declared size was read.
        int closed = unzCloseCurrentFile(uf);
        ok = !failed && got == node.size && closed == UNZ_OK;
    }
    if (!ok) {
        // A damaged member may leave the reader in any state: the next read opens afresh.
        closeReader();
        delete[] buffer;
        eng::log("game data: member %s is damaged; no data", it->first.c_str());
        return nullptr;
    }
    if (size) *size = node.size;
    return buffer;
}
