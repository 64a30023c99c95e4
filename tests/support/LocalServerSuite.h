#pragma once
// A test suite that shares one local server: started once for the suite (a failed start fails
// every case with the server's reason), reset to its starting tables before each case. Cases
// reach it through s_server.
#include "tests/support/LocalServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

    // The requests the server answered for these commands, in order, as "command result".
    static std::vector<std::string> commandResults(const std::vector<std::string>& of) {
        std::vector<std::string> out;
        for (const Json::Value& e : s_server->requestLog()) {
            const std::string cmd = e["cmd"].isString() ? e["cmd"].asString() : "";
            for (const std::string& c : of)
                if (cmd == c) out.push_back(cmd + " " + std::to_string(e["result"].isInt() ? e["result"].asInt() : -1));
        }
        return out;
    }

    // The log entries of the requests the server answered for the command, in order.
    static std::vector<Json::Value> requests(const std::string& cmd) {
        std::vector<Json::Value> out;
        for (const Json::Value& e : s_server->requestLog())
            if (e["cmd"] == cmd) out.push_back(e);
        return out;
    }

    static inline LocalServer* s_server = nullptr;
};

} // namespace test
} // namespace eng
