/*
 * Puts a player into the lobby with real texts, as the base of the daily event tests. SetUp()
 * packs the repository's tables into a zip in memory, hands it to the shared game data file and
 * logs in; enter() then runs the main menu scene and closes its entry popups. Account values a
 * popup reads are set between the two or after enter().
 */
#pragma once
// The lobby with a logged-in player and the repository's string tables, for the daily points
// popup and the bingo board: the main menu entered, its entry popups closed.
#include "Classes/core/cResumeDelegate.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "tests/lobby/LobbyFixture.h"

#include "engine/notification/NotificationCenter.h"

#include <functional>
#include <string>

namespace dailytest {

inline std::string repoFile(const std::string& path) {
    return lobbytest::readFile(std::string(ZUNK_SOURCE_DIR) + "/" + path);
}

using lobbytest::NotificationCounter;

class DailyEvents : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        std::string bytes = lobbytest::makeZip({{"gamedata/string.csv", repoFile("data/gamedata/en/string.csv")},
                                                {"gamedata/s_caresystem.json", "{}"},
                                                {"gamedata/s_mission.txt", repoFile("data/gamedata/en/s_mission.txt")}});
        cGameDataFile* file = cGameDataFile::sharedGameDataFile();
        // The archive is built plain and xored in place with kWord, so openZipFromMemory() gets
        // the xored bytes.
        cGameDataFile::xorData(reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size(), 0, lobbytest::kWord);
        ASSERT_TRUE(file->openZipFromMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
        VUMPString::ResetForTest();
        login();
    }
    void login(const std::function<void(Json::Value&)>& edit = nullptr) { loginPlayer(edit); }
    cMainmenuLayer* enter() {
        eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
        eng::test::stepFrames(2);
        lobbytest::closeEntryPopups();
        return g_MainmenuLayer;
    }
    // Null when the popup is null, the name is not found or the node has another type.
    template <class T>
    static T* member(eng::Node* popup, const char* name) {
        return popup ? dynamic_cast<T*>(popup->findDescendantByName(name)) : nullptr;
    }
};

} // namespace dailytest
