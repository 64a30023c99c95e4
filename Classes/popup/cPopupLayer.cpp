#include "Classes/popup/cPopupLayer.h"

#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <set>

namespace {
std::set<const eng::Node*>& excluded() {
    static std::set<const eng::Node*> s;
    return s;
}
} // namespace

cPopupLayer::cPopupLayer() = default;

cPopupLayer::~cPopupLayer() {
    // Destroyed while attached only together with the parent: nothing is registered or
    // resumed again, the held nodes are only let go.
    for (const Captured& c : m_captured) letGo(c.held);
    for (const Held& h : m_pausedSchedules) letGo(h);
    for (const Held& h : m_pausedActions) letGo(h);
}

cPopupLayer::Held cPopupLayer::hold(eng::Node* node) {
    const bool retain = node != m_attachedTo;
    if (retain) node->retain();
    return {node, retain};
}

void cPopupLayer::letGo(const Held& held) {
    if (held.retained) held.node->release();
}

void cPopupLayer::addExcludeScheduler(eng::Node* node) {
    if (node) excluded().insert(node);
}

void cPopupLayer::removeExcludeScheduler(eng::Node* node) { excluded().erase(node); }

bool cPopupLayer::isExcludeScheduler(const eng::Node* node) { return excluded().count(node) != 0; }

void cPopupLayer::closePopup() {
    retain();
    removeFromParentAndCleanup(true);
    release();
}

void cPopupLayer::setParent(eng::Node* parent) {
    // The node tree sets the parent field before this hook runs, so the popup keeps its own
    // record of whether it has taken over a parent.
    eng::Layer::setParent(parent);
    if (parent && !m_attachedTo) {
        m_attachedTo = parent;
        if (m_parentPause) pauseRecursive(parent);
        capture(parent);
        eng::TouchDispatcher* dispatcher = eng::Director::getInstance()->getTouchDispatcher();
        for (const Captured& c : m_captured)
            dispatcher->removeDelegate(dynamic_cast<eng::TouchDelegate*>(c.held.node));
    } else if (!parent && m_attachedTo) {
        giveBack();
        m_attachedTo = nullptr;
    }
}

void cPopupLayer::capture(eng::Node* node) {
    if (node == this) return;
    if (eng::ScrollView* scroll = dynamic_cast<eng::ScrollView*>(node)) scroll->stopScroll();
    if (eng::TouchDelegate* delegate = dynamic_cast<eng::TouchDelegate*>(node)) {
        eng::TouchHandler* handler = eng::Director::getInstance()->getTouchDispatcher()->findHandler(delegate);
        if (handler && !handler->removed)
            m_captured.push_back(
                {hold(node), handler->kind == eng::TouchHandler::kStandard, handler->priority, handler->swallows});
    }
    const std::vector<eng::Node*> children = node->getChildren();
    for (eng::Node* child : children) capture(child);
}

void cPopupLayer::pauseRecursive(eng::Node* node) {
    if (node == this) return;
    eng::Director* director = eng::Director::getInstance();
    if (!isExcludeScheduler(node)) {
        if (director->getScheduler()->pauseTarget(node)) m_pausedSchedules.push_back(hold(node));
        if (director->getActionManager()->pauseTarget(node)) m_pausedActions.push_back(hold(node));
    }
    const std::vector<eng::Node*> children = node->getChildren();
    for (eng::Node* child : children) pauseRecursive(child);
}

// Handlers go back only to nodes still on the screen; one that left meanwhile registers itself
// again when it re-enters.
void cPopupLayer::giveBack() {
    eng::Director* director = eng::Director::getInstance();
    eng::TouchDispatcher* dispatcher = director->getTouchDispatcher();
    std::vector<Captured> captured;
    captured.swap(m_captured);
    for (const Captured& c : captured) {
        if (c.held.node->isRunning()) {
            eng::TouchDelegate* delegate = dynamic_cast<eng::TouchDelegate*>(c.held.node);
            if (delegate && !dispatcher->findHandler(delegate)) {
                if (c.standard)
                    dispatcher->addStandardDelegate(delegate, c.priority);
                else
                    dispatcher->addTargetedDelegate(delegate, c.priority, c.swallows);
            }
        }
        letGo(c.held);
    }
    std::vector<Held> schedules;
    schedules.swap(m_pausedSchedules);
    for (const Held& h : schedules) {
        director->getScheduler()->resumeTarget(h.node);
        letGo(h);
    }
    std::vector<Held> actions;
    actions.swap(m_pausedActions);
    for (const Held& h : actions) {
        director->getActionManager()->resumeTarget(h.node);
        letGo(h);
    }
}
