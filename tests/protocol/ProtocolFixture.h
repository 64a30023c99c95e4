/*
 * Puts the process-wide singletons into a known state before each test and records what is handed
 * to the HTTP client. SetUp resets the engine first, then writes the string table, points the
 * search paths and language at it, loads the key table and pauses the worker. From then on the
 * observer copies each request into m_sent, where a test can read it. plainOf and cipherOf use the
 * same key table, so a test can read a sent body or make up a reply. TearDown undoes the shared
 * state, because the singletons outlive the fixture object.
 */
#pragma once
// Shared set-up of the protocol tests: a clean engine, the packaged scene files of Resources/, a
// packaged string table whose entry 196 (the generic network error) is known, a fixed packet key,
// and an HTTP client whose worker is held, so nothing leaves the process.
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/cRequest.h"
#include "Classes/data/cConfig.h"

#include "engine/network/HttpClient.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace prototest {

inline const char* networkErrorText() { return "Network trouble, try again."; }

// Computes the same 512 bytes on each run, so cipher text can be reproduced. For i = 4 it gives
// (607 ^ 1) cut to a byte, which is 94.
inline std::vector<unsigned char> testKey() {
    std::vector<unsigned char> key(512);
    for (int i = 0; i < 512; ++i) key[i] = static_cast<unsigned char>((i * 151 + 3) ^ (i >> 2));
    return key;
}

// A folder under /tmp, removed with its files.
class TempDir {
public:
    TempDir() {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/zunk_proto_XXXXXX";
        const char* made = mkdtemp(pattern);
        m_path = made ? std::string(made) + "/" : std::string("/tmp/");
    }
    ~TempDir() { std::system(("rm -rf '" + m_path + "'").c_str()); }
    const std::string& path() const { return m_path; }
    void write(const std::string& name, const std::string& content) const {
        std::string full = m_path + name;
        // m_path ends in a slash, so rfind finds one even for a bare file name. The folder is made
        // first because ofstream does not create it.
        std::string dir = full.substr(0, full.rfind('/'));
        std::system(("mkdir -p '" + dir + "'").c_str());
        // The temporary stream is closed at the end of the statement, so the content is on disk
        // when write returns.
        std::ofstream(full, std::ios::binary) << content;
    }

private:
    std::string m_path;
};

class ProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::resetEngine();
        eng::NotificationCenter::getInstance()->removeAllObserversOfAllTargets();
        std::string table;
        // Rows count from 0, so these fill entries 0 to 195 and the next row lands on 196.
        for (int i = 0; i < 196; ++i) table += "\"text " + std::to_string(i) + "\"\r\n";
        table += std::string("\"") + networkErrorText() + "\"\r\n";
        m_packaged.write("string_en/string.csv", table);
        // The temporary folder stands ahead of Resources/, so the made-up string table is met
        // before the real one.
        eng::FileUtils::getInstance()->setSearchPaths({m_packaged.path(), std::string(ZUNK_SOURCE_DIR) + "/Resources/"});
        g_Config.setLaugauge("en");
        g_Config.initLanguageType();
        g_Config.setResourceDownloadCompleted(true);
        g_Config.setBuiltinUrls("http://127.0.0.1:9/game-1.0.8/", "", "", "");
        VUMPString::ResetForTest();
        std::vector<unsigned char> key = testKey();
        cCustomEncrypt::setKeyTable(key.data(), key.size());
        cRequest::setSessionId("");
        cRequest::offRequest();
        eng::HttpClient::getInstance()->setWorkerPaused(true);
        // The lambda captures this, so it must be taken out before the fixture dies. The observer
        // it replaces is kept for TearDown to put back.
        m_previousObserver = eng::HttpClient::getInstance()->setRequestObserver(
            [this](const eng::HttpRequest& r) {
                m_sent.push_back({r.getUrl(), r.getTag(), r.getPriority(),
                                  r.getRequestType() == eng::HttpRequest::Type::POST,
                                  std::string(r.getRequestData().begin(), r.getRequestData().end()),
                                  r.getTarget() != nullptr});
            });
    }
    void TearDown() override {
        eng::HttpClient::getInstance()->setRequestObserver(m_previousObserver);
        eng::HttpClient::destroyInstance();
        eng::NotificationCenter::getInstance()->removeAllObserversOfAllTargets();
        eng::test::resetEngine();
        VUMPString::ResetForTest();
        eng::FileUtils::destroyInstance();
        cRequest::setSessionId("");
        cRequest::offRequest();
    }

    // Holds copies of the request's values, so a record stays readable after the request itself is
    // gone.
    struct Sent {
        std::string url, tag;
        int priority;
        bool post;
        std::string body;
        bool hasCallback;
    };
    // The plain text a form body carries ("" when it is not one).
    static std::string plainOf(const std::string& form) {
        if (form.compare(0, 3, "ep=") != 0) return "";
        std::string cipher = unescape(form.substr(3));
        int length = 0;
        bool allocated = false;
        char* plain = cCustomEncrypt::decrypt(cipher.data(), static_cast<int>(cipher.size()), &length, &allocated);
        if (!plain) return "";
        // Built from the reported length, because the text may hold zero bytes. The allocated flag
        // tells whether the buffer is the caller's to delete.
        std::string out(plain, length);
        if (allocated) delete[] plain;
        return out;
    }
    // Undoes percent escapes: "%41" becomes "A". A plus sign stays a plus sign, and a "%" with
    // fewer than two characters after it is copied unchanged.
    static std::string unescape(const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    }
    // The text enciphered at a fixed offset, as a reply body.
    static std::string cipherOf(const std::string& plain, int offset = 77) {
        int length = 0;
        bool allocated = false;
        char* c = cCustomEncrypt::encryptWithOffset(plain.data(), static_cast<int>(plain.size()), offset, &length,
                                                    &allocated);
        std::string out(c, length);
        if (allocated) delete[] c;
        return out;
    }

    TempDir m_packaged;
    std::vector<Sent> m_sent;
    eng::HttpClient::RequestObserver m_previousObserver;
};

} // namespace prototest
