#pragma once
// A full storage for in-process tests: while it lives, no byte can be written to any file by
// this process (a file size limit of 0; the signal it raises is ignored, so writes fail with
// EFBIG as they would with ENOSPC). Files can still be created empty, read, renamed and
// removed. Anything that must be written for the test (signatures, fixtures) goes before it.
#include <sys/resource.h>

#include <csignal>

namespace eng {
namespace test {

class FullStorage {
public:
    FullStorage() {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit none = m_saved;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullStorage() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previous);
    }
    FullStorage(const FullStorage&) = delete;
    FullStorage& operator=(const FullStorage&) = delete;

private:
    struct rlimit m_saved {};
    void (*m_previous)(int) = nullptr;
};

} // namespace test
} // namespace eng
