/*
 * Hands parsed JSON from a worker thread to the frame thread through one shared job for each path.
 * parse copies the bytes and posts the work, take removes the job and moves the document out if it
 * is ready and matches, and release sends a used document back to the worker. The map is touched
 * only by the frame thread; the lock guards the result fields.
 */
#include "games/cGameDataAhead.h"

#include "Classes/cGameDataFile.h"

#include "engine/base/Json.h"
#include "engine/base/StorageWorker.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {
// A table parsed on the reads worker, with the bytes it was parsed from.
struct Ahead {
    // Filled before the job is posted and not changed afterwards, so the worker can read it
    // without the lock.
    std::string bytes;
    std::mutex mutex;
    bool done = false;
    bool parsed = false;
    Json::Value doc;
};
std::map<std::string, std::shared_ptr<Ahead>> s_ahead;   // frame thread only
} // namespace

void cGameDataAhead::parse(const char* path) {
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(cGameDataFile::sharedGameDataFile()->getFileData(path, "rb", &size));
    if (!data) {
        // Drops an earlier job for this path, so take cannot return a table whose member is gone.
        s_ahead.erase(path);
        return;
    }
    auto job = std::make_shared<Ahead>();
    job->bytes.assign(reinterpret_cast<const char*>(data.get()), size);
    s_ahead[path] = job;
    eng::StorageWorker::reads().post([job] {
        Json::Value doc;
        const bool parsed = eng::parseJson(job->bytes.data(), job->bytes.size(), doc, nullptr);
        std::lock_guard<std::mutex> lock(job->mutex);
        // Parsing happens before the lock is taken, so take can be held up only for this short
        // exchange.
        job->doc.swap(doc);
        job->parsed = parsed;
        job->done = true;
    });
}

bool cGameDataAhead::take(const char* path, const void* bytes, size_t size, Json::Value& out) {
    auto it = s_ahead.find(path);
    if (it == s_ahead.end()) return false;
    std::shared_ptr<Ahead> job = std::move(it->second);
    // Erased before the checks, so a refused job is not offered again. A worker still parsing
    // keeps the job alive through its own pointer.
    s_ahead.erase(it);
    std::lock_guard<std::mutex> lock(job->mutex);
    if (!job->done || !job->parsed || !bytes || job->bytes.size() != size ||
        std::memcmp(job->bytes.data(), bytes, size) != 0)
        return false;
    out = std::move(job->doc);
    return true;
}

void cGameDataAhead::release(Json::Value& doc) {
    auto kept = std::make_shared<Json::Value>();
    // The swap leaves doc null without copying the table.
    kept->swap(doc);
    eng::StorageWorker::reads().post([kept]() mutable { kept.reset(); });
}
