#pragma once
// A test suite that shares one local server: started once for the suite (a failed start fails
// every case with the server's reason), reset to its starting tables before each case. Cases
// reach it through s_server.
#include "tests/support/LocalServer.h"

#include <gtest/gtest.h>

namespace eng {
namespace test {

class LocalServerSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_server = new LocalServer();
        ASSERT_TRUE(s_server->start()) << s_server->lastError();
    }
    static void TearDownTestSuite() {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(s_server, nullptr);
        ASSERT_TRUE(s_server->reset());
    }

    static inline LocalServer* s_server = nullptr;
};

} // namespace test
} // namespace eng
