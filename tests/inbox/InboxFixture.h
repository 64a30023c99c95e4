#pragma once
// The lobby with a logged-in player (app friends Mimi and Bo, platform friend Kai), the
// repository's string tables and a small pet script, entered with its entry popups closed; the
// inbox opened as the player opens it: the inbox button, then the "viewmessage" reply.
#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cItemData.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/pet/cPetData.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cMessageLayer.h"
#include "tests/lobby/LobbyFixture.h"
#include "tests/support/BoxProbe.h"

#include "engine/label/LabelTTF.h"
#include "engine/ui/ControlButton.h"

#include <string>
#include <vector>

namespace inboxtest {

inline std::string repoFile(const std::string& path) {
    return lobbytest::readFile(std::string(ZUNK_SOURCE_DIR) + "/" + path);
}

const char* const kPetScript = R"({"MaxPetCnt": 2, "Pet": [{"PetIndex": 3, "Name": "Kitty"}]})";

class Inbox : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        std::string bytes = lobbytest::makeZip({{"gamedata/string.csv", repoFile("data/gamedata/en/string.csv")},
                                                {"gamedata/s_caresystem.json", "{}"},
                                                {"gamedata/s_petscript.json", kPetScript}});
        cGameDataFile* file = cGameDataFile::sharedGameDataFile();
        cGameDataFile::xorData(reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size(), 0, lobbytest::kWord);
        ASSERT_TRUE(file->openZipFromMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
        VUMPString::ResetForTest();
        ASSERT_TRUE(g_petdata.load(kPetScript));
        g_itemdata.load(serverTable("notification")["client-item-script"]);
        g_Kakao.onLocalUser(0, 200, 0, localUserJson());
        g_Kakao.onFriends(0, 200, 0, friendsJson());
        Json::Value d = loginDetail();
        d["newuser"] = false;
        d.removeMember("pets");
        g_Account.clear();
        g_Account.onLogin(d);
        while (g_Account.front_LobbyMessage()) g_Account.pop_LobbyMessage();
        dropPets();
        cRequest::setSessionId("bsid-1");
        session();
        eng::Director::getInstance()->runWithScene(cMainmenuScene::create(0));
        eng::test::stepFrames(2);
        lobbytest::closeEntryPopups();
        ASSERT_NE(g_MainmenuLayer, nullptr);
        dropOpenRequests();
    }
    void TearDown() override {
        g_itemdata.clear();
        LobbyTest::TearDown();
    }
    static void dropPets() {
        const std::map<uint32_t, cAccount::sPet> pets = g_Account.getPetInventory();
        for (const auto& p : pets) g_Account.erasePet(p.first);
    }

    // The inbox for a "viewmessage" reply whose "messages" are given as JSON, once its opening
    // has played; null when it did not open.
    cMessageLayer* open(const std::string& messages) {
        g_MainmenuLayer->onMessage(nullptr);
        Json::Value d(Json::objectValue);
        d["messages"] = lobbytest::parse(messages);
        EXPECT_TRUE(answerGame("viewmessage", 0, d));
        eng::test::stepSeconds(0.4f);
        return inbox();
    }
    static cMessageLayer* inbox() {
        cMessageLayer* found = nullptr;
        if (g_MainmenuLayer)
            for (eng::Node* c : g_MainmenuLayer->getChildren())
                if (auto* m = dynamic_cast<cMessageLayer*>(c)) found = m;
        return found;
    }

    // The row node showing row index i (the table's visible cell), or null.
    static eng::Node* row(cMessageLayer* inbox, unsigned i) {
        eng::TableView* table = inbox ? inbox->getTable() : nullptr;
        eng::TableViewCell* cell = table ? table->cellAtIndex(i) : nullptr;
        return cell ? cell->getChildByTag(cFriendTable::kRowNodeTag) : nullptr;
    }
    static eng::ControlButton* claimButton(cMessageLayer* inbox, unsigned i) {
        eng::Node* r = row(inbox, i);
        return r ? dynamic_cast<eng::ControlButton*>(r->getChildByTag(4)) : nullptr;
    }
    static std::string rowText(cMessageLayer* inbox, unsigned i) {
        eng::Node* r = row(inbox, i);
        auto* label = r ? dynamic_cast<eng::LabelTTF*>(r->getChildByTag(3)) : nullptr;
        return label ? label->getString() : "<none>";
    }
    // Presses the claim button of row i as the player's touch would end inside it.
    static void press(cMessageLayer* inbox, unsigned i) {
        if (eng::ControlButton* b = claimButton(inbox, i)) b->sendActionsForControlEvents(eng::kControlEventTouchUpInside);
    }
    static std::vector<uint32_t> serials(const cMessageLayer* inbox) {
        std::vector<uint32_t> out;
        if (inbox)
            for (const sMessage& m : inbox->getMessages()) out.push_back(m.serial);
        return out;
    }
    // The hint toasts on the lobby's main layer, oldest first.
    std::vector<std::string> toasts() const { return eng::test::hintTexts(g_MainmenuLayer); }
    void clearToasts() {
        for (eng::Node* c : std::vector<eng::Node*>(g_MainmenuLayer->getChildren()))
            if (dynamic_cast<cHintLayer*>(c)) c->removeFromParent();
    }
    // The reply to the open "checkmessage" claim.
    bool answerClaim(const std::string& detail, int result = 0) {
        return answerGame("checkmessage", result, lobbytest::parse(detail));
    }

};

} // namespace inboxtest
