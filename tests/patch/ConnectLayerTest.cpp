// The connect layer's side of the patch step: status, the resource flag, the waiting overlay,
// the delayed hand-on, and the two failure boxes with what their buttons do.
#include "tests/patch/PatchTestSupport.h"
#include "tests/support/BoxProbe.h"

#include "Classes/core/VUMPString.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/node/Layer.h"
#include "engine/platform/Log.h"

using namespace patchtest;

namespace {

class ConnectLayer : public PatchTest {
protected:
    void SetUp() override {
        PatchTest::SetUp();
        eng::FileUtils::getInstance()->addSearchPath(std::string(ZUNK_BINARY_DIR) + "/resources/");
        eng::FileUtils::getInstance()->addSearchPath(std::string(ZUNK_SOURCE_DIR) + "/Resources/");
        g_Config.setLaugauge("en");
        g_Config.initLanguageType();
        VUMPString::ResetForTest();
        scene = eng::Scene::create();
        connect = cConnectLayer::create();
        scene->addChild(connect);
        eng::Director::getInstance()->runWithScene(scene);
        eng::test::stepFrames(1);
    }
    void TearDown() override {
        VUMPString::ResetForTest();
        PatchTest::TearDown();
    }
    eng::Scene* scene = nullptr;
    cConnectLayer* connect = nullptr;
};

TEST_F(ConnectLayer, AFileRequestShowsItsProgressAndMarksTheResourcesIncomplete) {
    g_Config.setResourceDownloadCompleted(true);
    connect->onUpdateStart(2, 3, 4096);
    EXPECT_FALSE(g_Config.isResourceDownloadCompleted());
    EXPECT_EQ(connect->getStatus(), "Downloading updates 2/3");
    EXPECT_EQ(connect->getUpdateBytes(), 4096u);
}

TEST_F(ConnectLayer, TheEndOfTheStepRemovesTheOverlayAndGoesOnAHundredthOfASecondLater) {
    eng::Layer* overlay = eng::Layer::create();
    connect->addChild(overlay, 0, cConnectLayer::kWaitingOverlayTag);
    connect->onUpdateFinished(true);
    EXPECT_TRUE(g_Config.isResourceDownloadCompleted());
    EXPECT_EQ(connect->getChildByTag(cConnectLayer::kWaitingOverlayTag), nullptr);
    EXPECT_TRUE(urls.empty());
    eng::test::stepSeconds(0.02f);
    // The "notification" request to the game server.
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], "http://127.0.0.1:9/game/notification");
}

TEST_F(ConnectLayer, ATransferFailureOffersToFetchTheListAgain) {
    connect->onUpdateFailed(1, "r/a.txt");
    eng::test::BoxView box = eng::test::topBox(connect);
    EXPECT_TRUE(box.shown);
    EXPECT_TRUE(box.withCancel);
    EXPECT_EQ(box.text, VUMPString::Get(151));
    EXPECT_EQ(box.text, "Could not download the update files. Try again?");

    ASSERT_TRUE(eng::test::pressBox(connect, true));
    EXPECT_FALSE(eng::test::topBox(connect).shown);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], std::string(kDownloadBase) + "down_localizing_eng.json");
    EXPECT_EQ(connect->getStatus(), VUMPString::Get(150));

    // The list arrives: the update manager takes over and reports to this layer.
    auto* response = new eng::HttpResponse(requests.back());
    response->setSucceed(true);
    std::string l = text(list("_localizing_eng", {}));
    response->setResponseData(std::vector<char>(l.begin(), l.end()));
    connect->onDownloadUpdateFileListCompleted(nullptr, response);
    response->release();
    EXPECT_TRUE(g_Config.isResourceDownloadCompleted());
    EXPECT_TRUE(exists("_localizing_eng"));
    EXPECT_FALSE(eng::test::topBox(connect).shown);
}

TEST_F(ConnectLayer, AListThatCannotBeUsedOffersTheSameRetry) {
    connect->checkUpdateFileList();
    for (bool ok : {false, true}) {
        auto* response = new eng::HttpResponse(requests.back());
        response->setSucceed(ok);
        response->setResponseData(std::vector<char>{'{', 'x'});
        connect->onDownloadUpdateFileListCompleted(nullptr, response);
        response->release();
        eng::test::BoxView box = eng::test::topBox(connect);
        EXPECT_TRUE(box.shown);
        EXPECT_TRUE(box.withCancel);
        EXPECT_EQ(box.text, VUMPString::Get(151));
    }
    ASSERT_TRUE(eng::test::pressBox(connect, false));
    eng::test::stepFrames(1);
    EXPECT_TRUE(eng::Director::getInstance()->hasEnded());
}

TEST_F(ConnectLayer, AnyOtherFailureShowsTheFileAndTheCodeAndEndsTheApp) {
    connect->onUpdateFailed(5, "r/100% done.txt");
    eng::test::BoxView box = eng::test::topBox(connect);
    EXPECT_TRUE(box.shown);
    EXPECT_FALSE(box.withCancel);
    EXPECT_EQ(box.text, "Could not update the game files.\nfile(r/100% done.txt)\nerrorCode(5)");
    EXPECT_FALSE(eng::test::pressBox(connect, false));   // a one-button box has no Cancel
    EXPECT_TRUE(eng::test::topBox(connect).shown);
    ASSERT_TRUE(eng::test::pressBox(connect, true));
    eng::test::stepFrames(1);
    EXPECT_TRUE(eng::Director::getInstance()->hasEnded());
    EXPECT_TRUE(urls.empty());
}

} // namespace
