#pragma once
// The inbox tests' lobby (a logged-in player, the repository's string tables and item catalogue,
// entered with its entry popups closed) with platform friends of every combination of the
// supported-device and message-blocked flags. The invitation list is opened as the player opens it:
// the friend button, then the "invitees" reply with the times of earlier invitations.
#include "Classes/popup/cFriendInviteLayer.h"
#include "Classes/popup/cMissionListInvitePopup.h"
#include "Classes/popup/cRequestingLayer.h"
#include "tests/inbox/InboxFixture.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"

#include <string>
#include <utility>
#include <vector>

namespace invitetest {

// Only Zed, Amy and Max (in this order) can be invited: the others lack a supported device,
// block game messages, or both. Mimi plays already.
const char* const kFriends = R"({"friends_info": [
    {"user_id": "p-zed", "nickname": "Zed", "profile_image_url": "http://127.0.0.1:9/p/p-zed.png",
     "supported_device": true},
    {"user_id": "p-blk", "nickname": "Blocker", "supported_device": true, "message_blocked": true},
    {"user_id": "p-old", "nickname": "Old phone", "supported_device": false},
    {"user_id": "p-both", "nickname": "Both", "supported_device": false, "message_blocked": true},
    {"user_id": "p-amy", "nickname": "Amy", "profile_image_url": "", "supported_device": true},
    {"user_id": "p-max", "nickname": "Max", "supported_device": true, "message_blocked": false}],
  "app_friends_info": [
    {"user_id": "u-mimi", "nickname": "Mimi", "profile_image_url": "http://127.0.0.1:9/p/u-mimi.jpg"}]})";

class Invite : public inboxtest::Inbox {
protected:
    static constexpr int kWeek = 604800;

    void SetUp() override {
        Inbox::SetUp();
        g_Kakao.onFriends(0, 200, 0, kFriends);
    }
    // The returning player's login with the members given on top, the friends above kept.
    static void login(const Json::Value& members) {
        loginPlayer([&members](Json::Value& d) {
            for (const std::string& key : members.getMemberNames()) d[key] = members[key];
        });
        g_Kakao.onFriends(0, 200, 0, kFriends);
    }
    // Platform friends f0 .. f(n-1), all of them invitable.
    static void invitableFriends(int n) {
        std::string list;
        for (int i = 0; i < n; ++i)
            list += std::string(i ? "," : "") + R"({"user_id": "f)" + std::to_string(i) + R"(", "nickname": "F)" +
                    std::to_string(i) + R"(", "supported_device": true})";
        g_Kakao.parserFriends(R"({"friends_info": [)" + list + R"(], "app_friends_info": []})");
    }

    // The friend button and the "invitees" reply (friend id, seconds since its invitation); the
    // popup once its opening has played, or null. The delayed start has not run yet. Once the
    // account holds the list, the button opens the popup without asking.
    cFriendInviteLayer* openList(const std::vector<std::pair<std::string, int>>& invited = {}) {
        const bool fetch = g_Account.isUpdateInviteList();
        g_MainmenuLayer->onFriendBtn(nullptr);
        if (!fetch) return popupShown();
        Json::Value d(Json::objectValue);
        const Json::UInt now = static_cast<Json::UInt>(eng::Clock::now());
        d["now"] = now;
        d["invites"] = 3;
        d["invitees"] = Json::Value(Json::arrayValue);
        for (const auto& i : invited) {
            Json::Value row(Json::objectValue);
            row["fusn"] = i.first;
            row["ts"] = now - static_cast<Json::UInt>(i.second);
            d["invitees"].append(row);
        }
        EXPECT_TRUE(answerGame("invitees", 0, d));
        return popupShown();
    }
    cFriendInviteLayer* popupShown() {
        eng::test::stepFrames(1);
        cFriendInviteLayer* popup = lastChild<cFriendInviteLayer>(g_MainmenuLayer);
        if (popup) eng::test::stepSeconds(0.05f);
        return popup;
    }
    // Opened and past its delayed start, the invitation-mission popup closed again.
    cFriendInviteLayer* openReady(const std::vector<std::pair<std::string, int>>& invited = {}) {
        cFriendInviteLayer* popup = openList(invited);
        eng::test::stepSeconds(0.3f);
        closeMissionPopups();
        return popup;
    }
    static void closeMissionPopups() {
        while (cMissionListInvitePopup* m = lastChild<cMissionListInvitePopup>(g_MainmenuLayer)) cPopupLayer::close(m);
        eng::test::stepFrames(1);
    }
    static int missionPopups() {
        int n = 0;
        for (eng::Node* c : g_MainmenuLayer->getChildren())
            if (dynamic_cast<cMissionListInvitePopup*>(c)) ++n;
        return n;
    }
    static int overlays() {
        int n = 0;
        for (eng::Node* c : g_MainmenuLayer->getChildren())
            if (dynamic_cast<cRequestingLayer*>(c)) ++n;
        return n;
    }

    static eng::Node* half(cFriendInviteLayer* popup, int index) {
        eng::TableView* table = popup ? popup->getTable() : nullptr;
        eng::TableViewCell* cell = table ? table->cellAtIndex(static_cast<unsigned>(index / 2)) : nullptr;
        return cell ? cell->getChildByTag(index % 2) : nullptr;
    }
    static eng::ControlButton* button(cFriendInviteLayer* popup, int index) {
        eng::Node* h = half(popup, index);
        return h ? dynamic_cast<eng::ControlButton*>(h->findDescendantByTag(cFriendInviteLayer::kButtonTag)) : nullptr;
    }
    static std::string labelText(cFriendInviteLayer* popup, int index, int tag) {
        eng::Node* h = half(popup, index);
        auto* label = h ? dynamic_cast<eng::LabelTTF*>(h->findDescendantByTag(tag)) : nullptr;
        return label ? label->getString() : "<none>";
    }
    static bool shown(cFriendInviteLayer* popup, int index, int tag) {
        eng::Node* h = half(popup, index);
        eng::Node* n = h ? h->findDescendantByTag(tag) : nullptr;
        return n && n->isVisible();
    }
    static void press(eng::ControlButton* b) {
        if (b) b->sendActionsForControlEvents(eng::kControlEventTouchUpInside);
    }
    // The confirmation of the friend at index accepted and the platform's answer given.
    void inviteAndAnswer(cFriendInviteLayer* popup, int index, int type = 0, int status = 0) {
        press(button(popup, index));
        ASSERT_TRUE(eng::test::pressBox(g_MainmenuLayer, true));
        g_Kakao.onMessageCurPopup(type, 200, status, "");
        eng::test::stepFrames(1);
    }
    // The texts of the one-button boxes on the main menu, bottom first.
    static std::vector<std::string> boxTexts() {
        std::vector<std::string> out;
        for (eng::Node* c : g_MainmenuLayer->getChildren())
            if (auto* box = dynamic_cast<cPopupOk*>(c)) out.push_back(box->getText());
        return out;
    }

};

} // namespace invitetest
