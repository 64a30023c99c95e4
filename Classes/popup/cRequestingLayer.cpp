#include "Classes/popup/cRequestingLayer.h"

#include "Classes/data/cConfig.h"

#include "engine/actions/Action.h"
#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/director/Director.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/ScrollView.h"

#include <string>

cRequestingLayer* cRequestingLayer::create() {
    cRequestingLayer* layer = new cRequestingLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

cRequestingLayer* cRequestingLayer::create(eng::Node* parent, bool notify, bool parentPause) {
    std::string file = g_Config.isResourceDownloadCompleted()
                           ? std::string("result_ccb/loading_short.ccbi")
                           : g_Config.getLocalizeTitle() + "title_ccb/loading_short.ccbi";
    eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    library->registerNodeLoader("cRequestingLayer", eng::CustomLayerLoader<cRequestingLayer>::loader());
    eng::CCBReader* reader = new eng::CCBReader(library);
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = reader->readNodeGraphFromFile(file.c_str(), parent, &manager);
    reader->release();

    cRequestingLayer* layer = dynamic_cast<cRequestingLayer*>(root);
    if (!layer) {
        eng::log("cRequestingLayer: %s does not give the overlay; showing a bare one", file.c_str());
        layer = create();
        manager = nullptr;
        if (!layer) return nullptr;
    }
    if (manager) {
        manager->setDelegate(layer);
        manager->retain();
        layer->m_animationManager = manager;
    }
    layer->setNotify(notify);
    layer->setParentPause(parentPause);
    return layer;
}

cRequestingLayer* cRequestingLayer::show(eng::Node* parent, bool notify, bool parentPause) {
    if (!parent) return nullptr;
    cRequestingLayer* layer = create(parent, notify, parentPause);
    if (layer) parent->addChild(layer, 0, layer->getTag());
    return layer;
}

cRequestingLayer::cRequestingLayer() { setTag(kTag); }

cRequestingLayer::~cRequestingLayer() {
    stopObserving();
    releaseAnimationManager();
    // Destroyed while attached only together with the parent: nothing is registered again.
    for (const Captured& c : m_captured) letGo(c.held);
    for (const Held& h : m_pausedSchedules) letGo(h);
    for (const Held& h : m_pausedActions) letGo(h);
}

cRequestingLayer::Held cRequestingLayer::hold(eng::Node* node) {
    bool retain = node != m_attachedTo;
    if (retain) node->retain();
    return {node, retain};
}

void cRequestingLayer::letGo(const Held& held) {
    if (held.retained) held.node->release();
}

void cRequestingLayer::setParent(eng::Node* parent) {
    // Attachment is tracked here: the engine may have stored the parent before this hook runs.
    eng::Layer::setParent(parent);
    if (parent && !m_attachedTo) {
        m_attachedTo = parent;
        if (m_parentPause) pauseRecursive(parent);
        capture(parent);
        eng::TouchDispatcher* dispatcher = eng::Director::getInstance()->getTouchDispatcher();
        for (const Captured& c : m_captured) dispatcher->removeDelegate(dynamic_cast<eng::TouchDelegate*>(c.held.node));
    } else if (!parent && m_attachedTo) {
        giveBack();
        m_attachedTo = nullptr;
    }
}

// Every registered touch handler under the node (the overlay's own subtree excepted), and
// scroll views stop where they are.
void cRequestingLayer::capture(eng::Node* node) {
    if (node == this) return;
    if (eng::ScrollView* scroll = dynamic_cast<eng::ScrollView*>(node)) scroll->stopScroll();
    if (eng::TouchDelegate* delegate = dynamic_cast<eng::TouchDelegate*>(node)) {
        eng::TouchHandler* handler = eng::Director::getInstance()->getTouchDispatcher()->findHandler(delegate);
        if (handler)
            m_captured.push_back({hold(node), handler->kind == eng::TouchHandler::kStandard, handler->priority,
                                  handler->swallows});
    }
    std::vector<eng::Node*> children = node->getChildren();
    for (eng::Node* child : children) capture(child);
}

void cRequestingLayer::pauseRecursive(eng::Node* node) {
    if (node == this) return;
    eng::Director* director = eng::Director::getInstance();
    if (director->getScheduler()->pauseTarget(node)) m_pausedSchedules.push_back(hold(node));
    if (director->getActionManager()->pauseTarget(node)) m_pausedActions.push_back(hold(node));
    std::vector<eng::Node*> children = node->getChildren();
    for (eng::Node* child : children) pauseRecursive(child);
}

// Handlers come back with the kind, priority and swallowing they had; a node that has left the
// scene meanwhile (or a layer switched off) is not registered again.
void cRequestingLayer::giveBack() {
    std::vector<Captured> captured;
    captured.swap(m_captured);
    eng::TouchDispatcher* dispatcher = eng::Director::getInstance()->getTouchDispatcher();
    for (const Captured& c : captured) {
        eng::Node* node = c.held.node;
        eng::TouchDelegate* delegate = dynamic_cast<eng::TouchDelegate*>(node);
        eng::Layer* layer = dynamic_cast<eng::Layer*>(node);
        bool wanted = node->isRunning() && (!layer || layer->isTouchEnabled());
        if (wanted && delegate && !dispatcher->findHandler(delegate)) {
            if (c.standard)
                dispatcher->addStandardDelegate(delegate, c.priority);
            else
                dispatcher->addTargetedDelegate(delegate, c.priority, c.swallows);
        }
        letGo(c.held);
    }
    eng::Director* director = eng::Director::getInstance();
    std::vector<Held> schedules, actions;
    schedules.swap(m_pausedSchedules);
    actions.swap(m_pausedActions);
    for (const Held& h : schedules) {
        director->getScheduler()->resumeTarget(h.node);
        letGo(h);
    }
    for (const Held& h : actions) {
        director->getActionManager()->resumeTarget(h.node);
        letGo(h);
    }
}

void cRequestingLayer::onEnter() {
    eng::Layer::onEnter();
    if (m_notify && !m_observing) {
        eng::NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(cRequestingLayer::onRequesting),
                                                            "requesting", nullptr);
        m_observing = true;
    }
}

void cRequestingLayer::onExit() {
    stopObserving();
    releaseAnimationManager();
    eng::Layer::onExit();
}

void cRequestingLayer::onRequesting(eng::Ref* /*sender*/) {
    stopObserving();
    releaseAnimationManager();
    stopAllActions();
    unscheduleAllSelectors();
    // Leaving the parent gives its touches back; the parent's reference may be the last one.
    removeFromParentAndCleanup(true);
}

void cRequestingLayer::stopObserving() {
    if (!m_observing) return;
    eng::NotificationCenter::getInstance()->removeObserver(this, "requesting");
    m_observing = false;
}

void cRequestingLayer::releaseAnimationManager() {
    if (!m_animationManager) return;
    if (m_animationManager->getDelegate() == this) m_animationManager->setDelegate(nullptr);
    eng::safeRelease(m_animationManager);
}

bool cRequestingLayer::onAssignCCBMemberVariable(eng::Ref*, const char*, eng::Node*) { return false; }

eng::SEL_MenuHandler cRequestingLayer::onResolveCCBCCMenuItemSelector(eng::Ref*, const char*) { return nullptr; }

eng::SEL_CCControlHandler cRequestingLayer::onResolveCCBCCControlSelector(eng::Ref*, const char*) { return nullptr; }

void cRequestingLayer::completedAnimationSequenceNamed(const char*) {}
