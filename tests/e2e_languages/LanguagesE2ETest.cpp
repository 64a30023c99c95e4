// The demo's walk to the main menu in each language the configuration offers: the client takes
// that language's archive, its lobby popups read in the language (the server's announcement too), and no text the walk shows is
// empty or mismatched with its arguments. A Korean player's first round opens on the game's
// how-to page in Korean, which the Korean patch brought into the Korean localized folder. A
// Turkish player's round writes numbers, ranks and dates as Turkish does: "590.000", "%2,0",
// "2. sıra", "4 Mayıs (Pzt) 21:30". A Korean player's relaunch on the patch its first launch
// stored fetches none of it again and shows it.
#include "tests/support/GameRound.h"
#include "tests/support/HostRun.h"
#include "tests/support/LocalServerSuite.h"
#include "tests/support/MissingLines.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string repoFile(const std::string& rel) {
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/" + rel, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Language {
    const char* code;      // the language the Java side reports
    const char* archive;   // the game-data archive it takes
    const char* welcome;   // UI 95, shown when the lobby opens
    const char* notice;    // the server's lobby announcement, in the player's language
};

class LanguagesE2E : public eng::test::LocalServerSuite {};

TEST_F(LanguagesE2E, TheDemoWalkReadsInEveryLanguageWithoutTextFaults) {
    const Language languages[] = {
        {"ko", "gamedata_kr.bin", "환영해요! 게임을 플레이하고 이번 주 랭킹에 올라 보세요.", "월요일 04:00~05:00에 점검이 있어요."},
        {"ja", "gamedata_jp.bin", "ようこそ！ゲームをプレイして今週のランキングを上がろう。",
         "月曜日04:00〜05:00にメンテナンスを行います。"},
        {"tr", "gamedata_tr.bin", "Hoş geldin! Bu haftanın sıralamasında yükselmek için bir oyun oyna.",
         "Pazartesi 04:00-05:00 arası bakım var."},
        {"cn", "gamedata_cn.bin", "欢迎！玩一局游戏，冲上本周排行榜吧。", "周一04:00至05:00进行维护。"},
        {"en", "gamedata_en.bin", "Welcome! Play a game to climb this week's ranking.", "Maintenance on Monday, 04:00 to 05:00."},
    };
    std::string scenario = repoFile("host/sessions/demo.scenario.json");
    const std::string script = repoFile("host/sessions/demo.script.json");
    const size_t at = scenario.find("\"language\": \"en\"");
    ASSERT_NE(at, std::string::npos);
    for (const Language& l : languages) {
        SCOPED_TRACE(l.code);
        ASSERT_TRUE(s_server->reset());
        std::string s = scenario;
        s.replace(at, std::string("\"language\": \"en\"").size(), std::string("\"language\": \"") + l.code + "\"");
        eng::test::HostRun r = eng::test::HostSession().scenario(s).script(script).seconds(200).server(*s_server).run();
        ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
        bool archive = false;
        for (const Json::Value& e : s_server->requestLog())
            archive = archive || e["path"].asString().find(l.archive) != std::string::npos;
        EXPECT_TRUE(archive) << l.archive;
        bool welcomed = false, noticed = false;
        for (const Json::Value& p : r.events("popup"))
            for (const Json::Value& t : p["texts"]) {
                welcomed = welcomed || t.asString() == l.welcome;
                noticed = noticed || t.asString() == l.notice;
            }
        EXPECT_TRUE(welcomed) << l.welcome;
        // The server answered in the language the client named: its announcement reads in it.
        EXPECT_TRUE(noticed) << l.notice;
        EXPECT_EQ(r.output.find("[text]"), std::string::npos) << r.output;
    }
}

TEST_F(LanguagesE2E, AKoreanPlayersFirstRoundOpensOnTheHowToPageInKorean) {
    std::string scenario = repoFile("host/sessions/demo.scenario.json");
    const std::string english = "\"language\": \"en\"";
    const size_t at = scenario.find(english);
    ASSERT_NE(at, std::string::npos);
    scenario.replace(at, english.size(), "\"language\": \"ko\"");
    // The tower's start, as its round script goes, held on the page it opens on.
    const std::string steps = R"([
      {"seconds": 0.5},
      {"wait": "node", "path": "main/mRoot/weekrank", "timeout": 3},
      {"tap": "main/mRoot/weekrank/mGameSelect"},
      {"wait": "node", "path": "main/mRoot/gameSelect/#13/mSelectButton", "timeout": 3},
      {"tap": "main/mRoot/gameSelect/#13/mSelectButton"},
      {"wait": "node", "path": "main/mRoot/itemselect", "timeout": 3},
      {"seconds": 0.3},
      {"tap": "main/mRoot/itemselect/mStart"},
      {"repeat": [{"tap": {"name": "trialDecline", "pick": "first"}, "optional": true}], "every": 0.3,
       "until": {"wait": "request", "command": "startgame"}, "timeout": 10},
      {"wait": "scene", "class": "cTWScene", "timeout": 10},
      {"wait": "node", "path": "tutorial", "timeout": 5},
      {"seconds": 0.5},
      {"dump": true}
    ])";
    ASSERT_TRUE(s_server->reset());
    const eng::test::HostRun r = eng::test::HostSession()
                                     .scenario(scenario)
                                     .script(eng::test::lobbyWalkThen(steps))
                                     .seed(13)
                                     .seconds(120)
                                     .server(*s_server)
                                     .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    // The Korean patch list named the pages and the client fetched them.
    bool fetched = false;
    for (const Json::Value& e : s_server->requestLog())
        fetched = fetched || e["path"].asString().find("_localizing_kor/scenes.zip") != std::string::npos;
    EXPECT_TRUE(fetched);
    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_EQ(dumps.size(), 1u);
    const std::string page = dumps[0]["text"].asString();
    // The first page: the game's name as the Korean grid shows it and the Korean how-to text.
    EXPECT_NE(page.find("text=\"타워 쌓기\""), std::string::npos) << page;
    EXPECT_NE(page.find("헬리콥터가 탑 위에서 고양이"), std::string::npos) << page;
    EXPECT_EQ(page.find("The helicopter swings"), std::string::npos) << page;
    EXPECT_TRUE(eng::test::missingLines(r.output).empty()) << r.output;
}

// The tower's round in Turkish with the HUD dumped after a few seconds of play, then the premium
// pet pick-up's popup, whose period the round's reply brought.
TEST_F(LanguagesE2E, ATurkishRoundWritesItsNumbersRanksAndDatesTheTurkishWay) {
    std::string scenario = repoFile("host/sessions/demo.scenario.json");
    const std::string english = "\"language\": \"en\"";
    const size_t at = scenario.find(english);
    ASSERT_NE(at, std::string::npos);
    scenario.replace(at, english.size(), "\"language\": \"tr\"");
    Json::Value steps;
    ASSERT_TRUE(eng::parseJson(eng::test::roundScript(13), steps));
    Json::Value script(Json::arrayValue);
    for (const Json::Value& step : steps) {
        // The round's play, first for five seconds, then the HUD's state, then on to the lobby.
        if (step.isMember("repeat") && step["until"]["class"] == "cMainmenuScene") {
            Json::Value first = step;
            first.removeMember("until");
            first.removeMember("timeout");
            first["for"] = 5;
            script.append(first);
            Json::Value dump;
            dump["dump"] = true;
            script.append(dump);
        }
        script.append(step);
    }
    Json::Value open;
    open["open"] = "cPetRareEventLayer";
    script.append(open);
    Json::Value wait;
    wait["seconds"] = 1.2;
    script.append(wait);
    ASSERT_TRUE(s_server->reset());
    const eng::test::HostRun r = eng::test::HostSession()
                                     .scenario(scenario)
                                     .script(Json::writeString(Json::StreamWriterBuilder(), script))
                                     .seed(7)
                                     .seconds(240)
                                     .server(*s_server)
                                     .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    const std::vector<Json::Value> dumps = r.events("dump");
    ASSERT_GE(dumps.size(), 1u);
    // The next goal's ranks read as the Turkish table writes a rank.
    const std::string hud = dumps[0]["text"].asString();
    EXPECT_TRUE(std::regex_search(hud, std::regex("mFriendRank[^\\n]*text=\"[0-9]+\\. sıra\""))) << hud;
    EXPECT_TRUE(std::regex_search(hud, std::regex("mMyRank[^\\n]*text=\"[0-9]+\\. sıra\""))) << hud;
    EXPECT_EQ(hud.find("text=\"1st\""), std::string::npos) << hud;
    auto texts = [&](const std::string& cls) {
        std::vector<std::string> out;
        for (const Json::Value& p : r.events("popup"))
            if (p["class"] == cls)
                for (const Json::Value& t : p["texts"]) out.push_back(t.asString());
        return out;
    };
    auto any = [](const std::vector<std::string>& list, const std::regex& re) {
        for (const std::string& t : list)
            if (std::regex_match(t, re)) return true;
        return false;
    };
    // The result's score grouped with ".", the new total's bonus line with "%2,0"-style percents.
    EXPECT_TRUE(any(texts("cGameResultLayer"), std::regex("[1-9][0-9]{0,2}(\\.[0-9]{3})+")));
    EXPECT_FALSE(any(texts("cGameResultLayer"), std::regex(".*[0-9],[0-9]{3}.*")));
    EXPECT_TRUE(any(texts("cGameTotalBestResultLayer"),
                    std::regex("Karakter bonusu \\+%[0-9]+,[0-9], seviye bonusu \\+[0-9]{1,3}(\\.[0-9]{3})*")));
    // The pick-up's end: the day, the month's Turkish name, the weekday's.
    EXPECT_TRUE(any(texts("cPetRareEventLayer"),
                    std::regex("Etkinlik bitişi: [0-9]{1,2} (Ocak|Şubat|Mart|Nisan|Mayıs|Haziran|Temmuz|Ağustos|Eylül|Ekim|"
                               "Kasım|Aralık) \\((Paz|Pzt|Sal|Çar|Per|Cum|Cmt)\\) [0-9]{2}:[0-9]{2}")))
        << r.popups().size();
    EXPECT_TRUE(eng::test::missingLines(r.output).empty()) << r.output;
}

TEST_F(LanguagesE2E, AKoreanRelaunchOnItsStoredPatchFetchesNothingAndShowsIt) {
    std::string scenario = repoFile("host/sessions/demo.scenario.json");
    const std::string english = "\"language\": \"en\"";
    const size_t at = scenario.find(english);
    ASSERT_NE(at, std::string::npos);
    scenario.replace(at, english.size(), "\"language\": \"ko\"");
    const std::string steps = R"([
      {"wait": "node", "path": "main/mRoot/weekrank", "timeout": 3},
      {"seconds": 0.5},
      {"dump": true}
    ])";
    ASSERT_TRUE(s_server->reset());
    eng::test::HostSession session;
    session.scenario(scenario).script(eng::test::lobbyWalkThen(steps)).seed(7).seconds(60).server(*s_server);
    const eng::test::HostRun first = session.run();
    ASSERT_EQ(first.status, 0) << first.scriptError() << first.output;
    // The same phone's storage; the server as new (the walk is a first login's).
    ASSERT_TRUE(s_server->reset());
    const eng::test::HostRun again = session.run();
    ASSERT_EQ(again.status, 0) << again.scriptError() << again.output;
    std::vector<std::string> paths;
    for (const Json::Value& e : s_server->requestLog()) paths.push_back(e["path"].asString());
    const auto named = [&paths](const std::string& part) {
        for (const std::string& p : paths)
            if (p.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(named("down_localizing_kor.json")) << "the list is checked again";
    EXPECT_FALSE(named("_localizing_kor/scenes.zip")) << "and finds every translated scene file stored";
    // The ranking's buttons, from the stored translated scene file.
    const std::vector<Json::Value> dumps = again.events("dump");
    ASSERT_EQ(dumps.size(), 1u);
    const std::string lobby = dumps[0]["text"].asString();
    EXPECT_NE(lobby.find("보내기"), std::string::npos) << lobby;
    EXPECT_EQ(lobby.find("\"Send\""), std::string::npos) << lobby;
    EXPECT_EQ(again.output.find("the stored file cannot be used"), std::string::npos) << again.output;
    EXPECT_TRUE(eng::test::missingLines(again.output).empty()) << again.output;
}

} // namespace
