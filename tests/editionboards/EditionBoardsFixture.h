#pragma once
// The boards of the other editions opened over a plain main layer, with the repository's
// attendance table in the game-data archive and the account logged in from the server's
// default account with the test's changes.
#include "Classes/popup/cPopupLayer.h"
#include "tests/lobby/LobbyFixture.h"

#include "engine/node/Layer.h"

namespace editiontest {

inline std::string repoFile(const std::string& path) {
    return lobbytest::readFile(std::string(ZUNK_SOURCE_DIR) + "/" + path);
}

class EditionBoards : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        installArchive(repoFile("data/gamedata/common/s_attendance.json"));
        m_scene = eng::Scene::create();
        m_main = eng::Layer::create();
        m_scene->addChild(m_main);
        eng::Director::getInstance()->runWithScene(m_scene);
        eng::test::stepFrames(1);
        setCurrentMainLayer(m_main);
    }
    void TearDown() override {
        setCurrentMainLayer(nullptr);
        LobbyTest::TearDown();
    }
    // The archive with the string table and the attendance table (none when empty).
    static void installArchive(const std::string& attendance) {
        std::vector<std::pair<std::string, std::string>> members = {
            {"gamedata/string.csv", repoFile("data/gamedata/en/string.csv")}, {"gamedata/s_caresystem.json", "{}"}};
        if (!attendance.empty()) members.emplace_back("gamedata/s_attendance.json", attendance);
        std::string bytes = lobbytest::makeZip(members);
        cGameDataFile::xorData(reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size(), 0, lobbytest::kWord);
        ASSERT_TRUE(cGameDataFile::sharedGameDataFile()->openZipFromMemory(
            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
        VUMPString::ResetForTest();
    }
    // Logs in with the default account and the members of extra over it (a null member is
    // left out).
    static void login(const Json::Value& extra) {
        Json::Value d = loginDetail();
        for (const std::string& key : extra.getMemberNames()) {
            if (extra[key].isNull())
                d.removeMember(key);
            else
                d[key] = extra[key];
        }
        g_Account.onLogin(d);
        while (g_Account.front_LobbyMessage()) g_Account.pop_LobbyMessage();
    }
    static bool dispatching() { return eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents(); }
    std::string boxText(eng::Node* parent) const {
        eng::test::stepFrames(1);
        const eng::test::BoxView box = eng::test::topBox(parent);
        return box.shown ? box.text : std::string();
    }
    eng::Scene* m_scene = nullptr;
    eng::Layer* m_main = nullptr;
};

} // namespace editiontest
