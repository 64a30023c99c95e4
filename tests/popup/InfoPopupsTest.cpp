// The settings' information popups (balances, mobile data over seven days) and the lobby-entry
// tip and notice popups.
#include "tests/popup/PopupFixture.h"

#include "Classes/popup/cCreditsLayer.h"
#include "Classes/popup/cDataUsageLayer.h"
#include "Classes/popup/cEnterTipLayer.h"
#include "Classes/popup/cNoticePopupLayer.h"

#include "engine/label/LabelTTF.h"
#include "engine/sprites/Sprite.h"

#include <json/json.h>

#include <sstream>

#include "engine/base/StorageWorker.h"

using namespace popuptest;

namespace {

// Opens the information, tip and notice popups on the fixture's main layer and reads their labels,
// bars and buttons, then closes them and checks what they give back. Most tests follow one path:
// show() builds the popup, the test adds it to the main layer, waits, taps a button by name and
// waits again until it has left. Data usage and tips come from the shared g_Setting, so usage is
// cleared before a fresh case. The saved file is read back through the storage worker.
class InfoPopupsTest : public PopupTest {
protected:
    // The settings file as the end of the current frame leaves it.
    Json::Value savedSettings() const {
        // The order counts: pending settings are handed over first, then the flush waits for the
        // worker to write them. Reading the file earlier could find the previous content.
        cSetting::SavePending();
        eng::StorageWorker::get().flush();
        Json::Value v;
        Json::CharReaderBuilder b;
        std::string errs;
        std::istringstream in(m_dir.read("store/setting.json"));
        Json::parseFromStream(b, in, &v, &errs);
        return v;
    }
    std::string labelText(eng::Node* popup, int tag) const {
        eng::LabelTTF* label = dynamic_cast<eng::LabelTTF*>(popup->findDescendantByTag(tag));
        // The marker text keeps a missing label, or a node of another type, apart from a label
        // that shows "0".
        return label ? label->getString() : "<none>";
    }
    static constexpr unsigned kMB = 1048576;
};

} // namespace

TEST_F(InfoPopupsTest, CreditsShowTheSixCountsByTagWithZeroForWhatIsMissing) {
    Json::Value detail;
    detail["paid-cash"] = 120;
    detail["free-cash"] = 30;
    detail["paid-coin"] = "12";         // not a number
    // 1e12 does not fit a 32-bit count, so it shows as 0, just like the text "12" above and the
    // keys that are absent.
    detail["free-life"] = 1e12;         // out of range
    cCreditsLayer* popup = cCreditsLayer::show(m_main, detail);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), nullptr);   // the caller adds it
    m_main->addChild(popup);
    const char* expected[] = {"120", "30", "0", "0", "0", "0"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(labelText(popup, 2001 + i), expected[i]) << 2001 + i;
    EXPECT_EQ(played("E_POPUP"), 0);
    EXPECT_FALSE(registration(m_main).present);
    // The popup leaves its parent when it closes, which could free it. The extra reference keeps
    // it alive for the check on getParent() and is given back at the end.
    popup->retain();
    eng::test::stepSeconds(0.3f);
    ASSERT_TRUE(tap(popup, "mOk"));
    EXPECT_TRUE(dispatcher()->isDispatchEvents());   // the credits leave touch dispatch alone
    EXPECT_EQ(played("E_BUTTON_01"), 1);
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(popup->getParent(), nullptr);   // "Exit" ended
    EXPECT_TRUE(registration(m_main).present);
    popup->release();
}

TEST_F(InfoPopupsTest, DataUsageDaysAcrossMonthAndYearEnds) {
    // The rows cover a month of 31 days, one of 30, February with 28 and with 29 days, and a
    // year's end. With 2012-03-03 the week starts on 26 February, a day later than in 2014. The
    // key is the oldest day as year, month and day.
    const struct {
        int y, m, d;
        std::vector<std::string> days;
        const char* firstKey;
    } rows[] = {
        {2014, 4, 3, {"28", "29", "30", "31", "1", "2", "3"}, "20140328"},
        {2014, 5, 3, {"27", "28", "29", "30", "1", "2", "3"}, "20140427"},
        {2014, 3, 3, {"25", "26", "27", "28", "1", "2", "3"}, "20140225"},
        {2012, 3, 3, {"26", "27", "28", "29", "1", "2", "3"}, "20120226"},
        {2014, 1, 2, {"27", "28", "29", "30", "31", "1", "2"}, "20131227"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.y) + "-" + std::to_string(row.m) + "-" + std::to_string(row.d));
        pinClock(row.y, row.m, row.d);
        g_Setting.getDataUsageList().clear();
        // Usage is stored for the first day alone, so its value shows "3.000" while day 1, which
        // has no record, keeps its value hidden.
        g_Setting.getDataUsageList()[row.firstKey].bytes = 3 * kMB;   // the oldest day shown
        cDataUsageLayer* popup = cDataUsageLayer::show(m_main);
        ASSERT_NE(popup, nullptr);
        m_main->addChild(popup);
        for (int n = 0; n < 7; ++n) {
            ASSERT_NE(popup->getDay(n).day, nullptr);
            EXPECT_EQ(popup->getDay(n).day->getString(), row.days[n]) << "day " << n + 1;
        }
        EXPECT_TRUE(popup->getDay(0).value->isVisible());
        EXPECT_EQ(popup->getDay(0).value->getString(), "3.000");
        EXPECT_FALSE(popup->getDay(1).value->isVisible());
        EXPECT_EQ(popup->getTotalLabel()->getString(), "3.000MB");
        cPopupLayer::close(popup);
    }
}

TEST_F(InfoPopupsTest, DataUsageBarsValuesAndTotal) {
    pinClock(2014, 3, 15);
    std::map<std::string, cSetting::s3GDataUsage>& usage = g_Setting.getDataUsageList();
    usage["20140315"].bytes = 20 * kMB;       // today
    usage["20140314"].bytes = 5 * kMB + kMB / 2;
    usage["20140313"].bytes = 150 * kMB;
    usage["20140312"].bytes = 0;
    // 2048 MB is 2147483648 bytes, one more than a signed 32-bit number holds, so the count has to
    // stay unsigned on its way to the label.
    usage["20140311"].bytes = 2048u * kMB;
    usage["20140310"].bytes = kMB / 4;
    usage["20140301"].bytes = 999 * kMB;      // outside the week
    cDataUsageLayer* popup = cDataUsageLayer::show(m_main);
    ASSERT_NE(popup, nullptr);
    m_main->addChild(popup);
    // The bar's scale is the usage in MB, capped at 9: 5.5 gives 5.5, while 20 and 150 both give
    // 9. A record of 0 bytes hides the bar at scale 0 but shows "0.000", whereas a day without a
    // record hides both and leaves the scale at 1. Values are cut to four digits, as in "20.00"
    // and "150.0".
    const struct {
        int day;   // 0 oldest .. 6 today
        bool barShown;
        float scale;
        bool valueShown;
        const char* value;
    } rows[] = {
        {6, true, 9.0f, true, "20.00"}, {5, true, 5.5f, true, "5.500"}, {4, true, 9.0f, true, "150.0"},
        {3, false, 0.0f, true, "0.000"}, {2, true, 9.0f, true, "2048"}, {1, true, 0.25f, true, "0.250"},
        {0, false, 1.0f, false, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.day);
        const cDataUsageLayer::sDayUI& d = popup->getDay(row.day);
        ASSERT_TRUE(d.bar && d.value);
        EXPECT_EQ(d.bar->isVisible(), row.barShown);
        EXPECT_FLOAT_EQ(d.bar->getScaleY(), row.scale);
        EXPECT_EQ(d.value->isVisible(), row.valueShown);
        if (row.value) {
            EXPECT_EQ(d.value->getString(), row.value);
        }
    }
    // The sum is 20 + 5.5 + 150 + 0 + 2048 + 0.25; the 999 MB of 1 March lie outside the seven
    // days and are not counted.
    EXPECT_EQ(popup->getTotalLabel()->getString(), "2224MB");   // 2223.75 MB
    EXPECT_EQ(cDataUsageLayer::formatTotal(150.0f), "150.0MB");
    EXPECT_EQ(cDataUsageLayer::formatTotal(12.5f), "12.50MB");

    g_Setting.getDataUsageList().clear();
    cDataUsageLayer* empty = cDataUsageLayer::show(m_main);
    m_main->addChild(empty);
    for (int n = 0; n < 7; ++n) {
        EXPECT_FALSE(empty->getDay(n).bar->isVisible());
        EXPECT_FALSE(empty->getDay(n).value->isVisible());
        EXPECT_TRUE(empty->getDay(n).day->isVisible());
    }
    EXPECT_EQ(empty->getTotalLabel()->getString(), "0.000MB");
    empty->retain();
    eng::test::stepSeconds(0.3f);
    ASSERT_TRUE(tap(empty, "mOk"));
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(empty->getParent(), nullptr);
    empty->release();
}

// Four logins on a new device show tips 01 to 04, whichever button is pressed, and then none;
// the settings file counts along.
TEST_F(InfoPopupsTest, TipsShowOncePerLoginAndAdvanceTheSavedIndex) {
    for (int login = 1; login <= 5; ++login) {
        SCOPED_TRACE(login);
        if (!g_Setting.isTip()) {
            EXPECT_EQ(login, 5);
            break;
        }
        // The index passed in counts from 0, so login 1 passes 0 and gets tipPicture1. By the
        // checks below the saved index has already moved on, before a button is pressed, so
        // closing the tip need not count it.
        cEnterTipLayer* tip = cEnterTipLayer::show(m_main, g_Setting.getTipIndex());
        ASSERT_NE(tip, nullptr);
        EXPECT_NE(tip->findByPath("tipPicture" + std::to_string(login)), nullptr);
        tip->retain();
        m_main->addChild(tip);
        ASSERT_NE(tip->getAgree(), nullptr);
        EXPECT_FALSE(tip->getAgree()->isVisible());
        EXPECT_EQ(g_Setting.getTipIndex(), login);
        EXPECT_EQ(savedSettings()["tipIndex"].asInt(), login);
        eng::test::stepSeconds(0.3f);
        // Odd logins leave by mNonToday, which also shows the agree mark, and even ones by mOk, so
        // both ways out are seen to lead on to the next tip.
        if (login % 2) {
            ASSERT_TRUE(tap(tip, "mNonToday"));
            EXPECT_TRUE(tip->getAgree()->isVisible());
        } else {
            ASSERT_TRUE(tap(tip, "mOk"));
        }
        eng::test::stepSeconds(0.3f);
        EXPECT_EQ(tip->getParent(), nullptr);
        tip->release();
    }
    EXPECT_FALSE(g_Setting.isTip());
    EXPECT_EQ(cEnterTipLayer::show(m_main, 4), nullptr);   // there is no fifth tip
}

TEST_F(InfoPopupsTest, NoticeShowsItsTextAndKeepsInputOffWhileItLeaves) {
    cNoticePopupLayer* notice = cNoticePopupLayer::show(m_main, "Maintenance at 3 am");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getText(), "Maintenance at 3 am");
    notice->retain();
    m_main->addChild(notice);
    EXPECT_EQ(played("E_POPUP"), 1);
    eng::test::stepSeconds(0.3f);
    ASSERT_TRUE(tap(notice, "mOk"));
    // Unlike the credits popup, the notice turns touch dispatch off for the whole screen while it
    // leaves. It must come on again once the popup is gone, or the main layer would stay deaf to
    // touches.
    EXPECT_FALSE(dispatcher()->isDispatchEvents());
    eng::test::stepSeconds(0.3f);
    EXPECT_EQ(notice->getParent(), nullptr);
    EXPECT_TRUE(dispatcher()->isDispatchEvents());
    EXPECT_TRUE(registration(m_main).present);
    notice->release();
}
