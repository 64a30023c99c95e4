/*
 * Calls a step function a few times per frame until it returns false. Both update and finish go
 * through run, which drops the step once it is used up.
 */
#include "Classes/GameUI/cPoolFill.h"

#include <vector>

cPoolFill* cPoolFill::start(eng::Node* owner, std::function<bool()> step, int perFrame) {
    if (!owner || !step) return nullptr;
    auto* fill = new cPoolFill();
    if (!fill->init()) {
        delete fill;
        return nullptr;
    }
    fill->autorelease();
    fill->m_step = std::move(step);
    // Zero or less becomes 1, since run takes a negative count as no limit.
    fill->m_perFrame = perFrame > 0 ? perFrame : 1;
    owner->addChild(fill);
    return fill;
}

void cPoolFill::finish(eng::Node* owner) {
    if (!owner) return;
    const std::vector<eng::Node*> children = owner->getChildren();   // a step may add children
    for (eng::Node* child : children)
        if (auto* fill = dynamic_cast<cPoolFill*>(child)) fill->run(-1);
}

void cPoolFill::onEnter() {
    eng::Node::onEnter();
    // A fill finished before entry schedules nothing.
    if (m_step) scheduleUpdate();
}

void cPoolFill::update(float) { run(m_perFrame); }

void cPoolFill::run(int items) {
    // A negative count runs to the end.
    for (int i = 0; m_step && (items < 0 || i < items); ++i)
        if (!m_step()) m_step = nullptr;
    if (!m_step) unscheduleUpdate();
}
