/*
 * Turns the balance JSON of the game-data archive into one row per game type and answers lookups
 * from those rows. prepare() reads the bytes on the calling thread and posts the parse to a
 * storage worker; init() later adopts the result, or reads and parses by itself if there is no job
 * or it is late. Both routes use parseRows(), which touches no member and does not log, so it can
 * run on either thread. The worker and init() meet in a shared Prepared object guarded by its
 * mutex, while the worker leaves m_rows alone.
 */
#include "Classes/data/cBalanceTable.h"

#include "Classes/cGameDataFile.h"
#include "Classes/data/cConfig.h"

#include <json/json.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include "engine/base/Json.h"
#include "engine/base/StorageWorker.h"
#include "engine/platform/Log.h"
#include "engine/base/JsonRead.h"
#include "engine/base/Number.h"

namespace jr = eng::jsonread;

namespace {

// A member or element that is missing, or not a number, reads as 0. Numbers outside the 32-bit
// range are clamped rather than handed to jsoncpp's converting getters, which throw.
int readInt(const Json::Value& v) {
    if (v.isBool()) return jr::boolOf(v) ? 1 : 0;
    int64_t n = 0;
    if (jr::toI64(v, n)) return eng::number::clampInt(n);
    double d = 0;
    return jr::toD(v, d) ? eng::number::clampInt(d) : 0;
}

float readFloat(const Json::Value& v) {
    if (v.isNumeric()) return static_cast<float>(jr::doubleOf(v));
    if (v.isBool()) return jr::boolOf(v) ? 1.0f : 0.0f;
    return 0.0f;
}

// Returns a shared null value for a non-array or an index past the end. Calls can therefore be
// nested without checks: a "fever_mag" list with two numbers gives 0 for levels 2 and 3.
const Json::Value& element(const Json::Value& arr, Json::ArrayIndex i) {
    static const Json::Value kNull;
    return arr.isArray() && i < arr.size() ? jr::at(arr, i) : kNull;
}

const Json::Value& member(const Json::Value& obj, const char* key) {
    static const Json::Value kNull;
    if (!obj.isObject()) return kNull;
    const Json::Value* v = obj.find(key, key + std::char_traits<char>::length(key));
    return v ? *v : kNull;
}

} // namespace

int cBalanceTable::sBalanceData::getBonusValue(int i) const {
    return i >= 0 && static_cast<size_t>(i) < bonus_value.size() ? bonus_value[static_cast<size_t>(i)] : 0;
}

float cBalanceTable::sBalanceData::getBonusTime(int i) const {
    return i >= 0 && static_cast<size_t>(i) < bonus_time.size() ? bonus_time[static_cast<size_t>(i)] : 0.0f;
}

void cBalanceTable::sBalanceData::Copy(sBalanceData& target) const {
    target.score_start = score_start;
    target.score_unit = score_unit;
    for (int j = 0; j < 4; ++j) {
        target.fever_mag[j] = fever_mag[j];
        target.fever_combo[j] = fever_combo[j];
        target.fever_time[j] = fever_time[j];
    }
    if (!bonus_value.empty()) target.bonus_value = bonus_value;
    if (!bonus_time.empty()) target.bonus_time = bonus_time;
}

// Held by shared_ptr from both the table and the posted job, so it outlives whichever lets go
// first. The mutex guards the result fields; size is written before the job is posted and not
// changed afterwards. done with parsed still false means the parse finished and failed.
struct cBalanceTable::Prepared {
    std::mutex mutex;
    std::condition_variable ready;
    bool done = false;
    bool parsed = false;
    Rows rows;
    std::string error;
    unsigned long size = 0;
};

namespace {
const char* const kFile = "balance_table.json";
// How long init() waits for the worker before parsing the bytes itself: the worker has had the
// whole connect sequence, so a wait at all means it is stuck behind something.
const auto kWaitLimit = std::chrono::seconds(2);

// The archive member's bytes (a new[] buffer the caller owns), or null.
unsigned char* readMember(unsigned long& size) {
    std::string name;
    cConfig::getFilenameFromGamedata(kFile, name);
    size = 0;
    return cGameDataFile::sharedGameDataFile()->getFileData(name.c_str(), "rb", &size);
}
} // namespace

void cBalanceTable::prepare() {
    // Drops an earlier job without waiting for it. Its worker keeps its own reference and finishes
    // into an object that init() will not see.
    m_prepared.reset();
    unsigned long size = 0;
    // The buffer comes from new[], so the deleter must be the array form. The lambda's copy of the
    // pointer keeps the bytes alive until the parse has run.
    std::shared_ptr<unsigned char> data(readMember(size), std::default_delete<unsigned char[]>());
    // m_prepared stays null here, so init() makes its own attempt at reading the archive.
    if (!data) return;
    auto job = std::make_shared<Prepared>();
    job->size = size;
    m_prepared = job;
    eng::StorageWorker::reads().post([job, data, size] {
        Rows rows;
        std::string error;
        // Parsed into locals before the lock is taken, so the mutex is held just for the swaps and
        // init() can time out on schedule.
        bool parsed = parseRows(data.get(), size, rows, error);
        std::lock_guard<std::mutex> lock(job->mutex);
        job->rows.swap(rows);
        job->error.swap(error);
        job->parsed = parsed;
        job->done = true;
        job->ready.notify_all();
    });
}

void cBalanceTable::init() {
    m_rows.clear();
    // Moving the pointer out empties m_prepared, so a job is used once and a further init() reads
    // the archive again.
    if (std::shared_ptr<Prepared> job = std::move(m_prepared)) {
        std::unique_lock<std::mutex> lock(job->mutex);
        // The predicate covers a worker that finished before the wait began, as well as spurious
        // wake-ups. The result is false if done is still unset after the time limit.
        if (job->ready.wait_for(lock, kWaitLimit, [&] { return job->done; })) {
            if (job->parsed) m_rows.swap(job->rows);
            else if (!job->error.empty()) eng::logJsonError(kFile, job->size, job->error);
            // Also reached when the parse failed: the table stays empty and the same bytes are not
            // parsed a second time.
            return;
        }
        eng::log("balance: the table's parse is not done; parsed here");
    }
    unsigned long size = 0;
    unsigned char* data = readMember(size);
    if (!data) return;
    initFromData(data, size);
    delete[] data;
}

void cBalanceTable::initFromData(const unsigned char* data, unsigned long size) {
    m_rows.clear();
    std::string error;
    // Null data returns false with an empty error, so it is passed over without a log line.
    if (!parseRows(data, size, m_rows, error) && !error.empty()) eng::logJsonError(kFile, size, error);
}

bool cBalanceTable::parseRows(const unsigned char* data, unsigned long size, Rows& out, std::string& error) {
    out.clear();
    if (!data) return false;
    Json::Value root;
    if (!eng::parseJson(reinterpret_cast<const char*>(data), size, root, &error)) {
        if (error.empty()) error = "not JSON";
        return false;
    }
    const Json::Value& rows = member(root, "balance_data");
    // Valid JSON without a "balance_data" array counts as success with no rows, so nothing is
    // logged for it.
    if (!rows.isArray()) return true;
    for (Json::ArrayIndex r = 0; r < rows.size(); ++r) {
        const Json::Value& row = jr::at(rows, r);
        sBalanceData d;
        int gameType = readInt(member(row, "gametype"));
        d.score_start = readInt(member(row, "score_start"));
        d.score_unit = readInt(member(row, "score_unit"));
        for (Json::ArrayIndex j = 0; j < 4; ++j) {
            d.fever_mag[j] = readInt(element(member(row, "fever_mag"), j));
            d.fever_time[j] = readInt(element(member(row, "fever_time"), j));
            d.fever_combo[j] = readInt(element(member(row, "fever_combo"), j));
        }
        const Json::Value& bv = member(row, "bonus_value");
        // The lists keep whatever length the file gives, unlike the four fixed fever levels, so
        // readers go through the bounds-checked getters.
        if (bv.isArray())
            for (Json::ArrayIndex j = 0; j < bv.size(); ++j) d.bonus_value.push_back(readInt(jr::at(bv, j)));
        const Json::Value& bt = member(row, "bonus_time");
        if (bt.isArray())
            for (Json::ArrayIndex j = 0; j < bt.size(); ++j) d.bonus_time.push_back(readFloat(jr::at(bt, j)));
        out.emplace(gameType, d);   // first row of a game type wins
    }
    return true;
}

const cBalanceTable::sBalanceData* cBalanceTable::getData(int gameType) const {
    auto it = m_rows.find(gameType);
    return it == m_rows.end() ? nullptr : &it->second;
}

cBalanceTable::sBalanceData cBalanceTable::quizDefault() {
    sBalanceData d;
    d.score_start = 100;
    d.score_unit = 100;
    const int combo[4] = {10, 10, 10, 1}, time[4] = {3, 3, 3, 5};
    for (int i = 0; i < 4; ++i) {
        d.fever_mag[i] = 1;
        d.fever_combo[i] = combo[i];
        d.fever_time[i] = time[i];
    }
    return d;
}

cBalanceTable::sBalanceData cBalanceTable::getQuizData(int gameType) const {
    const sBalanceData fallback = quizDefault();
    const sBalanceData* row = getData(gameType);
    if (!row) {
        eng::log("balance: no row for game %d; the default row is used", gameType);
        return fallback;
    }
    // Repairs are made on a copy; the row in the table keeps the file's values, and getData()
    // still returns those.
    sBalanceData data = *row;
    for (int i = 0; i < 4; ++i) {
        // Each level is repaired on its own: combos of 10, 0, 10, 1 become 10, 10, 10, 1. The log
        // call comes before the assignment because it prints the value being replaced.
        if (data.fever_combo[i] >= 1) continue;
        eng::log("balance: fever_combo[%d] of game %d is %d; %d is used", i, gameType, data.fever_combo[i],
                 fallback.fever_combo[i]);
        data.fever_combo[i] = fallback.fever_combo[i];
    }
    return data;
}
