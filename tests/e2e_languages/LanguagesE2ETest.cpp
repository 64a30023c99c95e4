// The demo's walk to the main menu in each language the configuration offers: the client takes
// that language's archive, its lobby popups read in the language, and no text the walk shows is
// empty or mismatched with its arguments.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServerSuite.h"

#include <gtest/gtest.h>

#include <fstream>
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
};

class LanguagesE2E : public eng::test::LocalServerSuite {};

TEST_F(LanguagesE2E, TheDemoWalkReadsInEveryLanguageWithoutTextFaults) {
    const Language languages[] = {
        {"ko", "gamedata_kr.bin", "환영해요! 게임을 플레이하고 이번 주 랭킹에 올라 보세요."},
        {"ja", "gamedata_jp.bin", "ようこそ！ゲームをプレイして今週のランキングを上がろう。"},
        {"tr", "gamedata_tr.bin", "Hoş geldin! Bu haftanın sıralamasında yükselmek için bir oyun oyna."},
        {"cn", "gamedata_cn.bin", "欢迎！玩一局游戏，冲上本周排行榜吧。"},
        {"en", "gamedata_en.bin", "Welcome! Play a game to climb this week's ranking."},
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
        bool welcomed = false;
        for (const Json::Value& p : r.events("popup"))
            for (const Json::Value& t : p["texts"]) welcomed = welcomed || t.asString() == l.welcome;
        EXPECT_TRUE(welcomed) << l.welcome;
        EXPECT_EQ(r.output.find("[text]"), std::string::npos) << r.output;
    }
}

} // namespace
