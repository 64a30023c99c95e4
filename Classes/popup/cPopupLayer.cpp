// Why the capture is shaped this way.
//
// Modal by removal: a popup takes the registered touch handlers of its parent's subtree out of
// the dispatcher instead of swallowing touches above them, so buttons, menus, tables and the
// parent layer itself all go quiet whatever their priorities are. The dispatcher frees a
// handler when it is removed, so each capture keeps the delegate's node with the kind, priority
// and swallowing its handler had, and the give-back registers exactly that again.
//
// Several popups over one screen: each one holds only what it removed itself (handlers that an
// earlier popup already took are not registered, so a later popup does not see them). Closed
// in the reverse order of opening, that gives everything back step by step. Closed in another
// order, a lower popup would give the screen its handlers back while a higher one is still up,
// and touches would leak through the higher popup. So on detach each captured handler (and each
// paused node) is handed to the first popup attached after this one whose own capture would
// have covered it (the node lies under that popup's parent and outside that popup); only what
// no later popup covers goes back to the dispatcher. Whatever order popups close in, the screen
// under the last one stays blocked until that one goes.
//
// Lifetime: captured and paused nodes are retained until the detach, except the popup's own
// parent (it owns the popup; a reference back would make a cycle that outlives the scene). A
// node that left the running scene meanwhile is not registered again: it registers itself when
// it enters again.
#include "Classes/popup/cPopupLayer.h"

#include "Classes/core/AppDelegate.h"
#include "Classes/data/cConfig.h"

#include "engine/actions/Action.h"
#include "engine/ccb/AnimationManager.h"
#include "engine/ccb/CCBReader.h"
#include "engine/ccb/NodeLoaderLibrary.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/notification/NotificationCenter.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <set>

namespace {
cPopupLayer::ShownObserver g_shownObserver = nullptr;

std::set<const eng::Node*>& excluded() {
    static std::set<const eng::Node*> s;
    return s;
}

// Never destroyed: a popup that a process-wide object still holds is destroyed after the
// statics of this file, and its destructor takes itself off this list.
std::vector<cPopupLayer*>& attached() {
    static std::vector<cPopupLayer*>* list = new std::vector<cPopupLayer*>();
    return *list;
}

eng::TouchDispatcher* dispatcher() { return eng::Director::getInstance()->getTouchDispatcher(); }

bool isUnder(const eng::Node* node, const eng::Node* ancestor) {
    for (const eng::Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

// The child indices from root down to a node under it: nodes sorted by these come in the order
// a walk of root's tree meets them.
std::vector<size_t> pathFrom(const eng::Node* root, const eng::Node* node) {
    std::vector<size_t> path;
    for (const eng::Node* n = node; n != root; n = n->getParent()) {
        const std::vector<eng::Node*>& siblings = n->getParent()->getChildren();
        path.push_back(static_cast<size_t>(std::find(siblings.begin(), siblings.end(), n) - siblings.begin()));
    }
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace

// --- construction ---

cPopupLayer* cPopupLayer::create() {
    cPopupLayer* p = new cPopupLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

cPopupLayer::cPopupLayer() { setTag(kTagPopup); }

// Restores nothing: a popup destroyed while attached went with its parent.
cPopupLayer::~cPopupLayer() {
    std::vector<cPopupLayer*>& list = attached();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    dropEverything();
}

// --- class-wide ---

void cPopupLayer::addExcludeScheduler(eng::Node* node) {
    if (node) excluded().insert(node);
}

void cPopupLayer::removeExcludeScheduler(eng::Node* node) { excluded().erase(node); }

bool cPopupLayer::isExcudeScheduler(const eng::Node* node) { return node && excluded().count(node) != 0; }

bool cPopupLayer::isPopupTag(int tag) { return tag == kTagPopup || tag == kTagResumePopup || tag == kTagSessionPopup; }

const std::vector<cPopupLayer*>& cPopupLayer::getAttachedPopups() { return attached(); }

bool cPopupLayer::covers(const eng::Node* node) const {
    // Still attached: its parent is the one it was attached to (a destroyed parent clears it).
    if (!node || !m_attachedTo || getParent() != m_attachedTo) return false;
    return isUnder(node, m_attachedTo) && !isUnder(node, this);
}

void cPopupLayer::close(cPopupLayer* popup) {
    if (!popup) return;
    if (popup->getParent()) popup->removeFromParentAndCleanup(true);
    // The removal may have destroyed the popup: it is not touched again.
    eng::Layer* main = getCurrentMainLayer();
    if (!main) return;
    cPopupLayer* top = dynamic_cast<cPopupLayer*>(main->getLastChildByTag(kTagPopup));
    if (top && top->IsCallbackActive()) top->onActive();
}

void cPopupLayer::close(eng::Ref* /*sender*/) { close(this); }

// --- attach and detach ---

void cPopupLayer::setParent(eng::Node* parent) {
    eng::Layer::setParent(parent);
    if (parent) {
        if (parent != m_attachedTo) attach(parent);
    } else if (m_attachedTo) {
        detach();
    }
}

void cPopupLayer::attach(eng::Node* parent) {
    // A popup whose earlier parent was destroyed under it still holds that attach's lists.
    if (m_attachedTo) {
        std::vector<cPopupLayer*>& list = attached();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        dropEverything();
    }
    m_attachedTo = parent;
    m_shownTold = false;
    attached().push_back(this);

    if (m_parentPause) saveSchedulerRecursive(parent);
    saveTouchesUnder(parent);
    saveToAddTouchesFromDispatcher();
    std::vector<eng::ScrollView*> views;
    views.swap(m_scrollViews);
    for (eng::ScrollView* view : views) view->stopScroll();
    for (const Captured& c : m_captured)
        dispatcher()->removeDelegate(dynamic_cast<eng::TouchDelegate*>(c.held.node));
    if (isPopupTag(getTag())) eng::NotificationCenter::getInstance()->postNotification("popupopen", this);
}

void cPopupLayer::detach() {
    retain();   // observers of "popupclose" and the hand-over may drop the last references
    std::vector<cPopupLayer*>& list = attached();

    std::vector<Captured> captured;
    captured.swap(m_captured);
    for (Captured& c : captured) {
        if (cPopupLayer* next = successorCovering(c.held.node, false)) {
            next->takeOver(c);
        } else {
            restore(c);
            letGo(c.held);
        }
    }

    eng::Director* director = eng::Director::getInstance();
    std::vector<Held> schedulers, actions;
    schedulers.swap(m_pausedSchedulers);
    actions.swap(m_pausedActions);
    // Resumed whatever the flag says now: a node paused here never stays paused for good.
    for (const Held& h : schedulers) {
        if (cPopupLayer* next = successorCovering(h.node, true)) {
            next->takeOverPause(h, true);
        } else {
            director->getScheduler()->resumeTarget(h.node);
            letGo(h);
        }
    }
    for (const Held& h : actions) {
        if (cPopupLayer* next = successorCovering(h.node, true)) {
            next->takeOverPause(h, false);
        } else {
            director->getActionManager()->resumeTarget(h.node);
            letGo(h);
        }
    }

    m_attachedTo = nullptr;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (isPopupTag(getTag())) eng::NotificationCenter::getInstance()->postNotification("popupclose", this);
    release();
}

// What the parent's tree holds outside this popup: the touch delegates the dispatcher knows and
// the scroll views, found from those few lists rather than by walking the tree (a round's scene
// holds thousands of nodes), and taken in the order a walk of the tree would meet them.
void cPopupLayer::saveTouchesUnder(eng::Node* parent) {
    if (!parent) return;
    const auto outside = [this, parent](const eng::Node* node) {
        return node && isUnder(node, parent) && !isUnder(node, this);
    };
    std::vector<std::pair<std::vector<size_t>, eng::Node*>> found;
    for (eng::ScrollView* view : eng::ScrollView::liveViews())
        if (outside(view)) found.emplace_back(pathFrom(parent, view), view);
    std::sort(found.begin(), found.end());
    for (const auto& entry : found) m_scrollViews.push_back(static_cast<eng::ScrollView*>(entry.second));

    found.clear();
    for (const std::vector<eng::TouchHandler*>* list :
         {&dispatcher()->getTargetedHandlers(), &dispatcher()->getStandardHandlers()})
        for (eng::TouchHandler* handler : *list) {
            eng::Node* node = dynamic_cast<eng::Node*>(handler->delegate);
            if (outside(node)) found.emplace_back(pathFrom(parent, node), node);
        }
    std::sort(found.begin(), found.end());
    for (const auto& entry : found) {
        eng::Node* node = entry.second;
        eng::TouchHandler* handler = dispatcher()->findHandler(dynamic_cast<eng::TouchDelegate*>(node));
        if (!handler) continue;
        Captured c;
        c.held = hold(node);
        c.standard = handler->kind == eng::TouchHandler::kStandard;
        c.priority = handler->priority;
        c.swallows = handler->swallows;
        if (eng::Layer* layer = dynamic_cast<eng::Layer*>(node)) c.switchedOn = layer->isTouchEnabled();
        m_captured.push_back(c);
    }
}

void cPopupLayer::saveSchedulerRecursive(eng::Node* node) {
    if (!node || node == this) return;
    eng::Director* director = eng::Director::getInstance();
    if (!isExcudeScheduler(node) && director->getScheduler()->pauseTarget(node)) m_pausedSchedulers.push_back(hold(node));
    if (director->getActionManager()->pauseTarget(node)) m_pausedActions.push_back(hold(node));
    const std::vector<eng::Node*> children = node->getChildren();
    for (eng::Node* child : children) saveSchedulerRecursive(child);
}

cPopupLayer* cPopupLayer::successorCovering(eng::Node* node, bool forPause) const {
    const std::vector<cPopupLayer*>& list = attached();
    auto self = std::find(list.begin(), list.end(), this);
    if (self == list.end()) return nullptr;
    for (auto it = self + 1; it != list.end(); ++it) {
        cPopupLayer* next = *it;
        // Still attached: its parent is the one it was attached to (a destroyed parent clears it).
        if (!next->m_attachedTo || next->getParent() != next->m_attachedTo) continue;
        if (forPause && !next->m_parentPause) continue;
        if (isUnder(node, next)) continue;
        if (isUnder(node, next->m_attachedTo)) return next;
    }
    return nullptr;
}

void cPopupLayer::takeOver(Captured entry) {
    const bool keep = entry.held.node != m_attachedTo;
    if (keep && !entry.held.retained) entry.held.node->retain();
    if (!keep && entry.held.retained) entry.held.node->autorelease();
    entry.held.retained = keep;
    m_captured.push_back(entry);
}

void cPopupLayer::takeOverPause(Held held, bool schedule) {
    const bool keep = held.node != m_attachedTo;
    if (keep && !held.retained) held.node->retain();
    if (!keep && held.retained) held.node->autorelease();
    held.retained = keep;
    (schedule ? m_pausedSchedulers : m_pausedActions).push_back(held);
}

// With the registration it had. A node that left the running scene registers itself when it
// enters again; a layer switched off meanwhile stays off; one registered again meanwhile
// (switched off and on) keeps its new registration.
void cPopupLayer::restore(const Captured& entry) {
    eng::Node* node = entry.held.node;
    eng::TouchDelegate* delegate = dynamic_cast<eng::TouchDelegate*>(node);
    if (!delegate || !node->isRunning()) return;
    if (eng::Layer* layer = dynamic_cast<eng::Layer*>(node))
        if (entry.switchedOn && !layer->isTouchEnabled()) return;
    if (dispatcher()->findHandler(delegate)) return;
    if (entry.standard)
        dispatcher()->addStandardDelegate(delegate, entry.priority);
    else
        dispatcher()->addTargetedDelegate(delegate, entry.priority, entry.swallows);
}

bool cPopupLayer::isCapturing(const eng::Node* node) const {
    for (const Captured& c : m_captured)
        if (c.held.node == node) return true;
    return false;
}

cPopupLayer::Held cPopupLayer::hold(eng::Node* node) const {
    Held h;
    h.node = node;
    h.retained = node != m_attachedTo;
    if (h.retained) node->retain();
    return h;
}

void cPopupLayer::letGo(const Held& held) {
    if (held.retained) held.node->release();
}

// Releases what the lists hold without giving anything back.
void cPopupLayer::dropEverything() {
    std::vector<Captured> captured;
    captured.swap(m_captured);
    std::vector<Held> schedulers, actions;
    schedulers.swap(m_pausedSchedulers);
    actions.swap(m_pausedActions);
    m_scrollViews.clear();
    m_attachedTo = nullptr;
    for (const Captured& c : captured) letGo(c.held);
    for (const Held& h : schedulers) letGo(h);
    for (const Held& h : actions) letGo(h);
}

// --- helpers ---

void cPopupLayer::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    if (!m_attachedTo || m_shownTold) return;
    m_shownTold = true;
    if (g_shownObserver) g_shownObserver(*this);
}

void cPopupLayer::setShownObserver(ShownObserver observer) { g_shownObserver = observer; }

eng::Node* cPopupLayer::readLayout(const std::string& file, eng::Ref* owner, const char* className,
                                   eng::NodeLoader* loader, eng::CCBAnimationManager** manager) {
    eng::NodeLoaderLibrary* library = eng::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    if (className && loader) library->registerNodeLoader(className, loader);
    eng::CCBReader* reader = new eng::CCBReader(library);
    eng::CCBAnimationManager* read = nullptr;
    eng::Node* root = reader->readNodeGraphFromFile(file.c_str(), owner, &read);
    reader->release();
    if (manager) *manager = root ? read : nullptr;
    return root;
}

std::string cPopupLayer::downloadedOrTitleLayout(const char* name) {
    if (g_Config.isResourceDownloadCompleted()) return std::string("result_ccb/") + name;
    return g_Config.getLocalizeTitle() + "title_ccb/" + name;
}

void cPopupLayer::setTouchDispatch(bool on) { dispatcher()->setDispatchEvents(on); }

void cPopupLayer::closeThroughExit(eng::CCBAnimationManager* manager, bool& closing, const char* sequence) {
    if (closing) return;
    closing = true;
    if (!runSequence(manager, sequence)) {
        close(this);
        return;
    }
    setTouchDispatch(false);
}

void cPopupLayer::keepAnimationManager(eng::CCBAnimationManager*& slot, eng::CCBAnimationManager* manager,
                                       eng::CCBAnimationManagerDelegate* delegate) {
    if (manager == slot) return;
    if (manager) {
        manager->retain();
        manager->setDelegate(delegate);
    }
    dropAnimationManager(slot, delegate);
    slot = manager;
}

void cPopupLayer::dropAnimationManager(eng::CCBAnimationManager*& slot, eng::CCBAnimationManagerDelegate* delegate) {
    eng::CCBAnimationManager* manager = slot;
    if (!manager) return;
    slot = nullptr;
    if (manager->getDelegate() == delegate) manager->setDelegate(nullptr);
    manager->release();
}

void cPopupLayer::adoptAnimationManager(eng::CCBAnimationManager*& slot, eng::CCBAnimationManager* manager,
                                        eng::CCBAnimationManagerDelegate* delegate) {
    keepAnimationManager(slot, manager, delegate);
    if (manager) manager->release();
}

bool cPopupLayer::runSequence(eng::CCBAnimationManager* manager, const char* name) {
    if (!manager || manager->getSequenceId(name) < 0) return false;
    manager->runAnimationsForSequenceNamed(name);
    return true;
}

eng::ControlButton* cPopupLayer::addBareButton(const char* name, const char* title, float x, float y,
                                               eng::SEL_CCControlHandler selector) {
    eng::ControlButton* button = eng::ControlButton::create(title, "Helvetica", 24);
    if (!button) return nullptr;
    button->setName(name);
    button->setPreferredSize(eng::Size(150, 60));
    button->setPosition(eng::Point(x, y));
    button->addTargetWithActionForControlEvents(this, selector, eng::kControlEventTouchUpInside);
    addChild(button);
    return button;
}

eng::LabelTTF* cPopupLayer::addBareLabel(const char* name, float x, float y, eng::LabelTTF*& slot) {
    eng::LabelTTF* label = eng::LabelTTF::create("", "Helvetica", 22, eng::Size(360, 0), eng::kTextAlignmentCenter);
    if (!label) return nullptr;
    label->setName(name);
    label->setPosition(eng::Point(x, y));
    addChild(label);
    label->retain();
    if (slot) slot->release();
    slot = label;
    return label;
}

eng::LabelTTF* cPopupLayer::findDescendantLabel(int tag) const {
    return dynamic_cast<eng::LabelTTF*>(findDescendantByTag(tag));
}

void cPopupLayer::setCaption(const char* name, const char* text) {
    if (auto* label = dynamic_cast<eng::LabelTTF*>(findDescendantByName(name))) label->setString(text ? text : "");
}
