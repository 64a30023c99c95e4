// The two result popups: the draw result's grade sound and burst, its use-now request and the
// "changepet" of its close; the level-up result's levels and charge coins before and now, its
// touches held until the opening ends, and its fanfare.
#include "PetPopupFixture.h"

#include "Classes/pet/cPetGochaResultLayer.h"
#include "Classes/pet/cPetLevelUpLayer.h"

using namespace petpopuptest;

namespace {

class ResultPopupTest : public PetPopupTest {
protected:
    template <class T>
    T* open(uint32_t serial) {
        T* popup = T::show(m_main, serial);
        EXPECT_NE(popup, nullptr);
        if (popup) m_main->addChild(popup);
        return popup;
    }
    static bool hasChildNamed(eng::Node* node, const std::string& name) {
        for (eng::Node* c : node->getChildren())
            if (c->getName() == name) return true;
        return false;
    }
};

TEST_F(ResultPopupTest, DrawResultSoundAndBurstFollowTheGrade) {
    const struct {
        int code, grade;
        const char* sound;
        const char* burst;
    } kCases[] = {{1, 1, "E_PET_1_STAR", "squib_pet_A"},
                  {3, 2, "E_PET_2_STAR", "squib_pet_B"},
                  {4, 3, "E_PET_3_STAR", "squib_pet_C"},
                  {5, 4, "E_PET_3_STAR", "squib_pet_C"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.grade);
        eng::SimpleAudioEngine::getInstance()->clearEvents();
        own(20, c.code, 0);
        cPetGochaResultLayer* popup = open<cPetGochaResultLayer>(20);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(played("_STAR"), 1);
        EXPECT_EQ(played(c.sound), 1);
        EXPECT_FALSE(hasChildNamed(popup, c.burst));   // the burst waits for the opening
        eng::test::stepSeconds(0.3f);
        EXPECT_TRUE(hasChildNamed(popup, c.burst));
        EXPECT_EQ(text(popup->getNameLabel()), g_petdata.getPetName(c.code));
        popup->removeFromParent();
    }
    // The congratulation line of the pet's grade; a grade without lines leaves it empty.
    own(21, 5, 0);
    EXPECT_EQ(text(open<cPetGochaResultLayer>(21)->getName2()), "A legend: Dragon!");
    own(22, 3, 0);
    EXPECT_EQ(text(open<cPetGochaResultLayer>(22)->getName2()), "");
}

TEST_F(ResultPopupTest, DrawResultWithoutEffectsOrRecordPlaysNoGradeSound) {
    g_Setting.SetEffect(false);
    own(20, 5, 0);
    open<cPetGochaResultLayer>(20);
    EXPECT_EQ(played("_STAR"), 0);
    g_Setting.SetEffect(true);
    // A serial the account does not hold: the lobby fanfare, no burst.
    cPetGochaResultLayer* unknown = open<cPetGochaResultLayer>(77);
    EXPECT_EQ(played("_STAR"), 0);
    EXPECT_EQ(played("E_RECORD_02"), 1);
    const size_t children = unknown->getChildren().size();
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(unknown->getChildren().size(), children);
}

TEST_F(ResultPopupTest, UseNowSelectsThePetAndTheCloseTellsChangepetOnce) {
    popuptest::Recorder recorder;
    eng::NotificationCenter::getInstance()->addObserver(&recorder, callfuncO_selector(popuptest::Recorder::onNote),
                                                        "changepet", nullptr);
    own(11, 1, 0, 0, true);
    own(20, 3, 0);
    // Serial 0 sends nothing.
    cPetGochaResultLayer* none = open<cPetGochaResultLayer>(0);
    none->onUse(nullptr, 0);
    EXPECT_TRUE(requests.tags().empty());
    none->removeFromParent();

    cPetGochaResultLayer* popup = open<cPetGochaResultLayer>(20);
    eng::test::stepSeconds(0.3f);
    popup->onUse(nullptr, 0);
    EXPECT_EQ(requests.lastParams("pet/select")["serial"], "20");
    // A failure keeps the popup and the pet in use.
    requests.answerGame("pet/select", 7, Json::Value(), "busy");
    EXPECT_EQ(toastCodes(), std::vector<int>{7});
    EXPECT_EQ(g_Account.getCurrentPetSerial(), 11u);
    EXPECT_TRUE(recorder.calls.empty());
    popup->onUse(nullptr, 0);
    requests.answerGame("pet/select", 0, detail(R"({"serial": 20, "itemcode": 3, "exp": 0})"));
    EXPECT_EQ(g_Account.getCurrentPetSerial(), 20u);
    EXPECT_TRUE(recorder.calls.empty());   // only when it has closed
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(countOnMain<cPetGochaResultLayer>(), 0);
    EXPECT_EQ(recorder.calls.size(), 1u);
    eng::NotificationCenter::getInstance()->removeObserver(&recorder, "changepet");
}

TEST_F(ResultPopupTest, LevelUpShowsTheLevelsAndChargeCoinsBeforeAndNow) {
    const struct {
        int code, exp;
        const char *pre, *cur, *coinPre, *coinCur;
    } kCases[] = {
        {1, 10, "1", "2", "100", "110"},   // reached level 2
        {1, 0, "1", "1", "100", "100"},    // level 1: the same level and coins twice
        {3, 300, "9", "10", "360", "400"}, // the top level
        {4, 30, "2", "3", "-", "-"},       // no charge entry: the coin labels stay
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.exp);
        own(30, c.code, c.exp);
        cPetLevelUpLayer* popup = open<cPetLevelUpLayer>(30);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(text(popup->getLevelPre()), c.pre);
        EXPECT_EQ(text(popup->getLevelCur()), c.cur);
        EXPECT_EQ(text(popup->getMaxCoinPre()), c.coinPre);
        EXPECT_EQ(text(popup->getMaxCoinCur()), c.coinCur);
        popup->removeFromParent();
    }
    // A serial the account does not hold leaves the layout's labels; the fanfare still plays.
    eng::SimpleAudioEngine::getInstance()->clearEvents();
    cPetLevelUpLayer* unknown = open<cPetLevelUpLayer>(99);
    EXPECT_EQ(text(unknown->getLevelPre()), "-");
    EXPECT_EQ(text(unknown->getMaxCoinCur()), "-");
    EXPECT_EQ(played("E_RECORD_02"), 1);
}

TEST_F(ResultPopupTest, LevelUpHoldsTouchesUntilItsOpeningEndsThenBurstsAndCloses) {
    own(30, 1, 10);
    cPetLevelUpLayer* popup = open<cPetLevelUpLayer>(30);
    const size_t children = popup->getChildren().size();
    EXPECT_FALSE(popuptest::dispatcher()->isDispatchEvents());
    eng::test::stepSeconds(0.3f);
    EXPECT_TRUE(popuptest::dispatcher()->isDispatchEvents());
    EXPECT_EQ(popup->getChildren().size(), children + 1);   // the burst
    popup->onOk(nullptr, 0);
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(countOnMain<cPetLevelUpLayer>(), 0);
    EXPECT_TRUE(popuptest::dispatcher()->isDispatchEvents());
}

} // namespace

namespace {

TEST_F(ResultPopupTest, TapsDuringTheExitDoNotStartItOver) {
    own(30, 1, 10);
    cPetLevelUpLayer* levelup = open<cPetLevelUpLayer>(30);
    cPetGochaResultLayer* draw = open<cPetGochaResultLayer>(30);
    eng::test::stepSeconds(0.3f);
    // The exit lasts 0.2 s: a second tap halfway must not make it last longer.
    for (cPetResultPopup* popup : {static_cast<cPetResultPopup*>(levelup), static_cast<cPetResultPopup*>(draw)}) {
        popup->onOk(nullptr, 0);
        eng::test::stepSeconds(0.1f);
        popup->onOk(nullptr, 0);
    }
    eng::test::stepSeconds(0.15f);
    EXPECT_EQ(countOnMain<cPetLevelUpLayer>(), 0);
    EXPECT_EQ(countOnMain<cPetGochaResultLayer>(), 0);
}

} // namespace
