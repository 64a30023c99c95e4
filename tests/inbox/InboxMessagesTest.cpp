// The inbox's list as read from "viewmessage": the kind and text of every first letter in two
// locales, what is left out, the order, the senders who are no app friends, hostile entries
// and client messages, and the lookups by serial.
#include "InboxFixture.h"

#include "Classes/core/cStringUtil.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/label/TextMeasure.h"

using namespace inboxtest;

namespace {

// Reads replies straight into a bare cMessageLayer, without the lobby button and request that
// Inbox::open goes through. The base SetUp is still needed: it logs in the player with Mimi as an
// app friend and loads the string table, which sender names and formatted texts are resolved
// against.
class InboxMessages : public Inbox {
protected:
    // A bare inbox filled from the reply's messages (JSON).
    static std::vector<sMessage> read(const std::string& messages) {
        // The entries go in through setData inside a whole reply object, so filtering, sorting and
        // text building all run. The list is returned by value, so callers do not depend on the
        // layer staying alive.
        cMessageLayer* inbox = cMessageLayer::create();
        Json::Value reply(Json::objectValue);
        reply["messages"] = lobbytest::parse(messages);
        inbox->setData(reply);
        return inbox->getMessages();
    }
    // Wraps a single entry in a list. EXPECT is used because ASSERT cannot return from a function
    // with a result; when the entry was left out, a default sMessage comes back instead of reading
    // list[0] of an empty list.
    static sMessage one(const std::string& entry) {
        const std::vector<sMessage> list = read("[" + entry + "]");
        EXPECT_EQ(list.size(), 1u) << entry;
        return list.empty() ? sMessage() : list[0];
    }
    // Expected row texts are built with the name after this width fit, while m.nickname is
    // compared with the plain name.
    static std::string nick(const std::string& name) { return eng::fitTextWithEllipsis(name, 220, 19); }
    // The language must be set before initLanguageType, which getTargetLocale is read after. The
    // string table stays the English one that SetUp put in the archive, so the ja pass changes the
    // argument order of a text, not its words.
    static void locale(const char* language) {
        g_Config.setLaugauge(language);
        g_Config.initLanguageType();
    }
};

TEST_F(InboxMessages, KindsAndTextsOfEveryFirstLetterInTwoLocales) {
    const std::string mimi = nick("Mimi");
    // Rows D and F below carry msgvalue 3, which selects the game named in their text; the two
    // numbers must change together.
    const std::string game = cMainmenuLayer::getGameName(3);
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        locale(language);
        const bool english = g_Config.getTargetLocale() == 3;
        // Guards the loop itself: if the switch had no effect, both passes would test the same
        // argument order.
        EXPECT_EQ(english, std::string(language) == "en");
        // The table is rebuilt for each language because A and G put the amount before the name
        // only in English. The first character picks the kind, so "1a" is read as 1, and case
        // matters: "L" is kind 1 but "l" is unknown. For "L" the value then picks the text: 1
        // names the sender, 3 uses a fixed text, 7 keeps the server's.
        const struct {
            std::string key;
            unsigned value;
            int kind, grade;
            std::string text;   // the row text ("" for the server's, which is "srv")
        } cases[] = {
            {"0", 0, 10, 0, "srv"},
            {"1a", 0, 10, 1, "srv"},
            {"2", 0, 10, 2, "srv"},
            {"3", 0, 11, 0, "srv"},
            {"4", 0, 7, 0, "srv"},
            {"5", 2, 12, 0, "srv"},
            {"6", 2, 13, 0, "srv"},
            {"7", 2, 14, 0, "srv"},
            {"8", 2, 15, 0, "srv"},
            {"9", 2, 16, 0, "srv"},
            {"A", 50, 2, 0, english ? VUMPString::Format(185, 50u, mimi) : VUMPString::Format(185, mimi, 50u)},
            {"G", 50, 2, 0, english ? VUMPString::Format(185, 50u, mimi) : VUMPString::Format(185, mimi, 50u)},
            {"B", 0, 3, 0, VUMPString::Format(108, mimi)},
            {"D", 3, 9, 0, VUMPString::Format(177, mimi, game)},
            {"E", 4, 17, 0, VUMPString::Format(583, 4u)},
            {"F", 3, 8, 0, VUMPString::Format(176, mimi, game)},
            {"H", 0, 20, 0, "srv"},
            {"I", 0, 21, 0, "srv"},
            {"J", 0, 22, 0, "srv"},
            {"K", 0, 23, 0, "srv"},
            {"L", 1, 1, 0, VUMPString::Format(27, mimi)},
            {"L", 3, 1, 0, VUMPString::Format(484)},
            {"L", 7, 1, 0, "srv"},
            {"M", 6, 18, 0, VUMPString::Format(572, 6u)},
            {"P", 0, 5, 0, "srv"},
            {"T", 3, 19, 0, "srv"},
            {"X", 0, 6, 0, "srv"},
            {"l", 0, 0, 0, "srv"},   // not in the table: kind 0 with the server's text
            {"", 0, 0, 0, "srv"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key + " " + std::to_string(c.value));
            const sMessage m = one(R"({"msgkey": ")" + c.key + R"(", "msgvalue": )" + std::to_string(c.value) +
                                   R"(, "serial": 5, "fusn": "u-mimi", "message": "srv"})");
            EXPECT_EQ(m.kind, c.kind);
            EXPECT_EQ(m.gachaGrade, c.grade);
            EXPECT_EQ(m.text, c.text);
            // The value is kept even where the row shows the server's text and the number appears
            // nowhere in it.
            EXPECT_EQ(m.value, c.value);
            EXPECT_EQ(m.nickname, "Mimi");
            EXPECT_FALSE(m.claimed);
        }
    }
    // The English table takes the amount first: the words are right, not only the order.
    locale("en");
    // The table's expectations come from VUMPString::Format too, so a wrong text number used on
    // both sides would pass there; this literal does not depend on it.
    EXPECT_EQ(one(R"({"msgkey": "A", "msgvalue": 50, "serial": 1, "fusn": "u-mimi"})").text, "Coins: 50, a gift from Mimi!");
}

// Both "C" entries, serials 6 and 8, must vanish, the second even though it carries a client
// message.
TEST_F(InboxMessages, InvitationsAreLeftOutAndRowsGoLargestSerialFirst) {
    const std::vector<sMessage> list = read(R"([
        {"msgkey": "L", "serial": 5, "fusn": "u-mimi"},
        {"msgkey": "C", "serial": 6, "fusn": "u-mimi"},
        {"msgkey": "C", "serial": 8, "cli_message_key": "k", "cli_message_value": ["27", "x"]},
        {"msgkey": "A", "serial": 9},
        {"msgkey": "K", "serial": 4000000000, "message": "big"},
        {"msgkey": "B", "serial": 7}])");
    std::vector<uint32_t> order;
    for (const sMessage& m : list) order.push_back(m.serial);
    // 4000000000 is past the signed 32-bit range: compared as int it would be -294967296 and sort
    // last instead of first.
    EXPECT_EQ(order, (std::vector<uint32_t>{4000000000u, 9, 7, 5}));
    EXPECT_TRUE(read("[]").empty());
}

// The fallback name is "player" plus the last two characters of the id, so "u-zz45" gives
// player45. An id shorter than two characters adds nothing, and an empty id gives an empty name.
TEST_F(InboxMessages, SendersWhoAreNoAppFriendsAreNamedByTheirIdAndHaveNoPicture) {
    const struct {
        const char* fusn;
        const char* nickname;
        bool picture;
    } cases[] = {
        {"u-mimi", "Mimi", true},
        {"u-zz45", "player45", false},
        {"u-kai", "playerai", false},   // a platform friend who does not play
        {"7", "player", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fusn);
        const sMessage m = one(std::string(R"({"msgkey": "L", "msgvalue": 1, "serial": 2, "fusn": ")") + c.fusn + "\"}");
        EXPECT_EQ(m.fusn, c.fusn);
        EXPECT_EQ(m.nickname, c.nickname);
        EXPECT_EQ(!m.pictureFile.empty(), c.picture);
        EXPECT_EQ(!m.profileUrl.empty(), c.picture);
    }
    // The composed text uses the same fallback name as the nickname field.
    EXPECT_EQ(one(R"({"msgkey": "L", "msgvalue": 1, "serial": 2, "fusn": "u-zz45"})").text,
              VUMPString::Format(27, std::string("player45")));
}

TEST_F(InboxMessages, EntriesOfTheWrongShapeGiveDefaultsNotACrash) {
    const sMessage m = one(R"({"msgkey": 5, "msgvalue": -3, "serial": "12", "fusn": 44, "message": ["x"],
                               "contents": [1, 2], "cli_message_key": {}})");
    // Wrong types are not converted: the string "12" gives serial 0, not 12, and -3 gives 0 rather
    // than wrapping to 4294967293.
    EXPECT_EQ(m.kind, 0);
    EXPECT_EQ(m.value, 0u);
    EXPECT_EQ(m.serial, 0u);
    EXPECT_EQ(m.fusn, "");
    EXPECT_EQ(m.text, "");
    EXPECT_EQ(m.myScore, 0u);
    const sMessage result = one(R"({"msgkey": "F", "serial": 3, "contents": {"f-coin": 10, "f-score": "x",
                                    "my-coin": 30, "my-score": 4000, "bonus-coin": -1}})");
    // Members of "contents" fall back one by one: the bad f-score and the negative bonus-coin
    // become 0 while their neighbours keep their values.
    EXPECT_EQ((std::vector<uint32_t>{result.friendCoin, result.friendScore, result.myCoin, result.myScore, result.bonusCoin}),
              (std::vector<uint32_t>{10, 0, 30, 4000, 0}));
    // These replies are wrong above the level of an entry, so they bypass read(), which would wrap
    // them in a well-formed object. In the last one the list is valid, but none of its elements is
    // an object.
    for (const char* reply : {R"({"messages": {"a": 1}})", R"({"messages": "x"})", "[]", "null", R"({"messages": [1, "x", null]})"}) {
        cMessageLayer* inbox = cMessageLayer::create();
        inbox->setData(lobbytest::parse(reply));
        EXPECT_TRUE(inbox->getMessages().empty()) << reply;
    }
}

// The first element of cli_message_value is the text number and the rest are its arguments. A
// malformed list gives no text at all, whereas a surplus or mistyped argument still goes to
// VUMPString::Format, which has to cope with it.
TEST_F(InboxMessages, ClientMessagesAreFormattedThroughTheCheckedFormatter) {
    std::string longName;
    for (int i = 0; i < 120; ++i) longName += "\xea\xb0\x80";   // 360 bytes of three-byte characters
    const std::string nineElements = R"(["491", "a", "b", "c", "d", "e", "f", "g", "h"])";
    const struct {
        const char* what;
        std::string values;
        std::string message;   // the entry's "message" member, JSON ("" for none)
        std::string text;
    } cases[] = {
        {"a number and a name", R"(["491", "Mochi"])", "", VUMPString::Format(491, std::string("Mochi"))},
        {"one element takes no argument", R"(["484"])", "", VUMPString::Format(484)},
        {"a number for a %s is text", R"(["491", 25])", "", VUMPString::Format(491, std::string("25"))},
        {"a text for a %d is not handed to printf", R"(["79", "%n%s%s"])", "", VUMPString::Format(79, std::string("%n%s%s"))},
        {"two texts for one %s", R"(["491", "a", "b"])", "", VUMPString::Format(491, std::string("a"), std::string("b"))},
        {"no element", "[]", "", ""},
        {"nine elements", nineElements, "", ""},
        {"not a list", R"("491")", "", ""},
        {"a number that is no number", R"(["abc", "x"])", "", ""},
        {"an argument that is an object", R"(["491", {"a": 1}])", "", ""},
        {"an unknown text number", R"(["99999"])", "", VUMPString::Format(99999)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const sMessage m = one(R"({"msgkey": "X", "serial": 1, "cli_message_key": "k", "cli_message_value": )" + c.values + "}");
        EXPECT_EQ(m.text, c.text);
        EXPECT_LE(m.text.size(), cMessageLayer::kTextBytes);
    }
    // The server's own text wins over a client message, and stands in for a malformed one.
    EXPECT_EQ(one(R"({"msgkey": "X", "serial": 1, "message": "srv", "cli_message_key": "k", "cli_message_value": ["491", "a"]})").text, "srv");
    // Calls getClientMessage directly, since through a full entry the server's text would win
    // anyway and the fallback would not be seen.
    Json::Value entry = lobbytest::parse(R"({"message": "srv", "cli_message_value": )" + nineElements + "}");
    EXPECT_EQ(cMessageLayer::getClientMessage(entry), "srv");
    // A long name is cut to 255 bytes at a character boundary.
    const sMessage cut = one(R"({"msgkey": "X", "serial": 1, "cli_message_key": "k", "cli_message_value": ["491", ")" + longName + "\"]}");
    EXPECT_LE(cut.text.size(), cMessageLayer::kTextBytes);
    // With three-byte characters, backing up to a boundary can cost at most two bytes, so a
    // shorter result would mean too much was cut.
    EXPECT_GT(cut.text.size(), cMessageLayer::kTextBytes - 3);
    std::vector<std::string> chars;
    cStringUtil::utf8_vec_from_utf8(cut.text.c_str(), chars);
    EXPECT_EQ(chars.back(), "\xea\xb0\x80");
    // A life's server text is its composed text, cut the same way; a notice keeps the whole text.
    const sMessage stamp = one(R"({"msgkey": "L", "msgvalue": 7, "serial": 1, "message": ")" + longName + "\"}");
    // 255 is 85 whole three-byte characters, so here the limit itself falls on a boundary and no
    // byte is lost.
    EXPECT_EQ(stamp.text.size(), 255u);
    const sMessage notice = one(R"({"msgkey": "K", "serial": 1, "message": ")" + longName + "\"}");
    EXPECT_EQ(notice.text, longName);
}

TEST_F(InboxMessages, LookupsBySerialAndKind) {
    cMessageLayer* inbox = cMessageLayer::create();
    // Serial 7 appears twice, as kinds 3 and 23, to show that an erase removes one message and not
    // all with that serial.
    inbox->setMessages(read(R"([{"msgkey": "L", "serial": 5}, {"msgkey": "A", "serial": 9},
                                {"msgkey": "B", "serial": 7}, {"msgkey": "K", "serial": 7}])"));
    EXPECT_EQ(inbox->eraseMsg(3), -1);
    EXPECT_EQ(serials(inbox).size(), 4u);
    ASSERT_NE(inbox->getMsg(7), nullptr);
    // The kind is copied out before the erase, because the pointer may not be valid after it.
    // Which of the two comes first is left open.
    const int firstSeven = inbox->getMsg(7)->kind;
    EXPECT_EQ(inbox->eraseMsg("7"), 1);
    ASSERT_NE(inbox->getMsg(7), nullptr);
    EXPECT_NE(inbox->getMsg(7)->kind, firstSeven);
    EXPECT_EQ(inbox->eraseMsg("x"), -1);
    EXPECT_EQ(inbox->eraseMsg(nullptr), -1);
    EXPECT_EQ(inbox->getMsg(3), nullptr);
    // Kinds 12 to 16 are those the keys "5" to "9" give; 11 and 17 test just outside both ends.
    // Item 0 means no item, which is what isItem must agree with.
    const struct {
        int kind;
        uint32_t item;
    } items[] = {{11, 0}, {12, 101}, {13, 102}, {14, 103}, {15, 301}, {16, 400}, {17, 0}, {0, 0}};
    for (const auto& c : items) {
        EXPECT_EQ(cMessageLayer::getItem(c.kind), c.item) << c.kind;
        EXPECT_EQ(cMessageLayer::isItem(c.kind), c.item != 0) << c.kind;
    }
    // Kind and value count together: kind 1 with value 3 satisfies only the first check, kind 2
    // with value 5 only the second.
    sMessage m;
    m.kind = 1;
    m.value = 3;
    EXPECT_TRUE(cMessageLayer::isNewGamePlayed(m));
    EXPECT_FALSE(cMessageLayer::isEventFootStamp(m));
    m.kind = 2;
    m.value = 5;
    EXPECT_FALSE(cMessageLayer::isNewGamePlayed(m));
    EXPECT_TRUE(cMessageLayer::isEventFootStamp(m));
}

} // namespace
