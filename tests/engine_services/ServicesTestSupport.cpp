/*
 * Gives the tests real files, archives, compressed bytes and loopback sockets to work on. The
 * classes acquire their resource in the constructor and release it in the destructor, so a test's
 * scope decides how long a folder, process or port lives. TempDir and makeZip throw when setup
 * fails, while the two servers stay quiet and leave their port at 0, which a test has to check
 * before connecting. makeZip builds its archive inside a TempDir and returns only the bytes.
 */
#include "ServicesTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <zip.h>
#include <zlib.h>

extern char** environ;

namespace fs = std::filesystem;

namespace svc_test {

TempDir::TempDir() {
    // mkdtemp replaces the X's in place, so this must be a writable array, not a pointer to a
    // literal.
    char pattern[] = "/tmp/eng_services_XXXXXX";
    char* made = ::mkdtemp(pattern);
    if (!made) throw std::runtime_error("mkdtemp failed");
    m_path = std::string(made) + "/";
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure instead of throwing, which would end the
    // program if it left a destructor.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

void TempDir::write(const std::string& relative, const std::string& content) const {
    // The path must not start with "/": joining an absolute path would replace the folder instead
    // of extending it.
    fs::path p = fs::path(m_path) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << content;
}

bool TempDir::exists(const std::string& relative) const { return fs::exists(fs::path(m_path) / relative); }

std::vector<std::string> TempDir::list() const {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(m_path))
        out.push_back(fs::relative(entry.path(), m_path).string());
    // Directory iteration has no fixed order; sorting lets tests compare the whole list.
    std::sort(out.begin(), out.end());
    return out;
}

// A file that can't be opened gives an empty string, just as an empty file does.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<unsigned char> makeZip(const std::vector<ZipMember>& members) {
    TempDir dir;
    std::string path = dir.path() + "archive.zip";
    zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf) throw std::runtime_error("zipOpen failed");
    for (const ZipMember& m : members) {
        zip_fileinfo info = {};
        // Method 0 stores the bytes uncompressed.
        int method = m.deflate ? Z_DEFLATED : 0;
        if (zipOpenNewFileInZip(zf, m.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                m.deflate ? Z_DEFAULT_COMPRESSION : 0) != ZIP_OK)
            throw std::runtime_error("zipOpenNewFileInZip failed");
        if (!m.content.empty())
            zipWriteInFileInZip(zf, m.content.data(), static_cast<unsigned>(m.content.size()));
        zipCloseFileInZip(zf);
    }
    // Closing writes the central directory, so the file is a complete archive only after this and
    // must not be read earlier.
    zipClose(zf, nullptr);
    std::string bytes = readFile(path);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::vector<unsigned char> compress(const std::string& data, bool gzip) {
    z_stream s = {};
    // Window bits of 15 give a zlib header and trailer; adding 16 selects the gzip wrapper
    // instead.
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound covers the worst case, so one deflate call with Z_FINISH can take the whole
    // input without a loop.
    std::vector<unsigned char> out(deflateBound(&s, data.size()) + 32);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

TestHttpServer::TestHttpServer() {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe, which is how the port number gets back here.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string script = std::string(ZUNK_SOURCE_DIR) + "/tests/engine_services/http_test_server.py";
    char python[] = "python3";
    char* argv[] = {python, const_cast<char*>(script.c_str()), nullptr};
    int rc = posix_spawnp(&m_pid, "python3", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        // The pid is unspecified after a failed spawn; -1 keeps the destructor from signalling
        // some other process.
        m_pid = -1;
        ::close(pipeFds[0]);
        return;
    }
    // The server prints its port once it listens.
    FILE* out = ::fdopen(pipeFds[0], "r");
    char line[64] = {0};
    // Blocks until the server writes a line or its end of the pipe closes. Without a number the
    // port stays 0 and running() is false, but the pid is kept so the destructor still reaps the
    // child.
    if (out && std::fgets(line, sizeof line, out)) m_port = std::atoi(line);
    if (out) std::fclose(out);
}

TestHttpServer::~TestHttpServer() {
    // The guard matters because kill with -1 would signal every process the user may signal.
    // Waiting afterwards leaves no zombie behind.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

std::string TestHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

namespace {
// Binding to port 0 lets the kernel pick a free port, which getsockname then reads back. On
// failure *port is untouched, so the callers' 0 remains.
int bindLoopback(int* port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(addr.sin_port);
    return fd;
}
} // namespace

int closedPort() {
    int port = 0;
    int fd = bindLoopback(&port);
    // The socket never listened, so connecting to this port is refused as long as no other process
    // takes it.
    if (fd >= 0) ::close(fd);
    return port;
}

SilentServer::SilentServer() {
    m_fd = bindLoopback(&m_port);
    // The kernel completes connections into the backlog without an accept call, so a client
    // connects and then waits for a reply.
    if (m_fd >= 0 && ::listen(m_fd, 16) != 0) {
        ::close(m_fd);
        m_fd = -1;
        m_port = 0;
    }
}

SilentServer::~SilentServer() {
    if (m_fd >= 0) ::close(m_fd);
}

} // namespace svc_test
