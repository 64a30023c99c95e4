#pragma once
// The pet walks' fixture: the real host in its own JVM against the local server, walked into a
// clear lobby and then through the test's own steps; the account the server keeps afterwards
// and the popups the host logged are what the tests look at.
#include "tests/support/HostRun.h"
#include "tests/support/LobbyWalk.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"

#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace petE2E {

class PetWalkE2E : public eng::test::LocalServerSuite {
protected:
    // The lobby walk, then the steps (a comma-separated list of host steps).
    eng::test::HostRun run(const std::string& steps, double seconds) {
        const std::string walk = eng::test::lobbyWalkThen("[" + steps + "]");
        EXPECT_FALSE(walk.empty());
        return eng::test::HostSession()
            .scenario(eng::test::sessionFile("demo.scenario.json"))
            .script(walk)
            .seconds(seconds)
            .server(*s_server)
            .run();
    }
    // The owned pet of that serial as the server keeps it, or null.
    Json::Value pet(uint32_t serial) const {
        const Json::Value account = s_server->account("u-local");
        for (const Json::Value& p : account["pets"])
            if (p["serial"].asUInt() == serial) return p;
        return Json::Value();
    }
    std::vector<uint32_t> serials() const {
        std::vector<uint32_t> out;
        const Json::Value account = s_server->account("u-local");
        for (const Json::Value& p : account["pets"]) out.push_back(p["serial"].asUInt());
        return out;
    }
    // How often a popup of the class showed in the run.
    static int popups(const eng::test::HostRun& r, const char* cls) {
        int n = 0;
        for (const Json::Value& e : r.log) n += e["ev"] == "popup" && e["class"] == cls;
        return n;
    }
};

} // namespace petE2E
