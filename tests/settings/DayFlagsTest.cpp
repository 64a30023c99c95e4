// Day-limited flags, hide-today records and the monthly popup, on a pinned device clock.
#include "SettingsFixture.h"

#include <unistd.h>

#include "engine/platform/Clock.h"

using namespace settings_test;

namespace {

struct DayFlag {
    const char* name;
    void (cSetting::*set)(bool);
    bool (cSetting::*is)() const;
};

const DayFlag kDayFlags[] = {
    {"notice", &cSetting::SetTodayNoneCheckNotice, &cSetting::IsTodayNoneCheckNotice},
    {"banner", &cSetting::setNoTodayTitleBanner, &cSetting::IsNoTodayTitleBanner},
};

struct HideApi {
    const char* name;
    void (cSetting::*set)(int, bool, const char*);
    const sTodayHide* (cSetting::*get)(int) const;
    bool (cSetting::*is)(int) const;
    void (cSetting::*save)(int, bool);
};

const HideApi kHideApis[] = {
    {"lobby", &cSetting::setTodayHideData, &cSetting::getTodayHide, &cSetting::isTodayHide,
     &cSetting::saveTodayHideTime},
    {"client", &cSetting::setTodayHideData_Client, &cSetting::getTodayHide_Client,
     &cSetting::isTodayHide_Client, &cSetting::saveTodayHideTime_Client},
};

} // namespace

TEST_F(SettingsTest, DayFlagsCountUntilMidnightOnly) {
    for (const DayFlag& f : kDayFlags) {
        pinClock(2014, 3, 15, 0, 5);
        cSetting s;
        launch(s);
        EXPECT_FALSE((s.*f.is)()) << f.name;
        (s.*f.set)(true);
        EXPECT_TRUE((s.*f.is)()) << f.name;
        pinClock(2014, 3, 15, 23, 59);
        EXPECT_TRUE((s.*f.is)()) << f.name;
        pinClock(2014, 3, 16, 0, 0);
        EXPECT_FALSE((s.*f.is)()) << f.name;
        (s.*f.set)(false);
        EXPECT_FALSE((s.*f.is)()) << f.name;
        // Same day of another month is not today.
        (s.*f.set)(true);
        pinClock(2014, 4, 16, 10, 0);
        EXPECT_FALSE((s.*f.is)()) << f.name;
    }
}

TEST_F(SettingsTest, ReviewAndInvitesAreCountedPerDay) {
    cSetting s;
    launch(s);
    EXPECT_FALSE(s.isWriteTodayReveiw());
    s.updateReviewTime();
    EXPECT_TRUE(s.isWriteTodayReveiw());
    EXPECT_EQ(s.getTodayInvite(), 0u);
    s.increaseTodayInvite();
    s.increaseTodayInvite();
    EXPECT_EQ(s.getTodayInvite(), 2u);
    EXPECT_EQ(savedJson()["todayInviteCnt"].asUInt(), 2u);
    pinClock(2014, 3, 16, 9, 0);
    EXPECT_FALSE(s.isWriteTodayReveiw());
    EXPECT_EQ(s.getTodayInvite(), 0u);
    s.increaseTodayInvite();
    EXPECT_EQ(s.getTodayInvite(), 1u);
    EXPECT_EQ(savedJson()["todayInviteTime"].asString(), "201403160900");
}

TEST_F(SettingsTest, HideTodayRecords) {
    for (const HideApi& api : kHideApis) {
        pinClock(2014, 3, 15, 10, 0);
        cSetting s;
        launch(s);
        // Saved yesterday with the flag set: not hidden today.
        (s.*api.set)(7, true, "201403141000");
        EXPECT_FALSE((s.*api.is)(7)) << api.name;
        (s.*api.save)(7, true);
        EXPECT_TRUE((s.*api.is)(7)) << api.name;
        pinClock(2014, 3, 15, 23, 59);
        EXPECT_TRUE((s.*api.is)(7)) << api.name;
        pinClock(2014, 3, 16, 0, 0);
        EXPECT_FALSE((s.*api.is)(7)) << api.name;

        // A new record from an empty text has a cleared time: never today.
        (s.*api.set)(8, true, "");
        ASSERT_NE((s.*api.get)(8), nullptr) << api.name;
        EXPECT_EQ((s.*api.get)(8)->time.getValue(), 0u) << api.name;
        EXPECT_FALSE((s.*api.is)(8)) << api.name;
        // An existing record keeps its time on an empty text, takes now with none.
        (s.*api.set)(7, true, "201403160800");
        (s.*api.set)(7, false, "");
        EXPECT_EQ((s.*api.get)(7)->time.getHour(), 8) << api.name;
        EXPECT_FALSE((s.*api.get)(7)->flag) << api.name;
        (s.*api.set)(7, true, nullptr);
        EXPECT_EQ((s.*api.get)(7)->time.getHour(), 0) << api.name;
        EXPECT_TRUE((s.*api.is)(7)) << api.name;
        // A missing record is not hidden.
        EXPECT_EQ((s.*api.get)(99), nullptr) << api.name;
        EXPECT_FALSE((s.*api.is)(99)) << api.name;
        // The empty record: flag true, time cleared.
        sTodayHide empty;
        EXPECT_TRUE(empty.flag);
        EXPECT_EQ(empty.time.getValue(), 0u);
    }
}

TEST_F(SettingsTest, HideTodayRecordsAreSavedInAscendingId) {
    cSetting s;
    launch(s);
    s.saveTodayHideTime(30, true);
    s.saveTodayHideTime(12, false);
    s.saveTodayHideTime_Client(4, true);
    Json::Value j = savedJson();
    ASSERT_TRUE(j["todayHideArray"].isArray());
    EXPECT_EQ(j["todayHideArray"][0].asInt(), 12);
    EXPECT_EQ(j["todayHideArray"][1].asInt(), 30);
    EXPECT_FALSE(j["todayHide_12"].asBool());
    EXPECT_EQ(j["todayHideTime_30"].asString(), "201403151000");
    EXPECT_EQ(j["todayDontLookArray"][0].asInt(), 4);
    EXPECT_TRUE(j["todayDontLook_4"].asBool());
    EXPECT_FALSE(j.isMember("saveFlags"));

    cSetting next;
    launch(next);
    EXPECT_TRUE(next.isTodayHide(30));
    EXPECT_FALSE(next.isTodayHide(12));
    EXPECT_TRUE(next.isTodayHide_Client(4));
}

// The monthly popup is offered on the first check of each calendar day: the steps around a
// day, month and year change, and a clock that went back.
TEST_F(SettingsTest, MonthlyPopupShowsOnTheFirstCheckOfEachDay) {
    struct Step {
        int year, month, day, hour;
        bool visible;
    };
    const Step steps[] = {
        {2014, 1, 31, 9, true},   // first check ever
        {2014, 1, 31, 9, false},  // again the same minute
        {2014, 1, 31, 23, false}, // later the same day
        {2014, 2, 1, 0, true},    // the month changes
        {2014, 2, 1, 8, false},
        {2014, 2, 28, 8, true},
        {2014, 3, 1, 8, true},    // February ends on the 28th
        {2014, 2, 27, 8, false},  // the clock went back: the stamp is later than today
        {2014, 3, 1, 9, false},   // the stamp stayed on 1 March
        {2014, 12, 31, 22, true},
        {2015, 1, 1, 0, true},    // a new year, month and day all smaller
        {2015, 1, 1, 1, false},
    };
    cSetting s;
    launch(s);
    for (const Step& st : steps) {
        pinClock(st.year, st.month, st.day, st.hour);
        EXPECT_EQ(s.getToday_Monthly_Visible(), st.visible)
            << st.year << "-" << st.month << "-" << st.day << " " << st.hour << "h";
    }
    // The first-ever check stamps now with the flag false; later first checks set the flag.
    endFrame();
    ::unlink(settingPath().c_str());
    cSetting fresh;
    launch(fresh);
    pinClock(2014, 5, 5, 5);
    EXPECT_TRUE(fresh.getToday_Monthly_Visible());
    EXPECT_FALSE(fresh.getTodayHide_Monthly().flag);
    EXPECT_EQ(savedJson()["todayDontLookArray_MonthlyT_"].asString(), "201405050500");
    pinClock(2014, 5, 6, 5);
    EXPECT_TRUE(fresh.getToday_Monthly_Visible());
    EXPECT_TRUE(fresh.getTodayHide_Monthly().flag);
    // The popup's not-today check restamps today and keeps it hidden until tomorrow.
    fresh.saveTodayHideTime_Monthly(true);
    EXPECT_FALSE(fresh.getToday_Monthly_Visible());
    EXPECT_FALSE(fresh.getTodayHide_Monthly().flag);
    pinClock(2014, 6, 1, 0);
    EXPECT_TRUE(fresh.getToday_Monthly_Visible());

    // The stamp survives a restart: a launch the same day does not offer it again.
    endFrame();
    cSetting relaunched;
    launch(relaunched);
    EXPECT_FALSE(relaunched.getToday_Monthly_Visible());
}
