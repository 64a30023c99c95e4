// The partner pages as the app lives them, in the real host against the local server: the first
// lobby entry's banner of the partner tile game reports the install state and launches the game
// (which ends this app); a round that clears a Quelbo mission shows its popup among the results
// and not again in the lobby; the shop's coupon button opens an event page that the back key and
// OK take away.
#include "tests/support/HostRun.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kPartnerApp = "com.quillgames.dizidozedozur";

class PartnerE2E : public eng::test::LocalServerSuite {
protected:
    static std::string scenario(const std::string& installed) {
        return R"({"language": "en", "localUser": {"user_id": "u-partner", "nickname": "Pat"},
                   "friends": {"friends_info": [], "app_friends_info": []}, "installedApps": [)" +
               installed + "]}";
    }
    static void setAccount(const std::string& usn, const std::string& fields) {
        ASSERT_EQ(s_server->control("POST", "account", R"({"usn": ")" + usn + R"(", "set": )" + fields + "}"), 200);
    }
};

TEST_F(PartnerE2E, TheFirstEntrysBannerReportsTheInstallStateAndLaunchesThePartnerGame) {
    setAccount("u-partner", R"({"zadive": {"stage1": 0, "stage5": 0, "stage10": 0}})");
    eng::test::HostSession session;
    const eng::test::HostRun r =
        session.scenario(scenario(std::string("\"") + kPartnerApp + "\""))
            .script("[" + eng::test::titleToLobby() + ", " + eng::test::backUntil("main/partner_banner") + R"(,
      {"seconds": 0.6}, {"tap": "main/partner_banner/mPlay"},
      {"wait": "event", "match": {"ev": "app"}, "timeout": 5}, {"seconds": 1}])")
            .seconds(40)
            .server(*s_server)
            .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    const std::vector<Json::Value> banner = requests("zadive-banner");
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_EQ(banner[0]["params"]["game-installed"], "Y");
    EXPECT_EQ(banner[0]["params"]["banner-id"], "1");
    EXPECT_EQ(banner[0]["result"], 0);
    EXPECT_EQ(r.javaArgs("isInstalledApp"), std::vector<std::string>{kPartnerApp});
    EXPECT_EQ(r.javaArgs("excuteApp"), std::vector<std::string>{kPartnerApp});
    ASSERT_EQ(r.events("app").size(), 1u);
    EXPECT_EQ(r.events("app")[0]["launched"], kPartnerApp);
    EXPECT_EQ(r.events("end").size(), 1u) << "the app quits after the launch";
}

TEST_F(PartnerE2E, ARoundThatClearsAQuelboMissionShowsItsPopupAmongTheResultsOnly) {
    setAccount("u-local", R"({"quelbo-pending": ["quelbo-clear-play1"]})");
    eng::test::HostSession session;
    const eng::test::HostRun r = session.scenario(eng::test::sessionFile("demo.scenario.json"))
                                     .script(eng::test::roundScript(34))
                                     .seed(34)
                                     .seconds(220)
                                     .server(*s_server)
                                     .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    const std::vector<Json::Value> overs = requests("gameover");
    ASSERT_EQ(overs.size(), 1u);
    int shown = 0;
    for (const Json::Value& e : r.events("popup")) shown += e["class"] == "cMissionEventPopup";
    EXPECT_EQ(shown, 1) << "among the results, and not again in the lobby";
}

TEST_F(PartnerE2E, TheShopsCouponButtonOpensAnEventPageThatBackAndOkTakeAway) {
    // No first-purchase notice over the first shop.
    setAccount("u-partner", R"({"firstBuyEvent": false})");
    eng::test::HostSession session;
    const eng::test::HostRun r =
        session.scenario(scenario(""))
            .script("[" + eng::test::titleToLobby() + ", " + eng::test::backUntil("main/bingo") + ", " +
                    eng::test::closeEntryBingo() + R"(,
      {"tap": "main/shopButton"}, {"wait": "node", "path": "main/shop/coupon"}, {"seconds": 0.6},
      {"tap": "main/shop/coupon"}, {"wait": "node", "path": "main/coupon_menu/mCoupon1"}, {"seconds": 0.6},
      {"tap": "main/coupon_menu/mCoupon1"}, {"wait": "java", "method": "showWebViewKeyInput", "timeout": 3},
      {"back": true}, {"seconds": 0.3},
      {"wait": "node", "path": "main/freecoupon/mOk"}, {"tap": "main/freecoupon/mOk"}, {"seconds": 1},
      {"wait": "node", "path": "main/shop/coupon"}, {"dump": true}])")
            .seconds(60)
            .server(*s_server)
            .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    const std::vector<std::string> pages = r.javaArgs("showWebViewKeyInput");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], s_server->baseUrl() + "/web/event/coupon.html?userid=u-partner");
    // After the page opened: the back key's removal, then OK's (the lobby's own pages remove
    // theirs before).
    int removals = -1;
    for (const Json::Value& e : r.log) {
        if (e["ev"] != "java") continue;
        if (e["method"] == "showWebViewKeyInput") removals = 0;
        if (e["method"] == "removeWebView" && removals >= 0) ++removals;
    }
    EXPECT_EQ(removals, 2) << "the back key, then OK";
    ASSERT_FALSE(r.events("dump").empty());
    const std::string scene = r.events("dump").back()["text"].asString();
    EXPECT_EQ(scene.find("freecoupon"), std::string::npos) << "OK closed the page";
}

} // namespace
