/*
 * Shows a bar of up to five action buttons and, while it is open, takes touch handling away from
 * the rest of the running scene, apart from excluded nodes. setAppear() dresses the buttons,
 * records the registered touch nodes in m_suspended and unregisters them; setDisappear() registers
 * them again and drops the exclusions. A button tap goes to the main layer with the group last
 * shown. Suspended and excluded nodes are retained, so they stay valid until the bar lets them go.
 */
#include "Classes/careSystem/CAREDockbar.h"

#include "Classes/careSystem/CARELayer.h"
#include "Classes/careSystem/CAREUILayer.h"
#include "Classes/careSystem/cCareData.h"
#include "Classes/core/cCCBIDataManager.h"

#include "engine/director/Director.h"
#include "engine/platform/Log.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "engine/ui/ControlButton.h"

#include <algorithm>
#include <string>

namespace {

eng::TouchDispatcher* dispatcher() { return eng::Director::getInstance()->getTouchDispatcher(); }

} // namespace

CAREDockbarBuilderLoader* CAREDockbarBuilderLoader::loader() {
    auto* l = new CAREDockbarBuilderLoader();
    l->autorelease();
    return l;
}

CAREDockbar* CAREDockbar::create() {
    auto* bar = new CAREDockbar();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

CAREDockbar* CAREDockbar::get(eng::Ref* owner) {
    eng::CCBAnimationManager* manager = nullptr;
    eng::Node* root = g_CCBIDataManager.load(kLayout, owner, &manager, "CAREDockbar", CAREDockbarBuilderLoader::loader());
    auto* bar = dynamic_cast<CAREDockbar*>(root);
    if (!bar) {
        eng::log("[W] CAREDockbar - %s does not give the bar", kLayout);
        if (manager) manager->release();
        return nullptr;
    }
    bar->setAnimationManager(manager);
    if (manager) manager->release();   // the load's reference; the bar keeps its own
    return bar;
}

CAREDockbar::~CAREDockbar() {
    releaseSuspended(false);
    for (eng::Node* n : m_exclusions) n->release();
    if (mBookButton) mBookButton->release();
    for (int i = 0; i < kButtons; ++i) {
        if (mButton[i]) mButton[i]->release();
        if (mNewSticker[i]) mNewSticker[i]->release();
    }
    if (m_animationManager) m_animationManager->release();
}

// Layout names count from 1 and the arrays from 0: mButton3 lands in mButton[2]. The bound nodes
// are retained, which the destructor balances.
bool CAREDockbar::onAssignCCBMemberVariable(eng::Ref* pTarget, const char* pMemberVariableName, eng::Node* pNode) {
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mBookButton", eng::ControlButton*, mBookButton);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButton1", eng::ControlButton*, mButton[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButton2", eng::ControlButton*, mButton[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButton3", eng::ControlButton*, mButton[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButton4", eng::ControlButton*, mButton[3]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mButton5", eng::ControlButton*, mButton[4]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNewSticker1", eng::Sprite*, mNewSticker[0]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNewSticker2", eng::Sprite*, mNewSticker[1]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNewSticker3", eng::Sprite*, mNewSticker[2]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNewSticker4", eng::Sprite*, mNewSticker[3]);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "mNewSticker5", eng::Sprite*, mNewSticker[4]);
    return false;
}

eng::SEL_CCControlHandler CAREDockbar::onResolveCCBCCControlSelector(eng::Ref* pTarget, const char* pSelectorName) {
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onButton1", CAREDockbar::onButton1);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onButton2", CAREDockbar::onButton2);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onButton3", CAREDockbar::onButton3);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onButton4", CAREDockbar::onButton4);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onButton5", CAREDockbar::onButton5);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBookOpen", CAREDockbar::onBookOpen);
    return nullptr;
}

// Retains the new manager before letting go of the old one, so the one being set cannot be freed
// midway.
void CAREDockbar::setAnimationManager(eng::CCBAnimationManager* manager) {
    if (manager == m_animationManager) return;
    if (manager) manager->retain();
    if (m_animationManager) m_animationManager->release();
    m_animationManager = manager;
}

void CAREDockbar::onEnter() {
    eng::Layer::onEnter();
    setVisible(false);
    registerWithTouchDispatcher();
}

void CAREDockbar::onExit() {
    // The scene is going: what the bar holds is not handed back.
    releaseSuspended(false);
    eng::Layer::onExit();
    dispatcher()->removeDelegate(this);
    // m_suspended was emptied above, so although setDisappear() asks to give touches back, it has
    // no node left to register.
    setDisappear();
    if (m_animationManager) {
        m_animationManager->release();
        m_animationManager = nullptr;
    }
}

void CAREDockbar::registerWithTouchDispatcher() {
    dispatcher()->addTargetedDelegate(this, 2, false);
}

// A touch that reaches the bar itself closes it; returning false leaves that touch unclaimed.
bool CAREDockbar::ccTouchBegan(eng::Touch*, eng::Event*) {
    setDisappear();
    return false;
}

void CAREDockbar::setAppear(int group) {
    setVisible(true);
    setAction(group);
    m_group = group;
    // An open bar just changes its group, because the scene's touches were already suspended when
    // it opened.
    if (m_open) return;
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) saveTouchesRecursive(scene);
    for (const Suspended& s : m_suspended)
        if (auto* d = dynamic_cast<eng::TouchDelegate*>(s.node)) dispatcher()->removeDelegate(d);
    // A close removes the bar's own registration, so reopening has to add it again.
    registerWithTouchDispatcher();
    m_open = true;
}

// Swaps m_suspended into a local list first, so registration calls made in the loop cannot disturb
// the iteration, and a second call finds nothing. With giveBack false the nodes are just released.
void CAREDockbar::releaseSuspended(bool giveBack) {
    std::vector<Suspended> held;
    held.swap(m_suspended);
    for (const Suspended& s : held) {
        auto* d = dynamic_cast<eng::TouchDelegate*>(s.node);
        // A node that left the scene meanwhile registers again when it comes back, if at all.
        if (giveBack && d && s.node->isRunning() && !dispatcher()->findHandler(d)) {
            // A layer registers through its own method and so chooses its own settings; other
            // nodes come back at priority 0, in the kind recorded when they were suspended.
            if (auto* layer = dynamic_cast<eng::Layer*>(s.node))
                layer->registerWithTouchDispatcher();
            else if (s.standard)
                dispatcher()->addStandardDelegate(d, 0);
            else
                dispatcher()->addTargetedDelegate(d, 0, false);
        }
        s.node->release();
    }
}

// On a closed bar this just hides it and tells the UI layer. Exclusions last for one opening: they
// are dropped here and must be added again before the next setAppear().
void CAREDockbar::setDisappear() {
    setVisible(false);
    if (m_open) {
        releaseSuspended(true);
        for (eng::Node* n : m_exclusions) n->release();
        m_exclusions.clear();
        dispatcher()->removeDelegate(this);
    }
    if (m_uiLayer) m_uiLayer->hideDockbar();
    m_open = false;
}

// An unknown group counts as zero actions: the stickers are hidden and the buttons keep their
// earlier backgrounds.
void CAREDockbar::setAction(int group) {
    sACTIONGROUP* g = g_CareData ? g_CareData->getActionGroup(group) : nullptr;
    const int n = g ? static_cast<int>(g->acts.size()) : 0;
    hideNewSticker();
    for (int i = 0; i < n && i < kButtons; ++i) {
        const sACTION& act = g->acts[static_cast<size_t>(i)];
        if (mButton[i])
            for (unsigned state : {eng::kControlStateNormal, eng::kControlStateHighlighted, eng::kControlStateDisabled})
                if (eng::Scale9Sprite* bg = eng::Scale9Sprite::createWithSpriteFrameName(act.button))
                    mButton[i]->setBackgroundSpriteForState(bg, state);
        if (g->isNew && act.update) showNewSticker(i);
    }
    // Three actions play "dockbar+3". A group of one or six plays no timeline, although its
    // buttons, up to five, have been dressed.
    if (n >= 2 && n <= 5 && m_animationManager) {
        const std::string name = "dockbar+" + std::to_string(n);
        m_animationManager->runAnimationsForSequenceNamed(name.c_str());
    }
}

// Null, nodes that take no touches and repeats are ignored. Add nodes before setAppear(), since
// the exclusions are read while it walks the scene.
void CAREDockbar::addExclude(eng::Node* node) {
    if (!dynamic_cast<eng::TouchDelegate*>(node) || isExclude(node)) return;
    node->retain();
    m_exclusions.push_back(node);
}

bool CAREDockbar::isExclude(eng::Node* node) const {
    return std::find(m_exclusions.begin(), m_exclusions.end(), node) != m_exclusions.end();
}

// Compares TouchDelegate pointers, since the Node and TouchDelegate addresses of one object can
// differ under multiple inheritance.
bool CAREDockbar::isExcludeHandler(eng::TouchDelegate* handler) const {
    for (eng::Node* n : m_exclusions)
        if (dynamic_cast<eng::TouchDelegate*>(n) == handler) return true;
    return false;
}

// Skips the bar with its subtree and collects nodes that have a handler registered now;
// unregistering waits until the walk is over. An excluded node's children are still visited, so
// excluding a parent does not cover them.
void CAREDockbar::saveTouchesRecursive(eng::Node* node) {
    if (!node || node == this) return;
    if (auto* d = dynamic_cast<eng::TouchDelegate*>(node)) {
        if (!isExcludeHandler(d))
            if (eng::TouchHandler* h = dispatcher()->findHandler(d)) {
                node->retain();
                m_suspended.push_back({node, h->kind == eng::TouchHandler::kStandard});
            }
    }
    for (eng::Node* child : node->getChildren()) saveTouchesRecursive(child);
}

void CAREDockbar::showNewSticker(int i) {
    if (i >= 0 && i < kButtons && mNewSticker[i]) mNewSticker[i]->setVisible(true);
}

void CAREDockbar::hideNewSticker() {
    for (eng::Sprite* s : mNewSticker)
        if (s) s->setVisible(false);
}

// Passes act on with the group from the latest setAppear(); without a main layer the tap does
// nothing.
void CAREDockbar::onButton(int act) {
    if (m_mainLayer) m_mainLayer->activeAction(m_group, act);
}

void CAREDockbar::onBookOpen(eng::Ref*, unsigned int) {
    if (m_uiLayer) m_uiLayer->onShowComboBook();
}
