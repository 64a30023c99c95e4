/*
 * Turns a mission key and the account's current mission record into a title, a status and a day or
 * week mark. show builds the popup and passes the key to setData, which gets everything from
 * textsFor and only writes it to the bound labels and sprites. The texts are a snapshot: nothing
 * here redraws them unless setData is called again.
 */
#include "Classes/popup/cMissionListPopup.h"

#include "Classes/core/VUMPString.h"
#include "Classes/core/cSoundLobby.h"
#include "Classes/data/cAccount.h"
#include "Classes/data/cConfig.h"
#include "Classes/data/cGameType.h"
#include "Classes/lobby/cMainmenuLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>
#include <climits>

namespace {

const char* const kSource = "jni/../../Classes/popup/cMissionListPopup";
const int kTargetLocaleEnglish = 3;
const int kDailyPlays = 3;
const int kSixGames = 6;
const int kWeekDays = 7;

// What is left of a goal; never below nothing, whatever the record holds.
// What is left of a goal, worked in a wider type: the server's numbers may be anywhere in int.
int left(int goal, int done) {
    // The subtraction cannot overflow in 64 bits, and the result is then held between 0 and
    // INT_MAX. A goal of 3 with 5 done gives 0; a goal of 2000000000 with -1000000000 done would
    // be 3000000000 and is cut to 2147483647.
    const long long rest = static_cast<long long>(goal) - done;
    return static_cast<int>(std::min<long long>(std::max(rest, 0LL), INT_MAX));
}

std::string text(int value) { return std::to_string(value); }

} // namespace

// Matches the key against one rule after another. With no match, as for the empty key that
// cMissionListPopupLayer::ShowPopup passes, both texts stay empty and daily stays false, so
// setData shows the week mark.
cMissionListPopup::sTexts cMissionListPopup::textsFor(const std::string& key) {
    const cAccount::sMission& m = g_Account.GetMission();
    sTexts t;
    // A new daily key must be added here as well as to the chain below, or it would carry the week
    // mark. Pet keys count as not daily.
    t.daily = key == "today_score" || key == "today_gm_cnt" || key == "today_care" || key == "everyrank_score";
    // Wraps the description in the common title text 283 and writes straight into t.
    auto mission = [&](const std::string& description, const std::string& status) {
        t.title = VUMPString::Format(283, description);
        t.status = status;
    };
    // The state's next value is the goal and current is the progress: with next 10 and current 7
    // the description is given 10 and the status 3.
    auto pet = [&](int kind, int descriptionText, int statusText) {
        const cAccount::sPetMission p = g_Account.getPetMissionState(kind);
        mission(VUMPString::Format(descriptionText, p.next), VUMPString::Format(statusText, left(p.next, p.current)));
    };
    if (key == "today_score") {
        const std::string game = cMainmenuLayer::getGameName(m.todayGame);
        // Whole units of ten thousand, the remainder dropped: 1250000 and 1259999 both give 125.
        const std::string score = text(m.todayTarget / 10000);
        // Both branches use the same text, so only the order of the arguments fits it to the
        // locale: score first for English, game first otherwise.
        const std::string description = g_Config.getTargetLocale() == kTargetLocaleEnglish
                                            ? VUMPString::Format(284, score, game)
                                            : VUMPString::Format(284, game, score);
        // Uses its own title text instead of the mission helper, and leaves the status empty.
        t.title = VUMPString::Format(289, description);
    } else if (key == "today_gm_cnt") {
        // The goal is fixed at three plays, so a playCount of 1 leaves 2.
        mission(VUMPString::Format(286, cMainmenuLayer::getGameName(m.playGame), text(kDailyPlays)),
                VUMPString::Format(270, left(kDailyPlays, m.playCount)));
    } else if (key == "today_care") {
        mission(VUMPString::Format(319, g_Account.getCareTodayActString(m.careDayAct), m.careDayTarget),
                VUMPString::Format(320, left(m.careDayTarget, m.careDayCount)));
    } else if (key == "week_care") {
        // Fixed texts; no progress is worked out for this key.
        mission(VUMPString::Get(322), VUMPString::Get(323));
    } else if (key == "week_all_game") {
        // The goal is asked of cGameType, so it follows the number given there.
        mission(VUMPString::Get(287),
                VUMPString::Format(276, text(left(cGameType::sizeFromMissionAllgamePlay(), m.gamesPlayed))));
    } else if (key == "week_attend") {
        mission(VUMPString::Get(288), VUMPString::Format(278, text(left(kWeekDays, m.attendDays))));
    } else if (key == "week_sixgame") {
        mission(VUMPString::Format(285, text(kSixGames)), VUMPString::Format(280, text(left(kSixGames, m.gamesPlayed))));
    } else if (key == "pet_gotcha_cnt") {
        pet(0, 473, 476);
    } else if (key == "pet_maxLevel_cnt") {
        pet(1, 474, 477);
    } else if (key == "pet_coin_cnt") {
        pet(2, 475, 320);
    } else if (key == "everyrank_score") {
        // The title is used unwrapped, and the status comes ready made from the ranking mission.
        t.title = VUMPString::Get(598);
        t.status = g_Account.getEveryRankMission().getDescText();
    }
    return t;
}

cMissionListPopup* cMissionListPopup::show(eng::Ref* owner, const std::string& key) {
    cMissionListPopup* popup = build<cMissionListPopup>(kLayout, owner, kLoaderName, cMissionListPopupLoader::loader());
    if (!popup) return nullptr;
    requireMembers({popup->mTitle, popup->mStatus, popup->mDayMission, popup->mWeekMission}, kSource, __LINE__);
    popup->setData(key);
    return popup;
}

void cMissionListPopup::setData(const std::string& key) {
    const sTexts t = textsFor(key);
    // The two marks are set as opposites, so calling setData again with another kind of key leaves
    // just one showing.
    if (mDayMission) mDayMission->setVisible(t.daily);
    if (mWeekMission) mWeekMission->setVisible(!t.daily);
    if (mTitle) mTitle->setString(t.title);
    if (mStatus) mStatus->setString(t.status);
}

void cMissionListPopup::onOk(eng::Ref*, unsigned int) {
    g_SoundLobby.playBtn();
    leave();
}

bool cMissionListPopup::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    // Weak bindings: the popup holds no reference to these nodes and must not release them.
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mTitle", eng::LabelTTF*, mTitle);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mStatus", eng::LabelTTF*, mStatus);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mDayMission", eng::Sprite*, mDayMission);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "mWeekMission", eng::Sprite*, mWeekMission);
    return false;
}

eng::SEL_CCControlHandler cMissionListPopup::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOk", cMissionListPopup::onOk);
    return nullptr;
}
