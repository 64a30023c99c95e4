// The title scene's least (caches emptied on entry, the on-screen flag, the main layer
// registry), the main menu's game names, and the account's outward calls now wired to the
// modules that exist.
#include "tests/startup/StartupFixture.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/core/VUMPString.h"
#include "Classes/core/cCCBIDataManager.h"
#include "Classes/core/cKakao.h"
#include "Classes/core/cRequest.h"
#include "Classes/data/cAccountLinks.h"
#include "Classes/lobby/cCiLayer.h"
#include "Classes/lobby/cCiScene.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "tests/support/EngineTestSupport.h"

#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/MessageBox.h"
#include "engine/textures/TextureCache.h"

#include <string>
#include <vector>

namespace startup_test {
namespace {

class TitleTest : public StartupTest {};

TEST_F(TitleTest, EnteringTheTitleEmptiesTheCachesAndTheFlagFollowsTheLayer) {
    ASSERT_NE(g_CCBIDataManager.cacheData("result_ccb/hint.ccbi"), nullptr);
    ASSERT_GT(g_CCBIDataManager.getCachedCount(), 0u);
    auto* texture = new eng::Texture2D();
    eng::TextureCache::getInstance()->addTexture("held", texture);
    texture->release();   // the cache holds it now
    ASSERT_EQ(eng::TextureCache::getInstance()->getTextureCount(), 1u);

    cCiScene* title = cCiScene::create();
    ASSERT_NE(title, nullptr);
    eng::Director::getInstance()->runWithScene(title);
    eng::test::stepFrames(1);
    EXPECT_EQ(g_CCBIDataManager.getCachedCount(), 0u);
    EXPECT_EQ(eng::TextureCache::getInstance()->getTextureCount(), 0u);
    EXPECT_TRUE(cCiLayer::isIn());
    EXPECT_EQ(eng::Director::getInstance()->getNotificationText(), "cCiScene::onEnter");

    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    eng::test::stepFrames(1);
    EXPECT_FALSE(cCiLayer::isIn());

    // A new title replaces the old one: the new layer is registered and on screen.
    cCiScene* again = cCiScene::create();
    eng::Layer* layer = getCurrentMainLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), again);
    eng::Director::getInstance()->replaceScene(again);
    eng::test::stepFrames(1);
    EXPECT_TRUE(cCiLayer::isIn());
}

TEST_F(TitleTest, TheRegistryForgetsALayerThatGoesAway) {
    {
        cCiLayer* layer = cCiLayer::create();
        layer->retain();
        EXPECT_EQ(getCurrentMainLayer(), layer);
        layer->release();
        eng::test::stepFrames(1);   // the pool lets go of it too
    }
    EXPECT_EQ(getCurrentMainLayer(), nullptr);
    // A later registration is not undone by an earlier layer going away.
    cCiLayer* first = cCiLayer::create();
    first->retain();
    eng::Layer* other = eng::Layer::create();
    setCurrentMainLayer(other);
    first->release();
    eng::test::stepFrames(1);
    EXPECT_EQ(getCurrentMainLayer(), other);
    setCurrentMainLayer(nullptr);
}

TEST(MainmenuNames, EveryGameTypeHasItsNameTextAndOthersNone) {
    const struct {
        int type, text;
    } cases[] = {{1, 110}, {5, 114}, {6, 116}, {7, 115}, {8, 214}, {10, 232}, {11, 121},
                 {16, 265}, {30, 426}, {39, 564}, {40, 612}, {0, -1}, {41, -1}, {-3, -1}};
    for (const auto& c : cases) EXPECT_EQ(cMainmenuLayer::getGameNameString(c.type), c.text) << c.type;
    EXPECT_EQ(cMainmenuLayer::getGameName(0), "");
    EXPECT_EQ(cMainmenuLayer::getGameName(41), "");
    EXPECT_EQ(cMainmenuLayer::getGameType(), 16);   // the process starts with game 16
    EXPECT_FALSE(isDomesticScore());
}

// --- the account's outward calls ---

class Listener : public eng::Ref {
public:
    void on(eng::Ref*) { ++count; }
    int count = 0;
};

class LinksTest : public StartupTest {};

TEST_F(LinksTest, TheAccountsDefaultsReachTheModulesThatExist) {
    // Notifications go through the engine's notification centre.
    Listener listener;
    eng::NotificationCenter::getInstance()->addObserver(&listener, callfuncO_selector(Listener::on), "changecash",
                                                        nullptr);
    accountlinks::post("changecash");
    EXPECT_EQ(listener.count, 1);
    eng::NotificationCenter::getInstance()->removeAllObservers(&listener);

    // The session id reaches the request layer (and is still kept).
    accountlinks::setSessionId("bsid-42");
    EXPECT_EQ(cRequest::getSessionId(), "bsid-42");
    EXPECT_EQ(accountlinks::sessionId(), "bsid-42");
    accountlinks::setSessionId("");

    // The local user and the app friends come from the social facade.
    g_Kakao.resetForTest();
    g_Kakao.parserLocalUser(R"({"user_id":"u-me","nickname":"Me \ud83d\ude00","profile_image_url":"http://127.0.0.1/p/u-me.png"})");
    g_Kakao.parserFriends(R"({"app_friends_info":[{"user_id":"u-mimi","nickname":"Mimi",
        "profile_image_url":"http://127.0.0.1/p/u-mimi.jpg"}],"friends_info":[]})");
    EXPECT_EQ(accountlinks::localUser().userId, "u-me");
    EXPECT_EQ(accountlinks::localUser().nickname, "Me \xF0\x9F\x98\x80");
    accountlinks::AppFriend f;
    ASSERT_TRUE(accountlinks::appFriend("u-mimi", f));
    EXPECT_EQ(f.nickname, "Mimi");
    EXPECT_FALSE(accountlinks::appFriend("u-nobody", f));
    g_Kakao.resetForTest();

    // The game type and names are the main menu's.
    cMainmenuLayer::setGameType(12);
    EXPECT_EQ(accountlinks::currentGameType(), 12);
    cMainmenuLayer::setGameType(16);
    EXPECT_EQ(accountlinks::gameName(41), "");

    // A hint goes on the current main layer; without one nothing happens.
    accountlinks::showHint("no layer");
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* main = eng::Layer::create();
    scene->addChild(main);
    eng::Director::getInstance()->runWithScene(scene);
    setCurrentMainLayer(main);
    accountlinks::showHint("hello");
    size_t hints = 0;
    for (eng::Node* child : main->getChildren())
        if (dynamic_cast<cHintLayer*>(child)) ++hints;
    EXPECT_EQ(hints, 1u);
    setCurrentMainLayer(nullptr);

    // The alarm is a Java call: without a VM here, the bridge's box and no crash.
    eng::clearMessageBoxHistory();
    accountlinks::startAlarm(3600, "title", "text", "1");
    ASSERT_EQ(eng::messageBoxHistory().size(), 1u);
    EXPECT_EQ(eng::messageBoxHistory()[0].title, "Assert error");
}

} // namespace
} // namespace startup_test
