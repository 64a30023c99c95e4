#pragma once
// Shared set-up of the device settings tests: a scratch storage root, a pinned device clock
// and seeded random numbers, and the settings' neighbours put back to their stand-ins.
#include <gtest/gtest.h>
#include <json/json.h>

#include <ctime>
#include <string>
#include <vector>

#include "Classes/data/cSetting.h"

namespace settings_test {

// Unix time of a local date-time (the process time zone), as the device clock reads it.
time_t localTime(int year, int month, int day, int hour = 12, int minute = 0);
// Pins the device clock there.
void pinClock(int year, int month, int day, int hour = 12, int minute = 0);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
bool fileExists(const std::string& path);
Json::Value parseJson(const std::string& text);
// The member names of an object, sorted.
std::vector<std::string> memberNames(const Json::Value& obj);

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The storage root, with a trailing "/".
    const std::string& root() const { return m_root; }
    std::string settingPath() const { return m_root + "setting.json"; }
    void writeSettings(const std::string& text) const { writeFile(settingPath(), text); }
    // Runs one engine frame: the settings changed during it are written at its end.
    static void endFrame();
    // The settings file as it stands once the current frame has ended.
    std::string savedText() const {
        endFrame();
        return readFile(settingPath());
    }
    bool settingFileExists() const {
        endFrame();
        return fileExists(settingPath());
    }
    Json::Value savedJson() const { return parseJson(savedText()); }
    // A settings object past launch: loaded and with the game list applied.
    void launch(cSetting& s) const {
        s.Load();
        s.LoadGamePlayData();
    }

private:
    std::string m_root;
};

} // namespace settings_test
