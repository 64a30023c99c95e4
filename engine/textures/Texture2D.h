#pragma once
// A texture of a headless build: no pixels are kept, only what game code and tests
// read back (the file it came from and its size in pixels).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Texture2D : public Ref {
public:
    Texture2D() = default;
    // Sets the source path and pixel size; false for a size that is not positive.
    bool initWithSize(const std::string& path, int pixelsWide, int pixelsHigh);

    const std::string& getPath() const { return m_path; }
    int getPixelsWide() const { return m_pixelsWide; }
    int getPixelsHigh() const { return m_pixelsHigh; }
    // In points; no content scale factor is used, so points equal pixels.
    Size getContentSize() const { return Size(float(m_pixelsWide), float(m_pixelsHigh)); }
    Size getContentSizeInPixels() const { return getContentSize(); }

private:
    std::string m_path;
    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
};

// Pixel size from the first bytes of a PNG (IHDR, checksum verified) or a JPEG (SOF0,
// SOF1 or SOF2 frame header); false for anything else.
bool readImageSize(const unsigned char* data, size_t size, int* width, int* height);

} // namespace eng
