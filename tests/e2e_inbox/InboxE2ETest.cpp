// The inbox as the app lives it: the real host in its own JVM loads the built library, walks
// into the lobby against the local server, and the lobby's inbox button opens the inbox with the
// server's messages. The player claims the top row again and again: a won challenge (the status
// asked first, the result inside the inbox, whose first OK shows the winner's bonus), a care reward (its popup), an item that also gave
// coins (the item toast before the coin toast), a friend's request (the gift for that friend),
// a pet ticket (the pet gacha, nothing claimed), then claims all and closes the inbox.
#include "tests/support/HostRun.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The claim button of the inbox's top row (the table's first row sits at the top edge).
const char* const kTopClaim = R"({"tap": {"name": "claim", "pick": "nearest", "near": [390, 233]}})";

class InboxE2E : public eng::test::LocalServerSuite {
protected:
    std::string scenario() const {
        return eng::test::appFriendsScenario(s_server->baseUrl(), {{"u-kai", "Kai"}, {"u-mimi", "Mimi"}});
    }
    // The game commands the server answered, "command serial" for the claims, in order.
    std::vector<std::string> commands() const {
        std::vector<std::string> out;
        for (const Json::Value& e : s_server->requestLog()) {
            const std::string cmd = e["cmd"].isString() ? e["cmd"].asString() : "";
            if (cmd == "viewmessage" || cmd == "challengestatus") out.push_back(cmd);
            if (cmd == "checkmessage")
                out.push_back(cmd + " " + e["params"]["serial"].asString() + " " +
                              std::to_string(e["result"].isInt() ? e["result"].asInt() : -1));
        }
        return out;
    }
    static std::vector<std::string> dumps(const eng::test::HostRun& r) {
        std::vector<std::string> out;
        for (const Json::Value& e : r.events("dump"))
            if (e["text"].isString()) out.push_back(e["text"].asString());
        return out;
    }
    static size_t at(const std::string& text, const std::string& what) { return text.find(what); }
};

TEST_F(InboxE2E, TheInboxButtonOpensTheInboxAndRowsOfSeveralKindsAreClaimed) {
    eng::test::HostSession session;
    const std::string claim = kTopClaim;
    const eng::test::HostRun r =
        session.scenario(scenario())
            .script("[" + eng::test::titleToLobby(1.0) + ", " + eng::test::backUntil("main/bingo") + ", " +
                    eng::test::closeEntryBingo() + R"(,
      {"tap": "main/mBottomLayer/menu/messageButton"}, {"wait": "node", "path": "main/message", "timeout": 3},
      {"seconds": 0.6}, {"dump": true},
      )" + claim + R"(, {"wait": "node", "path": "main/message/togetherrank", "timeout": 3}, {"seconds": 0.4},
      {"tap": "main/message/togetherrank/mOk"}, {"seconds": 0.5},
      {"tap": "main/message/togetherrank/giftcoin/mOk"}, {"seconds": 0.4},
      {"tap": "main/message/togetherrank/mOk"}, {"seconds": 0.5},
      )" + claim + R"(, {"wait": "node", "path": "main/care_combo_popup", "timeout": 3}, {"seconds": 0.4},
      {"tap": "main/care_combo_popup/mOk"}, {"seconds": 0.4},
      )" + claim + R"(, {"seconds": 0.5}, {"dump": true},
      {"seconds": 2.5},
      )" + claim + R"(, {"wait": "node", "path": "main/gift", "timeout": 3}, {"seconds": 0.6},
      {"tap": "main/gift/mClose"}, {"seconds": 0.6},
      )" + claim + R"(, {"wait": "node", "path": "main/pet_gotcha_rank", "timeout": 3}, {"seconds": 0.8},
      {"tap": "main/pet_gotcha_rank/mOk"}, {"seconds": 0.8},
      {"tap": "main/message/mAllGet"}, {"seconds": 0.5}, {"dump": true},
      {"tap": "main/message/mClose"}, {"seconds": 0.6}, {"dump": true}])")
            .seconds(60)
            .server(*s_server)
            .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output << r.logText;

    // The status goes before the challenge's claim; every claim answered; the ticket never claimed.
    EXPECT_EQ(commands(), (std::vector<std::string>{"viewmessage", "challengestatus", "checkmessage 40 0",
                                                    "checkmessage 39 0", "checkmessage 38 0", "checkmessage 37 0",
                                                    "checkmessage all 0"}));
    const Json::Value account = s_server->account("u-local");
    std::vector<int> left;
    for (const Json::Value& m : account["messages"]) left.push_back(m["serial"].asInt());
    EXPECT_EQ(left, (std::vector<int>{36, 35, 32, 31, 30, 29, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));

    const std::vector<std::string> shown = dumps(r);
    ASSERT_EQ(shown.size(), 4u);
    // Each body as the player reads it: composed texts with the friends' names.
    const std::string& opened = shown[0];
    // (labels wrap their lines, so the fragments stay within one line)
    for (const char* text : {"You beat Mimi at", "Coins your cat brought", "Kai asks you for a",
                             "Coins: 50, a gift", "Two time extensions", "Kai sent you a heart!"})
        EXPECT_NE(at(opened, text), std::string::npos) << text << "\n" << opened;
    // The item message's toasts: the item before the coins.
    const std::string& item = shown[1];
    const size_t itemToast = at(item, "You received Time"), coinToast = at(item, "Coins received: 100.");
    ASSERT_NE(itemToast, std::string::npos) << item;
    ASSERT_NE(coinToast, std::string::npos) << item;
    EXPECT_LT(itemToast, coinToast);
    // Claim-all: the three hearts of the life messages; the rest still listed.
    const std::string& all = shown[2];
    EXPECT_NE(at(all, "Hearts received: 3."), std::string::npos) << all;
    EXPECT_NE(at(all, "A pet draw ticket!"), std::string::npos);
    EXPECT_NE(at(all, "The shop has new"), std::string::npos);
    EXPECT_NE(at(all, "New character: Mochi!"), std::string::npos);
    EXPECT_EQ(at(shown[3], "cMessageLayer"), std::string::npos);

    // The follow-up popups, each in its turn.
    std::vector<std::string> classes;
    for (const Json::Value& e : r.events("popup"))
        if (e["class"].isString()) classes.push_back(e["class"].asString());
    auto index = [&](const char* cls) {
        for (size_t i = 0; i < classes.size(); ++i)
            if (classes[i] == cls) return static_cast<int>(i);
        return -1;
    };
    const int inbox = index("cMessageLayer"), vs = index("cGameTogetherRank"), care = index("cCareComboMessagePopupLayer"),
              gift = index("cGiftLayer"), gacha = index("cPetgatcharPopupLayer");
    ASSERT_GE(inbox, 0) << r.logText;
    EXPECT_LT(inbox, vs);
    EXPECT_LT(vs, care);
    EXPECT_LT(care, gift);
    EXPECT_LT(gift, gacha);
    bool careText = false;
    for (const std::string& p : r.popups()) careText = careText || p == "cCareComboMessagePopupLayer: Care reward: Coin x3";
    EXPECT_TRUE(careText);
}

} // namespace
