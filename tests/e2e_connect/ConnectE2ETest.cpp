// From the title to the main menu as the app lives it: the real host in its own JVM (checked
// JNI on) loads the built library, the Java stand-in plays the LINE platform, and the local
// server on a free port of 127.0.0.1 serves the downloads and answers "notification" and
// "login". Faults on the server make each step fail once; the script answers each box.
// Any JVM warning fails the case.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using eng::test::HostRun;

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// UI text n of the game data's English string table (one quoted text a line).
std::string uiText(int n) {
    std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/en/string.csv");
    std::string line;
    for (int i = 0; std::getline(in, line); ++i) {
        if (i != n) continue;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t a = line.find('"'), b = line.rfind('"');
        return a == std::string::npos || b <= a ? std::string() : line.substr(a + 1, b - a - 1);
    }
    return std::string();
}

const char* const kScenario = R"({
  "language": "en",
  "localUser": {"user_id": "u-local", "nickname": "Player", "mid": "m-0001",
                "profile_image_url": "http://127.0.0.1/profile/u-local.png"},
  "friends": {"friends_info": [],
              "app_friends_info": [{"user_id": "u-mimi", "nickname": "Mimi",
                                    "profile_image_url": "http://127.0.0.1/profile/u-mimi.png"}]}
  %EXTRA%
})";

std::string scenario(const std::string& extra = "") {
    std::string s = kScenario;
    s.replace(s.find("%EXTRA%"), 7, extra.empty() ? "" : ", " + extra);
    return s;
}

// Script steps that close the four notices of the server's table, then touch the screen.
const char* const kNoticesAndTouch = R"(
  {"wait": "node", "path": "title_banner", "timeout": 5}, {"seconds": 0.5}, {"tap": "title_banner/mOk"},
  {"seconds": 0.5}, {"wait": "node", "path": "title_banner"}, {"tap": "title_banner/mOk"},
  {"seconds": 0.5}, {"wait": "node", "path": "title_notice"}, {"tap": "title_notice/mOk"},
  {"seconds": 0.5}, {"wait": "node", "path": "title_notice"}, {"tap": "title_notice/mOk"},
  {"wait": "node", "path": "touchme", "timeout": 2})";

// Steps that wait for a two-button box and press OK.
std::string pressOk(const char* layout = "okcancel") {
    return std::string(R"({"wait": "node", "path": ")") + layout + R"(", "timeout": 5}, {"seconds": 0.4}, {"tap": ")" +
           layout + R"(/mOk"}, {"seconds": 0.5})";
}

class ConnectE2E : public eng::test::LocalServerSuite {
protected:
    void SetUp() override {
        eng::test::LocalServerSuite::SetUp();
        if (HasFatalFailure()) return;
        m_logStart = s_server->requestLog().size();
    }

    // Runs the host against the server with the scenario and the script (the steps of a JSON
    // list, without the brackets).
    HostRun run(const std::string& scenarioText, const std::string& steps, double seconds = 20,
                eng::test::LocalServer* server = nullptr) {
        return eng::test::HostSession()
            .scenario(scenarioText)
            .script("[" + steps + "]")
            .seconds(seconds)
            .server(server ? *server : *s_server)
            .run();
    }
    // The server's log since the test began: "GET /config.bin 200" or "login 0".
    std::vector<std::string> served(eng::test::LocalServer* server = nullptr) {
        server = server ? server : s_server;
        std::vector<std::string> out;
        std::vector<Json::Value> log = server->requestLog();
        for (size_t i = server == s_server ? m_logStart : 0; i < log.size(); ++i) {
            const Json::Value& e = log[i];
            if (e["cmd"].isString())
                out.push_back(e["cmd"].asString() + " " + (e["result"].isInt() ? std::to_string(e["result"].asInt()) : "-"));
            else
                out.push_back(e["method"].asString() + " " + e["path"].asString() + " " +
                              (e["status"].isInt() ? std::to_string(e["status"].asInt()) : "dropped"));
        }
        return out;
    }
    Json::Value loggedParams(const std::string& cmd) {
        for (const Json::Value& e : s_server->requestLog())
            if (e["cmd"] == cmd) return e["params"];
        return Json::Value();
    }

    eng::test::TempDir m_scratch{"zunk_e2e_connect"};
    size_t m_logStart = 0;
};


TEST_F(ConnectE2E, FromTheTitleThroughEveryDownloadAndBothRequestsToTheMainMenu) {
    HostRun r = run(scenario(), std::string(R"({"wait": "scene", "class": "cConnectScene", "timeout": 5},)") +
                                    kNoticesAndTouch + R"(,
        {"seconds": 0.5}, {"tap": "touchme"},
        {"wait": "scene", "class": "cMainmenuScene", "timeout": 3}, {"seconds": 0.3})");
    ASSERT_EQ(r.status, 0) << r.output << r.logText;
    EXPECT_EQ(r.sceneClasses(), (std::vector<std::string>{"cCiScene", "cConnectScene", "cMainmenuScene"}));
    EXPECT_EQ(served(), (std::vector<std::string>{
                            "GET /config.bin 200", "GET /notification.bin 200", "GET /1.0.8/gamedata_en.bin 200",
                            "GET /1.0.8/down_localizing_eng.json 200", "GET /1.0.8/_localizing_eng/patch/notes.txt 200",
                            "GET /1.0.8/_localizing_eng/patch/event%20banner.txt 200",
                            "GET /1.0.8/_localizing_eng/patch/extra.zip 200", "notification 0", "login 0"}));
    // Web notices first, each kind in the server's order; the lobby's entry popups follow.
    std::vector<std::string> popups = r.popups();
    ASSERT_GE(popups.size(), 4u);
    popups.resize(4);
    EXPECT_EQ(popups, (std::vector<std::string>{"cTitleNoticeWeb: OK", "cTitleNoticeWeb: OK",
                                                "cTitleNoticeText: Notice", "cTitleNoticeText: Notice"}));
    EXPECT_EQ(r.javaCount("login"), 1);
    EXPECT_EQ(r.javaCount("localuser"), 1);
    EXPECT_EQ(r.javaCount("friends"), 1);
    EXPECT_EQ(r.javaCount("showWebView"), 2);
    EXPECT_EQ(r.javaCount("addLoading"), 1);
    EXPECT_EQ(r.javaCount("removeLoading"), 1);
    // The login carried the stand-in's token for this player, and the server let it in.
    Json::Value p = loggedParams("login");
    EXPECT_EQ(p["usn"], "u-local");
    EXPECT_EQ(p["access-token"], "***");
    EXPECT_EQ(p["fusn"], "u-mimi");
    ASSERT_EQ(s_server->control("GET", "account?usn=u-local", "", nullptr), 200);
    // Nothing of the token reaches the host's log.
    EXPECT_EQ(r.logText.find("zlt1."), std::string::npos);
    // The connect layer's waiting overlay under its real tag (the requests' own are 99993).
    std::vector<int> overlays;
    for (const Json::Value& e : r.events("popup", "class", "cRequestingLayer")) overlays.push_back(e["tag"].asInt());
    ASSERT_FALSE(overlays.empty());
    EXPECT_EQ(overlays.front(), 100);
    // Sounds with no file shipped are asked for by name.
    std::vector<std::string> sounds;
    for (const Json::Value& e : r.events("sound")) sounds.push_back(e["kind"].asString() + " " + e["path"].asString());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "effect sound/E_POPUP.ogg"), sounds.end()) << r.logText;
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "music sound/V_CI.ogg"), sounds.end());
    for (const std::string& s : sounds) EXPECT_NE(s.back(), ' ') << "a sound without a name";
}

TEST_F(ConnectE2E, ATitleStillWaitingForTheLoginShowsItsOverlayUnderItsTag) {
    HostRun r = run(scenario(R"("answers": {"login": [{"native": "onLogin", "after": 240,
                                                         "args": [0, 200, 0, {"access_token": "${token}"}]}]})"),
                    R"({"wait": "popup", "class": "cRequestingLayer", "tag": 99994, "timeout": 4},
                       {"wait": "scene", "class": "cConnectScene", "timeout": 4})",
                    10);
    EXPECT_EQ(r.status, 0) << r.output << r.logText;
}

TEST_F(ConnectE2E, EachStepFailsOnceAndItsRetryBoxCarriesOn) {
    ASSERT_TRUE(s_server->addFault(R"([
        {"kind": "status", "value": 503, "path": "/config.bin"},
        {"kind": "status", "value": 500, "path": "/notification.bin"},
        {"kind": "garbage", "path": "/1.0.8/gamedata_en.bin"},
        {"kind": "status", "value": 404, "path": "/1.0.8/down_localizing_eng.json"},
        {"kind": "result", "value": 500, "cmd": "notification"},
        {"kind": "result", "value": 99, "cmd": "login"}])"));
    HostRun r = run(scenario(), std::string(R"({"wait": "scene", "class": "cConnectScene", "timeout": 5},)") +
                                    pressOk() + "," + pressOk() + "," + pressOk() + "," + pressOk() + "," + pressOk() +
                                    "," + kNoticesAndTouch + "," + pressOk() + R"(,
        {"tap": "touchme"}, {"wait": "scene", "class": "cMainmenuScene", "timeout": 3})");
    ASSERT_EQ(r.status, 0) << r.output << r.logText;
    std::vector<std::string> boxes;
    for (const std::string& p : r.popups())
        if (p.rfind("cPopupOkCancel", 0) == 0) boxes.push_back(p);
    EXPECT_EQ(boxes, (std::vector<std::string>{"cPopupOkCancel: " + uiText(239), "cPopupOkCancel: " + uiText(212),
                                               "cPopupOkCancel: " + uiText(146), "cPopupOkCancel: " + uiText(151),
                                               "cPopupOkCancel: " + uiText(212), "cPopupOkCancel: " + uiText(93)}));
    EXPECT_EQ(served(), (std::vector<std::string>{
                            "GET /config.bin 503", "GET /config.bin 200", "GET /notification.bin 500",
                            "GET /notification.bin 200", "GET /1.0.8/gamedata_en.bin 200",
                            "GET /1.0.8/gamedata_en.bin 200", "GET /1.0.8/down_localizing_eng.json 404",
                            "GET /1.0.8/down_localizing_eng.json 200", "GET /1.0.8/_localizing_eng/patch/notes.txt 200",
                            "GET /1.0.8/_localizing_eng/patch/event%20banner.txt 200",
                            "GET /1.0.8/_localizing_eng/patch/extra.zip 200", "notification 500", "notification 0",
                            "login 99", "login 0"}));
    EXPECT_EQ(r.sceneClasses().back(), "cMainmenuScene");
}

TEST_F(ConnectE2E, ALoginTokenThePlatformDidNotIssueIsRefusedAndLeadsBackToTheTitle) {
    HostRun r = run(scenario(R"("token": "zlt1.forged-by-someone")"),
                    std::string(R"({"wait": "scene", "class": "cConnectScene", "timeout": 5},)") + kNoticesAndTouch +
                        "," + pressOk("okpopup") + R"(, {"wait": "scene", "class": "cCiScene", "timeout": 3})",
                    12);
    ASSERT_EQ(r.status, 0) << r.output << r.logText;
    // The run goes on after the script: the new title logs in again, and so on.
    std::vector<std::string> log = served();
    ASSERT_GE(log.size(), 9u);
    EXPECT_EQ(log[7], "notification 0");
    EXPECT_EQ(log[8], "login 14");
    std::vector<std::string> popups = r.popups();
    EXPECT_NE(std::find(popups.begin(), popups.end(), "cPopupOk: " + uiText(565)), popups.end());
    std::vector<std::string> scenes = r.sceneClasses();
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(scenes[0], "cCiScene");
    EXPECT_EQ(scenes[1], "cConnectScene");
    EXPECT_EQ(scenes[2], "cCiScene") << "OK goes back to the title";
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "cMainmenuScene"), 0);
    EXPECT_EQ(r.logText.find("forged-by-someone"), std::string::npos);
}

TEST_F(ConnectE2E, APlatformThatKeepsAskingToBeAskedAgainIsReportedAfterAFewTries) {
    HostRun r = run(scenario(R"("answers": {"friends": [{"native": "onFriends", "after": 2, "args": [2, 200, 4101, ""]}]})"),
                    std::string(R"({"wait": "scene", "class": "cConnectScene", "timeout": 5},)") + kNoticesAndTouch +
                        R"(, {"wait": "node", "path": "okcancel", "timeout": 8}, {"seconds": 1})",
                    20);
    ASSERT_EQ(r.status, 0) << r.output << r.logText;
    EXPECT_EQ(r.javaCount("friends"), 4);
    std::vector<Json::Value> asks = r.events("java", "method", "friends");
    ASSERT_EQ(asks.size(), 4u);
    for (size_t i = 1; i < asks.size(); ++i)
        EXPECT_GE(asks[i]["t"].asDouble() - asks[i - 1]["t"].asDouble(), 0.99) << "asked again after a pause";
    ASSERT_FALSE(r.popups().empty());
    EXPECT_EQ(r.popups().back().rfind("cPopupOkCancel: " + uiText(2).substr(0, uiText(2).find("%s")), 0), 0u)
        << r.popups().back();
    EXPECT_EQ(served().back(), "notification 0") << "no login without the friends";
}

TEST_F(ConnectE2E, APatchFaultOfTheServerReachesThePatchStepAndNothingElse) {
    for (const char* fault : {"plain", "badhash", "brokenzip"}) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(s_server->reset());
        ASSERT_TRUE(s_server->settings(std::string(R"({"patchfault": ")") + fault + "\"}"));
        m_logStart = 0;
        HostRun r = run(scenario(), R"({"wait": "scene", "class": "cConnectScene", "timeout": 5}, {"seconds": 4})", 10);
        ASSERT_EQ(r.status, 0) << r.output << r.logText;
        const std::vector<std::string> log = served();
        const std::string at = std::string("GET /_patchfault/") + fault + "/";
        // The notice file from the fault's address is the ordinary one; the lists carry the fault.
        EXPECT_NE(std::find(log.begin(), log.end(), at + "notification.bin 200"), log.end());
        EXPECT_NE(std::find(log.begin(), log.end(), at + "1.0.8/down_localizing_eng.json 200"), log.end());
        const std::vector<std::string> boxes = r.popups();
        // A broken archive is left out: the launch goes on with the files it had.
        if (std::string(fault) != "badhash") {
            EXPECT_NE(std::find(log.begin(), log.end(), "notification 0"), log.end()) << "went on past the patches";
        } else {
            ASSERT_FALSE(boxes.empty()) << r.logText;
            EXPECT_EQ(std::find(log.begin(), log.end(), "notification 0"), log.end()) << "stopped at the patch step";
        }
    }
    ASSERT_TRUE(s_server->settings(R"({"patchfault": null})"));
}

// A patch that hollows out screens and texts (the main menu's and the title notice's scene files
// with their children gone, a string table of three rows) is stored as listed, but the packaged
// screens and texts stay in use, each said once, and the app reaches the lobby at the launch that
// fetched it and at the next.
TEST_F(ConnectE2E, AHollowPatchKeepsThePackagedScreensAndTextsAndTheLobbyIsReached) {
    ASSERT_TRUE(s_server->reset());
    ASSERT_TRUE(s_server->settings(R"({"patchfault": "hollow"})"));
    const std::string toLobby = std::string(kNoticesAndTouch) + R"(,
        {"wait": "event", "match": {"ev": "http", "tag": "login"}, "timeout": 3}, {"seconds": 0.5},
        {"tap": "touchme"}, {"wait": "scene", "class": "cMainmenuScene", "timeout": 3},
        {"wait": "node", "path": "main/mRoot/weekrank", "timeout": 2}, {"wait": "node", "path": "main/mTopLayer/coinBuy"})";
    eng::test::HostSession session;
    session.scenario(scenario()).seconds(20).server(*s_server);
    HostRun first = session.script(R"([{"wait": "scene", "class": "cConnectScene", "timeout": 5},)" + toLobby + "]").run();
    ASSERT_EQ(first.status, 0) << first.output << first.logText;
    const std::string storage = session.dir() + "/storage/_localizing_eng/";
    for (const char* stored : {"lb_ccb/main.ccbi", "title_eng/title_ccb/title_notice.ccbi", "string_en/string.csv"})
        EXPECT_TRUE(std::filesystem::is_regular_file(storage + stored)) << stored;
    for (const char* told : {"lb_ccb/main.ccbi: the stored file lacks what the packaged one binds: ",
                             "title_eng/title_ccb/title_notice.ccbi: the stored file lacks what the packaged one binds: "})
        EXPECT_NE(first.output.find(told), std::string::npos) << told << first.output;

    // The next launch reads the stored table from the start: its first failed download's box
    // shows the packaged text.
    ASSERT_TRUE(s_server->addFault(R"({"kind": "status", "value": 503, "path": "/config.bin"})"));
    m_logStart = s_server->requestLog().size();
    HostRun next = session.script(R"([{"wait": "scene", "class": "cConnectScene", "timeout": 5},)" + pressOk() + "," +
                                  toLobby + "]")
                       .run();
    ASSERT_EQ(next.status, 0) << next.output << next.logText;
    const std::vector<std::string> popups = next.popups();
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.front(), "cPopupOkCancel: " + uiText(239));
    const std::string told = "[text] string_en/string.csv: the stored table has 3 rows";
    EXPECT_NE(next.output.find(told), std::string::npos) << next.output;
    EXPECT_EQ(next.output.find(told), next.output.rfind(told)) << "said once";
    const std::vector<std::string> log = served();
    EXPECT_NE(std::find(log.begin(), log.end(), "login 0"), log.end());
    ASSERT_TRUE(s_server->settings(R"({"patchfault": null})"));
}

// The node named name in a scene file's tree (depth first), or null.
Json::Value* nodeNamed(Json::Value& node, const std::string& name) {
    if (!node.isObject()) return nullptr;
    if (node["name"] == name) return &node;
    for (Json::Value& child : node["children"])
        if (Json::Value* found = nodeNamed(child, name)) return found;
    return nullptr;
}

// A patch's title notice that binds all the packaged one binds but leaves its OK out of a
// finger's reach would stay up on every launch (neither the back key nor a touch elsewhere
// closes it) and the app would never log in. Stored before the launch, each such notice gives
// way to the packaged one, said once: the notices close and "login" goes out.
TEST_F(ConnectE2E, AStoredTitleNoticeWhoseOkCannotBeReachedGivesWayToThePackagedOneAndTheAppLogsIn) {
    Json::Value packaged;
    {
        std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/Resources/title_eng/title_ccb/title_notice.ccbi");
        std::string errors;
        ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &packaged, &errors)) << errors;
    }
    ASSERT_NE(nodeNamed(packaged["root"], "mOk"), nullptr);
    const struct {
        const char* what;
        void (*damage)(Json::Value& ok);
        const char* told;
    } cases[] = {
        {"its OK invisible", [](Json::Value& ok) { ok["visible"] = false; }, "hidden"},
        {"its OK off the window", [](Json::Value& ok) {
             ok["position"][0] = -100000;
             ok["position"][1] = -100000;
         }, "outside the window"},
        {"its OK shrunk to a tenth", [](Json::Value& ok) { ok["scale"] = 0.1; }, "too small to touch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(s_server->reset());
        m_logStart = 0;
        eng::test::HostSession session;
        const std::string folder = session.dir() + "/storage/_localizing_eng/title_eng/title_ccb/";
        std::filesystem::create_directories(folder);
        Json::Value stored = packaged;
        c.damage(*nodeNamed(stored["root"], "mOk"));
        writeFile(folder + "title_notice.ccbi", Json::writeString(Json::StreamWriterBuilder(), stored));
        HostRun r = session.scenario(scenario())
                        .seconds(20)
                        .server(*s_server)
                        .script(R"([{"wait": "scene", "class": "cConnectScene", "timeout": 5},)" +
                                std::string(kNoticesAndTouch) +
                                R"(, {"wait": "event", "match": {"ev": "http", "tag": "login"}, "timeout": 3}])")
                        .run();
        ASSERT_EQ(r.status, 0) << r.output << r.logText;
        const std::vector<std::string> log = served();
        EXPECT_NE(std::find(log.begin(), log.end(), "login 0"), log.end());
        const std::string told = "title_eng/title_ccb/title_notice.ccbi: the stored file keeps from the player what the "
                                 "packaged one offers: root selector onOk (ControlButton): " + std::string(c.told);
        EXPECT_NE(r.output.find(told), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find(told), r.output.rfind(told)) << "said once for both notices";
    }
}

// A patch's title notice and banner that bind and show all the packaged ones do, but whose OK no
// touch reaches as they open: a full-window button laid over everything, the OK switched off, or
// an intro that hands on to a timeline hiding the OK. Stored before the first launch, in English
// and in Korean, each gives way to the packaged one, said once, and the app logs in.
TEST_F(ConnectE2E, StoredTitleNoticesWhoseOkNoTouchReachesGiveWayAndTheFirstLaunchLogsIn) {
    const struct {
        const char* what;
        void (*damage)(Json::Value& doc);
        const char* told;
    } damages[] = {
        {"a full-window button on top", [](Json::Value& doc) {
             Json::Value cover;
             cover["type"] = "MenuItemImage";
             cover["name"] = "cover";
             cover["bind"] = "none";
             cover["position"][0] = 240;
             cover["position"][1] = 400;
             cover["anchor"][0] = 0.5;
             cover["anchor"][1] = 0.5;
             cover["size"][0] = 480;
             cover["size"][1] = 800;
             Json::Value menu;
             menu["type"] = "Menu";
             menu["name"] = "coverMenu";
             menu["bind"] = "none";
             menu["z"] = 10000;
             menu["children"].append(cover);
             doc["root"]["children"].append(menu);
         }, "not reached by a touch"},
        {"its OK switched off", [](Json::Value& doc) { (*nodeNamed(doc["root"], "mOk"))["enabled"] = false; },
         "not reached by a touch"},
        {"an intro handing on to a timeline that hides its OK", [](Json::Value& doc) {
             doc["timelines"][0]["chain"] = "idle";
             Json::Value idle;
             idle["name"] = "idle";
             idle["duration"] = 0.1;
             idle["tracks"][0]["node"] = "mOk";
             idle["tracks"][0]["property"] = "visible";
             idle["tracks"][0]["keys"][0]["t"] = 0;
             idle["tracks"][0]["keys"][0]["v"] = false;
             doc["timelines"].append(idle);
         }, "hidden"},
    };
    const struct {
        const char* code;     // what the platform reports
        const char* folder;   // the patch's localized folder
        const char* title;    // the localized title folder
    } languages[] = {{"en", "_localizing_eng/", "title_eng/"}, {"ko", "_localizing_kor/", "title_kor/"}};
    for (const auto& l : languages) {
        for (const auto& d : damages) {
            SCOPED_TRACE(std::string(l.code) + ": " + d.what);
            ASSERT_TRUE(s_server->reset());
            m_logStart = 0;
            eng::test::HostSession session;
            const std::string folder = session.dir() + "/storage/" + l.folder + l.title + "title_ccb/";
            std::filesystem::create_directories(folder);
            for (const char* file : {"title_notice.ccbi", "title_banner.ccbi"}) {
                Json::Value doc;
                std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/Resources/" + l.title + "title_ccb/" + file);
                std::string errors;
                ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &doc, &errors)) << errors;
                ASSERT_NE(nodeNamed(doc["root"], "mOk"), nullptr);
                d.damage(doc);
                writeFile(folder + file, Json::writeString(Json::StreamWriterBuilder(), doc));
            }
            std::string text = scenario();
            text.replace(text.find("\"language\": \"en\""), 16, std::string("\"language\": \"") + l.code + "\"");
            HostRun r = session.scenario(text)
                            .seconds(20)
                            .server(*s_server)
                            .script(R"([{"wait": "scene", "class": "cConnectScene", "timeout": 5},)" +
                                    std::string(kNoticesAndTouch) +
                                    R"(, {"wait": "event", "match": {"ev": "http", "tag": "login"}, "timeout": 3}])")
                            .run();
            ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
            const std::vector<std::string> log = served();
            EXPECT_NE(std::find(log.begin(), log.end(), "login 0"), log.end());
            for (const char* file : {"title_notice.ccbi", "title_banner.ccbi"}) {
                const std::string told = std::string(l.title) + "title_ccb/" + file +
                                         ": the stored file keeps from the player what the packaged one offers: " +
                                         "root selector onOk (ControlButton): " + d.told;
                EXPECT_NE(r.output.find(told), std::string::npos) << told << r.output;
                EXPECT_EQ(r.output.find(told), r.output.rfind(told)) << "said once for both notices";
            }
        }
    }
}

// Whatever a stored file does, a launch that used stored scene files and did not reach the lobby
// (here the player leaves at the touch screen) makes the next launch read the packaged ones and
// say so; once that one has reached the lobby, the stored files are read again.
TEST_F(ConnectE2E, ALaunchWithStoredScreensThatMissesTheLobbyMakesTheNextReadThePackagedOnes) {
    ASSERT_TRUE(s_server->reset());
    eng::test::HostSession session;
    const std::string folder = session.dir() + "/storage/_localizing_eng/title_eng/title_ccb/";
    std::filesystem::create_directories(folder);
    Json::Value notice;
    {
        std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/Resources/title_eng/title_ccb/title_notice.ccbi");
        std::string errors;
        ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &notice, &errors)) << errors;
    }
    Json::Value* title = nodeNamed(notice["root"], "noticeTitle");
    ASSERT_NE(title, nullptr);
    (*title)["text"] = "News";
    writeFile(folder + "title_notice.ccbi", Json::writeString(Json::StreamWriterBuilder(), notice));
    session.scenario(scenario()).seconds(12).server(*s_server);
    const std::string toTouch = std::string(R"([{"wait": "scene", "class": "cConnectScene", "timeout": 5},)") +
                                kNoticesAndTouch;
    const std::string toLobby = toTouch + R"(,
        {"wait": "event", "match": {"ev": "http", "tag": "login"}, "timeout": 3}, {"seconds": 0.5},
        {"tap": "touchme"}, {"wait": "scene", "class": "cMainmenuScene", "timeout": 3}])";
    const auto noticeTitles = [](const HostRun& r) {
        std::vector<std::string> titles;
        for (const std::string& p : r.popups())
            if (p.rfind("cTitleNoticeText: ", 0) == 0) titles.push_back(p.substr(18));
        return titles;
    };
    const std::string fellBack = "[scenes] the last launch used the stored scene files and did not reach the lobby: "
                                 "this launch reads the packaged ones";
    const std::string again = "[scenes] a launch on the packaged scene files reached the lobby: the stored ones are "
                              "tried again";

    HostRun first = session.script(toTouch + "]").run();
    ASSERT_EQ(first.status, 0) << first.scriptError() << first.output;
    EXPECT_EQ(noticeTitles(first), (std::vector<std::string>{"News", "News"}));
    EXPECT_EQ(first.sceneClasses().back(), "cConnectScene");

    HostRun second = session.script(toLobby).run();
    ASSERT_EQ(second.status, 0) << second.scriptError() << second.output;
    EXPECT_EQ(noticeTitles(second), (std::vector<std::string>{"Notice", "Notice"}));
    EXPECT_NE(second.output.find(fellBack), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find(fellBack), second.output.rfind(fellBack)) << "said once";

    HostRun third = session.script(toLobby).run();
    ASSERT_EQ(third.status, 0) << third.scriptError() << third.output;
    EXPECT_EQ(noticeTitles(third), (std::vector<std::string>{"News", "News"}));
    EXPECT_NE(third.output.find(again), std::string::npos) << third.output;
    EXPECT_EQ(third.output.find(fellBack), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(session.dir() + "/storage/stored_scenes.txt"))
        << "the stored files took the launch to the lobby";
}

// A patch archive the client refuses as a bomb (a member squeezed a thousand to one) is left out
// with the reason said, and the launch goes on with the files it had to the login; so does the
// next launch, which fetches it again.
TEST_F(ConnectE2E, APatchArchiveRefusedAsABombLeavesEveryLaunchOnItsFiles) {
    ASSERT_TRUE(s_server->reset());
    ASSERT_TRUE(s_server->settings(R"({"patchfault": "bombzip"})"));
    eng::test::HostSession session;
    session.scenario(scenario())
        .seconds(12)
        .server(*s_server)
        .script(std::string(R"([{"wait": "scene", "class": "cConnectScene", "timeout": 5},)") + kNoticesAndTouch +
                R"(, {"wait": "event", "match": {"ev": "http", "tag": "login"}, "timeout": 3}])");
    const std::string leftOut = "archive left out (it does not unpack safely, code 6): _localizing_eng/bomb.zip; "
                                "its files stay as they were";
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        m_logStart = s_server->requestLog().size();
        HostRun r = session.run();
        ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
        const std::vector<std::string> log = served();
        EXPECT_NE(std::find(log.begin(), log.end(), "GET /_patchfault/bombzip/1.0.8/_localizing_eng/bomb.zip 200"),
                  log.end());
        EXPECT_NE(std::find(log.begin(), log.end(), "login 0"), log.end());
        EXPECT_NE(r.output.find("FileUtils: unzip: member lb_ccb/bomb.ccbi unpacks too far"), std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find(leftOut), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find(leftOut), r.output.rfind(leftOut)) << "said once";
        for (const std::string& p : r.popups()) EXPECT_EQ(p.rfind("cPopupOk:", 0), std::string::npos) << p;
        EXPECT_FALSE(std::filesystem::exists(session.dir() + "/storage/_localizing_eng/lb_ccb/bomb.ccbi"));
    }
    ASSERT_TRUE(s_server->settings(R"({"patchfault": null})"));
}

TEST_F(ConnectE2E, AForcedUpdateOpensTheStoreAndEnds) {
    // A content folder of its own, whose notice file asks every app below 9.0 to update.
    const std::string dir = m_scratch.path();
    ASSERT_TRUE(eng::test::packEditedData(dir, [](const std::string& data) {
        writeFile(data + "/notice/notification.json",
                  R"({"use": false, "update_use": true, "update_under_ver": "9.00", "update_text": "Please update."})");
    }));
    eng::test::LocalServer own;
    ASSERT_TRUE(own.start({}, dir + "/content")) << own.lastError();
    HostRun r = run(scenario(), std::string(R"({"wait": "scene", "class": "cConnectScene", "timeout": 5},)") +
                                    pressOk("okpopup"),
                    10, &own);
    ASSERT_EQ(r.status, 0) << r.output << r.logText;
    std::vector<std::string> popups = r.popups();
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.back(), "cPopupOk: Please update.");
    EXPECT_EQ(r.javaCount("openMarket"), 1);
    EXPECT_EQ(r.events("end").size(), 1u);
    EXPECT_EQ(served(&own), (std::vector<std::string>{"GET /config.bin 200", "GET /notification.bin 200"}));
}

} // namespace
