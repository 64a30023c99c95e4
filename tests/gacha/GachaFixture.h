#pragma once
// Set-up of the gacha screen tests: the purchase offer fixture's lobby (engine, held requests,
// logged-in player in the main menu), a machine table handed to the reader through the seam,
// each machine's offer as a "gachaInfo" reply would give it, and frames for every picture the
// tables name, so a test reads which prize a sprite shows.
#include "Classes/gacha-shop/cGachaCapsule.h"
#include "Classes/gacha-shop/cGachaListCell.h"
#include "Classes/gacha-shop/cGachaListLayer.h"
#include "Classes/gacha-shop/cGachaOpenLayer.h"
#include "Classes/gacha-shop/cGachaParts.h"
#include "Classes/gacha-shop/cGachaShopLayer.h"
#include "Classes/popup/cShopLayer.h"
#include "tests/offer/OfferFixture.h"

#include "engine/platform/Random.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"

namespace gachatest {

class GachaTest : public offertest::OfferTest {
protected:
    void SetUp() override {
        OfferTest::SetUp();
        enterAsPlayer();
        eng::Clock::setFixed(kNow);
    }
    void TearDown() override {
        eng::Random::unpinSeed();
        OfferTest::TearDown();
    }
    static constexpr time_t kNow = 1700000000;

    // The repository's table, as the game data ships it.
    static std::string repositoryTable() {
        return lobbytest::readFile(std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/common/s_gacha-shop.json");
    }
    // Hands the table to the reader and registers a frame for each picture it names.
    static void table(const std::string& text) {
        g_gacha.loadTable(text);
        const Json::Value root = lobbytest::parse(text);
        for (const std::string& name : g_gacha.getGachaNames()) {
            const Json::Value& m = root[name];
            if (!m.isObject()) continue;
            for (const char* list : {"items", "pet3", "pet4"})
                for (const Json::Value& e : m[list]) addFrame(e["image"].asString());
            for (const char* pic : {"imageSmall", "imageBig"}) addFrame(m["machineInfo"][pic].asString());
        }
    }
    static void addFrame(const std::string& name) {
        if (name.empty()) return;
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(eng::SpriteFrame::create("t.png", eng::Rect(0, 0, 8, 8)),
                                                              name);
    }
    // A "gachaInfo" reply's offers (a JSON object of machine members) applied to g_gacha.
    static void offers(const std::string& members) {
        Json::Value detail;
        detail["gachaAllLimitCount"] = lobbytest::parse(members);
        g_gacha.setGachaInfo(detail);
    }
    // The frame name a sprite shows ("" for none).
    static std::string shown(eng::Sprite* sprite) { return sprite ? sprite->getDisplayFrameName() : "<none>"; }

    // A popup built by show(), attached to the main menu and past its opening timeline.
    template <class T>
    static T* attach(T* popup) {
        if (!popup) return nullptr;
        g_MainmenuLayer->addChild(popup);
        eng::test::stepSeconds(0.4f);
        return popup;
    }
    // Chooses capsule i as a finger does: touch-down, then touch-up inside.
    static void tapCapsule(cGachaOpenLayer* draw, int i) {
        eng::ControlButton* button = draw->getCapsule(i) ? draw->getCapsule(i)->getButton() : nullptr;
        ASSERT_NE(button, nullptr);
        button->sendActionsForControlEvents(eng::kControlEventTouchDown);
        button->sendActionsForControlEvents(eng::kControlEventTouchUpInside);
    }
    // The effects played since the audio record was last cleared, by file name without folder
    // and extension.
    static std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PlayEffect)) {
            std::string name = e.path.substr(e.path.find_last_of('/') + 1);
            out.push_back(name.substr(0, name.find('.')));
        }
        return out;
    }
};

} // namespace gachatest
