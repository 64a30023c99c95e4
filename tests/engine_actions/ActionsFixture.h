#pragma once
// A node that implements every target interface the actions know, and a fixture that steps
// its own ActionManager frame by frame at 1/60 s, counting frames so tests can say "at frame n".
#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/node/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace actions_test {

constexpr float kFrame = 1.0f / 60;

class Probe : public eng::Node, public eng::PercentageTarget, public eng::FrameTarget, public eng::FlipTarget {
public:
    static Probe* create() {
        Probe* p = new Probe();
        p->autorelease();
        return p;
    }
    void setPercentage(float p) override { percentage = p; }
    float getPercentage() const override { return percentage; }
    void setDisplayFrameName(const std::string& name) override {
        frame = name;
        frameLog.push_back(name);
    }
    std::string getDisplayFrameName() const override { return frame; }
    void setFlipX(bool f) override { flipX = f; }
    void setFlipY(bool f) override { flipY = f; }

    float percentage = 0;
    std::string frame;
    std::vector<std::string> frameLog;
    bool flipX = false, flipY = false;
};

class ActionsTest : public ::testing::Test {
protected:
    void TearDown() override {
        manager.removeAllActions();
        eng::AutoreleasePool::getInstance()->clear();
    }
    // Alive until the end of the test (the pool is drained in TearDown).
    Probe* probe() { return Probe::create(); }
    void run(eng::Action* action, eng::Node* target) { manager.addAction(action, target, false); }
    void step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            manager.update(dt);
        }
    }
    // A callback that records "<name>@<frame>".
    eng::CallFunc* mark(const std::string& name) {
        return eng::CallFunc::create([this, name] { events.push_back(name + "@" + std::to_string(frame)); });
    }

    eng::ActionManager manager;
    int frame = 0;
    std::vector<std::string> events;
};

} // namespace actions_test
