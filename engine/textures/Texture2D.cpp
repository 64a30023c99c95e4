/*
 * Reads an image's pixel dimensions from its header bytes, without decoding any pixels, and stores
 * a path and size in a texture object. readImageSize tries the PNG reader first and the JPEG
 * reader second; each checks its own signature, so data in the other format is turned away early.
 * The output sizes are written only on success.
 */
#include "engine/textures/Texture2D.h"

#include <cstring>

#include <zlib.h>

namespace eng {

// A refused size leaves the earlier path and size untouched, because the check comes before the
// assignments.
bool Texture2D::initWithSize(const std::string& path, int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) return false;
    m_path = path;
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    return true;
}

namespace {
// Each byte is widened before the shift, so a top byte of 0x80 or more cannot run into the sign
// bit of an int. Bytes 00 00 01 00 give 256.
uint32_t be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
unsigned be16(const unsigned char* p) { return (unsigned(p[0]) << 8) | unsigned(p[1]); }

bool readPngSize(const unsigned char* data, size_t size, int* width, int* height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Signature, then the IHDR chunk: length 13, type, 13 bytes of data, CRC.
    if (size < 8 + 8 + 13 + 4 || std::memcmp(data, kSignature, 8) != 0) return false;
    const unsigned char* chunk = data + 8;
    if (be32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) return false;
    // The checksum covers the chunk type and its 13 data bytes but not the length field, hence the
    // start at chunk + 4.
    uLong crc = crc32(0L, chunk + 4, 4 + 13);
    if (crc != be32(chunk + 8 + 13)) return false;
    uint32_t w = be32(chunk + 8), h = be32(chunk + 12);
    // PNG limits sizes to 2^31 - 1; 0 is invalid.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return false;
    *width = int(w);
    *height = int(h);
    return true;
}

bool readJpegSize(const unsigned char* data, size_t size, int* width, int* height) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    size_t pos = 2;
    while (pos + 1 < size) {
        if (data[pos] != 0xFF) return false; // a marker must start here
        unsigned char marker = data[pos + 1];
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        pos += 2;
        // Markers without a length field.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker == 0xD9 || marker == 0xDA) return false; // image data before any frame header
        if (pos + 2 > size) return false;
        unsigned length = be16(data + pos);
        if (length < 2 || pos + length > size) return false;
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            // Length, precision, height, width, components.
            if (length < 8) return false;
            unsigned h = be16(data + pos + 3), w = be16(data + pos + 5);
            if (w == 0 || h == 0) return false;
            *width = int(w);
            *height = int(h);
            return true;
        }
        // The length counts its own two bytes and pos stands on them, so this lands where the next
        // marker must start.
        pos += length;
    }
    return false;
}
} // namespace

bool readImageSize(const unsigned char* data, size_t size, int* width, int* height) {
    if (!data || !width || !height) return false;
    return readPngSize(data, size, width, height) || readJpegSize(data, size, width, height);
}

} // namespace eng
