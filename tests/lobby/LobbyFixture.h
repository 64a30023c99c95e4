#pragma once
// Shared set-up of the title and connect tests: a clean engine with the packaged scene files
// and string tables, a scratch storage root, the device clock pinned, a fixed packet key and
// scrambling word, the Java calls recorded by name (no VM here), the web view's calls recorded,
// and the HTTP client held: every download and game request stays in the process and the test
// answers it, as the content server and the game server would, or fails it.
#include "Classes/cGameDataFile.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "Classes/data/cUpdateManager.h"
#include "Classes/lobby/cConnectLayer.h"
#include "Classes/lobby/cConnectScene.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cWebView.h"
#include "jni/VUMPJniFunHelper.h"
#include "tests/support/BoxProbe.h"
#include "tests/support/HeldRequests.h"
#include "tests/support/RequestBody.h"
#include "tests/support/EngineTestSupport.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Json.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <zip.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace lobbytest {

const char* const kCdn = "http://127.0.0.1:9/cdn/";
const char* const kDownload = "http://127.0.0.1:9/cdn/1.0.8/";
const char* const kConfigUrl = "http://127.0.0.1:9/config.bin";
const uint32_t kWord = 0x5a17c3e9u;

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The value of a JSON text; null when it does not parse.
inline Json::Value parse(const std::string& text) {
    Json::Value v;
    if (!eng::parseJson(text, v)) v = Json::Value();
    return v;
}

inline std::string write(const Json::Value& v) {
    Json::StreamWriterBuilder b;
    b["indentation"] = "";
    return Json::writeString(b, v);
}

// A file scrambled as the content server serves "config.bin" and "notification.bin".
inline std::string scramble(const std::string& plain) {
    std::string out = plain;
    cGameDataFile::xorData(reinterpret_cast<unsigned char*>(&out[0]), out.size(), 0, kWord);
    return out;
}

// A zip image with the members in order.
inline std::string makeZip(const std::vector<std::pair<std::string, std::string>>& members) {
    char tmpl[] = "/tmp/zunk_lobby_zip_XXXXXX";
    const char* dir = mkdtemp(tmpl);
    std::string path = std::string(dir ? dir : "/tmp") + "/a.zip";
    zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& m : members) {
        zip_fileinfo zi{};
        zipOpenNewFileInZip(zf, m.first.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
        if (!m.second.empty()) zipWriteInFileInZip(zf, m.second.data(), static_cast<unsigned>(m.second.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    std::string bytes = readFile(path);
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(path).parent_path(), ec);
    return bytes;
}

// The Java methods called since the last clear, by name.
inline std::vector<std::string>& javaCalls() {
    static std::vector<std::string> calls;
    return calls;
}
inline void recordJavaCall(const std::string& name) { javaCalls().push_back(name); }
inline int javaCount(const std::string& name) {
    int n = 0;
    for (const std::string& c : javaCalls())
        if (c == name) ++n;
    return n;
}

// The popup the main menu's entry queue shows now (its last 99990 popup child), or nullptr.
inline cPopupLayer* shownEntryPopup() {
    cPopupLayer* shown = nullptr;
    if (!g_MainmenuLayer) return nullptr;
    for (eng::Node* child : g_MainmenuLayer->getChildren())
        if (child->getTag() == cPopupLayer::kTagPopup)
            if (auto* p = dynamic_cast<cPopupLayer*>(child)) shown = p;
    return shown;
}

// Closes the popups the main menu's entry queued, one by one as the player would (each once its
// intro has played), until none is shown; the lobby as it is when the player starts using it.
// The classes closed, in order, go to seen when it is given.
inline void closeEntryPopups(std::vector<std::string>* seen = nullptr) {
    for (int i = 0; i < 30 && g_MainmenuLayer; ++i) {
        eng::test::stepSeconds(0.3f);
        cPopupLayer* shown = shownEntryPopup();
        if (!shown) break;
        if (seen) seen->push_back(shown->getClassName());
        cPopupLayer::close(shown);
    }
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

class LobbyTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::resetEngine();
        eng::NotificationCenter::getInstance()->removeAllObserversOfAllTargets();
        char pattern[] = "/tmp/zunk_lobby_XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        m_dir = made;
        m_root = m_dir + "/root/";
        std::filesystem::create_directories(m_root);
        cFileUtil::SetStorePath(m_root);
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->setWritablePath(m_root);
        files->setSearchPaths({std::string(ZUNK_SOURCE_DIR) + "/Resources/", std::string(ZUNK_BINARY_DIR) + "/resources/"});
        VUMPString::ResetForTest();
        g_CCBIDataManager.purge();

        pinClock(2014, 3, 15);
        g_Config = cConfig();
        g_Config.setLaugauge("en");
        g_Config.initLanguageType();
        g_Config.setConfigUrls(kConfigUrl, kConfigUrl);
        g_Config.setBuiltinUrls("http://127.0.0.1:9/game-1.0.8/", kCdn, "", "");
        cConfig::PlatformAnswers answers;
        answers.isAlpha = [] { return false; };
        answers.gameServerUrl = [](std::string& out) {
            out = "http://127.0.0.1:9/game/";
            return true;
        };
        g_Config.setPlatformAnswers(answers);
        g_Setting = cSetting();
        g_Setting.Load();
        g_Setting.SetPatchSwitch(0);

        std::vector<unsigned char> key(512);
        for (int i = 0; i < 512; ++i) key[i] = static_cast<unsigned char>((i * 97 + 11) ^ (i >> 3));
        cCustomEncrypt::setKeyTable(key.data(), key.size());
        cGameDataFile::sharedGameDataFile()->setScrambleWord(kWord);
        cRequest::setSessionId("");
        cRequest::offRequest();
        cUpdateManager::purgeSharedUpdateManager();
        cConnectLayer::resetBalanceTableLoadedForTest();
        cMainmenuLayer::s_OnceFlag = false;
        g_Error.clear();
        g_Kakao.resetForTest();
        g_Account.clear();
        g_Account.Setwithdraw_account(false);

        javaCalls().clear();
        m_previousJava = VUMPJniFunHelper::SetCallObserver(&recordJavaCall);
        m_previousWeb = cWebView::setSink([this](const std::string& method, const std::string& url, int, int, int, int) {
            web.push_back(method + " " + url);
        });
        eng::clearMessageBoxHistory();
        eng::SimpleAudioEngine::getInstance()->clearEvents();
        eng::setLogToStderr(false);

        eng::HttpClient* http = eng::HttpClient::getInstance();
        http->setWorkerPaused(true);
        m_previousObserver = http->setRequestObserver([this](const eng::HttpRequest& r) {
            auto* request = const_cast<eng::HttpRequest*>(&r);
            request->retain();
            m_sent.push_back({request, false});
        });
        eng::Director::getInstance()->setSceneObserver([this](eng::Scene* scene) {
            scenes.push_back(scene ? scene->getClassName() : "");
        });
    }

    void TearDown() override {
        if (m_session) {
            g_ResumeDelegate = nullptr;
            m_session->release();
            m_session = nullptr;
        }
        eng::Director::getInstance()->setSceneObserver(nullptr);
        eng::HttpClient::getInstance()->setRequestObserver(m_previousObserver);
        eng::HttpClient::destroyInstance();
        for (Sent& s : m_sent) s.request->release();
        m_sent.clear();
        cUpdateManager::purgeSharedUpdateManager();
        VUMPJniFunHelper::SetCallObserver(m_previousJava);
        cWebView::setSink(m_previousWeb);
        eng::NotificationCenter::getInstance()->removeAllObserversOfAllTargets();
        eng::test::resetEngine();
        g_Kakao.resetForTest();
        g_Account.clear();
        g_Error.clear();
        g_CCBIDataManager.purge();
        VUMPString::ResetForTest();
        eng::FileUtils::destroyInstance();
        cFileUtil::SetStorePath("");
        g_Config = cConfig();
        g_Setting = cSetting();
        eng::Clock::reset();
        eng::setLogToStderr(true);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // The platform's player and friends, then the account of the server's "login" reply (a
    // returning player), changed by edit; the lobby messages that reply leaves are dropped.
    static void loginPlayer(const std::function<void(Json::Value&)>& edit = nullptr) {
        g_Kakao.onLocalUser(0, 200, 0, localUserJson());
        g_Kakao.onFriends(0, 200, 0, friendsJson());
        Json::Value d = loginDetail();
        d["newuser"] = false;
        if (edit) edit(d);
        g_Account.clear();
        g_Account.onLogin(d);
        while (g_Account.front_LobbyMessage()) g_Account.pop_LobbyMessage();
    }
    // The session node that answers a lost session; released at tear-down.
    void session() {
        m_session = new cResumeDelegate();
        g_ResumeDelegate = m_session;
    }

    // The device's record of a player past the first rounds (or not): item selection opens
    // without the newcomer's guide over it.
    static void playedRounds(unsigned rounds) {
        g_Setting.LoadGamePlayData();
        g_Setting.getGameInfo(1).playCount = rounds;
        g_Setting.Save();
    }

    static void pinClock(int year, int month, int day, int hour = 12) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_isdst = -1;
        eng::Clock::setFixed(std::mktime(&tm));
    }

    // The last child of the parent that is a T, or nullptr.
    template <class T>
    static T* lastChild(eng::Node* parent) {
        T* found = nullptr;
        if (parent)
            for (eng::Node* child : parent->getChildren())
                if (auto* t = dynamic_cast<T*>(child)) found = t;
        return found;
    }

    // --- the held requests ---

    struct Sent {
        eng::HttpRequest* request;
        bool answered;
    };
    int sentCount(const std::string& tag) const {
        int n = 0;
        for (const Sent& s : m_sent)
            if (s.request->getTag() == tag) ++n;
        return n;
    }
    int openCount(const std::string& tag) const {
        int n = 0;
        for (const Sent& s : m_sent)
            if (s.request->getTag() == tag && !s.answered) ++n;
        return n;
    }
    eng::HttpRequest* lastSent(const std::string& tag) const {
        for (auto it = m_sent.rbegin(); it != m_sent.rend(); ++it)
            if (it->request->getTag() == tag) return it->request;
        return nullptr;
    }
    std::vector<std::string> sentTags() const {
        std::vector<std::string> out;
        for (const Sent& s : m_sent) out.push_back(s.request->getTag());
        return out;
    }
    // Forgets every open request (their screen is gone; nobody will answer them).
    void dropOpenRequests() {
        for (Sent& s : m_sent) s.answered = true;
    }
    // Answers the oldest open request with the tag as the HTTP client does: a reply that arrives
    // is read by its request's reader (as on the network thread), then handed over; false when
    // there is none.
    bool answer(const std::string& tag, bool ok, const std::string& body) {
        for (Sent& s : m_sent) {
            if (s.request->getTag() != tag || s.answered) continue;
            s.answered = true;
            // A reply that arrives is read by its request's reader first, as on the network thread.
            if (ok) eng::test::handOver(eng::test::readReply(s.request, body));
            else eng::test::deliver(s.request, ok, body);
            // A patch file is stored off the frame thread; take its result up now.
            if (tag == "patch") cUpdateManager::sharedUpdateManager()->completeStore();
            return true;
        }
        return false;
    }
    // The oldest open request with the tag answered by the body and read by its reader, not yet
    // handed over (eng::test::handOver does that); null when there is none.
    eng::HttpResponse* readAnswer(const std::string& tag, const std::string& body) {
        for (Sent& s : m_sent) {
            if (s.request->getTag() != tag || s.answered) continue;
            s.answered = true;
            return eng::test::readReply(s.request, body);
        }
        return nullptr;
    }
    // A game-server reply for the command's open request.
    bool answerGame(const std::string& command, int result, const Json::Value& detail = Json::Value()) {
        return answer(command, true, eng::test::gameReplyBody(result, detail));
    }
    // The parameters the game request carried (its deciphered JSON body).
    static Json::Value paramsOf(const eng::HttpRequest* request) {
        return eng::test::requestParams(request);
    }

    // --- what the servers serve ---

    static std::string configText() {
        return R"({"config": [{"name": "real", "patchUrl": "http://127.0.0.1:9/cdn/"}], "isRecommender": true})";
    }
    static std::string noticeText() { return R"({"use": false, "update_use": false, "recomupdate_use": false})"; }
    static std::string archive() {
        return makeZip({{"gamedata/balance_table.json", R"({"balance_data": [{"gametype": 1, "score_start": 10}]})"},
                        {"gamedata/s_petscript.json", R"({"Pet": [{"PetIndex": 1, "Name": "Kitty"}]})"},
                        {"gamedata/s_every-ranking.json", R"({"Reward-Rank": [{"title": "Top", "start": 1, "end": 1}]})"}});
    }
    static std::string emptyPatchList() { return R"({"dir_root": "_localizing_eng", "dir_subcnt": 0, "file": []})"; }
    // The server's tables as the stand-in serves them.
    static Json::Value serverTable(const char* name) {
        return parse(readFile(std::string(ZUNK_SOURCE_DIR) + "/data/server/" + name + ".json"));
    }
    static Json::Value notificationDetail(const Json::Value& notices) {
        Json::Value table = serverTable("notification");
        Json::Value d(Json::objectValue);
        d["client-game-script"] = table["client-game-script"];
        d["client-item-script"] = table["client-item-script"];
        d["notifications"] = notices;
        return d;
    }
    static Json::Value loginDetail() {
        Json::Value d = serverTable("account");
        d.removeMember("_relative");
        d["sessionid"] = "bsid-1";
        d["now"] = static_cast<Json::UInt>(eng::Clock::now());
        d["withdraw-account"] = false;
        Json::Value row(Json::objectValue);
        row["usn"] = "u-mimi";
        row["score"] = 1234;
        d["weekly-ranking"].append(row);
        return d;
    }
    static const char* localUserJson() {
        return R"({"user_id": "u-local", "nickname": "Secret Nick", "mid": "m-secret-42",
                   "profile_image_url": "http://127.0.0.1/p/u-local.png"})";
    }
    static const char* friendsJson() {
        return R"({"app_friends_info": [
                     {"user_id": "u-mimi", "nickname": "Mimi", "profile_image_url": "http://127.0.0.1/p/u-mimi.jpg"},
                     {"user_id": "u-bo", "nickname": "Bo", "profile_image_url": "http://127.0.0.1/p/u-bo.png"}],
                   "friends_info": [
                     {"user_id": "u-kai", "nickname": "Kai", "profile_image_url": "http://127.0.0.1/p/u-kai.jpg"}]})";
    }

    // --- the connect scene, step by step ---

    eng::Scene* running() const { return eng::Director::getInstance()->getRunningScene(); }
    cConnectLayer* connect() const {
        eng::Scene* scene = running();
        if (!scene) return nullptr;
        for (eng::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<cConnectLayer*>(child)) return layer;
        return nullptr;
    }
    // Runs a connect scene until its layout's timeline has ended and the local user is asked.
    void startConnect() {
        eng::Director::getInstance()->runWithScene(cConnectScene::create());
        eng::test::stepSeconds(0.6f);
        ASSERT_NE(connect(), nullptr);
        ASSERT_EQ(javaCount("localuser"), 1);
    }
    void localUserAnswers() { g_Kakao.onLocalUser(0, 200, 0, localUserJson()); }
    // The archive's reply and the two frames after it: the archive opens in the reply's frame,
    // its texts are read in the next, and the patch step starts in the one after.
    void archiveArrives(const std::string& zip = archive()) {
        ASSERT_TRUE(answer("gamedata", true, scramble(zip)));
        eng::test::stepFrames(2);
    }
    // From the local user to the "notification" request, every step succeeding.
    void downloadsSucceed() {
        localUserAnswers();
        ASSERT_TRUE(answer("config", true, scramble(configText())));
        eng::test::stepSeconds(0.02f);
        ASSERT_TRUE(answer("notice", true, scramble(noticeText())));
        archiveArrives();
        ASSERT_TRUE(answer("patchlist", true, emptyPatchList()));
        eng::test::stepSeconds(0.02f);
        ASSERT_EQ(openCount("notification"), 1);
    }
    // Closes the notices as they come, each once its intro has ended (touches are off until
    // then); returns the classes shown, in order.
    std::vector<std::string> closeNotices(int most = 10) {
        std::vector<std::string> shown;
        for (int i = 0; i < most; ++i) {
            eng::test::stepSeconds(0.5f);
            eng::Node* notice = connect() ? connect()->getTopBox() : nullptr;
            if (!notice) break;
            shown.push_back(notice->getClassName());
            eng::Node* ok = notice->findByPath("mOk");
            if (!ok || !eng::Director::getInstance()->getTouchDispatcher()->tapNode(ok)) break;
        }
        eng::test::stepSeconds(0.3f);
        return shown;
    }
    // Through the touch screen to the friends step (no notices).
    void reachTouchScreen(const Json::Value& notices = Json::Value(Json::arrayValue)) {
        downloadsSucceed();
        ASSERT_TRUE(answerGame("notification", 0, notificationDetail(notices)));
        closeNotices();
        ASSERT_NE(connect()->getTouchScreen(), nullptr);
    }
    void friendsAnswer(int kind = 0, int status = 0) {
        g_Kakao.onFriends(kind, 200, status, kind == 0 ? friendsJson() : "");
    }
    bool touch() {
        eng::Node* screen = connect() ? connect()->getTouchScreen() : nullptr;
        return screen && eng::Director::getInstance()->getTouchDispatcher()->tapNode(screen);
    }

    std::vector<std::string> scenes;
    std::vector<std::string> web;
    std::string m_dir;
    std::string m_root;
    cResumeDelegate* m_session = nullptr;

private:
    std::vector<Sent> m_sent;
    eng::HttpClient::RequestObserver m_previousObserver;
    VUMPJniFunHelper::CallObserver m_previousJava = nullptr;
    cWebView::Sink m_previousWeb;
};

} // namespace lobbytest
