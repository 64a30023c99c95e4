/*
 * Gives each settings test a scratch directory, a fixed clock and a seeded random sequence. SetUp
 * points both storage paths at the directory kept in m_root; a test then changes settings, calls
 * endFrame so the write reaches disk, and reads the file back through the helpers. TearDown clears
 * the process-wide hooks and deletes the directory.
 */
#include "SettingsFixture.h"

#include "engine/base/StorageWorker.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Classes/core/cFileUtil.h"
#include "engine/director/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace fs = std::filesystem;

namespace settings_test {

time_t localTime(int year, int month, int day, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // A negative value makes mktime work out whether daylight saving applies on that date, so the
    // requested hour isn't shifted.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

void pinClock(int year, int month, int day, int hour, int minute) {
    eng::Clock::setFixed(localTime(year, month, day, hour, minute));
}

// A file that can't be opened reads as an empty string, just like an empty file; fileExists tells
// a missing one apart.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

bool fileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

Json::Value parseJson(const std::string& text) {
    Json::CharReaderBuilder b;
    Json::Value v;
    std::string errs;
    std::istringstream in(text);
    // The failure is non-fatal, so the caller carries on with whatever v holds.
    if (!Json::parseFromStream(b, in, &v, &errs)) ADD_FAILURE() << "not JSON: " << errs;
    return v;
}

std::vector<std::string> memberNames(const Json::Value& obj) {
    std::vector<std::string> names = obj.getMemberNames();
    std::sort(names.begin(), names.end());
    return names;
}

void SettingsTest::endFrame() {
    eng::Director::getInstance()->mainLoop(1.0f / 60);
    eng::StorageWorker::get().flush();   // the frame's write is the storage worker's
}

void SettingsTest::SetUp() {
    // Must be a writable array: mkdtemp replaces the X's in place and returns a pointer into it.
    char pattern[] = "/tmp/settings_test_XXXXXX";
    char* made = ::mkdtemp(pattern);
    if (!made) throw std::runtime_error("mkdtemp failed");
    m_root = std::string(made) + "/";
    cFileUtil::SetStorePath(m_root);
    eng::FileUtils::getInstance()->setWritablePath(m_root);
    pinClock(2014, 3, 15, 10, 0);
    eng::Random::srand48(1);
    // The settings log every save refused before the game list; keep the test output readable.
    eng::setLogToStderr(false);
}

void SettingsTest::TearDown() {
    eng::setLogToStderr(true);
    cSetting::setGameListQuery({});
    cSetting::setMissionStateQuery({});
    cSetting::setPetTutorialCount({}, {});
    eng::Clock::reset();
    cFileUtil::SetStorePath("");
    eng::FileUtils::getInstance()->setWritablePath("");
    std::error_code ec;
    // Owner rights come back first, as a root left read-only would keep remove_all from deleting
    // its entries.
    fs::permissions(m_root, fs::perms::owner_all, ec);
    fs::remove_all(m_root, ec);
}

} // namespace settings_test
