#pragma once
// The start-up run in the test process, without a JVM: a scratch storage root handed over as
// onInit does, the packaged resource folders of the build, and after each case the
// application object destroyed and the engine put back so the next case launches afresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace startup_test {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The storage root, with a trailing "/".
    const std::string& root() const { return m_root; }
    bool exists(const std::string& name) const;
    // The renderer's first initialisation (the launch), then one frame.
    void launch(int width, int height);
    // Destroys the application object (its teardown) and puts the engine back.
    void unlaunch();

private:
    std::string m_root;
};

} // namespace startup_test
