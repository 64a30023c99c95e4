// The care UI layer over the real scene file: fills and act button looks over a table of gauges,
// the love and experience ticks across a level change and up to the maximum, the countdown
// texts, the blocking and back rules as one table, the dock bar's places and the tutorial steps.
#include "tests/caresystem/CareSceneFixture.h"

#include "Classes/careSystem/CAREDockbar.h"
#include "Classes/careSystem/CAREIncrease.h"
#include "Classes/careSystem/CARETutorial.h"
#include "Classes/careSystem/cCareBonusLayer.h"
#include "Classes/careSystem/cCarePayactLayer.h"
#include "Classes/careSystem/cCareTutorialBonusLayer.h"
#include "Classes/careSystem/cCareTutorialLayer.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/popup/cLevelUpLayer.h"
#include "Classes/popup/cRegularSpecialEventLayer.h"
#include "Classes/pet/cPetInventoryLayer.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ProgressTimer.h"

namespace {

// Finds the first direct child of the given type, or null. It does not look into grandchildren,
// and a derived class counts as a match.
template <class T>
T* childOf(eng::Node* parent) {
    for (eng::Node* child : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(child)) return t;
    return nullptr;
}

// Counts direct children by type, derived classes included. Asking for a base popup class
// therefore counts any popup built on it.
template <class T>
int countChildren(eng::Node* parent) {
    int n = 0;
    for (eng::Node* child : parent->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
    return n;
}

// The frame name of a button's normal background, or an empty text if it has none, so that a
// missing picture fails the comparison instead of crashing.
std::string look(CAREUILayer* ui, int group) {
    eng::Scale9Sprite* bg = ui->getActButton(group)->getBackgroundSpriteForState(eng::kControlStateNormal);
    return bg ? bg->getSpriteFrameName() : std::string();
}

// Counts the button sounds logged since the events were last cleared. Tests either clear the log
// first or compare with an earlier count.
size_t clicks() {
    size_t n = 0;
    for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents())
        n += e.path.find("E_BUTTON_01") != std::string::npos;
    return n;
}

// Adds a shortcut that enters the scene and returns its UI layer; the layer belongs to the scene,
// so the pointer lasts as long as the scene does.
class CareUITest : public CareSceneTest {
protected:
    // Entered and past the first tick, so the tutorial is decided.
    CAREUILayer* open(const sCAREDATA& data) {
        CARELayer* layer = enter(data);
        return layer ? layer->getUILayer() : nullptr;
    }
};

} // namespace

// Opens the scene once for each row and compares the love text and bar, the five act button
// pictures and the bonus node with that row's gauges.
TEST_F(CareUITest, FillsAndActButtonLooksFollowTheGauges) {
    struct Case {
        uint32_t love, food, clean;
        const char* meal;
        const char* exercise;
        const char* wash;
        bool bonusNode;
    };
    // The rows sit on the edges. Food and wash turn off at 100, while play is off at food 30 with
    // clean 29 and at food 29 with clean 100. The bonus node shows at love 100 but not at 99.
    const Case cases[] = {
        {37, 50, 50, "care_btn_food.png", "care_btn_play.png", "care_btn_wash.png", false},
        {100, 100, 50, "care_btn_food_off.png", "care_btn_play.png", "care_btn_wash.png", true},
        {99, 30, 29, "care_btn_food.png", "care_btn_play_off.png", "care_btn_wash.png", false},
        {0, 29, 100, "care_btn_food.png", "care_btn_play_off.png", "care_btn_wash_off.png", false},
    };
    for (const Case& c : cases) {
        CAREUILayer* ui = open(record(c.love, c.food, c.clean));
        ASSERT_NE(ui, nullptr);
        const std::string love = std::to_string(c.love) + "/100";
        EXPECT_EQ(ui->getLoveText()->getString(), love);
        EXPECT_FLOAT_EQ(ui->getLoveBar()->getPercentage(), static_cast<float>(c.love));
        EXPECT_EQ(look(ui, 0), "care_btn_stroke.png");
        EXPECT_EQ(look(ui, 1), c.meal) << c.food;
        EXPECT_EQ(look(ui, 2), "care_btn_sleep.png");
        EXPECT_EQ(look(ui, 3), c.exercise) << c.food << " " << c.clean;
        EXPECT_EQ(look(ui, 4), c.wash) << c.clean;
        EXPECT_EQ(ui->getBonusNode()->isVisible(), c.bonusNode) << c.love;
        // The looks do not decide whether a button reacts: every one is open after the first tick.
        for (int g = 0; g < 5; ++g) EXPECT_TRUE(ui->getActButton(g)->isEnabled());
        EXPECT_EQ(ui->getCancelBox()->isVisible(), false);
        EXPECT_TRUE(ui->getBottomLayer()->isVisible());
    }
}

// A rise is played out tick by tick while a fall is applied in one tick. The text takes the new
// value at once in the first case, so for a moment it runs ahead of the bar.
TEST_F(CareUITest, LoveCountsUpWithHeartsAndDropsAtOnce) {
    CAREUILayer* ui = open(record(37, 50, 50));
    sCAREDATA d = record(40, 50, 50);
    ui->setRefreshInfo(d);
    EXPECT_EQ(ui->getLoveText()->getString(), "40/100");
    EXPECT_FLOAT_EQ(ui->getLoveBar()->getPercentage(), 37.0f);
    int hearts = 0;
    // One point and one heart a tick: 37 to 40 takes three ticks, and the fourth must add nothing.
    // The highest count is kept because the hearts take themselves away after a while.
    for (int tick = 0; tick < 4; ++tick) {
        eng::test::stepSeconds(0.1f);
        hearts = std::max(hearts, countChildren<CAREIncrease>(ui));
    }
    EXPECT_FLOAT_EQ(ui->getLoveBar()->getPercentage(), 40.0f);
    EXPECT_EQ(hearts, 3);
    // The hearts remove themselves once their flight ends.
    eng::test::stepSeconds(1.5f);
    EXPECT_EQ(countChildren<CAREIncrease>(ui), 0);

    ui->setRefreshInfo(record(10, 50, 50));
    eng::test::stepSeconds(0.1f);
    // From 40 to 10 in a single tick, without hearts.
    EXPECT_FLOAT_EQ(ui->getLoveBar()->getPercentage(), 10.0f);
    EXPECT_EQ(countChildren<CAREIncrease>(ui), 0);
}

// Experience moves 3 points a tick and carries over at 100 into the next level. The test follows
// it over one level change, then to the level cap, then checks the stars.
TEST_F(CareUITest, ExperienceCrossesALevelOnceAndJumpsToTheMaximum) {
    CAREUILayer* ui = open(record(37, 50, 50));
    ui->setExp(95, 3, false);
    EXPECT_EQ(ui->getPercentText()->getString(), "95%");
    EXPECT_EQ(ui->getCharacterLevel()->getString(), "3");
    // The third argument asks for the change to be played out; with false, as above, the values
    // stand at once.
    ui->setExp(10, 4, true);
    std::vector<std::string> seen;
    int popups = 0;
    for (int tick = 0; tick < 6; ++tick) {
        eng::test::stepSeconds(0.1f);
        seen.push_back(ui->getCharacterLevel()->getString() + "@" + ui->getPercentText()->getString());
        popups = countChildren<cLevelUpLayer>(ui);
    }
    // From 95 the ticks give 98, then 101, which becomes level 4 with 1 left over. Then come 4, 7
    // and 10, and the last tick shows that it stops there.
    EXPECT_EQ(seen, (std::vector<std::string>{"3@98%", "4@1%", "4@4%", "4@7%", "4@10%", "4@10%"}));
    EXPECT_EQ(popups, 1);

    ui->setExp(0, 15, true);   // at the cap: straight to the maximum, no popup of this layer
    eng::test::stepSeconds(0.1f);
    EXPECT_EQ(ui->getPercentText()->getString(), "100%");
    EXPECT_TRUE(ui->getMaxLevel()->isVisible());
    EXPECT_FALSE(ui->getCharacterLevel()->isVisible());
    // Still the popup from the step to level 4; reaching the cap adds no second one.
    EXPECT_EQ(countChildren<cLevelUpLayer>(ui), 1);

    // Stars: one a tick, and the gained experience in its effect.
    ui->addExp(12);
    ui->setExpEff(2);
    EXPECT_TRUE(ui->getExpEffect()->isVisible());
    eng::test::stepSeconds(0.1f);
    EXPECT_EQ(ui->getPendingStars(), 1);
    eng::test::stepSeconds(0.1f);
    EXPECT_EQ(ui->getPendingStars(), 0);
}

// Opens the layer with times ahead of, equal to and behind the clock, then moves on one second. A
// time that has been reached or passed hides its label.
TEST_F(CareUITest, CountdownsFromSignedDifferences) {
    sCAREDATA d = record(50, 50, 50);
    d.bonusTime = m_now + 1;
    // 7265 s is 121 minutes and 5 seconds; the minutes run on past 60 and are not turned into
    // hours.
    d.nextActTime[0] = m_now + 7265;
    d.nextActTime[1] = m_now;
    // Five seconds in the past. As an unsigned difference this would be 4294967291 and show a huge
    // countdown, so the sign has to be kept.
    d.nextActTime[2] = m_now - 5;
    d.nextActTime[3] = m_now + 59;
    d.bonusValue = 3;
    CAREUILayer* ui = open(d);
    EXPECT_EQ(ui->getBonusText()->getString(), "Care bonus x3");
    EXPECT_TRUE(ui->getBonusPopup()->isVisible());
    EXPECT_EQ(ui->getBonusTime()->getString(), "0:01 left");
    EXPECT_FALSE(ui->getNoBonusText()->isVisible());
    EXPECT_EQ(ui->getActTimeLabel(0)->getString(), "121:05");
    EXPECT_TRUE(ui->getActTimeLabel(0)->isVisible());
    EXPECT_FALSE(ui->getActTimeLabel(1)->isVisible());
    EXPECT_FALSE(ui->getActTimeLabel(2)->isVisible());
    EXPECT_EQ(ui->getActTimeLabel(3)->getString(), "0:59");
    EXPECT_FALSE(ui->getActTimeLabel(4)->isVisible());
    // Both calls are needed: the clock gives the new remaining time, and the engine step runs the
    // tick that writes it into the labels. The bonus had one second left, so it ends exactly here.
    eng::Clock::advance(1);
    eng::test::stepSeconds(1.0f);
    EXPECT_FALSE(ui->getBonusPopup()->isVisible());
    EXPECT_FALSE(ui->getBonusTime()->isVisible());
    EXPECT_TRUE(ui->getNoBonusText()->isVisible());
    EXPECT_EQ(ui->getActTimeLabel(0)->getString(), "121:04");
}

// Checks that the player can press nothing before the first tick has decided whether the tutorial
// runs, and that the buttons open afterwards.
TEST_F(CareUITest, ButtonsAreBlockedUntilTheFirstTick) {
    CAREScene* scene = CAREScene::create(record(50, 50, 50));
    // Runs the scene by hand because open already steps past the first tick. Two frames are enough
    // to enter the scene but stay short of the 0.1 s tick.
    eng::Director::getInstance()->runWithScene(scene);
    eng::test::stepFrames(2);
    CARELayer* layer = scene->getPlayLayer();
    CAREUILayer* ui = layer->getUILayer();
    EXPECT_FALSE(ui->isFirstTickDone());
    EXPECT_EQ(ui->getTutoStep(), CAREUILayer::kUndecided);
    for (int g = 0; g < 5; ++g) EXPECT_FALSE(ui->getActButton(g)->isEnabled());
    EXPECT_FALSE(ui->getBonusButton()->isEnabled());
    EXPECT_FALSE(ui->getChangeCatButton()->isEnabled());
    EXPECT_FALSE(ui->getCancelButton()->isEnabled());
    // A tap on a blocked button reaches nothing.
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    touches->tapNode(ui->getActButton(0));
    EXPECT_EQ(layer->getActMode(), 0);
    eng::test::stepSeconds(0.1f);
    EXPECT_EQ(ui->getTutoStep(), CAREUILayer::kNoTutorial);
    EXPECT_TRUE(ui->getActButton(0)->isEnabled());
    EXPECT_TRUE(ui->getBonusButton()->isEnabled());
    // Cancel is open only while an act runs.
    EXPECT_TRUE(touches->tapNode(ui->getActButton(0)));
    EXPECT_EQ(layer->getActMode(), 1);
    EXPECT_EQ(ui->getUIType(), 1);
    EXPECT_FALSE(ui->getBottomLayer()->isVisible());
    EXPECT_TRUE(ui->getCancelBox()->isVisible());
    EXPECT_TRUE(touches->tapNode(ui->getCancelButton()));
    EXPECT_EQ(layer->getActMode(), 0);
    EXPECT_EQ(ui->getUIType(), 0);
    EXPECT_TRUE(ui->getBottomLayer()->isVisible());
}

// Runs the back button and the back key through the same states. Either one may leave for the
// lobby, cancel a running act, only click, or do nothing.
TEST_F(CareUITest, BackRulesAsATable) {
    struct Case {
        const char* what;
        int tutorial;      // the care tutorial value
        int uiType;        // 1: an act runs
        bool regularOpen;  // the regular event's list popup is open
        bool key;          // the back key, else the back button
        int presses;
        size_t clicks;
        bool leaves;
        bool actCancelled;
    };
    // The button and the key part ways during an act: the button leaves, the key cancels the act
    // and stays. In the tutorial both are silent. Two quick presses of the button give one click
    // and one change of scene.
    const Case cases[] = {
        {"button leaves", 1, 0, false, false, 1, 1, true, false},
        {"button twice: once", 1, 0, false, false, 2, 1, true, false},
        {"button during an act leaves", 1, 1, false, false, 1, 1, true, false},
        {"button in the tutorial: nothing", 0, 0, false, false, 1, 0, false, false},
        {"key leaves", 1, 0, false, true, 1, 1, true, false},
        {"key in the tutorial: nothing", 0, 0, false, true, 1, 0, false, false},
        {"key during an act cancels it", 1, 1, false, true, 1, 1, false, true},
        {"key over the event's list: click only", 1, 0, true, true, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        Json::Value login(Json::objectValue);
        login["combo2"] = "";
        login["character"] = 1;
        login["now"] = m_now;
        // The account has a regular event only if the login carries this object, so the row with
        // the open list needs it here.
        if (c.regularOpen) login["regularEvent"] = Json::Value(Json::objectValue);
        g_Account.onLogin(login);
        g_Account.setCareBonusTutorial(1);
        CAREUILayer* ui = open(record(50, 50, 50));
        CARELayer* layer = ui->getMainLayer();
        // Set after open, which has already passed the first tick with the value 1. The tutorial's
        // own layers are therefore never built, and the row tests the back rules' look at the
        // account alone.
        g_Account.setCareBonusTutorial(c.tutorial);
        if (c.uiType == 1) layer->activeAction(0, 0);
        if (c.regularOpen) {
            ASSERT_NE(g_Account.getRegularEvent(), nullptr);
            g_Account.getRegularEvent()->setClosedPopup(1);
        }
        // Drops the sounds of entering and of starting the act, so that clicks counts the presses
        // alone.
        eng::SimpleAudioEngine::getInstance()->clearEvents();
        for (int i = 0; i < c.presses; ++i) {
            if (c.key)
                ui->keyBackClicked();
            else
                ui->onBack(nullptr, 0);
        }
        EXPECT_EQ(clicks(), c.clicks) << c.what;
        // The key leaves without setting this flag, so for the key rows the change of scene below
        // is the proof.
        EXPECT_EQ(ui->isLeaving(), c.leaves && !c.key) << c.what;
        if (c.actCancelled) {
            EXPECT_EQ(layer->getActMode(), 0) << c.what;
            EXPECT_EQ(ui->getUIType(), 0) << c.what;
        }
        if (c.regularOpen) g_Account.getRegularEvent()->setIsListPopupClosed();
        // The change to the lobby takes several frames, so the running scene is checked after
        // them.
        eng::test::stepFrames(8);
        const bool inLobby = dynamic_cast<cMainmenuScene*>(eng::Director::getInstance()->getRunningScene()) != nullptr;
        EXPECT_EQ(inLobby, c.leaves) << c.what;
        // The next row has to enter the scene from a clean engine, whichever scene this one ended
        // in.
        eng::test::resetEngine();
        g_CCBIDataManager.purge();
    }
}

// During an act the bonus and change buttons do nothing at all, while the pet button still opens
// its inventory. After the act is cancelled the bonus button works again.
TEST_F(CareUITest, BonusCharacterAndPetButtonsByUIType) {
    CAREUILayer* ui = open(record(100, 50, 50));
    CARELayer* layer = ui->getMainLayer();
    layer->activeAction(0, 0);
    ui->onBonus(nullptr, 0);
    ui->onChangeCharacter(nullptr, 0);
    EXPECT_TRUE(m_held.tags().empty());
    // Counted by the popup base class, so a question box of whatever kind would show up here.
    EXPECT_EQ(countChildren<cPopupLayer>(ui), 0);
    ui->onChangePet(nullptr, 0);
    EXPECT_EQ(countChildren<cPetInventoryLayer>(ui), 1);
    ui->onCancel(nullptr, 0);
    ui->onBonus(nullptr, 0);
    // Love is full and no bonus time was set, so the request goes out at once, without a question
    // first.
    EXPECT_EQ(m_held.tags(), (std::vector<std::string>{"catcare/getbonus"}));
}

// While the dock bar is open it takes touch handlers away from the scene behind it and has to give
// them back however it is closed. The test closes it by a touch on empty screen, by the group's
// own button, by choosing an act and by another group's button.
TEST_F(CareUITest, DockbarSuspendsTheSceneAndGivesItsTouchesBack) {
    CAREUILayer* ui = open(record(50, 50, 50));
    CARELayer* layer = ui->getMainLayer();
    CAREDockbar* bar = ui->getDockbar();
    ASSERT_NE(bar, nullptr);
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();

    // Food (two acts): the other act buttons stay registered, the rest of the scene does not.
    ui->showDockbar(1);
    EXPECT_TRUE(bar->isOpen());
    EXPECT_FLOAT_EQ(bar->getPositionX(), 335);
    EXPECT_TRUE(ui->getButtonBack(1)->isVisible());
    EXPECT_EQ(touches->findHandler(ui), nullptr);
    // The open group's own button is suspended as well: the bar itself answers a press on it and
    // closes, as checked further down.
    EXPECT_EQ(touches->findHandler(ui->getActButton(1)), nullptr);
    EXPECT_NE(touches->findHandler(ui->getActButton(0)), nullptr);
    EXPECT_TRUE(bar->getButton(1)->isVisible());
    EXPECT_FALSE(bar->getButton(2)->isVisible());
    EXPECT_EQ(bar->getButton(0)->getBackgroundSpriteForState(eng::kControlStateNormal)->getSpriteFrameName(), "care_dock_fish.png");
    // The milk is the group's new act: its mark shows while the group is new.
    EXPECT_EQ(bar->getNewSticker(1)->isVisible(), g_CareData->getActionGroup(1)->isNew);
    // A touch on empty screen only closes the bar; the next one reaches the cat again.
    const eng::Point cat = layer->getPlayer()->getPosition();
    // This touch is on the cat, but the open bar takes it, so the cat's reaction time stays 0. The
    // same touch repeated below goes through.
    touches->tap(eng::Point(cat.x, cat.y + 120));
    EXPECT_FALSE(bar->isOpen());
    EXPECT_FALSE(ui->getButtonBack(1)->isVisible());
    EXPECT_EQ(layer->getReactionTime(), 0.0f);
    EXPECT_NE(touches->findHandler(ui), nullptr);
    EXPECT_NE(touches->findHandler(ui->getActButton(1)), nullptr);
    touches->tap(eng::Point(cat.x, cat.y + 120));
    EXPECT_GT(layer->getReactionTime(), 0.0f);
    eng::test::stepSeconds(1.2f);

    // The open group's own button closes it; a sub-act starts its act; a button past the
    // group's acts does nothing.
    ui->showDockbar(1);
    EXPECT_TRUE(touches->tapNode(ui->getActButton(1)));
    EXPECT_FALSE(bar->isOpen());
    EXPECT_EQ(layer->getActMode(), 0);
    ui->showDockbar(1);
    // Food has two acts and this is the third button, so there is nothing to start and the bar
    // stays open for the next tap.
    bar->onButton3(nullptr, 0);
    EXPECT_EQ(layer->getActMode(), 0);
    EXPECT_TRUE(touches->tapNode(bar->getButton(1)));
    EXPECT_EQ(layer->getActMode(), 1);
    EXPECT_EQ(layer->getActGroup(), 1);
    EXPECT_FALSE(bar->isOpen());
    // Choosing an act closes the bar by another path than a touch outside, and that path too must
    // leave no handler suspended.
    EXPECT_EQ(bar->getSuspendedCount(), 0u);
    EXPECT_NE(touches->findHandler(ui), nullptr);
    ui->onCancel(nullptr, 0);

    // Another group's button while the bar is open: it reacts and the bar closes.
    ui->showDockbar(1);
    EXPECT_TRUE(touches->tapNode(ui->getActButton(0)));
    EXPECT_FALSE(bar->isOpen());
    EXPECT_EQ(layer->getActGroup(), 0);
    EXPECT_EQ(layer->getActMode(), 1);
    ui->onCancel(nullptr, 0);

    // Places by the group and its number of acts.
    struct Case {
        int group;
        int acts;
        float x;
    };
    // The expected places fit 240 + 95 × min(group, 5 − acts), which keeps a long bar from running
    // off to the right. Group 2 with four acts gives 240 + 95 × 1 = 335, and group 4 with two
    // gives 240 + 95 × 3 = 525.
    for (const Case& c : {Case{0, 3, 240}, Case{1, 4, 335}, Case{2, 4, 335}, Case{4, 2, 525}, Case{3, 3, 430}}) {
        sACTIONGROUP* g = g_CareData->getActionGroup(c.group);
        // Grows or shrinks the list with copies of the first act, as only the number matters here.
        // The tables go away with the scene, so the change does not reach other tests.
        g->acts.resize(static_cast<size_t>(c.acts), g->acts.front());
        ui->showDockbar(c.group);
        EXPECT_FLOAT_EQ(bar->getPositionX(), c.x) << c.group;
        // The other groups' buttons are left out of the suspension so that they can still be
        // pressed while the bar is open.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(bar->isExclude(ui->getActButton(i)), i != c.group) << c.group << i;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(bar->getButton(i)->isVisible(), i < c.acts) << c.group << i;
        bar->setDisappear();
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(ui->getButtonBack(i)->isVisible());
    }
}

// The popup shows rolling numbers for a while and then the value from the reply. Three values are
// tried: an ordinary one, the 5 that cannot be handed back, and a 9 beyond the rolled numbers.
TEST_F(CareUITest, RouletteRollsThenStopsOnTheGrantedValue) {
    for (unsigned value : {3u, 5u, 9u}) {
        CAREUILayer* ui = open(record(100, 50, 50));
        Json::Value reply(Json::objectValue);
        reply["cc-bonus"] = value;
        // The first callback belongs to OK and the second to cancel. show only builds the popup;
        // the caller has to add it to the layer.
        cCareBonusLayer* roulette = cCareBonusLayer::show(ui, reply, ui->getMainLayer(), callfunc_selector(CARELayer::onGameSelect),
                                                          ui->getMainLayer(), callfunc_selector(CARELayer::onCancelBonus));
        ASSERT_NE(roulette, nullptr);
        ui->addChild(roulette);
        // Still rolling after 0.5 s, with both buttons closed. Another 0.3 s brings it to its
        // stop.
        eng::test::stepSeconds(0.5f);
        EXPECT_GT(roulette->getRollsLeft(), 0);
        EXPECT_FALSE(roulette->getOkButton()->isEnabled());
        EXPECT_FALSE(roulette->getCancelButton()->isEnabled());
        const int rolled = std::stoi(roulette->getRollingValue()->getString());
        EXPECT_GE(rolled, 1);
        EXPECT_LE(rolled, 5);
        eng::test::stepSeconds(0.3f);
        EXPECT_EQ(roulette->getRollsLeft(), 0);
        EXPECT_EQ(roulette->getBonusLabel()->getString(), std::to_string(value));
        EXPECT_TRUE(roulette->getOkButton()->isEnabled());
        // At 5 the bonus can only be accepted, so this round ends here and sends nothing.
        EXPECT_EQ(roulette->getCancelButton()->isEnabled(), value != 5);
        if (value == 5) continue;
        // Cancel: the popup closes first, then the bonus goes back; a second press is ignored.
        roulette->onCancel(nullptr, 0);
        // The first press decides: OK pressed while the popup is closing must not start the game
        // or ask for a bonus.
        roulette->onOk(nullptr, 0);
        EXPECT_TRUE(m_held.tags().empty());
        eng::test::stepSeconds(0.4f);
        EXPECT_EQ(countChildren<cCareBonusLayer>(ui), 0);
        EXPECT_EQ(m_held.openCount("catcare/cancelbonus"), 1);
        EXPECT_EQ(m_held.openCount("catcare/getbonus"), 0);
        // Takes the cancel request out of the held list; otherwise the check for an empty list
        // would fail in the next round.
        m_held.uninstall();
        m_held.install();
    }
}

// Pressing a cooling act opens a popup that offers to pay for it. The test follows its countdown
// to the end, then pays without and with a balance, and lastly closes it without paying.
TEST_F(CareUITest, PayPopupCountsDownAndPaysOnlyWithABalance) {
    sCAREDATA d = record(50, 20, 50);
    // 95 s, shown as 1:35.
    d.nextActTime[1] = m_now + 95;
    CAREUILayer* ui = open(d);
    CARELayer* layer = ui->getMainLayer();
    EXPECT_FALSE(layer->onAct(1));
    cCarePayactLayer* pay = nullptr;
    for (eng::Node* child : ui->getChildren())
        if (auto* p = dynamic_cast<cCarePayactLayer*>(child)) pay = p;
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->getTimeLabel()->getString(), "1:35");
    EXPECT_TRUE(pay->getPayButton()->isEnabled());
    eng::Clock::advance(95);
    eng::test::stepSeconds(1.0f);
    EXPECT_EQ(pay->getTimeLabel()->getString(), "0:00");
    // At exactly zero the offer is still open; it closes one second later.
    EXPECT_TRUE(pay->getPayButton()->isEnabled());
    eng::Clock::advance(1);
    eng::test::stepSeconds(1.0f);
    EXPECT_FALSE(pay->getTimeLabel()->isVisible());
    EXPECT_FALSE(pay->getLeftText()->isVisible());
    EXPECT_FALSE(pay->getPayButton()->isEnabled());
    // Takes back the 95 + 1 seconds, so the act is cooling again with 1:35 left and the pay button
    // has a purpose.
    eng::Clock::advance(-96);
    eng::test::stepSeconds(1.0f);

    // No rubies: the question, and the popup stays.
    ASSERT_EQ(g_Account.getMilk(), 0u);
    pay->onPay(nullptr, 0);
    // The question is a child of the pay popup, which stays behind it.
    EXPECT_EQ(countChildren<cPopupOkCancel>(pay), 1);
    EXPECT_EQ(countChildren<cCarePayactLayer>(ui), 1);
    // With rubies: the popup closes, then the act goes on as a paid one (food's dock bar).
    Json::Value cash(Json::objectValue);
    // Puts 3 into the account through the same call that handles a purchase, so the next press
    // finds a balance.
    cash["addcash"] = 3;
    cash["cash"] = 3;
    g_Account.onCarePay(cash);
    pay->onPay(nullptr, 0);
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(countChildren<cCarePayactLayer>(ui), 0);
    // Paying sends nothing yet. It marks the act as paid and goes on to food's dock bar; the act's
    // own command then carries usecash.
    EXPECT_TRUE(layer->isPaid());
    EXPECT_TRUE(ui->getDockbar()->isOpen());
    ui->getDockbar()->onButton1(nullptr, 0);
    dropOnCat(layer);
    EXPECT_EQ(m_held.lastParams("catcare/act")["usecash"].asString(), "1");

    // OK closes without paying.
    eng::test::stepSeconds(1.5f);
    g_Account.getCare().setNextActTime(2, m_now + 30);
    EXPECT_FALSE(layer->onAct(2));
    // The earlier popup has closed and its pointer is no longer valid, so the new one has to be
    // looked up.
    for (eng::Node* child : ui->getChildren())
        if (auto* p = dynamic_cast<cCarePayactLayer*>(child)) pay = p;
    pay->onOk(nullptr, 0);
    eng::test::stepSeconds(0.4f);
    EXPECT_EQ(countChildren<cCarePayactLayer>(ui), 0);
    // The paid mark from the food act must not carry over to this one, which was closed without
    // paying.
    EXPECT_FALSE(layer->isPaid());
    EXPECT_EQ(layer->getActMode(), 0);
}

// Plays the whole tutorial with real touches. The introduction pages come first; then step 0 wakes
// the cat, step 1 feeds it, step 2 waits for a touch, step 3 takes the bonus, and step 4 ends the
// tutorial with a closing popup.
TEST_F(CareUITest, TutorialStepsFromTheFirstTickToTheBonus) {
    g_Account.setCareBonusTutorial(0);
    CAREScene* scene = CAREScene::create(record(50, 50, 50));
    eng::Director::getInstance()->runWithScene(scene);
    // Short of the first tick, so the step is still undecided and the touch on the cat below must
    // not count as step 0.
    eng::test::stepFrames(2);
    CARELayer* layer = scene->getPlayLayer();
    CAREUILayer* ui = layer->getUILayer();
    // Before the first tick a touch on the cat advances nothing.
    const eng::Point cat = layer->getPlayer()->getPosition();
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
    touches->tap(eng::Point(cat.x, cat.y + 100));
    EXPECT_EQ(ui->getTutoStep(), CAREUILayer::kUndecided);
    eng::test::stepSeconds(0.1f);
    // The introduction pages first: moves change nothing, each release turns a page, the fifth
    // closes the pages and starts the guided steps once.
    cCareTutorialLayer* pages = childOf<cCareTutorialLayer>(ui);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(ui->getTutorialNode(), nullptr);
    EXPECT_EQ(pages->getCharacterName()->getString(), layer->getPlayerName());
    EXPECT_EQ(pages->getTutorial1Txt()->getString(), "My name is " + layer->getPlayerName() + ". Nice to meet you!");
    EXPECT_STREQ(pages->getAnimationManager()->getRunningSequenceName(), "balloon_tutorial01");
    touches->touchBegan(1, eng::Point(30, 30));
    touches->touchMoved(1, eng::Point(200, 200));
    EXPECT_EQ(pages->getPage(), 0);
    // A page turns on release, once for each touch, however far the finger has moved.
    touches->touchEnded(1, eng::Point(200, 200));
    EXPECT_EQ(pages->getPage(), 1);
    EXPECT_STREQ(pages->getAnimationManager()->getRunningSequenceName(), "balloon_tutorial02");
    EXPECT_EQ(ui->getTutoStep(), CAREUILayer::kUndecided);   // the cat under the pages was not touched
    // These taps are right over the cat. The pages take them, so they turn pages 1 to 4 and do not
    // wake it.
    for (int i = 0; i < 3; ++i) touches->tap(eng::Point(cat.x, cat.y + 100));
    EXPECT_EQ(pages->getPage(), 4);
    EXPECT_STREQ(pages->getAnimationManager()->getRunningSequenceName(), "balloon_tutorial05");
    touches->tap(eng::Point(cat.x, cat.y + 100));
    EXPECT_EQ(childOf<cCareTutorialLayer>(ui), nullptr);
    ASSERT_NE(ui->getTutorialNode(), nullptr);
    EXPECT_EQ(countChildren<CARETutorial>(ui), 1);
    // The guided steps begin only now, with a single tutorial node and all five act buttons
    // closed. The cat was put to sleep so that step 0 has something to wake.
    EXPECT_EQ(ui->getTutoStep(), 0);
    EXPECT_EQ(ui->getTutorialNode()->getText1()->getString(), layer->getPlayerName() + " is asleep. Touch the cat to wake it up.");
    EXPECT_EQ(ui->getTutorialNode()->getNameLabel()->getString(), layer->getPlayerName());
    EXPECT_TRUE(layer->getPlayer()->getSleep());
    EXPECT_EQ(ui->getTutorialNode()->getName(), layer->getPlayerName());
    for (int g = 0; g < 5; ++g) EXPECT_FALSE(ui->getActButton(g)->isEnabled());
    // The back rules hold the player in.
    ui->onBack(nullptr, 0);
    EXPECT_FALSE(ui->isLeaving());

    eng::test::stepSeconds(1.2f);
    touches->tap(eng::Point(cat.x, cat.y + 100));   // wakes the cat
    EXPECT_EQ(ui->getTutoStep(), 1);
    EXPECT_TRUE(ui->getActButton(1)->isEnabled());
    EXPECT_FALSE(ui->getActButton(0)->isEnabled());
    EXPECT_FALSE(ui->getBonusButton()->isEnabled());
    // Starts food directly, with no dock bar in this step. The arrow and the glow are hidden while
    // the player carries the food to the cat.
    EXPECT_TRUE(touches->tapNode(ui->getActButton(1)));
    EXPECT_FALSE(ui->getTutorialNode()->isArrowShown());
    EXPECT_FALSE(ui->getTutorialNode()->isGlowShown());
    dropOnCat(layer);
    ASSERT_TRUE(m_held.answerGame("catcare/act", 0, actReply(42, 45, 45)));
    // The reply moves the tutorial on, not the drop, so a lost reply would leave the player in
    // step 1.
    EXPECT_EQ(ui->getTutoStep(), 2);
    EXPECT_TRUE(ui->getTutorialNode()->isArrowShown());
    EXPECT_FALSE(ui->getActButton(1)->isEnabled());

    // Any touch's end moves on and does not reach the play layer.
    const float reaction = layer->getReactionTime();
    touches->tap(eng::Point(20, 300));
    EXPECT_EQ(ui->getTutoStep(), 3);
    EXPECT_EQ(layer->getReactionTime(), reaction);
    EXPECT_TRUE(ui->getBonusButton()->isEnabled());
    EXPECT_FALSE(ui->getActButton(1)->isEnabled());
    EXPECT_TRUE(touches->tapNode(ui->getBonusButton()));
    const Json::Value sent = m_held.lastParams("catcare/getbonus");
    // Tells the server that this bonus belongs to the tutorial.
    EXPECT_EQ(sent["tutorial"].asString(), "1");
    Json::Value bonus(Json::objectValue);
    bonus["cc-bonus"] = 2;
    bonus["cc-bonustime"] = m_now + 3600;
    bonus["cc-love"] = 100;
    bonus["now"] = m_now;
    ASSERT_TRUE(m_held.answerGame("catcare/getbonus", 0, bonus));
    EXPECT_EQ(ui->getTutoStep(), 4);
    EXPECT_FALSE(ui->getTutorialNode()->isVisible());
    // The account marks the tutorial as done with the same 1 that SetUp uses, and all act buttons
    // open again.
    EXPECT_EQ(g_Account.getCareBonus().tutorial, 1u);
    for (int g = 0; g < 5; ++g) EXPECT_TRUE(ui->getActButton(g)->isEnabled());

    // The closing popup: "onGame" leaves for the game list once its "exit" has run.
    cCareTutorialBonusLayer* closing = childOf<cCareTutorialBonusLayer>(ui);
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->getText()->getString(), layer->getPlayerName() + " got you a care bonus! Use it in a game now.");
    EXPECT_FALSE(ui->isLeaving());
    closing->onGame(nullptr, 0);
    // Had this press been taken, the popup would close without going to the lobby. The first
    // choice stands while the "exit" animation runs.
    closing->onOk(nullptr, 0);   // a second press while leaving is not taken
    EXPECT_EQ(childOf<cCareTutorialBonusLayer>(ui), closing);
    // The end of "exit" closes it and asks for the lobby, which replaces the scene (and the UI
    // layer with it) a few frames later.
    eng::test::stepSeconds(0.3f);
    eng::test::stepFrames(8);
    EXPECT_NE(dynamic_cast<cMainmenuScene*>(eng::Director::getInstance()->getRunningScene()), nullptr);
}

// Closes the same popup by its other button: OK clicks, drops the callback and closes, and the
// player stays in the care scene.
TEST_F(CareUITest, TutorialClosingPopupOkOnlyCloses) {
    CAREUILayer* ui = open(record(50, 50, 50));
    // The callback would leave for the lobby. It is passed in so that the last check can show it
    // was not called.
    cCareTutorialBonusLayer* closing = cCareTutorialBonusLayer::show(ui, "Momo", ui->getMainLayer(),
                                                                     callfunc_selector(CARELayer::onGameSelect));
    ASSERT_NE(closing, nullptr);
    ui->addChild(closing);
    EXPECT_EQ(closing->getCharacterName()->getString(), "Momo");
    const size_t before = clicks();
    closing->onOk(nullptr, 0);
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_FALSE(closing->hasCallback());
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(childOf<cCareTutorialBonusLayer>(ui), nullptr);
    eng::test::stepFrames(8);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), m_scene);
}

// The name is put in only when the text has exactly one %s; with none, with two or with another
// format sign the text comes back as it was.
TEST_F(CareUITest, TutorialNameGoesOnlyIntoTextsWithOnePlace) {
    EXPECT_EQ(careNameInText("Hi %s!", "Momo"), "Hi Momo!");
    EXPECT_EQ(careNameInText("No place here", "Momo"), "No place here");
    EXPECT_EQ(careNameInText("%s and %s", "Momo"), "%s and %s");
    EXPECT_EQ(careNameInText("%d points", "Momo"), "%d points");
    // The result is cut at 255 characters, so a name of 400 does not come through whole.
    EXPECT_EQ(careNameInText("%s", std::string(400, 'x')).size(), 255u);
    // A tutorial node whose file lacks the arrow does nothing on show and hide.
    CARETutorial* bare = CARETutorial::create();
    bare->showArrow();
    bare->hideArrow();
    bare->hideGlow();
    EXPECT_FALSE(bare->isArrowShown());
}
