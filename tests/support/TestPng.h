#pragma once
// A PNG header of the given size (signature and IHDR with its checksum): enough for the
// texture cache, which reads sizes, not pixels.
#include <zlib.h>

#include <cstdint>
#include <string>

namespace eng {
namespace test {

inline std::string pngOf(uint32_t w, uint32_t h) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    unsigned char ihdr[17] = {'I', 'H', 'D', 'R'};
    for (int i = 0; i < 4; ++i) {
        ihdr[4 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
        ihdr[8 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
    }
    ihdr[12] = 8;
    ihdr[13] = 6;
    png += std::string("\0\0\0\x0d", 4);
    png.append(reinterpret_cast<const char*>(ihdr), sizeof ihdr);
    const uLong crc = crc32(0, ihdr, sizeof ihdr);
    for (int i = 0; i < 4; ++i) png += static_cast<char>((crc >> (24 - 8 * i)) & 0xff);
    return png;
}

} // namespace test
} // namespace eng
