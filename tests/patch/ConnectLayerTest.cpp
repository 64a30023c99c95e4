// The connect layer's side of the patch step: status, the resource flag, the waiting overlay,
// the delayed hand-on, and the two failure boxes with what their buttons do.
#include "tests/patch/PatchTestSupport.h"

#include "Classes/core/VUMPString.h"

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/node/Layer.h"
#include "engine/platform/Log.h"

using namespace patchtest;

namespace {

// Puts a real connect layer into a running scene, with English texts, on top of the patch fixture.
// The tests call the layer's callbacks directly and look at its status, its box and the requests
// it made.
class ConnectLayer : public PatchTest {
protected:
    void SetUp() override {
        PatchTest::SetUp();
        eng::FileUtils::getInstance()->addSearchPath(std::string(ZUNK_BINARY_DIR) + "/resources/");
        // The language is chosen before the strings are reset, so texts looked up afterwards are
        // the English ones that the tests compare with.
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
    // Starts from true, so the false below can only come from onUpdateStart.
    g_Config.setResourceDownloadCompleted(true);
    eng::LabelTTF* label = eng::LabelTTF::create("", "Arial", 12);
    connect->setStatusLabel(label);
    // File 2 of 3, with 4096 bytes: the first two numbers end up in the status text and the third
    // in getUpdateBytes.
    connect->onUpdateStart(2, 3, 4096);
    EXPECT_FALSE(g_Config.isResourceDownloadCompleted());
    EXPECT_EQ(connect->getStatus(), "Downloading updates 2/3");
    EXPECT_EQ(label->getString(), "Downloading updates 2/3");
    EXPECT_EQ(connect->getUpdateBytes(), 4096u);
}

TEST_F(ConnectLayer, TheEndOfTheStepRemovesTheOverlayAndGoesOnAHundredthOfASecondLater) {
    eng::Layer* overlay = eng::Layer::create();
    connect->addChild(overlay, 0, cConnectLayer::kWaitingOverlayTag);
    eng::ScopedLogCapture log;
    connect->onUpdateFinished(true);
    EXPECT_TRUE(g_Config.isResourceDownloadCompleted());
    EXPECT_EQ(connect->getChildByTag(cConnectLayer::kWaitingOverlayTag), nullptr);
    // The hand-on waits for a timer, so nothing may be logged before time passes. Stepping 0.02
    // seconds is twice the delay of a hundredth and lets it fire.
    EXPECT_FALSE(log.contains("requestNotice"));
    eng::test::stepSeconds(0.02f);
    EXPECT_TRUE(log.contains("connect : requestNotice"));
}

// Code 1 is the case that can be retried: the box has a Cancel button and its text names neither
// the file nor the code.
TEST_F(ConnectLayer, ATransferFailureOffersToFetchTheListAgain) {
    connect->onUpdateFailed(1, "r/a.txt");
    const cConnectLayer::sUpdateBox& box = connect->getUpdateBox();
    EXPECT_TRUE(box.shown);
    EXPECT_TRUE(box.withCancel);
    EXPECT_EQ(box.text, VUMPString::Get(151));
    // Comparing with the literal as well proves that the text was really loaded. The check against
    // Get(151) alone would also pass if the lookup gave the same fallback both times.
    EXPECT_EQ(box.text, "Could not download the update files. Try again?");

    connect->onUpdateBoxOk();
    EXPECT_FALSE(connect->getUpdateBox().shown);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], std::string(kDownloadBase) + "down_localizing_eng.json");
    EXPECT_EQ(connect->getStatus(), VUMPString::Get(150));

    // The list arrives: the update manager takes over and reports to this layer.
    auto* response = new eng::HttpResponse(requests.back());
    response->setSucceed(true);
    // A list without files leaves nothing to fetch, so the step runs to its end inside the
    // callback. That is why the results can be checked without stepping a frame.
    std::string l = text(list("_localizing_eng", {}));
    response->setResponseData(std::vector<char>(l.begin(), l.end()));
    connect->onDownloadUpdateFileListCompleted(nullptr, response);
    response->release();
    EXPECT_TRUE(g_Config.isResourceDownloadCompleted());
    EXPECT_TRUE(exists("_localizing_eng"));
    EXPECT_FALSE(connect->getUpdateBox().shown);
}

TEST_F(ConnectLayer, AListThatCannotBeUsedOffersTheSameRetry) {
    connect->checkUpdateFileList();
    // The first pass is a failed transfer, the second a successful one whose body "{x" is not
    // JSON. Neither pass presses OK, so both answer the one request made above.
    for (bool ok : {false, true}) {
        auto* response = new eng::HttpResponse(requests.back());
        response->setSucceed(ok);
        response->setResponseData(std::vector<char>{'{', 'x'});
        connect->onDownloadUpdateFileListCompleted(nullptr, response);
        response->release();
        EXPECT_TRUE(connect->getUpdateBox().shown);
        EXPECT_TRUE(connect->getUpdateBox().withCancel);
        EXPECT_EQ(connect->getUpdateBox().text, VUMPString::Get(151));
    }
    connect->onUpdateBoxCancel();
    // The director ends on a following frame, not inside the Cancel call.
    eng::test::stepFrames(1);
    EXPECT_TRUE(eng::Director::getInstance()->hasEnded());
}

TEST_F(ConnectLayer, AnyOtherFailureShowsTheFileAndTheCodeAndEndsTheApp) {
    // The name holds "% d", which printf would read as a conversion. The text must come out
    // unchanged, so the name may not be used as part of a format.
    connect->onUpdateFailed(5, "r/100% done.txt");
    const cConnectLayer::sUpdateBox& box = connect->getUpdateBox();
    EXPECT_TRUE(box.shown);
    EXPECT_FALSE(box.withCancel);
    EXPECT_EQ(box.text, "Could not update the game files.\nfile(r/100% done.txt)\nerrorCode(5)");
    connect->onUpdateBoxCancel();   // a one-button box has no Cancel
    EXPECT_TRUE(connect->getUpdateBox().shown);
    connect->onUpdateBoxOk();
    eng::test::stepFrames(1);
    EXPECT_TRUE(eng::Director::getInstance()->hasEnded());
    // Unlike after a transfer failure, OK does not ask for the list again.
    EXPECT_TRUE(urls.empty());
}

} // namespace
