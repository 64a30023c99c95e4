// The first steps of the connect sequence: the chain's one start, the local user, the
// configuration read from its exact bytes, the notice file's block and update rules, the
// game-data archive and the patch list, each failure with its box and what the buttons do.
#include "tests/lobby/LobbyFixture.h"

#include "Classes/core/MD5.h"
#include "Classes/core/TransferLimits.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cRequestingLayer.h"

#include "engine/ccb/CCBReader.h"
#include "engine/ccb/ReadAhead.h"
#include "engine/label/LabelTTF.h"

#include <filesystem>
#include <fstream>

using namespace lobbytest;

namespace {

class ConnectDownloads : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        startConnect();
    }
    eng::test::BoxView box() const { return eng::test::topBox(connect()); }
    // A new connect scene, as after a return to the title, up to the notice file's request.
    void freshNoticeFile() {
        eng::test::resetEngine();
        dropOpenRequests();
        eng::Director::getInstance()->runWithScene(cConnectScene::create());
        eng::test::stepSeconds(0.6f);
        toNoticeFile();
    }
    // Through the configuration to the notice file's request.
    void toNoticeFile() {
        localUserAnswers();
        ASSERT_TRUE(answer("config", true, scramble(configText())));
        eng::test::stepSeconds(0.02f);
        ASSERT_EQ(openCount("notice"), 1);
    }
};

TEST_F(ConnectDownloads, TheLayoutIsBoundAndTheChainStartsOnceWhateverEnds) {
    cConnectLayer* layer = connect();
    EXPECT_TRUE(cMainmenuLayer::s_OnceFlag);
    ASSERT_NE(layer->getStatusLabel(), nullptr);
    ASSERT_NE(layer->getStatusBg(), nullptr);
    ASSERT_NE(layer->getTouchMe(), nullptr);
    EXPECT_FALSE(layer->getTouchMe()->isVisible());
    ASSERT_NE(layer->getVersionLabel(), nullptr);
    EXPECT_EQ(layer->getVersionLabel()->getString(), g_strBuildVersion);
    EXPECT_TRUE(layer->isChainStarted());
    // Further timelines ending (the layout's, or a replay) start nothing more.
    layer->completedAnimationSequenceNamed("Default Timeline");
    layer->completedAnimationSequenceNamed("other");
    eng::test::stepSeconds(0.2f);
    EXPECT_EQ(javaCount("localuser"), 1);
}

TEST_F(ConnectDownloads, ALocalUserFailureAsksAgainOrEnds) {
    g_Kakao.onLocalUser(1, 500, 4107, "");
    eng::test::BoxView b = box();
    ASSERT_TRUE(b.shown);
    EXPECT_TRUE(b.withCancel);
    EXPECT_EQ(b.text, VUMPString::Format(1, cKakao::getLineErrorString(4107)));
    EXPECT_EQ(sentCount("config"), 0);
    ASSERT_TRUE(eng::test::pressBox(connect(), true));
    EXPECT_EQ(javaCount("localuser"), 2);
    g_Kakao.onLocalUser(1, 500, 99, "");
    ASSERT_TRUE(eng::test::pressBox(connect(), false));
    eng::test::stepFrames(1);
    EXPECT_TRUE(eng::Director::getInstance()->hasEnded());
}

TEST_F(ConnectDownloads, TheConfigurationIsReadFromItsBytesAndGoesOnAHundredthOfASecondLater) {
    localUserAnswers();
    ASSERT_EQ(openCount("config"), 1);
    EXPECT_EQ(lastSent("config")->getUrl(), kConfigUrl);
    // Exactly the served bytes, no terminator after them; a zero byte inside is part of the
    // text (read up to it, the text would end inside a string and not be a configuration).
    const std::string text = std::string(R"({"isRecommender": true, "motto": "zero)") + '\0' +
                             R"(here", "config": [{"name": "real", "patchUrl": "http://127.0.0.1:9/cdn/"}]})";
    ASSERT_TRUE(answer("config", true, scramble(text)));
    EXPECT_FALSE(box().shown);
    EXPECT_EQ(g_Config.getPatchUrl(), kCdn);
    EXPECT_EQ(g_Config.getGameUrl(), "http://127.0.0.1:9/game-1.0.8/");
    EXPECT_EQ(sentCount("notice"), 0);
    eng::test::stepSeconds(0.02f);
    ASSERT_EQ(sentCount("notice"), 1);
    EXPECT_EQ(lastSent("notice")->getUrl(), std::string(kCdn) + "notification.bin");
}

TEST_F(ConnectDownloads, EveryConfigurationFailureOffersTheDownloadAgain) {
    localUserAnswers();
    const struct {
        const char* what;
        bool transfer;
        std::string body;
    } cases[] = {
        {"transfer failed", false, scramble(configText())},
        {"not JSON", true, scramble("{\"config\": [")},
        {"no entry for this zone", true, scramble(R"({"config": [{"name": "alpha", "patchUrl": "x"}]})")},
        {"empty", true, ""},
        {"nested deeper than the parser goes", true, scramble(std::string(1200, '{') + std::string(1200, '}'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(answer("config", c.transfer, c.body));
        eng::test::BoxView b = box();
        ASSERT_TRUE(b.shown);
        EXPECT_TRUE(b.withCancel);
        EXPECT_EQ(b.text, VUMPString::Get(239));
        ASSERT_TRUE(eng::test::pressBox(connect(), true));
        EXPECT_EQ(openCount("config"), 1) << "OK downloads it again";
    }
    eng::test::stepSeconds(0.1f);
    EXPECT_EQ(sentCount("notice"), 0);
}

// Each kind of transfer carries its own cap on the body, so a hostile server cannot fill memory.
TEST_F(ConnectDownloads, EveryDownloadOfTheChainCarriesTheCapOfItsKind) {
    downloadsSucceed();
    const struct {
        const char* tag;
        size_t cap;
    } cases[] = {{"config", transferlimits::kMaxConfigFile},   {"notice", transferlimits::kMaxConfigFile},
                 {"gamedata", transferlimits::kMaxArchive},    {"patchlist", transferlimits::kMaxPatchList},
                 {"notification", transferlimits::kMaxReplyBody}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        eng::HttpRequest* sent = lastSent(c.tag);
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->getMaxResponseSize(), c.cap);
    }
}

// The notice file's rules: what it shows, and where OK and Cancel lead.
TEST_F(ConnectDownloads, TheNoticeFileBlocksForcesOrRecommendsAnUpdate) {
    enum Outcome { kGoOn, kBlock, kForced, kRecommended };
    const std::string deep = std::string(1200, '[') + std::string(1200, ']');
    const struct {
        const char* what;
        const char* notice;
        Outcome outcome;
        const char* text;
        int storedMajor, storedMinor;   // the recommended version kept in the settings (0 0: none)
    } cases[] = {
        {"nothing", R"({"use": false})", kGoOn, "", 0, 0},
        {"not JSON", "<html>", kGoOn, "", 0, 0},
        {"not an object", "[1, 2]", kGoOn, "", 0, 0},
        {"nested deeper than the parser goes", deep.c_str(), kGoOn, "", 0, 0},
        {"blocked", R"({"use": true, "text": "Closed for maintenance."})", kBlock, "Closed for maintenance.", 0, 0},
        {"blocked and forced: the block wins",
         R"({"use": true, "text": "Closed.", "update_use": true, "update_under_ver": "9.00", "update_text": "Update!"})",
         kBlock, "Closed.", 0, 0},
        {"forced, app below", R"({"update_use": true, "update_under_ver": "1.69", "update_text": "Update now."})",
         kForced, "Update now.", 0, 0},
        {"forced, major below", R"({"update_use": true, "update_under_ver": "2.0", "update_text": "Update now."})",
         kForced, "Update now.", 0, 0},
        {"forced, app equal", R"({"update_use": true, "update_under_ver": "1.68", "update_text": "x"})", kGoOn, "", 0, 0},
        {"forced, app above", R"({"update_use": true, "update_under_ver": "1.7", "update_text": "x"})", kGoOn, "", 0, 0},
        {"forced without a dot", R"({"update_use": true, "update_under_ver": "169", "update_text": "x"})", kGoOn, "", 0, 0},
        {"forced switched off", R"({"update_use": false, "update_under_ver": "9.99", "update_text": "x"})", kGoOn, "", 0, 0},
        {"recommended, app below",
         R"({"update_use": false, "recomupdate_use": true, "recomupdate_under_ver": "1.70", "recomupdate_text": "Try the new version?"})",
         kRecommended, "Try the new version?", 1, 70},
        {"recommended, app not below",
         R"({"update_use": false, "recomupdate_use": true, "recomupdate_under_ver": "1.60", "recomupdate_text": "x"})",
         kGoOn, "", 1, 60},
        {"recommended without a dot",
         R"({"update_use": false, "recomupdate_use": true, "recomupdate_under_ver": "latest", "recomupdate_text": "New!"})",
         kRecommended, "New!", 0, 0},
        {"recommended but no update_use key",
         R"({"recomupdate_use": true, "recomupdate_under_ver": "9.99", "recomupdate_text": "x"})", kGoOn, "", 0, 0},
        {"mistyped values", R"({"use": "yes", "update_use": "true", "update_under_ver": 169})", kGoOn, "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshNoticeFile();
        javaCalls().clear();
        g_Setting.setUpdateVersion(0, 0);
        const int archives = sentCount("gamedata");
        ASSERT_TRUE(answer("notice", true, scramble(c.notice)));
        int major = -1, minor = -1;
        g_Setting.getUpdateVersion(&major, &minor);
        EXPECT_EQ(major, c.storedMajor);
        EXPECT_EQ(minor, c.storedMinor);
        eng::test::BoxView b = box();
        switch (c.outcome) {
        case kGoOn:
            EXPECT_FALSE(b.shown);
            EXPECT_EQ(sentCount("gamedata"), archives + 1);
            break;
        case kBlock:
        case kForced:
            ASSERT_TRUE(b.shown);
            EXPECT_FALSE(b.withCancel);
            EXPECT_EQ(b.text, c.text);
            EXPECT_EQ(sentCount("gamedata"), archives);
            break;
        case kRecommended:
            ASSERT_TRUE(b.shown);
            EXPECT_TRUE(b.withCancel);
            EXPECT_EQ(b.text, c.text);
            // Cancel goes on with the game data.
            ASSERT_TRUE(eng::test::pressBox(connect(), false));
            EXPECT_EQ(sentCount("gamedata"), archives + 1);
            EXPECT_EQ(javaCount("openMarket"), 0);
            break;
        }
    }
    EXPECT_FALSE(eng::Director::getInstance()->hasEnded());
}

TEST_F(ConnectDownloads, TheBoxesOfTheNoticeFileEndTheApplication) {
    const struct {
        const char* notice;
        bool ok;           // press OK (else Cancel)
        bool store;        // the store page opens first
        bool ends;
    } cases[] = {
        {R"({"use": true, "text": "Closed."})", true, false, true},
        {R"({"update_use": true, "update_under_ver": "1.69", "update_text": "Update."})", true, true, true},
        {R"({"update_use": false, "recomupdate_use": true, "recomupdate_under_ver": "1.69", "recomupdate_text": "?"})",
         true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        freshNoticeFile();
        javaCalls().clear();
        ASSERT_TRUE(answer("notice", true, scramble(c.notice)));
        ASSERT_TRUE(eng::test::pressBox(connect(), c.ok));
        eng::test::stepFrames(1);
        EXPECT_EQ(javaCount("openMarket"), c.store ? 1 : 0);
        EXPECT_EQ(eng::Director::getInstance()->hasEnded(), c.ends);
        EXPECT_EQ(sentCount("gamedata"), 0);
    }
}

TEST_F(ConnectDownloads, AFailedNoticeFileIsAskedForAgainAndASecondAskInFlightDoesNothing) {
    toNoticeFile();
    // Asked again while the first is in flight: nothing new goes out.
    connect()->requestCdnNotice();
    EXPECT_EQ(sentCount("notice"), 1);
    ASSERT_TRUE(answer("notice", false, ""));
    eng::test::BoxView b = box();
    ASSERT_TRUE(b.shown);
    EXPECT_TRUE(b.withCancel);
    EXPECT_EQ(b.text, VUMPString::Get(212));
    ASSERT_TRUE(eng::test::pressBox(connect(), true));
    EXPECT_EQ(sentCount("notice"), 2);
    ASSERT_TRUE(answer("notice", false, ""));
    ASSERT_TRUE(eng::test::pressBox(connect(), false));
    eng::test::stepFrames(1);
    EXPECT_TRUE(eng::Director::getInstance()->hasEnded());
}

TEST_F(ConnectDownloads, TheArchiveThenThePatchListUnderTheOverlay) {
    toNoticeFile();
    ASSERT_TRUE(answer("notice", true, scramble(noticeText())));
    ASSERT_EQ(openCount("gamedata"), 1);
    EXPECT_EQ(lastSent("gamedata")->getUrl(), std::string(kDownload) + "gamedata_en.bin");
    EXPECT_EQ(connect()->getStatus(), VUMPString::Get(145));
    for (bool transfer : {false, true}) {
        SCOPED_TRACE(transfer);
        ASSERT_TRUE(answer("gamedata", transfer, transfer ? scramble("not a zip at all") : ""));
        eng::test::BoxView b = box();
        ASSERT_TRUE(b.shown);
        EXPECT_TRUE(b.withCancel);
        EXPECT_EQ(b.text, VUMPString::Get(146));
        ASSERT_TRUE(eng::test::pressBox(connect(), true));
        EXPECT_EQ(openCount("gamedata"), 1);
    }
    archiveArrives();
    EXPECT_FALSE(box().shown);
    auto* overlay = dynamic_cast<cRequestingLayer*>(connect()->getChildByTag(cConnectLayer::kWaitingOverlayTag));
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isNotify());
    EXPECT_EQ(connect()->getStatus(), VUMPString::Get(150));
    ASSERT_EQ(openCount("patchlist"), 1);
    EXPECT_EQ(lastSent("patchlist")->getUrl(), std::string(kDownload) + "down_localizing_eng.json");

    // A list that cannot be used: the retry box over the overlay, which stays.
    ASSERT_TRUE(answer("patchlist", true, "not json"));
    ASSERT_TRUE(box().shown);
    EXPECT_EQ(box().text, VUMPString::Get(151));
    ASSERT_TRUE(eng::test::pressBox(connect(), true));
    EXPECT_NE(connect()->getChildByTag(cConnectLayer::kWaitingOverlayTag), nullptr);
    // A list that needs no file: finished at once, the overlay goes, "notification" 0.01 s later.
    ASSERT_TRUE(answer("patchlist", true, emptyPatchList()));
    EXPECT_TRUE(g_Config.isResourceDownloadCompleted());
    EXPECT_EQ(connect()->getChildByTag(cConnectLayer::kWaitingOverlayTag), nullptr);
    EXPECT_EQ(sentCount("notification"), 0);
    eng::test::stepSeconds(0.02f);
    EXPECT_EQ(sentCount("notification"), 1);
}

// The archive opens in its reply's frame, its text table is read in the next and the patch step
// (its statuses, its overlay, its request) starts in the one after: the player sees the
// download status two frames longer, and the step shows the archive's own texts. The overlay's
// layout was parsed ahead from the connect scene's entry, so none of those frames parses it.
TEST_F(ConnectDownloads, TheArchiveItsTextsAndThePatchStepTakeAFrameEach) {
    // A layout under a path of this test alone: only reading ahead can have kept it before the
    // overlay is built.
    const std::string layout = g_Config.getLocalizeTitle() + "title_ccb/loading_short.ccbi";
    std::filesystem::create_directories(std::filesystem::path(m_root + layout).parent_path());
    std::filesystem::copy_file(std::string(ZUNK_SOURCE_DIR) + "/Resources/" + layout, m_root + layout);
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.insert(paths.begin(), m_root);
    files->setSearchPaths(paths);
    eng::test::resetEngine();
    dropOpenRequests();
    eng::Director::getInstance()->runWithScene(cConnectScene::create());
    eng::test::stepFrames(1);
    eng::ReadAhead::wait();
    EXPECT_NE(eng::CCBReader::keptDocumentOf(layout), nullptr) << "read ahead from the entry";
    eng::test::stepSeconds(0.6f);
    toNoticeFile();
    ASSERT_TRUE(answer("notice", true, scramble(noticeText())));
    const std::string downloading = connect()->getStatus();
    const size_t parsed = eng::CCBReader::getParsedCount();

    std::string texts;
    for (int i = 0; i < 150; ++i) texts += "\"text " + std::to_string(i) + "\"\r\n";
    texts += "\"The archive's own patch check\"\r\n";
    ASSERT_TRUE(answer("gamedata", true,
                       scramble(makeZip({{"gamedata/s_caresystem.json", "{}"}, {"gamedata/string.csv", texts}}))));
    EXPECT_TRUE(cGameDataFile::sharedGameDataFile()->hasMember("string.csv")) << "opened in the reply's frame";
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(connect()->getStatus(), downloading);
        EXPECT_EQ(connect()->getChildByTag(cConnectLayer::kWaitingOverlayTag), nullptr);
        EXPECT_EQ(sentCount("patchlist"), 0);
        eng::test::stepFrames(1);
    }
    EXPECT_NE(dynamic_cast<cRequestingLayer*>(connect()->getChildByTag(cConnectLayer::kWaitingOverlayTag)), nullptr);
    EXPECT_EQ(openCount("patchlist"), 1);
    EXPECT_EQ(connect()->getStatus(), "The archive's own patch check");
    EXPECT_EQ(eng::CCBReader::getParsedCount(), parsed) << "the overlay was built from the kept layout";
    // Later frames take no further step.
    eng::test::stepFrames(3);
    EXPECT_EQ(sentCount("patchlist"), 1);
}

// The list's check (its parse, the digests of the stored files it names) is worked out on the
// network thread as the reply comes in: the frame that takes the reply only applies it. Here the
// stored file changes between the two, and the frame goes by what the network thread found.
TEST_F(ConnectDownloads, ThePatchListIsCheckedBeforeItsReplyIsHandedOver) {
    toNoticeFile();
    ASSERT_TRUE(answer("notice", true, scramble(noticeText())));
    archiveArrives();
    std::filesystem::create_directories(m_root + "_localizing_eng");
    std::ofstream(m_root + "_localizing_eng/a.txt", std::ios::binary) << "stored";
    char digest[33];
    Wirz::MD5Hash(digest, "stored", 6);
    const std::string list = std::string(R"({"dir_root": "_localizing_eng", "file": [{"file": "_localizing_eng/a.txt", "hash": ")") +
                             digest + R"(", "size": 6}]})";
    eng::HttpResponse* reply = readAnswer("patchlist", list);
    ASSERT_NE(reply, nullptr);
    std::ofstream(m_root + "_localizing_eng/a.txt", std::ios::binary) << "changed";
    eng::test::handOver(reply);
    EXPECT_TRUE(g_Config.isResourceDownloadCompleted());
    EXPECT_EQ(sentCount("patch"), 0);
    EXPECT_EQ(connect()->getChildByTag(cConnectLayer::kWaitingOverlayTag), nullptr);
}

// Once the patch is in place, the frames of the connect scene judge the stored scene files a patch
// brought (each built beside its packaged file) before the player touches the screen, so the main
// menu's frames find the verdicts made.
TEST_F(ConnectDownloads, StoredSceneFilesAreJudgedWhileTheConnectSceneWaits) {
    const std::string file = "result_ccb/okpopup.ccbi";
    std::filesystem::create_directories(std::filesystem::path(m_root + file).parent_path());
    std::filesystem::copy_file(std::string(ZUNK_SOURCE_DIR) + "/Resources/" + file, m_root + file);
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.insert(paths.begin(), m_root);
    files->setSearchPaths(paths);
    toNoticeFile();
    ASSERT_TRUE(answer("notice", true, scramble(noticeText())));
    archiveArrives();
    const size_t judged = eng::CCBReader::getJudgedCount();
    ASSERT_TRUE(answer("patchlist", true, emptyPatchList()));
    eng::ReadAhead::wait();
    // Two parts (the packaged file's build, then the verdict), in quiet frames or, at the latest,
    // every kBusyCallsAtMost-th frame.
    eng::test::stepFrames(2 * eng::ReadAhead::kBusyCallsAtMost + 1);
    EXPECT_EQ(eng::CCBReader::getJudgedCount(), judged + 1);
    EXPECT_NE(eng::CCBReader::keptDocumentOf(file), nullptr) << "the stored file stands in";
    EXPECT_EQ(eng::CCBReader::getJudgedCount(), judged + 1) << "and its verdict was kept";
}

TEST_F(ConnectDownloads, PatchFilesReportTheirProgressAndTheirFailures) {
    toNoticeFile();
    ASSERT_TRUE(answer("notice", true, scramble(noticeText())));
    archiveArrives();
    const std::string list = R"({"dir_root": "_localizing_eng", "dir_subcnt": 0, "file": [
        {"file": "_localizing_eng/a.txt", "hash": "00000000000000000000000000000000", "size": 5},
        {"file": "_localizing_eng/b.txt", "hash": "00000000000000000000000000000000", "size": 7}]})";
    ASSERT_TRUE(answer("patchlist", true, list));
    EXPECT_FALSE(g_Config.isResourceDownloadCompleted());
    EXPECT_EQ(connect()->getStatus(), VUMPString::Format(152, 1, 2));
    EXPECT_EQ(connect()->getStatus(), "Downloading updates 1/2");
    // The first file arrives with the wrong digest: code 5, a one-button box that ends the app.
    ASSERT_TRUE(answer("patch", true, "hello"));
    eng::test::BoxView b = box();
    ASSERT_TRUE(b.shown);
    EXPECT_FALSE(b.withCancel);
    EXPECT_EQ(b.text, std::string(VUMPString::Get(153)) + "\nfile(_localizing_eng/a.txt)\nerrorCode(5)");
    ASSERT_TRUE(eng::test::pressBox(connect(), true));
    eng::test::stepFrames(1);
    EXPECT_TRUE(eng::Director::getInstance()->hasEnded());
}

} // namespace
