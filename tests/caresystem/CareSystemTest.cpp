// The care scene's state, tables and play layer: the combo detection and the table limits as
// tables of cases, then the real scene (its packaged scene files and data) with the game-server
// requests held, so the act, bonus, cancel and change commands are checked as sent and their
// replies as the server would give them, and the clock on a pinned device clock.
#include "Classes/careSystem/CAREHint.h"
#include "Classes/careSystem/CARELayer.h"
#include "Classes/careSystem/CAREObject.h"
#include "Classes/careSystem/CAREPlayer.h"
#include "Classes/careSystem/CAREScene.h"
#include "Classes/careSystem/CAREUILayer.h"
#include "Classes/careSystem/cCARE.h"
#include "Classes/careSystem/cCareData.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/cRequest.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/GameArchive.h"
#include "tests/support/HeldRequests.h"

#include "engine/director/Director.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <ctime>
#include <string>
#include <vector>

#include "tests/caresystem/CareSceneFixture.h"

#include "Classes/careSystem/CAREDockbar.h"
#include "Classes/careSystem/cCareBonusLayer.h"

namespace {

// A combo file of the given combos, each {index, {group, act}...}.
std::string comboFile(const std::vector<std::pair<int, std::vector<sAct>>>& combos) {
    // The reward is the same for each combo, so the cases differ by index and act list alone.
    // Entries keep the order in which they are given.
    Json::Value root(Json::objectValue);
    root["Combo-List"] = Json::Value(Json::arrayValue);
    for (const auto& c : combos) {
        Json::Value e(Json::objectValue);
        e["index"] = c.first;
        e["reward-type"] = "coin";
        e["act-list"] = Json::Value(Json::arrayValue);
        for (const sAct& a : c.second) {
            Json::Value x(Json::objectValue);
            x["group"] = a.group;
            x["action"] = a.act;
            e["act-list"].append(x);
        }
        root["Combo-List"].append(e);
    }
    return Json::writeString(Json::StreamWriterBuilder(), root);
}

// Acts as {group, act number}. F shares its group with X and differs only in the act number, which
// the case on act numbers depends on.
const sAct W(0, 0), X(1, 0), Y(2, 0), Z(3, 0), V(4, 0), F(1, 1);

} // namespace

// Feeds each case's acts one by one into checkSequenceActsFromAct and compares the last return
// value: the index of the combo that the newest act completes, or 0 for none.
TEST(CareComboTest, DetectionRulesAsATable) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::vector<sAct>>> combos;
        std::vector<int> completed;
        std::vector<sAct> acts;   // sent in order; the result is the last act's
        int expect;
    };
    // With W, X, Y sent, combos 3 (X, Y) and 7 (W, X, Y) both end the history; 3 wins by having
    // fewer acts, and 7 comes through once 3 is marked completed. In the last row the sixth act
    // pushes W out, so the history is X, Y, Z, V, F: combo 2 matches it and the six-act combo 6
    // cannot.
    const Case cases[] = {
        {"fewest acts wins", {{3, {X, Y}}, {7, {W, X, Y}}}, {}, {W, X, Y}, 3},
        {"equal sizes: the higher index", {{4, {X, Y}}, {9, {X, Y}}}, {}, {X, Y}, 9},
        {"a completed combo is skipped", {{3, {X, Y}}, {7, {W, X, Y}}}, {3}, {W, X, Y}, 7},
        {"the order counts", {{5, {Y, X}}}, {}, {X, Y, Z}, 0},
        {"the newest act must end it", {{5, {X, Y}}}, {}, {X, Y, Z}, 0},
        {"six acts never match", {{8, {W, X, Y, Z, V, W}}}, {}, {W, X, Y, Z, V, W}, 0},
        {"five acts match", {{8, {W, X, Y, Z, V}}}, {}, {W, X, Y, Z, V}, 8},
        {"the act number counts", {{2, {X, W}}}, {}, {F, W}, 0},
        {"the oldest act is dropped past five", {{6, {W, X, Y, Z, V, F}}, {2, {X, Y, Z, V, F}}}, {}, {W, X, Y, Z, V, F}, 2},
    };
    for (const Case& c : cases) {
        // A new object for each case, so neither the history nor the completed marks carry over.
        cCareData data;
        const std::string file = comboFile(c.combos);
        data.readCombo(file.data(), file.size());
        for (int index : c.completed) data.setComboComplete(index);
        int got = 0;
        for (const sAct& a : c.acts) got = data.checkSequenceActsFromAct(a);
        EXPECT_EQ(got, c.expect) << c.what;
        EXPECT_LE(data.getHistory().size(), 5u) << c.what;
    }
}

// Covers the history on its own: its length limit, and the removal of the newest act when the
// server turns that act down.
TEST(CareComboTest, HistoryKeepsFiveAndFailedActsLeaveIt) {
    cCareData data;
    const std::string file = comboFile({{1, {X, Y}}});
    data.readCombo(file.data(), file.size());
    for (const sAct& a : {W, X, Y, Z, V, F}) data.checkSequenceActsFromAct(a);
    // W was pushed out by F. X and Y completed combo 1 on the way and are still here, so finding a
    // combo does not clear the history by itself.
    EXPECT_EQ(std::vector<sAct>(data.getHistory().begin(), data.getHistory().end()), (std::vector<sAct>{X, Y, Z, V, F}));
    data.clearSequenceActs();
    data.clearLastAction();   // empty: nothing happens
    EXPECT_EQ(data.checkSequenceActsFromAct(X), 0);
    data.clearLastAction();   // the failed X no longer counts
    // Were the X still in the history, X, Y would complete combo 1 here. With it taken out the
    // history is just Y.
    EXPECT_EQ(data.checkSequenceActsFromAct(Y), 0);
    EXPECT_EQ(data.checkSequenceActsFromAct(X), 0);
    // The history is now Y, X, Y. The match looks at its end, so the leading Y does no harm.
    EXPECT_EQ(data.checkSequenceActsFromAct(Y), 1);
}

// Reads small hand-written tables whose entries sit on or past a limit, and checks which are kept,
// which get a default and which are dropped.
TEST(CareTablesTest, ReadsActsAndCombosWithinTheirLimits) {
    // Six groups are given, but the reader keeps the first five, so index 5 comes back as null
    // below. Food has two acts and stroke has one, which is what hasChoices tells apart.
    const std::string acts = R"({"actupdate": ["201403150000", "", "", "", "", "209901010000"],
      "group": [
        {"name": "stroke", "command": 1, "icon_default": "d.png", "acts": [{"name": "a", "loop": "", "drag": true}]},
        {"name": "food", "command": 2, "icon_default": "d.png", "icon_wish": "w.png",
         "acts": [{"name": "a", "animation": "eat", "end": "done"}, {"name": "b", "flip": true, "update": "yes"}]},
        {}, {}, {}, {"name": "sixth", "acts": [{"name": "x"}]}]})";
    cCareData data;
    data.readAction(acts.data(), acts.size());
    const sACTIONGROUP* stroke = data.getActionGroup(0);
    ASSERT_NE(stroke, nullptr);
    EXPECT_FALSE(stroke->hasChoices);
    EXPECT_EQ(stroke->iconWish, "d.png");   // absent: the default icon
    EXPECT_TRUE(stroke->acts[0].animation.isLoop);   // "loop" present, even empty
    EXPECT_TRUE(stroke->acts[0].drag);
    const sACTIONGROUP* food = data.getActionGroup(1);
    EXPECT_TRUE(food->hasChoices);
    EXPECT_EQ(food->iconWish, "w.png");
    EXPECT_FALSE(food->acts[0].animation.isLoop);
    EXPECT_EQ(food->acts[0].animation.end, "done");
    EXPECT_TRUE(food->acts[1].flip);
    EXPECT_FALSE(food->acts[1].update);   // a text is not a boolean
    EXPECT_EQ(data.getActionGroup(5), nullptr);
    // Food's acts are 0 and 1, so 2 is one past the end. This and the negative group give null
    // rather than a neighbouring entry.
    EXPECT_EQ(data.getAction(1, 2), nullptr);
    EXPECT_EQ(data.getAction(-1, 0), nullptr);

    // Index 4 and the text for act (1, 0) are each given twice to show that the first entry wins.
    // Indexes 6 and 7 have one act and seven acts, on either side of the lengths a combo may have.
    const std::string combos = R"({"Combo-Text": [{"group": 1, "action": 0, "image": "first"}, {"group": 1, "action": 0, "image": "second"}],
      "Combo-List": [
        {"index": 4, "reward-type": "cash", "act-list": [{"group": 0}, {"group": 1}]},
        {"index": 4, "reward-type": "love", "act-list": [{"group": 2}, {"group": 3}]},
        {"index": 5, "reward-type": "gems", "act-list": [{"group": 2}, {"group": 3}, {"group": 4}]},
        {"index": 6, "act-list": [{"group": 2}]},
        {"index": 7, "act-list": [{}, {}, {}, {}, {}, {}, {}]}]})";
    data.readCombo(combos.data(), combos.size());
    ASSERT_NE(data.getCombo(4), nullptr);
    EXPECT_EQ(data.getCombo(4)->rewardKind, 1);          // the first entry stays
    // The repeated index 4 adds to the count although its second entry is not stored, so this
    // number can be higher than the number of different combos.
    EXPECT_EQ(data.getComboMaxSize(0), 2);               // both entries counted
    EXPECT_EQ(data.getCombo(5)->rewardKind, 3);
    EXPECT_EQ(data.getCombo(6), nullptr);                // one act: not a combo
    EXPECT_EQ(data.getCombo(7), nullptr);                // seven acts: not a combo
    EXPECT_EQ(data.getComboMaxSize(7), 0);
    EXPECT_EQ(data.getComboTextFromAct(sAct(1, 0))->image, "first");
    EXPECT_EQ(data.getImageFromCombo(99), nullptr);

    cCareData broken;
    // The length, 9, covers the whole text. After a parse failure the group pointers are still
    // valid and their act lists are empty, so callers can go on without a null check for group 0.
    broken.readAction("{not json", 9);
    EXPECT_TRUE(broken.getActionGroup(0)->acts.empty());
}

// With the tutorial not yet done, create replaces parts of the record it is given: love becomes
// 99, food 50 and the bonus value 0, while the next act times are kept. The global tables exist
// from create until the scene is gone.
TEST_F(CareSceneTest, FirstVisitValuesAndTheTablesLiveWithTheScene) {
    g_Account.setCareBonusTutorial(0);
    sCAREDATA d = record(10, 20, 30);
    d.bonusValue = 7;
    d.nextActTime[2] = m_now + 60;
    CAREScene* scene = CAREScene::create(d);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getData().love, 99u);
    EXPECT_EQ(scene->getData().food, 50u);
    EXPECT_EQ(scene->getData().bonusValue, 0u);
    EXPECT_EQ(scene->getData().nextActTime[2], m_now + 60);
    EXPECT_NE(g_CareData, nullptr);
    eng::Director::getInstance()->runWithScene(scene);
    eng::test::stepFrames(2);
    // Once the scene runs, the account holds the replaced values and not the record's own 10.
    EXPECT_EQ(g_Account.getCare().getLove(), 99u);
    EXPECT_NE(scene->getUILayer(), nullptr);
    EXPECT_EQ(scene->getUILayer()->getMainLayer(), scene->getPlayLayer());
    eng::test::resetEngine();
    EXPECT_EQ(g_CareData, nullptr);
}

// Follows one act from the button to the reply: onAct opens the dock bar, the bar's button starts
// the act, the drop sends the command, and the reply updates the account and the layer.
TEST_F(CareSceneTest, FoodDroppedOnTheCatSendsTheActAndTheReplyMovesTheGauges) {
    CARELayer* layer = enter(record(40, 20, 50));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->onAct(1));   // food has two acts: the dock bar opens
    EXPECT_EQ(layer->getActMode(), 0);
    layer->getUILayer()->getDockbar()->onButton1(nullptr, 0);
    EXPECT_EQ(layer->getActMode(), 1);
    EXPECT_EQ(layer->getHint()->getText(), "Give Mimi the fish: drop it on Mimi.");
    dropOnCat(layer);
    // The act is over for the screen as soon as it is dropped, before the server has answered.
    EXPECT_EQ(layer->getActMode(), 0);
    const Json::Value sent = m_held.lastParams("catcare/act");
    // Group 1 goes out as type "2". The combo and usecash keys are left out altogether when they
    // do not apply, rather than sent with an empty or zero value.
    EXPECT_EQ(sent["type"].asString(), "2");
    EXPECT_FALSE(sent.isMember("combo"));
    EXPECT_FALSE(sent.isMember("usecash"));
    ASSERT_TRUE(m_held.answerGame("catcare/act", 0, actReply(42, 45, 45)));
    const cCARE& care = g_Account.getCare();
    EXPECT_EQ(care.getFood(), 45u);
    EXPECT_EQ(care.getNextActTime(2), m_now + 1800);   // moved onto the device clock
    EXPECT_EQ(layer->getLastActTime(), m_now);
    EXPECT_EQ(g_Account.getCareBonus().love, 42u);
    // Result 1 is a plain success. The tests below see 3 when a combo is saved and 7 when the act
    // fails.
    EXPECT_EQ(layer->getLastActResult(), 1);
    EXPECT_FALSE(care.canAct(1));
}

// Sends four acts in a row to show when the optional keys appear: a plain one, one that completes
// a combo, one paid for during its cool-down, and one started the same way after the cool-down.
TEST_F(CareSceneTest, ComboAndPaidActsCarryTheirKeysOnlyWhenTheyApply) {
    CARELayer* layer = enter(record(40, 20, 50));
    // Food then stroke completes combo 1.
    layer->onAct(1);
    layer->getUILayer()->getDockbar()->onButton1(nullptr, 0);
    dropOnCat(layer);
    ASSERT_TRUE(m_held.answerGame("catcare/act", 0, actReply(42, 45, 45)));
    eng::test::stepSeconds(1.5f);
    // Starts the stroke directly, without the checks of onAct. Its object is rubbed over the cat
    // rather than dropped on it.
    layer->activeAction(0, 0);
    EXPECT_TRUE(layer->getObject()->isDrag());
    const eng::Point cat = layer->getPlayer()->getPosition();
    layer->ControlObject(eng::Point(cat.x - 60, cat.y + 100), 0);
    // Rubs from side to side, 60 either way of the centre, until the act ends itself. The limit of
    // 12 moves turns a stroke that never finishes into a failed check instead of an endless loop.
    for (int i = 0; i < 12 && layer->getActMode() == 1; ++i)
        layer->ControlObject(eng::Point(cat.x + (i % 2 ? -60 : 60), cat.y + 100), 1);
    EXPECT_EQ(layer->getActMode(), 0);
    EXPECT_EQ(m_held.lastParams("catcare/act")["combo"].asString(), "1");
    Json::Value reply = actReply(50, 45, 45);
    // The combo counts as completed only through this flag in the reply. It marks the combo in the
    // tables, empties the history and records index 1 in the account.
    reply["comboSave"] = true;
    ASSERT_TRUE(m_held.answerGame("catcare/act", 0, reply));
    EXPECT_EQ(layer->getLastActResult(), 3);
    EXPECT_TRUE(g_CareData->getCombo(1)->completed);
    EXPECT_TRUE(g_CareData->getHistory().empty());
    EXPECT_EQ(g_Account.getSuccComboIndex(0, 0), 1);

    // A paid act while it cools down carries "usecash"; once its cool-down is over it does not.
    eng::test::stepSeconds(3.5f);
    layer->onActForced();   // the remembered group: stroke
    // The cool-down is set by hand because stepSeconds moves the engine's timers while the device
    // clock stays pinned. The running act is then cancelled and forced again, so that it starts
    // with the cool-down in force.
    g_Account.getCare().setNextActTime(0, m_now + 100);
    layer->cancelAct();
    layer->onActForced();
    dropOnCat(layer);
    layer->ControlObject(eng::Point(cat.x, cat.y + 100), 0);
    for (int i = 0; i < 12 && layer->getActMode() == 1; ++i)
        layer->ControlObject(eng::Point(cat.x + (i % 2 ? -60 : 60), cat.y + 100), 1);
    EXPECT_EQ(m_held.lastParams("catcare/act")["usecash"].asString(), "1");
    ASSERT_TRUE(m_held.answerGame("catcare/act", 30, Json::Value(), "not ready"));
    // One second in the past, so the cool-down is over. The act still starts through onActForced,
    // yet the key is missing: it depends on the cool-down, not on the way the act was started.
    g_Account.getCare().setNextActTime(0, m_now - 1);
    layer->onActForced();
    layer->ControlObject(eng::Point(cat.x, cat.y + 100), 0);
    for (int i = 0; i < 12 && layer->getActMode() == 1; ++i)
        layer->ControlObject(eng::Point(cat.x + (i % 2 ? -60 : 60), cat.y + 100), 1);
    EXPECT_FALSE(m_held.lastParams("catcare/act").isMember("usecash"));
}

// Tells two kinds of failure apart: a command the server refuses with a result code, and one it
// accepts with "succeeded?" false. Both take the act out of the history, but only the second
// brings new gauge values.
TEST_F(CareSceneTest, FailedRepliesLeaveTheHistoryAndTheGauges) {
    CARELayer* layer = enter(record(40, 20, 50));
    layer->onAct(1);
    layer->getUILayer()->getDockbar()->onButton1(nullptr, 0);
    dropOnCat(layer);
    // The act enters the history when it is sent, which is why a failed reply has to take it out
    // again.
    EXPECT_EQ(g_CareData->getHistory().size(), 1u);
    ASSERT_TRUE(m_held.answerGame("catcare/act", 7, Json::Value(), "no"));
    EXPECT_TRUE(g_CareData->getHistory().empty());
    EXPECT_EQ(g_Account.getCare().getFood(), 20u);
    bool toast = false;
    // The refusal is shown to the player as a hint layer on the UI layer.
    for (eng::Node* child : layer->getUILayer()->getChildren()) toast = toast || dynamic_cast<cHintLayer*>(child);
    EXPECT_TRUE(toast);

    // "succeeded?" false: the gauges still follow, the act leaves the history, the cat fails.
    eng::test::stepSeconds(1.5f);
    layer->onAct(1);
    layer->getUILayer()->getDockbar()->onButton1(nullptr, 0);
    dropOnCat(layer);
    ASSERT_TRUE(m_held.answerGame("catcare/act", 0, actReply(40, 21, 50, false)));
    // Food follows the reply from 20 to 21 although the act failed.
    EXPECT_EQ(g_Account.getCare().getFood(), 21u);
    EXPECT_TRUE(g_CareData->getHistory().empty());
    EXPECT_EQ(layer->getLastActResult(), 7);
}

// In step one of the tutorial feeding the cat fills love to 100 whatever the reply says, and
// leaves the care bonus love alone.
TEST_F(CareSceneTest, TutorialStepOneFillsLoveAndAdvances) {
    CARELayer* layer = enter(record(40, 20, 50));
    layer->getUILayer()->setTutorialStep(1);
    g_Account.setCareBonusLove(5);
    // In this step food starts at once, without the dock bar, so the drop can follow directly.
    EXPECT_TRUE(layer->onAct(1));
    dropOnCat(layer);
    ASSERT_TRUE(m_held.answerGame("catcare/act", 0, actReply(42, 45, 45)));
    EXPECT_EQ(g_Account.getCare().getLove(), 100u);
    // The 5 set above is a marker: outside this step the reply's 42 would have replaced it, as the
    // food test shows.
    EXPECT_EQ(g_Account.getCareBonus().love, 5u);
    EXPECT_EQ(layer->getUILayer()->getTutorialStep(), 2);
}

// Two refusals that happen on the device: a gauge too low for the act, and a cool-down still
// running. Neither starts an act or sends a command.
TEST_F(CareSceneTest, RefusalsSpeakTheirLineAndCoolingActsStayRefused) {
    CARELayer* layer = enter(record(40, 20, 50));
    EXPECT_FALSE(layer->onAct(3));   // play with food 20
    EXPECT_EQ(layer->getCatTalkBalloon().text, layer->getUnableLines()[0]);
    EXPECT_EQ(layer->getActMode(), 0);
    // Ten seconds of cool-down are left on the pinned clock, so sleep is refused until the clock
    // moves.
    g_Account.getCare().setNextActTime(2, m_now + 10);
    EXPECT_FALSE(layer->onAct(2));
    EXPECT_EQ(layer->getActMode(), 0);
    EXPECT_EQ(m_held.openCount("catcare/act"), 0);
}

// Runs the three commands beside the act through a refusal or a success: getbonus, cancelbonus and
// change. The steps build on each other, since each one starts from the account values the last
// one left.
TEST_F(CareSceneTest, BonusCancelAndChangeCommands) {
    sCAREDATA d = record(40, 20, 50);
    d.bonusTime = m_now + 600;
    CARELayer* layer = enter(d);
    // The reply's "now" equals the device clock, so the bonus time is taken over without a shift
    // and lies 600 s ahead.
    g_Account.setCareBonus([&] {
        Json::Value v(Json::objectValue);
        v["cc-bonustime"] = m_now + 600;
        v["now"] = m_now;
        return v;
    }());
    layer->onBonusCheck();   // not yet due: asks first
    bool asked = false;
    for (eng::Node* child : layer->getUILayer()->getChildren()) asked = asked || dynamic_cast<cPopupOkCancel*>(child);
    EXPECT_TRUE(asked);
    EXPECT_EQ(m_held.openCount("catcare/getbonus"), 0);
    // Stands for the player's consent: onBonus sends the command without asking again.
    layer->onBonus();
    ASSERT_TRUE(m_held.answerGame("catcare/getbonus", 11));
    // Result 11 is a refusal, and the player stays in the care scene.
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), m_scene);

    layer->onCancelBonus();
    Json::Value cancel(Json::objectValue);
    cancel["cc-love"] = 60;
    cancel["cc-food"] = 61;
    cancel["cc-clean"] = 62;
    cancel["cc-bonustime"] = 0;
    ASSERT_TRUE(m_held.answerGame("catcare/cancelbonus", 0, cancel));
    EXPECT_EQ(g_Account.getCare().getClean(), 62u);
    EXPECT_EQ(layer->getBonusTime(), 0u);

    g_Account.getCare().setNextActTime(4, m_now + 99);
    layer->onChangeCharacter();
    Json::Value change(Json::objectValue);
    // Missing keys are treated in two ways: a missing gauge keeps its value, so food stays at the
    // 61 that cancelbonus left, while a missing next act time is cleared to 0.
    change["love"] = 70;
    change["nextact1"] = m_now + 500;
    ASSERT_TRUE(m_held.answerGame("catcare/change", 0, change));
    EXPECT_EQ(g_Account.getCare().getLove(), 70u);
    EXPECT_EQ(g_Account.getCare().getFood(), 61u);   // absent: kept
    EXPECT_EQ(g_Account.getCare().getNextActTime(1), m_now + 500);
    EXPECT_EQ(g_Account.getCare().getNextActTime(5), 0u);   // absent: none
    layer->onChangeCharacter();
    ASSERT_TRUE(m_held.answerGame("catcare/change", 5));
    // The refused change leaves the 70 from the first one in place.
    EXPECT_EQ(g_Account.getCare().getLove(), 70u);

    // Once it is due the bonus is asked for at once; its reply opens the roulette, whose OK
    // returns to the game list.
    eng::Clock::setFixed(m_now + 700);
    layer->onBonusCheck();
    Json::Value bonus(Json::objectValue);
    bonus["cc-bonus"] = 20;
    bonus["cc-love"] = 100;
    bonus["cc-bonustime"] = m_now + 10000;
    bonus["now"] = m_now + 700;
    ASSERT_TRUE(m_held.answerGame("catcare/getbonus", 0, bonus));
    EXPECT_EQ(g_Account.getCare().getLove(), 100u);
    EXPECT_EQ(layer->getBonusValue(), 20u);
    cCareBonusLayer* roulette = nullptr;
    for (eng::Node* child : layer->getUILayer()->getChildren())
        if (auto* r = dynamic_cast<cCareBonusLayer*>(child)) roulette = r;
    ASSERT_NE(roulette, nullptr);
    // Lets the roulette finish rolling, since its OK button is closed until then. The waits after
    // onOk cover the closing of the popup and the change of scene.
    eng::test::stepSeconds(0.8f);
    roulette->onOk(nullptr, 0);
    eng::test::stepSeconds(0.5f);
    eng::test::stepFrames(8);
    EXPECT_STREQ(eng::Director::getInstance()->getRunningScene()->getClassName(), "cMainmenuScene");
}

// Calls updateTime by hand with one-second steps, so tips, wishes, night and sleep can be checked
// against a clock the test moves itself.
TEST_F(CareSceneTest, ClockShowsTipsTurnsNightAndPutsTheCatToSleep) {
    CARELayer* layer = enter(record(40, 20, 50));
    EXPECT_FALSE(layer->isNight());
    EXPECT_EQ(layer->getTips().size(), 6u);
    for (int i = 0; i < 10; ++i) layer->updateTime(1.0f);
    // The position already points at the next tip while the text still shows tip 0.
    EXPECT_EQ(layer->getTipPosition(), 1);
    EXPECT_EQ(layer->getUILayer()->getTipText(), layer->getTips()[0]);
    // The wish is evaluated once the 3 s have run out: food is the lowest gauge.
    EXPECT_EQ(layer->getWishBalloon().state, 1);
    // Food at 20 is below love at 40 and clean at 50, so the wish is for group 1.
    EXPECT_EQ(layer->getCurrentWish(), 1);
    EXPECT_TRUE(layer->getTalkBalloon().shown);

    eng::Clock::setFixed(localTime(23));
    // Counted from the moved clock, not from m_now, which is still noon. The cat falls asleep
    // after two hours without a touch: 7199 s is one second short of 7200, and 7201 is one past
    // it.
    layer->setLastTouchTime(static_cast<uint32_t>(eng::Clock::now()) - 7199);
    layer->updateTime(1.0f);
    EXPECT_TRUE(layer->isNight());
    EXPECT_FALSE(layer->getPlayer()->getSleep());
    layer->setLastTouchTime(static_cast<uint32_t>(eng::Clock::now()) - 7201);
    layer->updateTime(1.0f);
    EXPECT_TRUE(layer->getPlayer()->getSleep());
    EXPECT_EQ(layer->getPlayer()->getCurrentAnimation().start, "Act_sleep_start");
    // A sleeping cat wakes when touched inside its circle only.
    const eng::Point cat = layer->getPlayer()->getPosition();
    // Far outside the circle, whose centre is 100 above the cat's position; the next touch is at
    // the centre itself.
    layer->PlayerReaction(eng::Point(cat.x + 300, cat.y + 100));
    EXPECT_TRUE(layer->getPlayer()->getSleep());
    layer->PlayerReaction(eng::Point(cat.x, cat.y + 100));
    EXPECT_FALSE(layer->getPlayer()->getSleep());
    eng::Clock::setFixed(localTime(6));
    layer->updateTime(1.0f);
    EXPECT_FALSE(layer->isNight());
}

// Checks the edges of the touch circles by distance from the cat's position, first for the body at
// food 20, then for the head once a full food gauge has made the cat larger.
TEST_F(CareSceneTest, HitAreasGrowWithTheCat) {
    CARELayer* layer = enter(record(40, 20, 50));
    const eng::Point c = layer->getPlayer()->getPosition();
    EXPECT_TRUE(layer->isInPlayer(eng::Point(c.x + 99, c.y + 100)));
    // The edge itself is outside: 99 from the centre counts as a touch and 100 does not.
    EXPECT_FALSE(layer->isInPlayer(eng::Point(c.x + 100, c.y + 100)));
    layer->getPlayer()->setData(record(40, 100, 50));
    // At scale 1.35 the edge of the head lies between 74 and 74.5 from its centre line. If the
    // areas did not grow with the scale, touches would miss the outer part of a fat cat.
    EXPECT_TRUE(layer->isInHead(eng::Point(c.x + 74, c.y + 162)));
    EXPECT_FALSE(layer->isInHead(eng::Point(c.x + 74.5f, c.y + 162)));
    EXPECT_FLOAT_EQ(layer->getPlayer()->getScale(), 1.35f);
}

// Big animations are matched by name and not by a common beginning, as Act_bathe2 and Act_bathe3
// show. The dirt sprite's name is the body's with "dirt_" put before its last part.
TEST(CarePlayerTest, BigAnimationsAndDirtNames) {
    EXPECT_TRUE(CAREPlayer::isBigAction("Act_bathe2"));
    EXPECT_FALSE(CAREPlayer::isBigAction("Act_bathe3"));
    EXPECT_FALSE(CAREPlayer::isBigAction("love+++"));
    EXPECT_TRUE(CAREPlayer::isBigAction("combo_ruby2"));
    EXPECT_FALSE(CAREPlayer::isBigAction("touch_head"));
    EXPECT_EQ(CAREPlayer::getDirtySpriteName("pc_001_body.png"), "pc_001_dirt_body.png");
}

// The player leaves while an act's request is out: the request keeps the play layer alive, but
// the UI layer goes with the scene, and the play layer forgets it; the reply (or its refusal)
// then reaches the account and nothing of the screen that has gone.
TEST_F(CareSceneTest, AnActsReplyAfterTheScreenLeftReachesOnlyTheAccount) {
    // One success and two refusals. Each sends food 45 in the reply, so a food of 20 afterwards
    // shows that a refused reply's values were not applied.
    const struct {
        int result;
        uint32_t food;   // the account's food after the reply
    } cases[] = {{0, 45}, {7, 20}, {500, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        CARELayer* layer = enter(record(40, 20, 50));
        ASSERT_NE(layer, nullptr);
        // The first round leaves 45 in the account, so the starting value is set again to make 20
        // mean "unchanged".
        g_Account.getCare().setFood(20);
        layer->onAct(1);
        layer->getUILayer()->getDockbar()->onButton1(nullptr, 0);
        dropOnCat(layer);
        ASSERT_EQ(layer->getActMode(), 0);
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        // The director swaps scenes on a later frame; the old scene and its UI layer are gone
        // after these two.
        eng::test::stepFrames(2);
        m_scene = nullptr;
        // Alive only through the request now, and without its UI layer.
        EXPECT_EQ(layer->getUILayer(), nullptr);
        // Answering releases the request that kept the layer alive, so the pointer must not be
        // used after this line. The checks below look at the account and the running scene
        // instead.
        ASSERT_TRUE(m_held.answerGame("catcare/act", c.result, actReply(42, 45, 45), "no"));
        EXPECT_EQ(g_Account.getCare().getFood(), c.food);
        for (eng::Node* child : eng::Director::getInstance()->getRunningScene()->getChildren())
            EXPECT_EQ(dynamic_cast<cHintLayer*>(child), nullptr);
        eng::test::stepFrames(2);
    }

    // The other way round: a UI layer kept past its play layer forgets the play layer.
    CARELayer* layer = enter(record(40, 20, 50));
    ASSERT_NE(layer, nullptr);
    CAREUILayer* ui = layer->getUILayer();
    // Holds the UI layer through the change of scene; without it the pointer would dangle at the
    // check below. The release at the end balances it.
    ui->retain();
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    eng::test::stepFrames(2);
    EXPECT_EQ(ui->getMainLayer(), nullptr);
    ui->release();
}
