#include "Classes/careSystem/CAREDockbar.h"

#include "Classes/careSystem/CARELayer.h"
#include "Classes/careSystem/CAREUILayer.h"

#include <algorithm>

CAREDockbar* CAREDockbar::create() {
    auto* bar = new CAREDockbar();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

CAREDockbar* CAREDockbar::get(eng::Ref*) {
    CAREDockbar* bar = create();
    if (bar) bar->setVisible(false);
    return bar;
}

void CAREDockbar::setAppear(int group) {
    m_group = group;
    m_open = true;
    if (m_mainLayer) m_mainLayer->activeAction(group, 0);
}

void CAREDockbar::setDisappear() {
    setVisible(false);
    m_exclusions.clear();
    if (m_uiLayer) m_uiLayer->hideDockbar();
    m_open = false;
}

void CAREDockbar::addExclude(eng::Node* node) {
    if (node && !isExclude(node)) m_exclusions.push_back(node);
}

bool CAREDockbar::isExclude(eng::Node* node) const {
    return std::find(m_exclusions.begin(), m_exclusions.end(), node) != m_exclusions.end();
}
