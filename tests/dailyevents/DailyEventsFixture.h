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

// Counts the posts of one notification while it lives.
class NotificationCounter : public eng::Ref {
public:
    NotificationCounter(const char* name, int* count) : m_name(name), m_count(count) {
        eng::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(NotificationCounter::seen), name,
                                                            nullptr);
    }
    ~NotificationCounter() override { eng::NotificationCenter::getInstance()->removeObserver(this, m_name); }
    void seen(eng::Ref*) { ++*m_count; }

private:
    std::string m_name;
    int* m_count;
};

class DailyEvents : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        std::string bytes = lobbytest::makeZip({{"gamedata/string.csv", repoFile("data/gamedata/en/string.csv")},
                                                {"gamedata/s_caresystem.json", "{}"},
                                                {"gamedata/s_mission.txt", repoFile("data/gamedata/en/s_mission.txt")}});
        cGameDataFile* file = cGameDataFile::sharedGameDataFile();
        cGameDataFile::xorData(reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size(), 0, lobbytest::kWord);
        ASSERT_TRUE(file->openZipFromMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
        VUMPString::ResetForTest();
        login();
    }
    void TearDown() override {
        if (m_session) {
            g_ResumeDelegate = nullptr;
            m_session->release();
        }
        LobbyTest::TearDown();
    }
    // The server's "login" reply, changed by edit; its lobby messages dropped.
    void login(const std::function<void(Json::Value&)>& edit = nullptr) {
        g_Kakao.onLocalUser(0, 200, 0, localUserJson());
        g_Kakao.onFriends(0, 200, 0, friendsJson());
        Json::Value d = loginDetail();
        d["newuser"] = false;
        if (edit) edit(d);
        g_Account.clear();
        g_Account.onLogin(d);
        while (g_Account.front_LobbyMessage()) g_Account.pop_LobbyMessage();
    }
    cMainmenuLayer* enter() {
        eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
        eng::test::stepFrames(2);
        lobbytest::closeEntryPopups();
        return g_MainmenuLayer;
    }
    template <class T>
    static T* member(eng::Node* popup, const char* name) {
        return popup ? dynamic_cast<T*>(popup->findDescendantByName(name)) : nullptr;
    }
    void session() {
        m_session = new cResumeDelegate();
        g_ResumeDelegate = m_session;
    }

    cResumeDelegate* m_session = nullptr;
};

} // namespace dailytest
