/*
 * Puts the engine, the account and the packaged care tables into one known state before each test,
 * then offers helpers that run a care scene and feed it touches and server replies. SetUp clears
 * shared state, pins the clock and logs in before it starts holding requests. A test then calls
 * enter with a record, drives the returned layer and answers what it sent, often with a reply from
 * actReply. Expected times are counted from m_now, the pinned second taken in SetUp. TearDown
 * gives back the request hook and the clock, which are not tied to one test object.
 */
#pragma once
// The care scene as the tests enter it: its packaged scene files and data, the game-server
// requests held so they are checked as sent and answered as the server would, and the device
// clock pinned at noon.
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

// A moment on 15 March 2014 in the machine's own time zone: tm_mon counts from 0 and tm_isdst of
// -1 lets mktime settle daylight saving. Local time matters because the night checks go by the
// local hour.
inline time_t localTime(int hour, int minute = 0) {
    std::tm tm{};
    tm.tm_year = 2014 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 15;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

class CareSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::test::resetEngine();
        eng::NotificationCenter::getInstance()->removeAllObserversOfAllTargets();
        eng::FileUtils::getInstance()->setSearchPaths(
            {std::string(ZUNK_SOURCE_DIR) + "/Resources/", std::string(ZUNK_BINARY_DIR) + "/resources/"});
        // The language is fixed because tests compare whole English sentences. The caches emptied
        // below are shared by the process, so texts and frames from an earlier test cannot answer
        // for this one.
        g_Config.setLaugauge("en");
        g_Config.initLanguageType();
        g_CCBIDataManager.purge();
        eng::SpriteFrameCache::purgeSharedSpriteFrameCache();
        VUMPString::ResetForTest();
        eng::Clock::setFixed(localTime(12));
        m_now = static_cast<uint32_t>(eng::Clock::now());
        std::vector<unsigned char> key(512);
        // A formula keeps the table the same on each run; the cast keeps the low 8 bits, so i = 8
        // gives 787 ^ 1 = 786, stored as 18.
        for (int i = 0; i < 512; ++i) key[i] = static_cast<unsigned char>((i * 97 + 11) ^ (i >> 3));
        cCustomEncrypt::setKeyTable(key.data(), key.size());
        g_Config.setBuiltinUrls("http://127.0.0.1:9/game/", "", "", "");
        cRequest::offRequest();
        eng::test::openArchive({{"gamedata/s_careaction.json", eng::test::readSource("data/gamedata/common/s_careaction.json")},
                                {"gamedata/s_carecombo.json", eng::test::readSource("data/gamedata/common/s_carecombo.json")},
                                {"gamedata/s_caresystem.json", eng::test::readSource("data/gamedata/common/s_caresystem.json")}});
        Json::Value login(Json::objectValue);
        login["combo2"] = "";
        login["character"] = 1;
        login["now"] = m_now;
        g_Account.onLogin(login);
        // A value of 1 means the care tutorial is over. Tests that need the tutorial set 0 before
        // they create the scene.
        g_Account.setCareBonusTutorial(1);
        m_held.install();
    }
    void TearDown() override {
        m_held.uninstall();
        eng::test::resetEngine();
        eng::Clock::reset();
    }

    // The care scene entered with the record; returns its play layer.
    CARELayer* enter(const sCAREDATA& data) {
        CAREScene* scene = CAREScene::create(data);
        EXPECT_NE(scene, nullptr);
        eng::Director::getInstance()->runWithScene(scene);
        // Past the UI layer's first tick, which decides the tutorial.
        eng::test::stepSeconds(0.12f);
        m_scene = scene;
        return scene->getPlayLayer();
    }
    static sCAREDATA record(uint32_t love, uint32_t food, uint32_t clean) {
        // Fills the three gauges only; tests that need bonus or next act times set them on the
        // returned record.
        sCAREDATA d;
        d.love = love;
        d.food = food;
        d.clean = clean;
        return d;
    }
    // Drops the act object on the cat as a finger would.
    static void dropOnCat(CARELayer* layer) {
        // Needs a running act. Phase 0 picks the object up where it lies and phase 2 releases it
        // 100 above the cat's position, the centre of the cat's touch circle.
        layer->ControlObject(layer->getObject()->getPosition(), 0);
        const eng::Point cat = layer->getPlayer()->getPosition();
        layer->ControlObject(eng::Point(cat.x, cat.y + 100), 2);
    }
    Json::Value actReply(uint32_t love, uint32_t food, uint32_t clean, bool ok = true) const {
        Json::Value d(Json::objectValue);
        d["succeeded?"] = ok;
        d["love"] = love;
        d["food"] = food;
        d["clean"] = clean;
        // With this gap the layer has to add 100 to each server time: lastact becomes m_now, and
        // nextact2 becomes m_now + 1700 + 100 = m_now + 1800.
        d["now"] = m_now - 100;   // the server runs 100 s behind
        d["lastact"] = m_now - 100;
        d["nextact2"] = m_now + 1700;
        return d;
    }

    eng::test::HeldRequests m_held;
    CAREScene* m_scene = nullptr;
    // Stays at noon's second even when a test moves the clock later.
    uint32_t m_now = 0;
};
