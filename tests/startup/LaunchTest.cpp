// The launch and the lifecycle in the test process: the resource folder for every screen of
// the table, what the first renderer init configures, that a later one only restores GL
// state, the order of the steps going to the background and coming back, and the teardown.
#include "tests/startup/StartupFixture.h"

#include "Classes/GameUI/cGameUILayer.h"
#include "Classes/GameUI/cSound.h"
#include "Classes/core/AppDelegate.h"
#include "Classes/core/cKeyFile.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cAccountLinks.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "Classes/lobby/cCiLayer.h"
#include "Classes/pet/cPetData.h"
#include "tests/support/EngineTestSupport.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Layer.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/textures/TextureCache.h"

#include <json/json.h>

#include <string>
#include <vector>

namespace startup_test {
namespace {

using eng::AudioEvent;

// One start of the program at a given frame size, with the resource directory it must end up with.
struct Screen {
    int width, height;
    const char* folder;   // nullptr: none set
};

// The width has no say: 720x1280 and 1080x1920 share gallays3 because both heights lie between
// 1280 and 2047. "none" is a folder name like the others and must not be confused with nullptr,
// which stands for a frame below the smallest threshold, such as the height 240.
const Screen kScreens[] = {
    {720, 1280, "gallays3"}, {1080, 1920, "gallays3"}, {540, 960, "htc"},  {480, 800, "none"},
    {320, 480, "iphone"},    {240, 320, nullptr},      {1536, 2048, "ipadhd"}, {768, 1024, "ipad"},
};

// The row with the largest threshold that does not exceed the height wins. The heights come in
// pairs around each threshold: 1023 still gives htc because it is below 1024, and 1024 itself
// already gives ipad, so the comparison includes the threshold.
TEST(ResourceFolder, OnlyTheFrameHeightIsComparedWithTheFirstValueOfEachRow) {
    const struct {
        // A float, so that 479.9 can be tried: rounding it up to 480 before the comparison would
        // wrongly yield iphone.
        float height;
        const char* folder;
    } cases[] = {
        {0, nullptr},     {479.9f, nullptr},  {480, "iphone"},   {799, "iphone"},     {800, "none"},
        {959, "none"},    {960, "htc"},       {1023, "htc"},     {1024, "ipad"},      {1279, "ipad"},
        {1280, "gallays3"}, {1920, "gallays3"}, {2047, "gallays3"}, {2048, "ipadhd"}, {4096, "ipadhd"},
    };
    for (const auto& c : cases) {
        // Below 480 the function returns a null pointer, not an empty string, so the two outcomes
        // are checked in separate branches.
        const char* got = chooseResourceFolder(c.height);
        if (!c.folder) {
            EXPECT_EQ(got, nullptr) << c.height;
        } else {
            // Compares the characters, since equal string literals in two source files need not
            // share an address.
            EXPECT_STREQ(got, c.folder) << c.height;
        }
    }
    // The table as the rows are written: the second value plays no part.
    EXPECT_STREQ(g_resources[1].directory, "none");
    // This folder is chosen from 800 up although its size.height is 450. If 450 were the value
    // compared, a height of 479.9 would match this row, while the cases above expect no folder for
    // it.
    EXPECT_EQ(g_resources[1].size.height, 450);
}

class LaunchTest : public StartupTest {};

TEST_F(LaunchTest, EachScreenGetsItsResourceFolderAndTheSameDesign) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        // Both values are the opposite of what the launch must set, and they are planted again on
        // each pass, so neither a default nor the result of the previous pass can satisfy the
        // checks below.
        eng::Director::getInstance()->setAnimationInterval(0.5);
        eng::Director::getInstance()->setDisplayStats(true);
        launch(s.width, s.height);
        eng::GLView* view = eng::GLView::getInstance();
        EXPECT_EQ(view->getFrameSize().width, s.width);
        EXPECT_EQ(view->getFrameSize().height, s.height);
        // The design stays 480 by 800 even for a 1536 by 2048 frame; the screen changes the folder
        // and the frame size, not the coordinates that layouts are written in.
        EXPECT_EQ(view->getDesignResolutionSize().width, 480);
        EXPECT_EQ(view->getDesignResolutionSize().height, 800);
        EXPECT_EQ(view->getResolutionPolicy(), eng::ResolutionPolicy::SHOW_ALL);
        EXPECT_EQ(view->getContentScaleFactor(), 1.0f);   // no content scale factor is set
        // A std::string must not be compared with a null char pointer, so the missing folder is
        // turned into the empty directory expected here.
        EXPECT_EQ(eng::FileUtils::getInstance()->getResourceDirectory(), s.folder ? s.folder : "");
        EXPECT_EQ(eng::Director::getInstance()->getAnimationInterval(), 1.0 / 60);
        EXPECT_FALSE(eng::Director::getInstance()->isDisplayStats());
        EXPECT_EQ(eng::Director::getInstance()->getOpenGLView(), view);
        // The next size needs a first start again: a renderer init on a running application keeps
        // the old frame size and folder.
        unlaunch();
    }
}

TEST_F(LaunchTest, TheLaunchPreparesEverythingAndRunsTheTitleSceneLast) {
    // A settings file from an earlier run: the launch reads it.
    {
        // The file has to exist before launch(), because the settings are read during it; bgm
        // false is the value looked for afterwards.
        Json::Value v(Json::objectValue);
        v["bgm"] = false;
        std::string text = Json::FastWriter().write(v);
        ASSERT_TRUE(eng::FileUtils::getInstance()->writeFile(root() + "setting.json", text));
    }
    // Set before the launch, which has to turn this language into the target locale 1 checked
    // below.
    g_Config.setLaugauge("ja");
    g_Account.checkAlram();   // locked, as after a trip to the background
    // Without a lock at this point, the later check that the alarms are unlocked would pass even
    // if the launch did nothing about them.
    ASSERT_TRUE(g_Account.isAlramLock());
    // Asks the list to give up spare capacity left by an earlier launch, so that room for 50
    // entries afterwards points to this launch.
    cSound::effectFiles().shrink_to_fit();

    std::vector<std::string> scenes;
    // Records the class name of each scene the director reports, with an empty string for a null
    // scene. The list must end up with exactly one entry, so an intermediate scene would fail the
    // test too.
    eng::Director::getInstance()->setSceneObserver(
        [&scenes](eng::Scene* s) { scenes.push_back(s ? s->getClassName() : ""); });
    launch(720, 1280);
    // The observer refers to the local vector, so it is removed before that goes out of scope.
    eng::Director::getInstance()->setSceneObserver(nullptr);

    ASSERT_NE(g_ResumeDelegate, nullptr);
    EXPECT_GE(cSound::effectFiles().capacity(), 50u);
    EXPECT_TRUE(cKeyFile::sharedKeyFile()->isLoaded());
    EXPECT_EQ(g_Config.getTargetLocale(), 1);   // the language onInit stored is applied
    EXPECT_FALSE(g_Setting.IsBgm());            // the settings file was read
    EXPECT_FALSE(g_Account.isAlramLock());      // alarms unlocked
    // The storage root (and its localized folder) comes before the packaged folders.
    const auto& paths = eng::FileUtils::getInstance()->getSearchPaths();
    // Stops the test on a short list, before paths[0] and paths.back() are read; both are
    // undefined on an empty vector.
    ASSERT_GE(paths.size(), 4u);
    EXPECT_EQ(paths[0], root());
    EXPECT_EQ(paths.back(), std::string(ZUNK_BINARY_DIR) + "/resources/");
    // The title scene runs, its layer on screen and registered as the main layer.
    EXPECT_EQ(scenes, std::vector<std::string>({"cCiScene"}));
    EXPECT_TRUE(cCiLayer::isIn());
    ASSERT_NE(getCurrentMainLayer(), nullptr);
    EXPECT_STREQ(getCurrentMainLayer()->getClassName(), "cCiLayer");
    // The node found by its path and the registered main layer must be the same object, not merely
    // two of the same class.
    EXPECT_EQ(eng::test::findPath("ci"), getCurrentMainLayer());
    // Nothing asked the Java side for anything (there is none here: it would show the box).
    EXPECT_TRUE(eng::messageBoxHistory().empty());
    // g_Config is a global object, so the language is set back rather than left at "ja".
    g_Config.setLaugauge("ko");
}

// Derives from Ref so that it can be the target of a notification selector. The test keeps it on
// the stack, so it has to be unregistered before the test returns.
class Counter : public eng::Ref {
public:
    void onNotice(eng::Ref*) { ++count; }
    int count = 0;
};

TEST_F(LaunchTest, ALaterRendererInitRestoresGlStateAndNeverLaunchesAgain) {
    launch(720, 1280);
    eng::Application* app = eng::Application::getInstance();
    eng::Scene* title = eng::Director::getInstance()->getRunningScene();
    cResumeDelegate* session = g_ResumeDelegate;
    // Baselines: the test asks for exactly one more of each, whatever the first launch added.
    const int reloads = eng::TextureCache::getInstance()->getReloadCount();
    const int defaults = eng::Director::getInstance()->getGLDefaultsCount();
    Counter counter;
    eng::NotificationCenter::getInstance()->addObserver(&counter, callfuncO_selector(Counter::onNotice),
                                                        "event_come_to_foreground", nullptr);
    int newScenes = 0;
    // Installed after the launch, so the title scene is not counted and the expected number of new
    // scenes is 0.
    eng::Director::getInstance()->setSceneObserver([&newScenes](eng::Scene*) { ++newScenes; });

    // A size unlike the launch size, so that taking it over would show: the frame height would
    // become 1920 instead of staying 1280.
    onRendererInit(1080, 1920);
    // A scene change may wait for the next frame, so a few frames run before the scene is
    // compared.
    eng::test::stepFrames(3);

    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(eng::TextureCache::getInstance()->getReloadCount(), reloads + 1);
    EXPECT_EQ(eng::Director::getInstance()->getGLDefaultsCount(), defaults + 1);
    EXPECT_EQ(eng::Application::getInstance(), app);
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), title);
    EXPECT_EQ(newScenes, 0);
    EXPECT_EQ(g_ResumeDelegate, session);
    // Nothing else: the frame keeps its size, the resource folder its choice.
    EXPECT_EQ(eng::GLView::getInstance()->getFrameSize().height, 1280);
    EXPECT_EQ(eng::FileUtils::getInstance()->getResourceDirectory(), "gallays3");

    eng::Director::getInstance()->setSceneObserver(nullptr);
    // The counter is a local object; the notification center must not keep a pointer to it after
    // the test.
    eng::NotificationCenter::getInstance()->removeAllObservers(&counter);
}

// --- background and foreground ---

const uint32_t kNow = 1700000000u;

// An account due a pet-coin alarm: logged in, the coin alarm allowed, a pet 70 s from full.
void accountWithDueAlarm() {
    // The clock is held at kNow and the times in the reply are written relative to it, so the
    // remaining charge time does not depend on when the test runs.
    eng::Clock::setFixed(kNow);
    g_petdata.load(R"({"Pet": [{"PetIndex": 501, "Name": "Mimi"}],
                       "ChargeCoin": [{"Grade": 1, "Grade2": 1, "Time": 100, "Coin": [10]}]})");
    Json::Value r;
    // Names the pet with serial 11 in the list below, whose itemcode 501 in turn matches the
    // PetIndex just loaded.
    r["pet_serial"] = 11;
    r["now"] = kNow;
    Json::Value pet;
    pet["serial"] = 11;
    pet["itemcode"] = 501;
    pet["coin_charged"] = 10;
    pet["last_coin_charge"] = kNow - 20;
    r["pets"].append(pet);
    g_Account.onPet(r);
    g_Account.setLogin(true);
    g_Account.getLocalpush().chargeCoin = true;
}

// One line per step, in the order the steps happened, with what each saw of the others.
struct Trace {
    std::vector<std::string> lines;
    // The observer in place before this one, as returned by setObserver, kept so that the
    // destructor can put it back.
    eng::SimpleAudioEngine::Observer previousAudio;
    eng::LogHook previousLog;

    explicit Trace(const std::string& root) {
        previousAudio = eng::SimpleAudioEngine::getInstance()->setObserver([this](const AudioEvent& e) {
            // The director's state is read at the moment of the event, which is how a line shows
            // whether the sound step ran before or after the frame loop was stopped or started.
            lines.push_back(std::string(eng::audioEventKindName(e.kind)) +
                            (eng::Director::getInstance()->isAnimating() ? " animating" : " stopped"));
        });
        previousLog = eng::setLogHook([this](const std::string& line) {
            // rfind with position 0 matches at the very start of the line only, a prefix test. The
            // fixed text stored instead keeps the variable contents of the report out of the
            // comparison.
            if (line.rfind("TextureCache:", 0) == 0) lines.push_back("texture report");
        });
        // root is captured by value because the constructor parameter is a reference, while the
        // hook is called long after the constructor has returned.
        accountlinks::hooks().startAlarm = [this, root](uint32_t, const std::string&, const std::string&,
                                                        const std::string& id) {
            // Looks for the file while the alarm is being started; checking after the whole step
            // could not tell whether the save came first.
            const bool saved = eng::FileUtils::getInstance()->isFileExist(root + "setting.json");
            lines.push_back("alarm " + id + (saved ? " after save" : " before save") +
                            (eng::Director::getInstance()->isAnimating() ? " animating" : " stopped"));
        };
        cResumeDelegate::links().isRoundPausable = [this]() {
            // The alarm lock serves as the marker: if it is already held, the alarm check ran
            // before the session was asked to pause.
            lines.push_back(std::string("session pause") + (g_Account.isAlramLock() ? " after alarms" : " before alarms"));
            return false;
        };
        eng::setMessageBoxObserver([this](const eng::MessageBoxRecord&) {
            // The session node's resume asks the Java side for the token: without a VM, the box.
            lines.push_back(std::string("session resume") + (g_Account.isAlramLock() ? " locked" : " unlocked"));
        });
    }
    ~Trace() {
        eng::SimpleAudioEngine::getInstance()->setObserver(previousAudio);
        eng::setLogHook(previousLog);
        eng::setMessageBoxObserver(nullptr);
    }
};

TEST_F(LaunchTest, GoingToTheBackgroundSavesTheSettingsBeforeTheAlarmsAndBeforeTheSessionPauses) {
    launch(480, 800);
    g_Setting.LoadGamePlayData();   // from here on Save writes the file
    accountWithDueAlarm();
    // The file must be absent here, or "after save" in the trace would prove nothing.
    ASSERT_FALSE(exists("setting.json"));
    eng::Application* app = eng::Application::getInstance();
    {
        // Created after the launch and the account setup so that their events stay out of the
        // trace.
        Trace trace(root());
        app->applicationDidEnterBackground();
        // The sound lines say animating and the alarm line says stopped, so the frame loop stops
        // between them. The single alarm line also shows that one alarm was started, not several.
        EXPECT_EQ(trace.lines, (std::vector<std::string>{
                                   "pauseBackgroundMusic animating",
                                   "pauseAllEffects animating",
                                   "alarm 1 after save stopped",
                                   "session pause after alarms",
                                   "texture report",
                               }));
    }
    EXPECT_TRUE(exists("setting.json"));
    EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
    // The frame loop stands still in the background.
    const double t = eng::Director::getInstance()->getTotalTime();
    eng::test::stepFrames(10);
    // Exact equality on purpose: ten steps may not add even a fraction of a frame.
    EXPECT_EQ(eng::Director::getInstance()->getTotalTime(), t);
}

TEST_F(LaunchTest, ComingBackResumesTheEngineThenTheSoundThenTheSessionThenUnlocksTheAlarms) {
    launch(480, 800);
    eng::Application* app = eng::Application::getInstance();
    app->applicationDidEnterBackground();
    ASSERT_TRUE(g_Account.isAlramLock());
    // With the music switched off no resume events would appear, and the two sound lines expected
    // below would be missing.
    g_Setting.SetBgm(true);
    {
        Trace trace(root());
        app->applicationWillEnterForeground();
        // The session line must read locked while the check after this block finds the alarms
        // unlocked, which places the unlocking after the session's resume.
        EXPECT_EQ(trace.lines, (std::vector<std::string>{
                                   "texture report",
                                   "resumeBackgroundMusic animating",
                                   "resumeAllEffects animating",
                                   "session resume locked",
                               }));
    }
    EXPECT_FALSE(g_Account.isAlramLock());
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
}

TEST_F(LaunchTest, WithMusicSwitchedOffComingBackResumesNoSound) {
    launch(480, 800);
    eng::Application* app = eng::Application::getInstance();
    app->applicationDidEnterBackground();
    g_Setting.SetBgm(false);
    // Drops the events of the launch and of the pause, so the lists read below hold just what
    // coming back produced.
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    app->applicationWillEnterForeground();
    EXPECT_TRUE(eng::SimpleAudioEngine::getInstance()->getEvents(AudioEvent::Kind::ResumeBackgroundMusic).empty());
    // The music setting governs the effects as well: with it off, neither kind of sound is
    // resumed.
    EXPECT_TRUE(eng::SimpleAudioEngine::getInstance()->getEvents(AudioEvent::Kind::ResumeAllEffects).empty());
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
    EXPECT_FALSE(g_Account.isAlramLock());
}

TEST_F(LaunchTest, ARoundBeingPlayedIsPausedInTheBackgroundUnlessTheWaitingOverlayIsUp) {
    launch(480, 800);
    eng::Scene* round = eng::Scene::create();
    cGameUILayer* hud = cGameUILayer::create();
    round->addChild(hud);
    eng::Director::getInstance()->replaceScene(round);
    // Gives the director a frame to switch from the title scene to the round before the current
    // layer is checked.
    eng::test::stepFrames(1);
    ASSERT_EQ(g_GameUILayer, hud);
    EXPECT_EQ(getCurrentMainLayer(), hud);
    eng::Application* app = eng::Application::getInstance();

    // Stays true through all three trips to the background, so the outcome is decided by the
    // overlay, then the tutorial, then neither.
    hud->setPlaying(true);
    g_ResumeDelegate->addRequesting();
    app->applicationDidEnterBackground();
    EXPECT_EQ(hud->getPauseLayer(), nullptr);   // the store's waiting overlay is up
    app->applicationWillEnterForeground();
    // Takes back the request added above; otherwise the overlay would still be up and could hide
    // the effect of the tutorial in the next trip.
    g_ResumeDelegate->removeRequesting();

    ASSERT_TRUE(hud->showTutorial(false, false));
    app->applicationDidEnterBackground();
    EXPECT_EQ(hud->getPauseLayer(), nullptr);   // a tutorial holds the round already
    app->applicationWillEnterForeground();

    ASSERT_TRUE(hud->closeTutorial(false));
    app->applicationDidEnterBackground();
    // With both obstacles gone the same call now creates the pause layer, which shows that the two
    // null results before came from the obstacles and not from a round that cannot be paused.
    EXPECT_NE(hud->getPauseLayer(), nullptr);
    EXPECT_FALSE(hud->isBackgroundResume());
    app->applicationWillEnterForeground();
}

TEST_F(LaunchTest, TheTeardownDeletesTheSessionNodeAndEndsTheAudio) {
    launch(480, 800);
    ASSERT_NE(g_ResumeDelegate, nullptr);
    // Clears earlier events so that the single End counted below belongs to this teardown.
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    unlaunch();
    EXPECT_EQ(g_ResumeDelegate, nullptr);
    EXPECT_EQ(eng::Application::getInstance(), nullptr);
    EXPECT_EQ(eng::SimpleAudioEngine::getInstance()->getEvents(AudioEvent::Kind::End).size(), 1u);
    // A new process-wide start creates a new session node.
    launch(480, 800);
    // The new node is compared with null, not with the old pointer, because a new object may be
    // given the address of the deleted one.
    EXPECT_NE(g_ResumeDelegate, nullptr);
}

} // namespace
} // namespace startup_test
