// A round whose data cannot be read: the round shell tells the player in the standard one-button
// box with the item screen's words for the same data (UI text 716, in the player's language), and
// the lobby comes back only once the player has read it and pressed OK.
#include "tests/gameui/GameUIFixture.h"

#include "Classes/GameUI/cRoundLayer.h"
#include "Classes/lobby/cMainmenuScene.h"
#include "Classes/popup/cPopupOk.h"

namespace {

using namespace gameuitest;

class RefusedRound : public cRoundLayer {
public:
    static RefusedRound* create() {
        auto* r = new RefusedRound();
        r->init();
        r->autorelease();
        return r;
    }
    void CreateSounds() override {}
    void onEnter() override {
        cRoundLayer::onEnter();
        refuseRound("the test round has no data");
    }
};

class RoundRefusal : public GameUITest {
protected:
    // The packaged string table of a language, as the player's language folder holds it.
    void useStrings(const char* lang) {
        const std::string folder = g_Config.getLocalizeString();
        std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/" + lang + "/string.csv", std::ios::binary);
        std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(table.empty());
        m_dir.write(folder + "string.csv", table);
        VUMPString::ResetForTest();
    }
    static std::string row716(const char* lang) {
        std::ifstream in(std::string(ZUNK_SOURCE_DIR) + "/data/gamedata/" + lang + "/string.csv", std::ios::binary);
        std::string line;
        for (int i = 0; i <= cRoundLayer::kTextUnreadableData && std::getline(in, line); ++i) {}
        const size_t a = line.find('"'), b = line.rfind('"');
        return a == std::string::npos || b <= a ? std::string() : line.substr(a + 1, b - a - 1);
    }
};

TEST_F(RoundRefusal, TheStandardBoxSaysItInThePlayersLanguageAndOkBringsTheLobby) {
    for (const char* lang : {"en", "kr"}) {
        SCOPED_TRACE(lang);
        useStrings(lang);
        const std::string expected = row716(lang);
        ASSERT_FALSE(expected.empty());
        holdRequests();
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(RefusedRound::create());
        eng::Director::getInstance()->runWithScene(scene);
        eng::test::stepFrames(2);

        cPopupOk* box = findOnScene<cPopupOk>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getText(), expected);
        EXPECT_TRUE(eng::messageBoxHistory().empty()) << "no platform box beside it";
        // The player reads it as long as it takes: the round's scene stays.
        eng::test::stepSeconds(2);
        EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), scene);

        box->onOk(nullptr, 0);
        eng::test::stepSeconds(0.5f);
        EXPECT_NE(dynamic_cast<cMainmenuScene*>(eng::Director::getInstance()->getRunningScene()), nullptr);
        releaseRequests();
        TearDown();
        SetUp();
    }
}

} // namespace
