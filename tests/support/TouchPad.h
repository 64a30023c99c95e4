#pragma once
// A touch-taking layer for tests of touch dispatch and popups: it registers as a standard or
// targeted handler with the priority and swallowing it is given, counts the touches that reach
// it and the ticks of a schedule, and can report its destruction.
#include "engine/director/Director.h"
#include "engine/node/Layer.h"
#include "engine/touch/TouchDispatcher.h"

#include <string>

namespace eng {
namespace test {

class TouchPad : public eng::Layer {
public:
    static TouchPad* create(const std::string& name, bool standard, int priority, bool swallows) {
        auto* p = new TouchPad();
        p->init();
        p->setName(name);
        p->m_standard = standard;
        p->m_priority = priority;
        p->m_swallows = swallows;
        p->setTouchEnabled(true);
        p->autorelease();
        return p;
    }
    ~TouchPad() override {
        if (m_destroyed) *m_destroyed = true;
    }
    void registerWithTouchDispatcher() override {
        eng::TouchDispatcher* d = eng::Director::getInstance()->getTouchDispatcher();
        if (m_standard)
            d->addStandardDelegate(this, m_priority);
        else
            d->addTargetedDelegate(this, m_priority, m_swallows);
    }
    bool ccTouchBegan(eng::Touch*, eng::Event*) override {
        ++touches;
        return true;
    }
    void ccTouchesBegan(eng::TouchSet*, eng::Event*) override { ++touches; }
    void tick(float) { ++ticks; }
    int touches = 0;
    int ticks = 0;
    bool m_standard = false;
    int m_priority = 0;
    bool m_swallows = false;
    bool* m_destroyed = nullptr;
};

} // namespace test
} // namespace eng
