// The HUD's displays: its bindings, time bar, score, combo, fever, effects, next goal with the
// profile picture, and the round-start pages and strip.
#include "GameUIFixture.h"

#include "Classes/GameUI/cGameItemSlotLayer.h"
#include "Classes/GameUI/cGameTutorialLayer.h"
#include "engine/ccb/AnimationManager.h"
#include "Classes/GameUI/cScoreFont.h"
#include "Classes/layer/cProfileImageStore.h"
#include "tests/support/TestPng.h"
#include "Classes/games/hidden/HIScene.h"
#include "Classes/GameUI/cGameUpdateLayer.h"
#include "Classes/pet/cPetData.h"
#include "tests/support/NumbersIn.h"
#include "tests/support/UpdateTable.h"

#include "engine/ccb/AnimationManager.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/network/HttpClient.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ProgressTimer.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

using namespace gameuitest;

namespace {
using eng::test::pngOf;

std::string text(eng::LabelTTF* label) { return label ? label->getString() : "<none>"; }
} // namespace

class GameUILayerTest : public GameUITest {};

TEST_F(GameUILayerTest, AMemberOfTheWrongKindShowsTheAssertBoxAndTheHudGoesOnWithoutIt) {
    // mTimeLabel as a text label instead of a bitmap-font label, mScore missing its kind too.
    m_dir.write("game_ccb/bad_ui.ccbi", R"({"root": {"type": "Layer", "class": "cGameUILayer", "bind": "none",
        "children": [
          {"type": "Node", "name": "mTimeNode", "bind": "root"},
          {"type": "LabelTTF", "name": "mTimeLabel", "bind": "root", "text": "x"},
          {"type": "Node", "name": "mScore", "bind": "root"}]}})");
    cGameUILayer* hud = startRound(60, 0, "game_ccb/bad_ui.ccbi");
    ASSERT_NE(hud, nullptr);
    const auto& boxes = eng::messageBoxHistory();
    ASSERT_EQ(boxes.size(), 2u);
    for (const eng::MessageBoxRecord& box : boxes) {
        EXPECT_EQ(box.title, "Assert error");
        EXPECT_EQ(box.message.rfind("Classes/GameUI/cGameUILayer function:onAssignCCBMemberVariable line:", 0), 0u)
            << box.message;
    }
    EXPECT_NE(boxes[0].message, boxes[1].message);   // each member names its own line
    EXPECT_EQ(hud->getTimeLabel(), nullptr);
    EXPECT_EQ(hud->getScoreLabel(), nullptr);
    // Every use of the missing members is skipped.
    hud->setTime(30, 60);
    hud->setScore(10, true);
    hud->setNextGoalScore(0);
    EXPECT_FLOAT_EQ(hud->getTimeBar()->getPercentage(), 50);
}

TEST_F(GameUILayerTest, TheTimeBarIsTheShownShareOfTheTotalAndATotalOfZeroLeavesItEmpty) {
    cGameUILayer* bare = cGameUILayer::create();
    bare->setTime(10, 60);   // before the HUD is built: nothing to write to
    EXPECT_EQ(bare->getTimeBar(), nullptr);

    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    struct Case {
        int shown, total;
        const char* label;
        float percent, displayed;
    };
    const Case cases[] = {
        {60, 60, "60", 100, 100}, {30, 60, "30", 50, 50}, {0, 60, "0", 0, 0},
        {70, 60, "70", 700.0f / 6, 100}, {5, 0, "5", 0, 0}, {-3, 0, "-3", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        hud->setTime(c.shown, c.total);
        EXPECT_EQ(hud->getTimeLabel()->getString(), c.label);
        EXPECT_NEAR(hud->getTimeBar()->getPercentage(), c.percent, 1e-3);
        EXPECT_FLOAT_EQ(hud->getTimeBar()->getDisplayedPercentage(), c.displayed);
    }
}

TEST_F(GameUILayerTest, TheHudBuildsItsNodesOnceAndHidesItsLoadingPictureAfterTheFirstFrame) {
    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    const size_t children = hud->getChildrenCount();
    eng::ProgressTimer* bar = hud->getTimeBar();
    hud->addui();
    EXPECT_EQ(hud->getChildrenCount(), children);
    EXPECT_EQ(hud->getTimeBar(), bar);
    for (eng::Node* node : {hud->getFeverEffect(), hud->getComboNode(), hud->getMissNode(), hud->getShieldNode(),
                            hud->getTimeBonusNode(), hud->getBlackFade()}) {
        ASSERT_NE(node, nullptr);
        EXPECT_FALSE(node->isVisible());
    }
    ASSERT_NE(hud->getScoreFont(), nullptr);
    EXPECT_EQ(hud->getTimeBar()->getParent()->getName(), "mTimeNode");
    EXPECT_EQ(hud->getFeverGauge(2)->getParent()->getName(), "mFeverNode");
    EXPECT_FLOAT_EQ(hud->getFeverGauge(0)->getScaleX(), 0.89f);
    EXPECT_TRUE(hud->getFeverTop()->isVisible());
    EXPECT_NE(g_CCBIDataManager.get("game_ccb/item_zunkbonus.ccbi"), nullptr);
    EXPECT_EQ(eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PreloadEffect).size(),
              static_cast<size_t>(cGameUILayer::kEffectCount));
}

// The entry frame builds what the round's first frames show; the hidden parts (effects, the
// number pop-ups, the end picture) follow one a frame, also behind the round-start pages, in the
// same child order as when they were all built at entry, so they draw as before.
TEST_F(GameUILayerTest, TheEntryBuildsTheShownPartsAndTheHiddenOnesFollowOneAFrameInTheirOrder) {
    cGameUILayer* stepped = startRound();
    ASSERT_NE(stepped, nullptr);
    EXPECT_NE(stepped->getTimeBar(), nullptr);
    EXPECT_NE(stepped->getFeverGauge(0), nullptr);
    EXPECT_NE(stepped->getFeverTop(), nullptr);
    EXPECT_FALSE(stepped->isUiComplete());
    auto preloads = [] { return eng::SimpleAudioEngine::getInstance()->getEvents(eng::AudioEvent::Kind::PreloadEffect).size(); };
    EXPECT_EQ(preloads(), 0u);   // the effects' files are looked up after the entry
    const size_t atEntry = stepped->getChildrenCount();
    // The round-start pages freeze the round, not the building of what it hides.
    ASSERT_TRUE(stepped->openTutorial());
    eng::test::stepFrames(cGameUILayer::kUiParts, kDt);
    EXPECT_TRUE(stepped->isUiComplete());
    EXPECT_EQ(preloads(), static_cast<size_t>(cGameUILayer::kEffectCount));
    EXPECT_NE(stepped->getTutorialLayer(), nullptr);
    EXPECT_TRUE(stepped->closeTutorial(false));
    EXPECT_GT(stepped->getChildrenCount(), atEntry);
    auto order = [](cGameUILayer* hud) {
        // Each child named by the HUD's getter that returns it, in drawing order.
        std::vector<std::pair<eng::Node*, std::string>> known = {
            {hud->getBlackFade(), "fade"},   {hud->getMissNode(), "miss"},         {hud->getFeverEffect(), "fever"},
            {hud->getComboNode(), "combo"},  {hud->getScoreFont(), "points"},      {hud->getFeverText(0), "text0"},
            {hud->getFeverText(1), "text1"}, {hud->getFeverText(2), "text2"},      {hud->getGameOverImage(), "end"},
            {hud->getShieldNode(), "shield"}, {hud->getTimeBonusNode(), "time"},   {hud->getBonusLabel(), "bonus"}};
        std::vector<eng::Node*> children = hud->getChildren();
        std::stable_sort(children.begin(), children.end(),
                         [](eng::Node* a, eng::Node* b) { return a->getZOrder() < b->getZOrder(); });
        std::vector<std::string> names;
        for (eng::Node* child : children)
            for (const auto& k : known)
                if (k.first == child) names.push_back(k.second);
        return names;
    };
    const std::vector<std::string> steppedOrder = order(stepped);
    EXPECT_EQ(steppedOrder.size(), 12u);
    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    eng::test::stepFrames(1, kDt);
    cGameUILayer* atOnce = startRound();
    ASSERT_NE(atOnce, nullptr);
    atOnce->finishUi();
    EXPECT_TRUE(atOnce->isUiComplete());
    EXPECT_EQ(order(atOnce), steppedOrder);
}

// A game that uses a part in the round's first frames, before its turn, gets it built then.
TEST_F(GameUILayerTest, APartUsedBeforeItsTurnIsBuiltAtItsFirstUse) {
    struct Case {
        const char* use;
        std::function<void(cGameUILayer*)> act;
        std::function<bool(cGameUILayer*)> shown;
    } cases[] = {
        {"combo", [](cGameUILayer* h) { h->increaseCombo(eng::Point(100, 100)); },
         [](cGameUILayer* h) { return h->getComboNode()->isVisible(); }},
        {"miss", [](cGameUILayer* h) { h->setComboBreak(); }, [](cGameUILayer* h) { return h->getMissNode()->isVisible(); }},
        {"fever", [](cGameUILayer* h) { h->setFeverMode(0, false); },
         [](cGameUILayer* h) { return h->getFeverEffect()->isVisible(); }},
        {"fever text", [](cGameUILayer* h) { h->setFeverModeText(1, eng::Point(50, 50)); },
         [](cGameUILayer* h) { return h->getFeverText(1)->isVisible(); }},
        {"shield", [](cGameUILayer* h) { h->showShield(eng::Point(10, 10)); },
         [](cGameUILayer* h) { return h->getShieldNode()->isVisible(); }},
        {"time", [](cGameUILayer* h) { h->showTimeExtend(5, false); },
         [](cGameUILayer* h) { return h->getTimeBonusNode()->isVisible(); }},
        {"bonus", [](cGameUILayer* h) { h->showBonusScore(eng::Point(10, 10), 5); },
         [](cGameUILayer* h) { return h->getBonusLabel()->getString() == "+5"; }},
        {"end", [](cGameUILayer* h) { h->gameOver(kGameType, 1); },
         [](cGameUILayer* h) { return h->getGameOverImage()->isVisible(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        eng::test::stepFrames(1, kDt);
        cGameUILayer* hud = startRound();
        ASSERT_NE(hud, nullptr);
        hud->setGameTimer(nullptr);
        ASSERT_FALSE(hud->isUiComplete());
        c.act(hud);
        EXPECT_TRUE(hud->isUiComplete());
        EXPECT_TRUE(c.shown(hud));
    }
}

// A round's reset turns fever off in its entry frame: that needs no part built, so the hidden
// parts still follow one a frame, and the fever effect they make is hidden.
TEST_F(GameUILayerTest, FeverOffBeforeTheFeverEffectIsBuiltLeavesThePartsToTheirFrames) {
    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    // The gauge's labels as a fever leaves them.
    hud->getFeverLabel(1)->setVisible(true);
    hud->getFeverTop()->setVisible(false);
    hud->setFeverMode(-1, true);
    EXPECT_FALSE(hud->isUiComplete());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(hud->getFeverLabel(i)->isVisible());
    EXPECT_TRUE(hud->getFeverTop()->isVisible());
    EXPECT_EQ(played("E_SFEVER"), 0);
    eng::test::stepFrames(cGameUILayer::kUiParts, kDt);
    EXPECT_TRUE(hud->isUiComplete());
    ASSERT_NE(hud->getFeverEffect(), nullptr);
    EXPECT_FALSE(hud->getFeverEffect()->isVisible());
    // Fever on before its part's turn builds the parts at once, as any early use does.
    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    eng::test::stepFrames(1, kDt);
    hud = startRound();
    ASSERT_NE(hud, nullptr);
    hud->setFeverMode(-1, false);
    hud->setFeverMode(2, false);
    EXPECT_TRUE(hud->isUiComplete());
    EXPECT_TRUE(hud->getFeverEffect()->isVisible());
    EXPECT_TRUE(hud->getFeverLabel(2)->isVisible());
}

TEST_F(GameUILayerTest, ScoreWithCommasComboAndItsMaximum) {
    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    const std::pair<unsigned, const char*> scores[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}};
    for (const auto& s : scores) {
        hud->setScore(s.first, true);
        EXPECT_EQ(hud->getScoreLabel()->getString(), s.second);
    }

    const eng::Point at(100, 200);
    for (int i = 1; i <= 3; ++i) {
        hud->increaseCombo(at);
        auto* label = dynamic_cast<eng::LabelBMFont*>(hud->getComboNode()->findDescendantByTag(1001));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::to_string(i));
    }
    EXPECT_TRUE(hud->getComboNode()->isVisible());
    EXPECT_EQ(hud->getComboNode()->getPosition(), at);
    EXPECT_EQ(hud->getMaxCombo(), 3);
    hud->setComboBreak();
    EXPECT_EQ(hud->getCombo(), 0);
    EXPECT_EQ(hud->getMaxCombo(), 3);
    EXPECT_TRUE(hud->getMissNode()->isVisible());
    EXPECT_TRUE(hud->getComboNode()->isVisible());   // the break leaves the counter alone
    hud->increaseCombo();
    EXPECT_FALSE(hud->getComboNode()->isVisible());
    EXPECT_EQ(hud->getCombo(), 1);
}

TEST_F(GameUILayerTest, FeverGaugesLevelsAndTexts) {
    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    hud->setFever(50, 200, 1);
    eng::test::stepSeconds(0.2f, kDt);
    EXPECT_NEAR(hud->getFeverGauge(1)->getPercentage(), 25, 1e-3);
    hud->setFever(7, 0, 1);   // no maximum: empty, never a division by it
    eng::test::stepSeconds(0.2f, kDt);
    EXPECT_FLOAT_EQ(hud->getFeverGauge(1)->getPercentage(), 0);
    hud->setFeverPercent(80, 0);
    hud->setFeverPercent(80, 3);   // no such gauge
    eng::test::stepSeconds(0.2f, kDt);
    EXPECT_NEAR(hud->getFeverGauge(0)->getPercentage(), 80, 1e-3);
    hud->setFeverZero();
    EXPECT_FLOAT_EQ(hud->getFeverGauge(0)->getPercentage(), 0);

    hud->setFeverMode(1, true);
    EXPECT_TRUE(hud->getFeverEffect()->isVisible());
    EXPECT_TRUE(hud->getFeverLabel(1)->isVisible());
    EXPECT_FALSE(hud->getFeverLabel(0)->isVisible());
    EXPECT_FALSE(hud->getFeverTop()->isVisible());
    EXPECT_EQ(played("E_SFEVER"), 1);
    hud->setFeverMode(3, false);
    EXPECT_FALSE(hud->getFeverEffect()->isVisible());
    EXPECT_FALSE(hud->getFeverLabel(1)->isVisible());
    EXPECT_TRUE(hud->getFeverTop()->isVisible());

    hud->setFeverModeText(2, eng::Point(50, 60));
    EXPECT_TRUE(hud->getFeverText(2)->isVisible());
    EXPECT_FLOAT_EQ(hud->getFeverText(2)->getScale(), 0.5f);
    hud->setFeverModeText(5, eng::Point());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(hud->getFeverText(i)->isVisible());
}

TEST_F(GameUILayerTest, PointPopUpsBonusesAndItemEffects) {
    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    hud->showZunkPoint(300, 2, eng::Point(10, 10), false);
    EXPECT_EQ(hud->getScoreFont()->getPosition(), eng::Point(240, 400));   // always the centre
    EXPECT_EQ(hud->getScoreFont()->getPointsLabel()->getString(), "300");
    EXPECT_EQ(hud->getScoreFont()->getMultiplierLabel()->getString(), "X2");
    // The packaged number font draws every character of them.
    EXPECT_FALSE(hud->getScoreFont()->getPointsLabel()->lacksAGlyph());
    EXPECT_FALSE(hud->getScoreFont()->getMultiplierLabel()->lacksAGlyph());
    EXPECT_EQ(played("E_ITEM_POINT"), 0);
    hud->showZunkBonus(eng::Point(), true);
    ASSERT_NE(hud->getScoreFont()->getBonusNode(), nullptr);
    EXPECT_EQ(hud->getScoreFont()->getBonusNode()->getPosition(), eng::Point(0, 50));
    EXPECT_EQ(played("E_ITEM_POINT"), 1);

    hud->showBonusScore(eng::Point(100, 100), 25);
    EXPECT_EQ(hud->getBonusLabel()->getString(), "+25");
    EXPECT_FALSE(hud->getBonusLabel()->lacksAGlyph());
    eng::test::stepSeconds(0.5f, kDt);
    EXPECT_EQ(hud->getBonusLabel()->getOpacity(), 0);
    EXPECT_NEAR(hud->getBonusLabel()->getPosition().y, 250, 1e-3);

    eng::SimpleAudioEngine::getInstance()->clearEvents();
    hud->showTimeExtend(10, false);
    EXPECT_EQ(played("E_ITEM_TIME"), 0);
    eng::Node* bonus = hud->getTimeBonusNode();
    EXPECT_TRUE(bonus->isVisible());
    EXPECT_EQ(dynamic_cast<eng::LabelBMFont*>(bonus->findDescendantByTag(100))->getString(), "10");
    hud->showTimeExtend(15, true);
    EXPECT_EQ(played("E_ITEM_TIME"), 1);
    hud->showShield(eng::Point(30, 40));
    EXPECT_TRUE(hud->getShieldNode()->isVisible());
    EXPECT_EQ(played("E_ITEM_SHIELD"), 1);

    g_Setting.SetEffect(false);   // effects off: nothing plays
    hud->playLastCount();
    EXPECT_EQ(played("E_LAST_COUNT"), 0);
}

TEST_F(GameUILayerTest, OrdinalTexts) {
    const eng::test::NumbersIn english(cLocaleFormat::ENGLISH);
    const std::pair<unsigned, const char*> cases[] = {
        {0, "0st"},    {1, "1st"},    {2, "2nd"},    {3, "3rd"},    {4, "4th"},     {10, "10th"},
        {11, "11th"},  {12, "12th"},  {13, "13th"},  {21, "21st"},  {22, "22nd"},   {23, "23rd"},
        {101, "101st"}, {111, "111th"}, {112, "112th"}, {4294967295u, "4294967295th"},
    };
    for (const auto& c : cases) EXPECT_EQ(cGameUILayer::getRankString(c.first), c.second) << c.first;
}

TEST_F(GameUILayerTest, TheNextGoalMovesUpAsTheScorePassesItThenShowsThePlayerLeading) {
    const eng::test::NumbersIn english(cLocaleFormat::ENGLISH);
    g_Kakao.getLocalUser().userId = "me";
    g_Kakao.getLocalUser().nickname = "Mimi";
    Json::Value reply;
    const char* users[] = {"f1", "f2", "me", "f3"};
    const int scores[] = {800, 300, 0, -5};
    for (int i = 0; i < 4; ++i) {
        reply["ranking"][i]["usn"] = users[i];
        reply["ranking"][i]["score"] = scores[i];
    }
    reply["ranking"][4] = "not a row";
    g_GameScoreRank.setRankData(reply);
    ASSERT_EQ(g_GameScoreRank.getEntries().size(), 2u);
    EXPECT_EQ(g_GameScoreRank.getBeforeScore(), 0u);

    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    hud->setNextGoalScore(g_GameScoreRank.getBestScore());
    EXPECT_EQ(text(hud->getFriendScore()), "300");
    EXPECT_EQ(text(hud->getFriendRank()), "2nd");
    EXPECT_EQ(text(hud->getMyRank()), "3rd");
    hud->setScore(300, true);   // level with the goal: not passed
    EXPECT_EQ(text(hud->getFriendScore()), "300");
    hud->setScore(301, true);
    EXPECT_EQ(text(hud->getFriendScore()), "800");
    EXPECT_EQ(text(hud->getFriendRank()), "1st");
    hud->setScore(1801, true);
    EXPECT_EQ(hud->getNextGoal(), nullptr);
    EXPECT_EQ(text(hud->getFriendName()), "Mimi");
    EXPECT_EQ(text(hud->getFriendScore()), "1,801");
    EXPECT_EQ(text(hud->getFriendRank()), "1st");
    EXPECT_EQ(text(hud->getMyRank()), "1st");
    hud->setScore(2500, true);   // leading: the area follows the running score
    EXPECT_EQ(text(hud->getFriendScore()), "2,500");

    // Reading a new ranking under a running goal leaves the HUD's copy intact.
    g_GameScoreRank.setRankData(reply);
    hud->setNextGoalScore(0);
    g_GameScoreRank.clear();
    ASSERT_NE(hud->getNextGoal(), nullptr);
    EXPECT_EQ(hud->getNextGoal()->score, 300u);
}

TEST_F(GameUILayerTest, ProfilePicturesComeFromTheStoreOrTheDefaultPicture) {
    g_Kakao.getLocalUser().userId = "me";
    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    eng::Sprite* face = hud->getFriendImage();
    ASSERT_NE(face, nullptr);

    // No friend scores and no own picture: the default picture at 110 points times the
    // layout's scale, which every later picture keeps.
    hud->setNextGoalScore(0);
    EXPECT_FLOAT_EQ(cGameUILayer::getProfileBaseScale(), 0.5f);
    EXPECT_NEAR(face->getContentSize().width * face->getScale(), 55, 1e-3);

    // A stored picture is shown without a download.
    m_dir.write("store/pictures/f1.png", pngOf(220, 220));
    g_Kakao.getLocalUser().imageFile = "f1.png";
    hud->setNextGoalScore(0);
    EXPECT_NEAR(face->getContentSize().width, 220, 1e-3);
    EXPECT_NEAR(face->getScale(), 0.25f, 1e-4);
    EXPECT_EQ(eng::HttpClient::getInstance()->getPendingCount(), 0u);

    // A stored file that is not a picture is removed and the default picture shown.
    m_dir.write("store/pictures/bad.png", "not a picture");
    g_Kakao.getLocalUser().imageFile = "bad.png";
    hud->setNextGoalScore(0);
    EXPECT_FALSE(cProfileImageStore::has("bad.png"));
    EXPECT_NEAR(face->getContentSize().width, 110, 1e-3);

    // A friend's picture that is not stored is fetched; a failed fetch leaves the default.
    Json::Value reply;
    reply["ranking"][0]["usn"] = "f9";
    reply["ranking"][0]["score"] = 50;
    g_GameScoreRank.setRankData(reply);
    g_Kakao.getLocalUser().imageFile.clear();
    g_Kakao.parserFriends(R"({"friends_info": [], "app_friends_info": [
        {"user_id": "f9", "nickname": "Pal", "profile_image_url": "http://127.0.0.1:9/f9.png"}]})");
    ASSERT_NE(g_Kakao.getAppFriend("f9"), nullptr);
    ASSERT_EQ(g_Kakao.getAppFriend("f9")->imageFile, "f9.png");
    m_dir.write("store/pictures/f1.png", pngOf(220, 220));
    hud->setTextureProfileImage(cProfileImageStore::load("f1.png"));
    hud->setNextGoalScore(0);
    EXPECT_EQ(text(hud->getFriendName()), "Pal");
    ASSERT_TRUE(eng::HttpClient::getInstance()->waitForIdle(5000));
    eng::test::stepFrames(1, kDt);
    EXPECT_NEAR(face->getContentSize().width, 110, 1e-3);
    EXPECT_FALSE(cProfileImageStore::has("f9.png"));
}

TEST_F(GameUILayerTest, ThePictureStoreNeverLeavesTheStorageRoot) {
    // Kept names stay readable; any other character turns the whole name into a hash, so every
    // stored name is one plain file of the pictures folder.
    const std::pair<const char*, const char*> names[] = {
        {"123.png", "pictures/123.png"}, {"u-a_B9.jpg", "pictures/u-a_B9.jpg"}, {"", ""},
    };
    for (const auto& n : names) EXPECT_EQ(cProfileImageStore::storedName(n.first), n.second) << n.first;
    for (const char* hostile : {"../x.png", "a/b.png", "a\\b.png", "..", "x.png/..", ".png"}) {
        const std::string stored = cProfileImageStore::storedName(hostile);
        ASSERT_EQ(stored.compare(0, 9, "pictures/"), 0) << hostile;
        EXPECT_EQ(stored.find_first_of("/\\", 9), std::string::npos) << hostile;
        EXPECT_EQ(stored.find(".."), std::string::npos) << hostile;
    }
    EXPECT_NE(cProfileImageStore::storedName("../x.png"), cProfileImageStore::storedName("..-x.png"));
    EXPECT_FALSE(cProfileImageStore::request("http://127.0.0.1:9/p.png", "", nullptr, nullptr));
    EXPECT_FALSE(cProfileImageStore::request("file:///etc/passwd", "p.png", nullptr, nullptr));
    EXPECT_EQ(cProfileImageStore::store("", {'x'}), nullptr);
    EXPECT_EQ(cProfileImageStore::store("p.png", std::vector<char>(cProfileImageStore::kMaxBytes + 1, 'x')), nullptr);
    EXPECT_EQ(cProfileImageStore::store("p.png", {'n', 'o'}), nullptr);
    EXPECT_EQ(cProfileImageStore::store("p.png", {}), nullptr);
    EXPECT_FALSE(cProfileImageStore::has("p.png"));
    const std::string png = pngOf(4, 4);
    ASSERT_NE(cProfileImageStore::store("p.png", std::vector<char>(png.begin(), png.end())), nullptr);
    EXPECT_TRUE(cProfileImageStore::has("p.png"));
    // A later download that is no picture leaves the stored one, and no part file; a new picture
    // takes the old one's place, in the texture cache as well.
    EXPECT_EQ(cProfileImageStore::store("p.png", {'n', 'o'}), nullptr);
    EXPECT_TRUE(cProfileImageStore::has("p.png"));
    EXPECT_FALSE(std::filesystem::exists(cProfileImageStore::getFullPath("p.png") + ".part"));
    const std::string wider = pngOf(8, 6);
    eng::Texture2D* texture = cProfileImageStore::store("p.png", std::vector<char>(wider.begin(), wider.end()));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 8);
    EXPECT_EQ(texture->getPixelsHigh(), 6);
    EXPECT_EQ(cProfileImageStore::load("p.png"), texture);
    EXPECT_FALSE(std::filesystem::exists(cProfileImageStore::getFullPath("p.png") + ".part"));
}

TEST_F(GameUILayerTest, TutorialPagesAtTheRoundStart) {
    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    hud->setTuClose(m_game, static_cast<eng::SEL_CallFunc>(&TestGame::onTutorialClosed));
    const int basketGame = 32;   // three pages
    cMainmenuLayer::setGameType(basketGame);

    // The first two plays of a game show the tutorial; three pages take three touches.
    for (int play = 1; play <= 2; ++play) {
        SCOPED_TRACE(play);
        ASSERT_TRUE(hud->showTutorial(true, false));
        ASSERT_EQ(hud->getTutorialLayer()->getPageCount(), 3);
        EXPECT_FALSE(hud->isBackgroundResume());
        EXPECT_FALSE(hud->touchTutorialAndUpdate());
        EXPECT_FALSE(hud->touchTutorialAndUpdate());
        EXPECT_TRUE(hud->touchTutorialAndUpdate());
        EXPECT_EQ(m_game->tutorialClosed, play);
        EXPECT_EQ(findOnScene<cGameTutorialLayer>(), nullptr);
    }
    // The third play with no mark to show it again: nothing opens and the game starts at once.
    g_Setting.setHideTutorialWhenNextPlay(basketGame);
    EXPECT_FALSE(hud->showTutorial(true, false));
    EXPECT_EQ(findOnScene<cGameTutorialLayer>(), nullptr);
    EXPECT_TRUE(hud->isBackgroundResume());

    // The game start closes a page still open.
    ASSERT_TRUE(hud->showTutorial(false, false));
    hud->gameStart();
    EXPECT_FALSE(hud->isShowTutorial());
    EXPECT_EQ(findOnScene<cGameTutorialLayer>(), nullptr);

    // The round's scene goes with a page still open: the HUD and the page go with it.
    ASSERT_TRUE(hud->showTutorial(false, false));
    eng::test::resetEngine();
    EXPECT_EQ(g_GameUILayer, nullptr);
}

// The round-start pages are asked for in the round's entry frames and built at the start of
// the next one; a touch or the game's start before then builds them first, and pages asked for
// from the pause popup open at once.
TEST_F(GameUILayerTest, TheRoundStartPagesOpenAtTheNextFrameOrAtTheirFirstUse) {
    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    hud->setTuClose(m_game, static_cast<eng::SEL_CallFunc>(&TestGame::onTutorialClosed));
    cMainmenuLayer::setGameType(32);   // three pages
    ASSERT_TRUE(hud->showTutorial(true, false));
    EXPECT_TRUE(hud->isTutorialPending());
    EXPECT_TRUE(hud->isShowTutorialForce());
    EXPECT_EQ(findOnScene<cGameTutorialLayer>(), nullptr);
    EXPECT_FALSE(hud->isBackgroundResume());
    eng::test::stepFrames(1, kDt);
    EXPECT_FALSE(hud->isTutorialPending());
    cGameTutorialLayer* pages = findOnScene<cGameTutorialLayer>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getPagesLeft(), 3);
    // While they are up the round is frozen: the game's frame function does not run.
    m_game->run();
    const float before = m_game->getGameTime();
    eng::test::stepFrames(3, kDt);
    EXPECT_FLOAT_EQ(m_game->getGameTime(), before);
    m_game->stop();
    for (int i = 0; i < 3; ++i) hud->touchTutorialAndUpdate();
    EXPECT_EQ(m_game->tutorialClosed, 1);
    EXPECT_EQ(findOnScene<cGameTutorialLayer>(), nullptr);

    // The game's first touch in the frame of the ask: the pages are built and turned.
    ASSERT_TRUE(hud->showTutorial(true, false));
    EXPECT_TRUE(hud->tutorialTakesTouch(m_game, nullptr));
    pages = findOnScene<cGameTutorialLayer>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getPagesLeft(), 2);
    eng::test::stepFrames(1, kDt);
    EXPECT_EQ(countOnScene<cGameTutorialLayer>(), 1);   // the queued build adds no second popup
    hud->gameStart();
    EXPECT_EQ(findOnScene<cGameTutorialLayer>(), nullptr);

    // The round's scene goes before the next frame: nothing is built for a HUD that is gone.
    cMainmenuLayer::setGameType(36);   // a first play again
    ASSERT_TRUE(hud->showTutorial(true, false));
    eng::test::resetEngine();
    eng::test::stepFrames(1, kDt);
    EXPECT_EQ(g_GameUILayer, nullptr);

    // From the pause popup: at once.
    hud = startRound();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->showTutorial(false, false));
    EXPECT_FALSE(hud->isTutorialPending());
    EXPECT_NE(findOnScene<cGameTutorialLayer>(), nullptr);
}

TEST_F(GameUILayerTest, APlayerWhoKnowsTheGameSeesItsUpdateNoticeOnceAndATouchStartsTheGame) {
    std::vector<std::string> rows(40, "");
    rows[5 * kGameType] = "201403100000";   // before the pinned clock (2014-03-15)
    rows[5 * kGameType + 1] = "New stages";
    rows[5 * kGameType + 2] = "Three new stages";
    eng::test::UpdateTable table(rows);
    knowsTheGame();

    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    hud->setTuClose(m_game, static_cast<eng::SEL_CallFunc>(&TestGame::onTutorialClosed));
    ASSERT_TRUE(hud->showTutorial(true, false));
    cGameUpdateLayer* notice = findOnScene<cGameUpdateLayer>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(hud->getUpdateLayer(), notice);
    EXPECT_EQ(findOnScene<cGameTutorialLayer>(), nullptr);
    EXPECT_TRUE(hud->isShowTutorialForce());
    EXPECT_EQ(g_Setting.getGameUpdateType(kGameType), 1);
    auto* title = dynamic_cast<eng::LabelTTF*>(notice->getChildByName("mTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "New stages");

    ASSERT_TRUE(eng::Director::getInstance()->getTouchDispatcher()->tapNode(notice));
    EXPECT_EQ(findOnScene<cGameUpdateLayer>(), nullptr);
    EXPECT_EQ(m_game->tutorialClosed, 1);
    EXPECT_FALSE(hud->isShowTutorialForce());

    // Seen: the next round shows nothing.
    g_Setting.setHideTutorialWhenNextPlay(kGameType);
    EXPECT_FALSE(hud->showTutorial(true, false));
    EXPECT_EQ(findOnScene<cGameUpdateLayer>(), nullptr);
}

TEST_F(GameUILayerTest, TheItemStripShowsOnceWithThePetsBonusLines) {
    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    hud->gameStart();   // no items and no pet: no strip
    EXPECT_EQ(hud->getItemSlotLayer(), nullptr);

    g_Account.addCheckedItemlist(101);
    hud->gameStart();
    cGameItemSlotLayer* strip = hud->getItemSlotLayer();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getParent(), hud);
    EXPECT_EQ(strip->getPosition(), eng::Point(240, 95));
    EXPECT_TRUE(strip->getText().empty());   // no pet: only the cheer line, none known
    hud->gameStart();
    EXPECT_EQ(hud->getItemSlotLayer(), strip);   // once per HUD
    EXPECT_FALSE(strip->isTimeBonusShown());
}

TEST_F(GameUILayerTest, APetForAllGamesWithAScoreBonusAndATimeEffectGivesTwoLinesAndTheTimeMark) {
    std::vector<std::string> petTexts(20, "");
    petTexts[15] = "All games";
    petTexts[16] = "+%s seconds";
    petTexts[17] = "Score +%d%%";
    petTexts[18] = "Coins +%s%%";
    eng::test::GameDataTable table("s_petstring.txt", petTexts);
    ASSERT_TRUE(g_petdata.load(R"({"Pet": [{"PetIndex": 777, "Name": "Tom", "Grade": 2, "Grade2": 1,
        "TargetGamename": "All games", "ScoreBonus": 10, "Effect": [7, 5]}]})"));
    g_Account.addPet(91, cAccount::sPet(777, 0, 0, 0));
    g_Account.setCurrentPetSerial(91);

    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    hud->gameStart();
    cGameItemSlotLayer* strip = hud->getItemSlotLayer();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getPetId(), 777);
    EXPECT_EQ(strip->getText(), "Score +10%\n+10 seconds\n");
    hud->showTimeExtend(10, false);
    EXPECT_TRUE(strip->isTimeBonusShown());

    g_Account.setCurrentPetSerial(0);
    g_petdata.load(std::string("{}"));
}

TEST_F(GameUILayerTest, TheGlobalHudIsClearedOnlyByTheHudItPointsTo) {
    cGameUILayer* first = cGameUILayer::create();
    first->retain();
    cGameUILayer* second = cGameUILayer::create();
    second->retain();
    EXPECT_EQ(g_GameUILayer, second);
    EXPECT_EQ(getCurrentMainLayer(), second);
    first->release();
    eng::test::stepFrames(1, kDt);   // the pool lets go of both
    EXPECT_EQ(g_GameUILayer, second);
    EXPECT_EQ(getCurrentMainLayer(), second);
    second->release();
    EXPECT_EQ(g_GameUILayer, nullptr);
    EXPECT_EQ(getCurrentMainLayer(), nullptr);
}

TEST_F(GameUILayerTest, TheHiddenBonusGameRunsItsOwnHudForThirtySecondsAndEndsThroughTheBonusEnd) {
    holdRequests();
    HIScene* scene = HIScene::create();
    ASSERT_NE(scene, nullptr);
    eng::Director::getInstance()->runWithScene(scene);
    eng::test::stepFrames(2, kDt);
    cGameUILayer* hud = g_GameUILayer;
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(scene->getUILayer(), nullptr);
    EXPECT_EQ(scene->getUILayer()->getHud(), hud);
    EXPECT_TRUE(hud->IsBonusGame());
    EXPECT_EQ(hud->getGameLayer1(), scene->getUILayer());
    EXPECT_EQ(hud->getGameLayer2(), scene->getGameLayer());
    EXPECT_EQ(hud->getGameTimer(), scene->getGameLayer());
    EXPECT_EQ(hud->getTimeLabel()->getString(), "30");
    EXPECT_EQ(hud->getItemUseLayer(), nullptr);   // no offer in the bonus game

    hud->setCoin(1234);   // the bonus file's labels and timelines
    ASSERT_NE(hud->getChildByName("mScoreCoin"), nullptr);
    EXPECT_EQ(dynamic_cast<eng::LabelBMFont*>(hud->getChildByName("mScoreCoin"))->getString(), "1,234");

    // The ready and go banners first; the clock runs from play on.
    for (int i = 0; i < 300 && scene->getGameLayer()->getGameState() != WAP_PLAY; ++i) eng::test::stepFrames(1, kDt);
    eng::test::stepSeconds(29.5f, kDt);
    EXPECT_TRUE(hud->isPlaying());
    eng::test::stepSeconds(1.0f, kDt);
    EXPECT_FALSE(hud->isPlaying());
    EXPECT_TRUE(m_sent.empty());   // the end picture first
    eng::test::stepSeconds(4.6f, kDt);
    EXPECT_EQ(m_sent, std::vector<std::string>{"hiddengameover"});
    releaseRequests();
}

TEST_F(GameUILayerTest, TutorialPagesFollowTheGamesTable) {
    struct Case {
        int gameType;
        std::vector<const char*> animations;
        int sharedShown;   // the shared file's child shown (0: none), -1: not the shared file
    };
    const Case cases[] = {
        {1, {"tutorial_ani"}, 1},
        {3, {"tutorial_ani"}, 3},
        {0, {"tutorial_ani"}, 0},
        {41, {"tutorial_ani"}, 0},
        {32, {"tutorial_page1", "tutorial_page2", "tutorial_page3"}, -1},
        {36, {"tutorial_1", "tutorial_2", "tutorial_3", "tutorial_4"}, -1},
    };
    cGameUILayer* hud = startRound();
    ASSERT_NE(hud, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameType);
        cMainmenuLayer::setGameType(c.gameType);
        ASSERT_TRUE(hud->showTutorial(false, false));
        cGameTutorialLayer* page = hud->getTutorialLayer();
        ASSERT_NE(page, nullptr);
        const cGameTutorialLayer::sPages pages = cGameTutorialLayer::pagesOf(c.gameType);
        ASSERT_EQ(pages.animations.size(), c.animations.size());
        for (size_t i = 0; i < c.animations.size(); ++i) EXPECT_STREQ(pages.animations[i], c.animations[i]);
        EXPECT_EQ(page->getPagesLeft(), static_cast<int>(c.animations.size()));
        if (c.sharedShown >= 0) {
            ASSERT_NE(page->getPageNode(), nullptr);
            for (int t = 1; t <= 5; ++t) {
                eng::Node* child = page->getPageNode()->getChildByTag(1000 + t);
                ASSERT_NE(child, nullptr);
                EXPECT_EQ(child->isVisible(), t == c.sharedShown) << t;
            }
            EXPECT_EQ(page->getPageAnimation()->getRunningSequenceName(), std::string("tutorial_ani"));
        }
        // One touch per page; the last closes.
        for (size_t i = 1; i < c.animations.size(); ++i) {
            EXPECT_FALSE(hud->closeTutorial(true));
            EXPECT_EQ(page->getPageAnimation() ? std::string(page->getPageAnimation()->getRunningSequenceName()) : "",
                      page->getPageAnimation() ? c.animations[i] : "");
        }
        EXPECT_TRUE(hud->closeTutorial(true));
        EXPECT_EQ(findOnScene<cGameTutorialLayer>(), nullptr);
    }
}
