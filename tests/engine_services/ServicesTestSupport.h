#pragma once
// Helpers for the engine service tests: a scratch folder, zip archives built in
// memory, and the local HTTP test server.
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace svc_test {

// A fresh folder under /tmp, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // The folder, with a trailing "/".
    const std::string& path() const { return m_path; }
    // Writes a file below the folder, creating its parent folders.
    void write(const std::string& relative, const std::string& content) const;
    bool exists(const std::string& relative) const;
    // Every file and folder below the folder, relative, sorted.
    std::vector<std::string> list() const;

private:
    std::string m_path;
};

std::string readFile(const std::string& path);

struct ZipMember {
    std::string name;
    std::string content;
    bool deflate = true;
};
// A zip archive of the members, in order, built with minizip's writer.
std::vector<unsigned char> makeZip(const std::vector<ZipMember>& members);

// Raw zlib (or gzip) compression of the bytes.
std::vector<unsigned char> compress(const std::string& data, bool gzip = false);

// The Python test server (tests/engine_services/http_test_server.py) on a free port of
// 127.0.0.1, stopped on destruction.
class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    bool running() const { return m_port > 0; }
    int port() const { return m_port; }
    std::string url(const std::string& path) const;

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

// A port on 127.0.0.1 with nothing listening.
int closedPort();

// Accepts connections into its backlog and never answers: a stalled server.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace svc_test
