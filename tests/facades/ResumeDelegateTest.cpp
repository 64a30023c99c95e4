// The session node: the resume answer table, its popups and overlay (tags and z-order), the
// "refresh" exchange, the session-end box, and pausing a round.
#include "tests/facades/FacadesFixture.h"

#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"

#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/node/Layer.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/touch/TouchDispatcher.h"

using facadetest::FacadesTest;

namespace {

class TitleScene : public eng::Scene {
public:
    static TitleScene* create() {
        auto* s = new TitleScene();
        s->init();
        s->autorelease();
        return s;
    }
    const char* getClassName() const override { return "TitleScene"; }
};

// Counts notifications. It starts with one reference that belongs to the test, which has to
// release it.
class Counter : public eng::Ref {
public:
    void onNote(eng::Ref*) { ++count; }
    int count = 0;
};

// Counts its scheduled ticks, so a count of 0 shows that a popup has paused the scene.
class Ticker : public eng::Node {
public:
    static Ticker* create() {
        auto* t = new Ticker();
        t->init();
        t->autorelease();
        return t;
    }
    void tick(float) { ++ticks; }
    int ticks = 0;
};

class ResumeTest : public FacadesTest {
protected:
    void SetUp() override {
        FacadesTest::SetUp();
        m_scene = eng::Scene::create();
        m_scene->setName("lobby");
        eng::Director::getInstance()->runWithScene(m_scene);
        eng::test::stepFrames(1);
        // The session node gets its title screen through this link. The replacement counts its
        // calls, so a test can require exactly one switch, or none.
        cResumeDelegate::links().createTitleScene = [this]() -> eng::Scene* {
            ++m_titles;
            return TitleScene::create();
        };
        m_node = new cResumeDelegate();
    }
    void TearDown() override {
        // The engine is reset first, while the fixture still holds its own reference. The scene
        // may have the node as a child, and letting go of it there must not destroy the node
        // before the release below.
        eng::test::resetEngine();
        m_node->release();
        FacadesTest::TearDown();
    }
    eng::Scene* running() const { return eng::Director::getInstance()->getRunningScene(); }
    // Gives nullptr when no scene is running as well as when the tag is absent.
    eng::Node* child(int tag) const { return running() ? running()->getChildByTag(tag) : nullptr; }
    // getChildByTag returns a single node and so cannot reveal a duplicate; the tests that demand
    // one popup count instead.
    int countTag(int tag) const {
        int n = 0;
        for (eng::Node* c : running()->getChildren())
            if (c->getTag() == tag) ++n;
        return n;
    }
    // A decoded reply as the HTTP client would hand it to a reply method.
    eng::HttpResponse* reply(const std::string& json) {
        eng::HttpRequest* request = new eng::HttpRequest();
        request->setTag("refresh");
        eng::HttpResponse* response = new eng::HttpResponse(request);
        // The response was built with the request and needs it from here on, so the helper gives
        // up its own reference.
        request->release();
        response->setSucceed(true);
        response->setResponseCode(200);
        // Reply methods expect an encrypted body, so the plain JSON is encrypted first, as the
        // server's answer would be.
        const std::string body = cipherOf(json);
        response->setResponseData(std::vector<char>(body.begin(), body.end()));
        response->autorelease();
        return response;
    }
    // Presses a popup's button (by its node name) and lets the exit timeline finish.
    void press(eng::Node* popup, const char* button) {
        // A fatal check returns from this helper only, not from the test that called it, so the
        // test goes on to its own checks after a failed press.
        ASSERT_NE(popup, nullptr);
        eng::Node* b = popup->findByPath(button);
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(b));
        // The button's action and the removal of the popup may wait for the exit timeline, so
        // callers check the result only after this half second.
        eng::test::stepSeconds(0.5f);
    }

    eng::Scene* m_scene = nullptr;
    cResumeDelegate* m_node = nullptr;
    int m_titles = 0;
};

} // namespace

TEST_F(ResumeTest, ConstructionAttachesTheObserverAndExcludesTheNodeFromPopupPauses) {
    EXPECT_TRUE(g_Kakao.IsObserver(m_node));
    EXPECT_TRUE(cPopupLayer::isExcludeScheduler(m_node));
    EXPECT_FALSE(m_node->isResumeRequested());
    cResumeDelegate* other = new cResumeDelegate();
    // A second session node that comes and goes must not take the first one's place in the hub,
    // nor leave an entry behind: the count is still 1.
    other->release();
    EXPECT_TRUE(g_Kakao.IsObserver(m_node));
    EXPECT_EQ(g_Kakao.getObserverCount(), 1u);
}

TEST_F(ResumeTest, WithoutALoginTokenComingBackDoesNothing) {
    m_node->resume();   // no app: hasTocken answers false
    EXPECT_EQ(m_node->getParent(), nullptr);
    EXPECT_FALSE(m_node->isResumeRequested());
}

TEST_F(ResumeTest, ThePlatformIsAskedOnceUntilItAnswers) {
    EXPECT_TRUE(m_node->cmdResumeLine());
    EXPECT_TRUE(m_node->isResumeRequested());
    // A request is already pending, so the second call refuses and returns false. Only an answer
    // from the platform opens the way for another.
    EXPECT_FALSE(m_node->cmdResumeLine());
    g_Kakao.onResume(1, 200, 12289, "");   // any answer clears the request
    EXPECT_FALSE(m_node->isResumeRequested());
    EXPECT_TRUE(m_node->cmdResumeLine());
}

TEST_F(ResumeTest, ResumeAnswerTable) {
    // Each row pairs an answer with its outcome. Type 0 refreshes only with status 0; with 7 it
    // shows the one-button box. For other types the status decides: 8196 to 8198 go to the title,
    // 12289 does nothing, and the remaining ones tried offer a retry.
    struct Row {
        int type, status;
        const char* outcome;   // "refresh", "ok", "okcancel", "title", "nothing"
    } rows[] = {
        {0, 0, "refresh"},  {0, 7, "ok"},         {1, 8196, "title"}, {1, 8197, "title"}, {1, 8198, "title"},
        {1, 12289, "nothing"}, {1, 4107, "okcancel"}, {2, 0, "okcancel"}, {-1, 99, "okcancel"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.type) + "/" + std::to_string(r.status));
        // Each row needs a fresh scene, since a popup or title screen left by the row before would
        // change the outcome. The session node lives through the reset because the fixture holds a
        // reference to it.
        eng::test::resetEngine();
        eng::Scene* scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        eng::test::stepFrames(1);
        m_titles = 0;
        // Without a login the refresh row would send nothing, as resumeGameServer returns early.
        g_Account.setLogin(true);
        m_sent.clear();
        // Every row starts with the overlay up and a request pending, so the checks after the
        // answer show that both are cleared whatever the outcome.
        m_node->addRequesting();
        ASSERT_NE(child(cResumeDelegate::kTagRequesting), nullptr);
        m_node->cmdResumeLine();

        g_Kakao.onResume(r.type, 200, r.status, "");
        EXPECT_FALSE(m_node->isResumeRequested());
        EXPECT_EQ(child(cResumeDelegate::kTagRequesting), nullptr);   // every answer removes it
        const std::string outcome = r.outcome;
        eng::Node* popup = child(cResumeDelegate::kTagResumePopup);
        if (outcome == "ok") {
            cPopupOk* ok = dynamic_cast<cPopupOk*>(popup);
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(ok->getText(), text(376));
            EXPECT_EQ(ok->getZOrder(), cResumeDelegate::kPopupZOrder);
            EXPECT_TRUE(ok->isParentPause());
        } else if (outcome == "okcancel") {
            cPopupOkCancel* box = dynamic_cast<cPopupOkCancel*>(popup);
            ASSERT_NE(box, nullptr);
            // The expected text is built from the same lookup the hub offers. For 4107 it ends in
            // text 386; for status 0 the lookup is empty and only the prefix remains.
            const std::string line = cKakao::getLineErrorString(r.status);
            EXPECT_EQ(box->getText(), "Platform error: " + line);
            EXPECT_EQ(box->getZOrder(), cResumeDelegate::kPopupZOrder);
            EXPECT_TRUE(box->isParentPause());
        } else {
            EXPECT_EQ(popup, nullptr);
        }
        // Long enough for the scene switch and for the refresh, which is sent 0.01 s after the
        // answer.
        eng::test::stepSeconds(0.1f);
        if (outcome == "title") {
            EXPECT_EQ(m_titles, 1);
            EXPECT_STREQ(running()->getClassName(), "TitleScene");
        } else {
            EXPECT_EQ(running(), scene);
        }
        // Only a successful resume asks the game server, 0.01 s later, and the node leaves.
        EXPECT_EQ(m_sent.size(), outcome == "refresh" ? 1u : 0u);
        if (outcome == "refresh") {
            EXPECT_NE(m_sent[0].url.find("refresh"), std::string::npos);
            EXPECT_EQ(m_node->getParent(), nullptr);
        }
    }
}

TEST_F(ResumeTest, AnotherPlatformErrorWhileTheResumePopupIsUpShowsNoSecond) {
    g_Kakao.onResume(1, 200, 4107, "");
    // The second error has another status, but the popup already on screen stays the only one.
    g_Kakao.onResume(1, 200, 4097, "");
    EXPECT_EQ(countTag(cResumeDelegate::kTagResumePopup), 1);
    EXPECT_TRUE(m_node->isPopup());
    // While the popup is up, asking again is left to its button, so neither a new request nor an
    // overlay may start behind it.
    EXPECT_FALSE(m_node->cmdResumeLine());   // the popup holds the retry
    m_node->addRequesting();                 // and the overlay
    EXPECT_EQ(child(cResumeDelegate::kTagRequesting), nullptr);
}

TEST_F(ResumeTest, RetryClosesThePopupFirstThenAsksAgainUnderTheOverlay) {
    g_Kakao.onResume(1, 200, 4107, "");
    press(child(cResumeDelegate::kTagResumePopup), "mOk");
    EXPECT_EQ(child(cResumeDelegate::kTagResumePopup), nullptr);
    // The overlay proves the order: addRequesting does nothing while the resume popup is up, so
    // the popup must be gone before the retry asks for it.
    EXPECT_NE(child(cResumeDelegate::kTagRequesting), nullptr);
    EXPECT_TRUE(m_node->isResumeRequested());
    // Touches must work again after the popup's exit, or the player would be stuck once the
    // overlay goes.
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    EXPECT_EQ(m_titles, 0);
}

TEST_F(ResumeTest, CancelLogsOutAndGoesToTheTitle) {
    g_Kakao.onResume(1, 200, 4107, "");
    press(child(cResumeDelegate::kTagResumePopup), "mCancel");
    EXPECT_EQ(m_titles, 1);
    EXPECT_STREQ(running()->getClassName(), "TitleScene");
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
}

TEST_F(ResumeTest, RefreshReplyUpdatesTheBalancesAndPostsChangecash) {
    Counter* counter = new Counter();
    eng::NotificationCenter::getInstance()->addObserver(counter, callfuncO_selector(Counter::onNote), "changecash",
                                                        nullptr);
    // The starting values differ from those in the reply, so a reply that was ignored would show.
    g_Account.setCoin(5);
    g_Account.setMilk(6);
    // The reply's "cash" goes into the milk balance: 7 replaces 6, while "coin" replaces 5 with
    // 120.
    m_node->onResumeGameServer(m_node, reply(R"({"result":0,"detail":{"coin":120,"cash":7}})"));
    EXPECT_EQ(g_Account.getCoin(), 120u);
    EXPECT_EQ(g_Account.getMilk(), 7u);
    EXPECT_EQ(counter->count, 1);
    // Fields missing from the reply leave the balances as they are instead of setting them to 0,
    // yet the notification is still posted.
    m_node->onResumeGameServer(m_node, reply(R"({"result":0,"detail":{}})"));
    EXPECT_EQ(g_Account.getCoin(), 120u);
    EXPECT_EQ(counter->count, 2);
    m_node->onResumeGameServer(m_node, reply(R"({"result":500,"errormessage":"no"})"));
    // A null response must be survived like any other failure: nothing is posted and no popup is
    // added.
    m_node->onResumeGameServer(m_node, nullptr);
    EXPECT_EQ(counter->count, 2);   // other failures are silent
    EXPECT_TRUE(running()->getChildren().empty());
    // The counter is taken off the centre before it is released, so no later notification can
    // reach a destroyed object.
    eng::NotificationCenter::getInstance()->removeAllObserversOfAllTargets();
    counter->release();
}

TEST_F(ResumeTest, RefreshIsNotSentWhenNotLoggedInOrWhenTheSceneChangedMeanwhile) {
    m_node->resumeGameServer();
    // Not logged in, the node does not even join the scene. Logged in, it becomes a child of the
    // running scene so that its schedule can run.
    EXPECT_EQ(m_node->getParent(), nullptr);
    g_Account.setLogin(true);
    m_node->resumeGameServer();
    EXPECT_EQ(m_node->getParent(), m_scene);
    // The scene went away with the node before its schedule ran.
    m_node->retain();
    // Removing without cleanup leaves the node's schedule in place, so the callback could still
    // come after the node has lost its scene.
    m_node->removeFromParentAndCleanup(false);
    m_node->autorelease();
    // Calls the scheduled step directly on a node without a parent. It must notice this and send
    // nothing, and so must anything left in the schedule during the next 0.1 s.
    m_node->resumeGameServer(0.0f);
    eng::test::stepSeconds(0.1f);
    EXPECT_TRUE(m_sent.empty());
}

TEST_F(ResumeTest, TwoExpiredRepliesShowOneSessionEndBoxWhoseButtonGoesToTheTitle) {
    eng::Layer* locker = eng::Layer::create();
    m_scene->addChild(locker);
    // Another layer holds the touch lock. The session-end box must lift it, because otherwise its
    // only button could not be pressed.
    eng::Director::getInstance()->getTouchDispatcher()->setTouchLock(locker, {});
    m_node->onResumeGameServer(m_node, reply(R"({"result":99,"errormessage":"expired"})"));
    // Several requests can be under way when a session ends, so a second expired reply must find
    // the box already there and add nothing.
    m_node->onResumeGameServer(m_node, reply(R"({"result":99,"errormessage":"expired"})"));
    EXPECT_EQ(countTag(cResumeDelegate::kTagSessionEndPopup), 1);
    EXPECT_FALSE(eng::Director::getInstance()->getTouchDispatcher()->isTouchLocked());
    cPopupOk* box = dynamic_cast<cPopupOk*>(child(cResumeDelegate::kTagSessionEndPopup));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), text(83));
    EXPECT_EQ(box->getZOrder(), cResumeDelegate::kPopupZOrder);
    // The cause differs but the box has the same tag, so the first one stays and no second is
    // stacked on top.
    m_node->onSessionExpiredByAnotherDevice();   // still one box
    EXPECT_EQ(countTag(cResumeDelegate::kTagSessionEndPopup), 1);
    press(box, "mOk");
    EXPECT_EQ(m_titles, 1);
    EXPECT_STREQ(running()->getClassName(), "TitleScene");
}

TEST_F(ResumeTest, AnotherDeviceUsesItsOwnTextAndTheTitleSceneGetsNoBox) {
    // Result 98 shows text 602, where 99 shows text 83. Both use the same tag and the same kind of
    // box.
    m_node->onResumeGameServer(m_node, reply(R"({"result":98,"errormessage":"elsewhere"})"));
    cPopupOk* box = dynamic_cast<cPopupOk*>(child(cResumeDelegate::kTagSessionEndPopup));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), text(602));
    // The first box is closed so that the final check speaks only for the two calls made while the
    // title is showing.
    box->closePopup();
    cResumeDelegate::links().isTitleShowing = [] { return true; };
    m_node->onSessionExpired();
    m_node->onSessionExpiredByAnotherDevice();
    EXPECT_EQ(child(cResumeDelegate::kTagSessionEndPopup), nullptr);
}

TEST_F(ResumeTest, TheSessionEndBoxPausesTheSceneButNotTheSessionNode) {
    Ticker* busy = Ticker::create();
    m_scene->addChild(busy);
    busy->schedule(schedule_selector(Ticker::tick));
    g_Account.setLogin(true);
    // The order matters: the refresh is scheduled before the box pauses the scene. The node is a
    // child of that scene, so only its exclusion from popup pauses lets the schedule run.
    m_node->resumeGameServer();   // the node is attached with a pending schedule
    m_node->onSessionExpired();
    eng::test::stepSeconds(0.1f);
    EXPECT_EQ(busy->ticks, 0);
    EXPECT_EQ(m_sent.size(), 1u);   // the node's own schedule still ran
}

TEST_F(ResumeTest, WaitingOverlayTagsAndRemoval) {
    EXPECT_FALSE(m_node->isPopup());
    m_node->addRequesting();
    // removeRequesting takes away a single overlay, so the second call must add none; otherwise
    // the player would stay locked out.
    m_node->addRequesting();   // one at a time: a second would outlive removeRequesting
    EXPECT_EQ(countTag(cResumeDelegate::kTagRequesting), 1);
    eng::Node* overlay = child(cResumeDelegate::kTagRequesting);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getZOrder(), cResumeDelegate::kPopupZOrder);
    EXPECT_TRUE(m_node->isPopup());
    // This notification clears the overlays that belong to server requests. The session node's
    // overlay waits for a platform answer and has to stay.
    eng::NotificationCenter::getInstance()->postNotification("requesting");   // not a reply overlay
    EXPECT_NE(child(cResumeDelegate::kTagRequesting), nullptr);
    m_node->removeRequesting();
    EXPECT_EQ(child(cResumeDelegate::kTagRequesting), nullptr);
    EXPECT_FALSE(m_node->isPopup());
    m_node->removeRequesting();   // nothing there: no effect
}

TEST_F(ResumeTest, GoingToTheBackgroundPausesARunningRoundUnlessAPopupIsUp) {
    int pauses = 0;
    bool pausable = false;
    // The link reads the variable by reference, so the test can switch the round's state later
    // without setting the link again.
    cResumeDelegate::links().isRoundPausable = [&pausable] { return pausable; };
    cResumeDelegate::links().pauseRound = [&pauses] { ++pauses; };
    m_node->pause();
    EXPECT_EQ(pauses, 0);   // no round being played (or its pause menu is open)
    pausable = true;
    m_node->pause();
    EXPECT_EQ(pauses, 1);
    m_node->addRequesting();
    m_node->pause();
    // The round is still pausable, but the waiting overlay counts as a popup, so the count stays
    // at 1. The resume popup below blocks the pause in the same way.
    EXPECT_EQ(pauses, 1);
    m_node->removeRequesting();
    g_Kakao.onResume(1, 200, 4107, "");
    m_node->pause();
    EXPECT_EQ(pauses, 1);
}
