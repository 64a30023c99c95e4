// The screen tour in the real host in its own JVM against the local server: the walk to a clear
// lobby, then host/sessions/tour.script.json, which opens the lobby's screens and popups with the
// taps a player uses (the host's open step for those no button opens), unfolds the game grid by
// its more button and turns every game's how-to pages. The library must name nothing that the
// resources lack: no missing file (sound files, which do not ship, aside), sprite frame, timeline
// or loader.
#include "tests/support/HostRun.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LocalServerSuite.h"
#include "tests/support/MissingLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TourE2E : public eng::test::LocalServerSuite {};

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "  " + l + "\n";
    return out;
}

} // namespace

TEST_F(TourE2E, EveryScreenOfTheTourFindsWhatItAsksFor) {
    const std::string tour = eng::test::sessionFile("tour.script.json");
    ASSERT_FALSE(tour.empty());
    const eng::test::HostRun r = eng::test::HostSession()
                                     .scenario(eng::test::sessionFile("demo.scenario.json"))
                                     .script(eng::test::lobbyWalkThen(tour))
                                     .seed(79)
                                     .seconds(400)
                                     .server(*s_server)
                                     .run();
    ASSERT_EQ(r.status, 0) << r.scriptError() << r.output;
    const std::vector<std::string> missing = eng::test::missingLines(r.output);
    EXPECT_TRUE(missing.empty()) << missing.size() << " line(s) of what the resources lack:\n" << joined(missing);

    // The tour reached what it set out to open: the grid's more button by a touch in view, the
    // popups of the lobby's buttons and of the open steps, and every game's pages.
    bool more = false;
    for (const Json::Value& aim : r.events("aim"))
        if (aim["name"] == "moreButton") more = true;
    EXPECT_TRUE(more);
    const std::vector<std::string> popups = r.popups();
    EXPECT_GE(popups.size(), 15u) << joined(popups);
    EXPECT_EQ(r.events("dump").size(), 1u);
}
