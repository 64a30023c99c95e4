// The end of a round on the HUD: the end picture, "gameover" with the round's keys, its reply
// filling the post-round queue shown one popup at a time, the failure paths, the result popup's
// numbers and buttons, and the way back to the lobby. Requests are held and answered here.
#include "GameUIFixture.h"
#include "tests/support/RequestBody.h"

#include "Classes/GameUI/cDailyGiftPopupLayer.h"
#include "Classes/GameUI/cDailyGochaResultLayer.h"
#include "Classes/GameUI/cDailygatcharPopupLayer.h"
#include "Classes/GameUI/cGameResultLayer.h"
#include "Classes/GameUI/cGameTotalBestResultLayer.h"
#include "Classes/GameUI/cTimePurchaseLayer.h"
#include "Classes/champion/cChampionRegisterLayer.h"
#include "Classes/core/cCustomEncrypt.h"
#include "Classes/core/cRequest.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/lobby/cMainmenuLayer.h"
#include "Classes/popup/cLevelUpLayer.h"
#include "Classes/popup/cHintLayer.h"
#include "Classes/popup/cMissionEventPopup.h"
#include "Classes/popup/cPopupOk.h"
#include "Classes/popup/cPopupOkCancel.h"
#include "Classes/popup/cReadyforGameRecomPopupLayer.h"
#include "Classes/rouletteGacha/cRouletteGacha.h"
#include "jni/VUMPJniFunHelper.h"

#include "engine/base/Json.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"

#include <algorithm>

using namespace gameuitest;

namespace {
class RoundEndTest : public GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        useGameServer();
        g_Account.setGameKey("k-77");
        sLocalUser& me = g_Kakao.getLocalUser();
        me.userId = "u1";
        me.nickname = "Mimi";
        me.profileImageUrl = "http://pic/u1";
        eng::HttpClient* http = eng::HttpClient::getInstance();
        http->setWorkerPaused(true);
        http->setRequestObserver([this](const eng::HttpRequest& r) {
            auto* request = const_cast<eng::HttpRequest*>(&r);
            request->retain();
            m_held.push_back(request);
        });
    }
    void TearDown() override {
        eng::HttpClient::getInstance()->setRequestObserver(nullptr);
        eng::HttpClient::destroyInstance();
        forgetHeld();
        if (g_ResumeDelegate) g_ResumeDelegate->release();
        g_ResumeDelegate = nullptr;
        g_Challenge.reset();
        GameUITest::TearDown();
    }

    void forgetHeld() {
        for (eng::HttpRequest* r : m_held) r->release();
        m_held.clear();
    }
    // A round with no clock (so no time offer) ended with the score; the end picture runs out.
    cGameUILayer* endRound(unsigned score) {
        cGameUILayer* hud = startRound();
        if (!hud) return nullptr;
        hud->setGameTimer(nullptr);
        hud->gameOver(kGameType, score);
        eng::test::stepSeconds(4.6f, kDt);
        return hud;
    }
    std::vector<std::string> commands() const {
        std::vector<std::string> out;
        for (eng::HttpRequest* r : m_held) out.push_back(r->getUrl().substr(r->getUrl().rfind('/') + 1));
        return out;
    }
    // The parameters a held request carried (its deciphered body).
    static Json::Value paramsOf(const eng::HttpRequest* request) {
        return eng::test::requestParams(request);
    }
    // Hands the newest held request a reply: a transport failure, a body that cannot be
    // deciphered, or a game-server reply with the result and payload.
    // Short: a whole round end's reply cut ten bytes short, as a body that arrives but cannot be read.
    enum class Reply { Transport, Garbage, Short, Game };
    void answer(Reply kind, int result = 0, const Json::Value& detail = Json::Value()) {
        ASSERT_FALSE(m_held.empty());
        eng::HttpRequest* request = m_held.back();
        auto* response = new eng::HttpResponse(request);
        std::string body = "\x01\x02 not a reply";
        if (kind == Reply::Game || kind == Reply::Short) {
            Json::Value root(Json::objectValue);
            root["result"] = result;
            root["errormessage"] = result ? "server says no" : "";
            if (!detail.isNull()) root["detail"] = detail;
            Json::StreamWriterBuilder b;
            b["indentation"] = "";
            const std::string plain = Json::writeString(b, root);
            int length = 0;
            bool allocated = false;
            char* c = cCustomEncrypt::encryptWithOffset(plain.data(), static_cast<int>(plain.size()), 77, &length,
                                                        &allocated);
            body.assign(c, length);
            if (allocated) delete[] c;
            if (kind == Reply::Short) body.resize(body.size() - 10);
        }
        response->setSucceed(kind != Reply::Transport);
        response->setResponseCode(kind == Reply::Transport ? 503 : 200);
        response->setResponseData(std::vector<char>(body.begin(), body.end()));
        (request->getTarget()->*request->getSelector())(nullptr, response);
        response->release();
    }
    static Json::Value reply(const std::string& text) {
        Json::Value v;
        eng::parseJson(text, v);
        return v;
    }
    // The popups on the running scene at the queue's z order, in child order.
    static std::vector<cPopupLayer*> shown() {
        std::vector<cPopupLayer*> out;
        if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene())
            for (eng::Node* child : scene->getChildren())
                if (auto* p = dynamic_cast<cPopupLayer*>(child))
                    if (child->getZOrder() == cGameUILayer::kPopupZ) out.push_back(p);
        return out;
    }
    // Presses the popup's way out, as a player would: the daily pick's board by its gift on
    // offer, its roll by the pick button and a reply that draws gift 2.
    void dismiss(cPopupLayer* popup) {
        // One cast at a time: the press may destroy the popup.
        if (auto* b = dynamic_cast<cGameResultLayer*>(popup)) {
            if (m_signUpOnResult && !m_signedUpOnResult) {
                // The result's own tournament button, its popup's register and the server's yes.
                m_signedUpOnResult = true;
                b->onChampion(nullptr, 0);
                for (eng::Node* child : b->getChildren())
                    if (auto* entry = dynamic_cast<cChampionRegisterLayer*>(child)) entry->onRegister(nullptr, 0);
                answer(Reply::Game, 0, reply(R"({"cash": 3, "tour": {"game": 5, "score": 2600, "percentage": 8}})"));
                return;
            }
            b->onOk(nullptr, 0);
        } else if (auto* c = dynamic_cast<cGameTotalBestResultLayer*>(popup)) {
            c->onOk(nullptr, 0);
        } else if (auto* d = dynamic_cast<cReadyforGameRecomPopupLayer*>(popup)) {
            d->onOk(nullptr, 0);
        } else if (auto* e = dynamic_cast<cPopupOk*>(popup)) {
            e->onOk(nullptr, 0);
        } else if (auto* f = dynamic_cast<cMissionEventPopup*>(popup)) {
            f->onOk(nullptr, 0);
        } else if (auto* l = dynamic_cast<cLevelUpLayer*>(popup)) {
            l->onOk(nullptr, 0);
        } else if (auto* g = dynamic_cast<cDailyGiftPopupLayer*>(popup)) {
            eng::Director::getInstance()->getTouchDispatcher()->tapNode(g->getGift(std::max(g->GetStep(), 1) - 1));
        } else if (auto* h = dynamic_cast<cDailygatcharPopupLayer*>(popup)) {
            if (!h->isRequesting()) {
                h->onGotcha(nullptr, 0);
                answer(Reply::Game, 0, reply(R"({"pick": {"itemIdx": 2}})"));
            }
        } else if (auto* i = dynamic_cast<cDailyGochaResultLayer*>(popup)) {
            i->onOk(nullptr, 0);
        } else if (auto* j = dynamic_cast<cChampionRegisterLayer*>(popup)) {
            if (!m_signUp) {
                j->onOk(nullptr, 0);
            } else if (!j->isRegistered()) {
                j->onRegister(nullptr, 0);
                answer(Reply::Game, 0, reply(R"({"cash": 3, "tour": {"game": 5, "score": 2600, "percentage": 8}})"));
            }
        } else if (auto* k = dynamic_cast<cChampionRegistedLayer*>(popup)) {
            k->onOk(nullptr, 0);
        }
    }
    // Shows and dismisses the queue one popup at a time until the lobby is up; the class
    // names in the order they showed. Fails when two queued popups are up at once.
    std::vector<std::string> walkQueue() {
        std::vector<std::string> order;
        // A popup still leaving is seen once. It is held while it is the last one seen, so the
        // next popup, built at its turn, cannot take its place in memory and pass for it.
        cPopupLayer* last = nullptr;
        for (int guard = 0; guard < 40 && !g_MainmenuLayer; ++guard) {
            std::vector<cPopupLayer*> up = shown();
            EXPECT_LE(up.size(), 1u);
            if (!up.empty()) {
                if (up.front() != last) {
                    order.push_back(up.front()->getClassName());
                    up.front()->retain();
                    if (last) last->release();
                    last = up.front();
                }
                dismiss(up.front());
            }
            eng::test::stepSeconds(0.6f, kDt);
        }
        if (last) last->release();
        return order;
    }
    static bool touchesOn() { return eng::Director::getInstance()->getTouchDispatcher()->isDispatchEvents(); }

    std::vector<eng::HttpRequest*> m_held;
    bool m_signUp = false;   // the queue's sign-up popup registers instead of closing
    bool m_signUpOnResult = false;   // the result screen's tournament button registers first
    bool m_signedUpOnResult = false;
};

} // namespace

TEST_F(RoundEndTest, TheEndPictureRunsItsFourAndAHalfSecondsWithTouchesOffThenGameoverCarriesTheRound) {
    g_Account.addItemEffectList(7);
    g_Account.addItemEffectList(12);
    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    hud->setGameTimer(nullptr);
    hud->addTimePlayed(61.7f);
    hud->setExtended();
    hud->gameOver(kGameType, 4321);
    EXPECT_FALSE(hud->isPlaying());
    EXPECT_FALSE(hud->isEnablePause());
    EXPECT_FALSE(touchesOn());
    EXPECT_EQ(played("E_GAMEOVER"), 1);
    eng::test::stepSeconds(4.4f, kDt);
    EXPECT_TRUE(m_held.empty());
    eng::test::stepSeconds(0.2f, kDt);
    EXPECT_TRUE(touchesOn());
    ASSERT_EQ(commands(), std::vector<std::string>{"gameover"});
    const Json::Value p = paramsOf(m_held.back());
    EXPECT_EQ(p["game"].asString(), std::to_string(kGameType));
    EXPECT_EQ(p["score"].asString(), "4321");
    EXPECT_EQ(p["gamekey"].asString(), "k-77");
    EXPECT_EQ(p["katalk_id"].asString(), "u1");
    EXPECT_EQ(p["katalk_name"].asString(), "Mimi");
    EXPECT_EQ(p["katalk_picture"].asString(), "http://pic/u1");
    EXPECT_EQ(p["game_play_time"].asString(), "61");
    EXPECT_EQ(p["continue_play"].asString(), "1");
    for (const char* key : {"new1", "new2", "recom_game", "log_serial"}) EXPECT_TRUE(p.isMember(key)) << key;
    ASSERT_TRUE(p["effect"].isArray());
    EXPECT_EQ(p["effect"].size(), 2u);
    for (const char* key : {"usn", "fusn", "cusn", "character-serial", "experience"}) EXPECT_FALSE(p.isMember(key)) << key;
}

// The result popup's file is read behind the end picture, a few frames after the end, its
// character a few frames later; the reply's frame fills that popup and shows it.
TEST_F(RoundEndTest, TheResultPopupIsBuiltBehindTheEndPictureAndTheReplyFillsAndShowsThatOne) {
    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    hud->setGameTimer(nullptr);
    hud->gameOver(kGameType, 700);
    eng::test::stepFrames(1, kDt);
    EXPECT_EQ(hud->getResultAhead(), nullptr);   // not in the end's own frames
    eng::test::stepSeconds(cGameUILayer::kResultAheadDelay + 0.05f, kDt);
    cGameResultLayer* ahead = hud->getResultAhead();
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(ahead->getLayoutMode(), 0);
    EXPECT_FALSE(ahead->isFilled());
    EXPECT_EQ(ahead->getParent(), nullptr);   // nothing of it is seen yet
    EXPECT_EQ(ahead->getCharacterNode(), nullptr);
    eng::test::stepSeconds(cGameUILayer::kResultAheadDelay + 0.05f, kDt);
    EXPECT_NE(ahead->getCharacterNode(), nullptr);
    EXPECT_EQ(played("B_GAME_RESULT"), 0);
    eng::test::stepSeconds(4.3f, kDt);
    ASSERT_EQ(commands(), std::vector<std::string>{"gameover"});
    ahead->retain();
    answer(Reply::Game, 0, reply(R"({"game_score": 700, "game_levelscorebonus": 100})"));
    EXPECT_EQ(findOnScene<cGameResultLayer>(), ahead);
    EXPECT_TRUE(ahead->isFilled());
    EXPECT_EQ(ahead->getFinalScore(), 700u);
    EXPECT_EQ(ahead->getShownScore(), 600u);
    EXPECT_EQ(played("B_GAME_RESULT"), 1);
    EXPECT_EQ(hud->getResultAhead(), nullptr);
    ahead->release();
}

// What the round guessed is not what the reply fills: a challenge the server cancelled gets
// the plain popup, and a reply that comes before anything was built ahead builds its own.
TEST_F(RoundEndTest, AResultBuiltForAnotherKindOfRoundOrNotYetBuiltIsMadeAtTheReply) {
    g_Kakao.parserFriends(R"({"friends_info": [], "app_friends_info": [
        {"user_id": "f9", "nickname": "Nine", "profile_image_url": "http://127.0.0.1:9/p/f9.png"}]})");
    g_Challenge.sendChallenge(kGameType, "f9", "Nine");
    g_Challenge.setChallengeGame(true);
    cGameUILayer* hud = endRound(10);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->getResultAhead(), nullptr);
    EXPECT_EQ(hud->getResultAhead()->getLayoutMode(), 1);
    answer(Reply::Game, 0, reply(R"({"challenge-canceled": true, "game_score": 10})"));
    cGameResultLayer* shown = findOnScene<cGameResultLayer>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLayoutMode(), 0);
    EXPECT_EQ(shown->getFinalScore(), 10u);
    EXPECT_EQ(hud->getResultAhead(), nullptr);

    g_Challenge.reset();
    forgetHeld();
    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    hud = startRound();
    ASSERT_NE(hud, nullptr);
    hud->setGameTimer(nullptr);
    hud->requestGameOver();   // as the time offer's decline sends it, no end picture before
    ASSERT_EQ(commands(), std::vector<std::string>{"gameover"});
    answer(Reply::Game, 0, reply(R"({"game_score": 20})"));
    shown = findOnScene<cGameResultLayer>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getFinalScore(), 20u);
    EXPECT_EQ(hud->getResultAhead(), nullptr);
}

TEST_F(RoundEndTest, AChallengeRoundNamesTheFriendAsSenderOrReceiver) {
    struct Case {
        bool challengeRound;
        const char* entry;      // the game's challenge record
        const char* key;        // the key that carries the friend, or none
    } cases[] = {
        {true, R"({"game": 5, "fusn": "f9"})", "fusn"},
        {true, R"({"game": 5, "cusn": "f9"})", "cusn"},
        {false, R"({"game": 5, "fusn": "f9"})", nullptr},
        {true, R"({"game": 6, "fusn": "f9"})", nullptr},   // another game's challenge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        forgetHeld();
        g_Challenge.reset();   // no game list is loaded here, so a rebuild clears nothing
        g_Challenge.updateChallengeStatus(reply(std::string(R"({"challenges": [)") + c.entry + "]}"));
        g_Challenge.setChallengeGame(c.challengeRound);
        ASSERT_NE(endRound(10), nullptr);
        ASSERT_EQ(m_held.size(), 1u);
        const Json::Value p = paramsOf(m_held.back());
        for (const char* key : {"fusn", "cusn"}) {
            const bool expected = c.key && std::string(c.key) == key;
            EXPECT_EQ(p.isMember(key), expected) << key;
            if (expected) {
                EXPECT_EQ(p[key].asString(), "f9");
            }
        }
    }
    // A rematch the player asked for names the friend as the one challenged.
    forgetHeld();
    g_Challenge.reset();
    g_Challenge.rematchChallenge(5, "f9", "Rival");
    g_Challenge.setChallengeGame(true);
    ASSERT_NE(endRound(10), nullptr);
    ASSERT_EQ(m_held.size(), 1u);
    const Json::Value p = paramsOf(m_held.back());
    EXPECT_EQ(p["fusn"].asString(), "f9");
    EXPECT_FALSE(p.isMember("cusn"));
}

int s_messages = 0;
void countMessages(const std::string& method) {
    if (method == "messageCurPopup") ++s_messages;
}

TEST_F(RoundEndTest, AChallengeThePlayerSentTellsTheFriendUnlessTheServerCancelledIt) {
    g_Kakao.parserFriends(R"({"friends_info": [], "app_friends_info": [
        {"user_id": "f9", "nickname": "Nine", "profile_image_url": "http://127.0.0.1:9/p/f9.png"}]})");
    const VUMPJniFunHelper::CallObserver previous = VUMPJniFunHelper::SetCallObserver(&countMessages);
    for (bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled);
        s_messages = 0;
        forgetHeld();
        g_Challenge.reset();
        g_Challenge.sendChallenge(kGameType, "f9", "Nine");
        g_Challenge.setChallengeGame(true);
        ASSERT_NE(endRound(10), nullptr);
        answer(Reply::Game, 0, reply(cancelled ? R"({"challenge-canceled": true})" : R"({"game_score": 10})"));
        EXPECT_EQ(s_messages, cancelled ? 0 : 1);
    }
    VUMPJniFunHelper::SetCallObserver(previous);
}

TEST_F(RoundEndTest, ThePlainReplyQueuesItsPopupsInOrderShownOneAtATimeThenTheLobbyAtModeZero) {
    cGameUILayer* hud = endRound(2500);
    ASSERT_NE(hud, nullptr);
    answer(Reply::Game, 0, reply(R"({
        "game_score": 2500, "recomGameReward": {"addCoin": 50, "count": 3},
        "bonus": [{"name": "newlevel"}, {"name": "sleep-addcoin", "addcoin": 40}, {"name": "playeveryday"}],
        "newlevel": 4, "exp": 3600,
        "total_maxscore": 9000, "total_beforemaxscore": 8000,
        "quelbo-clear-play1": true,
        "every-pick": {"step": 2, "pick-possible": true}})"));
    EXPECT_EQ(stoppedMusic(), 1);
    EXPECT_EQ(g_Account.getRecomGameCount(), 3);
    EXPECT_EQ(walkQueue(), (std::vector<std::string>{
                               "cReadyforGameRecomPopupLayer", "cGameResultLayer", "cMissionEventPopup",
                               "cLevelUpLayer", "cGameTotalBestResultLayer", "cDailyGiftPopupLayer",
                               "cDailygatcharPopupLayer", "cDailyGochaResultLayer", "cPopupOk", "cPopupOk"}));
    ASSERT_NE(g_MainmenuLayer, nullptr);
    EXPECT_EQ(g_MainmenuLayer->getMode(), 0);
    EXPECT_TRUE(touchesOn());
}

TEST_F(RoundEndTest, QuelboMissionsSeenAmongTheResultsAreNotShownAgainInTheLobby) {
    cGameUILayer* hud = endRound(900);
    ASSERT_NE(hud, nullptr);
    answer(Reply::Game, 0, reply(R"({"game_score": 900, "quelbo-clear-play1": true, "quelbo-clear-todaygames-200": true})"));
    std::vector<int> messages;
    for (const cAccount::sLobbyMsg& m : g_Account.getLobbyMessages()) messages.push_back(m.kind);
    EXPECT_EQ(messages, (std::vector<int>{21, 22}));
    // The kinds shown, and the lobby messages left once each has closed (its "exit" lasts 0.3 s;
    // the lobby follows the last one 0.2 s later and takes whatever is left).
    std::vector<int> kinds;
    std::vector<std::vector<int>> left;
    for (int guard = 0; guard < 40 && !g_MainmenuLayer; ++guard) {
        std::vector<cPopupLayer*> up = shown();
        auto* quelbo = up.empty() ? nullptr : dynamic_cast<cMissionEventPopup*>(up.front());
        if (quelbo) kinds.push_back(quelbo->getKind());
        if (!up.empty()) dismiss(up.front());
        if (quelbo) {
            eng::test::stepSeconds(0.32f, kDt);
            left.emplace_back();
            for (const cAccount::sLobbyMsg& m : g_Account.getLobbyMessages()) left.back().push_back(m.kind);
        }
        eng::test::stepSeconds(0.6f, kDt);
    }
    EXPECT_EQ(kinds, (std::vector<int>{7, 8}));
    EXPECT_EQ(left, (std::vector<std::vector<int>>{{22}, {}}));
    ASSERT_NE(g_MainmenuLayer, nullptr);
    EXPECT_TRUE(touchesOn());
}

TEST_F(RoundEndTest, TheResultAloneLeadsToTheLobbyTwoTenthsAfterItClosesAndItsReplayToItemSelectionATenthAfter) {
    for (bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "ok");
        forgetHeld();
        cGameUILayer* hud = endRound(100);
        ASSERT_NE(hud, nullptr);
        answer(Reply::Game, 0, reply(R"({"game_score": 100})"));
        std::vector<cPopupLayer*> up = shown();
        ASSERT_EQ(up.size(), 1u);
        auto* result = dynamic_cast<cGameResultLayer*>(up.front());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(hud->getOpenPopupCount(), 1);
        if (replay) {
            result->onReplay(nullptr, 0);
        } else {
            result->onOk(nullptr, 0);
            eng::test::stepSeconds(0.21f, kDt);   // its exit sequence (0.2 s)
        }
        EXPECT_EQ(hud->getOpenPopupCount(), 0);
        // The close waits 0.1 s for the next popup, then the loading picture 0.1 s; the
        // replay asks for the lobby at once.
        const float wait = replay ? 0.1f : 0.2f;
        eng::test::stepSeconds(wait - 0.05f, kDt);
        EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), m_scene);
        eng::test::stepSeconds(0.1f, kDt);
        EXPECT_NE(eng::Director::getInstance()->getRunningScene(), m_scene);
        ASSERT_NE(g_MainmenuLayer, nullptr);
        EXPECT_EQ(g_MainmenuLayer->getMode(), replay ? 2 : 0);
    }
}

TEST_F(RoundEndTest, AnUnknownCloseIsIgnoredAndTheOpenCountNeverDropsBelowZero) {
    cGameUILayer* hud = endRound(100);
    ASSERT_NE(hud, nullptr);
    answer(Reply::Game, 0, reply(R"({"game_score": 100})"));
    eng::Layer* stranger = eng::Layer::create();
    hud->onPopupClose(stranger);
    hud->onPopupClose(nullptr);
    EXPECT_EQ(hud->getOpenPopupCount(), 1);
    ASSERT_EQ(shown().size(), 1u);
    dismiss(shown().front());
    eng::test::stepSeconds(0.25f, kDt);
    hud->onPopupClose(stranger);
    EXPECT_EQ(hud->getOpenPopupCount(), 0);
    eng::test::stepSeconds(0.3f, kDt);
    ASSERT_NE(g_MainmenuLayer, nullptr);
}

TEST_F(RoundEndTest, TransportFailuresOfferARetryThatResendsTheSameKeys) {
    for (Reply kind : {Reply::Transport, Reply::Garbage, Reply::Short}) {
        SCOPED_TRACE(kind == Reply::Transport ? "transport" : kind == Reply::Garbage ? "cipher" : "cut short");
        forgetHeld();
        cGameUILayer* hud = endRound(777);
        ASSERT_NE(hud, nullptr);
        answer(kind);
        cPopupOkCancel* box = nullptr;
        for (eng::Node* child : hud->getChildren())
            if (auto* b = dynamic_cast<cPopupOkCancel*>(child)) box = b;
        ASSERT_NE(box, nullptr);
        box->onOk(nullptr, 0);
        // Answered at once, before the box's closing has run its course.
        eng::test::stepSeconds(0.05f, kDt);
        ASSERT_EQ(commands(), (std::vector<std::string>{"gameover", "gameover"}));
        Json::Value first = paramsOf(m_held[0]), second = paramsOf(m_held[1]);
        EXPECT_EQ(first, second);
        // The retry's reply is taken like the first one's; popups counted once, and the closed
        // box does not bring the next queued popup (the new total best) over the result.
        answer(Reply::Game, 0, reply(R"({"game_score": 777, "total_maxscore": 2000, "total_beforemaxscore": 1000})"));
        EXPECT_EQ(hud->getOpenPopupCount(), 1);
        EXPECT_FALSE(touchesOn());   // the result's opening sequence
        eng::test::stepSeconds(0.6f, kDt);
        EXPECT_TRUE(touchesOn());
        const std::vector<cPopupLayer*> up = shown();
        ASSERT_EQ(up.size(), 1u);
        EXPECT_NE(dynamic_cast<cGameResultLayer*>(up.front()), nullptr);
    }
}

TEST_F(RoundEndTest, AnExpiredSessionGoesToTheSessionNodeAndAServerErrorToTheLobbyAfterItsHint) {
    g_ResumeDelegate = new cResumeDelegate();
    cGameUILayer* hud = endRound(5);
    ASSERT_NE(hud, nullptr);
    answer(Reply::Game, 99);
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    EXPECT_NE(scene->getChildByTag(cResumeDelegate::kTagSessionEndPopup), nullptr);
    EXPECT_EQ(hud->getQueuedPopupCount(), 0u);

    forgetHeld();
    hud = endRound(5);
    ASSERT_NE(hud, nullptr);
    answer(Reply::Game, 500);
    cHintLayer* hint = nullptr;
    for (eng::Node* child : hud->getChildren())
        if (auto* h = dynamic_cast<cHintLayer*>(child)) hint = h;
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getResponseResult(), 500);
    EXPECT_EQ(hint->getText()->getString(), "server says no");
    EXPECT_EQ(g_MainmenuLayer, nullptr);
    eng::test::stepSeconds(6.0f, kDt);   // the hint ends, then the lobby
    ASSERT_NE(g_MainmenuLayer, nullptr);
    EXPECT_EQ(g_MainmenuLayer->getMode(), 0);
}

TEST_F(RoundEndTest, TheHiddenBonusGameFeedsTheRouletteOnlyOnSuccess) {
    // A coin item of the bonus game is worth 10; every bonus game's end multiplies its count.
    Json::Value roulette;
    ASSERT_TRUE(eng::parseJson(R"({"bonusGameCoin": 10})", roulette));
    g_rouletteGacha.Init(roulette);
    g_rouletteGacha.SetCurBonusCoin(0);
    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    hud->BonusGameOver(900, 3);
    eng::test::stepSeconds(4.6f, kDt);
    ASSERT_EQ(commands(), std::vector<std::string>{"hiddengameover"});
    const Json::Value p = paramsOf(m_held.back());
    EXPECT_EQ(p["count"].asString(), "900");
    EXPECT_EQ(p["ruby"].asString(), "3");
    answer(Reply::Game, 0, reply(R"({"coin": 5000, "count": 700, "ruby": 3})"));
    EXPECT_EQ(g_Account.getCoin(), 5000u);
    EXPECT_EQ(g_rouletteGacha.GetCurBonusCoin(), 7000);
    eng::test::stepSeconds(0.15f, kDt);
    ASSERT_NE(g_MainmenuLayer, nullptr);

    g_rouletteGacha.SetCurBonusCoin(0);
    forgetHeld();
    hud = startRound();
    ASSERT_NE(hud, nullptr);
    hud->BonusGameOver(900, 3);
    eng::test::stepSeconds(4.6f, kDt);
    const size_t queued = g_Account.getLobbyMessageCount();
    answer(Reply::Game, 63);   // the server offered no such round
    EXPECT_EQ(g_rouletteGacha.GetCurBonusCoin(), 0);
    EXPECT_EQ(g_Account.getLobbyMessageCount(), queued) << "no wheel for a refused round";
    eng::test::stepSeconds(6.0f, kDt);
    ASSERT_NE(g_MainmenuLayer, nullptr);
}

TEST_F(RoundEndTest, WhileTheTimeOfferIsOpenLaterEndsWaitAndABoughtExtensionLetsTheNextEndThroughWithoutAnOffer) {
    cGameUILayer* hud = startRound();   // with its clock: no best score yet, so the offer is due
    ASSERT_NE(hud, nullptr);
    hud->gameOver(kGameType, 10);
    eng::test::stepSeconds(4.6f, kDt);
    ASSERT_NE(findOnScene<cTimePurchaseLayer>(), nullptr);
    hud->gameOver(kGameType, 10);   // the game's later steps
    eng::test::stepSeconds(4.6f, kDt);
    EXPECT_TRUE(m_held.empty());
    hud->timePurchased();
    EXPECT_TRUE(hud->isPlaying());
    hud->gameOver(kGameType, 30);   // the longer round's end: no second offer
    eng::test::stepSeconds(4.6f, kDt);
    ASSERT_EQ(commands(), std::vector<std::string>{"gameover"});
    EXPECT_EQ(paramsOf(m_held.back())["score"].asString(), "30");
}

// Today's game with a registered score of 2500: only a higher round score offers the sign-up
// after the result; a registration there puts the done popup next in the queue. A score the
// result screen's own button registered is not offered again.
TEST_F(RoundEndTest, TheTournamentSignUpFollowsTheResultOnlyAboveTheRegisteredScore) {
    const char* const tour = R"("tour": {"game": 5, "score": 2500, "percentage": 40})";
    struct Case {
        unsigned score;
        bool signUp;
        bool signUpOnResult;
        std::vector<std::string> queue;
    } cases[] = {
        {2500, false, false, {"cGameResultLayer"}},
        {2600, false, false, {"cGameResultLayer", "cChampionRegisterLayer"}},
        {2600, true, false, {"cGameResultLayer", "cChampionRegisterLayer", "cChampionRegistedLayer"}},
        {2600, true, true, {"cGameResultLayer", "cChampionRegistedLayer"}},
    };
    for (const Case& c : cases) {
        m_signUp = c.signUp;
        m_signUpOnResult = c.signUpOnResult;
        m_signedUpOnResult = false;
        if (g_MainmenuLayer) eng::Director::getInstance()->runWithScene(eng::Scene::create());
        forgetHeld();
        cGameUILayer* hud = endRound(c.score);
        ASSERT_NE(hud, nullptr);
        answer(Reply::Game, 0,
               reply("{\"game_score\": " + std::to_string(c.score) + ", " + tour + "}"));
        g_Account.setMilk(1);   // a paid entry
        EXPECT_EQ(walkQueue(), c.queue) << c.score << " " << c.signUp << " " << c.signUpOnResult;
        EXPECT_EQ(g_Account.getChampionGameScore(), c.signUp ? 2600 : 2500);
        if (c.signUp) {
            const std::vector<std::string> sent = commands();
            EXPECT_EQ(std::count(sent.begin(), sent.end(), "signup"), 1);
            EXPECT_EQ(sent.back(), "signup");
            EXPECT_EQ(g_Account.getMilk(), 3u);
        }
        EXPECT_TRUE(touchesOn());
    }
}
