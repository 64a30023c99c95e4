// The titles a popup's scene file writes without a member read in the player's language: the
// invitation popups' "Invite friends", the ranking mission's title and the tournament finish
// popup's hide-today caption are set from the string tables, here the Korean ones.
#include "Classes/champion/cChampionFinishLayer.h"
#include "Classes/every-ranking/cERGetMissionLayer.h"
#include "Classes/popup/cFriendInviteLayer.h"
#include "Classes/popup/cMissionInvitePopup.h"
#include "Classes/popup/cMissionListInvitePopup.h"
#include "Classes/popup/cMissionListInvitePopupNew.h"
#include "Classes/popup/cWXFriendInviteLayer.h"
#include "tests/lobby/LobbyFixture.h"

#include "engine/label/LabelTTF.h"

#include <functional>

namespace {

class PopupTitles : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        g_Config.setLaugauge("ko");
        g_Config.initLanguageType();
        VUMPString::ResetForTest();
    }
    static std::string text(eng::Node* popup, const char* name) {
        auto* label = dynamic_cast<eng::LabelTTF*>(popup->findDescendantByName(name));
        return label ? label->getString() : "<none>";
    }
};

TEST_F(PopupTitles, TitlesWithoutAMemberReadInThePlayersLanguage) {
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* parent = eng::Layer::create();
    scene->addChild(parent);
    eng::Director::getInstance()->runWithScene(scene);
    eng::test::stepFrames(1);

    const char* const kInvite = "친구 초대하기";
    const struct {
        const char* name;
        // A callable, so a popup is created when its turn in the loop comes and not while the
        // table is being built.
        std::function<eng::Node*()> open;
        const char* label;
        const char* expected;
    } kCases[] = {
        {"friend invitations", [&] { return cFriendInviteLayer::show(parent); }, "title", kInvite},
        {"the mission's invitations", [&] { return cMissionInvitePopup::show(parent); }, "title", kInvite},
        {"the invitation rewards", [&] { return cWXFriendInviteLayer::show(parent, parent); }, "title", kInvite},
        {"the invitation mission", [&] { return cMissionListInvitePopup::show(parent); }, "title", kInvite},
        {"the invitation mission with its pet", [&] { return cMissionListInvitePopupNew::show(parent); }, "title", kInvite},
        {"the ranking mission", [&] { return cERGetMissionLayer::show(parent, Json::Value(Json::objectValue)); }, "title",
         "랭킹 미션"},
        {"the tournament's finish", [&] { return cChampionFinishLayer::show(parent, "over", false); }, "mAgreeText",
         "오늘은 다시 보지 않기"},
        {"the tournament's finish, under", [&] { return cChampionFinishLayer::show(parent, "over", false); },
         "mAgreeTextUnder", "오늘은 다시 보지 않기"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        eng::Node* popup = c.open();
        // A null popup ends the whole test here, so the cases after it do not run.
        ASSERT_NE(popup, nullptr);
        // A popup may come back attached or loose. Adding one that already has a parent would
        // attach it twice.
        if (!popup->getParent()) parent->addChild(popup);
        eng::test::stepFrames(2);
        EXPECT_EQ(text(popup, c.label), c.expected);
        // The parent is shared by the cases, so the popup leaves before the next one opens.
        popup->removeFromParent();
        eng::test::stepFrames(1);
    }
}

} // namespace
