#pragma once
// Shared set-up of the popup tests: a clean engine running a scene with a main layer, the
// packaged scene files of Resources/ behind a scratch folder (for layouts a test writes), a
// scratch storage root for the settings file, a string table with the texts the popups read,
// the device clock pinned, and the web view's calls recorded instead of going to Java.
#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cFileUtil.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cSetting.h"
#include "Classes/popup/cPopupLayer.h"
#include "Classes/popup/cWebView.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/EngineTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/TouchPad.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace popuptest {

inline const char* hideTodayText() { return "Do not show again today"; }

// Scratch folders of the popup tests.
class TempDir : public eng::test::TempDir {
public:
    TempDir() : eng::test::TempDir("zunk_popup") {}
};

using Pad = eng::test::TouchPad;

// One handler's registration, or its absence.
struct Registration {
    bool present = false;
    bool standard = false;
    int priority = 0;
    bool swallows = false;
    bool operator==(const Registration& o) const {
        return present == o.present &&
               (!present || (standard == o.standard && priority == o.priority && swallows == o.swallows));
    }
};

inline Registration registration(eng::TouchDelegate* d) {
    eng::TouchHandler* h = eng::Director::getInstance()->getTouchDispatcher()->findHandler(d);
    if (!h) return {};
    return {true, h->kind == eng::TouchHandler::kStandard, h->priority, h->swallows};
}

inline eng::TouchDispatcher* dispatcher() { return eng::Director::getInstance()->getTouchDispatcher(); }

// Records callbacks in order, with whether the box was still attached when each ran.
class Recorder : public eng::Ref {
public:
    void onFirst() { note("first"); }
    void onSecond() { note("second"); }
    void onThird() { note("third"); }
    void onNote(eng::Ref* object) {
        calls.push_back("note");
        objects.push_back(object);
    }
    void note(const std::string& what) {
        calls.push_back(what);
        watchedAttached.push_back(watched && watched->getParent() != nullptr);
        dispatchOn.push_back(dispatcher()->isDispatchEvents());
    }
    std::vector<std::string> calls;
    std::vector<bool> watchedAttached;
    std::vector<bool> dispatchOn;
    std::vector<eng::Ref*> objects;
    eng::Node* watched = nullptr;
};

struct WebCall {
    std::string method, url;
    int x, y, w, h;
};

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::resetEngine();
        eng::NotificationCenter::getInstance()->removeAllObserversOfAllTargets();
        eng::setLogToStderr(false);
        std::string table;
        for (int i = 0; i < 165; ++i) table += "\"text " + std::to_string(i) + "\"\r\n";
        table += std::string("\"") + hideTodayText() + "\"\r\n";
        m_dir.write("string_en/string.csv", table);
        for (const char* sound : {"E_BUTTON_01", "E_POPUP"}) m_dir.write(std::string("sound/") + sound + ".ogg", "ogg");
        eng::FileUtils::getInstance()->setSearchPaths({m_dir.path(), std::string(ZUNK_SOURCE_DIR) + "/Resources/"});
        eng::FileUtils::getInstance()->setWritablePath(m_dir.path() + "store/");
        std::system(("mkdir -p '" + m_dir.path() + "store/'").c_str());
        cFileUtil::SetStorePath(m_dir.path() + "store/");
        VUMPString::ResetForTest();
        g_Config.setLaugauge("en");
        g_Config.initLanguageType();
        g_Config.setResourceDownloadCompleted(true);
        g_Config.setBuiltinUrls("http://127.0.0.1:9/game/", "", "https://127.0.0.1:9/lobby-notice", "");
        g_CCBIDataManager.purge();
        pinClock(2014, 3, 15);
        g_Setting = cSetting();
        g_Setting.Load();
        g_Setting.LoadGamePlayData();
        eng::clearMessageBoxHistory();
        eng::SimpleAudioEngine::getInstance()->clearEvents();
        m_previousSink = cWebView::setSink([this](const std::string& method, const std::string& url, int x, int y,
                                                  int w, int h) { m_web.push_back({method, url, x, y, w, h}); });

        m_scene = eng::Scene::create();
        m_scene->setName("scene");
        m_main = Pad::create("main", false, -10, true);
        m_scene->addChild(m_main);
        eng::Director::getInstance()->runWithScene(m_scene);
        eng::test::stepFrames(1);
        setCurrentMainLayer(m_main);
    }
    void TearDown() override {
        setCurrentMainLayer(nullptr);
        cWebView::setSink(m_previousSink);
        eng::NotificationCenter::getInstance()->removeAllObserversOfAllTargets();
        eng::test::resetEngine();
        g_CCBIDataManager.purge();
        VUMPString::ResetForTest();
        eng::FileUtils::destroyInstance();
        cFileUtil::SetStorePath("");
        eng::Clock::reset();
        g_Setting = cSetting();
        eng::setLogToStderr(true);
    }

    // Rewrites the English string table with count entries: the given texts by entry number,
    // "text N" for every other one.
    void writeStrings(const std::map<int, std::string>& texts, int count) {
        std::string table;
        for (int i = 0; i < count; ++i) {
            auto it = texts.find(i);
            table += "\"" + (it == texts.end() ? "text " + std::to_string(i) : it->second) + "\"\r\n";
        }
        m_dir.write("string_en/string.csv", table);
        VUMPString::ResetForTest();
    }
    static void pinClock(int year, int month, int day, int hour = 12) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_isdst = -1;
        eng::Clock::setFixed(std::mktime(&tm));
    }
    // Effects played whose file name holds the sound name.
    static int played(const char* sound) {
        int n = 0;
        for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents())
            if (e.kind == eng::AudioEvent::Kind::PlayEffect && e.path.find(sound) != std::string::npos) ++n;
        return n;
    }
    // Taps the node at the name path below root; false when it cannot be tapped.
    static bool tap(eng::Node* root, const std::string& path) {
        eng::Node* node = root ? root->findByPath(path) : nullptr;
        return node && dispatcher()->tapNode(node);
    }
    std::vector<std::string> webMethods() const {
        std::vector<std::string> out;
        for (const WebCall& c : m_web) out.push_back(c.method);
        return out;
    }

    TempDir m_dir;
    eng::Scene* m_scene = nullptr;
    Pad* m_main = nullptr;
    std::vector<WebCall> m_web;
    cWebView::Sink m_previousSink;
};

} // namespace popuptest
