// The pet guide and the pick-up popup: the guide's count rising on entry and saved, touches off
// while it leaves; the period text in the date forms a table may write, with clamped months and
// weekdays, short name lists, a text whose conversions do not match, no date without event data;
// and the popup's own exit.
#include "PetPopupFixture.h"

#include "Classes/core/VUMPTime.h"
#include "Classes/pet/cPetRareEventLayer.h"
#include "Classes/pet/cPetTutorialLayer.h"

#include "engine/label/LabelTTF.h"

#include <climits>

using namespace petpopuptest;

namespace {

class PetEventTest : public PetPopupTest {
protected:
    // UI texts 517 to 519 as given; the others as the fixture has them.
    void texts(const std::string& weekdays, const std::string& months, const std::string& period) {
        writeStrings({{66, "Not enough coins."}, {517, weekdays}, {518, months}, {519, period}}, 520);
    }
    static VUMPTime date(int month, int day, int hour, int minute) {
        VUMPTime t;
        t.set(2026, month, day, hour, minute);
        return t;
    }
};

TEST_F(PetEventTest, ThePeriodTextClampsAndChecksItsNamesAndFormat) {
    const std::string kWeek = "Sun,Mon,Tue,Wed,Thu,Fri,Sat";
    const std::string kMonths = "Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec";
    const struct {
        const char* name;
        std::string weekdays, months, period;
        int month, weekday;
        std::string expected;
    } kCases[] = {
        {"month name then day", kWeek, kMonths, "%s %d (%s) %02d:%02d", 3, 2, "Mar 14 (Mon) 09:05"},
        {"day then month name", kWeek, kMonths, "%d %s (%s) %02d:%02d", 3, 2, "14 Mar (Mon) 09:05"},
        {"month number then day", kWeek, kMonths, "%d/%d (%s) %02d:%02d", 3, 2, "3/14 (Mon) 09:05"},
        {"month 0 shows as 1", kWeek, kMonths, "%s %d (%s) %02d:%02d", 0, 1, "Jan 14 (Sun) 09:05"},
        {"weekday 0 takes the first name", kWeek, kMonths, "%s %d (%s) %02d:%02d", 5, 0, "May 14 (Sun) 09:05"},
        {"weekday 9 takes the seventh", kWeek, kMonths, "%s %d (%s) %02d:%02d", 5, 9, "May 14 (Sat) 09:05"},
        {"the lowest weekday takes the first", kWeek, kMonths, "%s %d (%s) %02d:%02d", 5, INT_MIN, "May 14 (Sun) 09:05"},
        {"short weekday list: the number", "Sun,Mon", kMonths, "%s %d (%s) %02d:%02d", 5, 7, "May 14 (7) 09:05"},
        {"short month list: the number", kWeek, "Jan", "%s %d (%s) %02d:%02d", 12, 1, "12 14 (Sun) 09:05"},
        {"a format that would read past its arguments", kWeek, kMonths, "%d %d %s %d %d %s", 3, 2,
         "%d %d %s %d %d %s Mar 14 Mon 9 5"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        texts(c.weekdays, c.months, c.period);
        EXPECT_EQ(cPetRareEventLayer::periodText(date(c.month, 14, 9, 5), c.weekday), c.expected);
    }
}

TEST_F(PetEventTest, ThePopupShowsThePeriodAndLeavesThroughItsExit) {
    texts("Sun,Mon,Tue,Wed,Thu,Fri,Sat", "Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec", "%s %d (%s) %02d:%02d");
    const long now = static_cast<long>(eng::Clock::now());
    g_petdata.setRareEvent(detail(("{\"now\": " + std::to_string(now) + ", \"premiumPetPickUpTime\": {\"enddate\": " +
                                   std::to_string(now + 3600) +
                                   ", \"endtime\": {\"year\": 2026, \"month\": 11, \"day\": 31, \"hour\": 23, "
                                   "\"minute\": 59, \"weekday\": 5}}}")
                                      .c_str()));
    cPetRareEventLayer* popup = cPetRareEventLayer::show(m_main);
    ASSERT_NE(popup, nullptr);
    m_main->addChild(popup);
    eng::test::stepSeconds(0.3f);
    ASSERT_NE(popup->getPeriodLabel(), nullptr);
    EXPECT_EQ(popup->getPeriodLabel()->getString(), "Dec 31 (Thu) 23:59");
    popup->onClose(nullptr, 0);
    EXPECT_EQ(countOnMain<cPetRareEventLayer>(), 1);
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(countOnMain<cPetRareEventLayer>(), 0);
    g_petdata.setRareEvent(Json::Value(Json::objectValue));
}

// No event data leaves no end day: the popup says the pick-up is not running rather than
// showing a date made of zeros.
TEST_F(PetEventTest, WithoutEventDataThePeriodSaysThePickUpIsNotRunning) {
    texts("Sun,Mon,Tue,Wed,Thu,Fri,Sat", "Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec", "%s %d (%s) %02d:%02d");
    EXPECT_EQ(cPetRareEventLayer::periodText(VUMPTime(), 1), "No pick-up now");
    for (const char* reply : {"{}", R"({"premiumPetPickUpTime": {"enddate": 5}})"}) {
        SCOPED_TRACE(reply);
        g_petdata.setRareEvent(detail(reply));
        cPetRareEventLayer* popup = cPetRareEventLayer::show(m_main);
        ASSERT_NE(popup, nullptr);
        m_main->addChild(popup);
        eng::test::stepSeconds(0.3f);
        ASSERT_NE(popup->getPeriodLabel(), nullptr);
        EXPECT_EQ(popup->getPeriodLabel()->getString(), "No pick-up now");
        popup->removeFromParent();
    }
    g_petdata.setRareEvent(Json::Value(Json::objectValue));
}

TEST_F(PetEventTest, TheGuideCountsItsShowingsAndLocksTouchesWhileLeaving) {
    g_petdata.SetTutorialPopupShowCount(1);
    cPetTutorialLayer* guide = cPetTutorialLayer::load(m_main);
    ASSERT_NE(guide, nullptr);
    m_main->addChild(guide);
    EXPECT_EQ(g_petdata.GetTutorialPopupShowCount(), 2);
    EXPECT_FALSE(g_petdata.IsShowTutorialPopup());
    EXPECT_TRUE(g_Setting.isSavePending());   // the count goes to the settings file
    eng::test::stepSeconds(0.3f);
    guide->onOk(nullptr, 0);
    EXPECT_FALSE(popuptest::dispatcher()->isDispatchEvents());
    guide->onOk(nullptr, 0);   // a second press while leaving changes nothing
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(countOnMain<cPetTutorialLayer>(), 0);
    EXPECT_TRUE(popuptest::dispatcher()->isDispatchEvents());
    g_petdata.SetTutorialPopupShowCount(0);
}

} // namespace
