#pragma once
// Set-up shared by the facade tests: the protocol tests' clean engine (held HTTP worker, fixed
// packet key, packaged scene files) plus a string table whose texts the facades read are known,
// a pinned device clock, and the facades themselves back at their start state.
#include "Classes/core/cKakao.h"
#include "Classes/core/cPurchase.h"
#include "Classes/core/cResumeDelegate.h"
#include "Classes/data/cAccount.h"
#include "Classes/popup/cChallenge.h"
#include "Classes/popup/cRequestingLayer.h"

#include "engine/platform/Clock.h"
#include "engine/platform/MessageBox.h"
#include "tests/protocol/ProtocolFixture.h"

#include <map>

namespace facadetest {

// Texts of the test string table that the facades use.
inline const std::map<int, std::string>& knownTexts() {
    static const std::map<int, std::string> t = {
        {0, "Platform error: %s"},   {83, "Your session has expired."}, {196, prototest::networkErrorText()},
        {376, "Could not resume."},  {384, "Message"},                   {385, "Network problem."},
        {386, "Not logged in."},     {387, "Server busy."},              {388, "Blocked."},
        {389, "Try later."},         {505, "%d days"},                   {506, "%d hours"},
        {507, "%d minutes"},         {508, "%d seconds"},                {602, "You logged in on another device."},
    };
    return t;
}

class FacadesTest : public prototest::ProtocolTest {
protected:
    static const time_t kNow = 1700000000;

    void SetUp() override {
        prototest::ProtocolTest::SetUp();
        std::string table;
        for (int i = 0; i <= 620; ++i) {
            auto it = knownTexts().find(i);
            table += "\"" + (it == knownTexts().end() ? "text " + std::to_string(i) : it->second) + "\"\r\n";
        }
        m_packaged.write("string_en/string.csv", table);
        VUMPString::ResetForTest();
        eng::Clock::setFixed(kNow);
        eng::clearMessageBoxHistory();
        g_Kakao.resetForTest();
        g_Purchase.resetForTest();
        g_Challenge.reset();
        cResumeDelegate::links() = cResumeDelegate::Links();
        g_Account.setLogin(false);
    }
    void TearDown() override {
        g_Kakao.resetForTest();
        g_Purchase.resetForTest();
        cResumeDelegate::links() = cResumeDelegate::Links();
        g_Account.setLogin(false);
        eng::Clock::reset();
        prototest::ProtocolTest::TearDown();
    }
    static std::string text(int n) { return knownTexts().at(n); }
};

} // namespace facadetest
