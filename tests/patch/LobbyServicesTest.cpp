// Lobby sounds (tables, look-ups, effect values, the switches read at every call), the
// particle pools, and the loading picture's rectangles.
#include "Classes/core/cAsynLoad.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/core/cParticlePool.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/node/Layer.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "tests/support/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Kind = eng::AudioEvent::Kind;

// Each test gets its own scratch folder with two homes for a sound: m_packaged stands for what
// ships with the app, m_store for what a patch downloaded. g_Config, g_Setting and the audio
// engine outlive a test, so SetUp puts them in a known state and TearDown switches effects and
// music back on for whatever runs next.
class LobbySound : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::resetEngine();
        char tmpl[] = "/tmp/zunk_sound_XXXXXX";
        // mkdtemp replaces the X's in place, so tmpl has to be a writable array and not a string
        // literal.
        m_dir = mkdtemp(tmpl);
        m_packaged = m_dir + "/res/";
        m_store = m_dir + "/store/";
        // ship and download open files with an ofstream, which makes no folders; without these two
        // they would quietly write nothing.
        std::filesystem::create_directories(m_packaged + "sound");
        std::filesystem::create_directories(m_store + "sound_en");
        eng::FileUtils::getInstance()->setSearchPaths({m_packaged});
        cFileUtil::SetStorePath(m_store);
        cFileUtil::clearSoundPathCache();
        g_Config = cConfig();
        // The language set here has to agree with the "sound_en" folder that download writes to,
        // and it is set before initLanguageType runs.
        g_Config.setLaugauge("en");
        g_Config.initLanguageType();
        g_Setting.SetEffect(true);
        g_Setting.SetBgm(true);
        // The recorded events belong to the engine instance, so dropping it makes each test start
        // from an empty list and lets the tests compare exact counts.
        eng::SimpleAudioEngine::destroyInstance();
    }
    void TearDown() override {
        eng::SimpleAudioEngine::destroyInstance();
        cFileUtil::clearSoundPathCache();
        g_Setting.SetEffect(true);
        g_Setting.SetBgm(true);
        eng::FileUtils::getInstance()->setSearchPaths({});
        std::filesystem::remove_all(m_dir);
    }
    // A packaged sound and, when downloaded, the patched one in the language's sound folder.
    void ship(const std::string& name) { std::ofstream(m_packaged + "sound/" + name + ".ogg") << "ogg"; }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // look-up can see it.
    void download(const std::string& name) { std::ofstream(m_store + "sound_en/" + name + ".ogg") << "ogg"; }
    std::string packaged(const std::string& name) const { return m_packaged + "sound/" + name + ".ogg"; }
    std::string downloaded(const std::string& name) const { return m_store + "sound_en/" + name + ".ogg"; }
    // A reference to the engine's own list, not a copy: events().back() after a call shows what
    // that call added.
    const std::vector<eng::AudioEvent>& events() { return eng::SimpleAudioEngine::getInstance()->getEvents(); }

    std::string m_dir, m_packaged, m_store;
};

// The position in expected is the id passed to playLobbyEffectSound, so changing the order of the
// sound table fails here even when the names stay the same.
TEST_F(LobbySound, TheEffectTableAndTheMusicTable) {
    const char* const expected[] = {"E_AFTERRANK", "E_AWARD", "E_START", "E_RECORD_02", "B_GAME_RESULT", "E_VS_COIN",
                                    "E_ITEM_ON", "E_ITEM_OFF", "E_MAGIC_ITEM", "E_MAGIC_ON", "E_BUY", "E_EXP",
                                    "E_RESULT_03", "E_PET_2_STAR", "E_GASHAPON_01_02", "E_GASHAPON_02_02",
                                    "E_GASHAPON_03_02", "E_BONUSG_02"};
    for (int i = 0; i < cSoundLobby::kEffectCount; ++i) {
        ship(expected[i]);
        g_SoundLobby.playLobbyEffectSound(i);
        // One event per call: after id 0 the list holds 1, after id 1 it holds 2. An id that
        // played nothing, or played twice, stops the test at that id.
        ASSERT_EQ(events().size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(events().back().path, packaged(expected[i])) << i;
        EXPECT_EQ(events().back().extra, 2);
        EXPECT_FALSE(events().back().loop);
    }
    // The ids just outside the range on either side must add nothing, so the count stays at
    // kEffectCount.
    g_SoundLobby.playLobbyEffectSound(-1);
    g_SoundLobby.playLobbyEffectSound(cSoundLobby::kEffectCount);
    EXPECT_EQ(events().size(), static_cast<size_t>(cSoundLobby::kEffectCount));

    ship("B_MAIN_NORMAL");
    // The two calls together add a single event: id 0 plays the looping track and id 1 adds
    // nothing.
    g_SoundLobby.playbg(0);
    g_SoundLobby.playbg(1);
    ASSERT_EQ(events().size(), static_cast<size_t>(cSoundLobby::kEffectCount + 1));
    EXPECT_EQ(events().back().kind, Kind::PlayBackgroundMusic);
    EXPECT_EQ(events().back().path, packaged("B_MAIN_NORMAL"));
    EXPECT_TRUE(events().back().loop);
}

TEST_F(LobbySound, EachShortcutUsesItsLookUpAndEffectValue) {
    // One row per shortcut. localized says whether the downloaded copy must win over the packaged
    // one, and value is the number expected in the event's extra field.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* name;
        bool localized;
        int value;
    };
    const Case cases[] = {
        {"playBtn", [] { g_SoundLobby.playBtn(); }, "E_BUTTON_01", false, 2},
        {"playTutorialCoinCharge", [] { g_SoundLobby.playTutorialCoinCharge(); }, "E_CLICK_F_01", true, 2},
        {"playPopupOpen", [] { g_SoundLobby.playPopupOpen(); }, "E_POPUP", false, 1},
        {"playWinResultOpen", [] { g_SoundLobby.playWinResultOpen(); }, "E_RESULT_02", false, 1},
        {"playPopupSpecial", [] { g_SoundLobby.playPopupSpecial(); }, "E_CLICK_G_01", true, 2},
        {"playPopupImportant", [] { g_SoundLobby.playPopupImportant(); }, "E_CLICK_H_07", true, 2},
        {"playLobbyEffectSound", [] { g_SoundLobby.playLobbyEffectSound(1); }, "E_AWARD", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ship(c.name);
        download(c.name);   // a patched copy exists: only the localized look-up takes it
        // The instance is shared by all rows, so the list is emptied to let each row expect
        // exactly one event at index 0.
        eng::SimpleAudioEngine::getInstance()->clearEvents();
        c.call();
        ASSERT_EQ(events().size(), 1u);
        EXPECT_EQ(events()[0].kind, Kind::PlayEffect);
        // Both copies exist for each row, so the path alone tells which look-up ran: playBtn must
        // give the one under res/sound, playPopupSpecial the one under store/sound_en.
        EXPECT_EQ(events()[0].path, c.localized ? downloaded(c.name) : packaged(c.name));
        EXPECT_EQ(events()[0].extra, c.value);
        EXPECT_FALSE(events()[0].loop);
    }
}

TEST_F(LobbySound, WithEffectsOffNothingPlaysAndSwitchingOnTakesEffectAtTheNextCall) {
    ship("E_BUTTON_01");
    g_Setting.SetEffect(false);
    // init runs with effects off as well, so the empty list checked below also shows that nothing
    // was preloaded.
    g_SoundLobby.init();
    g_SoundLobby.playBtn();
    g_SoundLobby.playTutorialCoinCharge();
    g_SoundLobby.playPopupOpen();
    g_SoundLobby.playWinResultOpen();
    g_SoundLobby.playPopupSpecial();
    g_SoundLobby.playPopupImportant();
    for (int i = 0; i < cSoundLobby::kEffectCount; ++i) g_SoundLobby.playLobbyEffectSound(i);
    EXPECT_TRUE(events().empty());

    // Only the setting changes and init is not called again, so a switch value remembered from
    // init would leave this call silent.
    g_Setting.SetEffect(true);
    g_SoundLobby.playBtn();
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].path, packaged("E_BUTTON_01"));
}

// Only E_AWARD exists on disk, yet a preload is expected for each id: a missing file does not
// shorten the list. Index 1 is E_AWARD's id, so the preloads follow the table's order and use the
// localized look-up.
TEST_F(LobbySound, InitPreloadsEveryLobbyEffect) {
    download("E_AWARD");
    g_SoundLobby.init();
    std::vector<eng::AudioEvent> preloads = eng::SimpleAudioEngine::getInstance()->getEvents(Kind::PreloadEffect);
    ASSERT_EQ(preloads.size(), static_cast<size_t>(cSoundLobby::kEffectCount));
    EXPECT_EQ(preloads[1].path, downloaded("E_AWARD"));
    // The list over all kinds is as long as the preload list, so init did nothing besides
    // preloading.
    EXPECT_EQ(events().size(), preloads.size());
}

TEST_F(LobbySound, MusicOffPlaysNothingButStopAlwaysStops) {
    ship("B_MAIN_NORMAL");
    g_Setting.SetBgm(false);
    g_SoundLobby.playbg(0);
    EXPECT_TRUE(events().empty());
    // Nothing is playing and music is switched off, but the stop still has to reach the engine;
    // the switch holds back playbg only.
    g_SoundLobby.stopbg();
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].kind, Kind::StopBackgroundMusic);
    g_Setting.SetBgm(true);
    g_SoundLobby.playbg(0);
    EXPECT_TRUE(eng::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
}

// --- particle pools ---

class ParticlePools : public ::testing::Test {
protected:
    void SetUp() override { eng::test::resetEngine(); }
    // The pool gives up its references first; clearing the autorelease pool then drops the ones
    // left from creating the systems.
    void TearDown() override {
        pool.destroy();
        eng::AutoreleasePool::getInstance()->clear();
    }
    cParticlePool pool;
};

TEST_F(ParticlePools, PopCreatesFromTheTableAndReusesWhatWasPushed) {
    eng::ParticleSystemQuad* a = pool.pop(2);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getFile(), "particle/lastshot.plist");
    EXPECT_EQ(a->getTag(), 2);
    EXPECT_EQ(pool.getIdleCount(), 0u) << "a system handed out is not idle";
    // a is still handed out and nothing is idle, so this pop has to create a second system.
    eng::ParticleSystemQuad* b = pool.pop(2);
    EXPECT_NE(a, b);

    // Moves a's clock forward, so that the zero elapsed time after the next pop can only come from
    // the reset.
    a->update(0.5f);
    EXPECT_GT(a->getElapsed(), 0.0f);
    pool.push(a);
    pool.push(a);   // twice is once
    EXPECT_EQ(pool.getIdleCount(2), 1u);
    EXPECT_EQ(pool.pop(2), a);
    EXPECT_EQ(a->getElapsed(), 0.0f) << "reset on reuse";
    EXPECT_TRUE(a->isActive());
    pool.push(a);
    pool.push(b);
}

// load leaves a system idle, so two ids give two idle ones. get takes from the idle ones and never
// creates, while pop creates only for an id in the table; neither failed request may change the
// count.
TEST_F(ParticlePools, GetOfAnIdWithNothingIdleChangesNothing) {
    pool.load(0);
    pool.load(5);
    EXPECT_EQ(pool.get(3), nullptr);
    EXPECT_EQ(pool.getIdleCount(), 2u);
    EXPECT_EQ(pool.pop(42), nullptr) << "an id outside the table";
    EXPECT_EQ(pool.getIdleCount(), 2u);
    for (int id = 0; id < cParticlePool::kParticleCount; ++id) EXPECT_NE(cParticlePool::getFile(id), nullptr);
    EXPECT_STREQ(cParticlePool::getFile(8), "particle/fever_2.plist");
}

TEST_F(ParticlePools, DestroyReleasesTheIdleAndLeavesHandedOutOnesWithTheirScene) {
    eng::Scene* scene = eng::Scene::create();
    // create hands out an autoreleased scene, and the pool is cleared further down; this reference
    // keeps the scene alive past that.
    scene->retain();
    eng::ParticleSystemQuad* idle = pool.pop(0);
    pool.push(idle);
    eng::ParticleSystemQuad* out = pool.pop(1);
    scene->addChild(out);
    // Drops the references still waiting in the autorelease pool, so the counts below show real
    // owners only.
    eng::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(idle->getReferenceCount(), 1u) << "the pool's";
    EXPECT_EQ(out->getReferenceCount(), 2u) << "the pool's and the scene's";

    // Keeps idle alive past destroy so its count can still be read: 2 with the pool's reference, 1
    // once the pool lets go.
    idle->retain();
    pool.destroy();
    EXPECT_EQ(idle->getReferenceCount(), 1u);
    idle->release();
    EXPECT_EQ(pool.getIdleCount(), 0u);
    EXPECT_EQ(out->getReferenceCount(), 1u) << "stays with its scene";
    EXPECT_EQ(out->getParent(), scene);

    // Given back after the destroy, the pool takes a reference again.
    out->retain();
    // The count traced: the scene's 1, plus the retain above is 2, minus the scene's is 1, plus
    // the pool's on push is 2. After the release below, the pool alone owns it.
    scene->removeChild(out, false);
    scene->release();
    pool.push(out);
    EXPECT_EQ(out->getReferenceCount(), 2u);
    out->release();
    EXPECT_EQ(pool.pop(1), out);
    pool.push(out);
}

// --- loading picture ---

class LoadingPicture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::resetEngine();
        eng::clearMessageBoxHistory();
    }
    void TearDown() override {
        eng::test::resetEngine();
        cAsynLoad::purgeSharedAsynLoad();
    }
};

// The twelve numbers are three rectangles of x, y, width and height. The design values are scaled
// and then truncated: a width of 143 at scale 1.5 is 214.5 and becomes 214. In the letterboxed
// case the scale is the smaller of 720/480 = 1.5 and 1400/800 = 1.75, and the border is (1400 -
// 800 x 1.5) / 2 = 100, which moves only the y values.
TEST_F(LoadingPicture, TheRectanglesInViewPixels) {
    struct Case {
        float w, h;
        int v[12];
    };
    const Case cases[] = {
        // Scale 1.5, no border: A's y is (800 - 335 - 124) x 1.5 = 511.5, truncated.
        {720, 1200, {255, 511, 214, 186, 273, 532, 177, 91, 279, 633, 168, 45}},
        // The design size itself.
        {480, 800, {170, 341, 143, 124, 182, 355, 118, 61, 186, 422, 112, 30}},
        // Letterboxed: scale 1.5 and 100 pixels of border above.
        {720, 1400, {255, 611, 214, 186, 273, 632, 177, 91, 279, 733, 168, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        eng::GLView* view = eng::GLView::getInstance();
        view->setFrameSize(c.w, c.h);
        view->setDesignResolutionSize(480, 800, eng::ResolutionPolicy::SHOW_ALL);
        int v[12];
        cAsynLoad::getLoadingRects(v);
        // As vectors the arrays are compared element by element, and a failure prints all twelve
        // numbers.
        EXPECT_EQ(std::vector<int>(v, v + 12), std::vector<int>(c.v, c.v + 12));
    }
}

// With no Java side to call, show and hide each leave one "Assert error" box in the history and
// carry on. The history is cleared in SetUp, which is why exactly two are expected.
TEST_F(LoadingPicture, OneSharedInstanceAndCallsWithoutTheJavaSideAreSkipped) {
    cAsynLoad* a = cAsynLoad::sharedAsynLoad();
    EXPECT_EQ(cAsynLoad::sharedAsynLoad(), a);
    a->showLoadingImage();
    a->hideLoadingImage();
    ASSERT_EQ(eng::messageBoxHistory().size(), 2u);
    EXPECT_EQ(eng::messageBoxHistory()[0].title, "Assert error");
    cAsynLoad::purgeSharedAsynLoad();
    // The second purge finds no instance left and has to be harmless.
    cAsynLoad::purgeSharedAsynLoad();
}

} // namespace
