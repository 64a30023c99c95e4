#pragma once
// The fixture of the widget tests: a clean engine with a running scene, a scratch resource
// folder as the only search path, empty frame and texture caches, and a touch recorder.
#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace widgets_test {

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file under the scratch resource folder (parents created).
    void writeResource(const std::string& relative, const std::string& content) const;
    // A minimal PNG header of the size (enough for the texture cache to take it).
    static std::string pngBytes(int width, int height);
    // The one sheet most tests use: "lb_tps/lb_main_01.plist" with a few frames.
    void writeMainSheet() const;
    eng::Scene* scene() const { return m_scene; }
    // Touch helpers in design points.
    static void touchDown(const eng::Point& p, int id = 0);
    static void touchMove(const eng::Point& p, int id = 0);
    static void touchUp(const eng::Point& p, int id = 0);
    static void tap(const eng::Point& p) { touchDown(p); touchUp(p); }

    std::string m_root;
    eng::Scene* m_scene = nullptr;
};

// A full-window targeted handler that records what reaches it and claims every touch.
class RecordingLayer : public eng::Layer {
public:
    static RecordingLayer* create(int priority, bool swallows);
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;
    int began = 0;
    int ended = 0;

private:
    int m_priority = 0;
    bool m_swallows = false;
};

// Receives selector calls from menus and controls.
class Receiver : public eng::Ref {
public:
    Receiver() = default;
    void onMenu(eng::Ref* sender) { menuSenders.push_back(sender); }
    void onControl(eng::Ref* sender, unsigned int event) {
        controlSenders.push_back(sender);
        controlEvents.push_back(event);
    }
    void onOther(eng::Ref* sender, unsigned int event) { (void)sender; otherEvents.push_back(event); }
    std::vector<eng::Ref*> menuSenders;
    std::vector<eng::Ref*> controlSenders;
    std::vector<unsigned int> controlEvents;
    std::vector<unsigned int> otherEvents;
};

} // namespace widgets_test
