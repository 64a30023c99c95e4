#include "games/touch/cmGameData.h"

#include "Classes/cGameDataFile.h"

#include "engine/base/Json.h"
#include "engine/base/StorageWorker.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include "engine/base/JsonRead.h"

namespace jr = eng::jsonread;

namespace {
// A table parsed ahead on the reads worker, with the bytes it was parsed from.
struct Ahead {
    std::string bytes;
    std::mutex mutex;
    bool done = false;
    bool parsed = false;
    Json::Value doc;
};
std::map<std::string, std::shared_ptr<Ahead>> s_ahead;   // frame thread only

std::string readMember(const char* path, bool& found) {
    unsigned long size = 0;
    unsigned char* data = cGameDataFile::sharedGameDataFile()->getFileData(path, "rb", &size);
    found = data != nullptr;
    std::string bytes(data ? reinterpret_cast<const char*>(data) : "", data ? size : 0);
    delete[] data;
    return bytes;
}

// The parse ahead of these bytes, if one was made for the path: taken out of the store either way.
bool takeAhead(const char* path, const std::string& bytes, Json::Value& out) {
    auto it = s_ahead.find(path);
    if (it == s_ahead.end()) return false;
    std::shared_ptr<Ahead> job = std::move(it->second);
    s_ahead.erase(it);
    std::lock_guard<std::mutex> lock(job->mutex);
    // Not parsed yet (the frame never waits on the worker), or from other bytes (the archive was
    // patched since): this read parses its own.
    if (!job->done || !job->parsed || job->bytes != bytes) return false;
    out = std::move(job->doc);
    return true;
}
} // namespace

void cmParseGameDataAhead(const char* path) {
    bool found = false;
    auto job = std::make_shared<Ahead>();
    job->bytes = readMember(path, found);
    if (!found) return;   // the read at entry logs it
    s_ahead[path] = job;
    eng::StorageWorker::reads().post([job] {
        Json::Value doc;
        const bool parsed = eng::parseJson(job->bytes.data(), job->bytes.size(), doc, nullptr);
        std::lock_guard<std::mutex> lock(job->mutex);
        job->doc.swap(doc);
        job->parsed = parsed;
        job->done = true;
    });
}

bool cmReadGameData(const char* path, Json::Value& out) {
    bool found = false;
    const std::string bytes = readMember(path, found);
    if (!found) {
        s_ahead.erase(path);
        eng::log("touch game: %s is not in the game data; the round runs without it", path);
        return false;
    }
    const bool ok = takeAhead(path, bytes, out) ||
                    eng::parseJsonLogged(bytes.data(), bytes.size(), out, path);
    if (ok && out.isObject()) return true;
    if (ok) eng::log("touch game: %s is not a JSON object; ignored", path);
    out = Json::Value();
    return false;
}

int cmJsonInt(const Json::Value& v) { return jr::intOf(v); }

float cmJsonFloat(const Json::Value& v) {
    if (v.isNumeric()) {
        const double d = jr::doubleOf(v);
        if (std::isfinite(d) && std::fabs(d) < 1e9) return static_cast<float>(d);
    }
    return 0.0f;
}
