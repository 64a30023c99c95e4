// The observer hub: attach and detach rules, delivery order, the message popup's answer, and
// delivery that stays correct when observers attach or detach inside their callbacks.
#include "tests/facades/FacadesFixture.h"

#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/touch/TouchDispatcher.h"

#include <functional>
#include <memory>

using facadetest::FacadesTest;

namespace {

// Records every delivered callback as "name:kind:type" in a shared log.
class Recorder final : public cKakaoObserver {
public:
    // The log is borrowed, not owned. Each test declares its log before its recorders, so the log
    // is destroyed after them and the pointer stays valid for every callback.
    Recorder(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
    void onLogin(const sKakaoArg& a) override { hit("login", a); }
    void onLocalUser(const sKakaoArg& a) override { hit("localuser", a); }
    void onFriends(const sKakaoArg& a) override { hit("friends", a); }
    void onLogout(const sKakaoArg& a) override { hit("logout", a); }
    void onUnregister(const sKakaoArg& a) override { hit("unregister", a); }
    void onMessage(const sKakaoArg& a) override { hit("message", a); }
    void onTimeline(const sKakaoArg& a) override { hit("timeline", a); }
    void onResume(const sKakaoArg& a) override { hit("resume", a); }
    // Optional hook that lets a test act from inside a callback: change the observer list, send
    // another answer or copy the record. It is empty by default, and then a recorder only logs.
    std::function<void(const sKakaoArg&)> during;

private:
    // The entry is written before the hook runs. Whatever the hook triggers therefore shows up in
    // the log after the callback that caused it, which is what the nested test relies on to check
    // order.
    void hit(const char* kind, const sKakaoArg& a) {
        m_log->push_back(m_name + ":" + kind + ":" + std::to_string(a.type));
        if (during) during(a);
    }
    std::string m_name;
    std::vector<std::string>* m_log;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(FacadesTest, AttachTwiceKeepsOneEntryAndDetachRemovesIt) {
    Log log;
    Recorder a("A", &log), b("B", &log);
    // Attaching A, B, A must leave the list as A, B. Had the second attach of A added an entry,
    // the count would be 3 and A would log twice; had it moved A, B would log first.
    g_Kakao.attachObserver(&a);
    g_Kakao.attachObserver(&b);
    g_Kakao.attachObserver(&a);   // keeps its first place
    EXPECT_EQ(g_Kakao.getObserverCount(), 2u);
    g_Kakao.onLogin(0, 200, 0, "");
    EXPECT_EQ(log, (Log{"A:login:0", "B:login:0"}));

    g_Kakao.dettachObserver(&a);
    EXPECT_FALSE(g_Kakao.IsObserver(&a));
    Recorder never("N", &log);
    g_Kakao.dettachObserver(&never);   // never attached: nothing changes
    EXPECT_EQ(g_Kakao.getObserverCount(), 1u);
    log.clear();
    // A is gone and the unknown recorder never got in, so one logout gives one entry, from B.
    g_Kakao.onLogout(1, 500, 7, "");
    EXPECT_EQ(log, (Log{"B:logout:1"}));
}

TEST_F(FacadesTest, EveryAnswerReachesItsCallbackInAttachOrderWithTheSameRecord) {
    Log log;
    Recorder a("A", &log), b("B", &log);
    g_Kakao.attachObserver(&a);
    g_Kakao.attachObserver(&b);
    sKakaoArg seen;
    // The record arrives by reference, so it is copied to be examined after the callback has
    // returned. B is the second of the two, so its copy also shows that the record is unchanged
    // after A has seen it.
    b.during = [&seen](const sKakaoArg& arg) { seen = arg; };
    // The type is 1, a failure, and the text is not JSON. Delivery must not depend on parsing, so
    // both observers still get the call.
    g_Kakao.onFriends(1, 404, 4103, "not parsed");
    g_Kakao.onUnregister(0, 200, 0, "");
    g_Kakao.onMessage(0, 200, 0, "");
    g_Kakao.onTimeline(2, 200, 0, "");
    g_Kakao.onResume(0, 200, 12289, "");
    g_Kakao.onLocalUser(3, 0, 0, "");
    EXPECT_EQ(log, (Log{"A:friends:1", "B:friends:1", "A:unregister:0", "B:unregister:0", "A:message:0",
                        "B:message:0", "A:timeline:2", "B:timeline:2", "A:resume:0", "B:resume:0",
                        "A:localuser:3", "B:localuser:3"}));
    EXPECT_EQ(seen.type, 3);
    // The four values all differ, so a hub that mixed up the HTTP status and the platform status,
    // or dropped the text, would fail one of the checks below.
    g_Kakao.onResume(5, 201, 8196, "{\"x\":1}");
    EXPECT_EQ(seen.type, 5);
    EXPECT_EQ(seen.httpStatus, 201);
    EXPECT_EQ(seen.kakaoStatus, 8196);
    EXPECT_EQ(seen.json, "{\"x\":1}");
}

TEST_F(FacadesTest, MessagePopupAnswerGoesToTheLastAttachedObserverOnly) {
    Log log;
    g_Kakao.onMessageCurPopup(0, 200, 0, "");   // nobody attached: nothing happens
    Recorder a("A", &log), b("B", &log);
    g_Kakao.attachObserver(&a);
    g_Kakao.attachObserver(&b);
    // The popup's answer has no callback of its own: it arrives through onMessage, so the log
    // shows the kind "message". Unlike onMessage on the hub, which reaches A and B, it goes to B
    // alone.
    g_Kakao.onMessageCurPopup(0, 200, 0, "");
    EXPECT_EQ(log, (Log{"B:message:0"}));
    g_Kakao.attachObserver(&a);   // already attached: B stays the last one
    log.clear();
    g_Kakao.onMessageCurPopup(1, 200, 0, "");
    EXPECT_EQ(log, (Log{"B:message:1"}));
}

// Changes made from inside a callback: nobody is called twice, nobody after detaching, and
// observers attached during the walk wait for the next answer.
TEST_F(FacadesTest, DeliveryStaysCorrectWhenObserversChangeTheListInsideCallbacks) {
    Log log;
    Recorder a("A", &log), b("B", &log), c("C", &log), d("D", &log);
    g_Kakao.attachObserver(&a);
    g_Kakao.attachObserver(&b);
    g_Kakao.attachObserver(&c);
    // A detaches itself and C; B attaches D and attaches itself again (a no-op).
    a.during = [&](const sKakaoArg&) {
        // A removes itself while the hub is calling it. The walk must still reach B, which a plain
        // index walk over a shrinking list would skip, and must not reach C, which was detached
        // before its turn.
        g_Kakao.dettachObserver(&a);
        g_Kakao.dettachObserver(&c);
    };
    b.during = [&](const sKakaoArg&) {
        // D joins while the walk is under way, so it gets nothing from this answer. The second
        // attach of B must not queue another call to B.
        g_Kakao.attachObserver(&d);
        g_Kakao.attachObserver(&b);
    };
    g_Kakao.onFriends(1, 0, 0, "");
    EXPECT_EQ(log, (Log{"A:friends:1", "B:friends:1"}));

    log.clear();
    // The first answer left the list as B, D. B's hook runs again here, but both of its attaches
    // now find their observer present, so the order holds and each logs once.
    g_Kakao.onFriends(1, 0, 0, "");
    EXPECT_EQ(log, (Log{"B:friends:1", "D:friends:1"}));
}

TEST_F(FacadesTest, AnObserverDetachedAndAttachedAgainDuringAWalkWaitsForTheNextAnswer) {
    Log log;
    Recorder a("A", &log), b("B", &log);
    g_Kakao.attachObserver(&a);
    g_Kakao.attachObserver(&b);
    a.during = [&](const sKakaoArg&) {
        // B has not had its turn yet when A detaches it and attaches it again. Checking only
        // whether B is in the list at its turn would wrongly call it, so the hub has to tell the
        // new attachment from the old one.
        g_Kakao.dettachObserver(&b);
        g_Kakao.attachObserver(&b);   // a new attachment, made during the walk
        a.during = nullptr;
    };
    g_Kakao.onLogin(0, 200, 0, "");
    EXPECT_EQ(log, (Log{"A:login:0"}));
    log.clear();
    g_Kakao.onLogin(0, 200, 0, "");
    EXPECT_EQ(log, (Log{"A:login:0", "B:login:0"}));
}

TEST_F(FacadesTest, AnObserverDestroyedByAnEarlierCallbackIsNotCalled) {
    Log log;
    Recorder a("A", &log);
    // The victim lives on the heap so that it can be destroyed in the middle of the walk, while
    // the hub still has it ahead as the next observer to call.
    auto victim = std::make_unique<Recorder>("V", &log);
    g_Kakao.attachObserver(&a);
    g_Kakao.attachObserver(victim.get());
    a.during = [&](const sKakaoArg&) {
        // An observer detaches in its destructor, as screens do.
        g_Kakao.dettachObserver(victim.get());
        // The detach comes first, because afterwards the hub would hold a pointer to a destroyed
        // object. Recorder has no destructor that detaches, so the hook does both steps by hand.
        victim.reset();
    };
    g_Kakao.onTimeline(0, 200, 0, "");
    EXPECT_EQ(log, (Log{"A:timeline:0"}));
}

TEST_F(FacadesTest, NestedAnswersInsideACallbackAreDeliveredWhole) {
    Log log;
    Recorder a("A", &log), b("B", &log);
    g_Kakao.attachObserver(&a);
    g_Kakao.attachObserver(&b);
    a.during = [&](const sKakaoArg& arg) {
        // The check on the type ends the recursion: the nested logout carries type 9, so A's hook
        // does nothing on the second entry. Without it each logout would send another one.
        if (arg.type == 0) g_Kakao.onLogout(9, 0, 0, "");
    };
    g_Kakao.onLogin(0, 200, 0, "");
    // The inner logout reaches A and B completely before the outer login goes on to B. B therefore
    // sees logout before login, although login was sent first.
    EXPECT_EQ(log, (Log{"A:login:0", "A:logout:9", "B:logout:9", "B:login:0"}));
}

TEST_F(FacadesTest, ParsingHappensOnlyOnSuccessAndFailedParsesKeepTheRecords) {
    // Both "user_id" and "id" are given with different values, to pin down that "user_id" wins.
    g_Kakao.onLocalUser(0, 200, 0, "{\"user_id\":\"me\",\"id\":\"other\",\"nickname\":\"Me\"}");
    EXPECT_EQ(g_Kakao.getLocalUser().userId, "me");
    // The text is valid JSON and would change the id to "changed", so an unchanged id proves that
    // a type other than 0 is not parsed at all.
    g_Kakao.onLocalUser(1, 500, 0, "{\"user_id\":\"changed\"}");
    EXPECT_EQ(g_Kakao.getLocalUser().userId, "me");
    // Here the type is 0, so parsing is tried and fails. The old record must survive whole, which
    // is why the nickname is checked as well as the id.
    g_Kakao.onLocalUser(0, 200, 0, "{not json");
    EXPECT_EQ(g_Kakao.getLocalUser().userId, "me");
    EXPECT_EQ(g_Kakao.getLocalUser().nickname, "Me");

    const char* friends = "{\"friends_info\":[{\"user_id\":\"p1\"}],\"app_friends_info\":[{\"user_id\":\"a1\"}]}";
    g_Kakao.onFriends(0, 200, 0, friends);
    ASSERT_EQ(g_Kakao.getAppFriendSize(), 1);
    // Both lists are empty in this text. If it were parsed in spite of type 1, the two sizes would
    // drop from 1 to 0.
    g_Kakao.onFriends(1, 500, 0, "{\"friends_info\":[],\"app_friends_info\":[]}");
    EXPECT_EQ(g_Kakao.getAppFriendSize(), 1);
    EXPECT_EQ(g_Kakao.getFriends().size(), 1u);
    g_Kakao.onFriends(0, 200, 0, "[1, 2]");   // JSON, but not an answer object
    EXPECT_EQ(g_Kakao.getAppFriendSize(), 1);
}

TEST_F(FacadesTest, LineErrorStringsFollowTheCodeTable) {
    struct Row {
        // Unsigned because codes such as 0x8100A000 do not fit a positive int. The cast in the
        // loop passes the same bits on as a negative int, so the lookup must also match codes that
        // arrive negative.
        uint32_t code;
        int text;   // -1: empty
    } rows[] = {
        {0x1001, 385}, {0x1005, 385}, {0x1007, 385}, {0x100C, 385}, {0xF000, 385}, {0xF001, 385},
        {0x8100A000, 385}, {0x8100D000, 385}, {0x100B, 386}, {0x81000002, 387}, {0x81000005, 388},
        {0x81000006, 389}, {0x1006, -1}, {0x1008, -1}, {0x100A, -1}, {0, -1}, {0x8100D001, -1},
    };
    for (const Row& r : rows) {
        const std::string expected = r.text < 0 ? std::string() : text(r.text);
        EXPECT_EQ(cKakao::getLineErrorString(static_cast<int>(r.code)), expected) << std::hex << r.code;
    }
    // 4107 is 0x100B in decimal, so it must give the same text 386 as that row of the table.
    EXPECT_EQ(cKakao::getLineErrorString(4107), text(386));
    // A text of the caller's own takes precedence: 0x1001 has the table text 385, yet "own text"
    // comes back.
    EXPECT_EQ(cKakao::getMsgSendErrorString(0x1001, "own text"), "own text");
}

TEST_F(FacadesTest, JavaCallsWithoutTheAppShowTheAssertBoxAndAnswerNothing) {
    // Starts with a value so that an empty string afterwards proves the failed call cleared it,
    // and did not merely leave it alone.
    std::string url = "stale";
    EXPECT_FALSE(g_Kakao.getGameServerUrl(url));
    EXPECT_TRUE(url.empty());
    EXPECT_FALSE(g_Kakao.hasTocken());
    g_Kakao.login();
    EXPECT_FALSE(eng::messageBoxHistory().empty());
    EXPECT_EQ(eng::messageBoxHistory().back().title, "Assert error");
}

namespace {
class BackKeyLayer : public eng::Layer {
public:
    // The new reference is handed to autorelease, so callers must not release the layer
    // themselves; the scene it is added to keeps it.
    static BackKeyLayer* create() {
        auto* l = new BackKeyLayer();
        l->init();
        l->autorelease();
        return l;
    }
    void keyBackClicked() override { ++backs; }
    int backs = 0;
};
} // namespace

TEST_F(FacadesTest, WebviewPopupActsAsTheBackKeyAndExitGameEndsTheDirector) {
    eng::Scene* scene = eng::Scene::create();
    BackKeyLayer* layer = BackKeyLayer::create();
    // Key events are switched on and the scene runs for a frame before the popup call, so there is
    // a live layer for the back key to reach.
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    eng::Director::getInstance()->runWithScene(scene);
    eng::test::stepFrames(1);
    g_Kakao.onWebviewPopup();
    EXPECT_EQ(layer->backs, 1);

    g_Kakao.exitGame();
    // The end of the director is checked after one more frame, so exitGame need not finish the
    // shutdown inside its own call.
    eng::test::stepFrames(1);
    EXPECT_TRUE(eng::Director::getInstance()->hasEnded());
}
