#pragma once
// A reader's last parse, kept with the bytes it came from. A round that reads the same file as
// the round before (the usual case: the game-data archive changes only with a patch) takes that
// parse instead of parsing again in its entry frame; comparing the bytes costs a fraction of the
// parse. A file whose parse failed is never kept, so its next read parses (and reports) again.
#include <cstddef>
#include <string>
#include <utility>

template <class T>
class cLastParse {
public:
    // The parse kept for exactly these bytes, or null (other bytes, or nothing kept yet).
    const T* find(const unsigned char* bytes, size_t size) const {
        if (!m_kept || m_bytes.size() != size) return nullptr;
        return m_bytes.compare(0, size, reinterpret_cast<const char*>(bytes), size) == 0 ? &m_parsed : nullptr;
    }
    void keep(const unsigned char* bytes, size_t size, T parsed) {
        m_bytes.assign(reinterpret_cast<const char*>(bytes), size);
        m_parsed = std::move(parsed);
        m_kept = true;
    }

private:
    std::string m_bytes;
    T m_parsed{};
    bool m_kept = false;
};
