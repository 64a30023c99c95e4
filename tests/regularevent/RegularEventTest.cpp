// The regular special event in the lobby: the script read at load, the page walk and its
// chance over seeded runs, the round-end check over play counts, the object view's find (one
// request, a failure re-arms it), the follow-up of a queued view, the event's mission list with
// its claim and its guards, the all-clear animations and the detail popup.
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cRegularSpecialDetailPopupLayer.h"
#include "Classes/popup/cRegularSpecialEventLayer.h"
#include "Classes/popup/cRegularSpecialGuidePopupLayer.h"
#include "Classes/popup/cRegularSpecialMissionPopupLayer.h"
#include "Classes/popup/cRequestingLayer.h"
#include "tests/dailyevents/DailyEventsFixture.h"

#include "engine/label/LabelTTF.h"
#include "engine/platform/Random.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"

#include <map>

namespace {

using Event = cRegularSpecialEventLayer;

// Kind names are compared in this formatted form. The kind at index 0 is named by mission string
// 20 and the one at index 2 by string 22.
std::string missionText(int n) { return cTextFormat::formatText(VUMPString::GetMissionString(n)); }

// A server state: per kind (current, target, reward possible).
Json::Value stateOf(std::initializer_list<std::tuple<int, int, bool>> kinds, bool allClear = false) {
    // Kinds are written as "object0", "object1" and so on, in list order. A kind left off the end
    // of the list has no entry at all, which the page walk test uses for its absent kind. A
    // remainTime of 0 means the kind is not resting; tests that need a rest overwrite it.
    Json::Value v(Json::objectValue);
    v["isAllClear"] = allClear;
    int i = 0;
    for (const auto& k : kinds) {
        Json::Value& o = v["object" + std::to_string(i++)];
        o["currentCount"] = std::get<0>(k);
        o["maxCount"] = std::get<1>(k);
        o["remainTime"] = 0;
        o["rewardPossible"] = std::get<2>(k);
    }
    // These amounts come back in the expected texts of later tests: 100 in mission string 11 for
    // today's reward, 2 in string 12 for the next one.
    v["todayReward"]["amount"] = 100;
    v["todayReward"]["type"] = "coin";
    v["nextReward"]["amount"] = 2;
    v["nextReward"]["type"] = "cash";
    return v;
}

// Each test begins with the script from the repository in place. A test then either swaps in its
// own script and stays outside the lobby (withScript), or enters the lobby with the repository's
// script (start).
class RegularEvent : public dailytest::DailyEvents {
protected:
    void SetUp() override {
        DailyEvents::SetUp();
        useScript(archiveScript());
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("lb_tps/lb_main_01.plist");
    }
    static std::string archiveScript() { return dailytest::repoFile("data/gamedata/common/s_regularEvent.json"); }
    // The game data with this event script.
    void useScript(const std::string& script) {
        // The archive is rebuilt whole for each script, so the strings and mission texts the
        // expectations read are there whichever event script is tested.
        std::string bytes = lobbytest::makeZip({{"gamedata/string.csv", dailytest::repoFile("data/gamedata/en/string.csv")},
                                                {"gamedata/s_mission.txt", dailytest::repoFile("data/gamedata/en/s_mission.txt")},
                                                {"gamedata/s_caresystem.json", "{}"},
                                                {"gamedata/s_regularEvent.json", script}});
        cGameDataFile* file = cGameDataFile::sharedGameDataFile();
        // The bytes are XORed in place before they are handed over, so the order matters:
        // openZipFromMemory is given the scrambled form, not the plain zip.
        cGameDataFile::xorData(reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size(), 0, lobbytest::kWord);
        // A failed ASSERT returns from this helper alone. The test is marked as failed, but the
        // caller carries on with its login.
        ASSERT_TRUE(file->openZipFromMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
        VUMPString::ResetForTest();
    }
    // Logged in with the event in this state and this script, outside the lobby.
    Event* withScript(const std::string& script, const Json::Value& state) {
        // The script has to be in the archive before the login, because the event is taken from
        // the account straight afterwards.
        useScript(script);
        login([&](Json::Value& d) { d["regularEvent"] = state; });
        return g_Account.getRegularEvent();
    }
    // Logged in with the event in this state, in the lobby with its entry popups gone.
    Event* start(const Json::Value& state) {
        login([&](Json::Value& d) { d["regularEvent"] = state; });
        // The entry queue would show the list once per run; these tests open what they need.
        g_Account.getRegularMissionPopup();
        enter();
        eng::test::stepSeconds(0.5f);
        // The home panel's view and what followed it, when they showed, were taken away without
        // the player's find and OK.
        Event* event = g_Account.getRegularEvent();
        if (event) {
            // A view still counted as open makes the next page call return null, so both flags are
            // set to closed before a test asks for a view of its own.
            event->setIsSutffPopupClosed();
            event->setIsListPopupClosed();
        }
        return event;
    }
    // Tells whether touches are being handed out. The tests use it to check that a waiting request
    // or a closing popup locks input, and that the lock is lifted afterwards.
    static bool dispatching() { return eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents(); }
    // A missing root or tag counts as hidden, so a false result does not tell a hidden node from
    // one that is not there.
    static bool visible(eng::Node* root, int tag) {
        eng::Node* n = root ? root->findDescendantByTag(tag) : nullptr;
        return n && n->isVisible();
    }
    // The marker for a missing label makes a failed comparison readable, and keeps it apart from a
    // label that is there but empty.
    static std::string text(eng::Node* root, int tag) {
        auto* label = root ? dynamic_cast<eng::LabelTTF*>(root->findDescendantByTag(tag)) : nullptr;
        return label ? label->getString() : "<none>";
    }
    // The event goes straight to the button's targets and not through the touch dispatcher. A
    // press therefore still arrives while touches are locked, which lets a test check the popup's
    // own guard against a second tap. The root must not be null.
    static void press(eng::Node* root, int tag) {
        auto* button = dynamic_cast<eng::ControlButton*>(root->findDescendantByTag(tag));
        ASSERT_NE(button, nullptr) << tag;
        button->sendActionsForControlEvents(eng::kControlEventTouchUpInside);
    }
    // Looks at direct children and keeps their order, so the result tells which layer a box was
    // put on as well as what it says.
    static std::vector<std::string> boxes(eng::Node* parent) {
        std::vector<std::string> out;
        for (eng::Node* child : parent->getChildren())
            if (auto* box = dynamic_cast<cPopupOk*>(child)) out.push_back(box->getText());
        return out;
    }
    // The kind is the index counted from 0, as in the request. The all-clear flag stands beside
    // the "regularEvent" object in the reply, not inside it, while in the login state it is part
    // of that object.
    Json::Value findReply(int kind, int current, int target, bool possible, bool allClear = false) {
        Json::Value d(Json::objectValue);
        Json::Value& e = d["regularEvent"];
        e["objectNum"] = kind;
        e["currentCount"] = current;
        e["maxCount"] = target;
        e["now"] = static_cast<Json::UInt>(eng::Clock::now());
        e["remainTime"] = 0;
        e["rewardPossible"] = possible;
        d["isAllClear"] = allClear;
        return d;
    }
    // The home panel's object, attached by the controller, entered and tapped once.
    cRegularSpecialGuidePopupLayer* tapLobbyObject(Event* event) {
        // With the second argument false the controller attaches the view itself and returns null,
        // so the view has to be fetched from the event afterwards.
        event->getStuffsViewPopup("Lobby", false);
        cRegularSpecialGuidePopupLayer* view = event->getStuffPopup();
        if (!view) return nullptr;
        eng::test::stepSeconds(0.5f);
        // The object button's tag is the kind index, so this press expects the first kind to be
        // the one on offer.
        press(view, 0);
        return view;
    }
    // The event's mission list attached to the main menu, its opening played.
    cRegularSpecialMissionPopupLayer* openList(Event* event) {
        // The list is handed over without a parent and the caller attaches it. The 0.6 seconds
        // stepped below take it past its opening, before which its OK does nothing.
        cRegularSpecialMissionPopupLayer* list = event->getMissionListPopup();
        if (!list) return nullptr;
        g_MainmenuLayer->addChild(list, 2);
        eng::test::stepSeconds(0.6f);
        return list;
    }
};

// --- the script ---

TEST_F(RegularEvent, TheScriptIsReadToTheFirstEmptyKindAtMostFiveAndNeedsACountedThirdKind) {
    struct Case {
        const char* script;
        size_t kinds;
        bool roundKind;
    };
    // In the first row the empty second entry ends the reading, so the valid count of the third is
    // not reached and one kind remains. A count of 0 still makes a kind, giving three, but not one
    // for round ends. Of seven entries five are kept. In the last row a count and a list of the
    // wrong JSON type do not stop their kind from being taken.
    const Case cases[] = {
        {R"({"eventStuff1": {"probability": 30, "list": ["Lobby"]}, "eventStuff2": {}, "eventStuff3": {"count": 2}})", 1, false},
        {R"({"eventStuff1": {"count": 1}, "eventStuff2": {"count": 1}})", 2, false},
        {R"({"eventStuff1": {"count": 1}, "eventStuff2": {"count": 1}, "eventStuff3": {"count": 0}})", 3, false},
        {R"({"eventStuff1": {"x": 1}, "eventStuff2": {"x": 1}, "eventStuff3": {"count": 4}, "eventStuff4": {"x": 1},
             "eventStuff5": {"x": 1}, "eventStuff6": {"x": 1}, "eventStuff7": {"x": 1}})", 5, true},
        {"not json", 0, false},
        {R"({"eventStuff1": {"count": "5", "list": "Lobby"}, "eventStuff2": {"x": 1}, "eventStuff3": {"count": 3}})", 3, true},
    };
    for (const Case& c : cases) {
        Event event;
        Json::Value script;
        // The parse result is not looked at. For the "not json" row the point is that loadScript
        // makes no kinds out of whatever the failed parse left.
        eng::parseJson(c.script, script);
        event.loadScript(script);
        EXPECT_EQ(event.getStuffs().size(), c.kinds) << c.script;
        EXPECT_EQ(event.hasRoundKind(), c.roundKind) << c.script;
        // Without a usable third kind no round shows an object.
        if (!c.roundKind) {
            EXPECT_EQ(event.getStuffsViewPopup(3), nullptr) << c.script;
        }
    }
    Event event;
    // Unlike the rows above, this reads the script from the archive installed in SetUp, so it
    // checks the shipped data: four kinds, the third with a usable count.
    event.getScript();
    EXPECT_EQ(event.getCCBInfo().touchCCBI, "event_ccb/event_regular_touch.ccbi");
    EXPECT_EQ(event.getStuffs().size(), 4u);
    EXPECT_TRUE(event.hasRoundKind());
}

// --- the page walk ---

TEST_F(RegularEvent, ThePageChanceIsInWholeTensOverSeededRuns) {
    // probability -> (least, most) of 1000 checks that offer the kind
    const std::pair<int, std::pair<int, int>> cases[] = {{9, {0, 0}}, {0, {0, 0}}, {100, {1000, 1000}},
                                                         {150, {1000, 1000}}, {45, {330, 470}}, {10, {60, 140}}};
    // A probability is cut to whole tens: 9 becomes 0 and is not offered, 45 becomes 40, so about
    // 400 of 1000 checks should offer the kind and the band 330 to 470 is centred there. For 10
    // the centre is 100. Both bands reach more than four standard deviations to each side, and
    // values over 100 act like 100.
    for (const auto& c : cases) {
        Event* event = withScript(R"({"eventStuff1": {"probability": )" + std::to_string(c.first) + R"(, "list": ["Lobby"]}})",
                                  stateOf({{0, 5, false}}));
        ASSERT_NE(event, nullptr);
        for (long seed : {1L, 7L, 42L}) {
            // Seeding before each run makes the counts repeatable, and several seeds keep the
            // bounds from resting on one lucky sequence.
            eng::Random::srand48(seed);
            int shown = 0;
            for (int i = 0; i < 1000; ++i) {
                // With true the view is returned and not attached, so an earlier offer does not
                // block the next check and a thousand can run in a row.
                event->getStuffsViewPopup("Lobby", true);
                // The current kind is counted from 1, with 0 for nothing offered, while state
                // keys, button tags and requests count from 0. It must go back to 0 after a failed
                // check, or this count would be too high.
                if (event->getCurrentStuff() == 1) ++shown;
            }
            EXPECT_GE(shown, c.second.first) << c.first << " seed " << seed;
            EXPECT_LE(shown, c.second.second) << c.first << " seed " << seed;
        }
    }
}

TEST_F(RegularEvent, TheFirstEligibleKindListingThePageEndsTheWalk) {
    // The first kind is eligible but cannot pass its chance, which tells "the walk ends here" from
    // "the walk goes on to the next". The third lists "lobby" in lower case, so it must not answer
    // to "Lobby".
    const std::string script = R"({"eventStuff1": {"probability": 0, "list": ["Lobby", "mission"]},
        "eventStuff2": {"probability": 100, "list": ["Lobby", "setting"]},
        "eventStuff3": {"probability": 100, "count": 2, "list": ["lobby"]}})";
    const int64_t hour = 3600;
    struct Case {
        const char* what;
        Json::Value state;
        const char* page;
        int offered;
    };
    Json::Value later = stateOf({{0, 5, false}, {0, 5, false}, {0, 5, false}});
    // Despite its name, remainTime holds the moment the rest ends and not a length of time, so the
    // hour is added to the current clock.
    later["object0"]["remainTime"] = static_cast<Json::UInt>(eng::Clock::now() + hour);
    // What ends the walk is a kind that lists the page, is not complete and is not resting, even
    // if its chance then fails. On "setting" the first kind is passed over because it does not
    // list the page, so its chance of 0 does not matter and kind 2 is offered.
    const Case cases[] = {
        {"the first kind fails its chance: nothing, though the second would pass", stateOf({{0, 5, false}, {0, 5, false}, {0, 5, false}}), "Lobby", 0},
        {"the first kind is complete: the second", stateOf({{5, 5, false}, {0, 5, false}, {0, 5, false}}), "Lobby", 2},
        {"the first kind rests until later: the second", later, "Lobby", 2},
        {"only the second lists the page", stateOf({{0, 5, false}, {0, 5, false}, {0, 5, false}}), "setting", 2},
        {"page names are exact", stateOf({{5, 5, false}, {5, 5, false}, {0, 5, false}}), "Lobby", 0},
        {"all clear: nothing anywhere", stateOf({{5, 5, false}, {0, 5, false}, {0, 5, false}}, true), "setting", 0},
        {"an absent kind counts as reached", stateOf({{5, 5, false}}), "setting", 0},
    };
    for (const Case& c : cases) {
        Event* event = withScript(script, c.state);
        ASSERT_NE(event, nullptr);
        event->getStuffsViewPopup(c.page, true);
        EXPECT_EQ(event->getCurrentStuff(), c.offered) << c.what;
    }
    // The rest is measured on the device clock shifted by the server's "now": an hour behind the
    // device, a kind resting until the server's now + 30 min shows after 30 min on the device.
    const uint32_t serverNow = static_cast<uint32_t>(eng::Clock::now() - hour);
    Json::Value state = stateOf({{0, 5, false}});
    state["object0"]["remainTime"] = serverNow + 1800;
    useScript(R"({"eventStuff1": {"probability": 100, "list": ["Lobby"]}})");
    // This login is written out because the reply needs its own "now" next to the event state,
    // which withScript has no way to set.
    login([&](Json::Value& d) {
        d["regularEvent"] = state;
        d["now"] = serverNow;
    });
    Event* event = g_Account.getRegularEvent();
    event->getStuffsViewPopup("Lobby", true);
    EXPECT_EQ(event->getCurrentStuff(), 0);
    // Advancing by just the 1800 seconds of the rest must be enough. The event is not loaded
    // again, so the second check works from the same state.
    eng::Clock::advance(1800);
    event->getStuffsViewPopup("Lobby", true);
    EXPECT_EQ(event->getCurrentStuff(), 1);
}

// --- the round end ---

TEST_F(RegularEvent, TheRoundEndShowsTheThirdKindAtMultiplesOfItsCount) {
    // A third kind that shows every fifth round; its chance and rest are not looked at.
    const std::string script = R"({"ResourceData": {"touchCCBI": "event_ccb/event_regular_touch.ccbi"},
        "eventStuff1": {"probability": 100, "list": ["Lobby"]}, "eventStuff2": {"probability": 100},
        "eventStuff3": {"probability": 0, "count": 5}})";
    struct Case {
        int playCount;
        int current;
        bool allClear;
        bool shown;
    };
    // With a count of 5, play count 10 shows the object and 12 does not, having a remainder of 2.
    // Both 0 and -5 divide evenly but are refused, so the play count must also be positive. A kind
    // at 5 of 5 is not shown, while an all-clear day does not stop the round end as it stops the
    // page walk.
    const Case cases[] = {{10, 0, false, true}, {5, 4, false, true}, {12, 0, false, false}, {0, 0, false, false},
                          {-5, 0, false, false}, {10, 5, false, false}, {15, 0, true, true}};
    for (const Case& c : cases) {
        Json::Value state = stateOf({{0, 5, false}, {0, 5, false}, {c.current, 5, false}}, c.allClear);
        // The kind rests for another hour in every row and its probability is 0, so the rows that
        // show it prove that neither is checked at a round end.
        state["object2"]["remainTime"] = static_cast<Json::UInt>(eng::Clock::now() + 3600);
        Event* event = withScript(script, state);
        ASSERT_NE(event, nullptr);
        // The overload taking a number is the round-end check; the one taking a page name walks
        // the kinds.
        cPopupLayer* view = event->getStuffsViewPopup(c.playCount);
        EXPECT_EQ(view != nullptr, c.shown) << c.playCount << " " << c.current;
        // The round kind becomes the current one even when no view is returned, so the current
        // kind alone does not tell that something was shown.
        EXPECT_EQ(event->getCurrentStuff(), Event::kRoundKind);
        if (!view) continue;
        EXPECT_EQ(view->getParent(), nullptr) << "the caller queues it";
        auto* object = dynamic_cast<eng::ControlButton*>(view->findDescendantByTag(2));
        ASSERT_NE(object, nullptr) << "the object button is tagged with the kind index";
        EXPECT_EQ(object->getPreferredSize(), eng::Size(84, 141));
        EXPECT_EQ(text(view, Event::kTagKindName), missionText(22));
        EXPECT_TRUE(visible(view, Event::kTagDecorationA));
        EXPECT_FALSE(visible(view, Event::kTagDecorationB));
    }
}

// --- the object view and its find ---

TEST_F(RegularEvent, AFindIsSentOnceAndAFailureReArmsTheObject) {
    Event* event = start(stateOf({{1, 5, false}, {0, 5, false}, {0, 5, false}, {0, 5, false}}));
    session();
    // The home panel's page, with show clear: the controller attaches the view itself.
    EXPECT_EQ(event->getStuffsViewPopup("Lobby", false), nullptr);
    cRegularSpecialGuidePopupLayer* view = event->getStuffPopup();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getParent(), static_cast<eng::Node*>(getCurrentMainLayer()));
    EXPECT_EQ(view->getZOrder(), Event::kAttachZ);
    eng::test::stepSeconds(0.5f);
    EXPECT_FALSE(event->getIsStuffPopupClosed());
    EXPECT_EQ(event->getStuffsViewPopup("Lobby", false), nullptr) << "one view at a time";
    EXPECT_EQ(event->getStuffPopup(), view);

    // Counts the request overlays directly under one parent, so the one on the view and the one on
    // the main layer can be checked apart.
    const auto overlays = [](eng::Node* parent) {
        int n = 0;
        for (eng::Node* child : parent->getChildren()) n += dynamic_cast<cRequestingLayer*>(child) != nullptr;
        return n;
    };
    // Both presses reach the button although the first locks the touches, so it is the view's own
    // pressed state that has to drop the second.
    press(view, 0);
    press(view, 0);
    EXPECT_EQ(sentCount("event"), 1) << "a second tap before the reply sends nothing";
    EXPECT_EQ(paramsOf(lastSent("event"))["type"], "regular-event");
    EXPECT_EQ(paramsOf(lastSent("event"))["objectNum"], "0");
    EXPECT_FALSE(dispatching());
    // The find waits under an overlay over the view as well as the request's over the main layer.
    EXPECT_EQ(overlays(view), 1);
    EXPECT_EQ(overlays(getCurrentMainLayer()), 1);
    // A code other than 0 is a refused request. Touches, the pressed state and the overlay on the
    // view must all be put back, since any one left behind would keep the player from trying
    // again.
    ASSERT_TRUE(answerGame("event", 5));
    EXPECT_TRUE(dispatching());
    EXPECT_FALSE(view->isPressed());
    EXPECT_NE(view->getParent(), nullptr) << "still there to tap again";
    EXPECT_EQ(overlays(view), 0) << "nothing covers the object after the failed find";

    press(view, 0);
    ASSERT_EQ(sentCount("event"), 2);
    // The new count is taken from the reply: 2 of 5 is stored and told in the box, and the view
    // goes away because its find is done.
    ASSERT_TRUE(answerGame("event", 0, findReply(0, 2, 5, false)));
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_TRUE(event->getIsStuffPopupClosed());
    EXPECT_EQ(event->getStuffs()[0].currentCount, 2);
    EXPECT_EQ(boxes(getCurrentMainLayer()), std::vector<std::string>{VUMPString::FormatMission(28, missionText(20), 2)});
}

TEST_F(RegularEvent, TheLastFindOfAPageViewOpensTheListTellingTheKindIsComplete) {
    // The kind stands one short of its target, so the find answered below with 5 of 5 completes it
    // and the list takes the place of the count box.
    Event* event = start(stateOf({{4, 5, false}, {0, 5, false}, {0, 5, false}, {0, 5, false}}));
    cRegularSpecialGuidePopupLayer* view = tapLobbyObject(event);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(answerGame("event", 0, findReply(0, 5, 5, true)));
    cRegularSpecialMissionPopupLayer* list = event->getListPopup();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getParent(), static_cast<eng::Node*>(getCurrentMainLayer()));
    // The kind to be told as complete is counted from 1, so this is the entry at index 0 of the
    // event's kinds.
    EXPECT_EQ(list->getClearPopup(), 1);
    // State 1 is a complete kind whose reward can still be claimed. After a paid claim the state
    // is 2.
    EXPECT_EQ(event->getStuffs()[0].state, 1);
    eng::test::stepSeconds(0.6f);
    EXPECT_EQ(boxes(list), std::vector<std::string>{VUMPString::FormatMission(44, missionText(20))});
    EXPECT_TRUE(visible(list, Event::kTagClaim));
    EXPECT_FALSE(visible(list, Event::kTagDetail));
}

TEST_F(RegularEvent, AFindReplyWithoutTheEventClosesTheView) {
    Event* event = start(stateOf({{1, 5, false}, {0, 5, false}, {0, 5, false}, {0, 5, false}}));
    cRegularSpecialGuidePopupLayer* view = tapLobbyObject(event);
    ASSERT_NE(view, nullptr);
    // The request succeeds but its reply has no "regularEvent" object. The view must still close,
    // or it would stay in the way, while the stored count remains 1 and no box appears.
    Json::Value odd(Json::objectValue);
    odd["coin"] = 5;
    ASSERT_TRUE(answerGame("event", 0, odd));
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_TRUE(event->getIsStuffPopupClosed());
    EXPECT_EQ(event->getStuffs()[0].currentCount, 1);
    EXPECT_TRUE(boxes(getCurrentMainLayer()).empty());
}

// --- what follows a queued view ---

TEST_F(RegularEvent, AQueuedViewIsFollowedByTheCountItsFindReachesOrByTheList) {
    {
        Event* event = start(stateOf({{2, 5, false}, {0, 5, false}, {0, 5, false}, {0, 5, false}}));
        // getStorePopup takes no arguments and follows the kind chosen by this call, so the view
        // has to be asked for first. The box then speaks of 3, one more than the stored 2, since
        // the find has not been made yet.
        ASSERT_NE(event->getStuffsViewPopup("Lobby", true), nullptr);
        auto* box = dynamic_cast<cPopupOk*>(event->getStorePopup());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getText(), VUMPString::FormatMission(28, missionText(20), 3));
    }
    // Here 4 + 1 reaches the target of 5, so the follow-up is the list and not a count box. The
    // second kind is already claimable and the third still collecting, to show both kinds of
    // button in the same list.
    Event* event = start(stateOf({{4, 5, false}, {3, 3, true}, {0, 5, false}, {0, 5, false}}));
    ASSERT_NE(event->getStuffsViewPopup("Lobby", true), nullptr);
    auto* list = dynamic_cast<cRegularSpecialMissionPopupLayer*>(event->getStorePopup());
    ASSERT_NE(list, nullptr);
    // The list counts the find ahead: kind 1 shows 5 and its claim, and the kind is told.
    EXPECT_EQ(list->getClearPopup(), 1);
    EXPECT_EQ(text(list, Event::kTagCount), "5");
    EXPECT_EQ(text(list, Event::kTagTarget), VUMPString::FormatMission(16, 5));
    EXPECT_TRUE(visible(list, Event::kTagClaim));
    EXPECT_FALSE(visible(list, Event::kTagDetail));
    EXPECT_TRUE(visible(list, Event::kTagDoneMark));
    EXPECT_FALSE(visible(list, Event::kTagOpenMark));
    // Tags for a row are the base tag plus the kind index: + 1 is the second kind with its claim,
    // + 2 the third with its detail button.
    EXPECT_TRUE(visible(list, Event::kTagClaim + 1));
    EXPECT_TRUE(visible(list, Event::kTagDetail + 2));
    EXPECT_FALSE(visible(list, Event::kTagClaim + 2));
    EXPECT_EQ(text(list, Event::kTagTodayReward), VUMPString::FormatMission(11, 100));
    EXPECT_EQ(text(list, Event::kTagNextReward), VUMPString::FormatMission(12, 2));
    EXPECT_EQ(event->getStuffs()[0].currentCount, 4) << "only shown ahead; the reply counts it";
}

// --- the list and the claim ---

TEST_F(RegularEvent, AClaimIsSentOnlyForAClaimableKindAndOnlyOneAtATime) {
    // In order: claimable, still collecting, complete with its reward already taken, and claimable
    // again. The last one is there so that a second valid claim can be tried while the first is
    // waiting.
    Event* event = start(stateOf({{5, 5, true}, {1, 5, false}, {5, 5, false}, {5, 5, true}}));
    session();
    cRegularSpecialMissionPopupLayer* list = openList(event);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(event->getIsListPopupClosed());
    // The controller's handler is called directly, as a row that cannot be claimed may not show
    // its button. Even then the state of the kind must stop the request. The tag is 40000 plus the
    // kind counted from 1.
    for (int i : {1, 2}) event->onButtonPressed(list->findDescendantByTag(40000 + i + 1), 0);
    EXPECT_EQ(sentCount("regularEvent-confirm"), 0) << "kinds collecting or claimed";
    press(list, Event::kTagClaim);
    // The fourth kind could be claimed in its own right, so nothing but the claim already under
    // way holds this one back.
    press(list, Event::kTagClaim + 3);
    EXPECT_EQ(sentCount("regularEvent-confirm"), 1) << "one claim waits for its reply";
    EXPECT_EQ(paramsOf(lastSent("regularEvent-confirm"))["objectNum"], "0");
    EXPECT_TRUE(event->getIsRewardPressed());
    EXPECT_FALSE(dispatching());

    // A refused claim: touches back, the claim may be sent again, the toast on the list.
    ASSERT_TRUE(answerGame("regularEvent-confirm", 9));
    EXPECT_TRUE(dispatching());
    EXPECT_FALSE(event->getIsRewardPressed());
    EXPECT_EQ(event->getStuffs()[0].state, 1);
    EXPECT_NE(lastChild<cHintLayer>(list), nullptr);
    const unsigned coins = g_Account.getCoin();

    int cash = 0;
    // The counter writes into the variable declared before it, which must therefore outlive it. It
    // is set up after the refused claim, so it counts the notices of the paid one.
    dailytest::NotificationCounter counter("changecash", &cash);
    press(list, Event::kTagClaim);
    ASSERT_EQ(sentCount("regularEvent-confirm"), 2);
    Json::Value paid(Json::objectValue);
    paid["isAllClear"] = false;
    // "coin" is the new balance and "addCoin" the amount named in the box. The balance must end at
    // coins + 300; adding the second on top of the first would give coins + 600.
    paid["coin"] = coins + 300;
    paid["addCoin"] = 300;
    ASSERT_TRUE(answerGame("regularEvent-confirm", 0, paid));
    EXPECT_EQ(g_Account.getCoin(), coins + 300);
    EXPECT_EQ(event->getStuffs()[0].state, 2);
    EXPECT_EQ(cash, 1);
    EXPECT_FALSE(visible(list, Event::kTagClaim));
    EXPECT_TRUE(visible(list, Event::kTagClaimed));
    EXPECT_EQ(boxes(list), std::vector<std::string>{VUMPString::FormatMission(34, missionText(20), 300)});
}

TEST_F(RegularEvent, TheLastClaimRunsTheSuccessAndTellsTodaysRewardOnce) {
    // Three kinds are already claimed, so the press below makes the last claim of the day.
    Event* event = start(stateOf({{5, 5, true}, {5, 5, false}, {5, 5, false}, {5, 5, false}}));
    cRegularSpecialMissionPopupLayer* list = openList(event);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getExitName(), "exit");
    press(list, Event::kTagClaim);
    Json::Value paid(Json::objectValue);
    // The day is declared all clear by the server's flag in this reply. No "coin" is sent this
    // time, and the claim box is expected all the same.
    paid["isAllClear"] = true;
    paid["addCoin"] = 300;
    ASSERT_TRUE(answerGame("regularEvent-confirm", 0, paid));
    EXPECT_TRUE(event->getIsDailyAllClear());
    cPopupOk* box = lastChild<cPopupOk>(list);
    ASSERT_NE(box, nullptr);
    // The box for the claimed kind comes first. It is given time to open and then confirmed, and
    // after that the all-clear animation is looked for.
    eng::test::stepSeconds(0.5f);
    press(box, cPopupOk::kTagButtonOk);
    eng::test::stepSeconds(0.5f);
    EXPECT_TRUE(visible(list, Event::kTagAllClear));
    EXPECT_EQ(list->getExitName(), "complete exit");
    // "success" then a few turns of "complete loop": today's reward is told once.
    eng::test::stepSeconds(3.0f);
    // The text is built in two steps: string 11 takes the amount 100 from the login state, and
    // string 35 wraps the result.
    const std::string told = VUMPString::FormatMission(35, VUMPString::FormatMission(11, 100));
    const std::vector<std::string> shown = boxes(list);
    // Boxes are counted by their exact text, so the claim box does not matter, and a loop that
    // told the reward on each turn would give more than one.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), told), 1);
    EXPECT_FALSE(list->isSuccess());
}

TEST_F(RegularEvent, OkClosesTheListOnlyOnceItsOpeningHasEnded) {
    Event* event = start(stateOf({{1, 5, false}, {5, 5, false}, {5, 5, false}, {5, 5, false}}));
    cRegularSpecialMissionPopupLayer* list = event->getMissionListPopup();
    ASSERT_NE(list, nullptr);
    // Attached by hand and stepped a single frame, because openList would already play the opening
    // to its end.
    g_MainmenuLayer->addChild(list, 2);
    eng::test::stepFrames(1);
    list->onOk(nullptr, 0);
    EXPECT_FALSE(event->getIsListPopupClosed()) << "no way out before the opening has ended";
    // The refused OK must leave touches on; locking them here would leave the player stuck on a
    // list that is not closing.
    EXPECT_TRUE(dispatching());
    eng::test::stepSeconds(0.6f);
    list->onOk(nullptr, 0);
    // The closed flag is set as soon as the OK is accepted, while the list is still playing its
    // exit. Touches stay locked until it has left its parent.
    EXPECT_TRUE(event->getIsListPopupClosed());
    EXPECT_FALSE(dispatching());
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(list->getParent(), nullptr);
    EXPECT_TRUE(dispatching());

    // On an all-clear day the list opens with its all-clear intro and leaves by "complete exit".
    event = start(stateOf({{5, 5, false}, {5, 5, false}, {5, 5, false}, {5, 5, false}}, true));
    list = openList(event);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(visible(list, Event::kTagAllClear));
    EXPECT_EQ(list->getExitName(), "complete exit");
    list->onOk(nullptr, 0);
    eng::test::stepSeconds(0.5f);
    EXPECT_EQ(list->getParent(), nullptr);
}

TEST_F(RegularEvent, ADetailButtonOpensItsKindsDetailOnTheList) {
    Event* event = start(stateOf({{1, 5, false}, {0, 5, false}, {0, 5, false}, {0, 5, false}}));
    cRegularSpecialMissionPopupLayer* list = openList(event);
    ASSERT_NE(list, nullptr);
    // Each pair is a kind counted from 1 and the mission string of its detail text. The name
    // follows from the same number: kind 3 gives 19 + 3 = string 22.
    const std::pair<int, int> cases[] = {{1, 26}, {3, 30}, {4, 31}};
    for (const auto& c : cases) {
        event->onButtonPressed(list->findDescendantByTag(20000 + c.first), 0);
        auto* detail = lastChild<cRegularSpecialDetailPopupLayer>(list);
        ASSERT_NE(detail, nullptr) << c.first;
        const std::string name = missionText(19 + c.first);
        EXPECT_EQ(text(detail, cRegularSpecialDetailPopupLayer::kTagTitle), VUMPString::FormatMission(25, name));
        EXPECT_EQ(text(detail, cRegularSpecialDetailPopupLayer::kTagText), VUMPString::FormatMission(c.second, name));
        eng::test::stepSeconds(0.4f);
        detail->retain();   // kept alive to see that it left
        // Closing plays out over time like the list's own exit, so the parent is checked after
        // more steps. Touches must be back before the next kind's detail is opened.
        detail->onOk(nullptr, 0);
        eng::test::stepSeconds(0.4f);
        EXPECT_EQ(detail->getParent(), nullptr) << c.first;
        // Balances the retain above, and comes after the last use of the pointer because the popup
        // may be destroyed here.
        detail->release();
        EXPECT_TRUE(dispatching());
    }
}

} // namespace
