// The title scene: what entering it does, the login 0.1 s after entry, the meeting of the logo's
// end and the platform's answer in either order, the start-up error box, the failure table with
// its one retry box, the jingle, the wipe of the session that building the title layer does, and
// the logo's line in the player's language.
#include "tests/lobby/LobbyFixture.h"

#include "Classes/core/cResumeDelegate.h"
#include "Classes/lobby/cCiLayer.h"
#include "Classes/lobby/cCiScene.h"
#include "Classes/data/cGameType.h"
#include "Classes/popup/cChallenge.h"
#include "Classes/popup/cRequestingLayer.h"

#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/textures/TextureCache.h"
#include "engine/touch/TouchDispatcher.h"

using namespace lobbytest;

namespace {

// Drives the title scene by hand-stepped time and faked platform answers, then reads the result
// from the running scene, the recorded Java calls and the list of entered scenes. Most tests enter
// the title, let the logo run out with logoEnds(), feed an answer to g_Kakao.onLogin() and step
// past the delay that follows. The helpers look at whichever scene is running when they are
// called, so after a change of scene they speak of the new one. Account, settings and error text
// are globals, so each must be set before the scene or layer that reads it is built.
class TitleTest : public LobbyTest {
protected:
    // A title scene entered; the logo (2 s) still running.
    cCiScene* enterTitle() {
        // Nothing here retains the scene. Once another has replaced it, the returned pointer
        // serves only for comparing addresses.
        cCiScene* scene = cCiScene::create();
        eng::Director::getInstance()->runWithScene(scene);
        eng::test::stepFrames(1);
        return scene;
    }
    // Null when the running scene is of another class, so it may be dereferenced only while the
    // title is still up.
    cCiScene* title() const { return dynamic_cast<cCiScene*>(running()); }
    // 2.1 s clears the 2 s logo with a margin. It also passes the login at 0.1 s, so that request
    // has gone out by the time this returns.
    void logoEnds() { eng::test::stepSeconds(2.1f); }
    // Counts the children instead of asking getChildByTag(), which gives a single node and would
    // hide a second box.
    int boxesOnTitle() const {
        int n = 0;
        if (running())
            for (eng::Node* child : running()->getChildren())
                if (child->getTag() == cCiScene::kTagLoginFailBox) ++n;
        return n;
    }
};

TEST_F(TitleTest, EntryEmptiesTheCachesReleasesTheTouchLockAndLogsInATenthOfASecondLater) {
    // The caches are filled and the touch lock taken first. Without something to clear, the zero
    // counts and the accepted tap below would prove nothing.
    ASSERT_NE(g_CCBIDataManager.cacheData("result_ccb/okpopup.ccbi"), nullptr);
    auto* texture = new eng::Texture2D();
    eng::TextureCache::getInstance()->addTexture("held", texture);
    // Gives up the reference that came from new, leaving the texture to the cache.
    texture->release();
    eng::Node* locker = eng::Node::create();
    eng::Director::getInstance()->getTouchDispatcher()->setTouchLock(locker, {});

    cCiScene* scene = enterTitle();
    EXPECT_EQ(g_CCBIDataManager.getCachedCount(), 0u);
    EXPECT_EQ(eng::TextureCache::getInstance()->getTextureCount(), 0u);
    // The lock is gone: the title layer takes touches again.
    eng::Node* ci = scene->findByPath("ci");
    ASSERT_NE(dynamic_cast<cCiLayer*>(ci), nullptr);
    EXPECT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(ci));
    EXPECT_NE(scene->getAnimationManager(), nullptr);
    EXPECT_EQ(dynamic_cast<cCiLayer*>(ci)->getStatusLabel() != nullptr, true);

    // The steps close in on 0.1 s: after 0.07 s nothing has been sent, after 0.07 + 0.05 = 0.12 s
    // the login has.
    EXPECT_EQ(javaCount("login"), 0);
    eng::test::stepSeconds(0.07f);
    EXPECT_EQ(javaCount("login"), 0);
    eng::test::stepSeconds(0.05f);
    EXPECT_EQ(javaCount("login"), 1);
    // Three more seconds run past the logo's end, so neither time nor the end of the logo sends a
    // second login.
    eng::test::stepSeconds(3.0f);
    EXPECT_EQ(javaCount("login"), 1);   // one login per entry
}

TEST_F(TitleTest, TheLogosLineReadsInThePlayersLanguageBeforeAnyDownload) {
    // (the language the Java side reports, the logo's line as that language's packaged table has it)
    const std::pair<const char*, const char*> languages[] = {
        {"ko", "제공"}, {"ja", "提供"}, {"tr", "sunar"}, {"cn", "出品"}, {"en", "presents"}};
    for (const auto& [code, line] : languages) {
        SCOPED_TRACE(code);
        // The code, the type derived from it and the emptied string table must all be in place
        // before the scene is built, because the label's text is checked without any later
        // refresh.
        g_Config.setLaugauge(code);
        g_Config.initLanguageType();
        VUMPString::ResetForTest();
        cCiScene* scene = enterTitle();
        auto* presents = dynamic_cast<eng::LabelTTF*>(scene->findByPath("ci/presents"));
        ASSERT_NE(presents, nullptr);
        EXPECT_EQ(presents->getString(), line);
        // The publisher's name is the same in every language.
        auto* logo = dynamic_cast<eng::LabelTTF*>(scene->findByPath("ci/logo"));
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->getString(), "QUILL GAMES");
    }
    // The language is global state, so English is put back after the last round.
    g_Config.setLaugauge("en");
    g_Config.initLanguageType();
    VUMPString::ResetForTest();
}

TEST_F(TitleTest, AnAnswerBeforeTheLogoEndsIsKeptUntilTheEnd) {
    enterTitle();
    eng::test::stepSeconds(0.2f);
    // The first argument is 0 for success and 1 for failure; the third is the platform status that
    // the failure table goes by.
    g_Kakao.onLogin(0, 200, 0, R"({"access_token": "tok-1"})");
    EXPECT_EQ(title()->getLoginState(), cCiScene::kLoggedIn);
    // 0.2 + 1.0 = 1.2 s, still inside the 2 s logo: the state and token are stored at once, but
    // the change of scene waits.
    eng::test::stepSeconds(1.0f);
    EXPECT_STREQ(running()->getClassName(), "cCiScene");
    EXPECT_EQ(g_Kakao.getAccessToken(), "tok-1");
    logoEnds();
    EXPECT_STREQ(running()->getClassName(), "cConnectScene");
    EXPECT_EQ(running()->getChildByTag(cCiScene::kTagRequesting), nullptr);
}

TEST_F(TitleTest, WhenTheLogoEndsFirstTheOverlayWaitsForTheAnswer) {
    enterTitle();
    logoEnds();
    EXPECT_TRUE(title()->isAni());
    eng::Node* overlay = running()->getChildByTag(cCiScene::kTagRequesting);
    ASSERT_NE(dynamic_cast<cRequestingLayer*>(overlay), nullptr);
    // An empty body still counts as a login. The overlay goes within this call, while the change
    // of scene needs the frame stepped below.
    g_Kakao.onLogin(0, 200, 0, "");
    EXPECT_EQ(running()->getChildByTag(cCiScene::kTagRequesting), nullptr);
    eng::test::stepFrames(1);
    EXPECT_STREQ(running()->getClassName(), "cConnectScene");
}

TEST_F(TitleTest, TheStartUpErrorIsShownAndAnAnswerAfterItStillMovesOn) {
    g_Error = "The app could not start: storage is full.";
    enterTitle();
    logoEnds();
    eng::test::BoxView box = eng::test::topBox(running());
    ASSERT_TRUE(box.shown);
    // With no Cancel, OK is the only way to leave this box.
    EXPECT_FALSE(box.withCancel);
    EXPECT_EQ(box.text, g_Error);
    EXPECT_EQ(running()->getChildByTag(cCiScene::kTagRequesting), nullptr);

    // The logo counts as ended before the error is looked at, so the answer acts.
    g_Kakao.onLogin(0, 200, 0, "");
    eng::test::stepFrames(1);
    EXPECT_STREQ(running()->getClassName(), "cConnectScene");
}

TEST_F(TitleTest, TheStartUpErrorBoxEndsTheApplication) {
    g_Error = "No storage.";
    enterTitle();
    logoEnds();
    // True presses OK, false presses Cancel.
    ASSERT_TRUE(eng::test::pressBox(running(), true));
    eng::test::stepFrames(1);
    EXPECT_TRUE(eng::Director::getInstance()->hasEnded());
}

TEST_F(TitleTest, TheFailureTableByPlatformStatus) {
    // Three outcomes: a new title, nothing at all, or the retry box. 777 stands for a status
    // without an error string, so its box is expected to have an empty insertion.
    const struct {
        int status;
        bool newTitle;
        bool box;
        std::string text;   // the box's text
    } cases[] = {
        {8196, true, false, ""},
        {8197, true, false, ""},
        {8198, true, false, ""},
        {12289, false, false, ""},
        {4107, false, true, VUMPString::Format(0, cKakao::getLineErrorString(4107))},
        {4097, false, true, VUMPString::Format(0, cKakao::getLineErrorString(4097))},
        {777, false, true, VUMPString::Format(0, std::string())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Both records start empty in each round, so scenes[0] is the title entered here,
        // scenes[1] can only be its successor, and the login count covers this round alone.
        scenes.clear();
        javaCalls().clear();
        cCiScene* scene = enterTitle();
        logoEnds();
        g_Kakao.onLogin(1, 401, c.status, "platform says no");
        EXPECT_EQ(scene->getLoginState(), cCiScene::kLoginFailed);
        EXPECT_EQ(scene->getPlatformStatus(), c.status);
        eng::test::stepSeconds(0.45f);
        EXPECT_EQ(boxesOnTitle(), 0) << "the box comes 0.5 s after the answer";
        // 0.45 + 0.1 = 0.55 s, just past the 0.5 s delay.
        eng::test::stepSeconds(0.1f);
        if (c.newTitle) {
            ASSERT_EQ(scenes.size(), 2u);
            EXPECT_EQ(scenes[1], "cCiScene");
            // Old and new title share a class name, so only the address tells them apart.
            EXPECT_NE(running(), scene);
            continue;
        }
        EXPECT_EQ(running(), scene);
        // The overlay goes after every failure that stays on this title, even when no box follows.
        EXPECT_EQ(running()->getChildByTag(cCiScene::kTagRequesting), nullptr);
        if (!c.box) {
            EXPECT_EQ(boxesOnTitle(), 0);
            eng::test::stepSeconds(2.0f);
            // The one login is the entry's own.
            EXPECT_EQ(javaCount("login"), 1) << "no further login";
            continue;
        }
        EXPECT_EQ(boxesOnTitle(), 1);
        auto* box = dynamic_cast<cPopupOkCancel*>(running()->getChildByTag(cCiScene::kTagLoginFailBox));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getText(), c.text);
    }
    // Makes sure the 777 row checks something visible: an empty error string leaves bare
    // parentheses in the text.
    EXPECT_NE(VUMPString::Format(0, std::string()).find("()"), std::string::npos) << "an empty insertion";
}

TEST_F(TitleTest, FailuresInARowShowOneBox) {
    enterTitle();
    logoEnds();
    // Two answers before the box appears, then one while it is up.
    g_Kakao.onLogin(1, 500, 4107, "");
    eng::test::stepSeconds(0.2f);
    g_Kakao.onLogin(1, 500, 4108, "");
    // Now 0.8 s after the first answer and 0.6 s after the second, so both 0.5 s delays are over;
    // a box for each answer would give two.
    eng::test::stepSeconds(0.6f);
    EXPECT_EQ(boxesOnTitle(), 1);
    g_Kakao.onLogin(1, 500, 4107, "");
    // Long enough for the third answer's box to have come, had the one already up not kept it out.
    eng::test::stepSeconds(0.6f);
    EXPECT_EQ(boxesOnTitle(), 1);
}

TEST_F(TitleTest, TheRetryBoxLogsInAgainUnderTheOverlayOrStartsANewTitle) {
    cCiScene* scene = enterTitle();
    logoEnds();
    g_Kakao.onLogin(1, 500, 4107, "");
    eng::test::stepSeconds(0.6f);
    const int logins = javaCount("login");
    ASSERT_TRUE(eng::test::pressBox(running(), true));
    // The retry sends its login with the press itself, without the 0.1 s wait of an entry.
    EXPECT_EQ(javaCount("login"), logins + 1);
    EXPECT_NE(running()->getChildByTag(cCiScene::kTagRequesting), nullptr);
    EXPECT_EQ(boxesOnTitle(), 0);
    // That login fails too: a new box; Cancel starts the title afresh.
    g_Kakao.onLogin(1, 500, 4107, "");
    // The overlay goes with the answer, before the new box is due.
    EXPECT_EQ(running()->getChildByTag(cCiScene::kTagRequesting), nullptr);
    eng::test::stepSeconds(0.6f);
    ASSERT_EQ(boxesOnTitle(), 1);
    ASSERT_TRUE(eng::test::pressBox(running(), false));
    eng::test::stepFrames(1);
    EXPECT_STREQ(running()->getClassName(), "cCiScene");
    EXPECT_NE(running(), scene);
}

TEST_F(TitleTest, TheJinglePlaysOnceAfterOnePointSixSecondsWhenMusicIsOn) {
    for (bool music : {true, false}) {
        SCOPED_TRACE(music);
        g_Setting.SetBgm(music);
        // Drops the previous round's events, or the round with music off would still find the
        // jingle of the round with music on.
        eng::SimpleAudioEngine::getInstance()->clearEvents();
        enterTitle();
        // Reads the engine's log afresh on each call and keeps only the starts of background
        // music.
        auto plays = [] {
            std::vector<eng::AudioEvent> out;
            for (const eng::AudioEvent& e : eng::SimpleAudioEngine::getInstance()->getEvents())
                if (e.kind == eng::AudioEvent::Kind::PlayBackgroundMusic) out.push_back(e);
            return out;
        };
        // 1.5 s is short of the 1.6 s start, and 1.5 + 0.2 = 1.7 s is past it but still before the
        // logo ends at 2 s.
        eng::test::stepSeconds(1.5f);
        EXPECT_TRUE(plays().empty());
        eng::test::stepSeconds(0.2f);
        if (music) {
            ASSERT_EQ(plays().size(), 1u);
            EXPECT_FALSE(plays()[0].loop);
            EXPECT_EQ(plays()[0].path, cFileUtil::getSoundFilePathLocal("V_CI"));
        } else {
            EXPECT_TRUE(plays().empty());
        }
        // Leaving the title stops the music.
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        eng::test::stepFrames(1);
        EXPECT_FALSE(eng::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying());
        EXPECT_FALSE(cCiLayer::isIn());
    }
}

TEST_F(TitleTest, BuildingTheTitleLayerStartsTheSessionFromNothing) {
    // Every value is set away from its blank state first, so that the checks below can show the
    // wipe.
    g_Account.setLogin(true);
    g_Account.setCoin(5000);
    Json::Value list(Json::objectValue);   // the challenges cleared are those of the listed games
    // Three names, so that game 3 is among the listed ones.
    for (const char* name : {"A", "B", "C"}) list["index"].append(name);
    g_GameType.loadGamelist(list);
    Json::Value reply(Json::objectValue);
    Json::Value entry(Json::objectValue);
    entry["game"] = 3;
    entry["fusn"] = "u-mimi";
    reply["challenges"].append(entry);
    g_Challenge.updateChallengeStatus(reply);
    // Must follow the update, which supplies the challenge it saves, and come before the layer,
    // which empties the current one.
    g_Challenge.savelastChallenge(3);
    g_ResumeDelegate = new cResumeDelegate();
    g_ResumeDelegate->setUpdateAccessToken(true);

    // The layer is never put into a scene: creating it is enough to wipe the session and make it
    // the current main layer.
    cCiLayer* layer = cCiLayer::create();
    EXPECT_EQ(getCurrentMainLayer(), layer);
    EXPECT_FALSE(g_Account.IsLogin());
    EXPECT_EQ(g_Account.getCoin(), 0u);
    EXPECT_TRUE(g_Challenge.getChallengeInfo(3)->isEmpty());
    // The last round's challenge changes only when a round ends.
    EXPECT_EQ(g_Challenge.getLastChallengeInfo(3)->friendId, "u-mimi");
    EXPECT_FALSE(g_ResumeDelegate->isUpdateAccessToken());

    // The test made this global object, so it releases it and clears the pointer, which would
    // otherwise dangle for later users.
    g_ResumeDelegate->release();
    g_ResumeDelegate = nullptr;
}

TEST_F(TitleTest, TheStatusLabelMustBeABitmapLabelAndTheButtonWritesIt) {
    cCiLayer* layer = cCiLayer::create();
    eng::LabelBMFont* label = eng::LabelBMFont::create("", "x.fnt");
    // True means the name was recognised for this target. An unknown name or another target gives
    // false and leaves the label alone.
    EXPECT_TRUE(layer->onAssignCCBMemberVariable(layer, "mStatusLabel", label));
    EXPECT_EQ(layer->getStatusLabel(), label);
    EXPECT_FALSE(layer->onAssignCCBMemberVariable(layer, "mOther", label));
    EXPECT_FALSE(layer->onAssignCCBMemberVariable(nullptr, "mStatusLabel", label));

    // The handler is found by name and must work with a null sender. The same name asked for as a
    // control selector gives null, since it belongs to a menu item.
    eng::SEL_MenuHandler apple = layer->onResolveCCBCCMenuItemSelector(layer, "appleClicked");
    ASSERT_NE(apple, nullptr);
    (layer->*apple)(nullptr);
    EXPECT_EQ(label->getString(), "dsafasfsafas");
    EXPECT_EQ(layer->onResolveCCBCCMenuItemSelector(layer, "other"), nullptr);
    EXPECT_EQ(layer->onResolveCCBCCControlSelector(layer, "appleClicked"), nullptr);

    eng::clearMessageBoxHistory();
    // A node of the wrong type is still reported as handled, because name and target match, but
    // the earlier label is replaced by null and an assert box is recorded.
    EXPECT_TRUE(layer->onAssignCCBMemberVariable(layer, "mStatusLabel", eng::Node::create()));
    EXPECT_EQ(layer->getStatusLabel(), nullptr);
    ASSERT_EQ(eng::messageBoxHistory().size(), 1u);
    EXPECT_EQ(eng::messageBoxHistory()[0].title, "Assert error");
    // The message is compared whole, with its path and line number, so a change to either in the
    // text fails here.
    EXPECT_EQ(eng::messageBoxHistory()[0].message, "Classes/lobby/cCiLayer function:onAssignCCBMemberVariable line:69");
}

} // namespace
