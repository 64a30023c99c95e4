/*
 * Lets a test drive a whole patch run, from the list to the stored files, without a network. A
 * test builds its archives and list with the free functions and passes the list to
 * PatchTest::check; the paused HTTP client then only records what the manager asks for, and reply
 * answers the newest request and finishes the storing. The digests in the list must be taken from
 * the very bytes given to reply, or the manager refuses them. What happened is read from the
 * layer's events, the recorded urls and the files under the scratch root. The free functions are
 * inline so that more than one test file can include this header.
 */
#pragma once
// Shared set-up of the patch tests: a scratch storage root, zip images built in memory with
// any member names (climbing ones included), the patch list as JSON, a connect layer that
// records the update manager's reports, and the HTTP client held so that the test answers
// each request itself.
#include "Classes/core/MD5.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "Classes/data/cUpdateManager.h"
#include "Classes/lobby/cConnectLayer.h"

#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace patchtest {

inline std::string md5(const std::string& bytes) {
    // 32 hex digits and the closing zero.
    char out[33];
    Wirz::MD5Hash(out, bytes.data(), static_cast<int>(bytes.size()));
    return out;
}

// A missing file reads as "", the same as an empty one; a test that cares about the difference
// asks exists or listTree.
inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeText(const std::string& path, const std::string& data) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
}

// Every entry below dir (files and folders), as paths relative to it, sorted.
inline std::vector<std::string> listTree(const std::string& dir) {
    std::vector<std::string> out;
    // With the error code a missing folder gives an empty list instead of an exception.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        out.push_back(std::filesystem::relative(it->path(), dir).generic_string() + (it->is_directory() ? "/" : ""));
    // Folder iteration has no fixed order; sorting lets tests compare the result with a literal
    // list. Folders end in "/", which tells them from files of the same name.
    std::sort(out.begin(), out.end());
    return out;
}

struct ZipMember {
    std::string name;
    std::string data;
};

// A zip image of the members in order (member names are written exactly as given).
inline std::string makeZip(const std::vector<ZipMember>& members) {
    char tmpl[] = "/tmp/zunk_zip_XXXXXX";
    const char* dir = mkdtemp(tmpl);
    std::string path = std::string(dir ? dir : "/tmp") + "/a.zip";
    zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (const ZipMember& m : members) {
        // Zeroed, so the members carry no date or attributes and the image depends only on their
        // names and data.
        zip_fileinfo zi{};
        zipOpenNewFileInZip(zf, m.name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
        if (!m.data.empty()) zipWriteInFileInZip(zf, m.data.data(), static_cast<unsigned>(m.data.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    // Only after zipClose: it writes the central directory, without which the bytes are not a
    // readable zip.
    std::string bytes = readText(path);
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ec);
    return bytes;
}

// A file entry of the patch list.
inline Json::Value entry(const std::string& file, const std::string& hash, unsigned size = 0) {
    Json::Value e(Json::objectValue);
    e["file"] = file;
    e["hash"] = hash;
    e["size"] = size;
    return e;
}

// A zip entry: the zip's own digest and its members' digests.
inline Json::Value zipEntry(const std::string& file, const std::string& zip, const std::vector<ZipMember>& members) {
    // The two kinds of digest serve different moments: this one is compared with the downloaded
    // archive, while those in "sub" are compared with the unpacked files already in storage, since
    // the archive itself is not kept.
    Json::Value e = entry(file, md5(zip), static_cast<unsigned>(zip.size()));
    e["sub"] = Json::Value(Json::arrayValue);
    for (const ZipMember& m : members) {
        Json::Value s(Json::objectValue);
        s["file"] = m.name;
        s["hash"] = md5(m.data);
        e["sub"].append(s);
    }
    return e;
}

inline Json::Value list(const std::string& root, const std::vector<Json::Value>& files) {
    Json::Value l(Json::objectValue);
    // The folder count starts at 0; a test that wants sub-folders sets dir_subcnt and the
    // dir_subNNN keys on the returned value.
    l["dir_root"] = root;
    l["dir_subcnt"] = 0;
    l["file"] = Json::Value(Json::arrayValue);
    for (const Json::Value& f : files) l["file"].append(f);
    return l;
}

inline std::string text(const Json::Value& v) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return Json::writeString(b, v);
}

// Records the reports as lines: "start 1/3 (12)", "finished true", "failed 5 a/b.txt".
class RecordingLayer : public cConnectLayer {
public:
    // The new layer is handed to the autorelease pool, so whoever keeps it past the next clearing
    // must retain it, as SetUp does.
    static RecordingLayer* create() {
        auto* l = new RecordingLayer();
        l->init();
        l->autorelease();
        return l;
    }
    void onUpdateStart(int current, int total, unsigned bytes) override {
        events.push_back("start " + std::to_string(current) + "/" + std::to_string(total) + " (" +
                         std::to_string(bytes) + ")");
    }
    void onUpdateFinished(bool downloaded) override {
        events.push_back(std::string("finished ") + (downloaded ? "true" : "false"));
    }
    void onUpdateFailed(int code, const std::string& file) override {
        events.push_back("failed " + std::to_string(code) + " " + file);
    }
    std::vector<std::string> events;
};

// The first goes into the configuration; the second, one folder deeper, is what the urls of the
// requests are expected to begin with.
const char* const kPatchBase = "http://127.0.0.1:9/cdn/";
const char* const kDownloadBase = "http://127.0.0.1:9/cdn/1.0.8/";

// Fixture of the update manager's tests: a fresh root, configuration, manager and layer for each
// test.
class PatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::resetEngine();
        char tmpl[] = "/tmp/zunk_patch_XXXXXX";
        const char* dir = mkdtemp(tmpl);
        ASSERT_NE(dir, nullptr);
        m_outer = dir;
        // The root sits one level below the scratch folder, so a file that climbs out of it with
        // "../" still lands where listTree(outer()) finds it.
        m_root = m_outer + "/root/";
        std::filesystem::create_directories(m_root);
        cFileUtil::SetStorePath(m_root);
        eng::FileUtils::getInstance()->setWritablePath(m_root);
        g_Config = cConfig();
        g_Config.setBuiltinUrls("http://127.0.0.1:9/game/", kPatchBase, "", "");
        g_Setting.SetPatchSwitch(0);
        // The manager is shared and its retry count survives from check to check; a new one keeps
        // an earlier test's failures out of this one.
        cUpdateManager::purgeSharedUpdateManager();
        eng::HttpClient* http = eng::HttpClient::getInstance();
        // Requests are queued but not sent, so the only answers are those the test gives.
        http->setWorkerPaused(true);
        http->setRequestObserver([this](const eng::HttpRequest& r) {
            // No reference is taken here. The cast is needed because a response is built from a
            // non-const request.
            requests.push_back(const_cast<eng::HttpRequest*>(&r));
            urls.push_back(r.getUrl());
        });
        layer = RecordingLayer::create();
        layer->retain();
    }
    void TearDown() override {
        // The manager goes first, since its purge waits for a file still being stored. The
        // observer captures this fixture, so it is taken off before the client is destroyed.
        cUpdateManager::purgeSharedUpdateManager();
        eng::HttpClient::getInstance()->setRequestObserver(nullptr);
        eng::HttpClient::destroyInstance();
        // Null when a test has already let the layer go itself.
        if (layer) layer->release();
        eng::test::resetEngine();   // drains the pool: the layer and what the test built go
        std::error_code ec;
        std::filesystem::remove_all(m_outer, ec);
    }

    cUpdateManager* manager() { return cUpdateManager::sharedUpdateManager(); }
    bool check(const Json::Value& l) {
        std::string t = text(l);
        return manager()->checkUpdate(t.data(), t.size(), layer);
    }
    // Answers the latest request.
    void reply(bool ok, const std::string& body) {
        ASSERT_FALSE(requests.empty());
        // Created with one reference, which is released below once the manager has been handed the
        // response.
        auto* response = new eng::HttpResponse(requests.back());
        response->setSucceed(ok);
        response->setResponseCode(ok ? 200 : 500);
        response->setResponseData(std::vector<char>(body.begin(), body.end()));
        manager()->onDownloadCompleted(nullptr, response);
        response->release();
        // The file is stored off the frame thread; take its result up now, as a frame would.
        manager()->completeStore();
    }
    const std::string& root() const { return m_root; }
    const std::string& outer() const { return m_outer; }
    std::string local(const std::string& rel) const { return m_root + rel; }
    void put(const std::string& rel, const std::string& data) const { writeText(m_root + rel, data); }
    bool exists(const std::string& rel) const { return std::filesystem::exists(m_root + rel); }

    // Holds a reference from SetUp to TearDown; a test that releases it must set it to null.
    RecordingLayer* layer = nullptr;
    // requests and urls grow together, one entry per request. Tests may clear urls to count
    // afresh, while requests keeps growing and reply uses its last entry.
    std::vector<eng::HttpRequest*> requests;
    std::vector<std::string> urls;

private:
    std::string m_outer;
    std::string m_root;
};

} // namespace patchtest
