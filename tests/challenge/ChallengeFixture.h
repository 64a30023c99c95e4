#pragma once
// The lobby at item selection with app friends: the friend list and the in-progress panel opened
// from the item screen's challenge button, their boxes read and answered as the player would,
// the game requests held and answered by the tests.
#include "tests/itemselect/ItemSelectFixture.h"

#include "Classes/core/cKakao.h"
#include "Classes/popup/cChallengeCell.h"
#include "Classes/popup/cChallengeLayer.h"
#include "Classes/popup/cChallengeTable.h"
#include "Classes/popup/cChallengeingLayer.h"
#include "Classes/popup/cPopupOkCancel2.h"
#include "Classes/popup/cPopupThreeBtn.h"

#include <string>
#include <vector>

namespace challengetest {

using namespace itemselecttest;

// The player and five app friends, one of them blocking messages, one without a picture address.
constexpr const char* kFriends = R"({"friends_info": [
    {"user_id": "u-kai", "nickname": "kai", "profile_image_url": "http://127.0.0.1:9/p/u-kai.png"}],
  "app_friends_info": [
    {"user_id": "u-mimi", "nickname": "Mimi", "profile_image_url": "http://127.0.0.1:9/p/u-mimi.png"},
    {"user_id": "u-local", "nickname": "Player", "profile_image_url": "http://127.0.0.1:9/p/u-local.png"},
    {"user_id": "u-bo", "nickname": "Bo", "profile_image_url": "http://127.0.0.1:9/p/u-bo.png",
     "message_blocked": true},
    {"user_id": "u-kai", "nickname": "kai", "profile_image_url": ""},
    {"user_id": "u-ann", "nickname": "ann", "profile_image_url": "http://127.0.0.1:9/p/u-ann.png"}]})";

class ChallengeTest : public ItemSelectTest {
protected:
    static constexpr int kGame = 4;

    void SetUp() override {
        ItemSelectTest::SetUp();
        g_Challenge.reset();   // no game list here: clearing by the list would keep old entries
        noDayList();
        m_login["freegame"] = 0;
        m_login.removeMember("free-game-time");
        m_login.removeMember("zadive");
        m_login["inventory"]["103"] = 0;
        g_Kakao.parserFriends(kFriends);
        g_Kakao.getLocalUser().userId = "u-local";
        g_Kakao.getLocalUser().nickname = "Player";
        g_Kakao.getLocalUser().profileImageUrl = "http://127.0.0.1:9/p/u-local.png";
        g_Kakao.getLocalUser().imageFile = "u-local.png";
    }
    void TearDown() override {
        g_Challenge.reset();
        ItemSelectTest::TearDown();
    }
    void openLobby(int game = kGame) {
        open(game);
        eng::test::stepSeconds(0.5f);
    }
    bool pressChallenge() {
        const bool tapped = tap(m_screen->findByPath("together"));
        eng::test::stepSeconds(0.5f);
        return tapped;
    }
    // The friend list opened from the button, its opening played.
    cChallengeLayer* openList() {
        if (!pressChallenge()) return nullptr;
        return popup<cChallengeLayer>();
    }
    // The slot that shows the friend with that id, or null.
    cChallengeCell* slotOf(cChallengeLayer* list, const std::string& id) {
        cChallengeTable* table = list ? list->getTable() : nullptr;
        if (!table) return nullptr;
        for (int r = 0; r < static_cast<int>(table->rowCount()); ++r)
            if (table->getUsers()[static_cast<size_t>(r)].userId == id)
                return dynamic_cast<cChallengeCell*>(table->rowNodeOf(r));
        return nullptr;
    }
    void setLives(int lives) {
        Json::Value life(Json::objectValue);
        life["now"] = kNow;
        life["life"] = lives;
        life["nextlifecharge"] = 0;
        life["lifetime"] = 0;
        g_Account.onLife(life);
    }
    // The partner mission with its last stage in that state; -1: no mission.
    static void setPartnerMission(int stage10) {
        Json::Value reply(Json::objectValue);
        if (stage10 >= 0) {
            reply["zadive"]["stage1"] = 2;
            reply["zadive"]["stage5"] = 2;
            reply["zadive"]["stage10"] = stage10;
        }
        g_Account.setZadiveMission(reply);
    }
    // Every popup and toast on the main menu but the one given goes.
    void closeAllBut(eng::Node* keep) {
        std::vector<eng::Node*> open;
        for (eng::Node* child : g_MainmenuLayer->getChildren())
            if (child != keep && (dynamic_cast<cPopupLayer*>(child) || dynamic_cast<cHintLayer*>(child)))
                open.push_back(child);
        for (eng::Node* n : open) n->removeFromParentAndCleanup(true);
        eng::test::stepSeconds(0.1f);
    }
};

} // namespace challengetest
